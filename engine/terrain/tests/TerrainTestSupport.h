#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <vector>

#include "engine/terrain/Terrain/Terrain.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/terrain/TerrainMeshData/TerrainMeshDataPlatform.h"
#include "engine/testing/TestManagers.h"

namespace platform::gfx {
class Device;
}

namespace terrain_test {

// 0xAARRGGBB of texel (column, row).
using TexelFunction = std::function<std::uint32_t(int column, int row)>;

// A grey texel whose bytes are all `height`, alpha 255.
std::uint32_t Grey(int height);

// A root on `device` with the rendering core, initialised material and
// terrain managers and a data root of the test's own; all shut down
// afterwards, the terrain manager first.
class TerrainSession {
public:
    explicit TerrainSession(platform::gfx::Device* device);
    ~TerrainSession();
    TerrainSession(const TerrainSession&) = delete;
    TerrainSession& operator=(const TerrainSession&) = delete;

    Tamber::Terrain::tbTerrainManager* Manager() const;
    const std::filesystem::path& Data() const { return m_Data; }

    // Writes a 32-bit TGA of width x height texels under the data root.
    void WriteMap(const std::string& name, int width, int height, const TexelFunction& texel) const;
    // Writes a height map of its own from `texel` and 4 x 4 grey
    // "Colour.tga" and "Mask.tga", then builds mesh data of its own from
    // them.
    Tamber::Terrain::tbTerrainMeshDataPlatform* BuildMeshData(int width, int height,
                                                              const TexelFunction& texel);

    // What the level build does: "Terrain Material" over `textures` (grey
    // "Ground.tga" ones when empty) with the terrain shaders, the terrain
    // "Terrain" over a height map from `texel`, its instances at the origin,
    // its mesh data's events, then its draw on its own events. Null (and no
    // instances) when the terrain has no group.
    Tamber::Terrain::tbTerrain* BuildTerrain(int width, int height, const TexelFunction& texel,
                                             std::vector<std::wstring> textures = {});
    // The same from maps already in the data root, with the material list
    // `textures`; "Terrain Material" receives shadows, as the level's does.
    Tamber::Terrain::tbTerrain* BuildTerrainFromMaps(const std::wstring& heightMap,
                                                     const std::wstring& colourMap,
                                                     const std::wstring& maskMap,
                                                     const std::vector<std::wstring>& textures);
    // Level 1's terrain as the level build makes it: its maps (in the data
    // root) at the level's height scale of 1.5 and "Terrain Material" over
    // the level's terrain record, under the park's sun, seen by "Eye" from
    // above the park's south edge.
    Tamber::Terrain::tbTerrain* BuildPark();
    const std::vector<Tamber::tbInstance*>& Instances() const { return m_Instances; }
    // The active camera "Eye" at `position` looking along +z turned by
    // `rotation` (yaw, pitch, roll), field of view 90 degrees, near 1, far
    // 5000.
    void CreateEye(const platform::math::Vec3& position, const platform::math::Vec3& rotation) const;

private:
    Tamber::Testing::tbTestManagers m_Managers;
    std::vector<Tamber::tbInstance*> m_Instances;
    std::filesystem::path m_PreviousData;
    std::filesystem::path m_Data;
    int m_Builds = 0;
};

}  // namespace terrain_test
