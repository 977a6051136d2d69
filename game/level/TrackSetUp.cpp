/*
 * Prepares what the track is built from, then lays its first pieces. CreateTrackModel fills the
 * game's textures, loft lists and presets; LayOpeningPieces adds pieces that use them, so it has
 * to run second. AddTrackPiece puts each new piece on m_TrackPieceList, while m_OpeningPieces and
 * m_LinkBufferPiece own the pieces made here, including those taken off the list again. In the
 * riding modes the West pair is left on the track and gets its supports at the end.
 */
#include "game/level/TrackSetUp.h"

#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/track/TrackLooks/LoftDescRowTable.h"
#include "game/track/TrackLooks/LoftEntityRowTable.h"
#include "game/track/TrackLooks/TrackLooks.h"
#include "game/track/TrackPresets/TrackPresets.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kOpeningPreset = 0;
constexpr int kContinuingPreset = 1;
constexpr int kOpeningStyle = 0;
constexpr int kLinkBufferStyle = 3;
// Supports spaced by the group rule.
constexpr int kNoSupportConfig = -1;

// One direction's opening: the piece's name and where it lies (x, y, z, yaw).
struct tbOpening {
    tbGame::tbOpeningDirection direction;
    const wchar_t* name;
    platform::math::Vec3 position;
    // In radians. The "Kids" yaws follow the turns in kKidsPropPlacements: North's -0.811578 plus
    // West's turn of -1.047198 gives West's -1.858776, and East and South agree up to a full turn.
    // Changing one table alone would set the station props askew to the track.
    float yaw;
};

// In the order the directions are laid: North, East, West, South.
constexpr std::array<tbOpening, 4> kKidsOpenings = {{
    {tbGame::kOpeningNorth, L"North", {-133.0f, 49.2f, 66.75f}, -0.811578095f},
    {tbGame::kOpeningEast, L"East", {-86.0f, 49.2f, 56.75f}, -5.00036812f},
    {tbGame::kOpeningWest, L"West", {-124.0f, 49.2f, 38.25f}, -1.85877562f},
    {tbGame::kOpeningSouth, L"South", {-99.0f, 49.2f, 34.25f}, -3.95317078f},
}};
// Differs from kOpenings only in where West lies. South repeats North's place in both tables.
constexpr std::array<tbOpening, 4> kBoardwalkOpenings = {{
    {tbGame::kOpeningNorth, L"North", {123.632f, 82.5f, 72.016f}, 0.0f},
    {tbGame::kOpeningEast, L"East", {145.632f, 82.5f, 22.016f}, kPi / 2.0f},
    {tbGame::kOpeningWest, L"West", {103.0f, 82.5f, 16.0f}, 1.5f * kPi},
    {tbGame::kOpeningSouth, L"South", {123.632f, 82.5f, 72.016f}, 0.0f},
}};
// The order is relied on: LayOpeningPieces takes the editor's West opening as kOpenings[2].
constexpr std::array<tbOpening, 4> kOpenings = {{
    {tbGame::kOpeningNorth, L"North", {123.632f, 82.5f, 72.016f}, 0.0f},
    {tbGame::kOpeningEast, L"East", {145.632f, 82.5f, 22.016f}, kPi / 2.0f},
    {tbGame::kOpeningWest, L"West", {59.632f, 82.5f, 48.016f}, 1.5f * kPi},
    {tbGame::kOpeningSouth, L"South", {123.632f, 82.5f, 72.016f}, 0.0f},
}};

// Returns a reference to a constant table, so callers may keep it. A value outside the listed
// cases also gets the default places.
const std::array<tbOpening, 4>& OpeningsOf(tbOpeningPlaces places) {
    switch (places) {
        case tbOpeningPlaces::kKids:
            return kKidsOpenings;
        case tbOpeningPlaces::kBoardwalk:
            return kBoardwalkOpenings;
        case tbOpeningPlaces::kDefault:
            break;
    }
    return kOpenings;
}

tbPlacement PlacementOf(const tbOpening& opening) {
    return {opening.position, {opening.yaw, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
}

std::wstring OpeningName(const tbOpening& opening) {
    return std::wstring(L"Track Piece Opening ") + opening.name;
}

}  // namespace

void CreateTrackModel(tbGame& game) {
    const tbTrackTextures textures = CreateTrackMaterials(
        {game.m_UseEnvironmentMaps, game.m_UseLensFlares, game.m_UseAnimatedChain, game.m_LevelFolder});
    game.m_RailTexture = textures.rail;
    game.m_RailBridgeTexture = textures.railBridge;
    game.m_TieTexture = textures.tie;
    game.m_TieBridgeTexture = textures.tieBridge;
    game.m_SupportTexture = textures.support;
    game.CreateNodeMarkers();
    game.CreateSupportDescs();
    for (const std::span<const tbLoftDescRow> rows : kLoftDescRowTable) {
        CreateTrackLoftDescs(rows, game.m_TrackLODDescList, game.m_TrackLoftDescList);
    }
    for (const std::span<const tbLoftEntityRow> rows : kLoftEntityRowTable) {
        CreateTrackLoftEntities(rows, game.m_DetailLevel, game.m_LoftEntityList);
    }
    // LayOpeningPieces asks for presets 0 and 1 by number, so the order of this list matters as
    // well as its being filled first.
    CreateTrackPresets(g_GameMode, game.m_TrackPresetList);
}

void LayOpeningPieces(tbGame& game, tbOpeningPlaces places) {
    const std::array<tbOpening, 4>& openings = OpeningsOf(places);
    if (!IsRidingMode(g_GameMode)) {
        // The editor's track starts at the default West place on every level.
        const tbOpening& west = kOpenings[2];
        const tbPlacement placement = PlacementOf(west);
        // The editor lays one piece with no continuation, so the other slots of m_OpeningPieces
        // are not filled here.
        game.m_OpeningPieces[tbGame::kOpeningWest].reset(
            game.AddTrackPiece(OpeningName(west), kOpeningPreset, kOpeningStyle, false, &placement, false));
        return;
    }
    for (const tbOpening& opening : openings) {
        const tbPlacement placement = PlacementOf(opening);
        game.AddTrackPiece(OpeningName(opening), kOpeningPreset, kOpeningStyle, false, &placement, false);
        // The second piece is given no placement of its own, unlike the first, so it has to be
        // added directly after the piece it continues.
        game.AddTrackPiece(OpeningName(opening) + L"2", kContinuingPreset, kOpeningStyle, false, nullptr,
                           false);
        // The pair just added is the last two entries, which is how both pieces are found here
        // without using the returned pointers.
        const std::size_t count = game.m_TrackPieceList.size();
        game.m_OpeningPieces[opening.direction].reset(game.m_TrackPieceList[count - 2]);
        game.m_OpeningPieces[tbGame::kOpeningDirections + opening.direction].reset(
            game.m_TrackPieceList[count - 1]);
        if (opening.direction != tbGame::kOpeningWest) {
            // Drops only the list's pointers; the pieces live on in m_OpeningPieces for a later
            // change of exit. Starting from an empty list, North and East each go from 2 entries
            // back to 0, West leaves 2, and South goes from 4 back to 2.
            game.m_TrackPieceList.resize(count - 2);
        }
    }
    const tbPlacement origin({}, {}, {1.0f, 1.0f, 1.0f});
    // Given an explicit placement at the origin, since with none it would be laid as a
    // continuation like the second pieces above.
    game.m_LinkBufferPiece.reset(game.AddTrackPiece(L"Track Piece Buffer", kContinuingPreset,
                                                    kLinkBufferStyle, false, &origin, false));
    game.m_LinkBufferPiece->loftInstance->SetEnabled(0);
    for (const auto& entity : game.m_LinkBufferPiece->entities) {
        for (tbINode* instance : entity->instances) {
            instance->SetEnabled(0);
        }
    }
    // Takes the link buffer, added last, off the track again; m_LinkBufferPiece still owns it. The
    // West pair remains, so the selected index becomes 1.
    if (!game.m_TrackPieceList.empty()) {
        game.m_TrackPieceList.pop_back();
    }
    game.m_SelectedTrackPiece = static_cast<int>(game.m_TrackPieceList.size()) - 1;
    game.HandOverTrackSplines();
    // Until the level's objectives stand the station on its own supports,
    // the opening pair stands on supports spaced by the group rule. Their
    // legs find the ground by the world's pick, which the quad tree answers
    // once its queued subscription is applied.
    std::vector<tbISpline*> opening;
    // Collected after the buffer has left the list, so no supports are built along the hidden
    // piece.
    for (const tbTrackPiece* piece : game.m_TrackPieceList) {
        opening.push_back(piece->spline);
    }
    game.m_World->Fire(Events::kApplyQueued);
    game.BuildSupportsAlong(opening, kNoSupportConfig);
}

}  // namespace Tamber
