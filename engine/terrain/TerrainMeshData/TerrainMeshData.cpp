/*
 * Turns three map textures into a terrain's patches, levels and map copies, and answers queries
 * about them. BuildFromMaps loads and checks the textures, reads the height map under a lock,
 * copies the other two and marks the data built as its last step. The patches then serve the ray,
 * height and box queries, while SelectLevels writes the levels into them. Unload drops the bulky
 * arrays and the textures but keeps the patch records and sizes.
 */
#include "engine/terrain/TerrainMeshData/TerrainMeshData.h"

#include <fmt/format.h>

#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/terrain/TerrainManager/TerrainStatistics.h"
#include "engine/terrain/TerrainMeshData/TerrainMeshDataDesc.h"
#include "engine/terrain/TerrainMeshData/TerrainQueries.h"
#include "engine/terrain/interfaces/TerrainHeightScale.h"
#include "platform/gfx/Resources.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Terrain {

namespace gfx = platform::gfx;

namespace {

// Runs while the base class's arguments are evaluated, so a null or foreign desc is caught before
// anything reads it.
const tbDescTerrainMeshData& RequireDesc(const tbIParameters* desc) {
    const auto* record = dynamic_cast<const tbDescTerrainMeshData*>(desc);
    if (record == nullptr) {
        ShowFatalError(L"TerrainMeshData constructor error");
    }
    return *record;
}

const tbMeshPartDesc kCommonPart{.fileName = L"na", .offset = {}, .resourceId = -1};

// The locked top level of a checked map. Unlocked by the caller.
tbTexels LockTexels(Material::tbITexture& texture) {
    void* bits = nullptr;
    int pitch = 0;
    if (texture.Lock(bits, pitch, 0) == 0) {
        // An empty result has null bits, which is how callers learn that there is nothing to read
        // or unlock.
        return {};
    }
    return {static_cast<const std::uint8_t*>(bits), pitch, texture.GetWidth(), texture.GetHeight()};
}

}  // namespace

// Goes through the maps in order and reports the first problem only. The names and textures must
// be in the same order, height map first, since index 0 gets the extra size test.
std::string CheckTerrainMaps(const std::array<std::wstring, 3>& fileNames,
                             const std::array<const Material::tbITexture*, 3>& textures) {
    for (std::size_t map = 0; map < textures.size(); ++map) {
        const std::string file = platform::os::ToUtf8(fileNames[map]);
        // The device texture is reachable only through the platform class. A null pointer, another
        // class and a texture without device data all end in the same message.
        const auto* texture = dynamic_cast<const Material::tbTexturePlatform*>(textures[map]);
        const gfx::Texture* texels = texture != nullptr ? texture->GetDeviceTexture() : nullptr;
        if (texels == nullptr || texels->Type() != gfx::TextureType::Texture2D) {
            return fmt::format("{}: the terrain map did not load as a 2-D texture", file);
        }
        // The two accepted formats both take four bytes per texel and differ only in whether the
        // top byte holds alpha.
        if (texels->TextureFormat() != gfx::Format::A8R8G8B8 &&
            texels->TextureFormat() != gfx::Format::X8R8G8B8) {
            return fmt::format("{}: the terrain map is not 32-bit uncompressed", file);
        }
        // One patch needs 17 texels a side because its 16 cells have a vertex at both ends. The
        // other two maps may be smaller.
        if (map == 0 && (texels->Width() < kPatchSide || texels->Height() < kPatchSide)) {
            return fmt::format("{}: the height map is {} x {} texels, under the 17 x 17 of one patch", file,
                               texels->Width(), texels->Height());
        }
    }
    return {};
}

tbTerrainMeshData::tbTerrainMeshData(const tbIParameters* desc)
    : tbPartMeshData(RequireDesc(desc), {&kCommonPart, 1}, nullptr, 0.0f) {
    const tbDescTerrainMeshData& record = RequireDesc(desc);
    m_FileNames = {record.heightMap, record.secondMap, record.thirdMap};
}

// Every failure exit deletes the textures and returns before m_Built is set, so the platform class
// can tell a failed build from a finished one.
bool tbTerrainMeshData::BuildFromMaps() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    for (std::size_t map = 0; map < m_FileNames.size(); ++map) {
        m_Textures[map] = materials->CreateTexture(m_FileNames[map], m_FileNames[map], -1, 0, nullptr);
    }
    // All three maps are checked before the first lock, so a bad second or third map also stops
    // the build before any patch is made.
    const std::string problem = CheckTerrainMaps(m_FileNames, {m_Textures[0], m_Textures[1], m_Textures[2]});
    if (!problem.empty()) {
        // The problem text is part of the key, so another file or another cause is not silenced by
        // this warning.
        platform::os::LogWarningOnce("terrain maps " + problem, problem);
        DeleteMapTextures();
        return false;
    }
    const tbTexels heights = LockTexels(*m_Textures[0]);
    if (heights.bits == nullptr) {
        platform::os::LogWarningOnce(
            "terrain lock " + platform::os::ToUtf8(m_FileNames[0]),
            platform::os::ToUtf8(m_FileNames[0]) + ": the height map could not be read");
        DeleteMapTextures();
        return false;
    }
    m_Patches = BuildPatches(heights, TerrainHeightScale, kNormalAmplitude);
    // The texels in heights point into the locked texture, so the patches have to be finished
    // before this.
    m_Textures[0]->Unlock();
    // The size is recorded even when the lock fails. The copy then stays empty, the data getter
    // reports 0, and the build still goes on.
    auto copyMap = [](Material::tbITexture& texture, int& width, int& height, std::vector<float>& copy) {
        const tbTexels texels = LockTexels(texture);
        width = texture.GetWidth();
        height = texture.GetHeight();
        if (texels.bits != nullptr) {
            copy = CopyTexels(texels);
            texture.Unlock();
        }
    };
    copyMap(*m_Textures[1], m_SecondWidth, m_SecondHeight, m_SecondMap);
    copyMap(*m_Textures[2], m_ThirdWidth, m_ThirdHeight, m_ThirdMap);
    // Uses the map size that BuildPatches stored, so it has to come after it.
    m_Levels = BuildLevels(m_Patches.mapWidth, m_Patches.mapHeight);
    m_Built = true;
    return true;
}

void tbTerrainMeshData::DeleteMapTextures() {
    // Peeks because the material manager may already be gone at teardown. The pointers are cleared
    // either way, so a second call finds nothing to delete.
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::PeekInstance();
    for (Material::tbITexture*& texture : m_Textures) {
        if (texture != nullptr && materials != nullptr) {
            materials->DeleteTexture(texture, 0);
        }
        texture = nullptr;
    }
}

// Never returns null: an index out of range gives the first patch's box, and a terrain without
// patches gives a shared default box. Callers cannot detect a bad index from the result.
const platform::math::Box* tbTerrainMeshData::GetPatch(int index) const {
    static const platform::math::Box kNoPatch;
    if (m_Patches.patches.empty()) {
        return &kNoPatch;
    }
    const bool inside = index >= 0 && index < m_Patches.Count();
    return &m_Patches.patches[static_cast<std::size_t>(inside ? index : 0)].box;
}

tbPickResult& tbTerrainMeshData::IntersectRay(tbPickResult& result, const tbPickRay& segment) const {
    // Tests are counted locally and added once at the end, so the ray code needs no access to the
    // statistics page.
    int tests = 0;
    IntersectTerrain(m_Patches, result, segment, tests);
    if (tbTerrainStatistics* statistics = TerrainStatistics()) {
        statistics->rayTriangleTests += tests;
    }
    return result;
}

int tbTerrainMeshData::GetHeight(float& height, float& slope, float x, float z) const {
    return TerrainHeight(m_Patches, height, slope, x, z);
}

int tbTerrainMeshData::GetHeightMapSize(int& width, int& height) const {
    width = m_Patches.mapWidth;
    height = m_Patches.mapHeight;
    return 1;
}

// The size stays valid when the texels do not, for instance after Unload, so it says nothing about
// whether GetSecondMapData will succeed.
int tbTerrainMeshData::GetSecondMapSize(int& width, int& height) const {
    width = m_SecondWidth;
    height = m_SecondHeight;
    return 1;
}

// Hands out a pointer into the member copy. It is invalid after Unload; from then on the call
// returns 0 and sets null.
int tbTerrainMeshData::GetSecondMapData(const float*& texels) const {
    texels = m_SecondMap.empty() ? nullptr : m_SecondMap.data();
    return texels != nullptr ? 1 : 0;
}

int tbTerrainMeshData::GetThirdMapSize(int& width, int& height) const {
    width = m_ThirdWidth;
    height = m_ThirdHeight;
    return 1;
}

int tbTerrainMeshData::GetThirdMapData(const float*& texels) const {
    texels = m_ThirdMap.empty() ? nullptr : m_ThirdMap.data();
    return texels != nullptr ? 1 : 0;
}

// The patches with their boxes, the map sizes and each level's primitive count stay, so queries
// that use only those still have their data. The flag behind IsBuilt is not cleared.
int tbTerrainMeshData::Unload() {
    for (tbTerrainLevel& level : m_Levels) {
        level.indices = {};
        level.grid = {};
    }
    m_Patches.normals = {};
    m_SecondMap = {};
    m_ThirdMap = {};
    DeleteMapTextures();
    return 1;
}

// Called once by the platform class's constructor and afterwards through the manager's update
// event. The unused argument is there to fit the delegate's signature.
int tbTerrainMeshData::SelectLevels(std::uintptr_t) {
    if (tbICameraManager::GetInstance()->GetActiveCamera() == nullptr) {
        return 1;
    }
    for (tbTerrainPatch& patch : m_Patches.patches) {
        // Level 0 is the finest. The edges are set with the patch, so that neighbours agree along
        // a shared side.
        patch.level = 0.0f;
        patch.edgeLevels = {};
    }
    return 1;
}

}  // namespace Tamber::Terrain
