/*
 * Checks the level prompts first as plain logic and then on a running game. The logic tests fill
 * in a situation by hand, call LevelPrompts or StepStuntGoal one frame at a time and compare the
 * prompts or steps returned. Progress lives in the state, kind and timer passed by reference, so
 * the order of the frames matters. The game tests aim the game at an objective, call
 * UpdateLevelPrompts and read the result from the fonts, pictures and page flags of the menu.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/gui/Picture/IPicture.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/hud/TutorialPrompts.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/train/TrainRecords.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace {

using Tamber::Hud::tbPrompt;
using Tamber::Hud::tbPromptSituation;
using Tamber::Hud::tbPromptState;
using Kind = tbPrompt::tbKind;

// Thirty frames a second: the frame counts expected below are seconds times 30, give or take one
// for rounding in the float timers.
constexpr float kFrame = 1.0f / 30.0f;

// The input, line length and speed stay at the defaults of tbPrompt.
tbPrompt Box(const wchar_t* text, float x, float width) {
    tbPrompt p;
    p.kind = Kind::Box;
    p.text = text;
    p.x = x;
    p.width = width;
    return p;
}

// Starts from a Box, so the kind has to be set again afterwards.
tbPrompt Page(const wchar_t* text, float x, float width, int select, int line) {
    tbPrompt p = Box(text, x, width);
    p.kind = Kind::Page;
    p.selectInput = select;
    p.lineLength = line;
    return p;
}

tbPrompt Speed(int mph) {
    tbPrompt p;
    p.kind = Kind::TargetSpeed;
    p.speed = mph;
    return p;
}

// Text for failure messages, giving for each prompt the kind, text, x, width, input, line length
// and speed in that order. An empty list gives an empty string.
std::string Describe(const std::vector<tbPrompt>& prompts) {
    std::string out;
    for (const tbPrompt& p : prompts) {
        out += "[" + std::to_string(static_cast<int>(p.kind)) + " " + platform::os::ToUtf8(p.text) + " " +
               std::to_string(p.x) + " " + std::to_string(p.width) + " " + std::to_string(p.selectInput) +
               " " + std::to_string(p.lineLength) + " " + std::to_string(p.speed) + "]";
    }
    return out;
}

// One frame of input and what it should give. The fields up to pad go into the situation and the
// starting state, and the last three are the prompts shown and the hint flags left afterwards. A
// hint flag of 1 means that the hint is still to be shown.
struct TriggerCase {
    int level;
    const wchar_t* name;
    const wchar_t* secondName;
    bool laying;
    bool straight;
    float energy;
    std::uint8_t jumpHint;
    std::uint8_t loopHint;
    bool pad;
    std::vector<tbPrompt> expected;
    std::uint8_t jumpHintAfter;
    std::uint8_t loopHintAfter;
};

// The triggers of the level's course, one frame each from a fresh run (the
// lesson of level 5 at its first step).
TEST(TutorialPrompts, EachLevelsTriggersShowTheirBoxPageOrTargetSpeed) {
    // Many cases repeat a trigger with one input changed, to show what decides it. L2Climb01 shows
    // its box only when not laying, and L24JumpEnd1 its speed only in straight flight. A hint page
    // needs its flag at 1 and sets it to 0, but the target speed does not depend on the flag:
    // L5JumpStart gives page and Speed(50) with the flag at 1, and Speed(50) alone with it at 0. A
    // name from another level's course, such as L2Climb01 on level 1, shows nothing.
    const std::vector<TriggerCase> cases = {
        {2,
         L"L2Climb01",
         L"",
         false,
         false,
         0,
         1,
         1,
         false,
         {Box(L"SMASH through boulders!", 495, 290)},
         1,
         1},
        {2, L"L2Climb01", L"", true, false, 0, 1, 1, false, {}, 1, 1},
        {2, L"L2Climb02", L"", false, false, 0, 1, 1, false, {}, 1, 1},
        {3,
         L"DestructibleObjective",
         L"SeamonsterArrow",
         false,
         false,
         0.2f,
         1,
         1,
         false,
         {Box(L"Notice your Energy Bar now has Energy in it!", 380, 500)},
         1,
         1},
        {3, L"DestructibleObjective", L"SeamonsterArrow", false, false, 0.0f, 1, 1, false, {}, 1, 1},
        {3,
         L"DestructibleObjective",
         L"SeamonsterArrow",
         true,
         false,
         0.0f,
         1,
         1,
         false,
         {Box(L"Smash through Green Highlighted Objects!", 380, 500)},
         1,
         1},
        {3,
         L"L5JumpStart",
         L"",
         true,
         false,
         0,
         1,
         1,
         false,
         {Page(L"There is a jump ahead!  The Target Speed is 50 mph; adjust your speed to match!  Press $  "
               L"NOW to "
               L"Brake!",
               165, 340, 1, 28),
          Speed(50)},
         0,
         1},
        {3, L"L5JumpStart", L"", true, false, 0, 0, 1, false, {Speed(50)}, 0, 1},
        {3, L"L5JumpStart", L"", false, false, 0, 1, 1, false, {}, 1, 1},
        {3,
         L"L5Loop",
         L"",
         true,
         false,
         0,
         1,
         1,
         false,
         {Page(L"There is a Loop ahead!  You are going too slow; you must increase your speed!  Press #  NOW "
               L"to "
               L"Accelerate!",
               145, 380, 0, 28)},
         1,
         0},
        {3, L"L5Loop", L"", true, false, 0, 1, 0, false, {}, 1, 0},
        {3,
         L"L5CobraRoll",
         L"",
         true,
         false,
         0,
         1,
         1,
         false,
         {Box(L"Do STUNTS to prevent Multiplier Drain!", 380, 500)},
         1,
         1},
        {4, L"L4Climb1", L"", true, false, 0, 1, 1, false, {Speed(60)}, 1, 1},
        {4, L"L4Climb2", L"", true, false, 0, 1, 1, false, {Speed(70)}, 1, 1},
        {4, L"L4JumpStart1", L"", true, false, 0, 1, 1, false, {Speed(65)}, 1, 1},
        {4, L"L4Climb1", L"", false, false, 0, 1, 1, false, {}, 1, 1},
        {5,
         L"L3Loop1",
         L"",
         false,
         false,
         0,
         1,
         1,
         true,
         {Page(L"There are gems going straight up into the air!  You need to stay vertical to collect them; "
               L"HOLD & "
               L"NOW to stay vertical!",
               140, 400, 3, 32)},
         0,
         1},
        {5,
         L"L3Loop1",
         L"",
         false,
         false,
         0,
         1,
         1,
         false,
         {Page(L"There are gems going straight up into the air!  You need to stay vertical to collect them; "
               L"Hold "
               L"CTRL now to stay vertical!",
               140, 400, 3, 32)},
         0,
         1},
        {5, L"L3Loop1", L"", false, false, 0, 0, 1, false, {}, 0, 1},
        {7, L"L7UTurn1", L"", true, false, 0, 1, 1, false, {Speed(105)}, 1, 1},
        {7, L"L7UTurn1", L"", false, false, 0, 1, 1, false, {}, 1, 1},
        {7, L"L7JumpStart2", L"", false, false, 0, 1, 1, false, {Speed(60)}, 1, 1},
        {24, L"L24JumpEnd1", L"", true, false, 0, 1, 1, false, {}, 1, 1},
        {24, L"L24JumpEnd1", L"", false, true, 0, 1, 1, false, {Speed(70)}, 1, 1},
        {30, L"L30JumpStart6", L"", true, false, 0, 1, 1, false, {Speed(80)}, 1, 1},
        {1, L"L2Climb01", L"", false, false, 0, 1, 1, false, {}, 1, 1},
        {11, L"L6Loop", L"", true, false, 0, 1, 1, false, {}, 1, 1},
    };
    for (const TriggerCase& c : cases) {
        // The situation holds pointers to the names, so the strings have to outlive the call.
        const std::wstring name = c.name;
        const std::wstring second = c.secondName;
        tbPromptSituation at;
        at.level = c.level;
        at.name = &name;
        at.secondName = &second;
        at.laying = c.laying;
        at.straightFlight = c.straight;
        at.energy = c.energy;
        at.joystick = c.pad;
        at.frameDelta = kFrame;
        // New for each case, so no hint flag or lesson step carries over from the case before.
        tbPromptState state;
        state.jumpHintPending = c.jumpHint;
        state.loopHintPending = c.loopHint;
        const std::vector<tbPrompt> shown = Tamber::Hud::LevelPrompts(at, state);
        const std::string label = "level " + std::to_string(c.level) + " " + platform::os::ToUtf8(name) +
                                  (c.laying ? " laying" : "") + (c.pad ? " pad" : "");
        EXPECT_EQ(shown, c.expected) << label << ": " << Describe(shown);
        EXPECT_EQ(state.jumpHintPending, c.jumpHintAfter) << label;
        EXPECT_EQ(state.loopHintPending, c.loopHintAfter) << label;
    }
}

// Level 2 while not laying is where L2Climb01 would show its box. The names are left unset here,
// so only the missing objective keeps the list empty.
TEST(TutorialPrompts, NoObjectiveLeftFiresNoTrigger) {
    tbPromptSituation at;
    at.level = 2;
    at.laying = false;
    tbPromptState state;
    EXPECT_TRUE(Tamber::Hud::LevelPrompts(at, state).empty());
}

// Steps the lesson of level 5 one frame.
std::vector<tbPrompt> LessonFrame(tbPromptState& state, const wchar_t* name, bool laying, bool held,
                                  bool pad) {
    // Locals of this frame, as the situation only points to them. What lasts from frame to frame
    // is in the caller's state.
    const std::wstring next = name;
    const std::wstring second;
    tbPromptSituation at;
    at.level = 5;
    at.name = &next;
    at.secondName = &second;
    at.laying = laying;
    at.verticalHeld = held;
    at.joystick = pad;
    at.frameDelta = kFrame;
    return Tamber::Hud::LevelPrompts(at, state);
}

TEST(TutorialPrompts, TheLessonPassesStepTwoInOneFrameWhenTheControlIsNotHeld) {
    tbPromptState state;
    // Not laying at L3Loop1 shows the opening page and takes the lesson from step 0 to 1.
    ASSERT_EQ(LessonFrame(state, L"L3Loop1", false, false, false).size(), 1u);
    EXPECT_EQ(state.tutorialStep, 1);
    // Laying moves step 1 on to 2 and starts the half second timer, with nothing shown on that
    // frame.
    EXPECT_TRUE(LessonFrame(state, L"L3Loop1", true, false, false).empty());
    EXPECT_EQ(state.tutorialStep, 2);
    EXPECT_FLOAT_EQ(state.tutorialTimer, 0.5f);
    // The frame that leaves step 2 still shows its message.
    EXPECT_EQ(LessonFrame(state, L"L3Loop1", true, false, false),
              (std::vector<tbPrompt>{Box(L"Hold CTRL Stay Vertical", 495, 290)}));
    EXPECT_EQ(state.tutorialStep, 3);
    // Step 3 waits for the next objective to become L3Loop3, so more frames at L3Loop1 change
    // nothing.
    EXPECT_TRUE(LessonFrame(state, L"L3Loop1", true, false, false).empty());
    EXPECT_EQ(state.tutorialStep, 3);
}

// Walks one state through the whole lesson. The pad flag only picks the wording, & for the pad and
// CTRL for the keyboard, so it may change between frames without disturbing the steps.
TEST(TutorialPrompts, TheLessonRunsItsTimedMessagesInPadAndKeyboardForms) {
    tbPromptState state;
    // These two frames bring the lesson to step 2, with its timer at half a second.
    LessonFrame(state, L"L3Loop1", false, false, true);
    LessonFrame(state, L"L3Loop1", true, true, true);
    // Held: the hold message for half a second, then the release message.
    int holds = 0;
    while (state.tutorialTimer > 0.0f) {
        EXPECT_EQ(LessonFrame(state, L"L3Loop1", true, true, true),
                  (std::vector<tbPrompt>{Box(L"Hold & Stay Vertical!", 495, 290)}));
        ++holds;
    }
    // Half a second at 30 frames a second is 15 frames.
    EXPECT_NEAR(holds, 15, 1);
    // With the time up and the control still held, the lesson asks for the release and stays at
    // step 2. The next frame, with the control let go, moves it to step 3.
    EXPECT_EQ(LessonFrame(state, L"L3Loop1", true, true, true),
              (std::vector<tbPrompt>{Box(L"Release &!", 495, 290)}));
    LessonFrame(state, L"L3Loop1", true, false, true);
    EXPECT_EQ(state.tutorialStep, 3);
    // Reaching L3Loop3 starts step 4. As in the other steps begun by a new objective, the message
    // comes on the frame after.
    LessonFrame(state, L"L3Loop3", true, false, false);
    EXPECT_EQ(state.tutorialStep, 4);
    EXPECT_EQ(LessonFrame(state, L"L3Loop3", true, false, false),
              (std::vector<tbPrompt>{Box(L"Use CTRL Go Down!", 495, 290)}));
    // Starts at 1 because the check above has already run one frame of step 4.
    int frames = 1;
    while (state.tutorialStep == 4) {
        LessonFrame(state, L"L3Loop3", true, false, false);
        ++frames;
    }
    // Two seconds of messages, then the frame that moves on.
    EXPECT_NEAR(frames, 61, 1);
    // The release message takes a single frame here, as the control is not held, and the lesson
    // goes on to step 6 to wait for L3StraightDown2.
    EXPECT_EQ(LessonFrame(state, L"L3Loop3", true, false, false),
              (std::vector<tbPrompt>{Box(L"Release CTRL!", 495, 290)}));
    EXPECT_EQ(state.tutorialStep, 6);
    LessonFrame(state, L"L3StraightDown2", true, false, false);
    EXPECT_EQ(state.tutorialStep, 7);
    EXPECT_EQ(LessonFrame(state, L"L3StraightDown2", true, false, true),
              (std::vector<tbPrompt>{Box(L"Use &!", 495, 290)}));
    // Runs out the timed messages of step 7. The next objective then takes the lesson on to step
    // 9.
    while (state.tutorialStep == 7) {
        LessonFrame(state, L"L3StraightDown2", true, false, false);
    }
    LessonFrame(state, L"L3TurnRight90", true, false, false);
    EXPECT_EQ(state.tutorialStep, 9);
    while (state.tutorialStep == 9) {
        LessonFrame(state, L"L3TurnRight90", true, false, false);
    }
    EXPECT_EQ(state.tutorialStep, 10);
    // Step 10 is the end: not even the first objective with the control held brings a message
    // back.
    EXPECT_TRUE(LessonFrame(state, L"L3Loop1", true, true, false).empty());
}

// Kind 3 is the barrel roll. StepStuntGoal changes both kind and timer, and the same timer serves
// first the countdown and then the Missed! message.
TEST(TutorialPrompts, TheCountdownRunsFromTenToOneThenShowsMissedForThreeSeconds) {
    std::int32_t kind = 3;
    float timer = 10.0f;
    std::vector<std::wstring> texts;
    Tamber::Hud::tbStuntGoalStep step;
    int frames = 0;
    for (;;) {
        step = Tamber::Hud::StepStuntGoal(kind, timer, kFrame);
        ++frames;
        if (step.show != Tamber::Hud::tbStuntGoalStep::tbShow::Count) {
            break;
        }
        // The text changes once a second, so about 300 frames come down to ten entries.
        if (texts.empty() || texts.back() != step.text) {
            texts.push_back(step.text);
        }
    }
    // The seconds are shown rounded up: the first second reads 10 and the last reads 1, and 0 is
    // never shown.
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), L"Create Barrel Roll! 10");
    EXPECT_EQ(texts.back(), L"Create Barrel Roll! 1");
    EXPECT_EQ(step.show, Tamber::Hud::tbStuntGoalStep::tbShow::Missed);
    // Ten seconds make 300 counting frames, and one more reports the miss.
    EXPECT_NEAR(frames, 301, 1);
    // The miss clears the goal to -1 and sets the timer to the three seconds that the message
    // stays up.
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(timer, 3.0f);
    int shown = 0;
    // Nothing means that the page is left as it is, so Missed! stays visible while the timer runs
    // down.
    while ((step = Tamber::Hud::StepStuntGoal(kind, timer, kFrame)).show ==
           Tamber::Hud::tbStuntGoalStep::tbShow::Nothing) {
        ++shown;
    }
    EXPECT_EQ(step.show, Tamber::Hud::tbStuntGoalStep::tbShow::HidePage);
    EXPECT_NEAR(shown, 90, 1) << "Missed! stays up three seconds";
    // HidePage comes once; with no goal and no time left, further steps do nothing.
    EXPECT_EQ(Tamber::Hud::StepStuntGoal(kind, timer, kFrame).show,
              Tamber::Hud::tbStuntGoalStep::tbShow::Nothing);
}

// The limit itself still counts as inside. X and z are tested separately, not as a distance: the
// corner at 1400, -1400 is inside although it lies about 1980 feet from the centre.
TEST(TutorialPrompts, TheTurnAroundWarningStartsPastFourteenHundredFeet) {
    EXPECT_TRUE(Tamber::Hud::IsOutsideThePark({-1400.5f, 100.0f, 0.0f}));
    EXPECT_FALSE(Tamber::Hud::IsOutsideThePark({-1400.0f, 100.0f, 0.0f}));
    EXPECT_FALSE(Tamber::Hud::IsOutsideThePark({1400.0f, 100.0f, -1400.0f}));
    EXPECT_TRUE(Tamber::Hud::IsOutsideThePark({0.0f, 100.0f, 1400.5f}));
    EXPECT_FALSE(Tamber::Hud::IsOutsideThePark({0.0f, 5000.0f, 0.0f})) << "height is no way out";
}

// A campaign level with the game menu of the data set, keyboard only.
class TutorialPromptsGame : public ::testing::Test {
protected:
    void SetUp() override {
        m_Gui = std::make_unique<Tamber::tbOwnedManager<Tamber::GUI::tbGUIManager>>();
        m_Gui->Get()->Init();
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->m_GameMenu, nullptr);
        // The tests overwrite this global, so its value is kept for TearDown to put back.
        m_Level = Tamber::g_LevelIndex;
    }
    // Runs even when SetUp stopped at a failed ASSERT, which is why the game may be null here.
    void TearDown() override {
        Tamber::g_LevelIndex = m_Level;
        if (game != nullptr) {
            session.Root()->DeleteProcess(game, 0);
        }
        m_Gui->Get()->Shutdown();
        m_Gui.reset();
    }

    // Inside the fixture this hides the Page function above that builds a prompt.
    Tamber::GUI::tbIPage* Page(const char* path) const {
        return game->m_GameMenu->GetPage(game->m_MenuFolder + std::wstring(path, path + std::strlen(path)));
    }
    static Tamber::GUI::tbIGUIManager* Gui() { return Tamber::GUI::tbGUIManager::GetInstance(); }
    // A missing font gives a readable text in the failure message instead of a null access.
    static std::wstring FontText(const wchar_t* name) {
        Tamber::GUI::tbIFont* font = Gui()->GetFont(name);
        return font != nullptr ? font->GetText() : L"(no font)";
    }
    // Null when the picture is missing or has no instance, so callers assert the result before
    // using it.
    static Tamber::tbInstance* FirstPictureInstance(const wchar_t* name) {
        Tamber::GUI::tbIPicture* picture = Gui()->GetPicture(name);
        return picture != nullptr && picture->GetInstanceCount() > 0 ? picture->GetInstance(0) : nullptr;
    }
    // The next objective becomes the one named `name` in level `level`'s group.
    void AimAt(int level, const wchar_t* name) {
        Tamber::g_LevelIndex = level;
        // The level number is the index of its group, and at() throws when there is no such group.
        const auto& group = *game->m_ObjectiveGroupList.at(static_cast<std::size_t>(level));
        for (std::size_t k = 0; k < group.objectives.size(); ++k) {
            // Either of an objective's two names will do, and the first match wins. The target is
            // the index within the group, not the name.
            if (group.objectives[k]->name == name || group.objectives[k]->rowName == name) {
                game->m_LinkTarget = static_cast<int>(k);
                return;
            }
        }
        // Ends only this helper. The level index has changed by then, while the target keeps its
        // old value.
        FAIL() << "level " << level << " has no objective " << platform::os::ToUtf8(name);
    }

    Tamber::Testing::tbGameSession session;
    std::unique_ptr<Tamber::tbOwnedManager<Tamber::GUI::tbGUIManager>> m_Gui;
    Tamber::tbGame* game = nullptr;
    int m_Level = 1;
};

// There is no check of its own here: AimAt fails the test for a name it cannot find. This ties the
// names typed by hand in the trigger cases to the objectives that the game really loads.
TEST_F(TutorialPromptsGame, TheLevelTablesNameTheTriggersOfLevelsTwoToFive) {
    const std::vector<std::pair<int, const wchar_t*>> named = {
        {2, L"L2Climb01"},       {3, L"L5JumpStart"}, {3, L"L5Loop"},          {3, L"L5CobraRoll"},
        {3, L"SeamonsterArrow"}, {4, L"L4Climb1"},    {4, L"L4Climb2"},        {4, L"L4JumpStart1"},
        {5, L"L3Loop1"},         {5, L"L3Loop3"},     {5, L"L3StraightDown2"}, {5, L"L3TurnRight90"}};
    for (const auto& [level, name] : named) {
        AimAt(level, name);
    }
}

TEST_F(TutorialPromptsGame, ABoxShowsItsTextOverItsBackgroundOnlyOnFramesItsTriggerHolds) {
    AimAt(2, L"L2Climb01");
    // The prompts take m_TrainFlying as the laying state, so false here is the not laying case in
    // which L2Climb01 shows its box.
    game->m_TrainFlying = false;
    game->UpdateLevelPrompts();
    EXPECT_EQ(FontText(L"RacingGoal3 Text"), L"SMASH through boulders!");
    Tamber::tbInstance* background = FirstPictureInstance(L"RacingGoal3BG Picture");
    ASSERT_NE(background, nullptr);
    // On the 640 x 480 screen: half a unit across, 480 / 1024 down.
    EXPECT_FLOAT_EQ(background->GetPosition().x, 495.0f * 0.5f);
    // This gives 141.5625, while x is 247.5 and the width 145.
    EXPECT_FLOAT_EQ(background->GetPosition().y, 302.0f * 480.0f / 1024.0f);
    EXPECT_FLOAT_EQ(background->GetScale().x, 290.0f * 0.5f);
    EXPECT_EQ(Page("RacingGoal/RacingGoal3.xml")->GetAlwaysRender(), 1.0f);

    // The same text again leaves a moved background where it is.
    background->SetPosition({1.0f, 2.0f, 0.0f});
    game->UpdateLevelPrompts();
    EXPECT_FLOAT_EQ(background->GetPosition().x, 1.0f);

    // The HUD's half clears the box every frame; laying, the trigger no longer holds.
    game->m_TrainFlying = true;
    game->UpdateTutorialPrompts();
    EXPECT_EQ(Page("RacingGoal/RacingGoal3.xml")->GetAlwaysRender(), 0.0f);
}

TEST_F(TutorialPromptsGame, TheJumpHintPageTakesTheMenuOncePerRunAndTheTargetSpeedShowsEveryFrame) {
    AimAt(3, L"L5JumpStart");
    game->m_TrainFlying = true;
    game->UpdateLevelPrompts();
    // Showing the page used up the hint for this run, which the second half of the test relies on.
    EXPECT_FALSE(game->jumpHintPending);
    EXPECT_EQ(
        FontText(L"RacingGoal6 Text"),
        L"There is a jump ahead!  The Target Speed is 50 mph; adjust your speed to match!  Press $  NOW to "
        L"Brake!");
    Tamber::tbInstance* background = FirstPictureInstance(L"RacingGoal6BG Picture");
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->GetPosition().x, 165.0f * 0.5f);
    EXPECT_FLOAT_EQ(background->GetScale().x, 340.0f * 0.5f);
    // The height comes to 75, 160 units at 480 / 1024. Across, 165 gives 82.5 and the width of 340
    // gives 170.
    EXPECT_FLOAT_EQ(background->GetScale().y, 160.0f * 480.0f / 1024.0f);
    // The prompt only asks for the page, and the menu's Update makes it the current one.
    game->m_GameMenu->Update(0);
    EXPECT_EQ(game->m_GameMenu->GetCurrentPage(), Page("RacingGoal/RacingGoal6.xml"));
    EXPECT_EQ(game->m_TargetSpeed, 50);
    EXPECT_EQ(Page("RacingGoal/RacingGoal8.xml")->GetAlwaysRender(), 1.0f);
    EXPECT_EQ(Page("RacingGoal/RacingGoal8.xml")->GetAlwaysTick(), 1.0f);

    // Back to the ride with the speed cleared, so that the 50 below has to come from the second
    // call. The trigger still holds, but with the hint used up the ride page stays current.
    game->m_GameMenu->SetPage(game->m_RidePage, 0.0f);
    game->m_GameMenu->Update(0);
    game->m_TargetSpeed = 0;
    game->UpdateLevelPrompts();
    game->m_GameMenu->Update(0);
    EXPECT_EQ(game->m_GameMenu->GetCurrentPage(), game->m_RidePage);
    EXPECT_EQ(game->m_TargetSpeed, 50);
}

TEST_F(TutorialPromptsGame, TheTurnAroundBoxShowsOutsideTheParkOnAnyLevel) {
    Tamber::g_LevelIndex = 1;
    // A target this far along leaves no objective to aim at, so the box can come only from the
    // train's position.
    game->m_LinkTarget = 1000;
    // The front part of the first train is the one whose position counts.
    Tamber::tbInstance* lead = game->m_TrainList.front()->parts.front()->instance;
    lead->SetPosition({-1400.0f, 120.0f, 0.0f});
    game->UpdateLevelPrompts();
    // Exactly 1400 feet out is still inside; half a foot more brings the box up.
    EXPECT_NE(FontText(L"RacingGoal3 Text"), L"***** Turn Around! *****");
    lead->SetPosition({-1400.5f, 120.0f, 0.0f});
    game->UpdateLevelPrompts();
    EXPECT_EQ(FontText(L"RacingGoal3 Text"), L"***** Turn Around! *****");
    EXPECT_EQ(Page("RacingGoal/RacingGoal3.xml")->GetAlwaysRender(), 1.0f);
}

TEST_F(TutorialPromptsGame, TheStuntGoalCountsDownOnItsPageWithEveryCueHiddenOnTheKeyboard) {
    // Switched on first, so that finding them off shows that the call hid them. The list may hold
    // null entries.
    for (Tamber::tbINode* cue : game->m_StuntPromptList) {
        if (cue != nullptr) {
            cue->SetEnabled(1);
        }
    }
    // Goal 0 is the loop.
    game->m_PendingStuntGoal = 0;
    game->m_StuntGoalTime = 10.0f;
    game->UpdateLevelPrompts();
    EXPECT_EQ(FontText(L"RacingGoal5 Text"), L"Create Loop! 10");
    EXPECT_EQ(Page("RacingGoal/RacingGoal5.xml")->GetAlwaysRender(), 1.0f);
    int cues = 0;
    for (Tamber::tbINode* cue : game->m_StuntPromptList) {
        if (cue != nullptr) {
            ++cues;
            EXPECT_EQ(cue->GetEnabled(), 0);
        }
    }
    // The count keeps the loop above from passing on an empty list.
    EXPECT_EQ(cues, 26);

    // Less than a frame at 30 a second, so the next call runs the countdown out.
    game->m_StuntGoalTime = 0.01f;
    game->UpdateLevelPrompts();
    EXPECT_EQ(FontText(L"RacingGoal5 Text"), L"Missed!");
    EXPECT_EQ(game->m_PendingStuntGoal, -1);
    // The miss has set the timer to the length of its message. Cutting it short lets the next call
    // hide the page at once.
    game->m_StuntGoalTime = 0.01f;
    game->UpdateLevelPrompts();
    EXPECT_EQ(Page("RacingGoal/RacingGoal5.xml")->GetAlwaysRender(), 0.0f);
}

// A level number past the objective groups reads the last group, never past it.
TEST_F(TutorialPromptsGame, ALevelNumberPastTheGroupsReadsTheLastGroup) {
    // Twenty past the number of groups, so using it directly as an index would read outside the
    // list.
    Tamber::g_LevelIndex = static_cast<int>(game->m_ObjectiveGroupList.size()) + 20;
    game->m_LinkTarget = 0;
    EXPECT_EQ(game->UpdateLevelPrompts(), 1);
    // A level number below zero has to be taken too, with the same return value of 1.
    Tamber::g_LevelIndex = -3;
    EXPECT_EQ(game->UpdateLevelPrompts(), 1);
}

}  // namespace
