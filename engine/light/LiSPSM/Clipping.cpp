/*
 * Cuts convex bodies, held as lists of face polygons, against planes and boxes, and derives point
 * sets and bounds from the result. A body usually starts in BuildFrustumBody and goes through
 * ClipBodyByBox, which cuts it by one plane after another. Each cut trims the faces, collects the
 * edges left on the plane and joins them into a new face, so the next cut meets a closed body
 * again. Planes hold points with dot(normal, p) = d, and the side the normal points to is cut
 * away.
 */
#include "engine/light/LiSPSM/Clipping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Tamber::Light::LiSPSM {

namespace {

bool ComponentEqual(double a, double b, double tolerance) {
    const double t = std::max(std::abs(tolerance * a), tolerance);
    return b >= a - t && b <= a + t;
}

double Component(const Vector3d& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

bool PointsEqual(const Vector3d& a, const Vector3d& b, double tolerance) {
    return ComponentEqual(a.x, b.x, tolerance) && ComponentEqual(a.y, b.y, tolerance) &&
           ComponentEqual(a.z, b.z, tolerance);
}

// Reads only the first three vertices, so the polygon must be flat and those three must not lie on
// one line.
Vector3d PolygonNormal(const Polygon& polygon) {
    if (polygon.size() < 3) {
        return {};
    }
    return Math::Normalize(Math::Cross(polygon[1] - polygon[0], polygon[2] - polygon[1]));
}

std::optional<Vector3d> IntersectSegmentPlane(const Vector3d& a, const Vector3d& b, const Planed& plane) {
    const Vector3d ab = b - a;
    const double denominator = Math::Dot(plane.normal, ab);
    if (std::abs(denominator) < kClipTolerance) {
        return std::nullopt;
    }
    // With a 3 units outside and b 1 unit inside, this is -3 / -4 = 0.75 of the way from a to b.
    const double t = (plane.d - Math::Dot(plane.normal, a)) / denominator;
    if (t < -kClipTolerance || t > 1.0 + kClipTolerance) {
        return std::nullopt;
    }
    return a + t * ab;
}

// Narrows the stretch of the ray that lies inside the box, axis by axis, and returns the point
// where the ray leaves, not where it enters. Because enter starts at 0, a box wholly behind the
// origin is a miss.
std::optional<Vector3d> IntersectRayBox(const Vector3d& origin, const Vector3d& direction, const Box& box) {
    double enter = 0.0;
    double leave = std::numeric_limits<double>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const double o = Component(origin, axis);
        const double d = Component(direction, axis);
        const double low = Component(box.min, axis);
        const double high = Component(box.max, axis);
        // A ray parallel to this pair of sides would divide by zero; it misses if it starts
        // outside them and is otherwise not limited by them.
        if (d == 0.0) {
            if (o < low || o > high) {
                return std::nullopt;
            }
            continue;
        }
        double t0 = (low - o) / d;
        double t1 = (high - o) / d;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return origin + leave * direction;
}

Polygon ClipPolygonByPlane(const Polygon& polygon, const Planed& plane, std::vector<Edge>& edges) {
    const std::size_t count = polygon.size();
    DynamicArray<bool> outside(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Points on the plane, within the tolerance, count as inside, so a face that only touches
        // the plane is kept whole.
        outside[i] = plane.SignedDistance(polygon[i]) > kClipTolerance;
    }
    Polygon clipped;
    PointList crossings;
    const auto cross = [&](const Vector3d& a, const Vector3d& b) {
        if (const auto point = IntersectSegmentPlane(a, b, plane)) {
            clipped.push_back(*point);
            crossings.push_back(*point);
        }
    };
    // Each step emits the end of its edge, not the start, so no vertex is added twice. A triangle
    // with one corner outside becomes a quad: two crossings and the two inside corners.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t next = (i + 1) % count;
        const Vector3d& a = polygon[i];
        const Vector3d& b = polygon[next];
        if (outside[i] && !outside[next]) {
            cross(a, b);
            clipped.push_back(b);
        } else if (!outside[i] && !outside[next]) {
            clipped.push_back(b);
        } else if (!outside[i] && outside[next]) {
            cross(a, b);
        }
    }
    // A convex polygon crosses the plane at most twice, and those two points are its share of the
    // cap's outline.
    if (crossings.size() >= 2) {
        edges.push_back({crossings[0], crossings[1]});
    }
    if (clipped.size() < 3) {
        clipped.clear();
    }
    return clipped;
}

// Starts from the last edge and keeps adding the far end of an edge that touches the chain's end,
// in either direction. Four edges of a square give five points, the last repeating the first. One
// edge is removed per turn, so the loop ends.
Polygon BuildCapPolygon(std::vector<Edge> edges, const Planed& plane) {
    if (edges.empty()) {
        return {};
    }
    Polygon cap{edges.back().a, edges.back().b};
    edges.pop_back();
    while (!edges.empty()) {
        for (std::size_t k = edges.size(); k-- > 0;) {
            const Vector3d last = cap.back();
            if (PointsEqual(last, edges[k].a, kMergeTolerance)) {
                cap.push_back(edges[k].b);
            } else if (PointsEqual(last, edges[k].b, kMergeTolerance)) {
                cap.push_back(edges[k].a);
            } else {
                continue;
            }
            std::swap(edges[k], edges.back());
            break;
        }
        // The edge at the end goes whether it continued the chain or not.
        edges.pop_back();
    }
    // The closed chain ends on its first point.
    cap.pop_back();
    // The chain may have been walked either way round; the cap must face along the plane's normal,
    // out of the body.
    if (cap.size() >= 3 && !PointsEqual(plane.normal, PolygonNormal(cap), kCapNormalTolerance)) {
        std::reverse(cap.begin(), cap.end());
    }
    return cap;
}

void ClipBodyByPlane(Body& body, const Planed& plane) {
    std::vector<Edge> edges;
    for (Polygon& polygon : body) {
        polygon = ClipPolygonByPlane(polygon, plane, edges);
    }
    // Faces wholly outside come back empty and have to go, as later steps expect real polygons.
    std::erase_if(body, [](const Polygon& polygon) { return polygon.empty(); });
    if (edges.size() >= 3) {
        Polygon cap = BuildCapPolygon(std::move(edges), plane);
        if (cap.size() >= 3) {
            body.push_back(std::move(cap));
        }
    }
}

// Corners 4 to 7 repeat the order of 0 to 3 at the other z; BuildFrustumBody's index lists depend
// on this.
StaticArray<Vector3d, 8> BoxCorners(const Box& box) {
    const Vector3d& a = box.min;
    const Vector3d& b = box.max;
    return StaticArray<Vector3d, 8>({{
        {a.x, a.y, a.z},
        {b.x, a.y, a.z},
        {b.x, b.y, a.z},
        {a.x, b.y, a.z},
        {a.x, a.y, b.z},
        {b.x, a.y, b.z},
        {b.x, b.y, b.z},
        {a.x, b.y, b.z},
    }});
}

// Normals point out of the box, hence the negated minimums: min.y = -2 gives d = 2, and y = -3
// lies 1 outside.
StaticArray<Planed, 6> BoxPlanes(const Box& box) {
    return StaticArray<Planed, 6>({{
        {{0.0, -1.0, 0.0}, -box.min.y},
        {{0.0, 1.0, 0.0}, box.max.y},
        {{-1.0, 0.0, 0.0}, -box.min.x},
        {{1.0, 0.0, 0.0}, box.max.x},
        {{0.0, 0.0, -1.0}, -box.min.z},
        {{0.0, 0.0, 1.0}, box.max.z},
    }});
}

void ClipBodyByBox(Body& body, const Box& box) {
    for (const Planed& plane : BoxPlanes(box)) {
        ClipBodyByPlane(body, plane);
    }
}

// Carries the -1..1 cube back through the matrix, so the projection must use that range for depth
// too. In the cube the listed windings give inward normals; a matrix that mirrors handedness turns
// them outwards, as the caps face.
Body BuildFrustumBody(const Matrix4d& inverseViewProjection) {
    StaticArray<Vector3d, 8> c = BoxCorners({{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}});
    for (Vector3d& corner : c) {
        corner = Math::TransformPoint(inverseViewProjection, corner);
    }
    return {
        {c[0], c[1], c[2], c[3]},  // near
        {c[7], c[6], c[5], c[4]},  // far
        {c[0], c[3], c[7], c[4]},  // left
        {c[1], c[5], c[6], c[2]},  // right
        {c[4], c[5], c[1], c[0]},  // bottom
        {c[6], c[7], c[3], c[2]},  // top
    };
}

// With no points the result stays inverted, min above max.
Box BoundsOf(const PointList& points, const Matrix4d& transform) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    Box bounds{{kLargest, kLargest, kLargest}, {-kLargest, -kLargest, -kLargest}};
    for (const Vector3d& point : points) {
        const Vector3d p = Math::TransformPoint(transform, point);
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z)};
    }
    return bounds;
}

PointList BodyVertices(const Body& body) {
    PointList points;
    for (const Polygon& polygon : body) {
        points.insert(points.end(), polygon.begin(), polygon.end());
    }
    return points;
}

// Returns only the exit points, without the originals. Points whose ray misses the box are
// skipped, so indices need not match the input. The length of lightDirection does not matter.
PointList ExtrudeTowardLight(const PointList& points, const Vector3d& lightDirection, const Box& box) {
    PointList exits;
    for (const Vector3d& point : points) {
        if (const auto exit = IntersectRayBox(point, -lightDirection, box)) {
            exits.push_back(*exit);
        }
    }
    return exits;
}

// Each vertex takes the first stored point within the tolerance, so faces share one object per
// corner: a cube's 24 vertices become 8 points. Polygon order and winding are kept.
MergedBody MergeVertices(const Body& body, double tolerance) {
    MergedBody merged;
    for (const Polygon& polygon : body) {
        std::vector<SharedPoint>& references = merged.polygons.emplace_back();
        for (const Vector3d& vertex : polygon) {
            const auto found =
                std::find_if(merged.points.begin(), merged.points.end(),
                             [&](const SharedPoint& p) { return PointsEqual(*p, vertex, tolerance); });
            if (found != merged.points.end()) {
                references.push_back(*found);
            } else {
                references.push_back(merged.points.emplace_back(
                    std::make_shared<MakeSmartPointerCompatible<Vector3d>>(vertex)));
            }
        }
    }
    return merged;
}

}  // namespace Tamber::Light::LiSPSM
