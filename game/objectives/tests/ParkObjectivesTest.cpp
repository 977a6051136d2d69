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
// formation points, and the ride train's first car collects the token
// nearer than the park's reach of 10, 150 points while riding; those within
// three reaches are drawn a step towards it, those further stay home.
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
    EXPECT_EQ(game->guidanceRange, 10.0f);
    game->m_TrainFlying = false;
    Tamber::tbInstance* car = game->m_TrainList.front()->parts.front()->instance;
    car->SetPosition(line->tokenInstances[3]->GetPosition());
    game->UpdateGuidance();
    EXPECT_EQ(line->tokenInstances[3]->GetEnabled(), 0);
    EXPECT_EQ(line->glowInstances[3]->GetEnabled(), 0);
    EXPECT_EQ(Tamber::g_Report.Score, 150);
    EXPECT_FLOAT_EQ(line->popupValue, 150.0f);
    for (std::size_t k : {0u, 1u, 2u, 4u, 5u, 6u}) {
        EXPECT_EQ(line->tokenInstances[k]->GetEnabled(), 0) << "at the car's height the glow shows: " << k;
        EXPECT_EQ(line->glowInstances[k]->GetEnabled(), 1) << k;
    }
    const float drawn[] = {-230.0f, -219.0f, -209.0f, -200.0f, -191.0f, -181.0f, -170.0f};
    for (std::size_t k : {0u, 1u, 2u, 4u, 5u, 6u}) {
        EXPECT_FLOAT_EQ(line->tokenInstances[k]->GetPosition().x, drawn[k]) << k;
        EXPECT_FLOAT_EQ(line->glowInstances[k]->GetPosition().x, drawn[k]) << k;
    }
    // A restart brings the whole line back.
    game->ResetObjectives(0);
    ASSERT_EQ(line->tokenInstances.size(), 10u);
    EXPECT_EQ(line->tokenInstances[3]->GetEnabled(), 1);
}

}  // namespace
