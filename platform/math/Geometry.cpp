/*
 * Implements planes, ray probes and bounding volumes on top of the vector functions. Functions
 * that can fail return false before they write any output, so a caller's values survive a miss.
 * Rays are half-lines whose direction need not have unit length, and distances along them count in
 * lengths of that direction. The span forms of the bounds forward to the strided ones, which read
 * positions through PointAt.
 */
#include "platform/math/Geometry.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/math/Vector.h"

namespace platform::math {

// For (0,0,5), (0,1,5), (1,0,5) the cross product is (0,0,-1) and d = 5: the plane z = 5, facing
// -z.
Plane PlaneFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    const Vec3 n = Normalize(Cross(Subtract(p2, p1), Subtract(p3, p1)));
    return {n.x, n.y, n.z, -Dot(n, p1)};
}

// d is chosen so that DotCoord is zero at `point`. It scales with the normal: (0,2,0) through
// (0,3,0) gives d = -6.
Plane PlaneFromPointNormal(const Vec3& point, const Vec3& normal) {
    return {normal.x, normal.y, normal.z, -Dot(normal, point)};
}

Plane Normalize(const Plane& plane) {
    const float length = Length(Vec3{plane.a, plane.b, plane.c});
    if (length == 0.0f) {
        return {};
    }
    // d is divided as well, so the plane stays where it is and DotCoord becomes a signed distance:
    // (0,2,0,-6) becomes (0,1,0,-3).
    return {plane.a / length, plane.b / length, plane.c / length, plane.d / length};
}

Plane TransformPlane(const Plane& plane, const Matrix& m) {
    const Vec4 v = Transform(Vec4{plane.a, plane.b, plane.c, plane.d}, m);
    return {v.x, v.y, v.z, v.w};
}

bool IntersectLine(const Plane& plane, const Vec3& p1, const Vec3& p2, Vec3& out) {
    const Vec3 direction = Subtract(p2, p1);
    const float denominator = DotNormal(plane, direction);
    if (denominator == 0.0f) {
        return false;
    }
    // t is 0 at p1 and 1 at p2 but is not limited to that range: for the plane y = 3 and a line
    // from y = 0 to y = 2, t = 3 / 2.
    const float t = -DotCoord(plane, p1) / denominator;
    out = Add(p1, Scale(direction, t));
    return true;
}

// Solves origin + dist dir = v0 + u edge1 + v edge2 by Cramer's rule, leaving as soon as one
// unknown is out of range. With v0 = (0,0,0), v1 = (1,0,0), v2 = (0,1,0), origin (0.25,0.5,-2) and
// dir (0,0,1), det is -1 and the result is u = 0.25, v = 0.5, dist = 2.
bool IntersectTri(const Vec3& v0, const Vec3& v1, const Vec3& v2, const Vec3& origin, const Vec3& dir,
                  float& u, float& v, float& dist) {
    const Vec3 edge1 = Subtract(v1, v0);
    const Vec3 edge2 = Subtract(v2, v0);
    const Vec3 p = Cross(dir, edge2);
    const float det = Dot(edge1, p);
    // det = -dir . (edge1 x edge2): compare it against the lengths involved so
    // that "in the plane" does not depend on the scale of the scene.
    const float normalLength = Length(Cross(edge1, edge2));
    // Written as a negated "greater than" so that NaN, and the 0 > 0 of a degenerate triangle or
    // zero direction, count as a miss.
    if (!(std::fabs(det) > 1e-6f * normalLength * Length(dir))) {
        return false;
    }
    const float inverse = 1.0f / det;
    const Vec3 s = Subtract(origin, v0);
    const float hitU = Dot(s, p) * inverse;
    if (hitU < 0.0f || hitU > 1.0f) {
        return false;
    }
    const Vec3 q = Cross(s, edge1);
    const float hitV = Dot(dir, q) * inverse;
    // u + v = 1 is the edge from v1 to v2, so beyond it the point is outside even with both
    // weights in range.
    if (hitV < 0.0f || hitU + hitV > 1.0f) {
        return false;
    }
    const float hitDist = Dot(edge2, q) * inverse;
    if (hitDist < 0.0f) {
        return false;
    }
    u = hitU;
    v = hitV;
    dist = hitDist;
    return true;
}

// Cuts the half-line down to the stretch of t that lies between each pair of faces in turn; the
// box is hit if something is left after three axes.
bool BoxBoundProbe(const Vec3& min, const Vec3& max, const Vec3& origin, const Vec3& dir) {
    const float mins[3] = {min.x, min.y, min.z};
    const float maxs[3] = {max.x, max.y, max.z};
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    if (min.x > max.x || min.y > max.y || min.z > max.z) {
        return false;
    }
    // Starting at 0 rather than minus infinity rejects boxes behind the origin: for x in 1 to 3,
    // origin 5 and direction 1, tFar becomes -2, below tNear.
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these faces, t has no say: the origin is between them or not. Dividing would
        // give 0 / 0 for an origin on a face.
        if (d[axis] == 0.0f) {
            if (o[axis] < mins[axis] || o[axis] > maxs[axis]) {
                return false;
            }
            continue;
        }
        float t1 = (mins[axis] - o[axis]) / d[axis];
        float t2 = (maxs[axis] - o[axis]) / d[axis];
        // A negative direction meets the max face first.
        if (t1 > t2) {
            const float swap = t1;
            t1 = t2;
            t2 = swap;
        }
        if (t1 > tNear) {
            tNear = t1;
        }
        if (t2 < tFar) {
            tFar = t2;
        }
        if (tNear > tFar) {
            return false;
        }
    }
    return true;
}

bool SphereBoundProbe(const Vec3& center, float radius, const Vec3& origin, const Vec3& dir) {
    const Vec3 offset = Subtract(origin, center);
    const float c = LengthSquared(offset) - radius * radius;
    // An origin on the sphere hits only if the ray goes in: the test below.
    if (c < 0.0f) {
        return true;
    }
    const float b = Dot(offset, dir);
    if (b >= 0.0f) {
        return false;
    }
    // A quarter of the discriminant of |offset + t dir|^2 = radius^2. It keeps the squared length
    // of dir, so dir need not be normalised.
    return b * b - LengthSquared(dir) * c >= 0.0f;
}

Box TransformBox(const Box& box, const Matrix& m) {
    Box out;
    // The bits of `corner` pick max or min for x, y and z: 5 is max x, min y, max z. A rotation
    // can make any corner the outermost, so transforming just min and max would not do.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{(corner & 1) != 0 ? box.max.x : box.min.x, (corner & 2) != 0 ? box.max.y : box.min.y,
                     (corner & 4) != 0 ? box.max.z : box.min.z};
        const Vec3 t = TransformCoord(p, m);
        if (corner == 0) {
            out.min = t;
            out.max = t;
        } else {
            out.min = Minimize(out.min, t);
            out.max = Maximize(out.max, t);
        }
    }
    return out;
}

namespace {

// Copies the bytes because a position inside a vertex record need not be aligned for, or be, a
// Vec3.
Vec3 PointAt(const void* first, std::size_t index, std::size_t stride) {
    float xyz[3];
    std::memcpy(xyz, static_cast<const unsigned char*>(first) + index * stride, sizeof xyz);
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace

bool ComputeBoundingBox(std::span<const Vec3> points, Vec3& min, Vec3& max) {
    return ComputeBoundingBox(points.data(), points.size(), sizeof(Vec3), min, max);
}

bool ComputeBoundingBox(const void* first, std::size_t count, std::size_t stride, Vec3& min, Vec3& max) {
    if (count == 0) {
        return false;
    }
    Vec3 low = PointAt(first, 0, stride);
    Vec3 high = low;
    for (std::size_t i = 1; i < count; ++i) {
        const Vec3 p = PointAt(first, i, stride);
        low = Minimize(low, p);
        high = Maximize(high, p);
    }
    // Written after the last read, so the outputs may even be among the points.
    min = low;
    max = high;
    return true;
}

bool ComputeBoundingSphere(std::span<const Vec3> points, Vec3& center, float& radius) {
    return ComputeBoundingSphere(points.data(), points.size(), sizeof(Vec3), center, radius);
}

// Makes two passes, as the radius needs the finished average. The sphere holds the points but need
// not be the smallest: x = 0, 0, 3 gives centre 1 and radius 2, where 1.5 would do.
bool ComputeBoundingSphere(const void* first, std::size_t count, std::size_t stride, Vec3& center,
                           float& radius) {
    if (count == 0) {
        return false;
    }
    Vec3 sum;
    for (std::size_t i = 0; i < count; ++i) {
        sum = Add(sum, PointAt(first, i, stride));
    }
    const Vec3 average = Scale(sum, 1.0f / static_cast<float>(count));
    float farthest = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float d = LengthSquared(Subtract(PointAt(first, i, stride), average));
        if (d > farthest) {
            farthest = d;
        }
    }
    center = average;
    // Squared distances order the same way as distances, so one root at the end is enough.
    radius = std::sqrt(farthest);
    return true;
}

}  // namespace platform::math
