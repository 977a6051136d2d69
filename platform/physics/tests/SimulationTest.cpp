#include <gtest/gtest.h>
#include <ode/ode.h>

#include "platform/physics/Simulation.h"

namespace platform::physics {
namespace {

TEST(PhysicsSimulation, WorldHoldsTheConstantsTable) {
    Simulation simulation;
    const WorldConstants read = simulation.Constants();
    EXPECT_EQ(read.gravity.x, 0.0f);
    EXPECT_EQ(read.gravity.y, -9.8f);
    EXPECT_EQ(read.gravity.z, 0.0f);
    dVector3 ode;
    dWorldGetGravity(simulation.World(), ode);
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
    EXPECT_EQ(kPairSurface.mode, 0x3318);
    const Surface world = WorldContactSurface(1.5f, 0.3f, 0.02f);
    EXPECT_EQ(world.mode, 0x301A);
    EXPECT_EQ(world.mu, 1.5f);
    EXPECT_EQ(world.softErp, 0.3f);
    EXPECT_EQ(world.softCfm, 0.02f);
    EXPECT_EQ(world.slip1, 0.0f);
    EXPECT_EQ(world.slip2, 0.0f);
}

}  // namespace
}  // namespace platform::physics
