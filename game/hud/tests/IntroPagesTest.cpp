/*
 * Checks the way from a level's opening flight to the start of the ride. The first tests call the
 * deciding functions directly: what skips the flight, how the camera glides and where to, and
 * which page belongs to a mode and level. The later ones start a real level and call the sequence
 * frame by frame: the flight ends, the intro page and voice come up, the camera glides to the
 * train, then the ride cameras are set and the instruction page shown. Tests set the game's flags
 * by hand to enter a phase or replay it. Input, key state and level number are shared globals, so
 * they are cleared or restored around use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/hud/IntroPages.h"
#include "game/train/TrainRecords.h"
#include "platform/audio/Device.h"
#include "platform/input/KeyState.h"
#include "platform/input/VirtualKeys.h"
#include "platform/math/Vector.h"
#include "platform/os/Log.h"

namespace {

namespace pm = platform::math;
using Tamber::Input::tbInputState;

constexpr float kPi = std::numbers::pi_v<float>;

tbInputState Idle() {
    tbInputState state{};
    state.Reset();
    return state;
}

TEST(IntroPages, TheOpeningIsSkippedByAHeldKeyANewClickOrEnterWithoutAPad) {
    struct Case {
        const char* what;
        int button;
        bool previous;
        bool joystick;
        bool enter;
        bool skips;
    };
    // A button of -1 means none is pressed. Buttons 0, 10 and 18 skip even when they were already
    // down the frame before, 19 needs a fresh press, and 1 does not skip at all. Enter counts only
    // while no pad is present.
    const Case cases[] = {
        {"nothing", -1, false, false, false, false},
        {"accelerate held", 0, true, false, false, true},
        {"pause held", 10, true, true, false, true},
        {"escape held", 18, true, false, false, true},
        {"mouse button held since before", 19, true, false, false, false},
        {"mouse button newly pressed", 19, false, false, false, true},
        {"enter without a pad", -1, false, false, true, true},
        {"enter with a pad", -1, false, true, true, false},
        {"brake held", 1, true, false, false, false},
    };
    for (const Case& c : cases) {
        tbInputState state = Idle();
        // Guards the arrays against the -1 of the cases without a button.
        if (c.button >= 0) {
            state.Buttons[c.button] = 1;
            state.PreviousButtons[c.button] = c.previous ? 1 : 0;
        }
        EXPECT_EQ(Tamber::Hud::SkipsOpening(state, c.joystick, c.enter), c.skips) << c.what;
    }
}

TEST(IntroPages, TheGlideTurnsTheShortWayATenthAFrame) {
    const float degree = kPi / 180.0f;
    const Tamber::Hud::tbCameraPose from{{0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const Tamber::Hud::tbCameraPose goal{{100.0f, 10.0f, -50.0f}, {350.0f * degree, 0.0f, 0.0f}};
    const Tamber::Hud::tbGlideStep step = Tamber::Hud::StepGlide(from, goal);
    // The raw difference of 350 degrees is first wrapped to -10, of which a tenth is -1. Without
    // the wrap the camera would swing 35 degrees the long way round. The position moves by a tenth
    // as well: 10 of 100 and -5 of -50.
    EXPECT_NEAR(step.pose.angles.x, -1.0f * degree, 1e-6f) << "350 degrees turn as -10";
    EXPECT_FLOAT_EQ(step.pose.position.x, 10.0f);
    EXPECT_FLOAT_EQ(step.pose.position.z, -5.0f);
    EXPECT_FALSE(step.arrived);
    EXPECT_NEAR(Tamber::Hud::WrapAngle(-350.0f * degree), 10.0f * degree, 1e-5f);
}

TEST(IntroPages, TheRollAloneNeverHoldsTheGlide) {
    const Tamber::Hud::tbCameraPose at{{5.0f, 6.0f, 7.0f}, {1.0f, 0.2f, 0.0f}};
    Tamber::Hud::tbCameraPose goal = at;
    // 2.5 radians of roll give a step of 0.25, far more than the limits the pitch and position are
    // held to below, and the glide still counts as arrived.
    goal.angles.z = 2.5f;
    const Tamber::Hud::tbGlideStep step = Tamber::Hud::StepGlide(at, goal);
    EXPECT_TRUE(step.arrived);
    EXPECT_FLOAT_EQ(step.pose.angles.z, 0.25f) << "the roll still moves";
    goal = at;
    // 0.01 radians of pitch remain, so the step is 0.001, and that is still too much to count as
    // arrived.
    goal.angles.y = 0.21f;
    EXPECT_FALSE(Tamber::Hud::StepGlide(at, goal).arrived) << "the pitch holds it";
    goal = at;
    goal.position.y = 6.06f;
    EXPECT_FALSE(Tamber::Hud::StepGlide(at, goal).arrived) << "a position step of 0.006 holds it";
}

TEST(IntroPages, TheGlideEndsAheadOfTheCarOrBehindItInItsFrame) {
    const pm::Vec3 position{10.0f, 20.0f, 30.0f};
    const pm::Vec3 east{1.0f, 0.0f, 0.0f};
    const pm::Vec3 up{0.0f, 1.0f, 0.0f};
    const Tamber::Hud::tbCameraPose onCar = Tamber::Hud::GlideGoal(false, 0, position, east, up);
    // Half a foot ahead along the car's direction and 4 feet along its up vector. East is a
    // quarter turn, so angles are counted from +z toward +x.
    EXPECT_FLOAT_EQ(onCar.position.x, 10.5f);
    EXPECT_FLOAT_EQ(onCar.position.y, 24.0f);
    EXPECT_NEAR(onCar.angles.x, kPi / 2.0f, 1e-5f);
    const Tamber::Hud::tbCameraPose behind = Tamber::Hud::GlideGoal(false, 2, position, east, up);
    // Looking east and a little down, 40 ft back and 4 up.
    EXPECT_NEAR(behind.angles.x, kPi / 2.0f, 1e-5f);
    EXPECT_NEAR(behind.angles.y, kPi / 32.0f, 1e-5f);
    // The camera sits 40 ft back along its own tilted line of sight, not level with the car.
    // Starting from the point 4 ft up, that is about 39.8 ft behind and 3.9 ft higher, near
    // (-29.8, 27.9).
    EXPECT_NEAR(behind.position.x, 10.0f - 40.0f * std::cos(kPi / 32.0f), 1e-3f);
    EXPECT_NEAR(behind.position.y, 24.0f + 40.0f * std::sin(kPi / 32.0f), 1e-3f);
    const Tamber::Hud::tbCameraPose editor = Tamber::Hud::GlideGoal(true, 0, position, east, up);
    // For the editor just the distance from the car is checked, not the direction.
    EXPECT_NEAR(pm::Length(editor.position - position), 200.0f, 1e-2f);
}

TEST(IntroPages, EachModeAndLevelHasItsPages) {
    EXPECT_EQ(Tamber::Hud::IntroPageOf(0, false), std::optional<std::wstring_view>(L"Intro1/Intro1.xml"));
    // The second argument withholds the page in mode 0, while modes 1 and 2 give theirs even when
    // it is set.
    EXPECT_EQ(Tamber::Hud::IntroPageOf(0, true), std::nullopt);
    EXPECT_EQ(Tamber::Hud::IntroPageOf(1, true),
              std::optional<std::wstring_view>(L"RacingIntro1/RacingIntro1.xml"));
    EXPECT_EQ(Tamber::Hud::IntroPageOf(2, true),
              std::optional<std::wstring_view>(L"Intro1/FreeRideIntro1.xml"));
    EXPECT_EQ(Tamber::Hud::IntroPageOf(3, false),
              std::optional<std::wstring_view>(L"Intro1/EditorIntro1.xml"));
    struct Case {
        int mode;
        int level;
        bool pad;
        const wchar_t* page;
        const wchar_t* text;
    };
    // Modes 0 and 1 choose by level, and the text for level 5 also depends on the pad. Mode 2 gets
    // the turning page at a level where the others need not have one, and mode 3 gets none. A null
    // page marks a case where no page is expected.
    const Case cases[] = {
        {0, 1, false, L"Intro2/Intro2.xml", L""},
        {1, 1, true, L"Intro2/Intro2.xml", L""},
        {0, 4, false, L"Intro3/Intro3.xml",
         L"Pay attention to your Speed.  Remember: You need Energy to Accelerate and Brake!"},
        {1, 5, true, L"Intro3/Intro3.xml",
         L"Some Gems are aligned vertically!  Holding &  locks your Ziruzurs vertical direction; making it "
         L"easier to "
         L"climb or dive!"},
        {0, 5, false, L"Intro3/Intro3.xml",
         L"Some Gems are aligned vertically!  Holding Ctrl locks your Ziruzurs vertical direction; making it "
         L"easier "
         L"to climb or dive!"},
        {0, 12, false, L"Intro3/Intro3.xml",
         L"Destroy only the Boulders in this level!  All the Rides and Buildings are Indestructible!"},
        {0, 6, false, nullptr, nullptr},
        {1, 13, false, nullptr, nullptr},
        {2, 17, false, L"InstructionsTurn/InstructionsTurn.xml", L""},
        {3, 1, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto page = Tamber::Hud::InstructionPageOf(c.mode, c.level, c.pad);
        // The text of such a case is null too and must not be compared, hence the early continue.
        if (c.page == nullptr) {
            EXPECT_EQ(page, std::nullopt) << c.mode << " " << c.level;
            continue;
        }
        ASSERT_TRUE(page.has_value()) << c.mode << " " << c.level;
        EXPECT_EQ(page->page, c.page);
        EXPECT_EQ(page->text, c.text);
    }
}

TEST(IntroPages, TheRideCamerasStartAlongTheStationsExit) {
    EXPECT_FLOAT_EQ(Tamber::Hud::ThirdPersonStart(2, false).x, kPi / 2.0f);
    EXPECT_FLOAT_EQ(Tamber::Hud::ThirdPersonStart(7, false).x, 3.0f * kPi / 2.0f);
    // The angle is compared as the function returns it, not brought into one turn; this one lies
    // below -pi and would wrap to about 2.33.
    EXPECT_FLOAT_EQ(Tamber::Hud::ThirdPersonStart(3, true).x, -3.95317078f);
    EXPECT_FLOAT_EQ(Tamber::Hud::LockedTargetStart(2, true).x, -5.61123371f);
    EXPECT_FLOAT_EQ(Tamber::Hud::LockedTargetStart(2, true).y, kPi / 8.0f);
    // The test of the flight's end expects this same angle on the locked camera's controller, so
    // the two must change together.
    EXPECT_FLOAT_EQ(Tamber::Hud::LockedTargetStart(1, false).x, 2.45619440f);
    EXPECT_FLOAT_EQ(Tamber::Hud::LockedTargetStart(1, false).y, kPi / 16.0f);
}

// A level with the data set's game menu, the level sounds on the null audio
// device and the opening flight playing; keyboard and mouse, no pad.
class IntroPagesGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory has to be in place before the audio manager is initialized, or the manager
        // would open a real device.
        platform::audio::SetDeviceFactory(platform::audio::MakeNullDevice);
        m_Audio.Create<Tamber::Audio::tbAudioManager, Tamber::Audio::tbAudioManagerPlatform>()->Initialize();
        m_Gui.Create<Tamber::GUI::tbGUIManager>()->Init();
        // Key state belongs to the process, so a key left down by another test could skip the
        // opening here.
        platform::input::Keys().ReleaseAll();
    }
    void TearDown() override {
        Tamber::Tamber* root = session.Root();
        // Deletes by name until none is found, so a game is removed even if Start failed half way.
        // The managers go down after that, since a living game still points into the GUI and the
        // sounds.
        while (Tamber::tbIProcess* process = root->FindProcess(L"Game Instance")) {
            root->DeleteProcess(process, 0);
        }
        Tamber::GUI::tbGUIManager::GetInstance()->Shutdown();
        Tamber::Audio::tbAudioManager::GetInstance()->Shutdown();
        m_Gui.Clear();
        m_Audio.Clear();
        platform::audio::SetDeviceFactory({});
        platform::input::Keys().ReleaseAll();
    }

    void Start(const wchar_t* mode) {
        game = session.StartGame(L"Level1", mode, true);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->m_GameMenu, nullptr);
        ASSERT_NE(game->m_OpeningAnimation, nullptr);
        ASSERT_NE(game->m_OpeningAnimation->IsPlaying(), 0);
        ASSERT_FALSE(Tamber::g_LevelSounds.empty());
        // Takes back any earlier play request, so a 1 read later can only come from the sequence
        // under test.
        Voice()->SetPlayRequest(0);
    }
    Tamber::GUI::tbIPage* Page(const char* path) const {
        return game->m_GameMenu->GetPage(game->m_MenuFolder + std::wstring(path, path + std::strlen(path)));
    }
    // The page the menu shows once it has applied a switch.
    Tamber::GUI::tbIPage* Shown() const {
        // Setting a page is only a request until the menu updates. This helper therefore changes
        // the menu although it is const: calling it applies a waiting switch, with no time
        // passing.
        game->m_GameMenu->Update(0);
        return game->m_GameMenu->GetCurrentPage();
    }
    static Tamber::Audio::tbISoundElement* Voice() {
        // The voice is the first level sound: an instance whose first group holds the sound
        // element. Start checks that the list is not empty before using this.
        auto* instance = dynamic_cast<Tamber::tbInstance*>(Tamber::g_LevelSounds.front());
        return dynamic_cast<Tamber::Audio::tbISoundElement*>(instance->GetGroup(0)->GetElement(0));
    }
    // Hands out the live state, so what a test writes here is what the game reads in its next
    // step.
    static tbInputState& Input() { return *Tamber::Input::tbIInputManager::GetInstance()->GetState(0); }
    static void ClearInput() { Input().Reset(); }
    // Runs the sequence until the ride may start, the menu a frame behind as
    // in the game's frame; the frames it took.
    int RunToTheRide(int limit) const {
        int frames = 0;
        // A result equal to the limit can mean the ride did not become ready, so callers compare
        // the count with it or check the flag or page afterwards.
        while (game->m_IntroPagesUp && frames < limit) {
            game->UpdateIntroPages();
            // One test takes the menu away to see the sequence run without it.
            if (game->m_GameMenu != nullptr) {
                game->m_GameMenu->Update(0);
            }
            ++frames;
        }
        return frames;
    }

    Tamber::Testing::tbGameSession session;
    Tamber::tbGame* game = nullptr;

private:
    Tamber::tbManagerOwner m_Audio;
    Tamber::tbManagerOwner m_Gui;
};

TEST_F(IntroPagesGame, AcceleratingThroughTheOpeningSkipsPageVoiceAndGlideThenShowsIntro2) {
    Start(L"Campaign");
    ClearInput();
    Input().Buttons[0] = 1;
    // One frame with accelerate held ends the flight and drops everything that hangs on it: no
    // intro page, no voice, no glide. The sequence itself is still up, because the cameras are not
    // set yet.
    game->UpdateIntroPages();
    EXPECT_EQ(game->m_OpeningAnimation->IsPlaying(), 0);
    EXPECT_FALSE(game->m_OpeningCameraRunning);
    EXPECT_FALSE(game->m_IntroPending) << "no glide";
    EXPECT_TRUE(game->m_IntroPagesUp);
    EXPECT_NE(Shown(), Page("Intro1/Intro1.xml"));
    EXPECT_EQ(Voice()->GetPlayRequest(), 0);

    // The second frame sets up the cameras and ends the sequence. The voice requested now goes
    // with the instruction page, since the opening's own was skipped.
    game->UpdateIntroPages();
    EXPECT_FALSE(game->m_IntroPagesUp);
    EXPECT_EQ(Shown(), Page("Intro2/Intro2.xml"));
    EXPECT_EQ(Voice()->GetPlayRequest(), 1);
    EXPECT_FALSE(Tamber::Input::tbIInputManager::GetInstance()->GetMouseLook());
    // The flag is indexed by level number and keeps this page from coming up again on a restart.
    EXPECT_EQ(game->instructionsShown[1], 1);
}

TEST_F(IntroPagesGame, AHeldMouseButtonDoesNotSkipTheFlightButANewPressDoes) {
    Start(L"Campaign");
    ClearInput();
    Input().Buttons[19] = 1;
    // Down now and down the frame before makes a held button. Clearing the previous state further
    // on turns the same button into a new press, without touching its current state.
    Input().PreviousButtons[19] = 1;
    game->UpdateIntroPages();
    EXPECT_TRUE(game->m_OpeningCameraRunning);
    EXPECT_NE(game->m_OpeningAnimation->IsPlaying(), 0);
    Input().PreviousButtons[19] = 0;
    game->UpdateIntroPages();
    EXPECT_FALSE(game->m_OpeningCameraRunning);
}

TEST_F(IntroPagesGame, EnterPressedAndReleasedBetweenTwoFramesSkipsWithoutAPad) {
    Start(L"Campaign");
    ClearInput();
    game->UpdateIntroPages();
    EXPECT_TRUE(game->m_OpeningCameraRunning);
    platform::input::Keys().OnKey(platform::input::vk::kReturn, true);
    // By the next frame the key is up again, so testing whether it is down would miss it; the
    // press itself has to be remembered until the game asks.
    platform::input::Keys().OnKey(platform::input::vk::kReturn, false);
    game->UpdateIntroPages();
    EXPECT_FALSE(game->m_OpeningCameraRunning);
}

TEST_F(IntroPagesGame, TheFlightsEndShowsTheIntroPageOnceAndPlaysTheVoiceEveryTime) {
    Start(L"Campaign");
    ClearInput();
    // The sequence learns of the flight's end from the animation no longer playing, so stopping it
    // stands for a flight that ran its course.
    game->m_OpeningAnimation->Stop();
    game->UpdateIntroPages();
    EXPECT_FALSE(game->m_OpeningCameraRunning);
    // Set while the glide is still to be done; together with the intro page it tells a finished
    // flight from a skipped one.
    EXPECT_TRUE(game->m_IntroPending);
    EXPECT_TRUE(game->introShown);
    EXPECT_EQ(Shown(), Page("Intro1/Intro1.xml"));
    EXPECT_EQ(Voice()->GetPlayRequest(), 1);

    // The glide carries the camera onto the ride view, then the cameras are set up.
    const int frames = RunToTheRide(400);
    // Covering a tenth of the rest each frame leaves 0.9 to the 20th, about 12 percent of the way,
    // after 20 frames, so a real glide takes longer. Staying under 400 shows that it arrived and
    // did not just hit the limit.
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 400);
    EXPECT_EQ(Shown(), Page("Intro2/Intro2.xml"));
    auto* chase = dynamic_cast<Tamber::Input::tbIControllerLinkedNode*>(game->m_CameraControllerList.at(2));
    ASSERT_NE(chase, nullptr);
    // The same 40 ft at which the glide's goal lies behind the car, so the chase camera takes over
    // at the distance where the glide stopped.
    EXPECT_FLOAT_EQ(chase->GetLinkFactor(), 40.0f);
    EXPECT_FLOAT_EQ(chase->GetLinkVector1().x, 3.0f * kPi / 2.0f);
    auto* locked = dynamic_cast<Tamber::Input::tbIControllerLinkedNode*>(game->m_CameraControllerList.at(1));
    EXPECT_FLOAT_EQ(locked->GetLinkFactor(), 15.0f);
    EXPECT_FLOAT_EQ(locked->GetLinkVector1().x, 2.45619440f);
    // The glide ended on the goal behind the car.
    Tamber::tbICamera* camera = Tamber::tbICameraManager::GetInstance()->GetActiveCamera();
    // The fifth part of the first train is the car the camera follows, so the goal is worked out
    // from it just as the game does.
    Tamber::tbINode* car = game->m_TrainList.front()->parts.at(4)->instance;
    const Tamber::Hud::tbCameraPose goal = Tamber::Hud::GlideGoal(
        false, game->m_DefaultCameraMode, car->GetPosition(), car->GetDirection(), car->GetUp());
    // The glide stops once its step is small enough, not exactly on the goal. A step of 0.006
    // still counts as moving, so less than 0.06 is left per axis at the end.
    EXPECT_LT(pm::Length(camera->GetPosition() - goal.position), 0.1f);

    // A restart glides again but shows no intro page and no instruction page.
    game->m_GameMenu->SetPage(game->m_RidePage, 0.0f);
    // These flags put the sequence back to the start of the glide. The marks left by the first
    // pass stay set, and they are what keeps both pages and the voice away this time.
    game->m_IntroPagesUp = true;
    game->m_IntroPending = true;
    game->m_FirstOpening = false;
    Voice()->SetPlayRequest(0);
    EXPECT_EQ(RunToTheRide(10), 2) << "without the opening hold the camera jumps in one frame";
    EXPECT_EQ(Shown(), game->m_RidePage);
    EXPECT_EQ(Voice()->GetPlayRequest(), 0);
}

TEST_F(IntroPagesGame, FreeRideShowsItsTurningInstructionsOncePerProcess) {
    Start(L"FreeRide");
    ClearInput();
    game->m_OpeningAnimation->Stop();
    // Without the opening hold the glide is a single jump, so ten frames are plenty: one for the
    // flight's end, one for the glide, one for the cameras.
    game->m_FirstOpening = false;
    RunToTheRide(10);
    EXPECT_EQ(Shown(), Page("InstructionsTurn/InstructionsTurn.xml"));
    game->m_GameMenu->SetPage(game->m_RidePage, 0.0f);
    // Called for its effect: it applies the switch back to the ride page, so the second pass
    // starts from there and a page shown again would be noticed.
    Shown();
    game->m_IntroPagesUp = true;
    game->m_IntroPending = true;
    RunToTheRide(10);
    EXPECT_EQ(Shown(), game->m_RidePage);
}

TEST_F(IntroPagesGame, LevelThreeWritesItsTipIntoTheInstructionPage) {
    Start(L"Racing");
    ClearInput();
    game->m_OpeningAnimation->Stop();
    game->m_FirstOpening = false;
    const int level = Tamber::g_LevelIndex;
    // Changed after the level has loaded, so the game stays on Level1 and only what reads the
    // number afterwards, such as the choice of page, sees a 3. It is a global and is put back at
    // the end.
    Tamber::g_LevelIndex = 3;
    RunToTheRide(10);
    EXPECT_EQ(Shown(), Page("Intro3/Intro3.xml"));
    // Several levels share the Intro3 page, so the tip has to be written into its text element
    // when the page is shown; finding the right page alone would not prove that.
    Tamber::GUI::tbIFont* tip = Tamber::GUI::tbGUIManager::GetInstance()->GetFont(L"Intro3 Text2");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(),
              L"Notice the ENERGY bar on the bottom of your screen.  Collecting Gems fills it up!  "
              L"Without Energy, you cannot Accelerate or Brake!");
    Tamber::g_LevelIndex = level;
}

// The flags cover level numbers 0 to 51: another number gets no page and
// writes nothing past them.
TEST_F(IntroPagesGame, ALevelNumberOutsideTheFlagsGetsNoPageAndTheRideStillStarts) {
    Start(L"FreeRide");
    ClearInput();
    game->m_OpeningAnimation->Stop();
    game->m_FirstOpening = false;
    const int level = Tamber::g_LevelIndex;
    // One past the last flag. Free ride is used because it has a turning page to show, so the page
    // staying away comes from the number and not from the mode.
    Tamber::g_LevelIndex = 52;
    RunToTheRide(10);
    EXPECT_FALSE(game->m_IntroPagesUp);
    EXPECT_NE(Shown(), Page("InstructionsTurn/InstructionsTurn.xml"));
    Tamber::g_LevelIndex = level;
}

// Without the game menu, the cameras or the train's fifth part the sequence
// skips those steps with one warning each and the ride still starts.
TEST_F(IntroPagesGame, WhatTheOpeningLacksIsSkippedAndTheRideStillStarts) {
    Start(L"Campaign");
    ClearInput();
    game->m_OpeningAnimation->Stop();
    // The menu and controllers are set aside, not destroyed, so that they can go back before
    // TearDown deletes the game.
    Tamber::GUI::tbIMenu* menu = std::exchange(game->m_GameMenu, nullptr);
    const auto controllers = std::exchange(game->m_CameraControllerList, {});
    auto& parts = game->m_TrainList.front()->parts;
    // Parts from the fourth on are moved into a holding vector, and the resize then drops the
    // emptied slots. Three parts remain, so the fifth one, the camera's anchor, cannot be found.
    auto rear = std::vector(std::make_move_iterator(parts.begin() + 3), std::make_move_iterator(parts.end()));
    parts.resize(3);
    // The warning count belongs to the process; starting from zero leaves just the warnings of
    // this run.
    platform::os::ResetWarningsForTests();
    const int frames = RunToTheRide(10);
    EXPECT_FALSE(game->m_IntroPagesUp);
    EXPECT_EQ(frames, 3) << "the flight's end, the skipped glide, the cameras";
    const int warnings = platform::os::WarningCount();
    EXPECT_GE(warnings, 6) << "two pages, the anchor and four controllers";
    // A second pass lacks the same things again. An unchanged count shows that a warning is given
    // once and not on each attempt.
    game->m_IntroPagesUp = true;
    game->m_IntroPending = true;
    RunToTheRide(10);
    EXPECT_EQ(platform::os::WarningCount(), warnings) << "each once";
    // Appending the held parts behind the three that stayed restores the original order, and the
    // game is whole again for its deletion.
    std::move(rear.begin(), rear.end(), std::back_inserter(parts));
    game->m_CameraControllerList = controllers;
    game->m_GameMenu = menu;
}

}  // namespace
