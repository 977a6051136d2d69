#pragma once

#include <cstdint>

#include "engine/mesh/Mesh/IMeshData.h"

namespace Tamber {

namespace Mesh {
struct tbStaticMeshVertex;
}

// The geometry of one loft group: every part is a profile swept along the
// loft's path spline into rings of 60-byte vertices, with one 16-bit index
// list per level of detail (coarser levels skip rings). Part indices follow
// tbIMeshData's rule; levels are numbered from 0, the finest.
class tbILoftMeshData : public tbIMeshData {
public:
    // The sweep. Bit 0 of `flags` clear: a full build (vertex arrays, level
    // parts and records, index lists, then the device buffers); set: the
    // vertices only, refilling the existing buffers (the spline must keep its
    // node and step counts). `step` -1 sweeps every ring and closes with the
    // three checks (fatal "Vertices don't match in LoftMeshData", "Indices
    // don't match in LoftMeshData", "Steps don't match in LoftMeshData");
    // another value recomputes only the ring at the first kept path step of
    // the first segment at or after `step`. Returns 1.
    virtual int BuildLODs(int flags, int step) = 0;
    // Limits every level's triangles to draw to the rings of the first `steps`
    // path steps. Returns 1.
    virtual int SetVisibleSteps(int steps) = 0;
    // The path's total step count - 1 until SetVisibleSteps.
    virtual int GetVisibleSteps() const = 0;
    // The part's swept vertices (w = 0), or null before the sweep; an invalid
    // part reads the first.
    virtual const Mesh::tbStaticMeshVertex* GetPartVertices(int part) const = 0;
    // Three indices per triangle into GetPartVertices at `level`: an invalid
    // part means the first part and the last level, an invalid level the
    // last level. Null when the part has no levels.
    virtual const std::uint16_t* GetPartIndices(int part, int level) const = 0;
    // Triangles to draw at `level` (at most GetPartTriangleCount); 0 when
    // either index is out of range.
    virtual int GetPartDrawTriangleCount(int part, int level) const = 0;
};

}  // namespace Tamber
