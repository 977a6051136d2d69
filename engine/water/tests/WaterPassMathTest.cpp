/*
 * Pushes world points by hand through the mirror matrix and the two passes' clip planes and
 * compares the outcome with plain arithmetic on the heights. Transform does the multiplication for
 * both tests, so what they share is its convention of row vectors with w = 1. The mirror is
 * checked for exact values, the clip plane only for the sign of its distance.
 */
#include <gtest/gtest.h>

#include "engine/water/WaterRenderer/WaterPassMath.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix.h"

namespace water_test {
namespace {

namespace pm = platform::math;
using Tamber::Water::tbWaterPass;

// Computes p * m with p as a row vector, so row 3 of the matrix is the translation. The result
// isn't divided by w, because the clip plane is dotted with the undivided clip-space point.
pm::Vec4 Transform(const pm::Vec3& p, const pm::Matrix& m) {
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    float out[4] = {};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out[c] += in[r] * m.m[r][c];
        }
    }
    return {out[0], out[1], out[2], out[3]};
}

TEST(WaterPassMath, TheMirrorMapsAPointToTwiceTheHeightLessItsY) {
    const pm::Matrix mirror = Tamber::Water::MirrorInWater(30.0f);
    for (const pm::Vec3& p :
         {pm::Vec3{1.0f, 2.0f, 3.0f}, pm::Vec3{-5.0f, 45.0f, 100.0f}, pm::Vec3{0.0f, 30.0f, 0.0f}}) {
        const pm::Vec4 q = Transform(p, mirror);
        EXPECT_EQ(q.x, p.x);
        // With the water at 30, y = 2 lands on 58, 45 on 15, and 30 stays where it is.
        EXPECT_EQ(q.y, 60.0f - p.y);
        EXPECT_EQ(q.z, p.z);
        EXPECT_EQ(q.w, 1.0f);
    }
}

// In clip space the plane keeps the side of y = h + 0.5 its pass asks for,
// for an ordinary view and for the mirrored one.
TEST(WaterPassMath, TheClipPlaneKeepsAboveForTheReflectionAndBelowForTheRefraction) {
    const float h = 30.0f;
    const pm::Matrix view = pm::LookAtLH({0.0f, 50.0f, -40.0f}, {0.0f, 30.0f, 20.0f}, {0.0f, 1.0f, 0.0f});
    const pm::Matrix projection = pm::PerspectiveFovLH(1.0471976f, 4.0f / 3.0f, 1.0f, 2000.0f);
    struct Case {
        tbWaterPass pass;
        pm::Matrix viewProjection;
        float keptSide;
    };
    // Row vectors meet the leftmost matrix first, so the reflection mirrors a point before viewing
    // it.
    const Case cases[] = {
        {tbWaterPass::Reflection, Tamber::Water::MirrorInWater(h) * view * projection, 1.0f},
        {tbWaterPass::Refraction, view * projection, -1.0f},
    };
    for (const Case& c : cases) {
        const pm::Plane plane = Tamber::Water::PassClipPlane(c.pass, h, c.viewProjection);
        // The heights nearest the boundary at 30.5 are 30.4 and 30.6, which leaves rounding room
        // on both sides.
        for (float y : {h - 5.0f, h, h + 0.4f, h + 0.6f, h + 10.0f}) {
            for (const pm::Vec3& at : {pm::Vec3{0.0f, y, 20.0f}, pm::Vec3{-7.0f, y, 60.0f}}) {
                const float distance = pm::Dot(plane, Transform(at, c.viewProjection));
                const bool kept = distance >= 0.0f;
                // At y = 30.6 the difference is about +0.1: times 1 the reflection keeps the
                // point, times -1 the refraction drops it.
                EXPECT_EQ(kept, c.keptSide * (y - (h + 0.5f)) >= 0.0f)
                    << static_cast<int>(c.pass) << " at y " << y << " z " << at.z;
            }
        }
    }
}

}  // namespace
}  // namespace water_test
