/*
 * Checks that faulty meshes are refused with an exact message, and that a solid's sizes, motion
 * and rotation come back in the engine's axes. The refusal test runs once for each listed fault
 * and also checks that the space stays empty. Several later tests look past Solid at the ODE
 * geometry or body itself, fetched as geometry 0 because the scene holds a single solid; this
 * catches a swap missed in both directions, which a round trip would hide.
 */
#include <gtest/gtest.h>
#include <ode/ode.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/Simulation.h"
#include "platform/physics/Solid.h"

namespace platform::physics {
namespace {

// The counts are kept apart from the array so that they can disagree with it, as with -3 for an
// array of three indices. The text in what appears only if the mesh is accepted.
struct Refusal {
    const char* what;
    std::vector<std::uint16_t> indices;
    int vertexCount;
    int indexCount;
    std::string message;
};

class PhysicsMeshRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PhysicsMeshRefusal, NamesTheMeshAndTheFault) {
    const Refusal& refusal = GetParam();
    Simulation simulation;
    // Room for nine vertices, the largest count a case passes, so the fault lies in the counts or
    // the indices.
    const std::vector<float> vertices(std::size_t{9} * 3, 0.0f);
    try {
        Solid::Mesh(simulation, "ground", vertices.data(), refusal.vertexCount, refusal.indices.data(),
                    refusal.indexCount);
        // FAIL returns from the test, so the check of the space below runs only after a refusal.
        FAIL() << refusal.what << " was accepted";
    } catch (const MeshRefused& error) {
        // Compares text, not pointers, because the expected message is a std::string.
        EXPECT_EQ(error.what(), refusal.message);
    }
    EXPECT_EQ(dSpaceGetNumGeoms(simulation.Space()), 0);
}

// An empty vector's data may be null, yet the case without indices expects the message about
// counts. In the last case nine vertices allow indices 0 to 8, so 9 is the first one out of range;
// its position, 4, is counted from zero.
INSTANTIATE_TEST_SUITE_P(
    Faults, PhysicsMeshRefusal,
    ::testing::Values(Refusal{"no vertices",
                              {0, 1, 2},
                              0,
                              3,
                              "Physics mesh \"ground\": 0 vertices and 3 indices; both must be positive"},
                      Refusal{"no indices",
                              {},
                              9,
                              0,
                              "Physics mesh \"ground\": 9 vertices and 0 indices; both must be positive"},
                      Refusal{"negative index count",
                              {0, 1, 2},
                              9,
                              -3,
                              "Physics mesh \"ground\": 9 vertices and -3 indices; both must be positive"},
                      Refusal{"a partial triangle",
                              {0, 1, 2, 3},
                              9,
                              4,
                              "Physics mesh \"ground\": 4 indices is not a whole number of triangles"},
                      Refusal{"an index past the vertices",
                              {0, 1, 2, 3, 9, 4},
                              9,
                              6,
                              "Physics mesh \"ground\": index 9 at position 4 reaches past the 9 vertices"}));

TEST(PhysicsSolid, BoxLengthsCrossInEngineAxes) {
    Simulation simulation;
    auto box = Solid::Box(simulation, {2.0f, 4.0f, 6.0f}, 1.0f);
    dVector3 ode;
    dGeomBoxGetLengths(dSpaceGetGeom(simulation.Space(), 0), ode);
    // Engine lengths (2, 4, 6) become (2, 6, 4) in ODE, whose third axis is up.
    EXPECT_EQ(ode[0], 2.0);
    EXPECT_EQ(ode[1], 6.0);
    EXPECT_EQ(ode[2], 4.0);
    const math::Vec3 lengths = box->BoxLengths();
    EXPECT_EQ(lengths.x, 2.0f);
    EXPECT_EQ(lengths.y, 4.0f);
    EXPECT_EQ(lengths.z, 6.0f);
    // The mass given is the total, not a density: the volume is 48, but the mass stays 1.
    EXPECT_FLOAT_EQ(box->Mass(), 1.0f);
}

TEST(PhysicsSolid, StaticSolidIgnoresWhatNeedsABodyButStillMoves) {
    Simulation simulation;
    auto box = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, std::nullopt);
    EXPECT_FALSE(box->IsDynamic());
    box->SetLinearVelocity({1.0f, 2.0f, 3.0f});
    box->AddForce({0.0f, 100.0f, 0.0f});
    // Needs no body, unlike the two calls before it, because the geometry itself holds the
    // position.
    box->SetPosition({1.0f, 2.0f, 3.0f});
    simulation.Step([](const ContactPoint&) {});
    const math::Vec3 position = box->Position();
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_EQ(position.z, 3.0f);
    EXPECT_EQ(box->LinearVelocity().y, 0.0f);
    EXPECT_EQ(box->Mass(), 0.0f);
}

TEST(PhysicsSolid, DynamicBodyFallsAlongEngineY) {
    Simulation simulation;
    auto cylinder = Solid::Cylinder(simulation, 0.5f, 2.0f, 3.0f);
    cylinder->SetPosition({4.0f, 10.0f, -2.0f});
    simulation.Step([](const ContactPoint&) {});
    const math::Vec3 position = cylinder->Position();
    EXPECT_EQ(position.x, 4.0f);
    EXPECT_LT(position.y, 10.0f);
    EXPECT_EQ(position.z, -2.0f);
    // One step from rest gives -9.8 * 0.05 = -0.49 whatever the mass; the tolerance leaves room
    // for linear damping.
    EXPECT_NEAR(cylinder->LinearVelocity().y, -9.8f * 0.05f, 1e-4f);
}

TEST(PhysicsSolid, DisabledSolidNeitherMovesNorCollides) {
    Simulation simulation;
    auto box = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    box->SetEnabled(false);
    simulation.Step([](const ContactPoint&) {});
    EXPECT_FALSE(box->IsEnabled());
    EXPECT_TRUE(box->IsAsleep());
    // Gravity would have lowered an enabled box to -0.0245 in this step.
    EXPECT_EQ(box->Position().y, 0.0f);
}

TEST(PhysicsSolid, RotationRoundTripsThroughTheBody) {
    Simulation simulation;
    auto box = Solid::Box(simulation, {1.0f, 1.0f, 1.0f}, 1.0f);
    math::Matrix turn;  // a quarter turn about the engine's y axis
    // Vectors are rows, so row 0 is where x goes: x turns to -z and, by row 2, z turns to x.
    turn.m[0][0] = 0.0f;
    turn.m[0][2] = -1.0f;
    turn.m[2][0] = 1.0f;
    turn.m[2][2] = 0.0f;
    box->SetRotation(turn);
    const math::Matrix back = box->Rotation();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(back.m[i][j], turn.m[i][j], 1e-6f) << i << ", " << j;
        }
    }
    // About the engine's y is about the simulation's z: its z column stays put.
    const dReal* ode = dBodyGetRotation(dGeomGetBody(dSpaceGetGeom(simulation.Space(), 0)));
    // Entry 10 is row 2, column 2, as rows are four values wide.
    EXPECT_NEAR(ode[10], 1.0, 1e-6);
}

}  // namespace
}  // namespace platform::physics
