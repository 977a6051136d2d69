/*
 * Fits the park's scenery and the track's opening to the game mode and level. BuildParkScenery
 * shows the trees, then branches on g_GameMode; the riding branches pick a station exit, store it
 * in stationVariant and swap that exit's two opening pieces onto the front of the track.
 * PlaceLaunchArea then reads stationVariant to stand the station meshes and flares at the same
 * exit, so the branch has to run first. Scenery is found by entity and instance name, and a name
 * that is not found is skipped while the rest goes on.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/ParkSceneryParts.h"
#include "game/level/ParkSceneryTables.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

// The result indexes kOpeningColumnOfExit, kLaunchAreas and kKidsPropPlacements, so it has to stay
// within 0 to 3. Campaign level 3 reads 2 from the table and leaves East; level 1 holds -1 there
// and falls through to the modulo rule, which gives 0, West.
int StationExitOf(std::int32_t mode, std::int32_t level) {
    if (mode == kModeFreeRide) {
        return static_cast<int>(tbStationExit::North);
    }
    if (mode != kModeCampaign) {
        return static_cast<int>(tbStationExit::West);
    }
    // The range is tested before the table is read, because && stops at the first false part.
    // Level 31 fails it, as the table's last index is 30.
    const bool listed = level >= 1 && level < static_cast<std::int32_t>(kCampaignExit.size()) &&
                        kCampaignExit[static_cast<std::size_t>(level)] >= 0;
    if (listed) {
        return kCampaignExit[static_cast<std::size_t>(level)];
    }
    // Only level 1 is unlisted; the rule keeps any other number in range.
    const int turn = (level - 1) % 3;
    // In C++ the remainder takes the sign of the dividend, so level 0 gives -1 % 3 = -1; adding 3
    // turns that into 2 instead of a negative index.
    return turn < 0 ? turn + 3 : turn;
}

namespace {

constexpr float kCampaignGuidanceRange = 10.0f;
constexpr int kDimLook = 0;
constexpr int kParkLook = 2;

// A piece is drawn through its loft instance and through the instances of its entities, so both
// have to be switched together or part of the piece would stay behind. A null piece, from an empty
// slot, is ignored.
void SetPieceEnabled(tbTrackPiece* piece, int enabled) {
    if (piece == nullptr) {
        return;
    }
    if (piece->loftInstance != nullptr) {
        piece->loftInstance->SetEnabled(enabled);
    }
    for (const auto& entity : piece->entities) {
        for (tbINode* instance : entity->instances) {
            instance->SetEnabled(enabled);
        }
    }
}

tbTrackPiece* OpeningPiece(const tbGame& game, tbGame::tbOpeningDirection column, bool continuing) {
    // The slots hold the opening pieces of all directions first, then their continuations in the
    // same direction order. The pointer returned stays owned by m_OpeningPieces.
    const std::size_t index =
        static_cast<std::size_t>(column) + (continuing ? tbGame::kOpeningDirections : 0);
    return game.m_OpeningPieces[index].get();
}

// Takes the last opening pair off the track and puts `exit`'s at its front.
void ReplaceOpeningPair(tbGame& game, int exit) {
    // Disables the pairs of all directions, not just the one on the track, so there is no need to
    // know which exit was used before.
    for (const tbGame::tbOpeningDirection column : kDisablingOrder) {
        SetPieceEnabled(OpeningPiece(game, column, false), 0);
        SetPieceEnabled(OpeningPiece(game, column, true), 0);
    }
    std::vector<tbTrackPiece*>& track = game.m_TrackPieceList;
    // Expects the old pair to be the first two entries. The list holds plain pointers, so erasing
    // them destroys no piece, and the minimum keeps a track of fewer than two pieces from being
    // erased past its end.
    track.erase(track.begin(),
                track.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, track.size())));
    const tbGame::tbOpeningDirection column = kOpeningColumnOfExit[static_cast<std::size_t>(exit)];
    tbTrackPiece* opening = OpeningPiece(game, column, false);
    tbTrackPiece* continuing = OpeningPiece(game, column, true);
    // Each insert goes to the front, so the continuation is inserted first and ends up second:
    // opening, continuation, then the rest of the track.
    for (tbTrackPiece* piece : {continuing, opening}) {
        if (piece != nullptr) {
            track.insert(track.begin(), piece);
        }
    }
    // Enabled last, since the loop above has also disabled the pair that is now wanted.
    SetPieceEnabled(opening, 1);
    SetPieceEnabled(continuing, 1);
}

void SetPerimeterTreesRestEnabled(int enabled) {
    const tbIEntity* trees = FindGardenTree(L"PerimeterTree");
    if (trees == nullptr) {
        return;
    }
    // Covers "perimetertree #1506" to "perimetertree #1518", as 1506 + 13 is the excluded end.
    // Only the rest flag is written here.
    for (int number = kFirstPerimeterTree; number < kFirstPerimeterTree + kPerimeterTreeCount; ++number) {
        const std::wstring name = L"perimetertree #" + std::to_wstring(number);
        if (tbInstance* tree = trees->FindInstance(name)) {
            tree->SetRestEnabled(enabled);
        } else {
            WarnMissingScenery(name);
        }
    }
}

// The props' instances `first` to `first + count - 1` of `entityName`, named
// `prefix` 1, 2 ..., to the places from `place` on; with `direction` also
// turned to it.
void PlaceProps(const tbIEntity* entity, std::wstring_view entityName, const wchar_t* prefix, int count,
                const std::vector<platform::math::Vec3>& places, std::size_t place,
                const platform::math::Vec3* direction) {
    if (entity == nullptr) {
        WarnMissingScenery(entityName);
        return;
    }
    // Names count from 1 but places from 0, so instance i takes places[place + i - 1]. A missing
    // instance leaves its place unused and does not shift the later ones. The caller has to keep
    // place + count within the vector.
    for (int i = 1; i <= count; ++i) {
        const std::wstring name = prefix + std::to_wstring(i);
        tbInstance* instance = entity->FindInstance(name);
        if (instance == nullptr) {
            WarnMissingScenery(name);
            continue;
        }
        instance->SetPosition(places[place + static_cast<std::size_t>(i - 1)]);
        if (direction != nullptr) {
            instance->SetDirection(*direction);
        }
    }
}

// The table's positions are those of the North exit, which uses them unturned; the other exits
// turn and move a copy. The props share the 17 places in order: trees 0 to 3, lamps 4 to 9, cans
// 10 to 13, benches 14 to 16. A changed count therefore shifts each start index after it.
void PlaceKidsStationProps(int exit) {
    const tbKidsPropPlacement& placement = kKidsPropPlacements[static_cast<std::size_t>(exit)];
    std::vector<platform::math::Vec3> places(kKidsPropPositions.begin(), kKidsPropPositions.end());
    if (placement.turned) {
        Matrix turn;
        Matrix move;
        Matrix both;
        MatrixRotationYawPitchRoll(turn, placement.yaw, 0.0f, 0.0f);
        MatrixTranslation(move, placement.move);
        // The turn is about the world origin and comes before the move; the other way round, the
        // move itself would be turned as well.
        MatrixMultiply(both, turn, move);
        for (platform::math::Vec3& place : places) {
            TransformCoord(place, both);
        }
    }
    Vec3 direction;
    Vec3 up;
    // Lamps, cans and benches share one direction. For West the angle is -1.0471976 + 0.75838047,
    // about -0.2888 radians. The trees are passed null and keep their own direction.
    AnglesToVectors({placement.turnAngle + kKidsPropYaw, 0.0f, 0.0f}, direction, up);
    PlaceProps(FindGardenTree(L"SmallTree"), L"SmallTree", L"Station Tree ", 4, places, 0, nullptr);
    PlaceProps(FindParkStaticMesh(L"StreetLamp"), L"StreetLamp", L"Station StreetLamp ", 6, places, 4,
               &direction);
    PlaceProps(FindParkStaticMesh(L"TrashCan"), L"TrashCan", L"Station TrashCan ", 4, places, 10, &direction);
    PlaceProps(FindParkStaticMesh(L"Bench"), L"Bench", L"Station Bench ", 3, places, 14, &direction);
}

// Level 9 and 29 of "Kids" keep trees out of their tracks' way.
void ApplyKidsTreeOverrides() {
    if (const tbIEntity* medium = FindGardenTree(L"MediumTree")) {
        for (const wchar_t* name : {L"mediumtree #1362", L"mediumtree #1364", L"mediumtree #1366"}) {
            if (tbInstance* tree = medium->FindInstance(name)) {
                // Writes 1 on the other levels too, so a tree hidden for level 9 comes back when
                // another level is built. Only the level number is tested, so FreeRide follows the
                // same rule.
                tree->SetRestEnabled(g_LevelIndex == 9 ? 0 : 1);
            }
        }
    }
    if (const tbIEntity* large = FindGardenTree(L"LargeTree")) {
        if (tbInstance* tree = large->FindInstance(L"largetree #3")) {
            tree->SetRestEnabled(g_LevelIndex == 29 ? 0 : 1);
        }
    }
}

void HideEditorGrass() {
    const tbIEntity* grass = FindParkBillboard(L"Grass2");
    if (grass == nullptr) {
        WarnMissingScenery(L"Grass2");
        return;
    }
    for (int i = 0; i < grass->GetInstanceCount(); ++i) {
        grass->GetInstance(i)->SetEnabled(0);
        grass->GetInstance(i)->SetRestEnabled(0);
    }
}

}  // namespace

// The order matters: trees are shown first so that later steps can hide some again, and the track
// list has to be final before its last piece is selected and its splines are handed over.
int tbGame::BuildParkScenery() {
    ShowTrees();
    if (g_GameMode == kModeCampaign || g_GameMode == kModeFreeRide) {
        guidanceRange = kCampaignGuidanceRange;
        SetLevelLighting(kParkLook);
        stationVariant = StationExitOf(g_GameMode, g_LevelIndex);
        ReplaceOpeningPair(*this, stationVariant);
        if (m_LevelFolder == L"Kids") {
            PlaceKidsStationProps(stationVariant);
            // Skipped with the trees option off, because the overrides also set rest flags to 1
            // and could bring trees back.
            if (m_Options.TreesOn != 0) {
                ApplyKidsTreeOverrides();
            }
        }
        // Showing the trees above undid the level's table on every park, not
        // only on "Kids": its trees would stand in the level's track.
        HideLevelTrees();
    } else if (g_GameMode == kModeRacing) {
        RestoreVegetationPositions();
        SetLevelLighting(kDimLook);
        stationVariant = static_cast<int>(tbStationExit::West);
        ReplaceOpeningPair(*this, stationVariant);
        SetPerimeterTreesRestEnabled(0);
    } else {
        // This branch leaves the opening pieces alone and assigns no stationVariant.
        HideEditorGrass();
        RestoreVegetationPositions();
        SetPerimeterTreesRestEnabled(0);
        SetLevelLighting(kParkLook);
    }
    PlaceLaunchArea();
    // Taken after the opening pair was replaced, as that changes the list's length. An empty list
    // gives -1.
    m_SelectedTrackPiece = static_cast<int>(m_TrackPieceList.size()) - 1;
    HandOverTrackSplines();
    // A track of one piece is what LayOpeningPieces leaves in the editor. The speed is set to zero
    // before the update, so the update runs with a follower that stands still.
    if (m_TrackPieceList.size() == 1 && m_SupportPlacementFollower != nullptr) {
        m_SupportPlacementFollower->SetSpeed(0.0f);
        m_SupportPlacementFollower->Update();
    }
    m_FirstOpening = true;
    return 1;
}

namespace {

// Works from the recorded positions rather than the current ones, so building the scenery again
// does not add one turn to another.
void PlaceFlares(std::wstring_view name, const std::vector<platform::math::Vec3>& recorded,
                 const Matrix& turn, const platform::math::Vec3& offset) {
    const tbIEntity* flares = FindParkBillboard(name);
    if (flares == nullptr) {
        WarnMissingScenery(name);
        return;
    }
    // The smaller count bounds both lists; flares beyond the recorded positions stay where they
    // are.
    const int count = std::min(flares->GetInstanceCount(), static_cast<int>(recorded.size()));
    for (int i = 0; i < count; ++i) {
        Vec3 place;
        TransformCoord(place, recorded[static_cast<std::size_t>(i)], turn);
        tbInstance* flare = flares->GetInstance(i);
        flare->SetRestPosition({place.x + offset.x, place.y + offset.y, place.z + offset.z});
        flare->UpdateTransform();
    }
}

}  // namespace

int tbGame::PlaceLaunchArea() {
    if (m_LevelFolder == L"Kids") {
        return 1;
    }
    // The mask keeps the index within the four areas; a value of 5 would read area 1.
    const tbLaunchArea& area = kLaunchAreas[static_cast<std::size_t>(stationVariant & 3)];
    // For North this is (58.5 + 65, 63, 48 + 25) = (123.5, 63, 73), and instance 0 of each named
    // mesh is put there, which keeps the station's parts together.
    const platform::math::Vec3 stationAt{kStationOrigin.x + area.stationOffset.x,
                                         kStationOrigin.y + area.stationOffset.y,
                                         kStationOrigin.z + area.stationOffset.z};
    for (const std::wstring& name : stationMaterialNames) {
        const tbIEntity* mesh = FindParkStaticMesh(name);
        tbInstance* station =
            mesh != nullptr && mesh->GetInstanceCount() > 0 ? mesh->GetInstance(0) : nullptr;
        if (station == nullptr) {
            WarnMissingScenery(name);
            continue;
        }
        station->SetRestPosition(stationAt);
        station->SetRestRotation({area.stationYaw, 0.0f, 0.0f});
        station->UpdateTransform();
    }
    if (g_GameMode == kModeCampaign) {
        // A missing entity is not logged here because PlaceFlares looks up the same name below and
        // logs it.
        if (const tbIEntity* flares = FindParkBillboard(kStationFlares[0])) {
            for (int i = kCampaignLaunchFlares; i < flares->GetInstanceCount(); ++i) {
                flares->GetInstance(i)->SetRestEnabled(0);
            }
        }
    }
    // The flares turn about the world origin, not about the station, so they need an offset of
    // their own. For East, half a turn takes the station origin's x and z from (58.5, 48) to
    // (-58.5, -48); adding (205, 70) gives (146.5, 22), the same spot as stationAt. Change both
    // offsets together.
    Matrix turn;
    MatrixRotationAxis(turn, {0.0f, 1.0f, 0.0f}, area.flareYaw);
    PlaceFlares(kStationFlares[0], launchFlareRestPositions, turn, area.flareOffset);
    PlaceFlares(kStationFlares[1], launchFlare1RestPositions, turn, area.flareOffset);
    PlaceFlares(kStationFlares[2], launchFlare2RestPositions, turn, area.flareOffset);
    return 1;
}

}  // namespace Tamber
