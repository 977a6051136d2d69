/*
 * These tests cover stunts from recognition to reward, mostly through free functions fed with
 * made-up flight paths. A path turns an angle into a direction and an up vector; riding it frame
 * by frame feeds the recognisers, which keep their progress between frames and report a stunt once
 * enough turning has added up. Separate tests then check the points and message, the statistics
 * and achievements, and the prompt pictures. The last group runs the same roll through the game's
 * own step, where flying, suppression and the open goal decide what the stunt is worth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node/INode.h"
#include "engine/framework/Steam/SteamTables.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/train/StuntRecognition.h"
#include "platform/math/Vector.h"

namespace {

namespace pm = platform::math;
using Tamber::tbGame;
using Tamber::tbStuntInput;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;
// Frames per full turn; the half-frame offset keeps every path off the
// exact vertical, where the heading is undefined.
constexpr int kFramesPerTurn = 64;

// Rodrigues' rotation of v about an axis through the origin. The axis is normalised here, so
// callers may pass any non-zero length.
pm::Vec3 Rotate(const pm::Vec3& v, const pm::Vec3& axis, float angle) {
    const pm::Vec3 k = pm::Normalize(axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + pm::Cross(k, v) * s + k * (pm::Dot(k, v) * (1.0f - c));
}

// The paths below keep both vectors at unit length and at right angles to each other.
struct Pose {
    pm::Vec3 direction;
    pm::Vec3 up;
};
using Path = std::function<Pose(float turned)>;

// A vertical loop heading north, pitching up.
Pose LoopPose(float a) {
    // The angle is negated because a positive turn about +x would push the nose down. After a
    // quarter turn the direction is (0, 1, 0) and up is (0, 0, -1).
    const pm::Vec3 side{1.0f, 0.0f, 0.0f};
    return {Rotate({0.0f, 0.0f, 1.0f}, side, -a), Rotate({0.0f, 1.0f, 0.0f}, side, -a)};
}
// A level circle banked by `bank`, starting at heading `heading`.
Path Circle(float bank, float heading = 0.0f, float pitch = 0.0f) {
    // Captured by value, since the returned path is called long after the parameters are gone.
    return [=](float a) {
        const float h = heading + a;
        // Heading 0 looks along +z and 90 degrees along +x; a positive pitch points the nose down.
        const pm::Vec3 forward{std::cos(pitch) * std::sin(h), -std::sin(pitch),
                               std::cos(pitch) * std::cos(h)};
        // Up is tilted by the same pitch so that it stays perpendicular to forward. The bank is
        // then a turn about forward, which leaves the heading alone.
        const pm::Vec3 up{std::sin(pitch) * std::sin(h), std::cos(pitch), std::sin(pitch) * std::cos(h)};
        return Pose{forward, Rotate(up, forward, bank)};
    };
}
// A roll about the direction, the nose `pitch` below the horizon.
Path Roll(float pitch) {
    return [=](float a) {
        // The direction stays fixed for the whole ride and only up turns, so the heading
        // contributes nothing to the sum. A negative pitch raises the nose.
        const pm::Vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
        const pm::Vec3 up{0.0f, std::cos(pitch), std::sin(pitch)};
        return Pose{forward, Rotate(up, forward, a)};
    };
}

struct Completion {
    int kind;
    // Degrees turned along the path when it completed.
    float turned;
};

// Rides one turn and a quarter of `path` with `input` held every frame.
std::vector<Completion> Ride(const Path& path, const tbStuntInput& input, tbGame::tbStunt* loop = nullptr) {
    // Every recogniser starts fresh on each ride, except a loop the caller passes in, whose
    // progress carries over to the next ride.
    tbGame::tbStunt own;
    tbGame::tbStunt corkscrew;
    tbGame::tbStunt barrelRoll;
    tbGame::tbStunt helix;
    const Tamber::tbStuntRecognisers recognisers{loop != nullptr ? *loop : own, corkscrew, barrelRoll, helix};
    std::vector<Completion> completed;
    // 64 * 5 / 4 is 80 frames, or 450 degrees: enough to pass 315 and then go on turning, so a
    // stunt reported twice would show up.
    for (int frame = 0; frame < kFramesPerTurn * 5 / 4; ++frame) {
        // Frame 0 stands at 2.8125 degrees and each further frame adds 5.625.
        const float a = (static_cast<float>(frame) + 0.5f) * 2.0f * kPi / kFramesPerTurn;
        const Pose pose = path(a);
        // One frame can complete several stunts, so every kind returned is recorded with the same
        // angle.
        for (const int kind :
             Tamber::RecogniseStunts(recognisers, Tamber::StuntAngles(pose.direction, pose.up), input)) {
            completed.push_back({kind, a / kDegree});
        }
    }
    return completed;
}

// A negative y is the stick pulled back, a positive one the stick pushed forward. Triggers and
// buttons keep their defaults.
tbStuntInput Stick(float x, float y) {
    return {.x = x, .y = y};
}

struct StuntCase {
    const char* name;
    Path path;
    tbStuntInput input;
    // -1: nothing completes.
    int kind;
};

TEST(StuntRecognitionTest, EachStuntCompletesOnceAfterTurningThroughThreeHundredAndFifteenDegrees) {
    const tbStuntInput rightTrigger{.rightTrigger = true};
    // The same path gives different stunts depending on the input. In a roll, one trigger with the
    // stick back or forward makes a corkscrew, the trigger alone a barrel roll, and both triggers
    // nothing. The steepness of the nose then separates the plain barrel roll at 60 degrees from
    // the diving and climbing ones at 80. A circle needs button 3 with the stick to the side to
    // count as a helix.
    const std::vector<StuntCase> cases = {
        {"loop, stick back", LoopPose, Stick(0.0f, -0.6f), Tamber::kStuntLoop},
        {"loop, stick forward", LoopPose, Stick(0.0f, 0.6f), Tamber::kStuntOutsideLoop},
        {"loop, stick at an angle", LoopPose, Stick(0.3f, -0.6f), -1},
        {"loop, stick held 0.51 by an arrow key", LoopPose, Stick(0.0f, -0.51f), Tamber::kStuntLoop},
        {"banked circle", Circle(45.0f * kDegree), Stick(0.0f, -0.6f), Tamber::kStuntInclineLoop},
        {"banked circle, stick forward", Circle(45.0f * kDegree), Stick(0.0f, 0.6f),
         Tamber::kStuntOutsideInclineLoop},
        {"roll, right trigger, stick back",
         Roll(0.0f),
         {.y = -0.6f, .rightTrigger = true},
         Tamber::kStuntRightCorkscrew},
        {"roll, right trigger, stick forward",
         Roll(0.0f),
         {.y = 0.6f, .rightTrigger = true},
         Tamber::kStuntOutsideRightCorkscrew},
        {"roll, left trigger, stick back",
         Roll(0.0f),
         {.y = -0.6f, .leftTrigger = true},
         Tamber::kStuntLeftCorkscrew},
        {"roll, left trigger, stick forward",
         Roll(0.0f),
         {.y = 0.6f, .leftTrigger = true},
         Tamber::kStuntOutsideLeftCorkscrew},
        {"roll, both triggers", Roll(0.0f), {.rightTrigger = true, .leftTrigger = true}, -1},
        {"roll, both triggers, stick back",
         Roll(0.0f),
         {.y = -0.6f, .rightTrigger = true, .leftTrigger = true},
         -1},
        {"roll, right trigger", Roll(0.0f), rightTrigger, Tamber::kStuntBarrelRoll},
        {"roll, right trigger, stick back without button 3",
         Roll(0.0f),
         {.y = -0.6f, .button3 = false, .rightTrigger = true},
         Tamber::kStuntRightCorkscrew},
        {"roll nose down 80 degrees", Roll(80.0f * kDegree), rightTrigger, Tamber::kStuntDivingBarrelRoll},
        {"roll nose up 80 degrees",
         Roll(-80.0f * kDegree),
         {.leftTrigger = true},
         Tamber::kStuntClimbingBarrelRoll},
        {"roll nose down 60 degrees", Roll(60.0f * kDegree), rightTrigger, Tamber::kStuntBarrelRoll},
        {"flat circle, button 3, stick right",
         Circle(0.0f),
         {.x = 0.6f, .button3 = true},
         Tamber::kStuntHelix},
        {"circle at pitch 50, button 3",
         Circle(0.0f, 0.0f, 50.0f * kDegree),
         {.x = -0.6f, .button3 = true},
         Tamber::kStuntTallHelix},
        {"flat circle, stick right without button 3", Circle(0.0f), Stick(0.6f, 0.0f), -1},
        {"flat circle, no input", Circle(0.0f), {}, -1},
    };
    for (const StuntCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Completion> completed = Ride(c.path, c.input);
        if (c.kind < 0) {
            // The streamed part is evaluated only when the expectation fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(completed.empty()) << completed.front().kind;
            continue;
        }
        // Stops the whole test when the count is wrong, because the checks below index the first
        // entry.
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_EQ(completed[0].kind, c.kind);
        // The first frame only starts the sum.
        EXPECT_GE(completed[0].turned, 315.0f);
        // Counted from frame 0, 315 degrees are 56 steps, so the earliest completion is at 317.8.
        // The upper bound leaves three more frames.
        EXPECT_LT(completed[0].turned, 340.0f);
    }
}

TEST(StuntRecognitionTest, ALoopBegunRolledOnItsSideStartsOnlyOnceTheTrainIsUprightAgain) {
    tbGame::tbStunt loop;
    // A quarter turn on its side first: nothing starts.
    EXPECT_TRUE(Ride(Circle(90.0f * kDegree), Stick(0.0f, -0.6f), &loop).empty());
    // State 0 is a recogniser that has not started. The same object goes into the next ride, so
    // the loop there has to begin from this state.
    EXPECT_EQ(loop.state, 0);
    // Upright, the same held stick starts the loop, which then completes.
    const std::vector<Completion> completed = Ride(LoopPose, Stick(0.0f, -0.6f), &loop);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].kind, Tamber::kStuntLoop);
}

// The rides start half a turn apart, so the heading comes through north after 90 degrees in one
// and after 270 in the other. A heading angle that wraps on the way must not add a jump to the
// sum, so both have to complete at the same point.
TEST(StuntRecognitionTest, AHelixThroughHeadingNorthSumsAsOneAnywhereElse) {
    const tbStuntInput helix{.x = 0.6f, .button3 = true};
    const std::vector<Completion> throughNorth = Ride(Circle(0.0f, -90.0f * kDegree), helix);
    const std::vector<Completion> elsewhere = Ride(Circle(0.0f, 90.0f * kDegree), helix);
    ASSERT_EQ(throughNorth.size(), 1u);
    ASSERT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(throughNorth[0].kind, Tamber::kStuntHelix);
    EXPECT_FLOAT_EQ(throughNorth[0].turned, elsewhere[0].turned);
}

TEST(StuntAwardTest, PointsTimesTheMultiplierAndDoubledForTheOpenGoal) {
    // An Outside Loop is worth 500, so 500 * 4 for the multiplier * 2 for the goal makes 4000. The
    // third argument is the time left on the goal.
    const Tamber::tbStuntAward goal = Tamber::AwardStunt(Tamber::kStuntOutsideLoop, 4, 10.0f, 4);
    EXPECT_TRUE(goal.goalCompleted);
    EXPECT_EQ(goal.score, 4000);
    EXPECT_EQ(goal.message, "Outside Loop! 4000 Points!");
    // An Outside Loop does not meet an Incline Loop goal, nor a goal whose time is up.
    const Tamber::tbStuntAward other = Tamber::AwardStunt(Tamber::kStuntOutsideLoop, 5, 10.0f, 1);
    EXPECT_FALSE(other.goalCompleted);
    EXPECT_EQ(other.message, "Outside Loop! 500 Points!");
    EXPECT_FALSE(Tamber::AwardStunt(Tamber::kStuntOutsideLoop, 4, 0.0f, 1).goalCompleted);
    EXPECT_FALSE(Tamber::AwardStunt(Tamber::kStuntInclineLoop, 4, 10.0f, 1).goalCompleted);
    // The barrel roll's 100 points are doubled by goal 3. A goal of -1 means none is open, so the
    // diving roll's 1000 are its plain points.
    EXPECT_EQ(Tamber::AwardStunt(Tamber::kStuntBarrelRoll, 3, 1.0f, 1).message, "Barrel Roll! 200 Points!");
    EXPECT_EQ(Tamber::AwardStunt(Tamber::kStuntDivingBarrelRoll, -1, 0.0f, 1).message,
              "Diving Barrel Roll! 1000 Points!");
}

// Records what the counting reports through its two callbacks, in the order of the calls.
struct Counted {
    std::vector<std::pair<int, float>> stats;
    std::vector<int> unlocked;
};

// The table is changed in place and keeps its counts from call to call, while the record returned
// covers this one stunt only.
Counted Count(int kind, std::vector<Tamber::Framework::tbSteamStat>& table) {
    Counted counted;
    Tamber::CountStunt(
        kind, &table, [&](int stat, float value) { counted.stats.emplace_back(stat, value); },
        [&](int achievement) { counted.unlocked.push_back(achievement); });
    return counted;
}

TEST(StuntStatsTest, LoopsCountAndUnlockTheRingmasterFromTheFiftiethOn) {
    std::vector<Tamber::Framework::tbSteamStat> table = Tamber::Framework::MakeSteamStats();
    // The three loops below take the count to 49, 50 and 51. Achievement 0 comes with each of
    // them, and 5 joins it from 50 on. Neither is held back for having been reported before, so
    // repeated unlocks are normal here.
    table[11].value = 48.0f;
    EXPECT_EQ(Count(Tamber::kStuntLoop, table).unlocked, (std::vector<int>{0}));
    const Counted fiftieth = Count(Tamber::kStuntLoop, table);
    EXPECT_EQ(fiftieth.stats, (std::vector<std::pair<int, float>>{{11, 50.0f}}));
    EXPECT_EQ(fiftieth.unlocked, (std::vector<int>{5, 0}));
    EXPECT_EQ(Count(Tamber::kStuntLoop, table).unlocked, (std::vector<int>{5, 0}));
    EXPECT_EQ(table[11].value, 51.0f);
}

TEST(StuntStatsTest, OnlyTheirOwnStuntsCountTowardsEachStat) {
    std::vector<Tamber::Framework::tbSteamStat> table = Tamber::Framework::MakeSteamStats();
    // Left corkscrews and incline loops report no statistic, although the right corkscrew and the
    // outside variants do.
    EXPECT_TRUE(Count(Tamber::kStuntLeftCorkscrew, table).stats.empty());
    EXPECT_TRUE(Count(Tamber::kStuntInclineLoop, table).stats.empty());
    EXPECT_EQ(Count(Tamber::kStuntRightCorkscrew, table).stats,
              (std::vector<std::pair<int, float>>{{12, 1.0f}}));
    EXPECT_EQ(Count(Tamber::kStuntOutsideLeftCorkscrew, table).stats,
              (std::vector<std::pair<int, float>>{{14, 1.0f}}));
    EXPECT_EQ(Count(Tamber::kStuntBarrelRoll, table).unlocked, (std::vector<int>{1}));
    // Set one short of the threshold, so the next right corkscrew makes 15 and unlocks achievement
    // 2. Statistic 14 works the same way: 99 becomes 100, and outside stunts of different kinds
    // share it.
    table[12].value = 14.0f;
    EXPECT_EQ(Count(Tamber::kStuntRightCorkscrew, table).unlocked, (std::vector<int>{2}));
    table[14].value = 99.0f;
    EXPECT_EQ(Count(Tamber::kStuntOutsideInclineLoop, table).unlocked, (std::vector<int>{9}));
}

TEST(StuntPromptTest, TheKeyboardShowsTheGoalsPictureMirroredWithTheInvertedStick) {
    float time = 0.0f;
    // The arguments after the stunt are joystick in use and stick inverted. Picture 16 lies inside
    // the range to hide, 0 to 25, so hiding has to come before showing or the prompt would vanish.
    const Tamber::tbStuntPrompt mirrored =
        Tamber::StuntPromptFor(Tamber::kStuntBarrelRoll, false, true, time);
    EXPECT_EQ(mirrored.shown, (std::vector<int>{16}));
    EXPECT_EQ(mirrored.hideFrom, 0);
    EXPECT_EQ(mirrored.hideCount, 26);
    EXPECT_EQ(Tamber::StuntPromptFor(Tamber::kStuntBarrelRoll, false, false, time).shown,
              (std::vector<int>{3}));
    const Tamber::tbStuntPrompt none = Tamber::StuntPromptFor(-1, true, false, time);
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(none.hideCount, 22);
}

TEST(StuntPromptTest, TheJoystickLoopCyclesTheFourDownPicturesAndStartsAgainAtZeroPointEight) {
    // Down1 to Down4 are pictures 1 to 4; LeftUnpressed 9 and RightUnpressed 14 stay.
    const std::vector<std::pair<float, int>> frames = {
        {0.1f, 1}, {0.22f, 2}, {0.27f, 3}, {0.5f, 4}, {0.81f, 1}};
    for (const auto& [at, down] : frames) {
        // A copy, because the function takes the time by reference and may set it back to 0.
        float time = at;
        const Tamber::tbStuntPrompt prompt = Tamber::StuntPromptFor(Tamber::kStuntLoop, true, false, time);
        EXPECT_EQ(prompt.shown, (std::vector<int>{9, 14, down})) << at;
        EXPECT_EQ(prompt.hideFrom, 1);
        EXPECT_EQ(prompt.hideCount, 21);
        // Below 0.8 the time comes back unchanged: the function does not advance it, it only
        // restarts the cycle. At 0.81 it returns 0 and the first picture again.
        EXPECT_EQ(time, at < 0.8f ? at : 0.0f);
    }
    // Inverted, the loop shows the Up pictures (16 to 19).
    float time = 0.5f;
    EXPECT_EQ(Tamber::StuntPromptFor(Tamber::kStuntLoop, true, true, time).shown,
              (std::vector<int>{9, 14, 19}));
    // The incline loop's second phase holds Right4 (13) with a Down picture.
    time = 0.87f;
    // At 0.87 the plain loop would already have started again, so the incline loop runs on a
    // longer cycle.
    EXPECT_EQ(Tamber::StuntPromptFor(Tamber::kStuntInclineLoop, true, false, time).shown,
              (std::vector<int>{9, 13, 2}));
}

// The game's own stunt step on its flying train.
class StuntGameTest : public ::testing::Test {
protected:
    // The report and the input state are shared by the whole program, so points or a held trigger
    // from an earlier test would otherwise leak in. Stunts count only in flight, so the train is
    // put there by hand.
    void SetUp() override {
        Tamber::g_Report = {};
        game->m_TrainFlying = true;
        state = Tamber::Input::tbIInputManager::GetInstance()->GetState(0);
        state->Reset();
    }
    void TearDown() override { Tamber::g_SuppressScoring = 0; }
    // Turns the lead part through a full roll, a step a frame.
    void RollLead() const {
        // The game reads the stunt angles from the front part's node, so turning that node is
        // enough to fly a roll; the train itself does not move along.
        Tamber::tbINode* lead = game->m_TrainList.front()->parts.front()->node;
        const Path roll = Roll(0.0f);
        // Exactly one turn: the roll can complete from frame 56 on, and what remains is far too
        // little for a second one.
        for (int frame = 0; frame < kFramesPerTurn; ++frame) {
            const Pose pose = roll((static_cast<float>(frame) + 0.5f) * 2.0f * kPi / kFramesPerTurn);
            lead->SetDirection(pose.direction);
            lead->SetUp(pose.up);
            game->UpdateTutorialPrompts();
        }
    }

    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    Tamber::Input::tbInputState* state = nullptr;
};

TEST_F(StuntGameTest, ABarrelRollInFlightScoresItsPointsTimesTheMultiplierAndCounts) {
    Tamber::g_Report.Multiplier = 4;
    // A full bar: turning without scoring drains it, and an empty one would
    // halve the multiplier before the roll ends.
    Tamber::g_Report.MultiplierBar = 1.0f;
    // Written straight into the input state; the roll below does no input polling of its own that
    // would replace it.
    state->RightTrigger = 1000.0f;
    RollLead();
    // 100 points for the barrel roll times the multiplier of 4, with no goal open to double it.
    EXPECT_EQ(Tamber::g_Report.Score, 400);
    EXPECT_EQ(Tamber::g_Report.Stunts, 1);
    EXPECT_EQ(game->m_BarrelRollStunt.state, 1);
}

TEST_F(StuntGameTest, TheOpenGoalsStuntScoresDoubleAndCompletesTheGoal) {
    game->m_PendingStuntGoal = Tamber::kStuntBarrelRoll;
    // A goal counts only while time is left on it, so this has to outlast the roll. On completion
    // the same field becomes the timer of the notice.
    game->m_StuntGoalTime = 5.0f;
    state->RightTrigger = 1000.0f;
    RollLead();
    EXPECT_EQ(Tamber::g_Report.Score, 200);
    EXPECT_EQ(game->m_PendingStuntGoal, -1);
    // "Completed" shows for three seconds from the frame the roll completed,
    // counted down since.
    EXPECT_LT(game->m_StuntGoalTime, 3.0f);
    // At most seven steps follow the earliest completion at frame 56, so little of the three
    // seconds can have run off.
    EXPECT_GT(game->m_StuntGoalTime, 2.5f);
}

TEST_F(StuntGameTest, NothingScoresOnTheTrackOrWhileScoringIsSuppressed) {
    state->RightTrigger = 1000.0f;
    // The first roll is made on the track and the second in flight with scoring suppressed, so
    // each condition is tested alone. The recogniser must still be at 0 afterwards; progress kept
    // from either roll could complete a stunt later that was never flown.
    game->m_TrainFlying = false;
    RollLead();
    game->m_TrainFlying = true;
    Tamber::g_SuppressScoring = 1;
    RollLead();
    EXPECT_EQ(Tamber::g_Report.Score, 0);
    EXPECT_EQ(Tamber::g_Report.Stunts, 0);
    EXPECT_EQ(game->m_BarrelRollStunt.state, 0);
}

}  // namespace
