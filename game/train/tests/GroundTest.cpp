/*
 * Checks how the train meets the ground: the glider's crash or hold at the surface, the park's
 * border, the speed limit of crashed cars and their contacts with the terrain. Most tests place
 * the glider or a car directly, run one game method and read the train's state or the body's
 * velocity. The last one runs a whole crash through the physics simulation. Where no terrain is
 * set, the ground is the flat one at height 60.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node/INode.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/train/FlightLimits.h"
#include "platform/math/Vector.h"
#include "platform/os/Fatal.h"

namespace {

namespace pm = platform::math;
using Tamber::tbGame;

class GroundTest : public ::testing::Test {
protected:
    // UpdateGlider returns at once unless the train is flying and has a controller. The riding
    // state is the starting point from which a requested crash shows.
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
        // The world's up made square to the heading: for a heading of (0, 0, 1) the inner product
        // is (1, 0, 0) and the result (0, 1, 0). The heading must not be vertical, as the inner
        // product would then be zero.
        const pm::Vec3 up = pm::Normalize(pm::Cross(ahead, pm::Cross({0.0f, 1.0f, 0.0f}, ahead)));
        game->m_GliderNode->SetPosition(at);
        game->m_GliderNode->SetDirection(ahead);
        game->m_GliderNode->SetUp(up);
        // The controller gets the same pose as the node, so that its next update starts from here
        // and not from where it was before.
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
    // Normalized, the heading's y is about -0.894, well past the limit of -0.7071, and the glider
    // is ten below the ground.
    PlaceGlider({0.0f, 50.0f, 0.0f}, {0.0f, -1.0f, 0.5f});
    game->UpdateGlider();
    EXPECT_EQ(Train().state, Tamber::kTrainCrashRequested);
}

TEST_F(GroundTest, AShallowerDiveIsHeldOnTheGroundWithItsNoseLevel) {
    // Here the heading's y is about -0.7036, just short of the limit.
    PlaceGlider({0.0f, 50.0f, 0.0f}, {0.0f, -0.99f, 1.0f});
    game->UpdateGlider();
    EXPECT_EQ(Train().state, Tamber::kTrainRiding);
    EXPECT_FLOAT_EQ(game->m_GliderNode->GetPosition().y, 60.0f);
    EXPECT_FLOAT_EQ(game->m_GliderNode->GetDirection().y, 0.0f);
    EXPECT_FLOAT_EQ(game->m_GliderNode->GetUp().y, 1.0f);
}

TEST_F(GroundTest, StraightFlightSkimsTheGroundForFiveSecondsAtMost) {
    Glider().SetStraightFlight(true);
    // Just under the limit of 5, so this contact is still held and adds one frame's time.
    game->m_GliderSkimTime = 4.9f;
    PlaceGlider({0.0f, 59.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    game->UpdateGlider();
    EXPECT_EQ(Train().state, Tamber::kTrainRiding);
    EXPECT_GT(game->m_GliderSkimTime, 4.9f);
    game->m_GliderSkimTime = 5.0f;
    // The hold has lifted the glider to the surface, so it is put below the ground again.
    PlaceGlider({0.0f, 59.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    game->UpdateGlider();
    EXPECT_EQ(Train().state, Tamber::kTrainCrashRequested);
}

TEST_F(GroundTest, FlyingOutOfTheParkCrashes) {
    // The order matters: the state is not reset between the cases, so the one that crashes has to
    // come last.
    for (const float x : {1900.0f, 1900.01f}) {
        PlaceGlider({0.0f, 200.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        // Only the front car is moved; the glider stays over the middle of the park, high enough
        // that the ground plays no part.
        Train().parts.front()->node->SetPosition({x, 200.0f, 0.0f});
        game->UpdateGlider();
        EXPECT_EQ(Train().state, x > 1900.0f ? Tamber::kTrainCrashRequested : Tamber::kTrainRiding) << x;
    }
}

// At 45 degrees down (forward.y -0.7071) the dive crashes; a hair
// shallower, the glider is held on the ground. In straight flight, so that
// the controller keeps the nose where it is put (guided flight levels it).
TEST_F(GroundTest, TheDiveLimitIsFortyFiveDegreesDown) {
    Glider().SetStraightFlight(true);
    struct Case {
        pm::Vec3 forward;
        bool crashes;
    };
    const float shallower = -0.7070f;
    const float steeper = -0.7072f;
    // The z of the last two headings completes a unit vector, so that normalizing keeps the chosen
    // y.
    for (const Case& c :
         {Case{{0.0f, -1.0f, 1.0f}, true}, Case{{0.0f, steeper, std::sqrt(1.0f - steeper * steeper)}, true},
          Case{{0.0f, shallower, std::sqrt(1.0f - shallower * shallower)}, false}}) {
        PlaceGlider({0.0f, 50.0f, 0.0f}, c.forward);
        // A crash or skim time from the case before would otherwise decide this one.
        Train().state = Tamber::kTrainRiding;
        game->m_GliderSkimTime = 0.0f;
        game->UpdateGlider();
        const float down = pm::Normalize(c.forward).y;
        EXPECT_EQ(Train().state, c.crashes ? Tamber::kTrainCrashRequested : Tamber::kTrainRiding) << down;
        if (!c.crashes) {
            EXPECT_FLOAT_EQ(game->m_GliderNode->GetPosition().y, 60.0f) << down;
        }
    }
}

TEST_F(GroundTest, ACrashedCarIsSlowedToFiftyAtTheNormalFrameRate) {
    Tamber::Physics::tbIPhysicsBox& box = *Train().parts[4]->box;
    // The box must be a dynamic body to have a velocity of its own.
    box.SetKinematic(false);
    box.SetLinearVelocity({0.0f, 0.0f, 80.0f});
    game->ClampBodySpeed(&box, 5.0f);
    EXPECT_FLOAT_EQ(pm::Length(box.GetLinearVelocity()), 50.0f);
    // Below the limit of 50 the speed is left alone.
    box.SetLinearVelocity({0.0f, 30.0f, 0.0f});
    game->ClampBodySpeed(&box, 5.0f);
    EXPECT_FLOAT_EQ(pm::Length(box.GetLinearVelocity()), 30.0f);
}

struct SpeedLimitCase {
    float speed;
    float frameScale;
    float kept;
};

// The limit is factor 5 x 10 per frame step: a frame twice as long halves it.
TEST(CrashedCarSpeedTest, TheLimitFallsWithALongerFrame) {
    for (const SpeedLimitCase& c : {SpeedLimitCase{80.0f, 1.0f, 50.0f}, SpeedLimitCase{80.0f, 2.0f, 25.0f},
                                    SpeedLimitCase{50.0f, 1.0f, 50.0f}, SpeedLimitCase{20.0f, 2.0f, 20.0f}}) {
        // The numbers 0.6 and 0.8 make a unit vector, so the length is exactly the case's speed
        // and y / z is -0.75 before and after.
        pm::Vec3 velocity{0.0f, -0.6f * c.speed, 0.8f * c.speed};
        const bool slowed = Tamber::ClampBodyVelocity(velocity, 5.0f, c.frameScale);
        // A speed exactly at the limit, 50 at scale 1, must be reported as not slowed.
        EXPECT_EQ(slowed, c.kept < c.speed) << c.speed << " at " << c.frameScale;
        EXPECT_NEAR(pm::Length(velocity), c.kept, 1e-4f) << c.speed << " at " << c.frameScale;
        EXPECT_NEAR(velocity.y / velocity.z, -0.75f, 1e-6f) << "the heading is kept";
    }
}

// A terrain that answers every probe with `answer`: 1, ground at height 100
// facing up; 2, the probe lies outside it (with the same point, so that only
// the answer tells them apart).
class AnsweringTerrain final : public Tamber::Terrain::tbITerrain {
public:
    int CreateInstance(const pm::Vec3&, const pm::Vec3&, std::vector<Tamber::tbInstance*>&) override {
        return 1;
    }
    int GetInstanceCount() const override { return 0; }
    Tamber::tbInstance* GetInstance(int) const override { return nullptr; }
    Tamber::tbPickResult& IntersectRay(Tamber::tbPickResult& result, const Tamber::tbPickRay& ray) override {
        result = {};
        result.hit = answer;
        result.point = {ray.end.x, 100.0f, ray.end.z};
        result.normal = {0.0f, 1.0f, 0.0f};
        return result;
    }
    int GetHeight(float& height, float& slope, float, float) const override {
        height = 95.0f;
        slope = 0.0f;
        return answer == 1 ? 1 : 0;
    }
    int GetGroupCount() const override { return 0; }
    const Tamber::Terrain::tbITerrainGroup* GetGroup(int) const override { return nullptr; }
    int SetActive(int) override { return 1; }
    int IsActive() const override { return 1; }
    int Unload() override { return 0; }

    std::int32_t answer = 1;
};

// A crashed car ten feet under the terrain's surface: where the terrain is,
// the contact pushes it up; where the probe lies outside the terrain there
// is no ground, so the program goes on and the car falls on.
TEST_F(GroundTest, OutsideTheTerrainACrashedCarFindsNoGroundAndTheProgramGoesOn) {
    AnsweringTerrain terrain;
    game->m_Terrain = &terrain;
    Tamber::Physics::tbIPhysicsManager* physics = Tamber::Physics::tbIPhysicsManager::GetInstance();
    // Paused physics would not step, and neither the fall nor the push would show in the velocity.
    physics->SetPaused(false);
    Tamber::Physics::tbIPhysicsBox& box = *Train().parts[4]->box;
    for (const std::int32_t answer : {2, 1}) {
        terrain.answer = answer;
        // Each answer starts from the same place at rest, so the sign of the vertical speed after
        // one step comes from that answer alone.
        box.SetKinematic(false);
        box.SetPosition({0.0f, 90.0f, 0.0f});
        box.SetLinearVelocity({});
        box.SetAngularVelocity({});
        const std::string fatal = platform::os::CaptureFatalMessage([&] {
            // The ray runs from 110 down to 90 and the surface is at 100, so the contact is ten
            // deep.
            game->RespondToTerrainHit(&box, {0.0f, 90.0f, 0.0f}, 0.1f, 0.0f);
        });
        EXPECT_EQ(fatal, "") << "answer " << answer;
        physics->Update(0);
        if (answer == 2) {
            EXPECT_LT(box.GetLinearVelocity().y, 0.0f) << "no ground: the car falls";
        } else {
            EXPECT_GT(box.GetLinearVelocity().y, 0.0f) << "the ground pushes the car up";
        }
    }
    // The terrain is a local of this test, and the game must not keep a pointer to it past the
    // end.
    game->m_Terrain = nullptr;
}

// On the physics manager's real simulation: the cars fall from the opening
// track and come to rest on the flat ground.
TEST_F(GroundTest, ACrashDropsTheCarsAsBodiesOntoTheGround) {
    // With flight off, UpdateGlider returns at once and cannot hold the train or crash it again.
    game->m_TrainFlying = false;
    game->CrashTrain();
    EXPECT_EQ(Train().state, Tamber::kTrainFalling);
    int body = 0;
    for (const auto& part : Train().parts) {
        EXPECT_FALSE(part->box->IsKinematic());
        EXPECT_EQ(part->box->GetCategoryBits(), 1u);
        if (part->kind == Tamber::kTrainBody) {
            // Bodies are counted apart from wheels and harnesses. The even ones meet category 2,
            // the odd ones category 1, which is that of the cars themselves.
            EXPECT_EQ(part->box->GetCollideBits(), body % 2 == 1 ? 1u : 2u) << "body " << body;
            ++body;
        } else {
            EXPECT_EQ(part->box->GetCollideBits(), 2u);
        }
    }
    // The program's managers step the simulation after the game's frame.
    Tamber::Physics::tbIPhysicsManager* physics = Tamber::Physics::tbIPhysicsManager::GetInstance();
    // The frame limit ends the loop if the cars never settle; the state check after it then fails.
    for (int frame = 0; frame < 600 && Train().state == Tamber::kTrainFalling; ++frame) {
        session.Root()->Update();
        physics->Update(0);
        session.Root()->Render();
    }
    EXPECT_EQ(Train().state, Tamber::kTrainAfterCrash);
    for (const auto& part : Train().parts) {
        // The band lies around the ground at 60, as a resting box's centre depends on the side it
        // lies on.
        EXPECT_GT(part->box->GetPosition().y, 57.0f);
        EXPECT_LT(part->box->GetPosition().y, 64.0f);
    }
}

}  // namespace
