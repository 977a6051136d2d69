/*
 * Sets up and tears down an engine with just enough managers to build and draw a terrain, working
 * in a temporary data folder. The constructor copies the data set there, points the data root at
 * it and starts the managers; the destructor undoes this in reverse. The Build methods write or
 * name the maps, then create mesh data alone or a material, a terrain and its instances, and
 * subscribe the terrain for drawing. The managers are singletons, so one session at a time can be
 * alive.
 */
#include "engine/terrain/tests/TerrainTestSupport.h"

#include <vector>

#include "cmake/TestFolder.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/terrain/interfaces/TerrainHeightScale.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace terrain_test {

using Tamber::Terrain::tbTerrainManager;

// Opaque ARGB with the height in red, green and blue alike: Grey(128) is 0xFF808080. The height
// must be within 0 to 255, as a larger one would spill into the next channel.
std::uint32_t Grey(int height) {
    const auto byte = static_cast<std::uint32_t>(height);
    return 0xFF000000u | byte << 16 | byte << 8 | byte;
}

TerrainSession::TerrainSession(platform::gfx::Device* device)
    : m_PreviousData(platform::os::DataRoot()), m_Data(wc_test::FreshTempFolder("terrain")) {
    // The data set's shaders and textures, beside what the test writes.
    for (const char* part : {"Media", "Resources", "Textures", "Level1/Terrain"}) {
        // A part the data set does not have is skipped, so tests that write all their own maps can
        // still run.
        if (std::filesystem::exists(m_PreviousData / part)) {
            // Level1/Terrain needs its parent to exist before the copy, which creates just the
            // last folder itself.
            std::filesystem::create_directories((m_Data / part).parent_path());
            std::filesystem::copy(m_PreviousData / part, m_Data / part,
                                  std::filesystem::copy_options::recursive);
        }
    }
    // The maps are written to m_Data and handed to the managers by relative name, so the data root
    // must point there before anything is loaded.
    platform::os::SetDataRoot(m_Data);
    // Tests compare warning counts, so each session starts from a fresh one.
    platform::os::ResetWarningsForTests();
    m_Managers.WithRenderingCore();
    // The root gets its device before the material and terrain managers are started.
    Tamber::TamberInitDirectX(device, nullptr, 640, 480, 0);
    m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
    m_Managers.Create<tbTerrainManager>()->Initialize();
}

TerrainSession::~TerrainSession() {
    // Terrains use materials and both use the root, so they are shut down in that order.
    tbTerrainManager::GetInstance()->Shutdown();
    Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
    Tamber::Tamber::GetInstance()->Shutdown();
    // Without this the next session would take this temporary folder for the data set and copy
    // from it.
    platform::os::SetDataRoot(m_PreviousData);
}

tbTerrainManager* TerrainSession::Manager() const {
    return tbTerrainManager::GetInstance();
}

void TerrainSession::WriteMap(const std::string& name, int width, int height,
                              const TexelFunction& texel) const {
    // Texels are stored row by row with the column running fastest, and the function is called
    // with the column first.
    std::vector<std::uint32_t> argb;
    argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            argb.push_back(texel(column, row));
        }
    }
    std::string error;
    std::filesystem::create_directories((m_Data / name).parent_path());
    // A failed assertion leaves this method only. The caller goes on, with the test already marked
    // as failed.
    ASSERT_TRUE(platform::image::WriteTga(m_Data / name, width, height, argb, error)) << error;
}

Tamber::Terrain::tbTerrainMeshDataPlatform* TerrainSession::BuildMeshData(int width, int height,
                                                                          const TexelFunction& texel) {
    // The material manager keeps a texture by its name: each build reads
    // maps of its own.
    const std::string heightMap = "Height" + std::to_string(++m_Builds) + ".tga";
    WriteMap(heightMap, width, height, texel);
    WriteMap("Colour.tga", 4, 4, [](int, int) { return Grey(128); });
    WriteMap("Mask.tga", 4, 4, [](int, int) { return Grey(128); });
    // The result is null if the manager returns null or an object of another type, so callers have
    // to check it.
    return dynamic_cast<Tamber::Terrain::tbTerrainMeshDataPlatform*>(Manager()->CreateTerrainMeshData(
        L"Test MD " + std::to_wstring(m_Builds), platform::os::FromUtf8(heightMap), L"Colour.tga",
        L"Mask.tga", 0, nullptr));
}

Tamber::Terrain::tbTerrain* TerrainSession::BuildTerrain(int width, int height, const TexelFunction& texel,
                                                         std::vector<std::wstring> textures) {
    // Without a list of its own a test gets one plain grey texture in all twelve positions of the
    // material.
    if (textures.empty()) {
        WriteMap("Ground.tga", 4, 4, [](int, int) { return Grey(128); });
        textures.assign(12, L"Ground.tga");
    }
    const std::string heightMap = "Height" + std::to_string(++m_Builds) + ".tga";
    WriteMap(heightMap, width, height, texel);
    WriteMap("Colour.tga", 4, 4, [](int, int) { return Grey(128); });
    WriteMap("Mask.tga", 4, 4, [](int, int) { return Grey(128); });
    return BuildTerrainFromMaps(platform::os::FromUtf8(heightMap), L"Colour.tga", L"Mask.tga", textures);
}

Tamber::Terrain::tbTerrain* TerrainSession::BuildTerrainFromMaps(const std::wstring& heightMap,
                                                                 const std::wstring& colourMap,
                                                                 const std::wstring& maskMap,
                                                                 const std::vector<std::wstring>& textures) {
    // The material has to exist first: the terrain looks it up by name when it is made, and
    // without it ends up with no group.
    Tamber::Material::tbMaterialManager::GetInstance()->CreateMaterial(
        L"Terrain Material", textures, L"Terrain Vertex Shader", L"Terrain Pixel Shader", 0, 1, 0, nullptr);
    auto* terrain = dynamic_cast<Tamber::Terrain::tbTerrain*>(
        Manager()->CreateTerrain(L"Terrain", heightMap, L"Terrain Material", colourMap, maskMap, 0, nullptr));
    // A refused map or material still gives a terrain object, but one without groups. Callers get
    // null for it, and the code below can count on group 0.
    if (terrain == nullptr || terrain->GetGroupCount() == 0) {
        return nullptr;
    }
    // Made at the origin with no rotation, so the patch boxes keep the map's own coordinates. The
    // instances are collected in m_Instances for the tests to fire events at.
    terrain->CreateInstance({}, {}, m_Instances);
    // When the terrain draws: the material's set-up (subscribed when the
    // terrain was made), the mesh data's shared state, then the patches.
    auto* data =
        dynamic_cast<Tamber::Terrain::tbTerrainMeshDataPlatform*>(terrain->GetGroup(0)->GetMeshData());
    data->RegisterEvents(terrain);
    terrain->SubscribeRender(terrain, 0);
    // Has to come last: the subscriptions made above are queued until this event makes them
    // active.
    terrain->Fire(Tamber::Events::kApplyQueued);
    return terrain;
}

// Builds the terrain from the data set's own maps, which the constructor copied, with fixed lights
// and a fixed camera so that each run draws the same scene. Returns null when the maps or the
// material are refused.
Tamber::Terrain::tbTerrain* TerrainSession::BuildPark() {
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    states->SetLightDirection(0.35f, 0.8f, 0.5f);
    states->SetLightColor({0.75f, 0.72f, 0.65f, 1.0f});
    states->SetAmbientColor({0.35f, 0.37f, 0.4f, 1.0f});
    CreateEye({40.0f, 700.0f, -500.0f}, {0.0f, 0.8f, 0.0f});
    // The neutral "Textures/dummy.dds" fills the record's unused positions.
    const std::wstring dummy = L"Textures/dummy.dds";
    const std::wstring mixIn = L"Textures/Terrain/GrassMixIn.tga";
    const std::wstring mixIn2 = L"Textures/Terrain/GrassMixIn2.tga";
    // The position in the list decides which use a texture is put to, so the order must be kept.
    // Two textures stand in it twice.
    const std::vector<std::wstring> textures = {dummy,
                                                dummy,
                                                mixIn,
                                                mixIn2,
                                                dummy,
                                                L"Textures/Terrain/DirtBump.tga",
                                                mixIn,
                                                mixIn2,
                                                dummy,
                                                dummy,
                                                L"Textures/Terrain/ColourMask.tga",
                                                L"Textures/Terrain/DetailMask.tga"};
    // A global that is read while the map is built, so it is raised for this one build only. Left
    // at 1.5, it would scale the heights of terrains built later.
    Tamber::Terrain::TerrainHeightScale = 1.5f;
    Tamber::Terrain::tbTerrain* terrain =
        BuildTerrainFromMaps(L"Level1\\Terrain\\Height.tga", L"Level1\\Terrain\\Colour.tga",
                             L"Level1\\Terrain\\Mask.tga", textures);
    // Reached on failure too, since the build reports that by returning null.
    Tamber::Terrain::TerrainHeightScale = 1.0f;
    return terrain;
}

void TerrainSession::CreateEye(const platform::math::Vec3& position,
                               const platform::math::Vec3& rotation) const {
    // The camera becomes the active one as soon as it is made. The method can be const because it
    // changes the camera manager and nothing in the session.
    Tamber::Camera::tbCameraManager* cameras = Tamber::Camera::tbCameraManager::GetInstance();
    cameras->SetActiveCamera(
        cameras->CreateCamera(L"Eye", position, rotation, 1.0f, 5000.0f, 1.5707964f, 1.0f, 0, nullptr));
}

}  // namespace terrain_test
