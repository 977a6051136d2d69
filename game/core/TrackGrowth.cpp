/*
 * Lays track behind the flying glider, one spline step at a time. AppendTrackPiece writes the
 * glider's place and frame into step m_GrowthStep of the last piece and moves on to the next step
 * once the glider has gone far enough. When all 100 steps are written, the next call has
 * StartGrowingPiece open a new piece at the finished one's end. FreezeGrowingPiece ends a piece
 * early by filling its remaining steps, so that other track can be joined to it. m_GrowthStep and
 * m_LastGrowthPoint carry the progress from call to call.
 */
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// A piece grows over this many steps; at the last it is complete.
constexpr int kGrowthSteps = 100;
// The short straight a growing piece starts from.
constexpr int kGrowingPreset = 2;
// The glider must move further than this for the next step to be written.
constexpr float kStepAdvance = 1.0f;
// LOD limits of loft mesh data: none, and the finest level only.
constexpr int kNoLODLimit = -1;
constexpr int kFinestLOD = 0;

void SetLODLimit(tbILoft& loft, int limit) {
    // Groups without mesh data are passed over. The limit is set to the finest level while a piece
    // grows and lifted once it is finished or frozen.
    for (int g = 0; g < loft.GetMeshGroupCount(); ++g) {
        if (tbIMeshData* data = loft.GetMeshGroup(g)->GetMeshData(); data != nullptr) {
            data->SetLODLimit(limit);
        }
    }
}

// Ends `piece` at `step`: its markers and its last spline node take the
// step's place and frame.
void EndPieceAt(tbTrackPiece& piece, const tbSplineStep& step) {
    for (tbInstance* marker :
         {piece.markerNormal, piece.markerSelected, piece.markerLocked, piece.markerArrow}) {
        marker->SetPosition(step.position);
        marker->SetDirection(step.forward);
        marker->SetUp(step.up);
    }
    // The node has to agree with the last step: AddTrackPiece and StartGrowingPiece read the end's
    // rotation from here to join the next piece.
    tbISplineNode* end = piece.spline->GetNode(piece.spline->GetNodeCount() - 1);
    pm::Vec3 angles;
    VectorsToAngles(angles, step.forward, step.up);
    end->SetPosition(step.position);
    end->SetNodeRotation(angles.x, angles.y, angles.z);
    end->SetDirection(step.forward);
    end->SetUp(step.up);
    end->SetOrientation(step.side.x, step.side.y, step.side.z);
}

}  // namespace

// Returns null when AddTrackPiece refuses the piece. m_GrowthStep then stays at 100, so the next
// call of AppendTrackPiece tries again.
tbTrackPiece* tbGame::StartGrowingPiece() {
    tbTrackPiece& finished = *m_TrackPieceList.back();
    SetLODLimit(*finished.loft, kNoLODLimit);
    // A copy, because its distance is set to zero below while the finished spline has to keep its
    // own value.
    tbSplineStep end = *finished.spline->GetStep(finished.spline->GetTotalStepCount() - 1);
    const pm::Vec3 endRotation =
        finished.spline->GetNode(finished.spline->GetNodeCount() - 1)->GetNodeRotation();
    ++m_TrackPieceCounter;
    tbTrackPiece* piece = AddTrackPiece(L"Track Piece " + std::to_wstring(m_TrackPieceCounter),
                                        kGrowingPreset, m_TrackStyle, true, nullptr, false);
    if (piece == nullptr) {
        return nullptr;
    }
    SetLODLimit(*piece->loft, kFinestLOD);
    tbISpline& spline = *piece->spline;
    spline.SetLength(0.0f);
    tbISplineNode* start = spline.GetNode(0);
    start->SetPosition(end.position);
    start->SetNodeRotation(endRotation.x, endRotation.y, endRotation.z);
    start->SetDirection(end.forward);
    start->SetUp(end.up);
    start->SetOrientation(end.side.x, end.side.y, end.side.z);
    // Distances count from the start of each piece, not from the start of the track.
    end.distance = 0.0f;
    spline.SetStep(0, end);
    piece->loft->Rebuild(0);
    // Step 0 is the joint with the finished piece, so growth writes from step 1.
    m_GrowthStep = 1;
    if (IsGliderInStraightFlight()) {
        piece->loftInstance->SetEnabled(0);
    }
    return piece;
}

int tbGame::AppendTrackPiece() {
    if (!m_TrainFlying || m_TrackPieceList.empty()) {
        return 1;
    }
    // At the track limit no piece starts; the finished one stays as it is.
    if (m_GrowthStep == kGrowthSteps && StartGrowingPiece() == nullptr) {
        return 1;
    }
    // Taken only now, because StartGrowingPiece may just have added a new last piece.
    tbTrackPiece& growing = *m_TrackPieceList.back();
    tbISpline& spline = *growing.spline;
    const pm::Vec3 head = m_GliderNode->GetPosition();
    // Measured from the last point that was kept, not from the last frame, so slow flight adds up
    // until the step is full.
    const float moved = pm::Length(head - m_LastGrowthPoint);
    tbSplineStep step;
    step.position = head;
    step.forward = m_GliderNode->GetDirection();
    step.up = m_GliderNode->GetUp();
    step.side = pm::Normalize(pm::Cross(step.up, step.forward));
    // With 12 at the step before and 0.4 moved, this step lies at 12.4. It is overwritten on each
    // call until more than 1 has been moved.
    step.distance = moved + (m_GrowthStep > 0 ? spline.GetStep(m_GrowthStep - 1)->distance : 0.0f);
    UpdateFrameMatrix(step);
    spline.SetStep(m_GrowthStep, step);
    growing.loft->Rebuild(m_GrowthStep);
    growing.loft->SetVisibleSteps(m_GrowthStep);
    m_QuadTree->VerifyNodePlacement(growing.loftInstance);
    spline.SetLength(step.distance);
    spline.GetNode(0)->SetLength(step.distance);
    const bool straight = IsGliderInStraightFlight();
    if (!straight) {
        DistributeEntities(spline, growing.styleIndex, growing.entities, 1.0f);
    }
    if (moved > kStepAdvance) {
        m_LastGrowthPoint = head;
        ++m_GrowthStep;
        if (m_GrowthStep == kGrowthSteps) {
            EndPieceAt(growing, step);
        } else {
            // The next step starts as a copy of this one, because FreezeGrowingPiece may read it
            // before another call has written it.
            spline.SetStep(m_GrowthStep, step);
        }
    }
    return PlaceGrowthSupport();
}

void tbGame::FreezeGrowingPiece() {
    tbTrackPiece& growing = *m_TrackPieceList.back();
    tbISpline& spline = *growing.spline;
    // At 100 the count has run past the last index, so step 99 is read instead.
    const tbSplineStep last = *spline.GetStep(m_GrowthStep == kGrowthSteps ? kGrowthSteps - 1 : m_GrowthStep);
    // Frozen at step 40, steps 40 to 99 all take the same place and distance. m_GrowthStep ends at
    // 100, which marks the piece as finished.
    for (; m_GrowthStep < kGrowthSteps; ++m_GrowthStep) {
        spline.SetStep(m_GrowthStep, last);
    }
    EndPieceAt(growing, last);
    SetLODLimit(*growing.loft, kNoLODLimit);
}

}  // namespace Tamber
