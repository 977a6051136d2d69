// The game's cameras: three that ride with the train, the editor's orbit of
// the selected piece and the free fly-through, and the stereo keys.

#include <algorithm>
#include <numbers>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraFlyThrough/ICameraFlyThrough.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"
#include "engine/input/InputManager/IInputManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/input/KeyState.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRideAlongMode = 0;
constexpr int kOrbitMode = 1;
// The camera modes by index.
constexpr int kLockedCamera = 0;
// Modes 0 to 3 double as indices into m_CameraControllerList, so renumbering a mode means
// reordering the rows in CreateCameraControllers as well.
constexpr int kChaseCamera = 2;
constexpr int kEditorCamera = 3;
constexpr int kFlyThroughCamera = 4;
constexpr std::size_t kEditorController = 3;
constexpr std::size_t kChaseController = 2;
// The car the ride cameras follow.
constexpr std::size_t kFollowedCar = 4;
constexpr float kCameraHeight = 4.0f;
constexpr float kEditorDistance = 200.0f;
constexpr float kNearChase = 50.0f;
constexpr float kFarChase = 100.0f;
// The stereo keys, as virtual-key codes: '0', '9', '+' and '-'.
constexpr int kEyeWiderKey = 0x30;
constexpr int kEyeNarrowerKey = 0x39;
constexpr int kConvergeFurtherKey = 0xBB;
constexpr int kConvergeNearerKey = 0xBD;
constexpr float kEyeStep = 0.001f;
constexpr float kWidestEye = 0.5f;
constexpr float kConvergenceStep = 0.1f;
constexpr float kNearestConvergence = 1.0f;
constexpr float kFurthestConvergence = 100.0f;
// Brings the separation's range of 0 to 0.5 to a displayed range of 0 to 100.
constexpr float kEyeShownScale = 200.0f;

// Gives null for a controller of another type. The callers use the result without a test, so they
// may only pass controllers that are linked nodes.
Input::tbIControllerLinkedNode* LinkedNode(Input::tbIController* controller) {
    return dynamic_cast<Input::tbIControllerLinkedNode*>(controller);
}

// Shows a stereo popup for this render.
void ShowStereoPopup(GUI::tbIPage* page) {
    if (page != nullptr) {
        page->SetAlwaysTick(1);
        page->SetAlwaysRender(1);
    }
}

}  // namespace

// Needs at least one train in m_TrainList, and an empty controller list, because the fixed indices
// used after the loop count from the first row added here.
int tbGame::CreateCameraControllers() {
    Input::tbIInputManager* input = Input::tbIInputManager::GetInstance();
    // The followed car is the fifth part, so a train with four parts or fewer links the ride
    // controllers to null.
    tbINode* car = m_TrainList.front()->parts.size() > kFollowedCar
                       ? m_TrainList.front()->parts[kFollowedCar]->instance
                       : nullptr;
    // Only a starting link: UpdateCameraControllers moves the editor controller to the selected
    // piece as soon as there is one.
    tbINode* marker = m_TrackPieceList.empty() ? nullptr : m_TrackPieceList.front()->markerNormal;
    struct tbCameraRow {
        const wchar_t* name;
        int mode;
        tbINode* node;
        pm::Vec3 offset;
        pm::Vec3 angles;
    };
    // The order of the rows is the order of the camera modes; the third must be the chase view and
    // the fourth the editor's.
    const tbCameraRow rows[] = {
        {L"Ziruzur Controller Locked Camera", kRideAlongMode, car, {0.0f, kCameraHeight, 1.3f}, {}},
        {L"Ziruzur Controller Locked Target",
         kOrbitMode,
         car,
         {0.0f, kCameraHeight, 0.0f},
         {3.0f * kPi / 4.0f, kPi / 16.0f, 0.0f}},
        {L"Ziruzur Controller Locked Target 3rd",
         kOrbitMode,
         car,
         {0.0f, kCameraHeight, 0.0f},
         {0.0f, kPi / 8.0f, 0.0f}},
        {L"Editor Controller Locked Target", kOrbitMode, marker, {}, {0.0f, kPi / 4.0f, 0.0f}},
    };
    for (const tbCameraRow& row : rows) {
        m_CameraControllerList.push_back(input->CreateControllerLinkedNode(
            row.name, 0, row.mode, row.node, row.offset, row.angles, m_Terrain, false, nullptr));
    }
    LinkedNode(m_CameraControllerList[kEditorController])->SetLinkFactor(kEditorDistance);
    Input::tbIControllerLinkedNode* chase = LinkedNode(m_CameraControllerList[kChaseController]);
    chase->SetLinkFactor(kNearChase);
    chase->SetLinkMode(0);
    const pm::Vec3 yawOnly{1.0f, 0.0f, 0.0f};
    chase->SetLinkVector3(&yawOnly);
    return 1;
}

// Steps to the next camera, or to the previous one during a ride. With no ride active the
// direction is ignored and the step flips between the editor's orbit (3) and the fly-through (4):
// 3 goes to 4, and 4 goes to 5, which is put back to 3.
int tbGame::CycleCamera(bool backward) {
    if (!m_RideActive) {
        ++m_FreeCameraStep;
        if (m_FreeCameraStep != kFlyThroughCamera) {
            m_FreeCameraStep = kEditorCamera;
        }
        m_CameraMode = m_FreeCameraStep;
        // On entering the orbit, the distance and rotation are taken from where the free camera
        // now stands, so the view carries on from there. A camera 60 units from the marker starts
        // orbiting at 60.
        if (m_CameraMode == kEditorCamera && !m_SelectTrackPieceList.empty() &&
            m_CameraControllerList.size() > kEditorController) {
            Input::tbIControllerLinkedNode* editor = LinkedNode(m_CameraControllerList[kEditorController]);
            const tbINode& marker = *m_SelectTrackPieceList.back()->markerNormal;
            editor->SetLinkFactor(pm::Length(m_FreeCamera->GetPosition() - marker.GetPosition()));
            const pm::Vec3 rotation = m_FreeCamera->GetRotation();
            editor->SetLinkVector1(&rotation);
        }
    } else if (!backward) {
        int mode = m_DefaultCameraMode + 1;
        if (mode > 1) {
            mode = 0;
        }
        // While riding with scoring on, the forward cycle is locked, near chase, far chase,
        // locked. From locked, 0 + 1 gives the chase at 50; from there 3 wraps to 0, but the near
        // distance turns it into the chase at 100; the next step finds the far distance and stays
        // at 0. In other modes this block is skipped and the cycle just alternates between 0 and
        // 1.
        if (IsRidingMode(g_GameMode) && g_SuppressScoring == 0) {
            if (mode == 1) {
                mode = kChaseCamera;
                m_ChaseDistance = kNearChase;
            } else if (m_ChaseDistance == kNearChase) {
                mode = kChaseCamera;
                m_ChaseDistance = kFarChase;
            }
        }
        m_DefaultCameraMode = mode;
        m_CameraMode = mode;
    } else {
        // Runs the riding cycle in reverse. From locked, -1 becomes the far chase; from the chase,
        // 2 - 1 gives 1, which means near chase if it was far and locked if it was near. Mode 1
        // itself steps back to 0.
        int mode = m_DefaultCameraMode - 1;
        if (mode == 1) {
            if (m_ChaseDistance == kFarChase) {
                mode = kChaseCamera;
                m_ChaseDistance = kNearChase;
            } else {
                mode = kLockedCamera;
            }
        } else if (mode < 0) {
            mode = kChaseCamera;
            m_ChaseDistance = kFarChase;
        }
        m_DefaultCameraMode = mode;
        m_CameraMode = mode;
    }
    tbICameraManager* cameras = tbICameraManager::GetInstance();
    // Modes below the editor's use the ride camera, and the other two share the free camera. The
    // fly-through is therefore switched off below in every mode but its own, or it would stay
    // enabled during the editor's orbit.
    cameras->SetActiveCamera(m_CameraMode < kEditorCamera ? m_RideCamera : m_FreeCamera);
    if (auto* flyThrough = dynamic_cast<tbICameraFlyThrough*>(m_FreeCamera)) {
        flyThrough->SetEnabled(m_CameraMode == kFlyThroughCamera ? 1 : 0);
    }
    return 1;
}

// Updates only the controller of the current mode. It does nothing while the intro pages are up or
// before all four controllers exist.
int tbGame::UpdateCameraControllers() {
    if (m_IntroPagesUp || m_CameraControllerList.size() <= kEditorController) {
        return 1;
    }
    // Relinked on every call because the selection can change between frames; the piece selected
    // last wins. With nothing selected, the editor controller keeps its former link.
    if (!m_SelectTrackPieceList.empty()) {
        LinkedNode(m_CameraControllerList[kEditorController])
            ->SetLinkedNode(m_SelectTrackPieceList.back()->markerNormal);
    }
    // With just the four controllers, fly-through mode 4 fails the bound and none is updated. The
    // sign is tested first, since a negative mode would turn into a huge index when cast.
    if (m_CameraMode >= 0 && static_cast<std::size_t>(m_CameraMode) < m_CameraControllerList.size()) {
        m_CameraControllerList[static_cast<std::size_t>(m_CameraMode)]->Update(0);
    }
    return 1;
}

// The keys act for as long as they are held, one step per call, so the speed depends on the call
// rate: going from 0 to the widest eye takes about 500 calls.
int tbGame::UpdateStereoKeys() {
    platform::input::KeyState& keys = platform::input::Keys();
    const bool wider = keys.ReadKey(kEyeWiderKey).held;
    const bool narrower = keys.ReadKey(kEyeNarrowerKey).held;
    const bool further = keys.ReadKey(kConvergeFurtherKey).held;
    const bool nearer = keys.ReadKey(kConvergeNearerKey).held;
    Tamber* root = Tamber::GetInstance();
    // With both keys held the steps cancel out, except at the upper limit, where the first is
    // clamped away and the second still takes 0.001 off.
    if (wider) {
        m_StereoEyeSeparation = std::min(m_StereoEyeSeparation + kEyeStep, kWidestEye);
    }
    if (narrower) {
        m_StereoEyeSeparation = std::max(m_StereoEyeSeparation - kEyeStep, 0.0f);
    }
    if (wider || narrower) {
        root->SetStereoParamB(m_StereoEyeSeparation);
        // The cast drops the fraction: a separation of 0.0625 gives 12.5 and is shown as 12.
        m_StereoEyeSeparationShown = static_cast<int>(m_StereoEyeSeparation * kEyeShownScale);
        // The store callback may be unset. It takes both values at once, so each of the two blocks
        // passes the unchanged one along with the new one.
        if (g_StoreStereoOptions) {
            g_StoreStereoOptions(m_StereoEyeSeparation, m_StereoConvergence);
        }
        ShowStereoPopup(m_EyePopupPage);
    }
    if (further) {
        m_StereoConvergence = std::min(m_StereoConvergence + kConvergenceStep, kFurthestConvergence);
    }
    // The lower limit of 1 keeps the point both eyes look at ahead of the camera; at 0 it would
    // fall on the camera's own position.
    if (nearer) {
        m_StereoConvergence = std::max(m_StereoConvergence - kConvergenceStep, kNearestConvergence);
    }
    if (further || nearer) {
        root->SetStereoParamA(m_StereoConvergence);
        m_StereoConvergenceShown = static_cast<int>(m_StereoConvergence);
        if (g_StoreStereoOptions) {
            g_StoreStereoOptions(m_StereoEyeSeparation, m_StereoConvergence);
        }
        ShowStereoPopup(m_ConvergencePopupPage);
    }
    return 1;
}

// Each call switches to the other eye, so a stereo pair takes two calls. The switch comes before
// the camera test, so the alternation goes on even when no camera is active.
int tbGame::ApplyStereoEyeView() {
    m_StereoLeftEye = !m_StereoLeftEye;
    tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (camera == nullptr) {
        return 1;
    }
    m_StereoEyePosition = camera->GetPosition();
    m_StereoEyeDirection = camera->GetDirection();
    m_StereoEyeUp = camera->GetUp();
    // In the left-handed system used here this points to the right: up (0, 1, 0) crossed with
    // direction (0, 0, 1) gives (1, 0, 0). That is why the left eye subtracts the shift; swapping
    // the operands would swap the eyes.
    m_StereoEyeSide = pm::Normalize(pm::Cross(m_StereoEyeUp, m_StereoEyeDirection));
    // Each eye moves by the full separation, so the two views lie twice that apart: 0.5 puts them
    // 1.0 from each other.
    const pm::Vec3 shift = m_StereoEyeSide * m_StereoEyeSeparation;
    const pm::Vec3 eye = m_StereoLeftEye ? m_StereoEyePosition - shift : m_StereoEyePosition + shift;
    // Measured from the unshifted position, so both eyes aim at the same point and their views
    // meet at the convergence distance.
    const pm::Vec3 target = m_StereoEyePosition + m_StereoEyeDirection * m_StereoConvergence;
    camera->SetViewMatrix(pm::LookAtLH(eye, target, m_StereoEyeUp));
    return 1;
}

}  // namespace Tamber
