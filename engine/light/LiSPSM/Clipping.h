#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/light/LiSPSM/Array.h"
#include "engine/light/LiSPSM/Geometry.h"
#include "engine/light/LiSPSM/MakeSmartPointerCompatible.h"

namespace Tamber::Light::LiSPSM {

// A vertex counts as outside a plane when its signed distance exceeds this;
// segment intersections allow the same slack.
inline constexpr double kClipTolerance = 0.0001;
// Tolerance for merging vertices and for joining cut edges into a cap.
inline constexpr double kMergeTolerance = 0.001;
// Tolerance for comparing a cap's normal with its plane's normal.
inline constexpr double kCapNormalTolerance = 0.1;

// Per component, b lies within a - t and a + t with t = max(|tolerance * a|,
// tolerance); the points are equal when all three components are.
bool PointsEqual(const Vector3d& a, const Vector3d& b, double tolerance);

// The unit outward normal (p1 - p0) x (p2 - p1) of the first three points;
// zero for fewer than three points or collinear ones.
Vector3d PolygonNormal(const Polygon& polygon);

// The point where the segment from a to b meets the plane; none when the
// segment is (nearly) parallel to it, |normal . (b - a)| < 0.0001, or the
// meeting point lies off the segment (t outside [-0.0001, 1.0001]).
std::optional<Vector3d> IntersectSegmentPlane(const Vector3d& a, const Vector3d& b, const Planed& plane);

// Liang-Barsky: the half-line from `origin` along `direction` against the
// box. None when it misses the box; otherwise the far end of the range it
// spends inside, which for an origin inside the box is where it leaves.
std::optional<Vector3d> IntersectRayBox(const Vector3d& origin, const Vector3d& direction, const Box& box);

// Sutherland-Hodgman: the part of `polygon` on the plane's inside. Where the
// polygon crosses the plane twice, the two crossing points are appended to
// `edges` as one edge. A result of fewer than three vertices is empty.
Polygon ClipPolygonByPlane(const Polygon& polygon, const Planed& plane, std::vector<Edge>& edges);

// Chains the cut edges (from the last one, each time taking the remaining
// edge that continues the chain, searched from the end) into the polygon that
// closes a clipped body, ordered so that it faces the plane's outside. Fewer
// than three points come back when the edges do not form a loop.
Polygon BuildCapPolygon(std::vector<Edge> edges, const Planed& plane);

// Keeps the part of the convex body on the plane's inside: clips every
// polygon, drops the empty ones and, when at least three edges were cut,
// closes the body with a cap polygon.
void ClipBodyByPlane(Body& body, const Planed& plane);

// c0 (min, min, min), c1 (max x), c2 (max x, max y), c3 (max y), then c4 to c7
// the same four at max z.
StaticArray<Vector3d, 8> BoxCorners(const Box& box);
// The faces with outward unit normals, in the order -y, +y, -x, +x, -z, +z.
StaticArray<Planed, 6> BoxPlanes(const Box& box);
// ClipBodyByPlane by the six planes of BoxPlanes, in their order.
void ClipBodyByBox(Body& body, const Box& box);

// The frustum whose clip-space cube (-1..1) maps through
// `inverseViewProjection` to world space, as six quadrilaterals: near, far,
// left, right, bottom, top.
Body BuildFrustumBody(const Matrix4d& inverseViewProjection);

// The box around `points` transformed by `transform` (with the division by
// w); the inverted empty box (+max, -max) for no points.
Box BoundsOf(const PointList& points, const Matrix4d& transform);

// Every vertex of every polygon, in order, duplicates kept.
PointList BodyVertices(const Body& body);

// For each point, the point where the ray from it towards the light (along
// -lightDirection) leaves the box, for the rays that meet the box.
PointList ExtrudeTowardLight(const PointList& points, const Vector3d& lightDirection, const Box& box);

using SharedPoint = std::shared_ptr<MakeSmartPointerCompatible<Vector3d>>;

// A body whose equal vertices (PointsEqual with the tolerance) are one shared
// point: `points` holds the distinct points in the order first met, and each
// polygon refers to them.
struct MergedBody {
    std::vector<SharedPoint> points;
    std::vector<std::vector<SharedPoint>> polygons;
};
MergedBody MergeVertices(const Body& body, double tolerance);

}  // namespace Tamber::Light::LiSPSM
