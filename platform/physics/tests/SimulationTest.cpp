/*
 * Steps small scenes through Simulation and checks the world's settings, the contact points handed
 * to the step's handler and the motion that follows. Solids are placed at known distances, so
 * overlaps and resting heights can be worked out by hand; results are read from the handler, the
 * solids or ODE's own world and space. Where a test has solids, the Simulation is declared first:
 * they hold a reference to it and must be destroyed before it.
 */
#include <gtest/gtest.h>
#include <ode/ode.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Simulation.h"
#include "platform/physics/Solid.h"

namespace platform::physics {
namespace {

// Contacts still hold bodies apart when the handler does nothing; the resting box relies on that.
void NoContacts(const ContactPoint&) {}

TEST(PhysicsSimulation, WorldHoldsTheConstantsTable) {
    Simulation simulation;
    const WorldConstants read = simulation.Constants();
    EXPECT_EQ(read.gravity.x, 0.0f);
    EXPECT_EQ(read.gravity.y, -9.8f);
    EXPECT_EQ(read.gravity.z, 0.0f);
    dVector3 ode;
    dWorldGetGravity(simulation.World(), ode);
    // Engine y is ODE's third component. The expected value is widened from float, because a
    // double -9.8 would not equal it.
    EXPECT_EQ(ode[2], dReal(-9.8f));
    EXPECT_EQ(read.cfm, 0.00001f);
    EXPECT_EQ(read.erp, 0.8f);
    EXPECT_EQ(read.quickStepIterations, 20);
    EXPECT_TRUE(read.autoDisable);
    EXPECT_EQ(read.autoDisableAverageSamples, 10);
    EXPECT_EQ(read.linearDamping, 0.00001f);
    EXPECT_EQ(read.angularDamping, 0.005f);
    EXPECT_EQ(read.maxAngularSpeed, 200.0f);
    EXPECT_EQ(read.contactMaxCorrectingVelocity, 0.1f);
    EXPECT_EQ(read.contactSurfaceLayer, 0.001f);
    EXPECT_EQ(read.stepSeconds, 0.05f);
}

TEST(PhysicsSimulation, SurfaceModesAreTheNamedFlags) {
    // The two modes share the bits 0x3018; the pair surface adds 0x300 and the world surface
    // 0x002.
    EXPECT_EQ(kPairSurface.mode, 0x3318);
    const Surface world = WorldContactSurface(1.5f, 0.3f, 0.02f);
    EXPECT_EQ(world.mode, 0x301A);
    EXPECT_EQ(world.mu, 1.5f);
    EXPECT_EQ(world.softErp, 0.3f);
    EXPECT_EQ(world.softCfm, 0.02f);
    EXPECT_EQ(world.slip1, 0.0f);
    EXPECT_EQ(world.slip2, 0.0f);
}

// A flat square floor at engine height 0, in the simulation's axis order as
// an element's vertex copy gives it.
struct Floor {
    // Four corners of a 100 by 100 square. Both triangles run counterclockwise seen from above, so
    // their normals point up.
    std::array<float, 12> vertices = {-50, -50, 0, 50, -50, 0, 50, 50, 0, -50, 50, 0};
    std::array<std::uint16_t, 6> indices = {0, 1, 2, 0, 2, 3};

    // The mesh copies the arrays, so a temporary Floor may be gone while the solid lives on.
    std::unique_ptr<Solid> Make(Simulation& simulation) const {
        return Solid::Mesh(simulation, "floor", vertices.data(), 4, indices.data(), 6);
    }
};

TEST(PhysicsSimulation, BoxComesToRestOnAMeshFloorAtHalfItsHeight) {
    Simulation simulation;
    auto floor = Floor{}.Make(simulation);
    auto box = Solid::Box(simulation, {1.0f, 2.0f, 1.0f}, 1.0f);
    box->SetPosition({3.0f, 2.5f, -7.0f});
    // The box is 2 high, so its underside starts 1.5 above the floor. 200 steps of 0.05 s give it
    // 10 s to fall and settle with its centre at 1.
    for (int step = 0; step < 200; ++step) {
        simulation.Step(NoContacts);
    }
    const math::Vec3 position = box->Position();
    EXPECT_NEAR(position.y, 1.0f, 0.01f);
    EXPECT_NEAR(position.x, 3.0f, 0.01f);
    EXPECT_NEAR(position.z, -7.0f, 0.01f);
    EXPECT_NEAR(box->LinearVelocity().y, 0.0f, 0.01f);
}

TEST(PhysicsSimulation, TouchingPairReportsEachPointWithThePairSurface) {
    Simulation simulation;
    auto floor = Solid::Box(simulation, {10.0f, 1.0f, 10.0f}, std::nullopt);
    auto box = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    floor->SetPosition({0.0f, -0.5f, 0.0f});
    // The floor's top is at -0.5 + 0.5 = 0 and the box's underside at 0.49 - 0.5 = -0.01, an
    // overlap of 0.01.
    box->SetPosition({0.0f, 0.49f, 0.0f});
    std::vector<ContactPoint> points;
    simulation.Step([&](const ContactPoint& point) { points.push_back(point); });
    ASSERT_GE(points.size(), 1u);
    ASSERT_LE(points.size(), 4u);
    for (const ContactPoint& point : points) {
        // Either solid may come first in a pair, which is also why the normal's sign is ignored
        // below.
        const bool pair = (&point.first == floor.get() && &point.second == box.get()) ||
                          (&point.first == box.get() && &point.second == floor.get());
        EXPECT_TRUE(pair);
        EXPECT_EQ(point.surface.mode, 0x3318);
        EXPECT_EQ(point.surface.mu, 2.0f);
        EXPECT_EQ(point.surface.slip1, 0.0f);
        EXPECT_EQ(point.surface.slip2, 0.0f);
        EXPECT_EQ(point.surface.softErp, 0.8f);
        EXPECT_EQ(point.surface.softCfm, 0.01f);
        EXPECT_NEAR(point.position.y, 0.0f, 0.02f);
        EXPECT_NEAR(std::abs(point.normal.y), 1.0f, 1e-5f);
        // The depth is that of the placed solids, so collision has to run before the bodies move:
        // one step of gravity alone shifts a body by 9.8 * 0.05 * 0.05 = 0.0245.
        EXPECT_NEAR(point.depth, 0.01f, 1e-4f);
    }
}

TEST(PhysicsSimulation, MismatchedMasksNeverReachTheHandler) {
    Simulation simulation;
    auto floor = Solid::Box(simulation, {10.0f, 1.0f, 10.0f}, std::nullopt);
    auto box = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    floor->SetPosition({0.0f, -0.5f, 0.0f});
    box->SetPosition({0.0f, 0.49f, 0.0f});
    // ODE keeps a pair if either solid's category meets the other's collide bits, so both
    // directions must fail: 1 & 2 is 0 each way. The overlap is the same as in the test above.
    floor->SetCategoryBits(1);
    floor->SetCollideBits(1);
    box->SetCategoryBits(2);
    box->SetCollideBits(2);
    int points = 0;
    simulation.Step([&](const ContactPoint&) { ++points; });
    EXPECT_EQ(points, 0);
}

TEST(PhysicsSimulation, BodiesJoinedByAJointNeverTouch) {
    Simulation simulation;
    auto first = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    auto second = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    second->SetPosition({0.0f, 0.9f, 0.0f});
    int points = 0;
    const auto count = [&](const ContactPoint&) { ++points; };
    simulation.Step(count);
    // The boxes overlap by 0.1. Without contacts here, the zero expected after joining them would
    // prove nothing.
    ASSERT_GE(points, 1);

    dJointID joint = dJointCreateFixed(simulation.World(), nullptr);
    dJointAttach(joint, dGeomGetBody(dSpaceGetGeom(simulation.Space(), 0)),
                 dGeomGetBody(dSpaceGetGeom(simulation.Space(), 1)));
    // Must follow the attach, since it records the bodies' current relative pose as the one to
    // hold.
    dJointSetFixed(joint);
    points = 0;
    simulation.Step(count);
    EXPECT_EQ(points, 0);
    dJointDestroy(joint);
}

TEST(PhysicsSimulation, SolidDestroyedInTheHandlerLeavesThePassAtOnce) {
    Simulation simulation;
    auto floor = Floor{}.Make(simulation);
    auto box = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    auto other = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    box->SetPosition({0.0f, 0.49f, 0.0f});
    other->SetPosition({0.0f, 0.49f, 0.8f});  // overlaps both the floor and the box
    int pointsWithBox = 0;
    simulation.Step([&](const ContactPoint& point) {
        if (&point.first == box.get() || &point.second == box.get()) {
            ++pointsWithBox;
            // Destroys a solid while the pass that reported it is still running; box.get() is null
            // afterwards, so this branch runs once at most.
            box.reset();
        }
    });
    EXPECT_EQ(pointsWithBox, 1);
    // The floor and the other box remain, and they still touch in the next step.
    EXPECT_EQ(dSpaceGetNumGeoms(simulation.Space()), 2);
    int points = 0;
    simulation.Step([&](const ContactPoint&) { ++points; });
    EXPECT_GE(points, 1);
}

TEST(PhysicsSimulation, WorldContactPushesTheBodyForOneStep) {
    Simulation simulation;
    auto box = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    box->SetGravityEnabled(false);
    // Placed at the centre of the underside with an upward normal, so the push goes through the
    // centre of mass and does not spin the box.
    box->AddWorldContact({0.0f, -0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.1f,
                         WorldContactSurface(1.0f, 0.8f, 0.01f), {1.0f, 0.0f, 0.0f});
    simulation.Step(NoContacts);
    EXPECT_GT(box->LinearVelocity().y, 0.0f);
    const float speed = box->LinearVelocity().y;
    simulation.Step(NoContacts);
    // The contact is gone and gravity is off, so only damping acts, and it is far smaller than the
    // tolerance.
    EXPECT_NEAR(box->LinearVelocity().y, speed, 1e-5f);
}

}  // namespace
}  // namespace platform::physics
