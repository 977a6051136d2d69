// The pause-menu step of the frame, UpdatePauseMenu: nothing while the
// intro pages are up; the pause keys open the pause menu; otherwise the keys
// of play that are not steering (the energy keys of the laying head, the
// camera keys, the link choice and the racing restart) and the ride
// camera's easing towards the pitch and distance of the piece the train is
// on.

#include "game/hud/PlayKeys.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/core/Element/Instance.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"

namespace Tamber {
namespace Hud {
namespace {

// Turns one frame's input record and the first train's state into changes of track style, camera,
// link choice and run. The functions in Hud are rules without state: they take plain values and
// return a decision. The tbGame methods gather those values from members and globals and carry the
// decision out. UpdatePauseMenu runs first and calls EaseRideCamera while m_CameraAutoAdjust is
// set; that method moves the camera one step per frame and clears the flag on arrival.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kAccelerating = 2;
constexpr int kBraking = 4;
// Compared with the first car's height, not with an amount of energy.
constexpr float kFreeRideEnergyCeiling = 500.0f;
constexpr int kLargeRidePiece = 76;
constexpr int kDoubleRidePiece = 73;
constexpr int kDoubleLoopRidePiece = 74;
constexpr float kEaseRate = 0.03f;
// Takes over once less than 0.1 remains (0.003 / 0.03). Without it the steps would shrink with the
// distance and the value would only creep up on its target.
constexpr float kLeastStep = 0.003f;

// An index outside the list answers false, so callers may ask for i + 1 while the train is on the
// last piece.
bool PresetAt(const std::vector<int>& presets, int index, bool (*test)(int)) {
    return index >= 0 && static_cast<std::size_t>(index) < presets.size() &&
           test(presets[static_cast<std::size_t>(index)]);
}

}  // namespace

// Accelerating is tested first and wins when both keys are held, but a refused acceleration still
// falls through to braking: in FreeRide with energy 0 and the car at 600, both keys give 4.
int WantedTrackStyle(bool accelerate, bool brake, float energy, int mode, float firstCarHeight) {
    const bool freeRide = mode == kModeFreeRide;
    if (accelerate && (energy > 0.0f || (freeRide && firstCarHeight < kFreeRideEnergyCeiling))) {
        return kAccelerating;
    }
    if (brake && (energy > 0.0f || freeRide)) {
        return kBraking;
    }
    return 0;
}

int ToggleLinkSelection(int selection) {
    const int next = selection + 1;
    return next >= 1 ? -1 : next;
}

bool IsRidePiece(int preset) {
    return preset == 61 || preset == 73 || preset == 74 || preset == 76;
}

bool IsSpecialPiece(int preset) {
    return IsRidePiece(preset) || preset == 25 || preset == 34 || preset == 43 || preset == 49 ||
           preset == 51;
}

// Later steps overwrite earlier ones, so their order is the priority. Outside a replay with the
// track not being laid, index 5 and preset 74 at index 6 give pitch pi/64 and distance 25; preset
// 76 there gives pi/14 and keeps 40.
tbEasingTargets EasingTargets(const tbEasingSituation& at) {
    tbEasingTargets targets{kPi / 32.0f, 40.0f};
    if (at.replay) {
        targets.pitch = kPi / 16.0f;
        targets.distance = at.trainSpeed > 25.0f ? 100.0f : 15.0f;
        return targets;
    }
    if (at.runState == kTrainRiding) {
        targets.pitch = kPi / 64.0f;
    }
    const int i = at.splineIndex;
    bool special = false;
    if (i > 0) {
        special = PresetAt(at.presets, i, IsSpecialPiece) || PresetAt(at.presets, i + 1, IsSpecialPiece);
        // Looks at the piece ahead, so the camera starts to move before the train is on it. The
        // range check in PresetAt also covers the direct index below.
        if (PresetAt(at.presets, i + 1, IsRidePiece)) {
            const int next = at.presets[static_cast<std::size_t>(i) + 1];
            if (next != kLargeRidePiece) {
                targets.pitch = kPi / 64.0f;
                if (next == kDoubleRidePiece || next == kDoubleLoopRidePiece) {
                    targets.distance = 25.0f;
                }
            } else {
                targets.pitch = kPi / 14.0f;
            }
        }
    }
    // While track is laid nothing is held, so in the modes below the general values replace
    // whatever the ride pieces chose above.
    const bool held = !at.layingTrack && (special || at.trackLinked || i == 0 || i == 1);
    if (at.mode >= kModeCampaign && at.mode <= kModeFreeRide && !held) {
        // A linked track gets this far only while track is being laid; otherwise it is held.
        if (at.runState == kTrainRiding && !at.trackLinked) {
            targets.pitch = kPi / 8.0f;
            targets.distance = at.chaseDistance;
        } else {
            targets.pitch = kPi / 16.0f;
            targets.distance = 15.0f;
        }
    }
    return targets;
}

// In a replay the distance target is already 100 above speed 25, but easing goes on until the
// speed passes 50, so a train that slows down again still draws the camera back to 15.
bool MayArrive(const tbEasingSituation& at) {
    return at.replay ? at.trainSpeed > 50.0f : at.layingTrack;
}

// From 15 towards 40 the first step is 0.75. With 0.002 left, 3% would be 0.00006; it is raised to
// 0.003, which covers the rest, so the result lands on the target. A value already there counts as
// reached.
float EaseToward(float current, float target, bool& reached) {
    const float remaining = target - current;
    float step = remaining * kEaseRate;
    if (step != 0.0f && std::fabs(step) < kLeastStep) {
        step = std::copysign(kLeastStep, step);
    }
    reached = std::fabs(step) >= std::fabs(remaining);
    if (reached) {
        step = remaining;
    }
    return current + step;
}

}  // namespace Hud

namespace {

// Compares with the previous record, so a button held down acts once.
bool NewlyPressed(const Input::tbInputState& state, int button) {
    return state.Buttons[button] != 0 && state.PreviousButtons[button] == 0;
}

void ShowPage(GUI::tbIPage* page, int shown) {
    if (page != nullptr) {
        page->SetAlwaysTick(shown);
        page->SetAlwaysRender(shown);
    }
}

}  // namespace

int tbGame::UpdatePauseMenu() {
    if (m_IntroPagesUp) {
        return 1;
    }
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
    if (state == nullptr) {
        return 1;
    }
    // The frame that opens the menu ends here, so its keys do not also steer the camera or restart
    // the run.
    if (OpenPauseMenuOnKeys()) {
        return 1;
    }
    const tbTrain* train = m_TrainList.empty() ? nullptr : m_TrainList.front().get();
    if (g_SuppressScoring != 0 && train != nullptr && train->follower != nullptr) {
        const int i = train->follower->GetSplineIndex();
        const bool onRidePiece = i > 0 && static_cast<std::size_t>(i) < m_TrackPieceList.size() &&
                                 Hud::IsRidePiece(m_TrackPieceList[static_cast<std::size_t>(i)]->presetIndex);
        if (onRidePiece) {
            if (m_DefaultCameraMode == 1) {
                m_ReplayCameraSwitched = true;
                CycleCamera(true);
            }
        } else if (m_ReplayCameraSwitched) {
            // Only a switch flagged above is answered by a second cycle, and clearing the flag
            // keeps that from repeating on the next frame.
            m_ReplayCameraSwitched = false;
            CycleCamera(true);
        }
    }
    if (m_CameraAutoAdjust) {
        EaseRideCamera();
    }

    const bool accelerate = state->Buttons[Hud::kAccelerateButton] != 0;
    const bool brake = state->Buttons[Hud::kBrakeButton] != 0;
    const auto* glider = dynamic_cast<const Input::tbIControllerGlider*>(m_GliderController);
    // A missing controller or one of another kind counts as not straight, which leaves the energy
    // keys working.
    const bool straight = glider != nullptr && glider->IsStraightFlight();
    if ((g_GameMode == kModeCampaign || g_GameMode == kModeFreeRide) && m_TrainFlying && !straight) {
        // Without a first car the height is 0, which lies below the FreeRide ceiling.
        const float height =
            train != nullptr && !train->parts.empty() && train->parts.front()->node != nullptr
                ? train->parts.front()->node->GetPosition().y
                : 0.0f;
        const int wanted = Hud::WantedTrackStyle(accelerate, brake, g_Report.Energy, g_GameMode, height);
        if (wanted != 0) {
            if (wanted != m_TrackStyle) {
                // Freezing comes before the assignment, while m_TrackStyle still holds the old
                // style. A change from 2 to 4 passes here directly, without a frame at 0.
                FreezeGrowingPiece();
                m_TrackStyle = wanted;
                if (g_GameMode == kModeCampaign) {
                    ShowPage(m_RacingGoal7Page, 1);
                }
            }
        } else {
            if (accelerate || brake) {
                // A key is held but its style was refused, as when braking in the campaign with
                // energy 0. The timer restarts on each such frame.
                m_OutOfEnergyTimer = 2.0f;
            }
            if (m_TrackStyle != 0) {
                FreezeGrowingPiece();
                ShowPage(m_RacingGoal7Page, 0);
                m_TrackStyle = 0;
            }
        }
    }

    if (NewlyPressed(*state, Hud::kCameraForwardButton)) {
        CycleCamera(false);
    }
    if (NewlyPressed(*state, Hud::kCameraBackButton)) {
        CycleCamera(true);
    }

    if (g_GameMode == kModeCampaign) {
        if (g_SuppressScoring != 0) {
            return 1;
        }
        // Each button is tested separately, so new presses of both in one frame toggle twice and
        // leave the choice as it was.
        for (int button : {Hud::kLinkToggleButton, Hud::kLinkToggleAltButton}) {
            if (!NewlyPressed(*state, button)) {
                continue;
            }
            m_LinkSelection = Hud::ToggleLinkSelection(m_LinkSelection);
            if (m_RailBridgeTexture != nullptr) {
                m_RailBridgeTexture->SetConstant(m_LinkSelection == -1
                                                     ? platform::math::Vec4{1.0f, 0.0f, 0.0f, 1.0f}
                                                     : platform::math::Vec4{0.0f, 0.0f, 1.0f, 1.0f});
            }
        }
    } else if ((g_GameMode == kModeRacing || g_GameMode == kModeEditor) &&
               NewlyPressed(*state, Hud::kActionButton)) {
        if (!m_RideActive) {
            ResetTrainState();
        } else {
            ClearObjectiveHits();
            ResetRun();
        }
    }
    return 1;
}

void tbGame::EaseRideCamera() {
    if (m_CameraMode < 0 || static_cast<std::size_t>(m_CameraMode) >= m_CameraControllerList.size()) {
        return;
    }
    // Cameras driven by another kind of controller fail the cast and are left alone.
    auto* controller = dynamic_cast<Input::tbIControllerLinkedNode*>(
        m_CameraControllerList[static_cast<std::size_t>(m_CameraMode)]);
    if (controller == nullptr) {
        return;
    }
    Hud::tbEasingSituation at;
    at.replay = g_SuppressScoring != 0;
    // With no train the defaults stay: speed 0 and index 0, which counts as held unless track is
    // being laid.
    if (!m_TrainList.empty()) {
        const tbTrain& train = *m_TrainList.front();
        at.runState = train.state;
        if (train.follower != nullptr) {
            at.trainSpeed = train.follower->GetSpeed();
            at.splineIndex = train.follower->GetSplineIndex();
        }
    }
    at.presets.reserve(m_TrackPieceList.size());
    // Copied in list order, so that the train's spline index also finds its preset.
    for (const tbTrackPiece* piece : m_TrackPieceList) {
        at.presets.push_back(piece->presetIndex);
    }
    at.mode = g_GameMode;
    at.layingTrack = m_TrainFlying;
    at.trackLinked = m_StationLinked;
    at.chaseDistance = m_ChaseDistance;
    const Hud::tbEasingTargets targets = Hud::EasingTargets(at);
    const bool mayArrive = Hud::MayArrive(at);

    // Only y, the pitch, is eased; x and z are written back as read.
    platform::math::Vec3 angles = controller->GetLinkVector2();
    bool pitchReached = false;
    angles.y = Hud::EaseToward(angles.y, targets.pitch, pitchReached);
    controller->SetLinkVector2(&angles);
    bool distanceReached = false;
    controller->SetLinkFactor(
        Hud::EaseToward(controller->GetLinkFactor(), targets.distance, distanceReached));
    // Both values must arrive in the same frame. After that UpdatePauseMenu no longer calls this
    // method until the flag is set again.
    if (mayArrive && pitchReached && distanceReached) {
        m_CameraAutoAdjust = false;
    }
}

}  // namespace Tamber
