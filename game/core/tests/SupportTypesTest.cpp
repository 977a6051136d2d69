/*
 * Checks that setting up a level fills the game's support lists and that ChooseSupportType picks
 * its group by height over the ground. A level step built by hand goes in as both arguments, and
 * the group and member indices the call leaves in the game are then used to look up the type it
 * returned.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/spline/SplineStep/SplineStep.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/track/Supports/SupportDescs.h"

namespace {

Tamber::tbSplineStep LevelStepAt(float height) {
    Tamber::tbSplineStep step;
    step.position = {10.0f, height, 20.0f};
    step.forward = {0.0f, 0.0f, 1.0f};
    step.up = {0.0f, 1.0f, 0.0f};
    return step;
}

TEST(SupportTypesTest, TheLevelSetUpBuildsTheDescriptionsAndTheTypeFollowsTheHeightOverTheGround) {
    Tamber::Testing::tbGameSession session;
    Tamber::tbGame* game = session.StartGame(L"Level1", L"Editor");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_SupportLODDescList.size(), 1u);
    EXPECT_EQ(game->m_SupportDescList.size(), 20u);
    EXPECT_EQ(game->m_SupportGroupList.size(), 9u);
    EXPECT_EQ(game->m_SupportConfigList.size(), 30u);
    // The editor's set-up places no supports: nothing was chosen yet.
    EXPECT_EQ(game->m_SupportGroupIndex, -1);
    EXPECT_EQ(game->m_SupportGroupMember, -1);
    // The stand-in level's ground is at 60: 70 feet above it is still low.
    struct Case {
        float height;
        int group;
    };
    // 130 - 60 = 70 keeps group 0 and 70.01 gives group 1. The 40-foot case follows the high one
    // to show that the choice drops back to group 0.
    for (const Case c : {Case{130.0f, 0}, Case{130.01f, 1}, Case{100.0f, 0}}) {
        const Tamber::tbSplineStep step = LevelStepAt(c.height);
        const int type = game->ChooseSupportType(step, step);
        EXPECT_EQ(game->m_SupportGroupIndex, c.group) << c.height;
        EXPECT_EQ(type, game->m_SupportGroupList[c.group]->types[game->m_SupportGroupMember]) << c.height;
    }
}

}  // namespace
