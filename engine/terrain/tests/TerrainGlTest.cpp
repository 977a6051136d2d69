#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/ShadowMapSource/IShadowMapSource.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/renderstate/RenderStateManager/SceneConstants.h"
#include "engine/terrain/tests/TerrainTestSupport.h"
#include "platform/gfx/Device.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/image/ImageFiles.h"
#include "platform/math/Matrix.h"
#include "platform/os/Paths.h"

namespace terrain_test {
namespace {

namespace gfx = platform::gfx;
using Tamber::tbInstance;

constexpr gfx::Color32 kClear = 0xFFFF00FFu;

// The scene's shadow as a receiver sees it with nothing in shadow: white
// maps at the two stages after the material's textures.
class LitShadowSource final : public Tamber::Material::tbIShadowMapSource {
public:
    explicit LitShadowSource(gfx::Device& device) : m_Device(device) {
        m_White = device.CreateTexture(1, 1, 1, gfx::Format::A8R8G8B8, gfx::Usage::Default);
        const std::uint32_t white = 0xFFFFFFFFu;
        m_White->Upload(0, gfx::CubeFace::PositiveX, &white, 4, 4);
    }
    int ApplyShadowMap(std::uintptr_t) override {
        auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
        const int stage = materials->GetNextTextureStage();
        m_Device.SetTexture(stage, m_White.get());
        m_Device.SetTexture(stage + 1, m_White.get());
        materials->SetNextTextureStage(stage + 2);
        return 1;
    }
    int RenderShadowLight(std::uintptr_t) override { return 1; }
    Tamber::Material::tbIShadowLight* GetShadowLight() override { return nullptr; }

private:
    gfx::Device& m_Device;
    std::unique_ptr<gfx::Texture> m_White;
};

// The terrain on the real GL device under a known light: straight down
// (0, 1, 0 toward the light), light colour 0.5, ambient 0.25, no fog, and a
// view-to-light matrix that puts every point in front of the shadow map.
class TerrainGlTest : public ::testing::Test {
protected:
    explicit TerrainGlTest(int size = 64) : m_Size(size) {}

    void SetUp() override {
        m_Context = gfx::testing::GLTestContext::Create(m_Size, m_Size);
        ASSERT_NE(m_Context, nullptr);
        m_Session = std::make_unique<TerrainSession>(&m_Context->GetDevice());
        m_Shadows = std::make_unique<LitShadowSource>(m_Context->GetDevice());
        Tamber::Material::SetShadowMapSource(m_Shadows.get());
        auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
        states->SetLightDirection(0.0f, 1.0f, 0.0f);
        states->SetLightColor({0.5f, 0.5f, 0.5f, 1.0f});
        states->SetAmbientColor({0.25f, 0.25f, 0.25f, 1.0f});
        states->SetFogRange(0.0f, 1e6f);
        states->SetFogColor(0.0f, 0.0f, 0.0f, 1.0f);
        states->SetViewToLightMatrix(platform::math::Scaling(1.0f, 1.0f, 0.0f));
    }
    void TearDown() override {
        if (m_Context != nullptr) {
            EXPECT_EQ(m_Context->GetDevice().FallbackDrawCount(), 0) << "a terrain shader fell back";
        }
        Tamber::Material::SetShadowMapSource(nullptr);
        m_Session.reset();
        m_Shadows.reset();
        m_Context.reset();
    }

    // One frame: the scene constants, every terrain instance seen (as the
    // culling fires them), then the terrain manager's draw.
    std::vector<gfx::Color32> DrawFrame() {
        gfx::Device& device = m_Context->GetDevice();
        device.Clear(gfx::kClearTarget | gfx::kClearDepth, kClear, 1.0f, 0);
        device.BeginScene();
        auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
        states->Render(0);
        Tamber::RenderState::LoadFixedConstants(device);
        Tamber::RenderState::LoadLightingConstants(device, *states);
        for (tbInstance* instance : m_Session->Instances()) {
            instance->Fire(Tamber::Events::kRender);
        }
        m_Session->Manager()->Render(0);
        device.EndScene();
        return m_Context->ReadTarget();
    }

    int m_Size;
    std::unique_ptr<gfx::testing::GLTestContext> m_Context;
    std::unique_ptr<TerrainSession> m_Session;
    std::unique_ptr<LitShadowSource> m_Shadows;
};

// Grey 128 for every map but the colour mask, which adds nothing (black,
// alpha 0): grey ground with a flat bump normal.
std::vector<std::wstring> NeutralTextures(const TerrainSession& session) {
    session.WriteMap("Grey.tga", 4, 4, [](int, int) { return Grey(128); });
    session.WriteMap("Nothing.tga", 4, 4, [](int, int) { return 0x00000000u; });
    std::vector<std::wstring> textures(12, L"Grey.tga");
    textures[10] = L"Nothing.tga";
    return textures;
}

int Channel(gfx::Color32 colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFFu);
}

TEST_F(TerrainGlTest, FlatGroundUnderAKnownLightReadsBackItsColour) {
    m_Session->CreateEye({5.0f, 100.0f, 5.0f}, {0.0f, 1.5707964f, 0.0f});
    ASSERT_NE(m_Session->BuildTerrain(
                  33, 33, [](int, int) { return Grey(20); }, NeutralTextures(*m_Session)),
              nullptr);
    const std::vector<gfx::Color32> frame = DrawFrame();
    // Grey 128 everywhere: the ground is grey, the bump normal nearly
    // straight up. Under the eye the light and the view meet the ground
    // head on: diffuse 1 (lit 0.5 + 0.25) and the full specular 0.5.
    const float tilt = 2.0f * 128.0f / 255.0f - 1.0f;
    const float nz = std::sqrt(1.0f - 2.0f * tilt * tilt);
    const float diffuse = nz;
    const float lit = diffuse * 0.5f + 0.25f;
    const float mirrored = -(1.0f - 2.0f * nz * nz);  // reflect(L, n) . (0, 0, -1)
    const float specular = std::pow(mirrored, 5.0f) * 0.5f;
    const float expected = (lit + specular) * 128.0f / 255.0f * 255.0f;
    const gfx::Color32 centre =
        frame[static_cast<std::size_t>(m_Size / 2) * static_cast<std::size_t>(m_Size) +
              static_cast<std::size_t>(m_Size / 2)];
    for (int shift : {0, 8, 16}) {
        EXPECT_NEAR(Channel(centre, shift), expected, 3.0f) << std::hex << centre;
    }
    for (gfx::Color32 pixel : frame) {
        ASSERT_NE(pixel, kClear) << "the ground fills the view";
    }
}

// A mesh drawn just before the ground may leave additive blending on the
// device; the ground is drawn with its own material's states all the same,
// not added over what lies behind it.
TEST_F(TerrainGlTest, GroundDrawnAfterAnAdditiveMeshReadsBackTheSameColours) {
    m_Session->CreateEye({5.0f, 100.0f, 5.0f}, {0.0f, 1.5707964f, 0.0f});
    ASSERT_NE(m_Session->BuildTerrain(
                  33, 33, [](int, int) { return Grey(20); }, NeutralTextures(*m_Session)),
              nullptr);
    const std::vector<gfx::Color32> alone = DrawFrame();
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    states->SetAlphaBlendEnable(1);
    states->SetSrcBlend(static_cast<int>(gfx::Blend::SourceAlpha));
    states->SetDestBlend(static_cast<int>(gfx::Blend::One));
    states->ApplyStates(0);
    ASSERT_EQ(m_Context->GetDevice().GetRenderState(gfx::RenderState::AlphaBlendEnable), 1u);
    const std::vector<gfx::Color32> afterAdditive = DrawFrame();
    ASSERT_EQ(afterAdditive.size(), alone.size());
    int differing = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        differing += afterAdditive[i] != alone[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "of " << alone.size() << " pixels; the centre reads " << std::hex
                            << afterAdditive[alone.size() / 2] << ", alone " << alone[alone.size() / 2];
}

TEST_F(TerrainGlTest, ARampShowsNoCracksAtThePatchBorders) {
    // Four patches meeting under the eye, rising 2 a texel along x and 3
    // along z.
    m_Session->CreateEye({0.0f, 150.0f, 0.0f}, {0.0f, 1.5707964f, 0.0f});
    ASSERT_NE(m_Session->BuildTerrain(
                  33, 33, [](int column, int row) { return Grey(2 * column + 3 * row); },
                  NeutralTextures(*m_Session)),
              nullptr);
    const std::vector<gfx::Color32> frame = DrawFrame();
    int cracks = 0;
    for (gfx::Color32 pixel : frame) {
        cracks += pixel == kClear ? 1 : 0;
    }
    EXPECT_EQ(cracks, 0);
    EXPECT_EQ(m_Session->Manager()->GetStatistics()->renderCalls, 4);
}

// Level 1's terrain as the level build makes it. The frame is saved for a
// person to look at.
class TerrainParkGlTest : public TerrainGlTest {
protected:
    TerrainParkGlTest() : TerrainGlTest(256) {}
};

TEST_F(TerrainParkGlTest, TheParkTerrainDrawsItsHillsLakeBasinAndStationArea) {
    Tamber::Terrain::tbTerrain* terrain = m_Session->BuildPark();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->GetGroup(0)->GetMeshData()->GetPatchCount(), 256);
    float ground = 0.0f;
    float slope = -1.0f;
    ASSERT_EQ(terrain->GetHeight(ground, slope, 100.0f, 80.0f), 1);
    EXPECT_EQ(ground, 60.0f) << "the station stands at 60";
    EXPECT_EQ(slope, 0.0f);

    const std::vector<gfx::Color32> frame = DrawFrame();
    const std::filesystem::path saved = platform::os::SaveFolder() / "terrain" / "park-terrain.png";
    std::filesystem::create_directories(saved.parent_path());
    std::string error;
    ASSERT_TRUE(platform::image::WritePng(saved, m_Size, m_Size, frame, error)) << error;
    std::printf("The park terrain's frame: %s\n", saved.string().c_str());

    int drawn = 0;
    int green = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const gfx::Color32 pixel = frame[i];
        if (pixel == kClear) {
            ASSERT_LT(i, frame.size() / 2) << "the ground fills the lower half";
            continue;
        }
        ++drawn;
        green += Channel(pixel, 8) > Channel(pixel, 16) && Channel(pixel, 8) > Channel(pixel, 0) ? 1 : 0;
    }
    EXPECT_GT(drawn, static_cast<int>(frame.size()) / 2);
    EXPECT_GT(green, drawn * 2 / 3) << "the ground is mostly green";
}

}  // namespace
}  // namespace terrain_test
