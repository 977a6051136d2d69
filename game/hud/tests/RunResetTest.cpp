/*
 * Runs a real game session and checks what ResetRun, OnPause and OnResume leave in the game, the
 * cameras, the goal pages, the pointer and the keyboard. The fixture starts a Level1 campaign game
 * on its own GUI manager. Each test then sets up the state of interest, makes the call and reads
 * the result back from the game and from the global managers. Several tests loop over cases on one
 * game, so the state a case depends on is set again in every round.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>

#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/hud/RunReset.h"
#include "platform/input/KeyState.h"
#include "platform/input/VirtualKeys.h"
#include "platform/input_testing/FakePointer.h"

namespace {

using Tamber::tbGame;
using Tamber::GUI::tbGUIManager;

constexpr float kPi = std::numbers::pi_v<float>;

class RunResetTest : public ::testing::Test {
protected:
    // The GUI manager is up before the game starts, so the game's menu and pages live within its
    // lifetime. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        m_Gui = std::make_unique<Tamber::tbOwnedManager<tbGUIManager>>();
        m_Gui->Get()->Init();
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->m_GameMenu, nullptr);
        // Checked once here so that GoalPage and ShowAllGoalPages can use the pages without a null
        // check.
        for (Tamber::GUI::tbIPage* page : game->racingGoalPages) {
            ASSERT_NE(page, nullptr);
        }
    }
    void TearDown() override {
        // The game is null when StartGame failed. It is deleted before the GUI manager shuts down,
        // the reverse of SetUp.
        if (game != nullptr) {
            session.Root()->DeleteProcess(game, 0);
        }
        m_Gui->Get()->Shutdown();
        m_Gui.reset();
    }

    // Page k (2 to 10) ticked and rendered over whatever is current.
    void ShowAllGoalPages() const {
        // With both flags at 1 on every page, a 0 read later can only come from the call under
        // test.
        for (Tamber::GUI::tbIPage* page : game->racingGoalPages) {
            page->SetAlwaysTick(1);
            page->SetAlwaysRender(1);
        }
    }
    // The array starts at page 2, so page 2 is index 0 and page 10 is index 8. A k below 2 would
    // wrap to a huge index.
    Tamber::GUI::tbIPage* GoalPage(int k) const {
        return game->racingGoalPages[static_cast<std::size_t>(k - 2)];
    }
    // The current page is read only after an Update has followed SetPage. A failed ASSERT leaves
    // just this helper, and the calling test goes on.
    void MakeCurrent(Tamber::GUI::tbIPage* page) const {
        game->m_GameMenu->SetPage(page, 0.0f);
        game->m_GameMenu->Update(0);
        ASSERT_EQ(game->m_GameMenu->GetCurrentPage(), page);
    }
    // The pointer is reached by a cast from the input manager's interface to its platform
    // interface. The static_cast is unchecked, so this holds only while the installed pointer
    // device is a FakePointer.
    static platform::input::testing::FakePointer& Pointer() {
        auto* devices = dynamic_cast<Tamber::Input::tbIInputManagerPlatform*>(
            Tamber::Input::tbInputManager::GetInstance());
        return static_cast<platform::input::testing::FakePointer&>(*devices->GetPointer());
    }
    // Index 0 is the ride-along camera's controller and index 1 the orbit camera's. An index past
    // the list throws, and an entry of another type gives null.
    Tamber::Input::tbIControllerLinkedNode* Controller(std::size_t index) const {
        return dynamic_cast<Tamber::Input::tbIControllerLinkedNode*>(game->m_CameraControllerList.at(index));
    }

    Tamber::Testing::tbGameSession session;
    std::unique_ptr<Tamber::tbOwnedManager<tbGUIManager>> m_Gui;
    // Not owned here: TearDown has the session's root delete it.
    tbGame* game = nullptr;
};

// Every field set below gets a value other than the one expected after the reset, so a field that
// ResetRun forgets fails its check.
TEST_F(RunResetTest, ARunStartsWithItsHintsArmedItsTimersClearedAndEveryRideStarted) {
    game->m_RideActive = true;
    game->jumpHintPending = false;
    game->loopHintPending = false;
    game->m_LinkTutorialShown = true;
    game->tutorialStep = 6;
    game->tutorialTimer = 1.5f;
    game->m_LoopStunt.turnSum = {1.0f, 2.0f, 3.0f};
    game->m_LinkTarget = 3;
    game->m_StuntGoalTime = 4.0f;
    game->m_GliderSkimTime = 2.0f;
    game->m_GroundSkimTime = 3.0f;
    game->replayCameraSwitched = true;
    game->m_TrainFlying = true;
    game->m_RideTime = 42.0f;
    // The current mode 3 differs from the default 2, so reading 2 afterwards shows that the reset
    // took the default.
    game->m_CameraMode = 3;
    game->m_DefaultCameraMode = 2;
    Tamber::g_RideStarted.fill(0);
    Tamber::Physics::tbPhysicsManager::GetInstance()->SetPaused(false);

    EXPECT_EQ(game->ResetRun(), 1);

    EXPECT_FALSE(game->m_RideActive);
    EXPECT_TRUE(game->jumpHintPending);
    EXPECT_TRUE(game->loopHintPending);
    EXPECT_FALSE(game->m_LinkTutorialShown);
    EXPECT_EQ(game->tutorialStep, 0);
    EXPECT_EQ(game->tutorialTimer, 0.0f);
    EXPECT_EQ(game->m_LoopStunt.turnSum.y, 0.0f);
    // No target and no stunt goal time are both marked by -1, as 0 is a usable objective index.
    EXPECT_EQ(game->m_LinkTarget, -1);
    EXPECT_EQ(game->m_StuntGoalTime, -1.0f);
    EXPECT_EQ(game->m_GliderSkimTime, 0.0f);
    EXPECT_EQ(game->m_GroundSkimTime, 0.0f);
    EXPECT_FALSE(game->replayCameraSwitched);
    EXPECT_FALSE(game->m_TrainFlying);
    EXPECT_EQ(game->m_RideTime, 0.0f) << "the run clock reads 0";
    EXPECT_EQ(game->m_CameraMode, 2) << "the default camera mode is back";
    EXPECT_EQ(Tamber::tbICameraManager::GetInstance()->GetActiveCamera(), game->m_FreeCamera);
    EXPECT_TRUE(Tamber::Physics::tbPhysicsManager::GetInstance()->IsPaused());
    for (std::uint8_t started : Tamber::g_RideStarted) {
        EXPECT_EQ(started, 1);
    }
    for (const auto& part : game->m_TrainList.front()->parts) {
        EXPECT_EQ(part->node->GetEnabled(), 0);
    }
}

TEST_F(RunResetTest, AResetTakesEveryGoalPageDownAndTheNumberPopupsStopTicking) {
    ShowAllGoalPages();
    game->ResetRun();
    for (int k = 2; k <= 10; ++k) {
        EXPECT_EQ(GoalPage(k)->GetAlwaysRender(), 0.0f) << "page " << k;
        // Pages 2, 3, 5 and 6 still tick after the reset, while 4, 7, 8, 9 and 10 do not. None of
        // the nine is rendered.
        const bool ticks = k == 2 || k == 3 || k == 5 || k == 6;
        EXPECT_EQ(GoalPage(k)->GetAlwaysTick(), ticks ? 1.0f : 0.0f) << "page " << k;
    }
}

// The orbit camera 15 feet behind the train along the level's start view,
// the ride-along camera on the same yaw, level.
TEST_F(RunResetTest, TheCamerasTakeTheStartViewOfTheLevelAndItsExit) {
    // Yaw and pitch are in radians.
    struct tbCase {
        const wchar_t* folder;
        int variant;
        float yaw;
        float pitch;
    };
    // The four Kids variants look along -321.5, -81.5, -261.5 and -141.5 degrees. The yaw is kept
    // as it is and not wrapped into one turn, so an equal angle a full turn away would fail.
    const tbCase cases[] = {{L"Level1", 2, 2.4561944f, kPi / 16.0f},
                            {L"Kids", 2, -5.6112337f, kPi / 8.0f},
                            {L"Kids", 1, -1.4224433f, kPi / 8.0f},
                            {L"Kids", 3, -4.5640359f, kPi / 8.0f},
                            {L"Kids", 0, -2.4696410f, kPi / 8.0f}};
    for (const tbCase& c : cases) {
        game->m_LevelFolder = c.folder;
        game->stationVariant = c.variant;
        // Without this the 15 left by the previous round would pass even if the reset no longer
        // set the distance.
        Controller(1)->SetLinkFactor(50.0f);
        game->ResetRun();
        EXPECT_EQ(Controller(1)->GetLinkFactor(), 15.0f);
        EXPECT_FLOAT_EQ(Controller(1)->GetLinkVector1().x, c.yaw) << c.folder << " " << c.variant;
        EXPECT_FLOAT_EQ(Controller(1)->GetLinkVector1().y, c.pitch) << c.folder << " " << c.variant;
        EXPECT_FLOAT_EQ(Controller(0)->GetLinkVector1().x, c.yaw);
        EXPECT_EQ(Controller(0)->GetLinkVector1().y, 0.0f);
    }
    EXPECT_FLOAT_EQ(Tamber::Hud::RunStartView(L"Kids", 2).yaw * 180.0f / kPi, -321.5f);
    EXPECT_FLOAT_EQ(Tamber::Hud::RunStartView(L"Level3", 2).pitch * 180.0f / kPi, 11.25f);
}

// Which pages stay up when the game pauses, by the page that was current.
TEST_F(RunResetTest, ThePauseKeepsTheStuntGoalAndTargetSpeedOnlyOverTheGoalPages) {
    struct tbCase {
        const char* current;
        bool keepsGoal;
    };
    const tbCase cases[] = {{"RacingRide/RacingRide.xml", false},
                            {"RacingGoal/RacingGoal5.xml", true},
                            {"RacingGoal/RacingGoal6.xml", true},
                            {"RacingGoal/RacingGoal7.xml", false},
                            {"Replay/Replay.xml", false}};
    for (const tbCase& c : cases) {
        // The narrow path is widened character by character, which is enough for plain ASCII
        // names.
        MakeCurrent(game->m_GameMenu->GetPage(game->m_MenuFolder +
                                              std::wstring(c.current, c.current + std::strlen(c.current))));
        // Raised again in each round, because the pause of the round before has lowered them.
        ShowAllGoalPages();
        EXPECT_EQ(game->OnPause(0), 1);
        for (int k = 2; k <= 10; ++k) {
            // Over RacingGoal5, for example, pages 5 and 8 stay rendered, and over RacingGoal7
            // none does. Ticking does not depend on the current page, so page 8 can stay visible
            // without ticking.
            const bool rendered = c.keepsGoal && (k == 5 || k == 8);
            const bool ticks = k == 2 || k == 3 || k == 5 || k == 6;
            EXPECT_EQ(GoalPage(k)->GetAlwaysRender(), rendered ? 1.0f : 0.0f) << c.current << " page " << k;
            EXPECT_EQ(GoalPage(k)->GetAlwaysTick(), ticks ? 1.0f : 0.0f) << c.current << " page " << k;
        }
    }
}

// Over the hint page the game keeps looking with the mouse and shows no
// pointer; over the replay question the pointer stays hidden; elsewhere it
// shows until the resume.
TEST_F(RunResetTest, ThePointerShowsOverThePauseButNotOverTheHintOrTheReplayQuestion) {
    struct tbCase {
        const char* current;
        bool mouseLook;
        bool pointer;
    };
    const tbCase cases[] = {{"RacingRide/RacingRide.xml", false, true},
                            {"RacingGoal/RacingGoal6.xml", true, false},
                            {"Replay/Replay.xml", false, false}};
    Tamber::Input::tbIInputManager* input = Tamber::Input::tbInputManager::GetInstance();
    for (const tbCase& c : cases) {
        MakeCurrent(game->m_GameMenu->GetPage(game->m_MenuFolder +
                                              std::wstring(c.current, c.current + std::strlen(c.current))));
        // The pause before may have changed all three, so each round starts from mouse look on and
        // the pointer hidden. The pointer's state is kept both in the device and in the game, and
        // the two have to agree.
        input->SetMouseLook(true);
        Pointer().cursorShown = false;
        game->m_CursorShown = false;
        game->OnPause(0);
        EXPECT_EQ(input->GetMouseLook(), c.mouseLook) << c.current;
        EXPECT_EQ(Pointer().cursorShown, c.pointer) << c.current;
        EXPECT_EQ(game->m_CursorShown, c.pointer) << c.current;
    }
    // The last round left mouse look off, so it is the resume that turns it on.
    game->OnResume(0);
    EXPECT_FALSE(Pointer().cursorShown) << "the resume hid the pointer again";
    EXPECT_FALSE(game->m_CursorShown);
    EXPECT_TRUE(input->GetMouseLook());
}

// A press of Return still pending when the game pauses selects nothing in
// the menu that opens: the pause has read it.
TEST_F(RunResetTest, APendingReturnIsTakenByThePause) {
    // Down and up both come before the pause, so the key is no longer held and only its unread
    // press is left.
    platform::input::Keys().OnKey(platform::input::vk::kReturn, true);
    platform::input::Keys().OnKey(platform::input::vk::kReturn, false);
    game->OnPause(0);
    const platform::input::KeyReading after = platform::input::Keys().ReadKey(platform::input::vk::kReturn);
    EXPECT_FALSE(after.held);
    EXPECT_FALSE(after.pressed);
}

}  // namespace
