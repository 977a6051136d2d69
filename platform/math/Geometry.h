#pragma once

#include <cstddef>
#include <span>

#include "platform/math/Types.h"

namespace platform::math {

// Planes ax + by + cz + d = 0; a point p lies on the positive side when
// DotCoord(plane, p) > 0.

// The plane through three points, normal = normalise((p2 - p1) x (p3 - p1)),
// so it faces the side from which p1, p2, p3 run clockwise (left-handed).
Plane PlaneFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3);
// The plane through `point` with `normal` as given (not normalised).
Plane PlaneFromPointNormal(const Vec3& point, const Vec3& normal);
// Divides all four coefficients by the normal's length; a zero normal gives
// the zero plane (never NaN).
Plane Normalize(const Plane& plane);
// a x + b y + c z + d.
constexpr float DotCoord(const Plane& p, const Vec3& v) {
    return p.a * v.x + p.b * v.y + p.c * v.z + p.d;
}
// a x + b y + c z.
constexpr float DotNormal(const Plane& p, const Vec3& v) {
    return p.a * v.x + p.b * v.y + p.c * v.z;
}
constexpr float Dot(const Plane& p, const Vec4& v) {
    return p.a * v.x + p.b * v.y + p.c * v.z + p.d * v.w;
}
// The plane's coefficients as a row vector times m. To carry a plane by a
// point transform T, pass the inverse transpose of T.
Plane TransformPlane(const Plane& plane, const Matrix& m);
// Where the infinite line through p1 and p2 meets the plane. Returns false,
// leaving `out` untouched, when the line is parallel to it (or p1 == p2).
bool IntersectLine(const Plane& plane, const Vec3& p1, const Vec3& p2, Vec3& out);

// Ray against triangle (v0, v1, v2), either winding, for the half-line
// origin + t dir with t >= 0. On a hit returns true with the hit point
// v0 + u (v1 - v0) + v (v2 - v0) (u weighs v1, v weighs v2) at
// origin + dist dir: dist is in lengths of `dir`, not normalised. Misses,
// leaving u, v, dist untouched, when the triangle is behind the origin, the
// ray runs in (or within about 1e-6 rad of) the triangle's plane, or the
// triangle is degenerate.
bool IntersectTri(const Vec3& v0, const Vec3& v1, const Vec3& v2, const Vec3& origin, const Vec3& dir,
                  float& u, float& v, float& dist);

// Whether the half-line origin + t dir (t >= 0) meets the box [min, max],
// faces included. An origin inside the box hits; a box wholly behind the
// origin misses; a zero direction hits only from inside. An inverted box
// (min above max on some axis) is empty and never hit.
bool BoxBoundProbe(const Vec3& min, const Vec3& max, const Vec3& origin, const Vec3& dir);
// Whether the half-line meets the ball of `radius` around `center`; an origin
// inside (or on) the sphere hits.
bool SphereBoundProbe(const Vec3& center, float radius, const Vec3& origin, const Vec3& dir);

// Whether p lies in the box, faces included.
constexpr bool Contains(const Box& box, const Vec3& p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}
// The axis-aligned box around the eight corners of `box`, each transformed by
// m as a point (TransformCoord).
Box TransformBox(const Box& box, const Matrix& m);

// Bounds of a point set. The span forms take packed Vec3s; the strided forms
// read `count` positions of three floats, the i-th at byte `i * stride` from
// `first` (for positions inside larger vertex records; the caller guarantees
// the memory). With no points they return false and leave the outputs
// untouched.
bool ComputeBoundingBox(std::span<const Vec3> points, Vec3& min, Vec3& max);
bool ComputeBoundingBox(const void* first, std::size_t count, std::size_t stride, Vec3& min, Vec3& max);
// Centre = the average of the points; radius = the distance to the farthest.
bool ComputeBoundingSphere(std::span<const Vec3> points, Vec3& center, float& radius);
bool ComputeBoundingSphere(const void* first, std::size_t count, std::size_t stride, Vec3& center,
                           float& radius);

}  // namespace platform::math
