/*
 * Places, selects and removes supports, one at a time or in a row along a track. A new support
 * takes its place from the placement cursor or from a given placement, gets markers and a follow
 * spline, and is then fitted to the ground and built as a primitive. Building a row moves the same
 * cursor along the given splines and adds a support at each stop. The game's list owns the
 * supports, while the selection lists hold plain pointers that must be cleared before a support
 * goes.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/Primitive/IPrimitive.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/Selection.h"
#include "game/track/Supports/SupportFit.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// The drop along the up vector from the placement cursor to the markers and
// from the markers to a support's top.
constexpr float kSupportDrop = 4.2f;
constexpr float kMarkerScale = 0.5f;
constexpr float kArrowScale = 0.01f;
// The pick kind of the ground's pickables.
constexpr int kGroundPickKind = 1;
// The ground of a riding level without terrain, for measuring bracing.
constexpr float kFlatGroundHeight = 60.0f;
// The spacing of supports without a configuration.
constexpr float kSupportSpacing = 30.0f;
// A follow spline moves speed x 22/15 / 30 feet an update: the speed that
// moves it `distance` feet in one.
float SpeedCovering(float distance) {
    constexpr float kFeetPerSecondPerMph = 1.4666667f;
    constexpr float kUpdatesPerSecond = 30.0f;
    // For 30 feet this gives 30 / 1.4666667 x 30, about 613.6.
    return distance / kFeetPerSecondPerMph * kUpdatesPerSecond;
}

}  // namespace

// Asks the terrain directly when there is one, and otherwise sends a pick through the world for
// ground pickables. No hit comes back as an empty optional, never as a zero point.
std::optional<pm::Vec3> tbGame::FindGround(const pm::Vec3& from, const pm::Vec3& to) const {
    tbPickResult result;
    if (m_Terrain != nullptr) {
        m_Terrain->IntersectRay(result, {from, to});
    } else {
        Tamber* root = Tamber::GetInstance();
        // The result lives in the shared root, so an old hit must be cleared before the new pick
        // is fired.
        root->SetPickResult({});
        root->SetPickFilter(kGroundPickKind);
        root->SetPickRay(from, to);
        m_World->Fire(Events::kPick);
        result = root->GetPickResult();
    }
    if (result.hit != 1) {
        return std::nullopt;
    }
    return result.point;
}

// The height decides how many repeated sections a support gets. It is 0 when no ground is found
// within reach.
float tbGame::MeasureSupportHeight(const pm::Vec3& origin) const {
    const pm::Vec3 below = origin - pm::Vec3{0.0f, kSupportGroundReach, 0.0f};
    // These modes use a fixed ground height instead of a pick: an origin at 150 measures 90, and
    // one below 60 gives a negative height.
    if (m_Terrain == nullptr && (g_GameMode == kModeCampaign || g_GameMode == kModeFreeRide)) {
        return origin.y - kFlatGroundHeight;
    }
    const std::optional<pm::Vec3> hit = FindGround(origin, below);
    return hit ? pm::Length(*hit - origin) : 0.0f;
}

// Without `placement` the support stands at the cursor; without `splines` it follows the whole
// track. It returns 1 even when the clearance test refuses the support, so the result does not
// tell whether one was added.
int tbGame::AddSupportPiece(const std::wstring& name, int type, const tbPlacement* placement,
                            const std::vector<tbISpline*>* splines, bool clearance) {
    pm::Vec3 position;
    pm::Vec3 rotation;
    if (placement != nullptr) {
        position = placement->position;
        rotation = placement->rotation;
    } else {
        // The cursor rides 5 above the track and the drop is 4.2, so the markers stand about 0.8
        // above it.
        position = m_SupportPlacementNode->GetPosition() - m_SupportPlacementNode->GetUp() * kSupportDrop;
        VectorsToAngles(rotation, m_SupportPlacementNode->GetDirection(), m_SupportPlacementNode->GetUp());
    }
    // Tested before anything is made, so a refusal leaves no markers or follow spline to clean up.
    if (clearance &&
        !LegsAreClear(*m_SupportDescList.at(static_cast<std::size_t>(type)), position, rotation)) {
        return 1;
    }
    auto support = std::make_unique<tbSupportPiece>();
    support->type = type;
    CreateSupportMarkers(*support, name, position, rotation);
    std::vector<tbISpline*> path;
    if (splines != nullptr) {
        path = *splines;
    } else {
        // Splines go in by list order, so the follower's spline index is also the piece's index,
        // which re-seating and deleting by piece rely on.
        for (const tbTrackPiece* piece : m_TrackPieceList) {
            path.push_back(piece->spline);
        }
    }
    const std::vector<tbFollowSplineInstance*> followers = support->MakeMarkerFollowers();
    // Index and distance come from the cursor even when a placement is given.
    support->followSpline = tbISplineManager::GetInstance()->CreateFollowSpline(
        name + L" Follow Spline ", path, followers, m_SupportPlacementFollower->GetSplineIndex(),
        m_SupportPlacementFollower->GetDistance(), 0.0f, 0, nullptr);
    // The update moves the markers onto the spline; with a given placement they keep the position
    // they were created with.
    if (placement == nullptr) {
        support->followSpline->Update();
    }
    // The second drop, from the markers to the support's top. The up vector is read after the
    // update, which may have turned the marker.
    const pm::Vec3 origin = position - support->markerNormal->GetUp() * kSupportDrop;
    const pm::Matrix toWorld = SupportFrameToWorld(origin, rotation.x);
    // The section count must be known before fitting, so the height is measured from the unfitted
    // origin.
    const int sections = RepeatedSectionCount(type, MeasureSupportHeight(origin));
    support->fitted = FitSupportDesc(
        *m_SupportDescList.at(static_cast<std::size_t>(type)), toWorld,
        [this](const pm::Vec3& from, const pm::Vec3& to) { return FindGround(from, to); }, sections);
    // These pointers lead into the fitted record, which the support owns; they stay valid when the
    // support is moved below.
    std::vector<const Mesh::tbPrimitiveDesc*> descs;
    for (const std::unique_ptr<Mesh::tbPrimitiveDesc>& desc : support->fitted->descs) {
        descs.push_back(desc.get());
    }
    // Supports built along given splines get -1, so the train never knocks them away as newly
    // placed.
    PlaceSupportPrimitive(std::move(support), name, origin, rotation.x, descs,
                          splines != nullptr ? -1.0f : Tamber::GetInstance()->GetTime());
    return 1;
}

// Takes over the support, builds its primitive and instance and enters it in the game's list. The
// returned pointer does not own it and is good until DeleteSupportPiece.
tbSupportPiece* tbGame::PlaceSupportPrimitive(std::unique_ptr<tbSupportPiece> support,
                                              const std::wstring& name, const pm::Vec3& origin, float pitch,
                                              const std::vector<const Mesh::tbPrimitiveDesc*>& descs,
                                              float placementTime) {
    support->primitive = tbIMeshManager::GetInstance()->CreatePrimitiveFromDescs(
        name, origin, {pitch, 0.0f, 0.0f}, descs, m_World, 0, nullptr);
    auto* group = static_cast<tbIPrimitiveGroup*>(support->primitive->GetMeshGroup(0));
    group->SetGroupFlagA(1);
    group->SetGroupFlagB(1);
    group->SetGroupFlagC(1);
    support->instance =
        support->primitive->CreateInstance(name + L" Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    m_QuadTree->InsertNode(support->instance);
    support->placementTime = placementTime;
    // Taken before the move, which leaves `support` empty.
    tbSupportPiece* placed = support.get();
    m_SupportPieceList.push_back(std::move(support));
    // The new support becomes the selected one, and the other unlocked supports are let go.
    SelectSupportPiece(placed, true);
    placed->primitive->Rebuild();
    m_QuadTree->VerifyNodePlacement(placed->instance);
    return placed;
}

void tbGame::CreateSupportMarkers(tbSupportPiece& support, const std::wstring& name, const pm::Vec3& position,
                                  const pm::Vec3& rotation) {
    struct tbMarkerKind {
        const wchar_t* suffix;
        float scale;
        tbInstance* tbSupportPiece::*marker;
        // The editor shows it from the start; the riding modes never do.
        bool shownInEditor;
    };
    // The order must match m_SupportNodeMeshes and the support's Markers(), since
    // DeleteSupportPiece hands marker k back to mesh k.
    static constexpr std::array<tbMarkerKind, 4> kKinds = {{
        {L" NodeNormal", kMarkerScale, &tbSupportPiece::markerNormal, false},
        {L" NodeSelected", kMarkerScale, &tbSupportPiece::markerSelected, true},
        {L" NodeLocked", kMarkerScale, &tbSupportPiece::markerLocked, false},
        {L" NodeArrow", kArrowScale, &tbSupportPiece::markerArrow, true},
    }};
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const float scale = kKinds[k].scale;
        tbInstance* marker = m_SupportNodeMeshes[k]->CreateInstance(name + kKinds[k].suffix, position,
                                                                    {scale, scale, scale}, rotation, 1);
        m_QuadTree->InsertNode(marker);
        if (!kKinds[k].shownInEditor || IsRidingMode(g_GameMode)) {
            marker->SetEnabled(0);
        }
        support.*kKinds[k].marker = marker;
    }
}

// Borrows the placement cursor and walks it along `splines`, setting its speed so that one update
// covers the gap to the next support. The types come from the configuration in turn or, with a
// `configIndex` of -1, from the track's shape.
int tbGame::BuildSupportsAlong(const std::vector<tbISpline*>& splines, int configIndex) {
    tbIFollowSpline& cursor = *m_SupportPlacementFollower;
    // A copy, because the next call replaces the cursor's list.
    const std::vector<tbISpline*> kept = cursor.GetSplines();
    cursor.SetSplines(splines);
    cursor.SetSplineIndex(0);
    cursor.SetDistance(0.0f);
    cursor.SetStepIndex(0);
    cursor.SetSpeed(0.0f);
    // The cursor is settled at the start with no speed first, so the first gap is measured from
    // there.
    cursor.Update();
    const tbSupportConfig* config =
        configIndex != -1 ? m_SupportConfigList.at(static_cast<std::size_t>(configIndex)).get() : nullptr;
    std::size_t item = 0;
    // The first support stands one gap in, not at the start. A configuration must have at least
    // one item, here and for the wrap-around below.
    cursor.SetSpeed(SpeedCovering(config != nullptr ? config->items.front().distance : kSupportSpacing));
    cursor.Update();
    // Below any distance, so a cursor that has not moved still places one.
    float lastDistance = -1.0f;
    int lastSpline = 0;
    while (!cursor.HasReachedEnd()) {
        const int spline = cursor.GetSplineIndex();
        // A cursor that fell back or did not move on would place supports on one spot without end,
        // so the walk stops.
        if (spline < lastSpline || (spline == lastSpline && cursor.GetDistance() <= lastDistance)) {
            break;
        }
        int type = 0;
        if (config != nullptr) {
            type = config->items[item].type;
        } else if (const int step = cursor.GetStepIndex(); step >= 2) {
            tbISpline& path = *splines.at(static_cast<std::size_t>(spline));
            // The choice compares a step with the one two before it, so near the start, below step
            // 2, type 0 stays.
            type = ChooseSupportType(*path.GetStep(step), *path.GetStep(step - 2));
        }
        ++m_SupportPieceCounter;
        // With no placement given, the support takes the cursor's current position. The clearance
        // test is off, so the row has no gaps from it.
        AddSupportPiece(L"Support Piece " + std::to_wstring(m_SupportPieceCounter), type, nullptr, &splines,
                        false);
        lastDistance = cursor.GetDistance();
        lastSpline = cursor.GetSplineIndex();
        if (config != nullptr) {
            // Each item's distance is the gap before its own support, and the items repeat: three
            // of them run 0, 1, 2, 0.
            item = (item + 1) % config->items.size();
            cursor.SetSpeed(SpeedCovering(config->items[item].distance));
        }
        cursor.Update();
    }
    // Both ways out of the loop lead here, so the cursor gets its list back either way.
    cursor.SetSplines(kept);
    return 1;
}

int tbGame::SelectSupportPiece(tbSupportPiece* support, bool exclusive) {
    SelectInLists(support, exclusive, m_SelectSupportPieceList, m_UnselectSupportPieceList);
    return 1;
}

// Undoes the placement from the outside in: the follow spline that drives the markers, the
// markers, the instance, the primitive, and last the record itself. `support` is dangling
// afterwards.
int tbGame::DeleteSupportPiece(tbSupportPiece* support) {
    tbISplineManager::GetInstance()->DeleteFollowSpline(support->followSpline, 0);
    const std::array<tbInstance*, 4> markers = support->Markers();
    for (std::size_t k = 0; k < markers.size(); ++k) {
        // Each instance leaves the quad tree before its mesh deletes it, so the tree never holds a
        // dead node.
        m_QuadTree->RemoveNode(markers[k]);
        m_SupportNodeMeshes[k]->DeleteInstance(markers[k]);
    }
    m_QuadTree->RemoveNode(support->instance);
    support->primitive->DeleteInstance(support->instance);
    tbIMeshManager::GetInstance()->DeletePrimitive(support->primitive, 1);
    // The selection lists do not own the support, so its pointer must leave them before the owning
    // list frees it.
    std::erase(m_SelectSupportPieceList, support);
    std::erase(m_UnselectSupportPieceList, support);
    // The list owns the support: taking it out deletes it.
    std::erase_if(m_SupportPieceList, [support](const std::unique_ptr<tbSupportPiece>& listed) {
        return listed.get() == support;
    });
    // The last support becomes the current one; an empty list gives -1.
    m_SelectedSupportPiece = static_cast<int>(m_SupportPieceList.size()) - 1;
    return 1;
}

}  // namespace Tamber
