#pragma once

#include <vector>

#include "engine/light/LiSPSM/Matrix4.h"
#include "engine/light/LiSPSM/Vector3.h"

namespace Tamber::Light::LiSPSM {

namespace Math::Geometry {

// A plane through the points p with normal . p = d; the side the normal
// points to (normal . p - d > 0) is the outside.
template <typename T>
struct Plane {
    Vector3<T> normal;
    T d{};

    constexpr T SignedDistance(const Vector3<T>& p) const { return Dot(normal, p) - d; }
};

}  // namespace Math::Geometry

using Vector3d = Math::Vector3<double>;
using Matrix4d = Math::Matrix4<double>;
using Planed = Math::Geometry::Plane<double>;

// An ordered list of points; its outward normal is (p1 - p0) x (p2 - p1).
using Polygon = std::vector<Vector3d>;
// A convex polyhedron as its faces.
using Body = std::vector<Polygon>;
using PointList = std::vector<Vector3d>;

// An axis-aligned box from its minimum to its maximum corner.
struct Box {
    Vector3d min;
    Vector3d max;
};

// A segment: where a clipped polygon crosses a clipping plane.
struct Edge {
    Vector3d a;
    Vector3d b;
};

}  // namespace Tamber::Light::LiSPSM
