#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/MeshData/PartMeshData.h"
#include "engine/terrain/TerrainMeshData/TerrainLevels.h"
#include "engine/terrain/TerrainMeshData/TerrainPatches.h"
#include "engine/terrain/interfaces/ITerrainMeshData.h"

namespace Tamber::Material {
class tbITexture;
}

namespace Tamber::Terrain {

// Both faces of the terrain's mesh data: the common mesh data that the mesh
// module reads and the terrain's own.
class tbTerrainMeshDataInterface : public tbIMeshData, public tbITerrainMeshData {};

// Why the maps cannot make a terrain, naming the file; empty when they can.
// Each map must be a loaded 2-D texture of 32-bit uncompressed texels, the
// height map at least 17 x 17 (one patch).
std::string CheckTerrainMaps(const std::array<std::wstring, 3>& fileNames,
                             const std::array<const Material::tbITexture*, 3>& textures);

// The terrain's geometry and maps (see tbITerrainMeshData), built at
// construction by the platform class from its three textures: one common
// part "na", no model, drawable from the start. Main thread only.
class tbTerrainMeshData : public Mesh::tbPartMeshData<tbTerrainMeshDataInterface, Mesh::tbMeshDataPart> {
public:
    // Amplitude of the normals taken from the height map's red bytes.
    static constexpr float kNormalAmplitude = 30.0f;

    // A Desc of another kind (or none) is fatal: "TerrainMeshData
    // constructor error".
    explicit tbTerrainMeshData(const tbIParameters* desc);

    int GetPatchCount() const override { return m_Patches.Count(); }
    const platform::math::Box* GetPatch(int index) const override;
    tbPickResult& IntersectRay(tbPickResult& result, const tbPickRay& segment) const override;
    int GetHeight(float& height, float& slope, float x, float z) const override;
    int GetHeightMapSize(int& width, int& height) const override;
    int GetSecondMapSize(int& width, int& height) const override;
    int GetSecondMapData(const float*& texels) const override;
    int GetThirdMapSize(int& width, int& height) const override;
    int GetThirdMapData(const float*& texels) const override;
    int Unload() override;

    // Sets every patch and patch edge to the finest level while a camera is
    // active; without one the levels stay. Returns 1.
    int SelectLevels(std::uintptr_t argument = 0);

    // The patches in number order, their P x Q layout and the normals.
    const tbTerrainPatches& GetPatches() const { return m_Patches; }
    const std::array<tbTerrainLevel, kLevelCount>& GetLevels() const { return m_Levels; }
    const std::wstring& GetHeightMapName() const { return m_FileNames[0]; }

protected:
    // Loads the three maps through the material manager and builds the
    // patches, the levels and the map copies. False, with the maps' textures
    // deleted and nothing kept, when the maps cannot make a terrain (logged
    // once, naming the file).
    bool BuildFromMaps();
    // Whether BuildFromMaps succeeded.
    bool IsBuilt() const { return m_Built; }

private:
    void DeleteMapTextures();

    std::array<std::wstring, 3> m_FileNames;
    std::array<Material::tbITexture*, 3> m_Textures{};
    tbTerrainPatches m_Patches;
    std::array<tbTerrainLevel, kLevelCount> m_Levels{};
    int m_SecondWidth = 0;
    int m_SecondHeight = 0;
    std::vector<float> m_SecondMap;
    int m_ThirdWidth = 0;
    int m_ThirdHeight = 0;
    std::vector<float> m_ThirdMap;
    bool m_Built = false;
};

}  // namespace Tamber::Terrain
