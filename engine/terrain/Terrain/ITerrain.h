#pragma once

#include "engine/core/Root/PickTypes.h"

namespace Tamber::Terrain {

// The maps of a terrain's mesh data that the billboard scatter samples:
// texels of four floats (red, green, blue first), rows one after another.
// Each operation returns 1, or 0 when that map cannot be had.
class tbITerrainMeshData {
public:
    virtual ~tbITerrainMeshData() = default;
    // The height map: the terrain spans (size - 1) x 10 world units along
    // each axis, centred on the origin.
    virtual int GetHeightMapSize(int& width, int& height) const = 0;
    // The colour map's size and its width x height texels (owned by the
    // terrain, valid while it lives).
    virtual int GetSecondMapSize(int& width, int& height) const = 0;
    virtual int GetColorMapData(const float*& texels) const = 0;
    // The mask map's size and texels, in the same form.
    virtual int GetThirdMapSize(int& width, int& height) const = 0;
    virtual int GetSecondMapData(const float*& texels) const = 0;
};

// A terrain as the other subsystems ask it. Main thread only.
class tbITerrain {
public:
    virtual ~tbITerrain() = default;
    // The surface under (x, z): its height and the upward part of its
    // normal. 1 when (x, z) lies on the terrain; 0, outputs untouched, when
    // it does not.
    virtual int GetHeight(float& height, float& upward, float x, float z) const = 0;
    // Where the segment from segment.start to segment.end first meets the
    // ground, in the root's pick record: hit 1 with the point and the unit
    // normal, 0 when the segment misses, 2 when it starts outside the
    // terrain or leaves it first. Every other field is zero. Returns result.
    virtual tbPickResult& IntersectRay(tbPickResult& result, const tbPickRay& segment) = 0;
    // The mesh data of the terrain's first group, or null when it has none.
    // Not owned.
    virtual const tbITerrainMeshData* GetFirstGroupMeshData() const = 0;
};

// The terrain until the height-map terrain exists: flat ground at height 0
// under every point, its normal straight up, and no maps.
class tbFlatTerrain final : public tbITerrain {
public:
    int GetHeight(float& height, float& upward, float, float) const override {
        height = 0.0f;
        upward = 1.0f;
        return 1;
    }
    // A segment that reaches y = 0 from either side (or touches it) hits
    // there; every other misses. The flat ground has no edge, so never 2.
    tbPickResult& IntersectRay(tbPickResult& result, const tbPickRay& segment) override;
    const tbITerrainMeshData* GetFirstGroupMeshData() const override { return nullptr; }
};

}  // namespace Tamber::Terrain
