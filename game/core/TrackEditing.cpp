// The editor's per-frame editing: the selected pieces' node markers and
// dragging their end nodes with the stick or the mouse.

#include <algorithm>
#include <array>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/Selection.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// Change of the arrow's scale per unit of frame scale: at a frame scale of 1 the way from 0.1 to
// 0.5 takes about four frames.
constexpr float kArrowGrowth = 0.1f;
constexpr float kArrowLargest = 0.5f;
constexpr float kArrowSmallest = 0.1f;
// Game controller button 4: lifts and lowers instead of sliding.
constexpr int kLiftButton = 9;
// The curve the editor bends by turning its end node.
constexpr int kBendablePreset = 3;

// The four markers of a piece share one place. Moving them together lets UpdateTrackSelection swap
// one for another by enabling alone.
std::array<tbInstance*, 4> MarkersOf(const tbTrackPiece& piece) {
    return {piece.markerNormal, piece.markerSelected, piece.markerLocked, piece.markerArrow};
}

// True when the arrow passed `limit` and was held there.
bool ScaleArrow(tbInstance& arrow, float change, float limit, bool growing) {
    pm::Vec3 scale = arrow.GetScale() + pm::Vec3{change, change, change};
    // Only x is compared, which is enough while the arrow is scaled evenly. An arrow exactly at
    // the limit does not count as held until a further change takes it past.
    const bool held = growing ? scale.x > limit : scale.x < limit;
    if (held) {
        scale = {limit, limit, limit};
    }
    arrow.SetScale(scale);
    return held;
}

// The end node's tangents follow the node: two thirds of its distance from
// the node before.
void RetuneLastTangents(const tbTrackPiece& previous, const tbTrackPiece& piece, const pm::Vec3& end) {
    // An end node 30 away from the previous one gets tangents of 20.
    const float tangent = 2.0f * pm::Length(end - previous.markerNormal->GetPosition()) / 3.0f;
    // Nodes 0 and 1 are the two ends of the piece, since AddTrackPiece gives each spline just two
    // nodes.
    piece.spline->GetNode(0)->SetOutTangentLength(tangent);
    piece.spline->GetNode(1)->SetInTangentLength(tangent);
}

// The marker is the source and the node follows it, so the markers have to be moved before this
// runs.
void PlaceNode(tbISplineNode& node, const tbInstance& marker) {
    pm::Vec3 angles;
    VectorsToAngles(angles, marker.GetDirection(), marker.GetUp());
    node.SetPosition(marker.GetPosition());
    node.SetNodeRotation(angles.x, angles.y, angles.z);
}

}  // namespace

// Works in three passes: the markers and arrows follow the selection lists, then the axes move the
// markers of the selected pieces, and last the splines are refitted to the markers. Without axis
// input the second and third pass are skipped.
int tbGame::UpdateTrackSelection() {
    if (m_RideActive || m_SupportPlacementMode || m_IntroPagesUp) {
        return 1;
    }
    const float s = Tamber::GetInstance()->GetFrameScale();
    for (tbTrackPiece* piece : m_SelectTrackPieceList) {
        piece->markerNormal->SetEnabled(0);
        piece->markerSelected->SetEnabled(piece->selectionState == kSelected ? 1 : 0);
        piece->markerLocked->SetEnabled(piece->selectionState == kSelected ? 0 : 1);
        piece->markerArrow->SetEnabled(1);
        ScaleArrow(*piece->markerArrow, kArrowGrowth * s, kArrowLargest, true);
    }
    // Collected first and erased afterwards, because erasing inside the loop would invalidate its
    // iterators. A piece whose arrow is fully shrunk leaves the list and is not touched again here
    // until it is put back.
    std::vector<tbTrackPiece*> shrunk;
    for (tbTrackPiece* piece : m_UnselectTrackPieceList) {
        piece->markerNormal->SetEnabled(1);
        piece->markerSelected->SetEnabled(0);
        piece->markerLocked->SetEnabled(0);
        piece->markerArrow->SetEnabled(1);
        if (ScaleArrow(*piece->markerArrow, -kArrowGrowth * s, kArrowSmallest, false)) {
            shrunk.push_back(piece);
        }
    }
    for (tbTrackPiece* piece : shrunk) {
        const auto found = std::find(m_UnselectTrackPieceList.begin(), m_UnselectTrackPieceList.end(), piece);
        if (found == m_UnselectTrackPieceList.end()) {
            ShowFatalError(L"Unable to find instance to in m_UnselectTrackPieceList");
        }
        m_UnselectTrackPieceList.erase(found);
    }
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
    if (state == nullptr || (state->Axes[0] == 0.0f && state->Axes[1] == 0.0f)) {
        return 1;
    }
    const float a0 = state->Axes[0];
    const float a1 = state->Axes[1];
    // At the piece limit an axis input brings up the limit page and moves nothing.
    if (g_Report.TrackLength >= g_MaxTrackPieces) {
        ShowTrackLimitPage();
        return 1;
    }
    const bool lifting = state->Buttons[kLiftButton] != 0;
    pm::Vec3 forward{0.0f, 0.0f, 1.0f};
    if (const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera()) {
        forward = camera->GetDirection();
    }
    // Flattened so that sliding stays horizontal however far the camera is pitched.
    forward.y = 0.0f;
    forward = pm::Normalize(forward);
    // World up crossed with forward: a camera looking along +z gives +x as right.
    const pm::Vec3 right = pm::Normalize(pm::Cross(pm::Vec3{0.0f, 1.0f, 0.0f}, forward));
    const bool several = m_TrackPieceList.size() >= 2;
    for (tbTrackPiece* piece : m_SelectTrackPieceList) {
        // The first piece keeps its place, and the refitting loop below does not visit it either.
        if (piece == m_TrackPieceList.front()) {
            continue;
        }
        pm::Vec3 p = piece->markerNormal->GetPosition();
        if (lifting) {
            p.y += s * a1;
        } else {
            p = p + forward * (s * a1) + right * (s * a0);
        }
        // A node may rest on the ground but not sink below it, whether it was slid or lowered.
        p.y = std::max(p.y, GetGroundHeight(p.x, p.y, p.z));
        for (tbInstance* marker : MarkersOf(*piece)) {
            marker->SetPosition(p);
        }
        // Tangents are retuned for the last piece only, and it needs a piece before it to measure
        // from: with a single piece the index size() - 2 would wrap around.
        if (piece != m_TrackPieceList.back() || !several) {
            continue;
        }
        const tbTrackPiece& previous = *m_TrackPieceList[m_TrackPieceList.size() - 2];
        if (lifting) {
            RetuneLastTangents(previous, *piece, p);
        } else if (piece->presetIndex == kBendablePreset) {
            const pm::Vec3 old = piece->markerNormal->GetDirection();
            // Closes half the gap to the camera's heading in each frame, so the end swings round
            // over several frames: from (1, 0, 0) towards (0, 0, 1) the first frame gives (0.5, 0,
            // 0.5).
            const pm::Vec3 turned = old + (forward - old) * 0.5f;
            for (tbInstance* marker : MarkersOf(*piece)) {
                marker->SetDirection(turned);
            }
            RetuneLastTangents(previous, *piece, p);
        }
    }
    for (std::size_t i = 1; i < m_TrackPieceList.size(); ++i) {
        tbTrackPiece& previous = *m_TrackPieceList[i - 1];
        tbTrackPiece& piece = *m_TrackPieceList[i];
        // A piece is refitted when it or the one before it is not unselected, because its start
        // hangs on the marker of the previous piece.
        if (previous.selectionState == kUnselected && piece.selectionState == kUnselected) {
            continue;
        }
        tbISpline& spline = *piece.spline;
        // The start comes from the previous piece's marker and the end from the piece's own, which
        // keeps neighbours joined at the same point.
        PlaceNode(*spline.GetNode(0), *previous.markerNormal);
        PlaceNode(*spline.GetNode(spline.GetNodeCount() - 1), *piece.markerNormal);
        // What hangs on the spline is renewed after its nodes: the loft is rebuilt before the quad
        // tree checks its instance, and the entities and supports follow the new shape.
        spline.ComputeBounds();
        piece.loft->Rebuild(-1);
        m_QuadTree->VerifyNodePlacement(piece.loftInstance);
        DistributeEntities(spline, piece.styleIndex, piece.entities, 1.0f);
        ReseatSupportsOnPiece(static_cast<int>(i));
    }
    return 1;
}

int tbGame::UpdateSupportSelection() {
    // Nothing turns support placement on: the supports keep their markers.
    if (!m_SupportPlacementMode || m_RideActive || m_IntroPagesUp) {
        return 1;
    }
    return 1;
}

}  // namespace Tamber
