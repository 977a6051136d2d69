/*
 * Pins down the double-precision helpers used for light-space shadow mapping: arrays, point
 * comparison, clipping of polygons and closed bodies, vertex merging, and the view, projection and
 * fit matrices. Inputs are small enough to work out by hand, and the body-clipping tests start
 * from one cube whose faces wind outwards. A plane holds the points with dot(normal, p) = d, and
 * clipping removes its positive side. Each test builds its own inputs, so none depends on what
 * another left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/light/LiSPSM/Array.h"
#include "engine/light/LiSPSM/Clipping.h"
#include "engine/light/LiSPSM/Transforms.h"

namespace lispsm = Tamber::Light::LiSPSM;
using lispsm::Body;
using lispsm::Box;
using lispsm::Edge;
using lispsm::Matrix4d;
using lispsm::Planed;
using lispsm::Polygon;
using lispsm::Vector3d;

namespace {

void ExpectNear(const Vector3d& actual, const Vector3d& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Face order and starting corners matter to the tests that index into this body. For the -z face,
// c[3], c[2] and c[1] are (-1,1,-1), (1,1,-1) and (1,-1,-1): the steps (2,0,0) and (0,-2,0) have
// the cross product (0,0,-4), which points out of the cube.
Body UnitCubeBody() {
    const auto c = lispsm::BoxCorners({{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}});
    // Outward windings under (p1 - p0) x (p2 - p1).
    return {
        {c[3], c[2], c[1], c[0]},  // -z
        {c[4], c[5], c[6], c[7]},  // +z
        {c[0], c[4], c[7], c[3]},  // -x
        {c[1], c[2], c[6], c[5]},  // +x
        {c[0], c[1], c[5], c[4]},  // -y
        {c[3], c[7], c[6], c[2]},  // +y
    };
}

// Order and number of matches are ignored, since a clipped polygon may start at a different
// vertex; the callers check the size separately.
bool ContainsPoint(const Polygon& polygon, const Vector3d& point) {
    return std::any_of(polygon.begin(), polygon.end(),
                       [&](const Vector3d& p) { return lispsm::PointsEqual(p, point, 1e-9); });
}

}  // namespace

TEST(LiSPSMArrays, StaticAndDynamicSizes) {
    lispsm::StaticArray<int, 6> fixed;
    EXPECT_EQ(fixed.Size(), 6u);
    lispsm::DynamicArray<bool> flags(5);
    EXPECT_EQ(flags.Size(), 5u);
    // Nothing has been assigned yet, so this requires new elements to start as false.
    EXPECT_TRUE(std::none_of(flags.begin(), flags.end(), [](bool b) { return b; }));
    flags[3] = true;
    const lispsm::Array<bool>& base = flags;
    EXPECT_TRUE(base[3]);
    EXPECT_FALSE(base[2]);
}

TEST(LiSPSMGeometry, PointEqualityIsRelativeForLargeValues) {
    struct Case {
        Vector3d a;
        Vector3d b;
        bool equal;
    };
    // Each limit is approached from both sides with tolerance 0.001. Near zero the tolerance acts
    // as an absolute 0.001. At 5000 it grows to about 5, so a gap of 4.9 is equal and 5.1 is not,
    // and at 3 it is about 0.003, which a gap of 0.01 exceeds.
    const Case cases[] = {
        {{0.0, 0.0, 0.0}, {0.0009, -0.0009, 0.0}, true},  {{0.0, 0.0, 0.0}, {0.0011, 0.0, 0.0}, false},
        {{5000.0, 0.0, 0.0}, {5004.9, 0.0, 0.0}, true},   {{5000.0, 0.0, 0.0}, {5005.1, 0.0, 0.0}, false},
        {{-5000.0, 1.0, 2.0}, {-4995.1, 1.0, 2.0}, true}, {{1.0, 2.0, 3.0}, {1.0, 2.0, 3.01}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lispsm::PointsEqual(c.a, c.b, 0.001), c.equal) << c.b.x << " " << c.b.z;
    }
}

TEST(LiSPSMGeometry, SegmentPlaneIntersection) {
    // The plane is y = 2. Going from y = 0 to y = 4 the segment meets it halfway, so x stays 1 and
    // z is 1.
    const Planed plane{{0.0, 1.0, 0.0}, 2.0};
    const auto hit = lispsm::IntersectSegmentPlane({1.0, 0.0, 0.0}, {1.0, 4.0, 2.0}, plane);
    ASSERT_TRUE(hit.has_value());
    ExpectNear(*hit, {1.0, 2.0, 1.0});
    // Parallel to the plane, and a segment that stops short of it.
    EXPECT_FALSE(lispsm::IntersectSegmentPlane({0.0, 1.0, 0.0}, {5.0, 1.00005, 0.0}, plane).has_value());
    // Reaching y = 2 would take t = 2 / 1.9, about 1.053, past the end of the segment. An end at
    // 1.9999 needs only t = 1.00005, which the slack accepts.
    EXPECT_FALSE(lispsm::IntersectSegmentPlane({0.0, 0.0, 0.0}, {0.0, 1.9, 0.0}, plane).has_value());
    // Within the slack at the end.
    EXPECT_TRUE(lispsm::IntersectSegmentPlane({0.0, 0.0, 0.0}, {0.0, 1.9999, 0.0}, plane).has_value());
}

TEST(LiSPSMGeometry, RayBoxGivesTheExitPoint) {
    const Box box{{0.0, 0.0, 0.0}, {10.0, 5.0, 10.0}};
    const auto inside = lispsm::IntersectRayBox({2.0, 1.0, 3.0}, {0.0, 1.0, 0.0}, box);
    ASSERT_TRUE(inside.has_value());
    ExpectNear(*inside, {2.0, 5.0, 3.0});
    // The nearest exit wins: y = 5 is reached at t = 4 and x = 10 only at t = 8, so the ray leaves
    // at (6, 5, 3).
    const auto slanted = lispsm::IntersectRayBox({2.0, 1.0, 3.0}, {1.0, 1.0, 0.0}, box);
    ASSERT_TRUE(slanted.has_value());
    ExpectNear(*slanted, {6.0, 5.0, 3.0});
    // The ray enters at x = 0 (t = 5) and leaves at x = 10 (t = 15); the later point is the
    // result.
    const auto fromOutside = lispsm::IntersectRayBox({-5.0, 1.0, 3.0}, {1.0, 0.0, 0.0}, box);
    ASSERT_TRUE(fromOutside.has_value());
    ExpectNear(*fromOutside, {10.0, 1.0, 3.0});
    // Three ways to miss: the box lies behind the ray, or the ray runs parallel to a pair of faces
    // while outside them, first beside the box in x and then above it in y.
    EXPECT_FALSE(lispsm::IntersectRayBox({-5.0, 1.0, 3.0}, {-1.0, 0.0, 0.0}, box).has_value());
    EXPECT_FALSE(lispsm::IntersectRayBox({-5.0, 1.0, 3.0}, {0.0, 1.0, 0.0}, box).has_value());
    EXPECT_FALSE(lispsm::IntersectRayBox({2.0, 7.0, 3.0}, {1.0, 0.0, 0.0}, box).has_value());
}

TEST(LiSPSMGeometry, PolygonClipKeepsTheInsideAndRecordsTheCut) {
    const Polygon square{{-1.0, -1.0, 0.0}, {1.0, -1.0, 0.0}, {1.0, 1.0, 0.0}, {-1.0, 1.0, 0.0}};
    std::vector<Edge> edges;
    // Keeps x <= 0.5. The cut is reported through the edge list, which ClipBodyByPlane's kind of
    // closed result needs for a cap.
    const Polygon clipped = lispsm::ClipPolygonByPlane(square, {{1.0, 0.0, 0.0}, 0.5}, edges);
    ASSERT_EQ(clipped.size(), 4u);
    for (const Vector3d& expected : {Vector3d{-1.0, -1.0, 0.0}, Vector3d{0.5, -1.0, 0.0},
                                     Vector3d{0.5, 1.0, 0.0}, Vector3d{-1.0, 1.0, 0.0}}) {
        EXPECT_TRUE(ContainsPoint(clipped, expected)) << expected.x << "," << expected.y;
    }
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_NEAR(edges[0].a.x, 0.5, 1e-12);
    EXPECT_NEAR(edges[0].b.x, 0.5, 1e-12);
    // The absolute value leaves the direction of the cut open; only its length, from y = -1 to y =
    // 1, is fixed.
    EXPECT_NEAR(std::abs(edges[0].a.y - edges[0].b.y), 2.0, 1e-12);

    // Entirely outside: empty, no cut.
    edges.clear();
    // The list was emptied first, so an edge found in it afterwards could only come from this
    // call. The square's nearest vertices are still 1 unit outside x = -2.
    EXPECT_TRUE(lispsm::ClipPolygonByPlane(square, {{1.0, 0.0, 0.0}, -2.0}, edges).empty());
    EXPECT_TRUE(edges.empty());
    // A vertex outside by less than the tolerance counts as inside.
    EXPECT_EQ(lispsm::ClipPolygonByPlane(square, {{1.0, 0.0, 0.0}, 0.99995}, edges).size(), 4u);
    EXPECT_TRUE(edges.empty());
}

TEST(LiSPSMGeometry, CubeClippedThroughItsMiddleGetsACapFacingThePlane) {
    struct Case {
        Vector3d normal;
        double d;
    };
    // Scales (1,1,1) to unit length, so that signed distances are true distances and the dot
    // product with the cap's unit normal can reach 1.
    const double r = 1.0 / std::sqrt(3.0);
    const Case cases[] = {
        {{1.0, 0.0, 0.0}, 0.0},
        {{0.0, -1.0, 0.0}, 0.0},
        {{0.0, 0.0, 1.0}, 0.25},
        {{r, r, r}, 0.0},
    };
    for (const Case& c : cases) {
        Body body = UnitCubeBody();
        const Planed plane{c.normal, c.d};
        lispsm::ClipBodyByPlane(body, plane);
        // Only the last case has both x and y in its normal. Through the centre, that plane
        // crosses six cube edges at their midpoints, such as (1,-1,0), which gives a six-sided
        // cap.
        const bool diagonal = c.normal.y != 0.0 && c.normal.x != 0.0;
        // An axis-aligned cut drops one face; the diagonal one cuts all six. Then the cap.
        ASSERT_EQ(body.size(), diagonal ? 7u : 6u);
        for (const Polygon& polygon : body) {
            ASSERT_GE(polygon.size(), 3u);
            for (const Vector3d& p : polygon) {
                EXPECT_LE(plane.SignedDistance(p), lispsm::kClipTolerance);
            }
        }
        // The cap is expected as the last polygon of the body.
        const Polygon& cap = body.back();
        EXPECT_EQ(cap.size(), diagonal ? 6u : 4u);
        for (const Vector3d& p : cap) {
            EXPECT_NEAR(plane.SignedDistance(p), 0.0, 1e-12);
        }
        // Equal direction, not just parallel: the kept half lies on the negative side, so the
        // plane's own normal points out of it.
        const Vector3d normal = lispsm::PolygonNormal(cap);
        EXPECT_NEAR(lispsm::Math::Dot(normal, c.normal), 1.0, 1e-9);
    }
}

TEST(LiSPSMGeometry, BodyInsideIsUnchangedAndBodyOutsideVanishes) {
    Body inside = UnitCubeBody();
    lispsm::ClipBodyByPlane(inside, {{0.0, 1.0, 0.0}, 2.0});
    // The walk keeps each edge's end, so every face starts at its second vertex.
    Body expected = UnitCubeBody();
    // Compensates for the shifted start, turning {c3, c2, c1, c0} into {c2, c1, c0, c3}. The
    // comparison that follows is exact, so clipping must hand untouched vertices through without
    // recomputing them.
    for (Polygon& polygon : expected) {
        std::rotate(polygon.begin(), polygon.begin() + 1, polygon.end());
    }
    EXPECT_EQ(inside, expected);
    Body outside = UnitCubeBody();
    lispsm::ClipBodyByPlane(outside, {{0.0, 1.0, 0.0}, -2.0});
    EXPECT_TRUE(outside.empty());
}

TEST(LiSPSMGeometry, CapChainsShuffledEdgesAndFacesThePlane) {
    const Vector3d a{0.0, 0.0, 0.0};
    const Vector3d b{1.0, 0.0, 0.0};
    const Vector3d c{1.0, 1.0, 0.0};
    const Vector3d d{0.0, 1.0, 0.0};
    // The edges are out of order, and {c, b} runs against the other three, which form c-d-a-b.
    // Chaining therefore has to match either end of an edge.
    const std::vector<Edge> edges{{c, b}, {d, a}, {a, b}, {c, d}};
    // The same edges serve both plane directions, so the winding must come from the plane and not
    // from the order of the input.
    for (const double side : {1.0, -1.0}) {
        const Planed plane{{0.0, 0.0, side}, 0.0};
        const Polygon cap = lispsm::BuildCapPolygon(edges, plane);
        ASSERT_EQ(cap.size(), 4u);
        for (const Vector3d& corner : {a, b, c, d}) {
            EXPECT_TRUE(ContainsPoint(cap, corner));
        }
        EXPECT_NEAR(lispsm::PolygonNormal(cap).z, side, 1e-12);
    }
}

TEST(LiSPSMGeometry, BoxCornersAndPlanesInTheirOrder) {
    const Box box{{-1.0, 2.0, -3.0}, {4.0, 5.0, 6.0}};
    const auto corners = lispsm::BoxCorners(box);
    ExpectNear(corners[0], {-1.0, 2.0, -3.0});
    ExpectNear(corners[2], {4.0, 5.0, -3.0});
    ExpectNear(corners[5], {4.0, 2.0, 6.0});
    ExpectNear(corners[7], {-1.0, 5.0, 6.0});
    const auto planes = lispsm::BoxPlanes(box);
    // Fixes the plane order as -y, +y, -x, +x, -z, +z; code that picks a plane by index depends on
    // it.
    const Vector3d normals[] = {{0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    for (std::size_t i = 0; i < planes.Size(); ++i) {
        ExpectNear(planes[i].normal, normals[i]);
        // With outward normals, each corner lies on a plane or behind it; a flipped normal or a
        // wrong d would put some corner in front.
        for (const Vector3d& corner : corners) {
            EXPECT_LE(planes[i].SignedDistance(corner), 1e-12);
        }
    }
    // The -y plane sits at y = 2, so a point at y = 1 is 1 unit outside; likewise x = 5 is 1 unit
    // beyond the +x plane at x = 4.
    EXPECT_DOUBLE_EQ(planes[0].SignedDistance({0.0, 1.0, 0.0}), 1.0);
    EXPECT_DOUBLE_EQ(planes[3].SignedDistance({5.0, 3.0, 0.0}), 1.0);
}

TEST(LiSPSMGeometry, MergedVerticesAreSharedPoints) {
    // Six faces with four corners each give 24 vertices, which collapse to 8 shared points.
    const lispsm::MergedBody merged = lispsm::MergeVertices(UnitCubeBody(), lispsm::kMergeTolerance);
    ASSERT_EQ(merged.points.size(), 8u);
    ASSERT_EQ(merged.polygons.size(), 6u);
    // Each corner is held by the list and by the three faces that meet there.
    for (const lispsm::SharedPoint& point : merged.points) {
        // The loop variable must stay a reference: a copied pointer would raise the count to 5.
        EXPECT_EQ(point.use_count(), 4);
    }
    // Compares the pointers, not the coordinates: both entries stand for corner c[0], seen from
    // the -z and the -x face.
    EXPECT_EQ(merged.polygons[0][3], merged.polygons[2][0]);
}

TEST(LiSPSMTransforms, InverseUndoesAndSingularFails) {
    const Matrix4d m = lispsm::Translation({3.0, -2.0, 7.0}) * lispsm::LightToUpRotation() *
                       lispsm::EyeProjection(640, 480, 1.0, 2000.0);
    Matrix4d inverse;
    ASSERT_TRUE(lispsm::Math::Invert(m, inverse));
    const Matrix4d product = m * inverse;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(product.e[i], Matrix4d::Identity().e[i], 1e-12) << i;
    }
    // A zero scale on y makes the matrix singular. Starting from the identity shows that a failed
    // inversion leaves its output alone.
    Matrix4d untouched = Matrix4d::Identity();
    EXPECT_FALSE(lispsm::Math::Invert(lispsm::Scaling(1.0, 0.0, 1.0), untouched));
    EXPECT_EQ(untouched, Matrix4d::Identity());
}

TEST(LiSPSMTransforms, LookAtBuildsTheRightHandedView) {
    const Vector3d eye{1.0, 2.0, 3.0};
    // The second argument is a direction, not a target point. It and the up vector have lengths 2
    // and 3 here, so the result also shows that both are normalised.
    const Matrix4d view = lispsm::LookAt(eye, {0.0, 0.0, -2.0}, {0.0, 3.0, 0.0});
    // Looking down -z with +y up from (1, 2, 3): a pure translation.
    Matrix4d expected = lispsm::Translation({-1.0, -2.0, -3.0});
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(view.e[i], expected.e[i], 1e-12) << i;
    }
    const Matrix4d side = lispsm::LookAt(eye, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    // Five units ahead of the eye becomes z = -5, because the view looks down -z.
    ExpectNear(lispsm::Math::TransformPoint(side, eye + Vector3d{5.0, 0.0, 0.0}), {0.0, 0.0, -5.0});
    ExpectNear(lispsm::Math::TransformPoint(side, eye + Vector3d{0.0, 2.0, 0.0}), {0.0, 2.0, 0.0});
}

TEST(LiSPSMTransforms, LookAtAlongItsUpChoosesAnotherUp) {
    const Vector3d directions[] = {{0.0, -1.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {0.6, 0.8, 0.0}};
    for (const Vector3d& direction : directions) {
        // An up vector along the view, against it, or zero gives a zero cross product, so no side
        // axis can be derived from it.
        for (const Vector3d& up : {direction, -direction, Vector3d{}}) {
            const Matrix4d view = lispsm::LookAt({4.0, 5.0, 6.0}, direction, up);
            ASSERT_TRUE(lispsm::Math::IsFinite(view));
            // Still a rotation: the view direction goes to -z, lengths are kept.
            const Vector3d along = lispsm::Math::TransformPoint(view, Vector3d{4.0, 5.0, 6.0} + direction);
            ExpectNear(along, {0.0, 0.0, -1.0}, 1e-12);
            Matrix4d rotation = view;
            // Elements 12 to 14 hold the translation. With them cleared, transpose times matrix is
            // the identity only if the axes are orthogonal and of unit length.
            rotation.e[12] = rotation.e[13] = rotation.e[14] = 0.0;
            const Matrix4d identity = lispsm::Math::Transpose(rotation) * rotation;
            for (int i = 0; i < 16; ++i) {
                EXPECT_NEAR(identity.e[i], Matrix4d::Identity().e[i], 1e-12);
            }
        }
    }
}

TEST(LiSPSMTransforms, EyeProjectionHasASixtyDegreeField) {
    const Matrix4d p = lispsm::EyeProjection(640, 480, 1.0, 2000.0);
    const double f = 1.0 / std::tan(30.0 * 3.14159265358979323846 / 180.0);
    // The focal factor comes from an angle given to about 1e-8.
    EXPECT_NEAR(p.e[5], f, 1e-7);
    // The angle is 120 degrees to about 1.4e-8, and -tan(120) equals 1 / tan(30), about 1.732. The
    // slope of the tangent there is 4, hence the error of about 6e-8 against f.
    EXPECT_DOUBLE_EQ(p.e[5], -std::tan(2.094395088214827));
    EXPECT_DOUBLE_EQ(p.e[0], p.e[5] * 480.0 / 640.0);
    EXPECT_NEAR(p.e[10], -2001.0 / 1999.0, 1e-15);
    EXPECT_EQ(p.e[11], -1.0);
    EXPECT_NEAR(p.e[14], -4000.0 / 1999.0, 1e-15);
    EXPECT_EQ(p.e[15], 0.0);
    // Near and far planes land on clip depth -1 and 1.
    EXPECT_NEAR(lispsm::Math::TransformPoint(p, Vector3d{0.0, 0.0, -1.0}).z, -1.0, 1e-12);
    // At z = -2000 clip z is (2001 * 2000 - 4000) / 1999 = 2000, and w is 2000 as well, so the
    // depth is 1.
    EXPECT_NEAR(lispsm::Math::TransformPoint(p, Vector3d{0.0, 0.0, -2000.0}).z, 1.0, 1e-12);
}

TEST(LiSPSMTransforms, FitMapsTheBoxOntoTheCubeAndFlatAxesStayFinite) {
    const Box box{{-3.0, 10.0, 2.0}, {5.0, 14.0, 2.5}};
    // The x range -3..5 has centre 1 and scale 2 / 8 = 0.25, so -3 goes to -1 and 5 to 1.
    const Matrix4d fit = lispsm::ScaleTranslateToFit(box);
    ExpectNear(lispsm::Math::TransformPoint(fit, box.min), {-1.0, -1.0, -1.0});
    ExpectNear(lispsm::Math::TransformPoint(fit, box.max), {1.0, 1.0, 1.0});
    // The y range has no extent, so 2 / extent would be infinite; the flat axis has to land on 0
    // instead.
    const Box flat{{-3.0, 10.0, 2.0}, {5.0, 10.0, 2.5}};
    const Matrix4d flatFit = lispsm::ScaleTranslateToFit(flat);
    ASSERT_TRUE(lispsm::Math::IsFinite(flatFit));
    EXPECT_NEAR(lispsm::Math::TransformPoint(flatFit, flat.min).y, 0.0, 1e-12);
}

TEST(LiSPSMGeometry, FrustumBodyCornersAreTheEyeFrustum) {
    const Matrix4d viewProjection = lispsm::EyeProjection(640, 480, 1.0, 2000.0) *
                                    lispsm::LookAt({0.0, 10.0, 0.0}, {0.0, 0.0, -1.0}, {0.0, 1.0, 0.0});
    Matrix4d inverse;
    ASSERT_TRUE(lispsm::Math::Invert(viewProjection, inverse));
    // Built from the inverse because the corners of the clip cube, taken back to world space, are
    // the frustum's corners.
    const Body body = lispsm::BuildFrustumBody(inverse);
    ASSERT_EQ(body.size(), 6u);
    for (const Vector3d& p : body[0]) {
        EXPECT_NEAR(p.z, -1.0, 1e-9);  // near
    }
    // The tolerance is wider than for the near face, as rounding grows with the distance of 2000.
    for (const Vector3d& p : body[1]) {
        EXPECT_NEAR(p.z, -2000.0, 1e-6);  // far
    }
    // Every face's normal points away from the frustum's centre.
    const Vector3d centre{0.0, 10.0, -1000.0};
    for (const Polygon& face : body) {
        EXPECT_GT(lispsm::Math::Dot(lispsm::PolygonNormal(face), face[0] - centre), 0.0);
    }
}
