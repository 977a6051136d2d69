/*
 * Runs whole frames of a game without a window and checks the order of their steps, what a pause
 * stops and what a resume restores. A probe subscribed to both the world's and the game's update
 * adds a line to a log at each call, and the order tests compare the complete log, so a missing or
 * extra call fails as well as a misplaced one. The other steps are not logged themselves but show
 * through the game state the probe reads. The last two tests leave frames aside and check which
 * record a game accepts and what it keeps of it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputManager/InputManager.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "game/core/FrameRate.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/train/TrainRecords.h"
#include "platform/os/Fatal.h"

namespace {

using Tamber::tbGame;

// Writes down, when the world's update or the game's own update reaches it,
// which frame steps had run by then: the tutorial step counts the ride time,
// the intro step ends the opening flight's phase (stopped at the start).
class FrameProbe : public Tamber::tbProcess {
public:
    // Holds references, so the game and the log must outlive the probe's last call.
    FrameProbe(const tbGame& game, std::vector<std::string>& log) : m_Game(game), m_Log(log) {}

    int OnWorldUpdate(std::uintptr_t /*argument*/) { return Note("world"); }
    int OnGameUpdate(std::uintptr_t /*argument*/) { return Note("game"); }
    int RequestPause(std::uintptr_t /*argument*/) {
        Tamber::Tamber::GetInstance()->SetPaused(true);
        return 1;
    }

private:
    int Note(const std::string& events) {
        // Both marks are read at the moment of the call. Ride time above 0 stays so on later
        // frames, so the marks tell the order only within the first frame, and the order tests run
        // just one.
        m_Log.push_back(events + (m_Game.m_RideTime > 0.0f ? " after tutorial" : " before tutorial") +
                        (m_Game.m_OpeningCameraRunning ? ", before intro" : ", after intro"));
        return 1;
    }

    const tbGame& m_Game;
    std::vector<std::string>& m_Log;
};

class GameFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        // The ride clock runs only while the train rides.
        game->m_TrainList.front()->state = Tamber::kTrainRiding;
        probe = std::make_unique<FrameProbe>(*game, log);
        // The same probe listens on two buses, the world's and the game's own, with a different
        // handler on each to tell the calls apart.
        game->m_World->Subscribe(Tamber::Events::kUpdate,
                                 Tamber::MakeDelegate(probe.get(), &FrameProbe::OnWorldUpdate), probe.get());
        game->Subscribe(Tamber::Events::kUpdate, Tamber::MakeDelegate(probe.get(), &FrameProbe::OnGameUpdate),
                        probe.get());
    }

    // One frame of the program: the root's update, then its render.
    void RunFrame() const {
        session.Root()->Update();
        session.Root()->Render();
    }

    Tamber::Testing::tbGameSession session;
    tbGame* game = nullptr;
    std::vector<std::string> log;
    // Declared after the log and the session, so it is destroyed before what its references point
    // to.
    std::unique_ptr<FrameProbe> probe;
};

TEST_F(GameFrameTest, ANormalFrameRunsTheTutorialStepThenTheWorldThenTheIntroStepThenTheGamesOwnEvents) {
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"world after tutorial, before intro",
                                             "game after tutorial, after intro"}));
}

TEST_F(GameFrameTest, APausedFrameMovesNothingButTheGamesEventsAndAppliesTheWorldsNewSubscriptions) {
    // Set before the frame starts, unlike the pause in the next test, so the tutorial and intro
    // steps are skipped too.
    session.Root()->SetPaused(true);
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"game before tutorial, before intro"}));
    EXPECT_EQ(game->m_RideTime, 0.0f);
    // The world sends no update in this frame, yet the subscriptions queued on it must have become
    // active.
    EXPECT_EQ(game->m_World->GetPendingAdditionCount(), 0u);
    // The terms add up to 144 and follow the order of the message below, so a changed count can be
    // traced to its source.
    EXPECT_EQ(game->m_World->GetActiveEntries().size(), 3u + 2u * 53u + 5u * 3u + 1u + 1u + 10u + 7u + 1u)
        << "the quad tree's three, two for each of the train's 53 boxes, three for each of the sky's five "
           "parts, the probe's and the opening flight's, the spin of each of the ten landmarks' arrows, "
           "those of the seven arrow and blocker rows of levels 9 to 28 and level 3's arrow objective's";
    EXPECT_TRUE(Tamber::Physics::tbPhysicsManager::GetInstance()->IsPaused());
}

TEST_F(GameFrameTest, APauseAskedForDuringTheFrameStopsTheWorldButNotTheStepsAroundIt) {
    // Ahead of the game's frame handler on the root's bus.
    session.Root()->AddEvent(Tamber::Events::kUpdate,
                             Tamber::MakeDelegate(probe.get(), &FrameProbe::RequestPause), probe.get(), 0,
                             Tamber::kForever, 0.0f, 0, 1);
    RunFrame();
    // The pause is already set when the game's handler starts, yet the tutorial and intro marks
    // show that both steps ran; just the world's line is absent.
    EXPECT_EQ(log, (std::vector<std::string>{"game after tutorial, after intro"}));
    EXPECT_GT(game->m_RideTime, 0.0f);
}

TEST_F(GameFrameTest, TheFrameRateIsStoredFromTheRootsDelta) {
    RunFrame();
    RunFrame();
    // The delta of the frame before, as the update reads it.
    const float delta = session.Root()->GetFrameDelta();
    // A delta of zero would give 0 frames per second, which could match a rate that was never
    // stored.
    ASSERT_GT(delta, 0.0f);
    session.Root()->Update();
    EXPECT_EQ(game->m_FramesPerSecond, Tamber::FramesPerSecondOf(delta));
    EXPECT_GT(game->m_FramesPerSecond, 0);
}

TEST_F(GameFrameTest, ResumeSwitchesMouseLookBackOnAndConsumesTheMenusFlags) {
    // Start from the opposite of what is expected afterwards, so that the resume has to change
    // each of the three.
    Tamber::Input::tbInputManager::GetInstance()->SetMouseLook(false);
    game->m_OptionsChanged = true;
    game->m_ReportOpened = true;
    session.Root()->SetPaused(true);
    // This frame runs paused, which makes the next one the first after a pause.
    RunFrame();
    session.Root()->SetPaused(false);
    RunFrame();
    EXPECT_TRUE(Tamber::Input::tbInputManager::GetInstance()->GetMouseLook());
    EXPECT_FALSE(game->m_OptionsChanged);
    EXPECT_FALSE(game->m_ReportOpened);
}

TEST(Game, AnythingButAGameRecordIsTheFatalGameParameterIsInvalid) {
    const Tamber::Testing::tbGameSession session;
    const Tamber::tbDescGenericProcess other(L"Game Instance", {});
    // A null record and one of another type must both be refused. The casts give the two pointers
    // one type, which the braced list needs.
    for (const Tamber::tbIParameters* desc : {static_cast<const Tamber::tbIParameters*>(nullptr),
                                              static_cast<const Tamber::tbIParameters*>(&other)}) {
        // The game is constructed inside the capture, which hands back the fatal message as text
        // to compare.
        EXPECT_EQ(platform::os::CaptureFatalMessage([desc] { const tbGame game(desc); }),
                  "Game Parameter Is Invalid");
    }
}

TEST(Game, TheGameCopiesItsRecordAndAnswersWithItsName) {
    Tamber::Testing::tbGameSession session;
    // The three lists of the arguments differ in content, so a mix-up between the members they
    // land in would show. The process takes its name from the record, not from the creator's name
    // "Game".
    const Tamber::tbDescGame desc(L"Game Instance", {L"Play", {L"Level1", L"Racing"}, {7, 8}});
    const tbGame* game = dynamic_cast<tbGame*>(session.Root()->CreateProcess(L"Game", desc, 0));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetName(), L"Game Instance");
    EXPECT_EQ(session.Root()->FindProcess(L"Game Instance"), game);
    EXPECT_EQ(game->m_ArgumentName, L"Play");
    EXPECT_EQ(game->m_ArgumentList, (std::vector<std::wstring>{L"Level1", L"Racing"}));
    EXPECT_EQ(game->m_ArgumentList2, (std::vector<std::int32_t>{7, 8}));
}

}  // namespace
