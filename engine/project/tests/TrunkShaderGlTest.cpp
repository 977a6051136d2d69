#include <gtest/gtest.h>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Shader/ShaderPlatform.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace project_test {
namespace {

struct BuiltInShaderCase {
    const wchar_t* name;
    const wchar_t* file;
    int resourceId;
};

// The "Trunk1" models draw their bark with the "Trunk Pixel Shader", models
// of shader type 14 with the terrain-textured pair: each compiles on the GL
// device from its resource, as the mesh manager registers it.
TEST(TrunkShaderGlTest, TheTrunkAndTerrainTexturedMeshShadersCompileWithoutFallingBack) {
    const auto context = platform::gfx::testing::GLTestContext::Create(16, 16);
    ASSERT_NE(context, nullptr);
    const Tamber::Testing::tbScratchDataRoot data("project-trunk", {"Resources", "Media", "Shaders"});
    Tamber::Testing::tbTestManagers managers;
    managers.WithRenderingCore();
    Tamber::TamberInitDirectX(&context->GetDevice(), nullptr, 16, 16, 0);
    auto* materials = managers.Create<Tamber::Material::tbMaterialManager>();
    materials->Initialize();
    const BuiltInShaderCase cases[] = {
        {L"Trunk Pixel Shader", L"Media\\Shaders\\UnOptVertexAtributes\\Trunk.pso", 199},
        {L"Terrain Bumped Vertex Shader", L"Media\\Shaders\\UnOptVertexAtributes\\MeshTerrain.vso", 122},
        {L"Terrain Bumped Pixel Shader", L"Media\\Shaders\\UnOptVertexAtributes\\Terrain.pso", 188},
    };
    for (const BuiltInShaderCase& c : cases) {
        auto* shader = dynamic_cast<Tamber::Material::tbShaderPlatform*>(
            materials->CreateShader(c.name, c.file, c.resourceId, 0, 0, nullptr));
        ASSERT_NE(shader, nullptr) << c.resourceId;
        EXPECT_FALSE(shader->IsFallback()) << c.resourceId;
    }
    materials->Shutdown();
    Tamber::Tamber::GetInstance()->Shutdown();
}

}  // namespace
}  // namespace project_test
