/*
 * Shared assertions for spline step tests, comparing vectors, matrices and whole steps with
 * expected values. The frame check builds on the vector check, and the empty-step check ends in
 * the identity check. They use the non-fatal EXPECT macros, so a failure is recorded and the
 * remaining comparisons still run.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/spline/SplineStep/SplineStep.h"
#include "platform/math/Vector.h"

namespace Tamber::testing {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// forward, side and up of unit length and mutually perpendicular, side =
// cross(up, forward), and the matrix rows side, up, forward, position.
inline void ExpectOrthonormalFrame(const tbSplineStep& step, float tolerance = 2e-6f) {
    namespace pm = platform::math;
    EXPECT_NEAR(pm::Length(step.forward), 1.0f, tolerance);
    EXPECT_NEAR(pm::Length(step.side), 1.0f, tolerance);
    EXPECT_NEAR(pm::Length(step.up), 1.0f, tolerance);
    EXPECT_NEAR(pm::Dot(step.forward, step.side), 0.0f, tolerance);
    EXPECT_NEAR(pm::Dot(step.forward, step.up), 0.0f, tolerance);
    EXPECT_NEAR(pm::Dot(step.side, step.up), 0.0f, tolerance);
    // Unit lengths and zero dot products also hold for a mirrored frame, so this check fixes the
    // handedness. With up (0, 1, 0) and forward (0, 0, 1), side has to be (1, 0, 0).
    ExpectNear(step.side, pm::Cross(step.up, step.forward), tolerance);
    const Vec3 rows[4] = {step.side, step.up, step.forward, step.position};
    for (int row = 0; row < 4; ++row) {
        EXPECT_NEAR(step.matrix.m[row][0], rows[row].x, tolerance) << "row " << row;
        EXPECT_NEAR(step.matrix.m[row][1], rows[row].y, tolerance) << "row " << row;
        EXPECT_NEAR(step.matrix.m[row][2], rows[row].z, tolerance) << "row " << row;
        // The last column gets no tolerance: exactly 0 in the three direction rows and 1 in the
        // position row.
        EXPECT_EQ(step.matrix.m[row][3], row == 3 ? 1.0f : 0.0f) << "row " << row;
    }
}

inline void ExpectIdentity(const Matrix& matrix) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(matrix.m[row][column], row == column ? 1.0f : 0.0f);
        }
    }
}

inline void ExpectEmptyStep(const tbSplineStep& step) {
    EXPECT_EQ(step.position.x, 0.0f);
    EXPECT_EQ(step.position.y, 0.0f);
    EXPECT_EQ(step.position.z, 0.0f);
    EXPECT_EQ(step.forward.x, 0.0f);
    EXPECT_EQ(step.forward.y, 0.0f);
    EXPECT_EQ(step.forward.z, 0.0f);
    EXPECT_EQ(step.side.x, 0.0f);
    EXPECT_EQ(step.side.y, 0.0f);
    EXPECT_EQ(step.side.z, 0.0f);
    EXPECT_EQ(step.up.x, 0.0f);
    EXPECT_EQ(step.up.y, 0.0f);
    EXPECT_EQ(step.up.z, 0.0f);
    EXPECT_EQ(step.distance, 0.0f);
    // An empty step still carries an identity matrix, so its first three rows differ from the zero
    // side, up and forward checked above.
    ExpectIdentity(step.matrix);
}

}  // namespace Tamber::testing
