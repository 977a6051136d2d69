#pragma once

#include <cstdint>

#include "engine/mesh/Mesh/IMeshData.h"

namespace Tamber {

namespace Mesh {
struct tbStaticMeshVertex;
}

// The geometry of one level of detail of a static-mesh group: parts loaded
// from part files (".stm") or text ".x" files, recentred on their boxes, in
// buffers that hold GetBatchCopies() copies of all parts for batched drawing.
class tbIStaticMeshData : public tbIMeshData {
public:
    // Loads and builds the parts; run once by the constructor. 1 when the
    // data is ready to draw, 0 when it is not (a missing "Meshes" resource,
    // or a device that refused the buffers). A bad file is fatal.
    virtual int Load(int argument) = 0;
    // The part's kept vertices (recentred, with normals and frames), or null
    // when the part keeps none; an invalid index reads the first part.
    virtual const Mesh::tbStaticMeshVertex* GetPartVertices(int part) const = 0;
    // Three 16-bit indices per triangle, into GetPartVertices; null as above.
    virtual const std::uint16_t* GetPartIndices(int part) const = 0;
    // The camera distance from which this level of detail is drawn.
    virtual float GetLODDistance() const = 0;
    // Binds the buffers and sets the constants every static-mesh shader
    // reads. The argument is ignored. Returns 1.
    virtual int Render(std::uintptr_t argument) = 0;
};

}  // namespace Tamber
