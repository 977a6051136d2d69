#include <gtest/gtest.h>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Shader/ShaderPlatform.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace project_test {
namespace {

// The "Trunk1" models draw their bark with the "Trunk Pixel Shader": it
// compiles on the GL device from its resource, as the mesh manager
// registers it.
TEST(TrunkShaderGlTest, TheTrunkPixelShaderCompilesWithoutFallingBack) {
    const auto context = platform::gfx::testing::GLTestContext::Create(16, 16);
    ASSERT_NE(context, nullptr);
    const Tamber::Testing::tbScratchDataRoot data("project-trunk", {"Resources", "Media", "Shaders"});
    Tamber::Testing::tbTestManagers managers;
    managers.WithRenderingCore();
    Tamber::TamberInitDirectX(&context->GetDevice(), nullptr, 16, 16, 0);
    auto* materials = managers.Create<Tamber::Material::tbMaterialManager>();
    materials->Initialize();
    auto* shader = dynamic_cast<Tamber::Material::tbShaderPlatform*>(materials->CreateShader(
        L"Trunk Pixel Shader", L"Media\\Shaders\\UnOptVertexAtributes\\Trunk.pso", 199, 0, 0, nullptr));
    ASSERT_NE(shader, nullptr);
    EXPECT_FALSE(shader->IsFallback());
    materials->Shutdown();
    Tamber::Tamber::GetInstance()->Shutdown();
}

}  // namespace
}  // namespace project_test
