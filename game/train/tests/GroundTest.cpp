#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "platform/math/Vector.h"

namespace {

namespace pm = platform::math;
using Tamber::tbGame;

class GroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(game->m_GliderController, nullptr);
        game->m_TrainFlying = true;
        Train().state = Tamber::kTrainRiding;
    }
    Tamber::tbTrain& Train() const { return *game->m_TrainList.front(); }
    Tamber::Input::tbIControllerGlider& Glider() const {
        return *dynamic_cast<Tamber::Input::tbIControllerGlider*>(game->m_GliderController);
    }
    // The glider at `at`, heading along `forward`, at rest.
    void PlaceGlider(const pm::Vec3& at, const pm::Vec3& forward) const {
        const pm::Vec3 ahead = pm::Normalize(forward);
        const pm::Vec3 up = pm::Normalize(pm::Cross(ahead, pm::Cross({0.0f, 1.0f, 0.0f}, ahead)));
        game->m_GliderNode->SetPosition(at);
        game->m_GliderNode->SetDirection(ahead);
        game->m_GliderNode->SetUp(up);
        Tamber::Input::tbIController& controller = *game->m_GliderController;
        controller.SetSpeed(0.0f);
        controller.SetPosition(at.x, at.y, at.z);
        controller.SetForward(ahead.x, ahead.y, ahead.z);
        controller.SetUp(up.x, up.y, up.z);
    }

    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
};

TEST_F(GroundTest, ADiveSteeperThanFortyFiveDegreesIntoTheGroundCrashes) {
    PlaceGlider({0.0f, 50.0f, 0.0f}, {0.0f, -1.0f, 0.5f});
    game->UpdateGlider();
    EXPECT_EQ(Train().state, Tamber::kTrainCrashRequested);
}

TEST_F(GroundTest, AShallowerDiveIsHeldOnTheGroundWithItsNoseLevel) {
    PlaceGlider({0.0f, 50.0f, 0.0f}, {0.0f, -0.99f, 1.0f});
    game->UpdateGlider();
    EXPECT_EQ(Train().state, Tamber::kTrainRiding);
    EXPECT_FLOAT_EQ(game->m_GliderNode->GetPosition().y, 60.0f);
    EXPECT_FLOAT_EQ(game->m_GliderNode->GetDirection().y, 0.0f);
    EXPECT_FLOAT_EQ(game->m_GliderNode->GetUp().y, 1.0f);
}

TEST_F(GroundTest, StraightFlightSkimsTheGroundForFiveSecondsAtMost) {
    Glider().SetStraightFlight(true);
    game->m_GliderSkimTime = 4.9f;
    PlaceGlider({0.0f, 59.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    game->UpdateGlider();
    EXPECT_EQ(Train().state, Tamber::kTrainRiding);
    EXPECT_GT(game->m_GliderSkimTime, 4.9f);
    game->m_GliderSkimTime = 5.0f;
    PlaceGlider({0.0f, 59.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    game->UpdateGlider();
    EXPECT_EQ(Train().state, Tamber::kTrainCrashRequested);
}

TEST_F(GroundTest, FlyingOutOfTheParkCrashes) {
    for (const float x : {1900.0f, 1900.01f}) {
        PlaceGlider({0.0f, 200.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        Train().parts.front()->node->SetPosition({x, 200.0f, 0.0f});
        game->UpdateGlider();
        EXPECT_EQ(Train().state, x > 1900.0f ? Tamber::kTrainCrashRequested : Tamber::kTrainRiding) << x;
    }
}

TEST_F(GroundTest, ACrashedCarIsSlowedToFiftyAtTheNormalFrameRate) {
    Tamber::Physics::tbIPhysicsBox& box = *Train().parts[4]->box;
    box.SetKinematic(false);
    box.SetLinearVelocity({0.0f, 0.0f, 80.0f});
    game->ClampBodySpeed(&box, 5.0f);
    EXPECT_FLOAT_EQ(pm::Length(box.GetLinearVelocity()), 50.0f);
    box.SetLinearVelocity({0.0f, 30.0f, 0.0f});
    game->ClampBodySpeed(&box, 5.0f);
    EXPECT_FLOAT_EQ(pm::Length(box.GetLinearVelocity()), 30.0f);
}

// On the physics manager's real simulation: the cars fall from the opening
// track and come to rest on the flat ground.
TEST_F(GroundTest, ACrashDropsTheCarsAsBodiesOntoTheGround) {
    game->m_TrainFlying = false;
    game->CrashTrain();
    EXPECT_EQ(Train().state, Tamber::kTrainFalling);
    int body = 0;
    for (const auto& part : Train().parts) {
        EXPECT_FALSE(part->box->IsKinematic());
        EXPECT_EQ(part->box->GetCategoryBits(), 1u);
        if (part->kind == Tamber::kTrainBody) {
            EXPECT_EQ(part->box->GetCollideBits(), body % 2 == 1 ? 1u : 2u) << "body " << body;
            ++body;
        } else {
            EXPECT_EQ(part->box->GetCollideBits(), 2u);
        }
    }
    // The program's managers step the simulation after the game's frame.
    Tamber::Physics::tbIPhysicsManager* physics = Tamber::Physics::tbIPhysicsManager::GetInstance();
    for (int frame = 0; frame < 600 && Train().state == Tamber::kTrainFalling; ++frame) {
        session.Root()->Update();
        physics->Update(0);
        session.Root()->Render();
    }
    EXPECT_EQ(Train().state, Tamber::kTrainAfterCrash);
    for (const auto& part : Train().parts) {
        EXPECT_GT(part->box->GetPosition().y, 57.0f);
        EXPECT_LT(part->box->GetPosition().y, 64.0f);
    }
}

}  // namespace
