// Putting the interface back into a known state: before every run (the
// run reset), and when the game pauses (the racing-goal pages come down,
// the pointer shows).

#include "game/hud/RunReset.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/IInputManagerPlatform.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"
#include "game/train/TrainSounds.h"
#include "platform/input/KeyState.h"
#include "platform/input/Pointer.h"
#include "platform/input/VirtualKeys.h"

namespace Tamber {
namespace Hud {

tbStartView RunStartView(std::wstring_view levelFolder, int stationVariant) {
    // Both fixed values are radians: the pitch of 0.19634955 is 11.25 degrees, and the one used
    // for "Kids" is twice that, 22.5 degrees. The folder name is compared whole and by case.
    if (levelFolder != L"Kids") {
        return {2.4561944f, 0.19634955f};
    }
    // -81.5, -321.5 and -261.5 degrees for the North, East and South exits,
    // -141.5 for the West one.
    constexpr std::array<float, 4> kKidsYaw{-2.4696410f, -1.4224433f, -5.6112337f, -4.5640359f};
    // Variants 1 to 3 index the table directly; 0, negative and larger values all read entry 0, so
    // a variant of 7 gives -2.4696410, the West exit.
    const bool known = stationVariant >= 1 && stationVariant <= 3;
    return {kKidsYaw[known ? static_cast<std::size_t>(stationVariant) : 0], 0.39269909f};
}

}  // namespace Hud

namespace {

// The ride-along camera and the orbit behind the train.
constexpr std::size_t kRideAlongController = 0;
// The higher of the two controller indices, so the one size check against it in ResetRun covers
// both list accesses.
constexpr std::size_t kOrbitController = 1;
constexpr float kOrbitDistance = 15.0f;

// Full page names as CurrentPageName returns them; a difference in folder, spelling or letter case
// counts as another page.
constexpr std::wstring_view kStuntGoalPage = L"GameMenu/RacingGoal/RacingGoal5.xml";
constexpr std::wstring_view kHintPage = L"GameMenu/RacingGoal/RacingGoal6.xml";
constexpr std::wstring_view kReplayPage = L"GameMenu/Replay/Replay.xml";

// Pages and stops are paired by index, so both arrays must keep the same page order, with index 0
// for page 2. Flags are only switched off here, and empty slots are skipped.
void StopPages(const std::array<GUI::tbIPage*, Hud::kRacingGoalPageCount>& pages,
               const std::array<Hud::tbGoalPageStop, Hud::kRacingGoalPageCount>& stops, bool overGoalPage) {
    for (std::size_t k = 0; k < pages.size(); ++k) {
        GUI::tbIPage* page = pages[k];
        const Hud::tbGoalPageStop& stop = stops[k];
        if (page == nullptr) {
            continue;
        }
        if (stop.tick) {
            page->SetAlwaysTick(0);
        }
        // The exemption covers rendering alone. On a pause over RacingGoal6.xml, index 3 (page 5)
        // keeps rendering, while index 6 (page 8) keeps rendering but has stopped ticking above.
        if (stop.render && !(stop.keptOverGoalPages && overGoalPage)) {
            page->SetAlwaysRender(0);
        }
    }
}

// The objectives a run starts with: group 0's, the current level's and the
// help arrow's, which belongs to no group.
template <class Action>
void ForRunObjectives(const tbGame& game, Action action) {
    const auto& groups = game.m_ObjectiveGroupList;
    const auto forGroup = [&](std::size_t index) {
        if (index < groups.size() && groups[index] != nullptr) {
            for (const auto& objective : groups[index]->objectives) {
                action(*objective);
            }
        }
    };
    forGroup(0);
    // Group 0 has had its turn, so the level must be at least 1 or its objectives would get the
    // action twice. Testing the sign first also keeps a negative level out of the cast.
    if (g_LevelIndex >= 1 && static_cast<std::size_t>(g_LevelIndex) < groups.size()) {
        forGroup(static_cast<std::size_t>(g_LevelIndex));
    }
    if (game.m_HelpArrow != nullptr) {
        action(*game.m_HelpArrow);
    }
}

// The name of the page the menu shows now; empty without one.
std::wstring CurrentPageName(const tbGame& game) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    GUI::tbIMenu* menu = gui != nullptr ? gui->GetCurrentMenu() : nullptr;
    // The game menu stands in both when there is no GUI manager and when the manager has no
    // current menu.
    if (menu == nullptr) {
        menu = game.m_GameMenu;
    }
    GUI::tbIPage* page = menu != nullptr ? menu->GetCurrentPage() : nullptr;
    return page != nullptr ? page->GetName() : std::wstring();
}

platform::input::Pointer* SystemPointer() {
    // A dynamic_cast of a null pointer gives null, so the one test below covers a missing manager
    // and one without the platform interface.
    const auto* devices =
        dynamic_cast<const Input::tbIInputManagerPlatform*>(Input::tbIInputManager::PeekInstance());
    return devices != nullptr ? devices->GetPointer() : nullptr;
}

}  // namespace

// Rewinds the run in a fixed order: objectives are reset before kRestPose fires, and the train
// parts and hidden objectives are dealt with after it. Returns 1 on every path.
int tbGame::ResetRun() {
    m_RideActive = false;
    StopPages(racingGoalPages, Hud::kResetGoalPages, false);

    // LevelPrompts clears these flags as it hands out the hint pages, so they are armed again
    // here. The lesson on level 5 also needs the jump flag to leave step 0.
    jumpHintPending = true;
    loopHintPending = true;
    m_LinkTutorialShown = false;
    tutorialTimer = 0.0f;
    tutorialStep = 0;
    for (tbStunt* stunt : {&m_LoopStunt, &m_BarrelRollStunt, &m_CorkscrewStunt, &m_HelixStunt}) {
        stunt->turnSum = {};
    }
    m_CameraAutoAdjust = false;
    // UpdateLevelPrompts looks up the next objective only for a target of 0 or more, so -1 stands
    // for none.
    m_LinkTarget = -1;
    // StepStuntGoal does nothing while the time is not above zero, so a countdown left from the
    // last run ends here whatever goal kind is still stored.
    m_StuntGoalTime = -1.0f;
    m_GliderSkimTime = 0.0f;
    m_GroundSkimTime = 0.0f;

    if (m_FreeCamera != nullptr) {
        tbICameraManager::GetInstance()->SetActiveCamera(m_FreeCamera);
    }
    m_CameraMode = m_DefaultCameraMode;
    replayCameraSwitched = false;
    // Physics is still paused when this method returns; no later step here lifts it.
    Physics::tbIPhysicsManager::GetInstance()->SetPaused(true);

    ForRunObjectives(*this, [this](tbObjective& objective) { objective.ResetInstances(m_QuadTree); });
    g_RideStarted.fill(1);
    Fire(Events::kRestPose);

    if (!m_TrainList.empty()) {
        for (const auto& part : m_TrainList.front()->parts) {
            if (part->node != nullptr) {
                part->node->SetEnabled(0);
            }
            if (part->box != nullptr) {
                part->box->SetEnabled(0);
            }
        }
    }
    // A second pass, because hiding has to come after both ResetInstances and the rest-pose event
    // to have the last word on these objectives.
    ForRunObjectives(*this, [](tbObjective& objective) {
        if (objective.hidden != 0) {
            objective.ApplyHidden();
        }
    });
    if (!m_TrainList.empty()) {
        StopTrainSounds(*m_TrainList.front());
    }

    if (IsRidingMode(g_GameMode)) {
        m_TrainFlying = false;
        // The call stands first so that it runs in every riding mode; with the operands swapped, a
        // missing page would skip it.
        if (HideLinkBuffer() && m_RacingGoal2Page != nullptr) {
            m_RacingGoal2Page->SetAlwaysRender(0);
        }
        if (m_GliderController != nullptr) {
            m_GliderController->SetSpeed(0.0f);
            if (auto* glider = dynamic_cast<Input::tbIControllerGlider*>(m_GliderController)) {
                glider->SetStraightFlight(false);
            }
        }
    }

    if (m_CameraControllerList.size() > kOrbitController) {
        const Hud::tbStartView view = Hud::RunStartView(m_LevelFolder, stationVariant);
        auto* orbit = dynamic_cast<Input::tbIControllerLinkedNode*>(m_CameraControllerList[kOrbitController]);
        auto* rideAlong =
            dynamic_cast<Input::tbIControllerLinkedNode*>(m_CameraControllerList[kRideAlongController]);
        // Both cameras get the same yaw, so they face the same line; only the orbit takes the
        // pitch, and the ride-along view gets zero.
        const platform::math::Vec3 orbitAngles{view.yaw, view.pitch, 0.0f};
        const platform::math::Vec3 rideAlongAngles{view.yaw, 0.0f, 0.0f};
        if (orbit != nullptr) {
            orbit->SetLinkFactor(kOrbitDistance);
            orbit->SetLinkVector1(&orbitAngles);
        }
        if (rideAlong != nullptr) {
            rideAlong->SetLinkVector1(&rideAlongAngles);
        }
    }

    m_RideTime = 0.0f;
    return 1;
}

int tbGame::OnPause(std::uintptr_t /*argument*/) {
    // A copy taken before kPauseSet fires, so every decision below rests on the same page even if
    // a handler changes the current one.
    const std::wstring current = CurrentPageName(*this);
    const bool overGoalPage = current == kStuntGoalPage || current == kHintPage;
    StopPages(racingGoalPages, Hud::kPauseGoalPages, overGoalPage);

    Fire(Events::kPauseSet);

    // Three cases: the hint page leaves mouse look and pointer alone, the replay page only ends
    // mouse look, and any other page, or none at all (an empty name), also shows the pointer.
    if (current != kHintPage) {
        if (Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance()) {
            input->SetMouseLook(false);
        }
        if (current != kReplayPage) {
            m_CursorShown = true;
            if (platform::input::Pointer* pointer = SystemPointer()) {
                pointer->ShowCursor(true);
            }
        }
    }
    // A press of Return still pending would select an entry of the menu
    // about to open: one reading takes it.
    platform::input::Keys().ReadKey(platform::input::vk::kReturn);
    return 1;
}

}  // namespace Tamber
