// The opening sequence before the player gets the ride: the opening flight
// and the mode's intro page, the camera's glide onto the ride, the ride
// cameras' set-up and, once per level, the instruction page.

#include "game/hud/IntroPages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/hud/IntroPageTables.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"
#include "platform/input/KeyState.h"
#include "platform/input/VirtualKeys.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Hud {
namespace {

namespace pm = platform::math;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGlideShare = 0.1f;
constexpr float kGlideLimit = 1000.0f;
constexpr float kArrived = 0.005f;

// Buttons of input record 0.
constexpr int kAccelerateButton = 0;
constexpr int kPauseButton = 10;
constexpr int kEscapeButton = 18;
constexpr int kMouseButton = 19;

// Moving a tenth of what is left makes the glide slow down as it nears its goal: 50 units away it
// moves 5, 10 units away it moves 1. The limit takes effect only for differences above 10000.
float GlideStep(float difference) {
    return std::clamp(kGlideShare * difference, -kGlideLimit, kGlideLimit);
}

pm::Vec3 AnglesOf(const pm::Vec3& direction, const pm::Vec3& up) {
    pm::Vec3 angles;
    VectorsToAngles(angles, direction, up);
    return angles;
}

// Any variant outside 1 to 3 falls back to row 0, so the result is always a valid index into the
// four rows of kStationYaws.
std::size_t VariantIndex(int stationVariant) {
    return stationVariant >= 1 && stationVariant <= 3 ? static_cast<std::size_t>(stationVariant) : 0;
}

}  // namespace

// The mouse button counts only on the frame it goes down, so a click still held from before does
// not skip the opening. The other buttons count for as long as they are held, and Enter only when
// no joystick is present.
bool SkipsOpening(const Input::tbInputState& state, bool joystick, bool enterKey) {
    const bool newClick = state.Buttons[kMouseButton] != 0 && state.PreviousButtons[kMouseButton] == 0;
    return state.Buttons[kAccelerateButton] != 0 || state.Buttons[kPauseButton] != 0 ||
           state.Buttons[kEscapeButton] != 0 || newClick || (!joystick && enterKey);
}

// Picks the shorter way round: turning from 3.0 to -3.0 gives -6.0, which becomes about 0.28. Just
// one full turn is corrected, so the difference has to lie within three half turns either way to
// end up between -pi and pi.
float WrapAngle(float difference) {
    if (difference > kPi) {
        return difference - 2.0f * kPi;
    }
    if (difference < -kPi) {
        return difference + 2.0f * kPi;
    }
    return difference;
}

// Gives the pose the glide should end in. Camera view 0 outside the editor sits at the anchor
// itself, slightly ahead and 4 units up, looking along its direction; every other case looks at
// the anchor from a distance.
tbCameraPose GlideGoal(bool editor, int rideCameraView, const pm::Vec3& position, const pm::Vec3& direction,
                       const pm::Vec3& up) {
    if (!editor && rideCameraView == 0) {
        return {position + direction * 0.5f + up * 4.0f, AnglesOf(direction, up)};
    }
    const pm::Vec3 view = editor ? pm::Vec3{kPi / 2.0f, kPi / 4.0f, 0.0f} : pm::Vec3{0.0f, kPi / 32.0f, 0.0f};
    // The distances 200 and 40 return as link factors of the editor and third-person controllers
    // in phase 3 of UpdateIntroPages, so a change here belongs there as well.
    const float distance = editor ? 200.0f : 40.0f;
    const float height = editor ? 0.0f : 4.0f;
    pm::Vec3 viewDirection;
    pm::Vec3 viewUp;
    AnglesToVectors(view, viewDirection, viewUp);
    // The view angles are taken relative to the anchor's heading.
    pm::Matrix toWorld;
    // The look-at matrix takes world directions into the anchor's frame, so its inverse takes the
    // view vectors back out to the world. With the eye at the origin it holds rotation only. If
    // there is no inverse, as when direction and up are parallel, the view angles are used as
    // world angles.
    if (!pm::Inverse(pm::LookAtLH({}, direction, up), toWorld)) {
        toWorld = pm::Identity();
    }
    const pm::Vec3 goalDirection = pm::TransformNormal(viewDirection, toWorld);
    const pm::Vec3 goalUp = pm::TransformNormal(viewUp, toWorld);
    // Backing away along the goal direction keeps the point above the anchor straight ahead of the
    // camera.
    return {position + up * height - goalDirection * distance, AnglesOf(goalDirection, goalUp)};
}

tbGlideStep StepGlide(const tbCameraPose& from, const tbCameraPose& goal) {
    // The angle differences are wrapped before they are scaled, so that the camera turns the short
    // way instead of almost a full circle.
    const pm::Vec3 turn{WrapAngle(goal.angles.x - from.angles.x), WrapAngle(goal.angles.y - from.angles.y),
                        WrapAngle(goal.angles.z - from.angles.z)};
    const pm::Vec3 move{GlideStep(goal.position.x - from.position.x),
                        GlideStep(goal.position.y - from.position.y),
                        GlideStep(goal.position.z - from.position.z)};
    tbGlideStep step;
    step.pose.angles = from.angles + pm::Vec3{GlideStep(turn.x), GlideStep(turn.y), GlideStep(turn.z)};
    step.pose.position = from.position + move;
    // The two limits are measured differently: turn holds the whole remaining angle, while move is
    // already scaled to a tenth, so 0.005 there means less than 0.05 units left on an axis. The z
    // angle plays no part in the test.
    step.arrived = std::fabs(turn.x) < kArrived && std::fabs(turn.y) < kArrived &&
                   std::fabs(move.x) < kArrived && std::fabs(move.y) < kArrived &&
                   std::fabs(move.z) < kArrived;
    return step;
}

// No value means that no page is shown: for a mode outside the table, or for Campaign once its
// intro has been seen. The other modes get their page at every opening.
std::optional<std::wstring_view> IntroPageOf(int mode, bool introShown) {
    if (mode < 0 || static_cast<std::size_t>(mode) >= kIntroPages.size() ||
        (mode == kModeCampaign && introShown)) {
        return std::nullopt;
    }
    return kIntroPages[static_cast<std::size_t>(mode)];
}

std::optional<tbInstructionPage> InstructionPageOf(int mode, int level, bool joystick) {
    // The text is left empty here, which the caller takes as leaving the font's text alone.
    if (mode == kModeFreeRide) {
        return tbInstructionPage{kFreeRideInstructions, {}};
    }
    if (mode != kModeCampaign && mode != kModeRacing) {
        return std::nullopt;
    }
    for (const tbInstructionRow& row : kInstructionPages) {
        if (row.level == level) {
            return tbInstructionPage{row.page, joystick ? row.padText : row.keyboardText};
        }
    }
    // Levels without a row, such as 6, have no instruction page.
    return std::nullopt;
}

pm::Vec3 ThirdPersonStart(int stationVariant, bool kids) {
    const tbStationYaws& yaws = kStationYaws[VariantIndex(stationVariant)];
    return {kids ? yaws.thirdPersonKids : yaws.thirdPerson, kPi / 32.0f, 0.0f};
}

pm::Vec3 LockedTargetStart(int stationVariant, bool kids) {
    // Off "Kids" the station variant has no influence, and the pitch is pi/16 instead of pi/8.
    if (!kids) {
        return {kLockedTargetYaw, kPi / 16.0f, 0.0f};
    }
    return {kStationYaws[VariantIndex(stationVariant)].lockedTargetKids, kPi / 8.0f, 0.0f};
}

}  // namespace Tamber::Hud

namespace Tamber {
namespace {

namespace pm = platform::math;

constexpr float kPi = std::numbers::pi_v<float>;
// The car the ride cameras and the glide take as their anchor.
constexpr std::size_t kAnchorPart = 4;
constexpr std::size_t kCameraControllers = 4;
// Bounds the index into instructionsShown, so it must not exceed that array's length.
constexpr std::size_t kInstructionFlags = 52;

// What the opening needs comes from the game menu and the level set-up; each
// one missing costs its step and one line, and the sequence goes on so that
// the ride still starts.
void LogMissing(std::string_view what, std::wstring_view name) {
    const std::string text = platform::os::ToUtf8(name);
    platform::os::LogWarningOnce(
        "opening " + std::string(what) + " " + text,
        "the opening sequence has no " + std::string(what) + " \"" + text + "\"; that step is skipped");
}

// Makes the page `file` below the game menu's folder current at once.
bool ShowPage(const tbGame& game, std::wstring_view file) {
    const std::wstring name = game.m_MenuFolder + std::wstring(file);
    // A missing menu and a missing page end the same way, in a log line and false. Past the check
    // the menu is known to exist, since the page came from it.
    GUI::tbIPage* page = game.m_GameMenu != nullptr ? game.m_GameMenu->GetPage(name) : nullptr;
    if (page == nullptr) {
        LogMissing("page", name);
        return false;
    }
    game.m_GameMenu->SetPage(page, 0.0f);
    return true;
}

// Follows the first level sound to its instance, group 0 and element 0. Each link may be absent or
// of another type, and a break anywhere ends in the same log line with nothing played.
void PlayInstructionVoice() {
    auto* instance = g_LevelSounds.empty() ? nullptr : dynamic_cast<tbInstance*>(g_LevelSounds.front());
    tbGroup* group = instance != nullptr ? instance->GetGroup(0) : nullptr;
    auto* element = group != nullptr && group->GetElementCount() > 0
                        ? dynamic_cast<Audio::tbISoundElement*>(group->GetElement(0))
                        : nullptr;
    if (element == nullptr) {
        LogMissing("sound", L"level sound 0");
        return;
    }
    element->SetPlayRequest(1);
}

// The node the glide and the ride cameras take: the fifth part of the ride
// train, or in the editor the first built piece's node marker.
tbINode* GlideAnchor(const tbGame& game) {
    if (g_GameMode == kModeEditor) {
        // The editor needs no train: an empty piece list and a piece without a marker both give
        // null, and the caller then drops the glide.
        tbINode* marker =
            game.m_TrackPieceList.empty() ? nullptr : game.m_TrackPieceList.front()->markerNormal;
        if (marker == nullptr) {
            LogMissing("anchor", L"first built piece");
        }
        return marker;
    }
    // The size is tested before the index, so a train of four parts or fewer counts as having no
    // anchor.
    tbINode* car = !game.m_TrainList.empty() && game.m_TrainList.front()->parts.size() > kAnchorPart
                       ? game.m_TrainList.front()->parts[kAnchorPart]->instance
                       : nullptr;
    if (car == nullptr) {
        LogMissing("anchor", L"fifth train part");
    }
    return car;
}

tbICamera* ActiveCamera() {
    tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (camera == nullptr) {
        LogMissing("camera", L"active camera");
    }
    return camera;
}

// The index must be below 4, because kNames is read with it when the controller is missing. The
// names stand in the order in which the list is indexed, so both have to change together.
Input::tbIControllerLinkedNode* CameraController(const tbGame& game, std::size_t index) {
    static constexpr std::array<const wchar_t*, kCameraControllers> kNames = {
        L"Ziruzur Controller Locked Camera", L"Ziruzur Controller Locked Target",
        L"Ziruzur Controller Locked Target 3rd", L"Editor Controller Locked Target"};
    auto* controller = index < game.m_CameraControllerList.size()
                           ? dynamic_cast<Input::tbIControllerLinkedNode*>(game.m_CameraControllerList[index])
                           : nullptr;
    if (controller == nullptr) {
        LogMissing("camera controller", kNames[index]);
    }
    return controller;
}

// This and the two setters below ignore a null controller, so phase 3 can set up whichever cameras
// exist without testing each; CameraController has already logged the missing one.
void SetLinkVector1(Input::tbIControllerLinkedNode* controller, const pm::Vec3& angles) {
    if (controller != nullptr) {
        controller->SetLinkVector1(&angles);
    }
}

void SetLinkVector2(Input::tbIControllerLinkedNode* controller, const pm::Vec3& angles) {
    if (controller != nullptr) {
        controller->SetLinkVector2(&angles);
    }
}

void SetLinkFactor(Input::tbIControllerLinkedNode* controller, float distance) {
    if (controller != nullptr) {
        controller->SetLinkFactor(distance);
    }
}

}  // namespace

// Runs at most one phase a call, chosen by m_OpeningCameraRunning, then m_IntroPending, and phase
// 3 when neither is set. Every path returns 1, and m_IntroPagesUp stays set until phase 3 has
// finished.
int tbGame::UpdateIntroPages() {
    if (!m_IntroPagesUp) {
        return 1;
    }
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const bool joystick = input != nullptr && input->IsJoystickPresent() == 1;

    // Phase 1: the opening flight, then the mode's intro page.
    if (m_OpeningCameraRunning) {
        const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
        // The key is read only without a game controller, as reading clears its latch.
        const bool enter = !joystick && platform::input::Keys().ReadKey(platform::input::vk::kReturn).held;
        // Skipping shows no intro page, plays no voice and leaves m_IntroPending and introShown
        // alone. With no glide pending, the next call goes straight to phase 3, and a Campaign
        // intro not yet seen remains unseen.
        if (state != nullptr && Hud::SkipsOpening(*state, joystick, enter)) {
            if (m_OpeningAnimation != nullptr) {
                m_OpeningAnimation->Stop();
            }
            m_OpeningCameraRunning = false;
            return 1;
        }
        // The flight is waited for while it plays; without an animation the intro page follows at
        // once.
        if (m_OpeningAnimation != nullptr && m_OpeningAnimation->IsPlaying() != 0) {
            return 1;
        }
        m_OpeningCameraRunning = false;
        // Has to read introShown before it is set below, or Campaign would never show its page.
        if (const std::optional<std::wstring_view> page = Hud::IntroPageOf(g_GameMode, introShown)) {
            ShowPage(*this, *page);
        }
        if (g_GameMode == kModeCampaign) {
            introShown = true;
        }
        PlayInstructionVoice();
        // Hands over to phase 2 from the next call on.
        m_IntroPending = true;
        return 1;
    }

    // Phase 2: one step of the camera's glide onto the ride a frame.
    if (m_IntroPending) {
        tbICamera* camera = ActiveCamera();
        tbINode* anchor = GlideAnchor(*this);
        // Without a camera or an anchor the glide is given up rather than retried, so the ride
        // cameras are still set up in the next call.
        if (camera == nullptr || anchor == nullptr) {
            m_IntroPending = false;
            return 1;
        }
        // The start angles are worked out from the camera's direction and up vectors, the same way
        // as the goal's, so that the two can be subtracted.
        Hud::tbCameraPose from{camera->GetPosition(), {}};
        VectorsToAngles(from.angles, camera->GetDirection(), camera->GetUp());
        const Hud::tbCameraPose goal =
            Hud::GlideGoal(g_GameMode == kModeEditor, m_DefaultCameraMode, anchor->GetPosition(),
                           anchor->GetDirection(), anchor->GetUp());
        Hud::tbGlideStep step = Hud::StepGlide(from, goal);
        // On later openings the camera jumps to the goal and counts as arrived, which ends the
        // phase in a single frame.
        if (!m_FirstOpening) {
            step = {goal, true};
        }
        pm::Vec3 direction;
        pm::Vec3 up;
        // Direction and up are derived again from the stepped angles, so that they agree with the
        // rotation set beside them.
        AnglesToVectors(step.pose.angles, direction, up);
        camera->SetPosition(step.pose.position);
        camera->SetRotation(step.pose.angles);
        camera->SetDirection(direction);
        camera->SetUp(up);
        // Tested after the pose is applied, so the last step is still drawn; phase 3 begins with
        // the next call.
        if (step.arrived) {
            m_IntroPending = false;
        }
        return 1;
    }

    // Phase 3: the ride cameras, then the level's instruction page once.
    const bool kids = m_LevelFolder == L"Kids";
    SetLinkVector1(CameraController(*this, 0), {});
    Input::tbIControllerLinkedNode* thirdPerson = CameraController(*this, 2);
    SetLinkFactor(thirdPerson, 40.0f);
    SetLinkVector2(thirdPerson, {0.0f, kPi / 32.0f, 0.0f});
    if (g_GameMode == kModeEditor) {
        SetLinkVector1(thirdPerson, {3.0f * kPi / 2.0f, kPi / 32.0f, 0.0f});
    } else {
        SetLinkVector1(thirdPerson, Hud::ThirdPersonStart(stationVariant, kids));
        // Starts the third-person controller from where the camera stands now, normally the end of
        // the glide. A non-null thirdPerson also proves that the list has an entry 2. The editor
        // skips this.
        if (tbICamera* camera = ActiveCamera(); camera != nullptr && thirdPerson != nullptr) {
            const pm::Vec3 at = camera->GetPosition();
            m_CameraControllerList[2]->SetPosition(at.x, at.y, at.z);
        }
    }
    Input::tbIControllerLinkedNode* editor = CameraController(*this, 3);
    SetLinkVector1(editor, {0.0f, kPi / 4.0f, 0.0f});
    SetLinkFactor(editor, 200.0f);
    Input::tbIControllerLinkedNode* lockedTarget = CameraController(*this, 1);
    SetLinkFactor(lockedTarget, 15.0f);
    SetLinkVector1(lockedTarget, Hud::LockedTargetStart(stationVariant, kids));

    // A level number outside the flags has no record of its step: it gets no page.
    const bool recorded = g_LevelIndex >= 0 && static_cast<std::size_t>(g_LevelIndex) < kInstructionFlags;
    if (recorded && instructionsShown[static_cast<std::size_t>(g_LevelIndex)] == 0) {
        // Marked before the lookup, so a level without a page, or one whose page fails to load, is
        // not tried again in a later opening.
        instructionsShown[static_cast<std::size_t>(g_LevelIndex)] = 1;
        const std::optional<Hud::tbInstructionPage> page =
            Hud::InstructionPageOf(g_GameMode, g_LevelIndex, joystick);
        if (page) {
            // Empty text, as on level 1 and in FreeRide, leaves the font as it is. A missing font
            // costs the text only, and the page is still shown.
            if (!page->text.empty()) {
                GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
                if (GUI::tbIFont* font = gui != nullptr ? gui->GetFont(L"Intro3 Text2") : nullptr) {
                    font->SetText(page->text);
                } else {
                    LogMissing("font", L"Intro3 Text2");
                }
            }
            // Mouse look is turned off only when the page really became current; the voice also
            // depends on there being an input manager.
            if (ShowPage(*this, page->page) && input != nullptr) {
                input->SetMouseLook(false);
                input->Update(0);
                input->Update(0);
                PlayInstructionVoice();
            }
        }
    }
    // Cleared last and on every way through phase 3, so later calls return at the top until the
    // flag is raised again.
    m_IntroPagesUp = false;
    return 1;
}

}  // namespace Tamber
