/*
 * Checks that vectors and rotations convert correctly between the engine's axes (y up) and ODE's
 * (z up here). Vectors cross by swapping y and z; matrices also change convention, since the
 * engine multiplies row vectors and ODE column vectors. The rotation tests run once per listed
 * turn: one compares what both matrices do to the same vectors, the other converts there and back.
 */
#include <gtest/gtest.h>

#include "platform/physics/OdeAxes.h"

namespace platform::physics {
namespace {

TEST(PhysicsAxes, VectorsSwapYAndZBothWays) {
    const OdeVector ode = ToOde({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(ode.x, 1.0);
    EXPECT_EQ(ode.y, 3.0);
    EXPECT_EQ(ode.z, 2.0);
    const dReal back[3] = {ode.x, ode.y, ode.z};
    const math::Vec3 engine = FromOde(back);
    EXPECT_EQ(engine.x, 1.0f);
    EXPECT_EQ(engine.y, 2.0f);
    EXPECT_EQ(engine.z, 3.0f);
}

// The axis is in the simulation's axes and need not have unit length, as ODE normalises it; the
// angle is in radians.
struct Turn {
    dReal axis[3];
    dReal angle;
};

class PhysicsRotation : public ::testing::TestWithParam<Turn> {};

// The engine matrix must turn an engine vector exactly as the simulation's
// rotation turns the same vector in its own axes.
TEST_P(PhysicsRotation, TurnsEngineVectorsAsTheSimulationDoes) {
    const Turn turn = GetParam();
    dMatrix3 rotation;
    dRFromAxisAndAngle(rotation, turn.axis[0], turn.axis[1], turn.axis[2], turn.angle);
    const math::Matrix engine = RotationFromOde(rotation);

    const math::Vec3 vectors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -2.0f, 1.5f}};
    for (const math::Vec3& v : vectors) {
        const OdeVector ode = ToOde(v);
        const dReal in[3] = {ode.x, ode.y, ode.z};
        dReal turned[3];
        for (int row = 0; row < 3; ++row) {
            // dMatrix3 pads each row to four values, so row 2 starts at entry 8.
            const dReal* rotationRow = rotation + static_cast<std::ptrdiff_t>(row) * 4;
            turned[row] = rotationRow[0] * in[0] + rotationRow[1] * in[1] + rotationRow[2] * in[2];
        }
        const math::Vec3 expected = FromOde(turned);
        // A row vector takes its x from column 0. For the quarter turn about the simulation's z,
        // engine (1, 0, 0) must come out as (0, 0, 1).
        const float x = v.x * engine.m[0][0] + v.y * engine.m[1][0] + v.z * engine.m[2][0];
        const float y = v.x * engine.m[0][1] + v.y * engine.m[1][1] + v.z * engine.m[2][1];
        const float z = v.x * engine.m[0][2] + v.y * engine.m[1][2] + v.z * engine.m[2][2];
        EXPECT_NEAR(x, expected.x, 1e-5f);
        EXPECT_NEAR(y, expected.y, 1e-5f);
        EXPECT_NEAR(z, expected.z, 1e-5f);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.m[i][3], 0.0f);
        EXPECT_EQ(engine.m[3][i], 0.0f);
    }
    EXPECT_EQ(engine.m[3][3], 1.0f);
}

TEST_P(PhysicsRotation, RoundTripsThroughTheEngineMatrix) {
    const Turn turn = GetParam();
    dMatrix3 rotation;
    dRFromAxisAndAngle(rotation, turn.axis[0], turn.axis[1], turn.axis[2], turn.angle);
    dMatrix3 back;
    RotationToOde(RotationFromOde(rotation), back);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Column 3 is padding in dMatrix3, so only the nine rotation entries are compared.
            EXPECT_NEAR(back[row * 4 + column], rotation[row * 4 + column], 1e-7);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, PhysicsRotation,
                         ::testing::Values(Turn{{0, 0, 1}, M_PI / 2}, Turn{{1, 0, 0}, 0.7},
                                           Turn{{0, 1, 0}, -1.2}, Turn{{1, 2, 3}, 2.5}));

}  // namespace
}  // namespace platform::physics
