#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/core/tests/GameSession.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/input/KeyState.h"
#include "platform/input/VirtualKeys.h"

namespace {

using Tamber::tbGame;

class RideTest : public ::testing::Test {
protected:
    void RunFrames(int frames) const {
        for (int i = 0; i < frames; ++i) {
            session.Root()->Update();
            session.Root()->Render();
        }
    }
    Tamber::tbTrain& Train() const { return *game->m_TrainList.front(); }

    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
};

TEST_F(RideTest, WithoutInputTheTrainLeavesTheStationFliesOffTheEndAndTheTrackGrows) {
    const std::size_t opening = game->m_TrackPieceList.size();
    std::vector<int> states;
    for (int frame = 0; frame < 400; ++frame) {
        RunFrames(1);
        if (states.empty() || states.back() != Train().state) {
            states.push_back(Train().state);
        }
    }
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], Tamber::kTrainAtStation);
    EXPECT_EQ(states[1], Tamber::kTrainHarnessesClosing);
    EXPECT_EQ(states[2], Tamber::kTrainHarnessesClosed);
    EXPECT_EQ(states[3], Tamber::kTrainRiding);
    EXPECT_TRUE(game->m_TrainFlying);
    EXPECT_GT(game->m_TrackPieceList.size(), opening);
    EXPECT_GT(Tamber::g_Report.TopSpeed, 0.0f);
}

}  // namespace

namespace {

// The flow stepped by itself, one step a frame of 1/30 s, the level open.
class FlowTest : public RideTest {
protected:
    void SetUp() override {
        game->m_IntroPagesUp = false;
        game->m_OpeningCameraRunning = false;
        // The stopwatch's first delta is taken from the second render on.
        session.Root()->Render();
        session.Root()->Render();
    }
    // Runs flow steps until `done` holds; the number of steps it took.
    template <class Condition>
    int StepsUntil(Condition done, int limit = 1000) const {
        for (int step = 1; step <= limit; ++step) {
            session.Root()->Render();
            game->UpdateFlow();
            if (done()) {
                return step;
            }
        }
        return -1;
    }
};

// The opening at the station.
class OpeningTest : public FlowTest {};

TEST_F(OpeningTest, TheFirstOpeningWaitsTwoSecondsRaisesTheDoorAndClosesTheHarnesses) {
    ASSERT_NEAR(session.Root()->GetFrameDelta(), 1.0f / 30.0f, 1e-6f);
    tbGame& g = *game;
    g.m_CastleDoor = session.Root()->CreateNode(L"Test Castle Door");
    g.m_CastleDoor->SetPosition({0.0f, 0.0f, 0.0f});
    const auto& harnesses = Train().harnesses;
    EXPECT_EQ(StepsUntil([&] { return Train().state == Tamber::kTrainHarnessesClosing; }), 61);
    EXPECT_EQ(Tamber::tbTrainState(Train().state), Tamber::kTrainHarnessesClosing);
    const float firstStepAngle = harnesses.front()->angle;
    EXPECT_FLOAT_EQ(firstStepAngle, 0.07f) << "the state's first step runs in the same frame";
    const int harnessSteps =
        StepsUntil([&] { return harnesses.front()->angle >= std::numbers::pi_v<float> / 2; });
    EXPECT_EQ(harnessSteps + 1, 23);
    for (const auto& harness : harnesses) {
        EXPECT_LE(harness->angle, std::numbers::pi_v<float> / 2.0f);
    }
    const int doorSteps = StepsUntil([&] { return g.m_CastleDoor->GetPosition().y == 11.0f; });
    EXPECT_EQ(harnessSteps + doorSteps + 1, 110);
    EXPECT_EQ(Tamber::tbTrainState(Train().state), Tamber::kTrainHarnessesClosed);
    EXPECT_EQ(StepsUntil([&] { return Train().state == Tamber::kTrainRiding; }), 59)
        << "the second wait counts the frame the door rose in";
    EXPECT_FALSE(g.m_FirstOpening);
}

TEST_F(OpeningTest, LaterOpeningsSkipBothWaitsAndALevelWithoutADoorOpensOnTheHarnesses) {
    game->m_FirstOpening = false;
    ASSERT_EQ(game->m_CastleDoor, nullptr);
    EXPECT_EQ(StepsUntil([&] { return Train().state == Tamber::kTrainRiding; }), 23)
        << "no wait at the station, none after the harnesses, no door to wait for";
}

TEST_F(OpeningTest, TheIntroPagesHoldTheTrainAtTheStation) {
    game->m_IntroPagesUp = true;
    EXPECT_EQ(StepsUntil([&] { return Train().state != Tamber::kTrainAtStation; }, 200), -1);
}

// The train riding at `speed` from `distance` into the piece at `index`.
class RidingTest : public FlowTest {
protected:
    void RideFrom(int index, float distance, float speed) const {
        Tamber::tbTrain& train = Train();
        train.state = Tamber::kTrainRiding;
        train.stateTime = 1.0f;
        train.follower->SetSplineIndex(index);
        train.follower->SetStepIndex(0);
        train.follower->SetDistance(distance);
        // Placed where it stands; it moves from the next update on.
        train.follower->SetSpeed(0.0f);
        train.follower->Update();
        train.follower->SetSpeed(speed);
    }
};

// Without a linked station the station is the first piece: crossing 77 feet
// into it stops the train exactly there; crossing 77 on another piece, or
// starting from 77 itself, does not.
TEST_F(RidingTest, TheRideEndsExactlyAtSeventySevenFeetIntoTheStationPieceOnly) {
    game->AddTrackPiece(L"Beyond The Opening", 79, 0, false, nullptr, false);
    game->HandOverTrackSplines();
    ASSERT_EQ(game->m_StationPiece, nullptr) << "no station objective: the station is the first piece";
    ASSERT_GT(game->m_TrackPieceList[1]->spline->GetLength(), 80.0f);
    struct Case {
        int index;
        float distance;
        bool stops;
    };
    for (const Case& c : {Case{0, 76.5f, true}, Case{1, 76.5f, false}, Case{0, 77.0f, false}}) {
        RideFrom(c.index, c.distance, 30.0f);
        game->UpdateFlow();
        const auto& follower = *Train().follower;
        if (c.stops) {
            EXPECT_EQ(Train().state, Tamber::kTrainStopped) << c.index << " " << c.distance;
            EXPECT_EQ(follower.GetDistance(), 77.0f);
            EXPECT_EQ(follower.GetSpeed(), 0.0f);
            EXPECT_EQ(Tamber::g_Report.SpeedMph, 0);
        } else {
            EXPECT_EQ(Train().state, Tamber::kTrainRiding) << c.index << " " << c.distance;
            EXPECT_GT(follower.GetDistance(), c.distance);
        }
    }
}

// The look-ahead probes 1.5 feet above the first car: a piece laid there
// ends the run, unless it is an opening, station or large day-night piece,
// its loft is hidden, or the results are up.
TEST_F(RidingTest, TheLookAheadStrikesLaidTrackButSkipsOpeningStationDayNightAndHiddenPieces) {
    game->AddTrackPiece(L"Beyond The Opening", 79, 0, false, nullptr, false);
    Tamber::tbTrackPiece& ahead = *game->AddTrackPiece(L"Across The Path", 79, 0, false, nullptr, false);
    game->HandOverTrackSplines();
    RideFrom(0, 77.0f, 0.0f);
    const Tamber::tbISplineNode& segment = *ahead.spline->GetNode(0);
    const platform::math::Vec3 onTrack = segment.GetStep(segment.GetStepCount() / 2)->position;
    Tamber::tbINode& front = *Train().parts.front()->node;
    front.SetUp({0.0f, 1.0f, 0.0f});
    front.SetPosition({onTrack.x, onTrack.y - 1.5f, onTrack.z});
    struct Case {
        int preset;
        bool shown;
        bool results;
        bool strikes;
    };
    for (const Case& c :
         {Case{79, true, false, true}, Case{0, true, false, false}, Case{1, true, false, false},
          Case{60, true, false, false}, Case{74, true, false, false}, Case{76, true, false, false},
          Case{79, false, false, false}, Case{79, true, true, false}}) {
        ahead.presetIndex = c.preset;
        ahead.loftInstance->SetEnabled(c.shown ? 1 : 0);
        game->m_ResultsShown = c.results;
        EXPECT_EQ(game->CheckCollisionAhead(), c.strikes)
            << "preset " << c.preset << (c.shown ? "" : ", hidden") << (c.results ? ", results up" : "");
    }
    game->m_ResultsShown = false;
    ahead.presetIndex = 79;
    ahead.loftInstance->SetEnabled(1);
    front.SetPosition({onTrack.x + 20.0f, onTrack.y - 1.5f, onTrack.z + 20.0f});
    EXPECT_FALSE(game->CheckCollisionAhead()) << "20 feet off the piece";
}

// A track section of the level lying across the path ends the run as laid
// track does, whatever its preset or shown state, until it is linked; a
// station entrance never does, nor anything while a laid image is ridden.
TEST_F(RidingTest, TheLookAheadStrikesTheLevelsUnlinkedSectionsUnlessAnImageIsRidden) {
    game->AddTrackPiece(L"Beyond The Opening", 79, 0, false, nullptr, false);
    Tamber::tbTrackPiece* across =
        game->AddTrackPiece(L"Section Across The Path", 79, 0, false, nullptr, false);
    game->HandOverTrackSplines();
    // The section's piece is the objective's, not the built track's.
    game->m_TrackPieceList.pop_back();
    auto owned = std::make_unique<Tamber::tbGame::tbTrack>();
    Tamber::tbGame::tbTrack& section = *owned;
    section.pieces.push_back(across);
    game->m_ObjectiveInstanceList.push_back(std::move(owned));
    ASSERT_FALSE(game->m_ObjectiveGroupList.empty());
    const int last = static_cast<int>(game->m_ObjectiveGroupList.size()) - 1;
    auto& group =
        *game->m_ObjectiveGroupList[static_cast<std::size_t>(std::clamp(Tamber::g_LevelIndex, 0, last))];
    group.objectives.push_back(std::make_unique<Tamber::tbGame::tbObjective>(
        L"Section", std::vector<Tamber::tbGame::tbObjectiveInstance*>{&section}, 0, 0, 0, 0, 1, 1));

    RideFrom(0, 77.0f, 0.0f);
    const Tamber::tbISplineNode& segment = *across->spline->GetNode(0);
    const platform::math::Vec3 onTrack = segment.GetStep(segment.GetStepCount() / 2)->position;
    Tamber::tbINode& front = *Train().parts.front()->node;
    front.SetUp({0.0f, 1.0f, 0.0f});
    front.SetPosition({onTrack.x, onTrack.y - 1.5f, onTrack.z});
    struct Case {
        int sectionPreset;
        bool shown;
        std::uint8_t linked;
        bool imageRidden;
        bool strikes;
    };
    for (const Case& c :
         {Case{13, true, 0, false, true}, Case{13, false, 0, false, true}, Case{13, true, 1, false, false},
          Case{60, true, 0, false, false}, Case{13, true, 0, true, false}}) {
        section.preset = c.sectionPreset;
        section.hit = c.linked;
        across->loftInstance->SetEnabled(c.shown ? 1 : 0);
        game->m_PrebuiltTrackLoaded = c.imageRidden;
        EXPECT_EQ(game->CheckCollisionAhead(), c.strikes)
            << "preset " << c.sectionPreset << (c.shown ? "" : ", hidden")
            << (c.linked != 0 ? ", linked" : "") << (c.imageRidden ? ", image ridden" : "");
    }
    game->m_PrebuiltTrackLoaded = false;
}

// A frame of the program: the game's frame on the root's update, then the
// input manager's own poll, then the render.
class RestartTest : public RideTest {
protected:
    void TearDown() override { platform::input::Keys().ReleaseAll(); }
    void ProgramFrames(int frames) const {
        for (int i = 0; i < frames; ++i) {
            session.Root()->Update();
            Tamber::Input::tbIInputManager::GetInstance()->Update(0);
            session.Root()->Render();
        }
    }
};

// After a crash the train waits for the player; Return starts the next run
// on the opening track, though the wait polls the input twice a frame.
TEST_F(RestartTest, AfterACrashReturnStartsTheNextRunOnTheOpeningTrack) {
    ProgramFrames(2);
    game->AddTrackPiece(L"Laid Behind The Glider", 79, 0, false, nullptr, false);
    game->HandOverTrackSplines();
    Train().state = Tamber::kTrainAfterCrash;
    ProgramFrames(10);
    ASSERT_EQ(Train().state, Tamber::kTrainAfterCrash) << "the train waits for the player";
    platform::input::Keys().OnKey(platform::input::vk::kReturn, true);
    ProgramFrames(5);
    platform::input::Keys().OnKey(platform::input::vk::kReturn, false);
    ProgramFrames(1);
    EXPECT_TRUE(game->m_RideActive);
    EXPECT_EQ(game->m_TrackPieceList.size(), 2u) << "the track is back to its opening pieces";
    EXPECT_EQ(Train().follower->GetSplineIndex(), 0);
    EXPECT_LT(Train().state, Tamber::kTrainCrashRequested) << "a new run is under way";
}

// With the results up the root is paused; a click leaves them for the next
// run and releases the pause. A button already held when they came up is no
// new press.
TEST_F(RestartTest, WithTheResultsUpAClickStartsTheNextRun) {
    ProgramFrames(2);
    platform::input::Keys().OnMouseButton(1, true);
    ProgramFrames(2);
    Train().state = Tamber::kTrainBeforeResults;
    game->m_ReportOpened = true;
    session.Root()->SetPaused(true);
    ProgramFrames(3);
    ASSERT_TRUE(session.Root()->IsPaused()) << "the held button did not count";
    platform::input::Keys().OnMouseButton(1, false);
    ProgramFrames(2);
    platform::input::Keys().OnMouseButton(1, true);
    // The poll sees the click after the frame's update; the step acts on it
    // in the next, and the root leaves the pause in the one after.
    ProgramFrames(3);
    EXPECT_FALSE(session.Root()->IsPaused());
    EXPECT_FALSE(game->m_ReportOpened) << "the resume consumed the report";
    EXPECT_EQ(Train().state, Tamber::kTrainAtStation);
}

}  // namespace
