/*
 * Steps the car and hover tank controllers directly and checks the forces, contacts, steering,
 * lean and aiming that come out. Tests write sticks and cursor straight into record 0 and never
 * poll the manager, so nothing overwrites those values, then call the controller's Update().
 * Results are read from the recording body, the answering terrain and the element probes of the
 * fixture. Nothing here updates the physics manager, so the body stays where set-up put it while
 * forces and contacts are counted. Jumps run on the test's clock, while the boost is counted in
 * steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/input/ControllerCar/ControllerCar.h"
#include "engine/input/ControllerHoverTank/ControllerHoverTank.h"
#include "engine/input/tests/VehicleFixture.h"
#include "platform/os/Fatal.h"

namespace input_test {
namespace {

using Tamber::Input::tbControllerCar;
using Tamber::Input::tbControllerHoverTank;
using Tamber::Input::tbControllerVehicle;

constexpr float kPi = std::numbers::pi_v<float>;

class VehicleControllerTest : public VehicleTest {
protected:
    // Returns null if the manager made a controller of another type, which makes the downcast part
    // of the check. The defaults leave out cursors and events, so tests that do not aim pass only
    // a terrain.
    tbControllerHoverTank* HoverTank(Tamber::Terrain::tbITerrain* terrain,
                                     Tamber::Input::tbIControllerElement* cursor = nullptr,
                                     Tamber::Input::tbIControllerElement* aimCursor = nullptr,
                                     Tamber::tbIEventManager* events = nullptr) {
        return dynamic_cast<tbControllerHoverTank*>(m_Manager->CreateControllerHoverTank(
            L"tank HoverTankController 0", 0, m_Body.get(), terrain, cursor, aimCursor, false, events));
    }
    tbControllerCar* Car(Tamber::Terrain::tbITerrain* terrain) {
        return dynamic_cast<tbControllerCar*>(m_Manager->CreateControllerCar(
            L"car", 0, m_Body.get(), terrain, nullptr, nullptr, false, nullptr));
    }
    // The match is exact, without tolerance, so it picks out one known force even when the same
    // step adds others.
    int ForcesEqualTo(const Vec3& force) const {
        return static_cast<int>(
            std::count_if(m_Body->forces.begin(), m_Body->forces.end(),
                          [&](const Vec3& f) { return f.x == force.x && f.y == force.y && f.z == force.z; }));
    }
};

struct ThrottleCase {
    const char* name;
    bool car;
    float axis0;
    float axis1;
    float speed;
};

class VehicleThrottle : public VehicleControllerTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(VehicleThrottle, TheLeftStickPastItsDeadZoneIsTheSpeed) {
    const ThrottleCase& c = GetParam();
    // Both branches need a common type, so one is cast to the base and the other converts to it
    // implicitly.
    tbControllerVehicle* vehicle =
        c.car ? static_cast<tbControllerVehicle*>(Car(&m_Terrain)) : HoverTank(&m_Terrain);
    ASSERT_NE(vehicle, nullptr);
    State().Axes[0] = c.axis0;
    State().Axes[1] = c.axis1;
    vehicle->Update(0);
    EXPECT_NEAR(vehicle->GetSpeed(), c.speed, 1e-3f);
}

// The dead zone takes 0.24 off the stick. The tank uses the length of both axes times 100: a full
// axis gives 0.76 x 100 = 76, and the diagonal (1.4142136 - 0.24) x 100 = 117.42136. The car uses
// axis 1 times 50 and keeps its sign, so 38 or -38.
INSTANTIATE_TEST_SUITE_P(
    Sticks, VehicleThrottle,
    ::testing::Values(ThrottleCase{"TankInsideTheDeadZone", false, 0.2f, 0.0f, 0.0f},
                      ThrottleCase{"CarInsideTheDeadZone", true, 0.0f, 0.2f, 0.0f},
                      ThrottleCase{"TankFullDiagonal", false, 1.0f, 1.0f, 117.42136f},
                      ThrottleCase{"TankBackwardIsStillForwardSpeed", false, 0.0f, -1.0f, 76.0f},
                      ThrottleCase{"CarForward", true, 0.0f, 1.0f, 38.0f},
                      ThrottleCase{"CarReversing", true, 0.0f, -1.0f, -38.0f}),
    [](const ::testing::TestParamInfo<ThrottleCase>& info) { return std::string(info.param.name); });

TEST_F(VehicleControllerTest, TheTankMovesWhereTheStickPointsFromItsFacing) {
    tbControllerHoverTank* tank = HoverTank(&m_Terrain);
    State().Axes[0] = 1.0f;
    tank->Update(0);
    // The body is not turned and faces +z, so full right on the stick is +x.
    EXPECT_NEAR(tank->GetMoveDirection().x, 1.0f, 1e-5f);
    EXPECT_NEAR(tank->GetMoveDirection().z, 0.0f, 1e-5f);
    // The drive is applied as one single force of direction times speed.
    EXPECT_EQ(ForcesEqualTo(tank->GetMoveDirection() * tank->GetSpeed()), 1);
}

struct SteeringCase {
    const char* name;
    Vec3 velocity;
    float steering;
};

class CarSteering : public VehicleControllerTest, public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(CarSteering, TheCarSteersHarderTheFasterItGoes) {
    const SteeringCase& c = GetParam();
    tbControllerCar* car = Car(&m_Terrain);
    m_Body->SetLinearVelocity(c.velocity);
    // Right stick full right: the signed amount is -1 without a game controller.
    State().Axes[2] = 1.0f;
    car->Update(0);
    EXPECT_NEAR(car->GetSteering(), c.steering, 1e-6f);
}

// Steering grows by 0.01 for each unit of speed and stops growing at 40. Only horizontal speed
// counts: falling at 30 gives 0, and (30, 5, 40) is 50 along the ground, held to 40 and so -0.4.
INSTANTIATE_TEST_SUITE_P(Speeds, CarSteering,
                         ::testing::Values(SteeringCase{"Standing", {}, 0.0f},
                                           SteeringCase{"Falling", {0.0f, 30.0f, 0.0f}, 0.0f},
                                           SteeringCase{"AtTwenty", {20.0f, 0.0f, 0.0f}, -0.2f},
                                           SteeringCase{"AtForty", {0.0f, 0.0f, 40.0f}, -0.4f},
                                           SteeringCase{"PastForty", {30.0f, 5.0f, 40.0f}, -0.4f}),
                         [](const ::testing::TestParamInfo<SteeringCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(VehicleControllerTest, GroundWithinTenHoldsTheBodyWithAContact) {
    tbControllerHoverTank* tank = HoverTank(&m_Terrain);
    // The body is at y 50, so the ground point lies at 40.1.
    GroundBelow(9.9f);
    tank->Update(0);
    ASSERT_EQ(m_Terrain.rays.size(), 1U);
    // The probe reaches 20 down, twice the holding distance, so ground can be hit and still be too
    // far away to hold the body.
    EXPECT_FLOAT_EQ(m_Terrain.rays[0].end.y, m_Terrain.rays[0].start.y - 20.0f);
    ASSERT_EQ(m_Body->contacts.size(), 1U);
    const RecordingBody::Contact& contact = m_Body->contacts[0];
    // The depth is how far the body has sunk below the hover height: 10 - 9.9 = 0.1. The contact
    // sits 10 above the hit point, at 50.1.
    EXPECT_NEAR(contact.depth, 0.1f, 1e-4f);
    EXPECT_NEAR(contact.position.y, m_Terrain.answer.point.y + 10.0f, 1e-4f);
    EXPECT_EQ(contact.normal.y, 1.0f);
    EXPECT_EQ(contact.softErp, 0.1f);
    EXPECT_EQ(contact.softCfm, 0.3f);
    EXPECT_EQ(contact.mu, 0.3f);
    EXPECT_TRUE(tank->IsOnGround());

    // Without this the contact of the first step would still be in the list.
    m_Body->Forget();
    // The limit is exclusive: at exactly 10 the ray still hits, but there is no contact and the
    // tank counts as airborne.
    GroundBelow(10.0f);
    tank->Update(0);
    EXPECT_TRUE(m_Body->contacts.empty());
    EXPECT_FALSE(tank->IsOnGround());
}

TEST_F(VehicleControllerTest, AProbeOffTheTerrainsEdgeFindsNoGroundAndTheProgramGoesOn) {
    tbControllerCar* car = Car(&m_Terrain);
    m_Terrain.answer = {};
    // A hit value of 2 is not ground. The point lies just 1 below the body, so a controller that
    // accepted any non-zero value would add a contact here.
    m_Terrain.answer.hit = 2;
    m_Terrain.answer.point = {0.0f, 49.0f, 0.0f};
    const std::string fatal = platform::os::CaptureFatalMessage([&] { car->Update(0); });
    EXPECT_EQ(fatal, "");
    EXPECT_TRUE(m_Body->contacts.empty());
    EXPECT_FALSE(car->IsOnGround());
    // Without ground the normal falls back to straight up.
    EXPECT_EQ(car->GetGroundNormal().y, 1.0f);
}

TEST_F(VehicleControllerTest, HoldingEOnTheGroundJumpsForOneSecond) {
    tbControllerHoverTank* tank = HoverTank(&m_Terrain);
    const Vec3 jump{0.0f, 20.0f, 0.0f};
    GroundBelow(5.0f);
    Key('E', true);
    // This step starts the jump but does not push yet, because no time has passed since the start.
    tank->Update(0);
    EXPECT_EQ(ForcesEqualTo(jump), 0);
    int pushes = 0;
    for (int step = 0; step < 9; ++step) {
        Wait(0.1f);
        // Cleared on every step, so each pass counts only its own push.
        m_Body->Forget();
        tank->Update(0);
        pushes += ForcesEqualTo(jump);
    }
    // 0.1 .. 0.9 seconds after the start.
    EXPECT_EQ(pushes, 9);
    // Moves the time to 0.95, so the next steps fall at 1.05 and later. None lands on exactly one
    // second, where rounding would decide the result.
    Wait(0.05f);
    // Airborne once the second is over: nothing more, and no new jump.
    m_Terrain.answer = {};
    m_Body->Forget();
    for (int step = 0; step < 5; ++step) {
        Wait(0.1f);
        tank->Update(0);
    }
    // The step between release and press lets the controller see the key up, so the second press
    // is a fresh one. It is refused because there is no ground.
    Key('E', false);
    tank->Update(0);
    Key('E', true);
    for (int step = 0; step < 5; ++step) {
        Wait(0.1f);
        tank->Update(0);
    }
    // Covers all the steps since the last Forget(), both with the key held on and with the new
    // press.
    EXPECT_EQ(ForcesEqualTo(jump), 0);
}

TEST_F(VehicleControllerTest, QBoostsForOneHundredFiftyStepsAndRefillsInThreeHundred) {
    tbControllerHoverTank* tank = HoverTank(&m_Terrain);
    Key('Q', true);
    int boosts = 0;
    // Fifty steps more than the charge lasts. Each boosting step uses 1/150 and pushes once with
    // 40 along the facing.
    for (int step = 0; step < 200; ++step) {
        m_Body->Forget();
        tank->Update(0);
        boosts += ForcesEqualTo({0.0f, 0.0f, 40.0f});
    }
    EXPECT_EQ(boosts, 150);
    // Holding Q on an empty boost does not refill it, even over those extra fifty steps.
    EXPECT_EQ(tank->GetBoost(), 0.0f);

    Key('Q', false);
    int steps = 0;
    // Refilling adds 1/300 a step. The cap of 400 ends the loop if the boost never gets back to 1.
    while (tank->GetBoost() < 1.0f && steps < 400) {
        tank->Update(0);
        ++steps;
    }
    EXPECT_EQ(steps, 300);
}

TEST_F(VehicleControllerTest, TheAimingCursorAtTheTopLeansTheTankBack) {
    ElementProbe cursor;
    tbControllerHoverTank* tank = HoverTank(&m_Terrain, &cursor);
    State().Cursor[0] = 0.9f;
    State().Cursor[1] = 0.0f;
    // The lean is read after 120 steps, by when it has to be within 0.0001 of pi / 16, about
    // 0.19635.
    for (int step = 0; step < 120; ++step) {
        tank->Update(0);
    }
    EXPECT_FLOAT_EQ(tank->GetCursorBandY(), -1.0f);
    EXPECT_NEAR(tank->GetLean(tbControllerHoverTank::kAimLean), kPi / 16.0f, 1e-4f);
    // x sits in the middle of the 800 x 600 screen, y at the top.
    EXPECT_EQ(cursor.position.x, 400.0f - 128.0f);
    EXPECT_EQ(cursor.position.y, -128.0f);
}

// Answers the aiming pick (filter 1) with a hit of one kind on `element`.
class AimTarget : public Tamber::tbProcess {
public:
    // The answer goes back through the root's pick result, not the return value. Picks with
    // another filter, and a negative kind, leave that result untouched, which the tank sees as a
    // miss.
    int Pick(std::uintptr_t) {
        Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        if (root->GetPickFilter() != 1 || kind < 0) {
            return 1;
        }
        Tamber::tbPickResult result;
        result.hit = 1;
        result.kind = kind;
        result.point = {1.0f, 2.0f, 300.0f};
        result.element = element;
        root->SetPickResult(result);
        return 1;
    }
    int kind = -1;
    Tamber::tbIElement* element = nullptr;
};

struct AimCase {
    const char* name;
    int kind;
    platform::math::Vec4 colour;
    int onTarget;
};

class HoverTankAim : public VehicleControllerTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(HoverTankAim, TheRayReportsWhatTheCursorPointsAt) {
    const AimCase& c = GetParam();
    ElementProbe cursor;
    ElementProbe aimCursor;
    Tamber::tbEventManager events;
    AimTarget target;
    target.kind = c.kind;
    // The target is not an element; its address only serves as an identity to compare, and a call
    // through this pointer would be undefined.
    target.element = reinterpret_cast<Tamber::tbIElement*>(&target);
    events.Subscribe(Tamber::Events::kPick, Tamber::MakeDelegate(&target, &AimTarget::Pick), &target);
    // Subscriptions are queued, so they have to be applied before the tank fires its first pick.
    events.Fire(Tamber::Events::kApplyQueued);
    // With no terrain the step has no ground to probe and the aiming stands alone.
    tbControllerHoverTank* tank = HoverTank(nullptr, &cursor, &aimCursor, &events);
    ASSERT_EQ(tank->GetAttachedEventManager(), &events);
    // A marker value: a component that still reads 7 afterwards was not written by the step.
    State().AimPoint = {7.0f, 7.0f, 7.0f};
    State().Cursor[1] = 0.5f;
    tank->Update(0);

    const Tamber::Input::tbInputState& state = State();
    EXPECT_EQ(state.AimActive, 1);
    EXPECT_EQ(state.AimOnTarget, c.onTarget);
    // The address is kept only for a target; any other result leaves 0.
    EXPECT_EQ(state.AimObject, c.onTarget == 1 ? reinterpret_cast<std::intptr_t>(&target) : 0);
    EXPECT_EQ(aimCursor.colour.x, c.colour.x);
    EXPECT_EQ(aimCursor.colour.y, c.colour.y);
    EXPECT_EQ(aimCursor.colour.z, c.colour.z);
    EXPECT_EQ(aimCursor.colour.w, c.colour.w);
    // The camera sits at the origin facing +z: a miss or a target aims 1000 ahead.
    if (c.kind < 0 || c.kind == 1) {
        EXPECT_NEAR(state.AimPoint.z, 1000.0f, 1e-2f);
    } else {
        EXPECT_EQ(state.AimPoint.z, 7.0f);
    }
    if (c.onTarget == 1) {
        EXPECT_EQ(state.AimHitPoint.z, 300.0f);
    }
}

// Red marks a target, blue scenery, and white both a miss and an unknown kind. Only kind 1 counts
// as on target.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HoverTankAim,
    ::testing::Values(AimCase{"Nothing", -1, {1, 1, 1, 1}, 0}, AimCase{"Target", 1, {1, 0, 0, 1}, 1},
                      AimCase{"Scenery", 0, {0, 0, 1, 1}, 0}, AimCase{"OtherKind", 2, {1, 1, 1, 1}, 0}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace input_test
