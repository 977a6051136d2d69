#pragma once

#include <vector>

#include "engine/core/Root/PickTypes.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbInstance;
namespace Material {
class tbIMaterial;
}
}  // namespace Tamber

namespace Tamber::Terrain {

class tbITerrainMeshData;

// One group of a terrain: the material it draws with and its mesh data.
// Owned by the terrain; neither pointer is owned by the group.
class tbITerrainGroup {
public:
    virtual ~tbITerrainGroup() = default;
    virtual Material::tbIMaterial* GetMaterial() const = 0;
    virtual tbITerrainMeshData* GetMeshData() const = 0;
};

// A terrain as the other subsystems ask it. Main thread only.
class tbITerrain {
public:
    virtual ~tbITerrain() = default;
    // One instance per patch of every group, at `position` turned by
    // `yawPitchRoll`, appended to `instances` (and kept by the terrain) for
    // the scene's culling. Returns 1.
    virtual int CreateInstance(const platform::math::Vec3& position, const platform::math::Vec3& yawPitchRoll,
                               std::vector<tbInstance*>& instances) = 0;
    virtual int GetInstanceCount() const = 0;
    // The instance at `index`; callers stay below GetInstanceCount().
    virtual tbInstance* GetInstance(int index) const = 0;
    // Where the segment from segment.start to segment.end first meets the
    // ground, in the root's pick record: hit 1 with the point and the unit
    // normal, 0 when the segment misses, 2 when it starts outside the
    // terrain or leaves it first. Every other field is zero. Returns result.
    virtual tbPickResult& IntersectRay(tbPickResult& result, const tbPickRay& segment) = 0;
    // The surface under (x, z): its height and the steepest rise of its cell
    // in degrees. 1 when (x, z) lies on the terrain; 0, height 0 and slope
    // untouched, when it does not.
    virtual int GetHeight(float& height, float& slope, float x, float z) const = 0;
    // The terrain's groups: one once built, none when it could not be.
    virtual int GetGroupCount() const = 0;
    // The group at `index`; callers stay below GetGroupCount(). Not owned.
    virtual const tbITerrainGroup* GetGroup(int index) const = 0;
    // 0 keeps the terrain from drawing and answering picks. Returns 1.
    virtual int SetActive(int active) = 0;
    virtual int IsActive() const = 0;
    // Frees what only the level build reads (map copies and textures); the
    // heights stay. 1 when a group's mesh data unloaded, else 0.
    virtual int Unload() = 0;
};

// The ground of code that has no terrain: flat at height 0 under every
// point, no slope, no groups and nothing to draw.
class tbFlatTerrain final : public tbITerrain {
public:
    int CreateInstance(const platform::math::Vec3&, const platform::math::Vec3&,
                       std::vector<tbInstance*>&) override {
        return 1;
    }
    int GetInstanceCount() const override { return 0; }
    tbInstance* GetInstance(int) const override { return nullptr; }
    // A segment that reaches y = 0 from either side (or touches it) hits
    // there; every other misses. The flat ground has no edge, so never 2.
    tbPickResult& IntersectRay(tbPickResult& result, const tbPickRay& segment) override;
    int GetHeight(float& height, float& slope, float, float) const override {
        height = 0.0f;
        slope = 0.0f;
        return 1;
    }
    int GetGroupCount() const override { return 0; }
    const tbITerrainGroup* GetGroup(int) const override { return nullptr; }
    int SetActive(int) override { return 1; }
    int IsActive() const override { return 1; }
    int Unload() override { return 0; }
};

}  // namespace Tamber::Terrain
