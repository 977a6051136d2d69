// Putting the train back at the station for a new run, and the handlers that
// start one.

#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/train/TrainBuild.h"

namespace Tamber {
namespace {

constexpr platform::math::Vec4 kBridgeRed{1.0f, 0.0f, 0.0f, 1.0f};

// Null entries are skipped, so lists can be passed through unchecked. Instances are switched off,
// not removed.
void HideAll(tbIStaticMesh* mesh) {
    if (mesh == nullptr) {
        return;
    }
    for (int i = 0; i < mesh->GetInstanceCount(); ++i) {
        mesh->GetInstance(i)->SetEnabled(0);
    }
}

}  // namespace

// With an empty m_TrainList only the train block is skipped; camera, statistics, menu and meshes
// are still reset. g_SuppressScoring must already have its value for the new run, because the
// results flag, the link mode and ResetStatistics depend on it.
int tbGame::ResetTrainState() {
    m_RideActive = true;
    m_CameraAutoAdjust = IsRidingMode(g_GameMode);
    if (g_SuppressScoring == 0) {
        m_ResultsShown = false;
    }
    m_LinkTarget = -1;
    if (m_RailBridgeTexture != nullptr) {
        m_RailBridgeTexture->SetConstant(kBridgeRed);
    }
    if (!m_CameraControllerList.empty()) {
        // Only the front controller is looked at. The cast gives null for a controller of another
        // type, which is then left as it is.
        if (auto* ride = dynamic_cast<Input::tbIControllerLinkedNode*>(m_CameraControllerList.front())) {
            ride->SetLinkMode(g_SuppressScoring != 0 ? 1 : 0);
        }
    }
    if (!m_TrainList.empty()) {
        tbTrain& train = *m_TrainList.front();
        for (const auto& harness : train.harnesses) {
            harness->angle = 0.0f;
        }
        // Spline, step, distance and speed are set before Update, and Update runs before the loop
        // over the parts, because that loop copies each node's pose into its box. In another order
        // the boxes could take poses from the last run.
        train.follower->SetSplineIndex(0);
        // The step it stood on belonged to another piece.
        train.follower->SetStepIndex(0);
        train.follower->SetDistance(kTrainStartDistance);
        train.follower->SetSpeed(0.0f);
        train.state = kTrainAtStation;
        train.stateTime = 0.0f;
        train.follower->Update();
        for (const auto& part : train.parts) {
            Physics::tbIPhysics& box = *part->box;
            part->instance->SetEnabled(1);
            box.SetEnabled(1);
            box.SetPosition(part->node->GetPosition());
            box.SetDirection(part->node->GetDirection());
            box.SetUp(part->node->GetUp());
            // The box may still carry motion from the last run, so its velocities and force go to
            // zero along with the new pose.
            box.SetLinearVelocity({});
            box.SetForce({});
            box.SetAngularVelocity({});
            box.SetCategoryBits(kTrainCategoryBits);
            box.SetCollideBits(kTrainCollideBits);
            box.SetKinematic(true);
        }
    }
    if (m_RideCamera != nullptr) {
        tbICameraManager::GetInstance()->SetActiveCamera(m_RideCamera);
    }
    m_CameraMode = m_DefaultCameraMode;
    Physics::tbIPhysicsManager::GetInstance()->SetPaused(false);
    ResetStatistics();
    // Every run earns its stars anew.
    for (tbInstance* star : {m_BronzeStar, m_SilverStar, m_GoldStar}) {
        if (star != nullptr) {
            star->SetEnabled(0);
        }
    }
    if (m_GameMenu != nullptr) {
        m_GameMenu->SetPage(m_RidePage, 0.0f);
        if (m_RidePage != nullptr) {
            m_RidePage->SetAlwaysRender(1);
        }
        m_GameMenu->Update(0);
    }
    for (tbIStaticMesh* mesh : m_TrackNodeMeshes) {
        HideAll(mesh);
    }
    for (tbIStaticMesh* mesh : m_SupportNodeMeshes) {
        HideAll(mesh);
    }
    return 1;
}

// Top speed is cleared in every case. While scoring is suppressed the rest of the report is kept;
// otherwise a default report replaces it and only the track length is carried across.
int tbGame::ResetStatistics() {
    g_Report.TopSpeed = 0.0f;
    if (g_SuppressScoring != 0) {
        return 1;
    }
    const std::int32_t trackLength = g_Report.TrackLength;
    g_Report = tbReport();
    // The track stays as built: its length is measured again every frame.
    g_Report.TrackLength = trackLength;
    return 1;
}

int tbGame::ClearZiruzur() {
    g_SuppressScoring = 0;
    if (IsRidingMode(g_GameMode)) {
        m_DefaultCameraMode = 2;
    }
    SetCircuitClosed(false);
    // Riding modes keep the first two pieces, other modes the first one. From 10 pieces the loop
    // takes away 8 or 9, and a list already that short is left alone. The loop relies on each call
    // shortening the list.
    const std::size_t kept = IsRidingMode(g_GameMode) ? 2 : 1;
    while (m_TrackPieceList.size() > kept) {
        RemoveLastTrackPiece();
    }
    m_StationLinked = false;
    m_PrebuiltTrackLoaded = false;
    return 1;
}

// Runs the steps of OnShufflePark without its two objective calls. ClearZiruzur has to come before
// ResetTrainState, which reads the scoring flag and the default camera mode it may change.
int tbGame::OnRideAgain(std::uintptr_t /*argument*/) {
    ClearZiruzur();
    ResetRun();
    ResetTrainState();
    if (IsRidingMode(g_GameMode)) {
        m_IntroPagesUp = true;
        m_IntroPending = true;
    }
    return 1;
}

// A new run with the objectives placed anew, for the level now current.
int tbGame::OnShufflePark(std::uintptr_t /*argument*/) {
    ClearZiruzur();
    ClearObjectiveHits();
    ResetObjectives(0);
    ResetRun();
    ResetTrainState();
    if (IsRidingMode(g_GameMode)) {
        m_IntroPagesUp = true;
        m_IntroPending = true;
    }
    return 1;
}

int tbGame::OnCongratulationsExit(std::uintptr_t argument) {
    OnShufflePark(argument);
    // ResetTrainState lifts the pause of the physics manager only; the root's own pause is lifted
    // here, once the new run is set up.
    Tamber::GetInstance()->SetPaused(false);
    return 1;
}

}  // namespace Tamber
