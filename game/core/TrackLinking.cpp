// Linking the flying train's track to a section ahead, or back to the start
// of the built track, and closing the built track into a circuit.

#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// The glider must be nearer than this to the target's start for a link. Straight flight has its
// own reach, and the stadium level's replaces both.
constexpr float kReach = 150.0f;
constexpr float kStraightFlightReach = 75.0f;
constexpr float kStadiumReach = 100.0f;
constexpr int kRacingStadiumLevel = 8;
constexpr int kBridgePreset = 1;
constexpr int kBridgeStyle = 0;
// Has to equal the count in TrackGrowth.cpp, because m_GrowthStep is compared with it here as
// well.
constexpr int kGrowthSteps = 100;
constexpr int kLinkButton = 2;
// How far an opened circuit's end moves away from the start, along world -z.
constexpr float kOpenedGap = 100.0f;

// ShapeBridge reads the far end of a bridge from markerNormal, so the markers are placed before it
// is called.
void PlaceMarkers(tbTrackPiece& piece, const pm::Vec3& position, const pm::Vec3& forward,
                  const pm::Vec3& up) {
    for (tbInstance* marker :
         {piece.markerNormal, piece.markerSelected, piece.markerLocked, piece.markerArrow}) {
        marker->SetPosition(position);
        marker->SetDirection(forward);
        marker->SetUp(up);
    }
}

void SetRotationFrom(tbISplineNode& node, const pm::Vec3& forward, const pm::Vec3& up) {
    pm::Vec3 angles;
    VectorsToAngles(angles, forward, up);
    node.SetNodeRotation(angles.x, angles.y, angles.z);
}

bool LinkKeyPressed() {
    const Input::tbInputState* state = Input::tbIInputManager::GetInstance()->GetState(0);
    // True only in the state where the button goes down; holding it does not count again.
    return state != nullptr && state->Buttons[kLinkButton] == 1 && state->PreviousButtons[kLinkButton] == 0;
}

void StopRendering(GUI::tbIPage* page) {
    if (page != nullptr) {
        page->SetAlwaysRender(0);
    }
}

}  // namespace

// Returns 0 when the glider is out of reach and 1 otherwise, so 1 does not tell that a link was
// made. Within reach, each call reshapes the preview from the glider to the target's start. Once
// the link is granted, the growing piece is frozen, a bridge is laid behind it, the objective's
// pieces are appended and the train stops flying.
int tbGame::TryLinkTrack(tbTrackPiece* target, tbTrack* objective, bool keyRequired) {
    const pm::Vec3 head = m_GliderNode->GetPosition();
    const tbISplineNode& start = *target->spline->GetNode(0);
    const float d = pm::Length(head - start.GetPosition());
    float reach = IsGliderInStraightFlight() ? kStraightFlightReach : kReach;
    if (g_GameMode == kModeRacing && g_LevelIndex == kRacingStadiumLevel) {
        reach = kStadiumReach;
    }
    if (d >= reach) {
        return 0;
    }
    const pm::Vec3 p0 = start.GetPosition();
    const pm::Vec3 d0 = start.GetDirection();
    const pm::Vec3 u0 = start.GetUp();
    // The editor has no buffer: it links without a preview.
    tbTrackPiece* buffer = m_LinkBufferPiece.get();
    // Read before the buffer is enabled below: a key press counts only if the preview was already
    // visible when the call began. Without a buffer this stays false.
    const bool shownBefore = buffer != nullptr && buffer->loftInstance->GetEnabled() != 0;
    if (buffer != nullptr) {
        buffer->loftInstance->SetEnabled(1);
        PlaceMarkers(*buffer, p0, d0, u0);
        ShapeBridge(*buffer, d);
    }
    if (g_LevelIndex == 1 && m_RacingGoal3Page != nullptr) {
        m_RacingGoal3Page->SetAlwaysRender(0);
    }
    // The prompt pages come with the game menu; until then nothing is shown.
    if (GUI::tbIPage* prompt = g_LevelIndex == 1 ? m_RacingGoal3Page : m_RacingGoal2Page;
        prompt != nullptr && !m_LinkTutorialShown) {
        prompt->SetAlwaysRender(1);
    }
    // The link goes ahead without the key when m_LinkTutorialShown is set or no key is required.
    if (!(m_LinkTutorialShown || !keyRequired || (LinkKeyPressed() && shownBefore))) {
        return 1;
    }
    m_TrackStyle = 0;
    if (m_RacingGoal7Page != nullptr) {
        m_RacingGoal7Page->SetAlwaysTick(0);
        m_RacingGoal7Page->SetAlwaysRender(0);
    }
    if (objective != nullptr) {
        objective->Complete();
    }
    HideLinkBuffer();
    StopRendering(m_RacingGoal2Page);
    if (g_LevelIndex == 1) {
        StopRendering(m_RacingGoal3Page);
    }
    m_LinkTutorialShown = false;
    tbISpline& growing = *m_TrackPieceList.back()->spline;
    // Picks the same step that FreezeGrowingPiece repeats to the end of the piece. It is read
    // first, since freezing moves m_GrowthStep on to 100.
    const pm::Vec3 frozenAt =
        growing.GetStep(m_GrowthStep == kGrowthSteps ? kGrowthSteps - 1 : m_GrowthStep)->position;
    FreezeGrowingPiece();
    tbISpline& frozen = *m_TrackPieceList.back()->spline;
    const tbSplineStep end = *frozen.GetStep(frozen.GetTotalStepCount() - 1);
    const pm::Vec3 endRotation = frozen.GetNode(frozen.GetNodeCount() - 1)->GetNodeRotation();
    ++m_TrackPieceCounter;
    tbTrackPiece* bridge = AddTrackPiece(L"Track Piece " + std::to_wstring(m_TrackPieceCounter),
                                         kBridgePreset, kBridgeStyle, true, nullptr, false);
    if (bridge == nullptr) {
        // The track limit refused the bridge: the frozen piece stays the end.
        return 1;
    }
    tbISplineNode& first = *bridge->spline->GetNode(0);
    first.SetPosition(end.position);
    first.SetNodeRotation(endRotation.x, endRotation.y, endRotation.z);
    first.SetDirection(end.forward);
    first.SetUp(end.up);
    first.SetOrientation(end.side.x, end.side.y, end.side.z);
    // The real bridge gets the same end frame and span as the preview, so it takes the shape that
    // was shown.
    PlaceMarkers(*bridge, p0, d0, u0);
    ShapeBridge(*bridge, d);
    std::size_t joined = 0;
    if (objective != nullptr) {
        // The section follows the bridge in riding order. The list only borrows these pieces; the
        // objective still owns them.
        for (tbTrackPiece* piece : objective->pieces) {
            m_TrackPieceList.push_back(piece);
        }
        joined = objective->pieces.size();
    }
    m_SelectedTrackPiece = static_cast<int>(m_TrackPieceList.size()) - 1;
    // Needed again although AddTrackPiece has already handed the splines over, because the
    // objective's pieces joined the list after that.
    HandOverTrackSplines();
    if (m_TrackPieceList.size() == 1) {
        m_SupportPlacementFollower->SetSpeed(0.0f);
        m_SupportPlacementFollower->Update();
    }
    // Gives the index of the bridge: with 8 pieces of which 3 were joined, 8 - 1 - 3 = 4.
    PlaceBridgeSupports(static_cast<int>(m_TrackPieceList.size() - 1 - joined), frozenAt);
    m_TrainFlying = false;
    if (!m_TrainList.empty() && m_GliderController != nullptr) {
        // The train takes over the glider's speed, so the change from flying to riding brings no
        // jump in speed.
        m_TrainList.front()->follower->SetSpeed(m_GliderController->GetSpeed());
    }
    const tbTrackPiece* reached = target;
    // In the riding modes the far end of the joined section decides whether the station is
    // reached, not the piece the glider was heading for.
    if (IsRidingMode(g_GameMode) && objective != nullptr && !objective->pieces.empty()) {
        reached = objective->pieces.back();
    }
    if (reached == m_StationPiece && m_StationPiece != nullptr) {
        m_StationLinked = true;
    }
    if (auto* glider = dynamic_cast<Input::tbIControllerGlider*>(m_GliderController)) {
        glider->SetStraightFlight(false);
    }
    return 1;
}

// Returns true only if the preview was visible and has now been hidden.
bool tbGame::HideLinkBuffer() {
    tbTrackPiece* buffer = m_LinkBufferPiece.get();
    if (buffer == nullptr || buffer->loftInstance == nullptr || buffer->loftInstance->GetEnabled() == 0) {
        return false;
    }
    buffer->loftInstance->SetEnabled(0);
    // The entities along the buffer are instances of their own, so each is disabled along with the
    // loft.
    for (const auto& entity : buffer->entities) {
        for (tbINode* instance : entity->instances) {
            instance->SetEnabled(0);
        }
    }
    return true;
}

// Fits a piece between the glider and the piece's own markerNormal. It serves both the preview and
// the final bridge.
void tbGame::ShapeBridge(tbTrackPiece& piece, float span) {
    tbISpline& spline = *piece.spline;
    tbISplineNode& first = *spline.GetNode(0);
    tbISplineNode& last = *spline.GetNode(spline.GetNodeCount() - 1);
    // Both tangents are two thirds of the straight distance: a span of 90 gives 60.
    first.SetOutTangentLength(2.0f * span / 3.0f);
    last.SetInTangentLength(2.0f * span / 3.0f);
    first.SetPosition(m_GliderNode->GetPosition());
    SetRotationFrom(first, m_GliderNode->GetDirection(), m_GliderNode->GetUp());
    last.SetPosition(piece.markerNormal->GetPosition());
    SetRotationFrom(last, piece.markerNormal->GetDirection(), piece.markerNormal->GetUp());
    ReshapePiece(piece);
}

// Call this after changing a piece's nodes. The loft is rebuilt from the spline before the quad
// tree checks its instance, and the entities are spread along the new shape.
void tbGame::ReshapePiece(tbTrackPiece& piece) {
    piece.spline->ComputeBounds();
    piece.loft->Rebuild(-1);
    m_QuadTree->VerifyNodePlacement(piece.loftInstance);
    DistributeEntities(*piece.spline, piece.styleIndex, piece.entities, 1.0f);
}

int tbGame::SetCircuitClosed(bool closed) {
    // A circuit needs two pieces, as the end of the last is laid onto the start of the first.
    // Asking for the present state changes nothing.
    if (closed == m_CircuitClosed || m_TrackPieceList.size() < 2) {
        return 1;
    }
    m_CircuitClosed = closed;
    tbTrackPiece& last = *m_TrackPieceList.back();
    tbISplineNode& end = *last.spline->GetNode(last.spline->GetNodeCount() - 1);
    if (closed) {
        const tbISplineNode& start = *m_TrackPieceList.front()->spline->GetNode(0);
        const pm::Vec3 rotation = start.GetNodeRotation();
        end.SetPosition(start.GetPosition());
        end.SetNodeRotation(rotation.x, rotation.y, rotation.z);
        // The node takes its angles from the start node, while the markers need vectors and take
        // them from that node's first step.
        const tbSplineStep& first = *start.GetStep(0);
        PlaceMarkers(last, start.GetPosition(), first.forward, first.up);
    } else {
        // Only the position changes, so the end keeps its heading: an end at z = 20 goes to z =
        // -80.
        end.SetPosition(end.GetPosition() - pm::Vec3{0.0f, 0.0f, kOpenedGap});
        for (tbInstance* marker :
             {last.markerNormal, last.markerSelected, last.markerLocked, last.markerArrow}) {
            marker->SetPosition(end.GetPosition());
        }
    }
    ReshapePiece(last);
    // The last piece has changed its shape, so the supports under it have to be seated anew.
    ReseatSupportsOnPiece(static_cast<int>(m_TrackPieceList.size()) - 1);
    // The train runs from the end of the circuit onto its start again.
    if (!m_TrainList.empty()) {
        m_TrainList.front()->follower->SetLooping(closed);
    }
    return 1;
}

}  // namespace Tamber
