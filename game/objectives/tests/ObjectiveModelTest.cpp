#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Helpers/Random.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsBox/PhysicsBox.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/core/tests/GameSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/math/Vector.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
namespace pm = platform::math;
constexpr float kPi = std::numbers::pi_v<float>;

void ExpectAt(const pm::Vec3& actual, const pm::Vec3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

class ObjectiveModelTest : public ::testing::Test {
protected:
    void SetUp() override { Tamber::g_Report = {}; }
    void TearDown() override { Tamber::g_Report = {}; }

    Tamber::Physics::tbIPhysicsBox* Box(const wchar_t* name, bool dynamic, bool kinematic,
                                        std::uint32_t bits) {
        Tamber::Physics::tbIPhysicsBox* box = Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateBox(
            name, {1.0f, 1.0f, 1.0f}, 1.0f, dynamic, nullptr, false, nullptr);
        box->SetKinematic(kinematic);
        box->SetCategoryBits(bits);
        return box;
    }

    Tamber::Testing::tbGameSession session;
};

// Only the train's kind of body (kinematic, category exactly 1) hits, and
// only once: the objective is done and counted once.
TEST_F(ObjectiveModelTest, OnlyAKinematicCategoryOneBodyHitsAndOnlyOnce) {
    struct Case {
        const wchar_t* name;
        bool dynamic;
        bool kinematic;
        std::uint32_t bits;
        int result;
    };
    const Case cases[] = {
        {L"dynamic", true, false, 1, 0},
        {L"category three", true, true, 3, 0},
        {L"static", false, false, 1, 0},
        {L"train car", true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)));
        tbGame::tbObjective objective(L"Thing", {}, 0, 500, 1000, 50, 1, 0);
        tbGame::tbObjectiveInstance instance(nullptr, {}, nullptr);
        instance.objective = &objective;
        Tamber::g_Report.ObjectivesHit = 0;
        Tamber::Physics::tbIPhysics* body = Box(c.name, c.dynamic, c.kinematic, c.bits);
        EXPECT_EQ(instance.Hit(nullptr), 0);
        EXPECT_EQ(instance.Hit(body), c.result);
        EXPECT_EQ(instance.hit, c.result);
        EXPECT_EQ(objective.done, c.result);
        EXPECT_EQ(Tamber::g_Report.ObjectivesHit, c.result);
        EXPECT_EQ(instance.Hit(body), 0);
        EXPECT_EQ(Tamber::g_Report.ObjectivesHit, c.result);
        EXPECT_EQ(Tamber::g_Report.Score, 0);
    }
}

TEST(PopupStart, SpansFiveHundredFortyToSevenHundredThirtyNinePointEight) {
    EXPECT_FLOAT_EQ(Tamber::PopupStartX(0), 540.0f);
    EXPECT_FLOAT_EQ(Tamber::PopupStartX(Tamber::kRandMax), 739.8f);
    EXPECT_EQ(Tamber::RandomPick(0, 7), 0);
    EXPECT_EQ(Tamber::RandomPick(Tamber::kRandMax, 7), 6);
    EXPECT_EQ(Tamber::RandomPick(Tamber::kRandMax, 1), 0);
}

// A popup shown at y 512 rises 10 a frame and hides after its 72nd step
// (y -208), not its 71st (y -198); then it stands at a fresh start point.
TEST_F(ObjectiveModelTest, AShownPopupHidesAfterSeventyTwoRiseSteps) {
    Tamber::tbEventManager world;
    Tamber::tbInstance text({}, L"Popup Points 0 Instance", {640.0f, 512.0f, 0.0f}, {20.0f, 30.0f, 1.0f}, 1);
    tbGame::tbObjectiveHUD popup(&text, &world, nullptr, 0);
    text.Subscribe(Tamber::Events::kUpdate, Tamber::MakeDelegate(&popup, &tbGame::tbObjectiveHUD::Rise),
                   &popup);
    popup.Show(500);
    EXPECT_EQ(popup.shown, 1);
    Tamber::SeedRand(77);
    const int draw = Tamber::Rand();
    Tamber::SeedRand(77);
    int steps = 0;
    while (popup.shown == 1 && steps < 100) {
        world.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        ++steps;
        if (steps == 71) {
            EXPECT_EQ(popup.shown, 1);
            EXPECT_FLOAT_EQ(text.GetPosition().y, 512.0f - 710.0f);
        }
    }
    EXPECT_EQ(steps, 72);
    EXPECT_FLOAT_EQ(popup.startX, Tamber::PopupStartX(draw));
    EXPECT_FLOAT_EQ(popup.startY, 512.0f);
    EXPECT_FLOAT_EQ(text.GetPosition().x, Tamber::PopupStartX(draw));
    EXPECT_FLOAT_EQ(text.GetPosition().y, 512.0f);
    // Hidden, it is not moved by the world's updates any more.
    world.Fire(Tamber::Events::kApplyQueuedAndUpdate);
    world.Fire(Tamber::Events::kApplyQueuedAndUpdate);
    EXPECT_FLOAT_EQ(text.GetPosition().y, 512.0f);
}

// Resetting a hidden popup draws no random number and moves nothing.
TEST_F(ObjectiveModelTest, AHiddenPopupsResetDrawsNothing) {
    Tamber::tbEventManager world;
    Tamber::tbInstance text({}, L"Popup", {600.0f, 300.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1);
    tbGame::tbObjectiveHUD popup(&text, &world, nullptr, -1);
    Tamber::SeedRand(5);
    const int first = Tamber::Rand();
    Tamber::SeedRand(5);
    popup.Reset();
    EXPECT_EQ(Tamber::Rand(), first);
    EXPECT_FLOAT_EQ(text.GetPosition().x, 600.0f);
    EXPECT_FLOAT_EQ(text.GetPosition().y, 300.0f);
}

// A part's pose: its local turn, then its offset scaled by the placement,
// then the placement's turn and position (row vectors; yaw about y turns
// +x towards -z).
TEST(PlacePart, TurnsTheScaledOffsetWithThePlacement) {
    struct Case {
        pm::Vec3 localRotation;
        pm::Vec3 offset;
        tbPlacement placement;
        pm::Vec3 position;
        pm::Vec3 forward;
    };
    const Case cases[] = {
        {{},
         {1.0f, 0.0f, 0.0f},
         {{10.0f, 20.0f, 30.0f}, {kPi / 2.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}},
         {10.0f, 20.0f, 28.0f},
         {1.0f, 0.0f, 0.0f}},
        {{kPi / 2.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, 5.0f},
         {{}, {kPi / 2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 3.0f}},
         {15.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, -1.0f}},
        {{},
         {0.0f, 2.0f, 0.0f},
         {{1.0f, 1.0f, 1.0f}, {0.0f, kPi / 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f}},
         {1.0f, 1.0f, 9.0f},
         {0.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        pm::Vec3 rotation;
        pm::Vec3 position;
        EXPECT_EQ(tbGame::tbObjectiveInstance::PlacePart(c.localRotation, c.offset, c.placement, rotation,
                                                         position),
                  1);
        EXPECT_NEAR(position.x, c.position.x, 1e-4f);
        EXPECT_NEAR(position.y, c.position.y, 1e-4f);
        EXPECT_NEAR(position.z, c.position.z, 1e-4f);
        pm::Vec3 forward;
        pm::Vec3 up;
        Tamber::AnglesToVectors(rotation, forward, up);
        EXPECT_NEAR(forward.x, c.forward.x, 1e-4f);
        EXPECT_NEAR(forward.y, c.forward.y, 1e-4f);
        EXPECT_NEAR(forward.z, c.forward.z, 1e-4f);
    }
}

// Reset puts a moved instance back at its rest values (at a new placement
// when given, children too), clears the hit and zeroes the popup's points.
TEST_F(ObjectiveModelTest, ResetReturnsTheMeshAndItsChildrenToTheirRestValues) {
    Tamber::tbInstance mesh({}, L"Mesh", {1.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, 1);
    Tamber::tbInstance child({}, L"Child", {1.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, 1);
    mesh.AddChild(&child);
    tbGame::tbObjectiveInstance instance(&mesh, {}, nullptr);
    instance.hit = 1;
    instance.popupValue = 300.0f;
    mesh.SetPosition({50.0f, 50.0f, 50.0f});
    instance.Reset(nullptr, nullptr);
    ExpectAt(mesh.GetPosition(), {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(instance.hit, 0);
    EXPECT_EQ(instance.popupValue, 0.0f);
    const tbPlacement place({7.0f, 8.0f, 9.0f}, {0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    instance.Reset(nullptr, &place);
    ExpectAt(mesh.GetPosition(), place.position);
    ExpectAt(child.GetPosition(), place.position);
    EXPECT_FLOAT_EQ(child.GetRestRotation().x, 0.5f);
    instance.SetHidden(true);
    EXPECT_EQ(mesh.GetEnabled(), 0);
    EXPECT_EQ(mesh.GetRestEnabled(), 0);
    instance.SetHidden(false);
    EXPECT_EQ(mesh.GetEnabled(), 1);
    EXPECT_EQ(mesh.GetRestEnabled(), 1);
}

// A linked section scores its points times the multiplier once.
TEST_F(ObjectiveModelTest, ATrackSectionScoresOncePerLink) {
    tbGame::tbTrack track(nullptr, L"Loop", 13, 0, 0);
    tbGame::tbObjective objective(L"Loop", {&track}, 0, 500, 1000, 50, 1, 0);
    track.objective = &objective;
    Tamber::g_Report.Multiplier = 3;
    track.Complete();
    track.Complete();
    EXPECT_EQ(Tamber::g_Report.Score, 1500);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
    EXPECT_EQ(objective.done, 1);
    track.Reset(nullptr, nullptr);
    EXPECT_EQ(track.hit, 1);
}

// Every frame the standing tokens of a formation and their glows turn a
// tenth of a radian further about the vertical, upright; a token whose
// glow list is shorter stands by its own instance, and one collected (its
// instances out) is left. Once none stands, the objective is done and,
// being counted, adds to the objectives hit, once.
TEST_F(ObjectiveModelTest, StandingTokensSpinAndTheLastOneGoneCompletesTheObjective) {
    Tamber::tbInstance first({}, L"Token 0", {}, {1.0f, 1.0f, 1.0f}, 1);
    Tamber::tbInstance second({}, L"Token 1", {}, {1.0f, 1.0f, 1.0f}, 1);
    Tamber::tbInstance glow({}, L"TokenGlow 0", {}, {1.0f, 1.0f, 1.0f}, 1);
    tbGame::tbToken token(nullptr, nullptr, 0, 3, nullptr);
    token.tokenInstances = {&first, &second};
    token.glowInstances = {&glow};
    tbGame::tbObjective objective(L"TokenGem", {&token}, 0, 500, 1000, 50, 1, 0);
    token.objective = &objective;
    first.SetEnabled(0);
    for (int frame = 1; frame <= 3; ++frame) {
        token.Update(0);
        pm::Vec3 direction;
        pm::Vec3 up;
        Tamber::AnglesToVectors({0.1f * static_cast<float>(frame), 0.0f, 0.0f}, direction, up);
        for (const Tamber::tbInstance* turned : {&glow, &second}) {
            ExpectAt(turned->GetDirection(), direction);
            ExpectAt(turned->GetUp(), {0.0f, 1.0f, 0.0f});
        }
        ExpectAt(first.GetDirection(), direction);
    }
    EXPECT_EQ(token.hit, 0);
    glow.SetEnabled(0);
    const pm::Vec3 before = second.GetDirection();
    second.SetEnabled(0);
    token.Update(0);
    ExpectAt(second.GetDirection(), before);
    EXPECT_EQ(token.hit, 1);
    EXPECT_EQ(objective.done, 1);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
    token.Update(0);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
}

}  // namespace
