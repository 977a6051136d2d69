#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Types.h"

namespace Tamber {

struct tbProjectModel;
class tbInstance;
namespace Terrain {
class tbITerrain;
}

// One level of detail of the mesh kinds that build their levels themselves
// (lofts, primitives): its switch distance and the sum of its parts'
// triangle counts.
class tbLOD {
public:
    virtual ~tbLOD() = default;
    float distance = 0.0f;
    int triangleCount = 0;
};

// Geometry: a list of parts with their bounds and the render values taken
// from the scene model that produced it. A process of its own, found by name,
// so several meshes can share it. Part-indexed operations follow one rule: an
// index is valid when 0 <= index < GetPartCount(); address getters fall back
// to the first part when it is not, count and value getters answer 0, and
// setters change nothing and return 0 (1 when valid). Main thread only.
class tbIMeshData {
public:
    virtual ~tbIMeshData() = default;

    virtual const std::wstring& GetName() const = 0;
    // 1 after construction; drawing skips mesh data that answers 0.
    virtual int IsDrawable() const = 0;
    virtual int GetPartCount() const = 0;
    virtual int GetPartVertexCount(int part) const = 0;
    // Lofts and primitives count the triangles of `level`; part-based kinds
    // ignore it.
    virtual int GetPartTriangleCount(int part, int level) const = 0;
    // Copies of all parts the buffers hold for batched drawing (1 by default).
    virtual int GetBatchCopies() const = 0;
    // Eighteen 32-bit values: six zeros, then twelve copied from the model.
    virtual const std::uint32_t* GetModelBlock() const = 0;
    // The part's box after recentring: minimum x, y, z, maximum x, y, z.
    virtual const platform::math::Box* GetPartBoundingBox(int part) const = 0;
    virtual int GetGridFlag() const = 0;
    virtual int GetCellColumns() const = 0;
    virtual int GetCellRows() const = 0;
    virtual int GetGridColumns() const = 0;
    virtual int GetGridRows() const = 0;
    virtual const platform::math::Vec3* GetPartCentre(int part) const = 0;
    // Copies the part's offset into `out`; kinds without offsets write zero.
    // Returns 1.
    virtual int GetPartOffset(platform::math::Vec3& out, int part) const = 0;
    // Builds generated geometry; only billboard data does work here. Returns 1.
    virtual int BuildGeometry() = 0;
    // The scene model the data was made from (not owned), or null.
    virtual const tbProjectModel* GetModel() const = 0;
    virtual int GetPartValueA(int part) const = 0;
    virtual int SetPartValueA(int part, int value) = 0;
    virtual float GetPartValueB(int part) const = 0;
    virtual int SetPartValueB(int part, float value) = 0;
    virtual float GetPartValueC(int part) const = 0;
    virtual int SetPartValueC(int part, float value) = 0;
    virtual int GetLODCount() const = 0;
    // Binds the index data of level `index` (lofts and primitives); the
    // other kinds do nothing. Returns 1.
    virtual int SelectLOD(int index) = 0;
    // The level record at `index`; callers stay below GetLODCount().
    virtual tbLOD* GetLOD(int index) const = 0;
    virtual int SetUserIndex(int index) = 0;
    // -1 until set.
    virtual int GetUserIndex() const = 0;
    // The highest level an instance may draw (lofts and primitives); -1 = no
    // limit, which the part-based kinds always answer. Returns 1.
    virtual int SetLODLimit(int limit) = 0;
    virtual int GetLODLimit() const = 0;
    // Sets a ground-cover scatter instance on `terrain` (billboard data,
    // which documents it); the other kinds do nothing and return 1.
    virtual int PlaceOnTerrain(tbInstance* instance, float minimumHeight, float maximumHeight,
                               float maximumSlope, const Terrain::tbITerrain* terrain);
};

inline int tbIMeshData::PlaceOnTerrain(tbInstance*, float, float, float, const Terrain::tbITerrain*) {
    return 1;
}

}  // namespace Tamber
