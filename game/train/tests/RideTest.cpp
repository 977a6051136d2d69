#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/IController.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/track/TrackRecords/TrackRecords.h"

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

// The opening at the station, one flow step a frame of 1/30 s.
class OpeningTest : public RideTest {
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

}  // namespace
