#pragma once

#include <cstdint>

#include "engine/mesh/Mesh/IMeshData.h"
#include "platform/math/Types.h"

namespace Tamber {

namespace Mesh {
struct tbStaticMeshVertex;
}

// The geometry of one primitive group: every part whose first shape is a
// cylinder becomes two rings of 60-byte vertices per cylinder, in the frame of
// the whole primitive, with one 16-bit index list per level of detail. Part
// indices follow tbIMeshData's rule; levels are numbered from 0.
class tbIPrimitiveMeshData : public tbIMeshData {
public:
    // Generates the cylinders of every part. Bit 0 of `flags` clear: a full
    // build (vertex arrays, level parts and records, index lists, then the
    // device buffers); set: the vertices, end points and ground picks again,
    // refilling the existing buffers (the records must keep their counts).
    // Records that cannot be built are fatal, naming the mesh data; counts
    // that do not close are the fatal "Vertices don't match in
    // PrimitiveMeshData" and "Indices don't match in PrimitiveMeshData".
    // Returns 1.
    virtual int BuildCylinders(int flags) = 0;
    // The part's vertices, stored around the part's centre (w = 0), or null
    // before a build; an invalid part reads the first.
    virtual const Mesh::tbStaticMeshVertex* GetPartVertices(int part) const = 0;
    // Three indices per triangle into GetPartVertices at `level`: an invalid
    // part means the first part and its last level, an invalid level the last
    // level. Null when the part has no levels.
    virtual const std::uint16_t* GetPartIndices(int part, int level) const = 0;
    // The frame of the whole primitive; the next BuildCylinders uses it.
    // Each returns 1.
    virtual int SetPosition(const platform::math::Vec3& position) = 0;
    virtual int SetRotation(const platform::math::Vec3& yawPitchRoll) = 0;
};

}  // namespace Tamber
