#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/mesh/StaticMeshData/PartFile.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// The CPU steps that turn loaded parts into the contents of static mesh
// data's buffers. Shared by the static mesh data and the asset tool's tests.

// The tangent T and binormal B of a triangle from its corners and texture
// coordinates; a texture mapping with |d| <= 0.0001 is used without dividing.
void ComputeTriangleTangentFrame(const platform::math::Vec3& p0, const platform::math::Vec3& p1,
                                 const platform::math::Vec3& p2, const platform::math::Vec2& t0,
                                 const platform::math::Vec2& t1, const platform::math::Vec2& t2,
                                 platform::math::Vec3& tangent, platform::math::Vec3& binormal);

// Forms the part's box from its positions (starting at min 1,000,000 and max
// -1,000,000), grows `bounds` by every position as read, subtracts the box
// centre from the box and from every position and returns that centre.
platform::math::Vec3 RecentrePart(tbPartGeometry& part, platform::math::Box& box,
                                  platform::math::Box& bounds);

// Sets every vertex's normal to the face normal and its binormal to the
// normalised texture-space v direction, triangle by triangle in index order
// (a shared vertex keeps the values of the last triangle that uses it).
void ComputeNormalsAndFrames(tbPartGeometry& part);

// `vertices` with their tangent set to normal x binormal.
std::vector<tbStaticMeshVertex> WithTangents(std::span<const tbStaticMeshVertex> vertices);

// The vertex-buffer contents for `copies` copies of all parts one after
// another: copy k of part p gets the instance slot ((p + k x parts) mod 14) + 1
// in position w and its tangent as normal x binormal.
std::vector<tbStaticMeshVertex> FillCopies(std::span<const tbPartGeometry* const> parts, int copies);

// The matching 16-bit index list: each copy's parts in order, each part's
// indices plus a base that grows by the part's vertex count across copies.
// The caller keeps copies x total vertices within kMaxIndexedVertices.
std::vector<std::uint16_t> BuildCopyIndices(std::span<const tbPartGeometry* const> parts, int copies);

// The most copies of `totalVertices` that 16-bit indices can address (at
// least 1 when one copy fits; 0 when not even one does).
int MaxCopiesFor(int totalVertices);

}  // namespace Tamber::Mesh
