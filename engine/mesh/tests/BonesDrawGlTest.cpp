#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/mesh/Bones/IBones.h"
#include "engine/mesh/BonesAnimation/BonesClip.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataPart.h"
#include "engine/mesh/BonesMeshData/BonesPartFile.h"
#include "engine/mesh/BonesMeshData/IBonesMeshData.h"
#include "engine/mesh/tests/BonesTestSupport.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace mesh_test {
namespace {

constexpr int kSize = 64;
constexpr platform::gfx::Color32 kBackground = 0xFF000000u;
constexpr platform::gfx::Color32 kWhite = 0xFFFFFFFFu;

// The skinned box through the whole path: part file, clip file, mesh
// manager, rig update, "Bones Vertex Shader" and "Bones Pixel Shader". With
// no camera the view and projection are the identity, so mesh space is clip
// space: x from -0.5 to 0.5 covers columns 16 to 47, and a top edge at y
// covers rows from (1 - y) x 32 down to row 47 (the bottom edge -0.5).
class BonesDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Context = platform::gfx::testing::GLTestContext::Create(kSize, kSize);
        ASSERT_NE(m_Context, nullptr);
        m_Session = std::make_unique<MeshSession>(&m_Context->GetDevice());
        Tamber::RenderState::tbRenderStateManager* states =
            Tamber::RenderState::tbRenderStateManager::GetInstance();
        states->SetAmbientColor({1.0f, 1.0f, 1.0f, 1.0f});
        states->SetFogColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    void TearDown() override {
        m_Session.reset();
        m_Context.reset();
    }

    platform::gfx::Device& Device() { return m_Context->GetDevice(); }

    void Frame(Tamber::tbInstance& instance) {
        Device().Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, kBackground, 1.0f, 0);
        Device().BeginScene();
        instance.Fire(Tamber::Events::kUpdate);
        m_Session->Meshes()->Update(0);
        instance.Fire(Tamber::Events::kRender);
        m_Session->Meshes()->Render(0);
        Device().EndScene();
    }

    // Every pixel of the target is white inside columns 16 to 47 and rows
    // `top` to 47, and the background elsewhere.
    void ExpectBoxFromRow(int top) {
        const std::vector<platform::gfx::Color32> pixels = m_Context->ReadTarget();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSize * kSize));
        int wrong = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool inside = x >= 16 && x <= 47 && y >= top && y <= 47;
                const platform::gfx::Color32 pixel = pixels[static_cast<std::size_t>(y) * kSize + x];
                if (pixel != (inside ? kWhite : kBackground) && wrong++ < 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << pixel;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    ScratchData m_Data;
    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
    std::unique_ptr<MeshSession> m_Session;
};

TEST_F(BonesDrawTest, TheAnimatedBoxCoversWhatItsSkinnedCornersProjectTo) {
    m_Data.WriteBytes("Skins/Box.skn", Tamber::Mesh::WriteBonesPartFile(bones_test::SkinnedBox()));
    m_Data.WriteBytes("Skins/Stretch.anm", Tamber::Mesh::WriteClipFile(bones_test::StretchClip()));
    Tamber::Mesh::tbMeshManager* meshes = m_Session->Meshes();
    ASSERT_NE(meshes->CreateBonesAnimation(L"Stretch", L"Skins\\Stretch.anm", 0, nullptr), nullptr);
    Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
        L"Skin", L"Textures\\White.tga", L"Bones Vertex Shader", L"Bones Pixel Shader", 0, 0, 0, nullptr);
    Tamber::tbIBones* box = meshes->CreateBones(L"Box", L"Skins\\Box.skn", L"Skin", nullptr, 0, nullptr);
    ASSERT_NE(box, nullptr);
    Tamber::Mesh::tbBonesAnimationMap map;
    map.clips[0] = 0;
    ASSERT_EQ(meshes->FindBonesMeshData(L"Box0 MD")->SetAnimationMap(0, map), 1);
    Tamber::tbInstance* instance = box->CreateInstance(L"Box 1", {}, {1.0f, 1.0f, 1.0f}, {}, 1);

    // Tick 120: the upper corners 0.25 higher, at y = 0.5: rows 16 to 47.
    Frame(*instance);
    ExpectBoxFromRow(16);
    // Tick 240: 0.5 higher, at y = 0.75: rows 8 to 47.
    Frame(*instance);
    ExpectBoxFromRow(8);
    EXPECT_EQ(Device().FallbackDrawCount(), 0);
}

}  // namespace
}  // namespace mesh_test
