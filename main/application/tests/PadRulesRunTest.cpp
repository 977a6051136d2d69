#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/InputManager/IInputManager.h"
#include "game/core/Game.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "main/application/tests/VirtualController.h"
#include "platform/input/EventQueue.h"
#include "platform/input/VirtualKeys.h"
#include "platform/os/Text.h"

namespace {

using application_test::VirtualController;

constexpr int kFrames = 70;
// The frame of the opening flight on which the player presses Enter.
constexpr int kEnterFrame = 10;
// Frames Enter stays down with a pad (it must not skip meanwhile).
constexpr int kEnterHeldFrames = 10;
constexpr const wchar_t* kIntro1 = L"GameMenu/Intro1/Intro1.xml";
constexpr const wchar_t* kIntro2 = L"GameMenu/Intro2/Intro2.xml";
// Frames of the stunt goal the run is given once the ride is the player's.
constexpr int kGoalFrames = 3;

// What a run saw of the opening and of a stunt goal after it.
struct SeenRun {
    bool pad = false;
    int frame = 0;
    int enterFrame = -1;
    int aFrame = -1;
    int flightEndFrame = -1;
    bool intro1Shown = false;
    int intro2Frame = -1;
    int rideFrame = -1;
    bool joystickPresent = false;
    std::wstring goalText;
    // Each controller cue's enabled flag on the goal's last frame, -1 when absent.
    std::array<int, 26> cues{};
};

Tamber::tbGame* RunningGame() {
    return dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
}

std::wstring CurrentPage(const Tamber::tbGame& game) {
    const Tamber::GUI::tbIPage* page = game.m_GameMenu->GetCurrentPage();
    return page != nullptr ? page->GetName() : std::wstring();
}

// One frame of the player's hands: Enter on the flight's tenth frame (with a
// pad held for ten frames, then the pad's A, its accelerate button), all
// through the program's own input queue or the pad.
void Play(SeenRun& seen, Tamber::tbGame& game, VirtualController* pad) {
    ++seen.frame;
    const bool flying = game.m_OpeningAnimation != nullptr && game.m_OpeningAnimation->IsPlaying() != 0;
    auto& events = platform::input::SyntheticEvents();
    if (flying && seen.enterFrame < 0 && seen.frame >= kEnterFrame) {
        seen.enterFrame = seen.frame;
        events.PostKey(platform::input::vk::kReturn, true);
        if (pad == nullptr) {
            // Down and up again before the next frame reads the keyboard.
            events.PostKey(platform::input::vk::kReturn, false);
        }
    }
    if (pad != nullptr && seen.enterFrame > 0 && seen.aFrame < 0 &&
        seen.frame == seen.enterFrame + kEnterHeldFrames) {
        events.PostKey(platform::input::vk::kReturn, false);
        pad->SetButton(VirtualController::Button::A, true);
        seen.aFrame = seen.frame;
    }
    if (seen.enterFrame > 0 && seen.flightEndFrame < 0 && !flying) {
        seen.flightEndFrame = seen.frame;
        if (pad != nullptr) {
            pad->SetButton(VirtualController::Button::A, false);
        }
    }
    const std::wstring page = CurrentPage(game);
    seen.intro1Shown = seen.intro1Shown || page == kIntro1;
    if (seen.intro2Frame < 0 && page == kIntro2) {
        seen.intro2Frame = seen.frame;
    }
    if (seen.rideFrame < 0 && seen.intro2Frame > 0 && !game.m_IntroPagesUp) {
        seen.rideFrame = seen.frame;
    }
    if (seen.rideFrame > 0 && seen.frame < seen.rideFrame + kGoalFrames) {
        // The ride is the player's: a loop goal, ten seconds to go on every
        // frame (the clock is the wall's), so that it is never missed here.
        game.m_PendingStuntGoal = 0;
        game.m_StuntGoalTime = 10.0f;
    }
    if (seen.rideFrame > 0 && seen.frame == seen.rideFrame + kGoalFrames) {
        seen.joystickPresent = Tamber::Input::tbIInputManager::GetInstance()->IsJoystickPresent() == 1;
        const Tamber::GUI::tbIFont* text =
            Tamber::GUI::tbIGUIManager::GetInstance()->GetFont(L"RacingGoal5 Text");
        seen.goalText = text != nullptr ? text->GetText() : L"";
        for (std::size_t k = 0; k < seen.cues.size(); ++k) {
            const Tamber::tbINode* cue = game.m_StuntPromptList[k];
            seen.cues[k] = cue != nullptr ? cue->GetEnabled() : -1;
        }
    }
}

// The program on Level1 in the campaign, with a virtual pad attached before
// it starts when `withPad`.
SeenRun RunTheOpening(bool withPad) {
    const application_test::ScopedTestHome home;
    platform::input::SyntheticEvents().TakeAll();
    const std::unique_ptr<VirtualController> pad = application_test::ControllerIf(withPad);
    auto seen = std::make_shared<SeenRun>();
    seen->pad = pad != nullptr && pad->Attached();
    VirtualController* hands = pad.get();
    const std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", std::to_string(kFrames), "-windowed", "-width", "160", "-height", "120",
         "-constantframetime", "0.0333333", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [seen, hands] {
            Tamber::tbGame* game = RunningGame();
            if (game != nullptr && game->m_GameMenu != nullptr) {
                Play(*seen, *game, hands);
            }
        }));
    EXPECT_FALSE(pixels.empty());
    return *seen;
}

// Without a pad, Enter pressed and released between two frames ends the
// opening flight at once: no intro page, the instruction page next. During
// the stunt goal the keyboard shows none of the controller cues.
TEST(PadRulesRun, WithoutAPadAnEnterTapSkipsTheOpeningAndTheGoalShowsNoCue) {
    const SeenRun seen = RunTheOpening(false);
    ASSERT_GT(seen.enterFrame, 0) << "the flight was playing at frame " << kEnterFrame;
    ASSERT_GT(seen.flightEndFrame, 0) << "the flight never ended";
    EXPECT_LE(seen.flightEndFrame - seen.enterFrame, 2) << "the flight ends as soon as Enter is read";
    EXPECT_FALSE(seen.intro1Shown);
    EXPECT_GT(seen.intro2Frame, seen.enterFrame);
    EXPECT_LE(seen.intro2Frame - seen.flightEndFrame, 2);
    ASSERT_GT(seen.rideFrame, 0) << "the opening never handed over the ride";
    EXPECT_FALSE(seen.joystickPresent);
    EXPECT_EQ(seen.goalText.rfind(L"Create Loop! ", 0), 0u) << platform::os::ToUtf8(seen.goalText);
    for (std::size_t k = 0; k < seen.cues.size(); ++k) {
        EXPECT_EQ(seen.cues[k], 0) << "cue " << k;
    }
}

// With a pad, Enter held for ten frames of the flight does not end it; the
// pad's A (accelerate) does, and the stunt goal keeps only the base cue.
TEST(PadRulesRun, WithAPadEnterDoesNotSkipTheOpeningButAccelerateDoesAndTheGoalShowsTheBaseCue) {
    const SeenRun seen = RunTheOpening(true);
    ASSERT_TRUE(seen.pad);
    ASSERT_GT(seen.enterFrame, 0) << "the flight was playing at frame " << kEnterFrame;
    ASSERT_GT(seen.aFrame, 0) << "the flight ended while Enter was held";
    ASSERT_GT(seen.flightEndFrame, 0) << "the flight never ended";
    EXPECT_GT(seen.flightEndFrame, seen.aFrame);
    EXPECT_LE(seen.flightEndFrame - seen.aFrame, 2) << "the flight ends as soon as A is read";
    EXPECT_FALSE(seen.intro1Shown);
    EXPECT_LE(seen.intro2Frame - seen.flightEndFrame, 2);
    ASSERT_GT(seen.rideFrame, 0) << "the opening never handed over the ride";
    EXPECT_TRUE(seen.joystickPresent);
    EXPECT_EQ(seen.goalText.rfind(L"Create Loop! ", 0), 0u) << platform::os::ToUtf8(seen.goalText);
    EXPECT_EQ(seen.cues[0], 1) << "the base cue";
    for (std::size_t k = 1; k < 22; ++k) {
        EXPECT_EQ(seen.cues[k], 0) << "cue " << k;
    }
}

}  // namespace
