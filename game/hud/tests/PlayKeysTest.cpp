/*
 * Covers the in-play keys and the ride camera at two levels. The first tests call the free
 * functions for track style, easing step and camera target directly and compare them with tables.
 * The fixture tests start a real level, write button states into the input manager, run
 * UpdatePauseMenu once per simulated frame and read the result back from the game's fields. Start
 * must come before any button is set, because it ends by releasing them all. The energy in
 * g_Report and the g_SuppressScoring flag are globals, so the tests that depend on them set them
 * after Start.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/hud/PlayKeys.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"

namespace {

namespace pm = platform::math;
namespace Hud = Tamber::Hud;
using Tamber::tbGame;

constexpr float kPi = std::numbers::pi_v<float>;

// Turns a colour into a type that compares as a whole, so one EXPECT_EQ checks all four channels
// exactly.
std::array<float, 4> Rgba(const pm::Vec4& colour) {
    return {colour.x, colour.y, colour.z, colour.w};
}

// One row of key states and surroundings with the style they must give: 0 for none, 2 for
// accelerating and 4 for braking.
struct StyleCase {
    bool accelerate;
    bool brake;
    float energy;
    int mode;
    float height;
    int wanted;
};

TEST(PlayKeyRules, TheEnergyKeysAskForAStyleOnlyWithEnergyOrInFreeRide) {
    // With energy, accelerating wins when both keys are down. Without energy the campaign refuses
    // both keys, while free ride still brakes at any height listed and accelerates only below 500:
    // 499 gives 2 and 500 gives 0. The row with both keys at 600 gives 4, because the refused
    // acceleration must fall through to the brake instead of ending the choice.
    const StyleCase cases[] = {
        {true, false, 0.5f, Tamber::kModeCampaign, 0.0f, 2},
        {false, true, 0.5f, Tamber::kModeCampaign, 0.0f, 4},
        {true, true, 0.5f, Tamber::kModeCampaign, 0.0f, 2},
        {true, false, 0.0f, Tamber::kModeCampaign, 0.0f, 0},
        {false, true, 0.0f, Tamber::kModeCampaign, 0.0f, 0},
        {true, false, 0.0f, Tamber::kModeFreeRide, 499.0f, 2},
        {true, false, 0.0f, Tamber::kModeFreeRide, 500.0f, 0},
        {false, true, 0.0f, Tamber::kModeFreeRide, 900.0f, 4},
        {true, true, 0.0f, Tamber::kModeFreeRide, 600.0f, 4},
        {false, false, 1.0f, Tamber::kModeCampaign, 0.0f, 0},
    };
    // EXPECT and not ASSERT, so a failing row does not hide the rows after it; the message prints
    // the inputs because the rows have no names.
    for (const StyleCase& c : cases) {
        EXPECT_EQ(Hud::WantedTrackStyle(c.accelerate, c.brake, c.energy, c.mode, c.height), c.wanted)
            << c.accelerate << c.brake << " energy " << c.energy << " mode " << c.mode << " height "
            << c.height;
    }
}

TEST(PlayKeyRules, AnEasingStepIsThreePercentAtLeastThreeThousandthsAndNeverOvershoots) {
    // Starts as true so that the first EXPECT_FALSE proves the function writes the flag even when
    // it has not arrived.
    bool reached = true;
    EXPECT_FLOAT_EQ(Hud::EaseToward(0.0f, 1.0f, reached), 0.03f);
    EXPECT_FALSE(reached);
    EXPECT_FLOAT_EQ(Hud::EaseToward(0.05f, 0.0f, reached), 0.047f) << "the least step, downwards";
    EXPECT_FALSE(reached);
    EXPECT_FLOAT_EQ(Hud::EaseToward(0.2f, 0.201f, reached), 0.201f) << "0.001 short moves 0.001";
    EXPECT_TRUE(reached);
    EXPECT_FLOAT_EQ(Hud::EaseToward(40.0f, 40.0f, reached), 40.0f);
    EXPECT_TRUE(reached);
}

// A situation with the pitch in radians and the distance it must lead to. Members a row does not
// name keep the defaults of tbEasingSituation, so a row shows only what matters to its case.
struct TargetCase {
    const char* what;
    Hud::tbEasingSituation at;
    float pitch;
    float distance;
};

TEST(PlayKeyRules, TheCameraTargetsFollowThePieceTheTrainIsOn) {
    // The rows that use the three special lists put the train at index 2. So 73 and 76 at index 3
    // are the piece just ahead, and 43 at index 2 is the piece under the train.
    const std::vector<int> plain{1, 1, 1, 1, 1, 1};
    const std::vector<int> rideAhead{1, 1, 1, 73, 1, 1};
    const std::vector<int> largeAhead{1, 1, 1, 76, 1, 1};
    const std::vector<int> acceleratorHere{1, 1, 43, 1, 1, 1};
    // Many rows are pairs that differ in one condition. A replay takes its distance from the
    // speed, 100 at 30 and 15 at 20, even with runState 3. Plain riding takes the chase distance,
    // but a linked track, the editor or index 1 brings back pi/64 and 40. Laying track lifts the
    // limit on the first pieces, so index 1 then gives pi/8 at the chase distance, until the link
    // changes that to pi/16 and 15.
    const TargetCase cases[] = {
        {"a fast replay",
         {.replay = true, .trainSpeed = 30.0f, .runState = 3, .splineIndex = 2, .presets = plain},
         kPi / 16.0f,
         100.0f},
        {"a slow replay", {.replay = true, .trainSpeed = 20.0f, .presets = plain}, kPi / 16.0f, 15.0f},
        {"riding on plain track",
         {.runState = 3, .splineIndex = 2, .presets = plain, .chaseDistance = 50.0f},
         kPi / 8.0f,
         50.0f},
        {"riding after the link",
         {.runState = 3, .splineIndex = 2, .presets = plain, .trackLinked = true},
         kPi / 64.0f,
         40.0f},
        {"a ride piece ahead", {.runState = 3, .splineIndex = 2, .presets = rideAhead}, kPi / 64.0f, 25.0f},
        {"the large ride piece ahead",
         {.runState = 3, .splineIndex = 2, .presets = largeAhead},
         kPi / 14.0f,
         40.0f},
        {"on an accelerator",
         {.runState = 3, .splineIndex = 2, .presets = acceleratorHere},
         kPi / 64.0f,
         40.0f},
        {"on the first pieces", {.runState = 3, .splineIndex = 1, .presets = plain}, kPi / 64.0f, 40.0f},
        {"laying track",
         {.runState = 3, .splineIndex = 1, .presets = plain, .layingTrack = true, .chaseDistance = 100.0f},
         kPi / 8.0f,
         100.0f},
        {"laying track after the link",
         {.runState = 3, .splineIndex = 1, .presets = plain, .layingTrack = true, .trackLinked = true},
         kPi / 16.0f,
         15.0f},
        {"the editor",
         {.runState = 3, .splineIndex = 2, .presets = plain, .mode = Tamber::kModeEditor},
         kPi / 64.0f,
         40.0f},
        {"at the station", {.runState = 0, .splineIndex = 0, .presets = plain}, kPi / 32.0f, 40.0f},
    };
    for (const TargetCase& c : cases) {
        const Hud::tbEasingTargets targets = Hud::EasingTargets(c.at);
        EXPECT_FLOAT_EQ(targets.pitch, c.pitch) << c.what;
        EXPECT_FLOAT_EQ(targets.distance, c.distance) << c.what;
    }
}

// A Campaign or FreeRide level whose glider flies off the end of the built
// track, laying a piece of its own, with no game controller.
class PlayKeysTest : public ::testing::Test {
protected:
    // Puts a flying glider on the last node of the track and lays one piece from there, which is
    // the state the key tests begin in. It returns void because ASSERT_NE can only be used in such
    // a function.
    void Start(const wchar_t* mode) {
        game = session.StartGame(L"Level1", mode);
        ASSERT_NE(game, nullptr);
        // UpdatePauseMenu ignores the keys while the intro pages are up, so without this line the
        // tests would see no reaction.
        game->m_IntroPagesUp = false;
        head = session.Root()->CreateNode(L"Test Glider");
        // Read before AppendTrackPiece, since the new piece may become the back of the list and
        // the glider has to stand at the end of the old one.
        Tamber::tbISpline* end = game->m_TrackPieceList.back()->spline;
        const pm::Vec3 position = end->GetNode(end->GetNodeCount() - 1)->GetPosition();
        head->SetPosition(position);
        head->SetDirection({-1.0f, 0.0f, 0.0f});
        head->SetUp({0.0f, 1.0f, 0.0f});
        game->m_GliderNode = head;
        game->m_TrainFlying = true;
        game->m_GrowthStep = 100;
        game->m_LastGrowthPoint = position;
        game->m_LastSupportPoint = position;
        game->AppendTrackPiece();
        // Comes last, so a test presses its keys after Start and begins from a clear state.
        Release();
    }
    // The live state of controller 0, returned by reference so that a write here is what the game
    // reads in its next update.
    static Tamber::Input::tbInputState& State() {
        return *Tamber::Input::tbIInputManager::GetInstance()->GetState(0);
    }
    // Every button up now and in the previous poll.
    static void Release() {
        for (int b = 0; b < Tamber::Input::tbInputState::kButtonCount; ++b) {
            State().Buttons[b] = 0;
            State().PreviousButtons[b] = 0;
        }
    }
    // Down now but up in the previous poll, which is what counts as a new press.
    static void Press(int button) {
        State().Buttons[button] = 1;
        State().PreviousButtons[button] = 0;
    }
    // Down in both polls, so the key is held without being newly pressed. The energy keys act on
    // this state, while the link keys need Press.
    static void Hold(int button) {
        State().Buttons[button] = 1;
        State().PreviousButtons[button] = 1;
    }
    // The flag is a global that outlasts the level, so the replay test would otherwise leave it
    // set for the tests that follow.
    void TearDown() override { Tamber::g_SuppressScoring = 0; }

    Tamber::Testing::tbGameSession session;
    // Both pointers are borrowed: the fixture never deletes the game or the glider node.
    tbGame* game = nullptr;
    Tamber::tbINode* head = nullptr;
};

// A press moves the selection between -1 and 0, and the bridge is tinted to match: blue for 0, red
// for -1.
TEST_F(PlayKeysTest, LinkKeysSwitchTheChoiceAndTintTheBridgeOnceEachPress) {
    Start(L"Campaign");
    ASSERT_NE(game->m_RailBridgeTexture, nullptr);
    ASSERT_EQ(game->m_LinkSelection, -1);
    Press(Hud::kLinkToggleAltButton);
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_LinkSelection, 0);
    EXPECT_EQ(Rgba(game->m_RailBridgeTexture->GetConstant()), (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}))
        << "blue";
    Hold(Hud::kLinkToggleAltButton);
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_LinkSelection, 0) << "a held key is no new press";

    Release();
    Press(Hud::kLinkToggleButton);
    Press(Hud::kLinkToggleAltButton);
    // The first half left the selection at 0, so it is put back to -1. The two presses then go
    // from -1 to 0 and back again. The texture was blue until now, so red shows that it was tinted
    // anew.
    game->m_LinkSelection = -1;
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_LinkSelection, -1) << "two presses in a frame switch twice";
    EXPECT_EQ(Rgba(game->m_RailBridgeTexture->GetConstant()), (std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f}))
        << "red";
}

TEST_F(PlayKeysTest, InACampaignReplayTheLinkKeysDoNothing) {
    Start(L"Campaign");
    // In the campaign this flag is what makes the level count as a replay here.
    Tamber::g_SuppressScoring = 1;
    // A grey that matches neither the blue nor the red tint, so a tint of either kind would show
    // in the last check.
    game->m_RailBridgeTexture->SetConstant({0.5f, 0.5f, 0.5f, 1.0f});
    Press(Hud::kLinkToggleAltButton);
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_LinkSelection, -1);
    EXPECT_EQ(Rgba(game->m_RailBridgeTexture->GetConstant()), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST_F(PlayKeysTest, WithoutEnergyTheCampaignDoesNotAccelerateAndKeepsTheWarningUp) {
    Start(L"Campaign");
    Tamber::g_Report.Energy = 0.0f;
    game->m_TrackStyle = 0;
    Hold(Hud::kAccelerateButton);
    // The timer is set to 0, 0.25 and 0.5 before the three updates and must come out as 2 each
    // time. This shows that a held key renews the warning in every frame and does not wait for it
    // to run out.
    for (int frame = 0; frame < 3; ++frame) {
        game->m_OutOfEnergyTimer = 0.25f * static_cast<float>(frame);
        game->UpdatePauseMenu();
        EXPECT_EQ(game->m_TrackStyle, 0) << frame;
        EXPECT_FLOAT_EQ(game->m_OutOfEnergyTimer, 2.0f) << frame;
    }
    // With energy the same key accelerates; out of it again, the style ends.
    Tamber::g_Report.Energy = 0.5f;
    // The key state is unchanged since the loop, so energy alone switches the style from 0 to 2
    // and then back to 0.
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_TrackStyle, 2);
    Tamber::g_Report.Energy = 0.0f;
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_TrackStyle, 0);
    Release();
    // Cleared by hand because the refusal just before set it to 2, which would hide whether this
    // update raises the warning.
    game->m_OutOfEnergyTimer = 0.0f;
    game->UpdatePauseMenu();
    EXPECT_FLOAT_EQ(game->m_OutOfEnergyTimer, 0.0f) << "no key held, no warning";
}

// The height is that of the first part of the first train. Without energy the key works below 500;
// at 600 the style drops to 0 and the same warning as in the campaign appears.
TEST_F(PlayKeysTest, FreeRideAcceleratesWithoutEnergyBelowFiveHundred) {
    Start(L"FreeRide");
    Tamber::g_Report.Energy = 0.0f;
    game->m_TrackStyle = 0;
    Tamber::tbINode* car = game->m_TrainList.front()->parts.front()->node;
    // Guards the starting condition: a level that placed the car higher would fail the first check
    // for the wrong reason.
    ASSERT_LT(car->GetPosition().y, 500.0f);
    Hold(Hud::kAccelerateButton);
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_TrackStyle, 2);
    pm::Vec3 high = car->GetPosition();
    high.y = 600.0f;
    car->SetPosition(high);
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_TrackStyle, 0);
    EXPECT_FLOAT_EQ(game->m_OutOfEnergyTimer, 2.0f);
}

TEST_F(PlayKeysTest, NothingHappensWhileTheIntroPagesAreUp) {
    Start(L"Campaign");
    // Set after Start, which clears it. Both key groups are then primed to act: otherwise the
    // press would select 0 and the held key without energy would set the timer to 2.
    game->m_IntroPagesUp = true;
    Press(Hud::kLinkToggleAltButton);
    Tamber::g_Report.Energy = 0.0f;
    Hold(Hud::kAccelerateButton);
    game->m_OutOfEnergyTimer = 0.0f;
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_LinkSelection, -1);
    EXPECT_FLOAT_EQ(game->m_OutOfEnergyTimer, 0.0f);
}

// Pitch and distance ease separately, and m_CameraAutoAdjust stays on until both have arrived.
TEST_F(PlayKeysTest, TheRideCameraEasesItsPitchAndDistanceAndStopsOnArrival) {
    Start(L"Campaign");
    game->m_CameraMode = 2;
    game->m_ChaseDistance = 50.0f;
    game->m_StationLinked = false;
    game->m_TrainList.front()->state = Tamber::kTrainRiding;
    // Index 2 matches the camera mode set above, so this is the controller the update moves. The
    // cast reaches the interface that holds the link angles and distance.
    auto* chase = dynamic_cast<Tamber::Input::tbIControllerLinkedNode*>(game->m_CameraControllerList[2]);
    ASSERT_NE(chase, nullptr);
    // Laying track on the first pieces: pi/8 at the chase distance.
    pm::Vec3 angles = chase->GetLinkVector2();
    angles.y = kPi / 8.0f - 0.001f;
    chase->SetLinkVector2(&angles);
    chase->SetLinkFactor(60.0f);
    game->m_CameraAutoAdjust = true;
    game->UpdatePauseMenu();
    EXPECT_FLOAT_EQ(chase->GetLinkVector2().y, kPi / 8.0f) << "0.001 short moves 0.001";
    // The gap from 60 to 50 is 10, and 3% of it is 0.3. The pitch has already arrived, but the
    // distance has not, so the adjustment must still be on.
    EXPECT_FLOAT_EQ(chase->GetLinkFactor(), 59.7f);
    EXPECT_TRUE(game->m_CameraAutoAdjust);
    // The distance needs about 185 frames: some 150 steps of 3% until the gap is near 0.1, then
    // about 33 of the least step, 0.003. The limit of 400 only stops a camera that never arrives
    // from looping forever.
    for (int frame = 0; frame < 400 && game->m_CameraAutoAdjust; ++frame) {
        game->UpdatePauseMenu();
    }
    EXPECT_FALSE(game->m_CameraAutoAdjust);
    EXPECT_FLOAT_EQ(chase->GetLinkFactor(), 50.0f);
}

}  // namespace
