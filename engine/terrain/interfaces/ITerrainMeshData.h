#pragma once

#include "engine/core/Root/PickTypes.h"
#include "platform/math/Types.h"

namespace Tamber::Terrain {

// The geometry of a height-map terrain: square patches of 16 x 16 cells, one
// texel every 10 world units, centred on the origin. The concrete class is
// also the terrain group's tbIMeshData. Main thread only.
class tbITerrainMeshData {
public:
    virtual ~tbITerrainMeshData() = default;

    virtual int GetPatchCount() const = 0;
    // The patch's world box; the first patch's for an index outside the
    // patches. Owned by the mesh data.
    virtual const platform::math::Box* GetPatch(int index) const = 0;
    // Draws patch `index` placed at (x, y, z) and scaled by (sx, sy, sz) with
    // the state its BeginRender set. Returns 1.
    virtual int RenderPatch(int index, float x, float y, float z, float sx, float sy, float sz) = 0;
    // Where the segment first meets the ground, walking the cells under it:
    // `hit` 1 with the point and the hit triangle's unit normal (up), 0 when
    // it meets none, 2 when it starts outside the terrain or leaves it
    // first. Every other field is zero. Returns `result`.
    virtual tbPickResult& IntersectRay(tbPickResult& result, const tbPickRay& segment) const = 0;
    // The ground under (x, z): 1 with its height and the steepest rise of its
    // cell in degrees; 0, height 0 and slope untouched, off the terrain.
    virtual int GetHeight(float& height, float& slope, float x, float z) const = 0;
    // The height map's size in texels; returns 1.
    virtual int GetHeightMapSize(int& width, int& height) const = 0;
    // The colour map (the second map): its size and its texels of four
    // floats (red, green, blue, alpha, 0 to 1), rows one after another. Owned
    // by the mesh data until Unload; 0 when there are none.
    virtual int GetSecondMapSize(int& width, int& height) const = 0;
    virtual int GetSecondMapData(const float*& texels) const = 0;
    // The mask (the third map), in the same form.
    virtual int GetThirdMapSize(int& width, int& height) const = 0;
    virtual int GetThirdMapData(const float*& texels) const = 0;
    // Frees what only the build and the scatter read (the map copies and
    // textures); drawing and the queries keep working. Returns 1.
    virtual int Unload() = 0;
};

}  // namespace Tamber::Terrain
