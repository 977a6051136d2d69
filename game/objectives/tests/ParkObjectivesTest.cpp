#include <gtest/gtest.h>

#include <string>

#include "engine/core/Element/Instance.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/level/tests/ParkSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/train/TrainRecords.h"

namespace {

using Tamber::tbGame;

// Level 1 in Campaign on the real park: its gem line stands at the row's
// formation points, and the ride train's first car collects every token
// nearer than the reach (30 until the park sets its own), 150 points each
// while riding; the next ones out are drawn a step towards it.
TEST(ParkObjectives, LevelOnesGemLineStandsAndTheTrainCollectsIt) {
    Tamber::Testing::tbParkSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    ASSERT_NE(game, nullptr);
    Tamber::g_Report = {};
    tbGame::tbToken* line = nullptr;
    for (const auto& objective : game->m_ObjectiveGroupList.at(1)->objectives) {
        if (objective->rowName == L"GemLine01") {
            line = dynamic_cast<tbGame::tbToken*>(objective->instances.front());
        }
    }
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->tokenInstances.size(), 10u);
    EXPECT_EQ(line->glowInstances.size(), 10u);
    EXPECT_FLOAT_EQ(line->tokenInstances.front()->GetPosition().x, -230.0f);
    EXPECT_FLOAT_EQ(line->tokenInstances.back()->GetPosition().x, -140.0f);
    EXPECT_FLOAT_EQ(line->tokenInstances.back()->GetPosition().y, 88.0f);
    ASSERT_NE(game->m_HelpArrow, nullptr);
    game->m_TrainFlying = false;
    Tamber::tbInstance* car = game->m_TrainList.front()->parts.front()->instance;
    car->SetPosition(line->tokenInstances[3]->GetPosition());
    game->UpdateGuidance();
    for (std::size_t k = 1; k <= 5; ++k) {
        EXPECT_EQ(line->tokenInstances[k]->GetEnabled(), 0) << k;
        EXPECT_EQ(line->glowInstances[k]->GetEnabled(), 0) << k;
    }
    EXPECT_EQ(Tamber::g_Report.Score, 5 * 150);
    EXPECT_FLOAT_EQ(line->popupValue, 150.0f);
    EXPECT_EQ(line->tokenInstances[0]->GetEnabled() + line->glowInstances[0]->GetEnabled(), 1)
        << "a token still standing shows itself or its glow";
    EXPECT_FLOAT_EQ(line->tokenInstances[0]->GetPosition().x, -229.0f) << "30 away: drawn one step closer";
    EXPECT_FLOAT_EQ(line->tokenInstances[6]->GetPosition().x, -171.0f);
    // A restart brings the whole line back.
    game->ResetObjectives(0);
    ASSERT_EQ(line->tokenInstances.size(), 10u);
    EXPECT_EQ(line->tokenInstances[3]->GetEnabled(), 1);
}

}  // namespace
