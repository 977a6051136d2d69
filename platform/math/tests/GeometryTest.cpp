/*
 * Checks planes, ray probes against triangles, boxes and spheres, and bounding volumes against
 * values worked out by hand. The larger groups run through tables of named cases, and the name is
 * printed on failure to identify the row. Functions that can fail are also given outputs preset to
 * a marker value, which must survive the failure. Many inputs sit exactly on an edge, face or
 * tangent, so these tests fix which boundaries count as hits.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/tests/MathTestSupport.h"

namespace pm = platform::math;
using pm::testing::ExpectVecNear;

namespace {

// Compares raw coefficients, so a plane scaled or negated as a whole does not match even though it
// holds the same points.
void ExpectPlaneNear(const pm::Plane& actual, const pm::Plane& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.a, expected.a, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.c, expected.c, tolerance);
    EXPECT_NEAR(actual.d, expected.d, tolerance);
}

}  // namespace

TEST(Plane, Construction) {
    // The normal is the cross product of the edges from the first point to the second and third:
    // (0, 0, 1) x (1, 0, 0) = (0, 1, 0), and d = -2 puts y = 2 on the plane. Swapping the last two
    // points flips all four signs.
    ExpectPlaneNear(pm::PlaneFromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0}), {0, 1, 0, -2});
    ExpectPlaneNear(pm::PlaneFromPoints({0, 2, 0}, {1, 2, 0}, {0, 2, 1}), {0, -1, 0, 2});
    // The raw cross product is (0, 0, -25), so this row shows that PlaneFromPoints normalises.
    ExpectPlaneNear(pm::PlaneFromPoints({0, 0, 3}, {0, 5, 3}, {5, 0, 3}), {0, 0, -1, 3});
    // The given normal keeps its length here: d = -(3 * 2) = -6.
    ExpectPlaneNear(pm::PlaneFromPointNormal({0, 2, 0}, {0, 3, 0}), {0, 3, 0, -6});
    // All four coefficients are divided by the length of (a, b, c), here 5, so d goes from -10 to
    // -2. A zero normal clears d as well.
    ExpectPlaneNear(pm::Normalize(pm::Plane{0, 3, 4, -10}), {0, 0.6f, 0.8f, -2});
    ExpectPlaneNear(pm::Normalize(pm::Plane{0, 0, 0, 5}), {0, 0, 0, 0}, 0.0f);
}

TEST(Plane, DotsAndLineIntersection) {
    const pm::Plane plane{0, 1, 0, -2};
    // DotCoord includes d, 3 - 2 = 1, while DotNormal leaves it out and gives 3.
    EXPECT_EQ(pm::DotCoord(plane, {5, 3, 1}), 1.0f);
    EXPECT_EQ(pm::DotNormal(plane, {5, 3, 1}), 3.0f);
    EXPECT_EQ(pm::Dot(plane, pm::Vec4{5, 3, 1, 0}), 3.0f);

    pm::Vec3 hit;
    // The line, not only the segment, is intersected.
    ASSERT_TRUE(pm::IntersectLine(plane, {0, 0, 0}, {1, 1, 0}, hit));
    // The two points reach only y = 1; the line meets y = 2 at twice their distance.
    ExpectVecNear(hit, {2, 2, 0});
    ASSERT_TRUE(pm::IntersectLine(plane, {1, 5, 1}, {1, 4, 1}, hit));
    ExpectVecNear(hit, {1, 2, 1});

    pm::Vec3 untouched{7, 7, 7};
    // A line parallel to the plane has no single intersection, and two equal points define no
    // line; both must fail without writing the output.
    EXPECT_FALSE(pm::IntersectLine(plane, {0, 0, 0}, {1, 0, 1}, untouched));
    EXPECT_FALSE(pm::IntersectLine(plane, {0, 0, 0}, {0, 0, 0}, untouched));
    ExpectVecNear(untouched, {7, 7, 7}, 0.0f);
}

TEST(Plane, TransformByInverseTranspose) {
    pm::Matrix inverse;
    ASSERT_TRUE(pm::Inverse(pm::Translation(0.0f, 3.0f, 0.0f), inverse));
    // The inverse moves by -3, and its transpose carries that into d, so the plane y = 0 becomes y
    // = 3, written (0, 1, 0, -3). Passing the translation itself would not give this.
    ExpectPlaneNear(pm::TransformPlane({0, 1, 0, 0}, pm::Transpose(inverse)), {0, 1, 0, -3});
}

TEST(IntersectTri, HitsMissesAndWeights) {
    struct Case {
        const char* what;
        pm::Vec3 v0, v1, v2, origin, dir;
        bool hit;
        float u, v, dist;
    };
    const pm::Vec3 a{0, 0, 0};
    const pm::Vec3 b{1, 0, 0};
    const pm::Vec3 c{0, 1, 0};
    // The distance is counted in lengths of dir, not in world units: from z = -2 with a direction
    // of length 2 the triangle is 1 away. Both faces can be hit, a corner and a distance of 0
    // count, and a slope of 0.001 must not be mistaken for a parallel ray. In the large scene 500
    // units along a direction of length 1000 give 0.5.
    const Case cases[] = {
        {"front, direction of length 2", a, b, c, {0.25f, 0.5f, -2}, {0, 0, 2}, true, 0.25f, 0.5f, 1.0f},
        {"other winding swaps u and v", a, c, b, {0.25f, 0.5f, -2}, {0, 0, 2}, true, 0.5f, 0.25f, 1.0f},
        {"from the back", a, b, c, {0.25f, 0.5f, 2}, {0, 0, -1}, true, 0.25f, 0.5f, 2.0f},
        {"at the first corner", a, b, c, {0, 0, -1}, {0, 0, 1}, true, 0.0f, 0.0f, 1.0f},
        {"slanted", a, b, c, {-0.75f, 0.25f, -1}, {1, 0, 1}, true, 0.25f, 0.25f, 1.0f},
        {"nearly in the plane", a, b, c, {-0.75f, 0.25f, -0.001f}, {1, 0, 0.001f}, true, 0.25f, 0.25f, 1.0f},
        {"origin on the triangle", a, b, c, {0.25f, 0.25f, 0}, {0, 0, 1}, true, 0.25f, 0.25f, 0.0f},
        {"beyond the long edge", a, b, c, {0.8f, 0.8f, -1}, {0, 0, 1}, false, 0, 0, 0},
        {"beside the first edge", a, b, c, {0.5f, -0.1f, -1}, {0, 0, 1}, false, 0, 0, 0},
        {"behind the origin", a, b, c, {0.25f, 0.5f, 1}, {0, 0, 1}, false, 0, 0, 0},
        {"in the plane", a, b, c, {-1, 0.25f, 0}, {1, 0, 0}, false, 0, 0, 0},
        {"degenerate triangle", a, b, {2, 0, 0}, {0.5f, 0, -1}, {0, 0, 1}, false, 0, 0, 0},
        {"zero direction", a, b, c, {0.25f, 0.25f, -1}, {0, 0, 0}, false, 0, 0, 0},
        {"large scene",
         {1000, 0, 1000},
         {1100, 0, 1000},
         {1000, 0, 1100},
         {1010, 500, 1020},
         {0, -1000, 0},
         true,
         0.1f,
         0.2f,
         0.5f},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // No expected hit has the value -9, so a write on a miss shows up below.
        float u = -9.0f;
        float v = -9.0f;
        float dist = -9.0f;
        ASSERT_EQ(pm::IntersectTri(t.v0, t.v1, t.v2, t.origin, t.dir, u, v, dist), t.hit);
        if (t.hit) {
            EXPECT_NEAR(u, t.u, 1e-5f);
            EXPECT_NEAR(v, t.v, 1e-5f);
            EXPECT_NEAR(dist, t.dist, 1e-5f);
            // u weighs the second corner and v the third; dist runs along dir.
            const pm::Vec3 onTriangle = t.v0 + u * (t.v1 - t.v0) + v * (t.v2 - t.v0);
            // The two ways of reaching the hit point must agree. The tolerance is wider because
            // floats near 1000 are spaced about 6e-5 apart.
            ExpectVecNear(onTriangle, t.origin + dist * t.dir, 1e-3f);
        } else {
            EXPECT_EQ(u, -9.0f);
            EXPECT_EQ(v, -9.0f);
            EXPECT_EQ(dist, -9.0f);
        }
    }
}

TEST(BoxBoundProbe, TestsTheHalfLine) {
    struct Case {
        const char* what;
        pm::Vec3 origin, dir;
        bool hit;
    };
    const pm::Vec3 min{0, 0, 0};
    const pm::Vec3 max{1, 1, 1};
    // Touching a face counts as a hit, and a zero direction hits only from inside the box. The
    // length of dir must not matter: the tiny direction needs a factor of 1e20 to get from x = -1
    // to the box.
    const Case cases[] = {
        {"straight at it", {-1, 0.5f, 0.5f}, {1, 0, 0}, true},
        {"diagonally from a far corner", {2, 2, 2}, {-1, -1, -1}, true},
        {"box behind the origin", {2, 0.5f, 0.5f}, {1, 0, 0}, false},
        {"pointing away diagonally", {2, 2, 2}, {1, 1, 1}, false},
        {"passes beside", {-1, 2, 0.5f}, {1, 0, 0}, false},
        {"passes beside slanted", {-1, 0.5f, 0.5f}, {1, 2, 0}, false},
        {"grazes a face", {-1, 1, 0.5f}, {1, 0, 0}, true},
        {"origin inside", {0.5f, 0.5f, 0.5f}, {0, 0, -1}, true},
        {"origin on a face, pointing out", {1, 0.5f, 0.5f}, {1, 0, 0}, true},
        {"zero direction inside", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, true},
        {"zero direction outside", {-1, 0.5f, 0.5f}, {0, 0, 0}, false},
        {"tiny direction", {-1, 0.5f, 0.5f}, {1e-20f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pm::BoxBoundProbe(min, max, c.origin, c.dir), c.hit) << c.what;
    }
    EXPECT_FALSE(pm::BoxBoundProbe({1e6f, 1e6f, 1e6f}, {-1e6f, -1e6f, -1e6f}, {0, 0, 0}, {1, 0, 0}))
        << "an inverted box is empty";
}

TEST(SphereBoundProbe, TestsTheHalfLine) {
    struct Case {
        const char* what;
        pm::Vec3 origin, dir;
        bool hit;
    };
    // On the surface the direction decides: pointing out misses and pointing in hits, unlike the
    // box, where an origin on a face pointing out still hits. A tangent line counts, and dir need
    // not be of unit length.
    const Case cases[] = {
        {"straight at it", {-3, 0, 0}, {1, 0, 0}, true},
        {"long direction", {-3, 0.5f, 0}, {100, 0, 0}, true},
        {"sphere behind", {-3, 0, 0}, {-1, 0, 0}, false},
        {"passes beside", {-3, 2, 0}, {1, 0, 0}, false},
        {"tangent", {-3, 1, 0}, {1, 0, 0}, true},
        {"origin inside", {0, 0.5f, 0}, {0, 0, 1}, true},
        {"just inside, pointing away", {0.999f, 0, 0}, {1, 0, 0}, true},
        {"on the sphere, pointing away", {1, 0, 0}, {1, 0, 0}, false},
        {"on the sphere, pointing in", {1, 0, 0}, {-1, 0, 0}, true},
        {"just outside, pointing away", {1.001f, 0, 0}, {1, 0, 0}, false},
        {"just outside, pointing in", {1.001f, 0, 0}, {-1, 0, 0}, true},
        {"zero direction outside", {-3, 0, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pm::SphereBoundProbe({0, 0, 0}, 1.0f, c.origin, c.dir), c.hit) << c.what;
    }
}

TEST(Bounds, BoxOfPoints) {
    const std::vector<pm::Vec3> points = {{1, 2, 3}, {-1, 5, 0}, {4, -2, 1}};
    pm::Vec3 min;
    pm::Vec3 max;
    ASSERT_TRUE(pm::ComputeBoundingBox(points, min, max));
    // Each component is taken on its own, so the corner need not be one of the points: here x and
    // z come from the second point and y from the third.
    ExpectVecNear(min, {-1, -2, 0}, 0.0f);
    ExpectVecNear(max, {4, 5, 3}, 0.0f);

    struct Vertex {
        float position[3];
        float uv[2];
    };
    const Vertex vertices[] = {{{1, 1, 1}, {9, 9}}, {{-3, 2, 0}, {-9, -9}}};
    // The stride skips the uv values; if they were read as positions, the 9 and -9 would widen the
    // box.
    ASSERT_TRUE(pm::ComputeBoundingBox(vertices, 2, sizeof(Vertex), min, max));
    ExpectVecNear(min, {-3, 1, 0}, 0.0f);
    ExpectVecNear(max, {1, 2, 1}, 0.0f);

    pm::Vec3 untouched{7, 7, 7};
    EXPECT_FALSE(pm::ComputeBoundingBox(std::span<const pm::Vec3>{}, untouched, max));
    ExpectVecNear(untouched, {7, 7, 7}, 0.0f);
}

TEST(Bounds, SphereCentresOnTheAverage) {
    // The smallest sphere would centre on (2, 0, 0) with radius 2; the
    // average of the points is (1, 0, 0), three from the farthest point.
    const std::vector<pm::Vec3> points = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 0}};
    pm::Vec3 center;
    float radius = 0.0f;
    ASSERT_TRUE(pm::ComputeBoundingSphere(points, center, radius));
    ExpectVecNear(center, {1, 0, 0});
    EXPECT_FLOAT_EQ(radius, 3.0f);

    struct Vertex {
        float position[3];
        float extra;
    };
    // The positions average to (0, 2, 0), and the farthest, (0, 6, 0), is 4 away. The value 100
    // would spoil both results if the stride were ignored.
    const Vertex vertices[] = {{{0, 0, 0}, 100}, {{0, 6, 0}, 100}, {{0, 0, 0}, 100}};
    ASSERT_TRUE(pm::ComputeBoundingSphere(vertices, 3, sizeof(Vertex), center, radius));
    ExpectVecNear(center, {0, 2, 0});
    EXPECT_FLOAT_EQ(radius, 4.0f);

    float untouched = 7.0f;
    EXPECT_FALSE(pm::ComputeBoundingSphere(nullptr, 0, 12, center, untouched));
    EXPECT_EQ(untouched, 7.0f);
}

TEST(Bounds, TransformBoxAndContains) {
    const pm::Box box{{0, 0, 0}, {1, 2, 3}};
    // RotationY(pi/2) maps (x, y, z) to (z, y, -x).
    const pm::Box turned =
        pm::TransformBox(box, pm::RotationY(std::numbers::pi_v<float> / 2.0f) * pm::Translation(10, 0, 0));
    // The box corner (0, 0, 0) lands on (10, 0, 0), which is not the new minimum: -x runs from -1
    // to 0, so the extremes must be found again after the turn.
    ExpectVecNear(turned.min, {10, 0, -1}, 1e-5f);
    ExpectVecNear(turned.max, {13, 2, 0}, 1e-5f);

    EXPECT_TRUE(pm::Contains(box, {0.5f, 1, 1}));
    // Both extreme corners belong to the box, so the comparisons are inclusive.
    EXPECT_TRUE(pm::Contains(box, {1, 2, 3}));
    EXPECT_TRUE(pm::Contains(box, {0, 0, 0}));
    EXPECT_FALSE(pm::Contains(box, {0.5f, 2.1f, 1}));
    EXPECT_FALSE(pm::Contains(box, {-0.1f, 1, 1}));
}
