// A headless frame on the real GL device: a caster subscribed to the shadow
// pass (Events::kShadowCasterPass) draws into the shadow map from the sun, and
// a plane that receives shadows shows its shadow.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/light/Directional/DirectionalPlatform.h"
#include "engine/light/HDR/IHDR.h"
#include "engine/light/LightManager/LightManagerPlatform.h"
#include "engine/light/tests/LightTestSupport.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/os/Paths.h"

namespace light_test {
namespace {

using platform::math::Matrix;
using platform::math::Vec3;
using Tamber::Light::tbLightManager;
using Tamber::Light::tbLightManagerPlatform;

// World positions through the camera registers c8 (view x projection).
constexpr char kCasterVertex[] =
    "void main() {\n"
    "    gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
    "    v_TexCoord0 = gl_Position;\n"
    "}\n";
// The light's depth into the shadow map's red channel.
constexpr char kCasterPixel[] =
    "void main() {\n"
    "    o_Color = vec4(v_TexCoord0.z / v_TexCoord0.w, 0.0, 0.0, 1.0);\n"
    "}\n";
// The receiver: camera view space (c12) carried to the light's clip space by
// g_matViewToLightSpace (c96).
constexpr char kReceiverVertex[] =
    "void main() {\n"
    "    vec4 world = vec4(a_Position.xyz, 1.0);\n"
    "    gl_Position = TransformByRegisters(world, 8);\n"
    "    v_TexCoord1 = TransformByRegisters(TransformByRegisters(world, 12), 96);\n"
    "}\n";
// Light clip space runs from -1 to 1 with y up, the texture from 0 to 1 with v down, so y is
// flipped: y = 1 gives v = 0. The 0.002 keeps a surface from shadowing itself through rounding: a
// depth of 0.500 against a stored 0.499 is still lit. Shadow is 0.25, not black, to tell it from
// the cleared background.
constexpr char kReceiverPixel[] =
    "uniform sampler2D s0;\n"
    "void main() {\n"
    "    vec3 light = v_TexCoord1.xyz / v_TexCoord1.w;\n"
    "    vec2 uv = vec2(light.x * 0.5 + 0.5, 0.5 - light.y * 0.5);\n"
    "    float lit = light.z <= texture(s0, uv).r + 0.002 ? 1.0 : 0.25;\n"
    "    o_Color = vec4(lit, lit, lit, 1.0);\n"
    "}\n";

// Three tightly packed floats, matching the one Float3 at offset 0 below. The size of this struct
// is also the stride given to the draw call.
struct Position {
    float x, y, z;
};
constexpr platform::gfx::VertexElement kPositionElements[] = {
    {0, 0, platform::gfx::DeclType::Float3, platform::gfx::DeclUsage::Position, 0},
};

// A horizontal square at height y, both windings.
std::vector<Position> Square(float centreX, float centreZ, float half, float y) {
    // Two triangles for the square and the same two reversed, 12 vertices in all, so the square is
    // drawn whichever side the cull mode removes.
    const Position a{centreX - half, y, centreZ - half}, b{centreX + half, y, centreZ - half},
        c{centreX + half, y, centreZ + half}, d{centreX - half, y, centreZ + half};
    return {a, b, c, a, c, d, a, c, b, a, d, c};
}

class ShadowFrameTest : public LightGLTest {
protected:
    // The object under the sun: drawn by the shadow pass only.
    struct Caster : Tamber::tbProcess {
        explicit Caster(ShadowFrameTest* test) : test(test) {}
        int Draw(std::uintptr_t) {
            ++draws;
            // The caster uses the same camera registers as the scene. Its depth ends up in light
            // space only because the pass has the light's view and projection on the camera while
            // it calls this method.
            test->DrawWith(*test->m_CasterVertex, *test->m_CasterPixel, Square(0.0f, 0.0f, 3.0f, 5.0f));
            return 1;
        }
        ShadowFrameTest* test;
        int draws = 0;
    };

    void SetUp() override {
        LightGLTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check the code
        // below would use a device from a context that was not created.
        if (HasFatalFailure()) {
            return;
        }
        platform::gfx::Device& d = device();
        m_Declaration = d.CreateVertexDeclaration(kPositionElements);
        m_CasterVertex = d.CreateVertexShader("caster", kCasterVertex);
        m_CasterPixel = d.CreatePixelShader("caster", kCasterPixel);
        m_ReceiverVertex = d.CreateVertexShader("receiver", kReceiverVertex);
        m_ReceiverPixel = d.CreatePixelShader("receiver", kReceiverPixel);

        m_Managers.Create<Tamber::Material::tbMaterialManager>();
        CreateLightManager();
        // Set explicitly, so the result does not depend on the environment's switches. HDR is off
        // so that the pixels read back are the values the receiver's shader wrote.
        m_Manager->SetShadowsEnabled(true);
        m_Manager->GetHDR()->SetEnabled(0);
        Tamber::RenderState::tbRenderStateManager::GetInstance()->SetLightDirection(0.2f, 1.0f, 0.1f);
        // The camera stands 20 up and 20 back and looks down by pi/4, 45 degrees, so its axis
        // meets the plane at the origin, right below the caster.
        m_Camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Eye", {0.0f, 20.0f, -20.0f}, {0.0f, 0.7853982f, 0.0f}, 1.0f, 200.0f, 1.0f, 1.0f, 0, nullptr);
        m_Sun = m_Manager->CreateDirectional(L"Sun", 1.0f, 1.0f, 1.0f, 1.0f, 0, nullptr);
        // The position is 1000 times the light direction (0.2, 1.0, 0.1) set above, so the sun's
        // place and its direction agree.
        m_SunInstance = m_Sun->CreateInstance(L"Sun Instance", {200.0f, 1000.0f, 100.0f}, {1, 1, 1}, {}, 0);
        m_Caster = std::make_unique<Caster>(this);
        m_Manager->GetShadowCasterEvents().Subscribe(Tamber::Events::kShadowCasterPass,
                                                     Tamber::MakeDelegate(m_Caster.get(), &Caster::Draw),
                                                     m_Caster.get());
    }
    // The base TearDown calls this while root and GL context still exist; the fixture's own
    // destructors would run too late for the shaders. It also runs after a SetUp that stopped
    // early, hence the checks for managers that may not be there. The light manager goes before
    // the caster, whose address its event list holds.
    void ReleaseBeforeRoot() override {
        if (m_Lights.has_value()) {
            m_Manager->Shutdown();
            m_Lights.reset();
        }
        if (auto* materials = Tamber::Material::tbMaterialManager::PeekInstance()) {
            materials->Shutdown();
        }
        m_Caster.reset();
        m_Declaration.reset();
        m_CasterVertex.reset();
        m_CasterPixel.reset();
        m_ReceiverVertex.reset();
        m_ReceiverPixel.reset();
    }

    // A new light manager, initialised, in place of the one there was.
    void CreateLightManager() {
        // The new manager starts from the environment's settings. Lights, the caster's
        // subscription and the switches set in SetUp belong to the old one, and the caller, who
        // also shuts that one down first, has to set up again what it needs.
        m_Lights.reset();
        m_Manager = m_Lights.emplace().Get();
        m_Manager->Initialize();
    }

    // The camera registers as a mesh sets them: c8 view x projection, c12 view.
    void SetCameraRegisters() {
        // The matrices are built for row vectors, view first and then projection, while each
        // register holds one column, hence the transposing. Four registers each: c8 to c11, then
        // c12 to c15 without overlap.
        const Matrix viewProjection =
            platform::math::Transpose(m_Camera->GetViewMatrix() * m_Camera->GetProjectionMatrix());
        const Matrix view = platform::math::Transpose(m_Camera->GetViewMatrix());
        device().SetVertexShaderConstants(8, &viewProjection.m[0][0], 4);
        device().SetVertexShaderConstants(12, &view.m[0][0], 4);
    }
    void DrawWith(platform::gfx::VertexShader& vertex, platform::gfx::PixelShader& pixel,
                  const std::vector<Position>& triangles) {
        // Loaded anew for each draw, because the camera holds different matrices during the shadow
        // pass and during the scene.
        SetCameraRegisters();
        device().SetVertexShader(&vertex);
        device().SetPixelShader(&pixel);
        device().SetVertexDeclaration(m_Declaration.get());
        // The count is in triangles: the 12 vertices of a square make 4.
        device().DrawPrimitiveFromMemory(platform::gfx::PrimitiveType::TriangleList,
                                         static_cast<int>(triangles.size() / 3), triangles.data(),
                                         sizeof(Position));
    }

    // One frame: the sun's instance is drawn by the scene, the shadow pass
    // runs, then the receiving plane draws with the shadow map bound.
    void Frame() {
        device().SetRenderState(platform::gfx::RenderState::ZEnable, 1);
        device().Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
        // Firing the instance arms the shadow entry and must come before RenderShadowMap, which
        // otherwise only clears the map.
        m_SunInstance->Fire(Tamber::Events::kRender);
        m_Manager->RenderShadowMap(0);
        // Fetched after the pass, which computes it for this frame. Read earlier, it would pair
        // the new map with an old matrix.
        const Matrix viewToLight = platform::math::Transpose(
            Tamber::RenderState::tbRenderStateManager::GetInstance()->GetViewToLightMatrix());
        device().SetVertexShaderConstants(96, &viewToLight.m[0][0], 4);
        // The receiver's shader samples s0, so the shadow map has to land on stage 0.
        // ApplyShadowMap moves the stage on, so it is set back in each frame.
        Tamber::Material::tbMaterialManager::GetInstance()->SetNextTextureStage(0);
        m_Manager->ApplyShadowMap(0);
        device().SetRenderState(platform::gfx::RenderState::CullMode, 1);
        DrawWith(*m_ReceiverVertex, *m_ReceiverPixel, Square(0.0f, 0.0f, 20.0f, 0.0f));
        // Takes the shadow map off the stage, so it is not still bound for sampling when the next
        // frame renders into it.
        device().SetTexture(0, nullptr);
    }

    // Where a world point lands on the back buffer.
    std::pair<int, int> ScreenOf(const Vec3& world) {
        // Clip coordinates from -1 to 1 become pixels, with y flipped because rows count
        // downwards. The origin, on the camera's axis, lands at (0.5 * 128, 0.5 * 128) = (64, 64).
        // The point has to be in view, or the result lies outside the back buffer.
        const Vec3 ndc = platform::math::TransformCoord(
            world, m_Camera->GetViewMatrix() * m_Camera->GetProjectionMatrix());
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(m_Width)),
                static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(m_Height))};
    }
    platform::gfx::Color32 PixelOfWorld(const Vec3& world) {
        const auto [x, y] = ScreenOf(world);
        return PixelAt(x, y);
    }

    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
    std::unique_ptr<platform::gfx::VertexShader> m_CasterVertex;
    std::unique_ptr<platform::gfx::PixelShader> m_CasterPixel;
    std::unique_ptr<platform::gfx::VertexShader> m_ReceiverVertex;
    std::unique_ptr<platform::gfx::PixelShader> m_ReceiverPixel;
    std::optional<Tamber::tbOwnedManager<tbLightManager, tbLightManagerPlatform>> m_Lights;
    tbLightManagerPlatform* m_Manager = nullptr;
    Tamber::tbICamera* m_Camera = nullptr;
    Tamber::Light::tbIDirectional* m_Sun = nullptr;
    Tamber::tbInstance* m_SunInstance = nullptr;
    std::unique_ptr<Caster> m_Caster;
};

// The caster's square at height 5 shades the plane about 5 * (0.2, 0.1)
// towards -x and -z of its foot.
const Vec3 kInShadow{-1.0f, 0.0f, -0.5f};
// The shadow is the 6 x 6 square moved by (-1, -0.5): x from -4 to 2, z from -3.5 to 2.5. This
// point lies well outside it and kInShadow is its centre, so small errors at the edge do not
// matter.
const Vec3 kInLight{10.0f, 0.0f, 6.0f};

TEST_F(ShadowFrameTest, TheCasterShadowsThePlane) {
    Frame();
    EXPECT_EQ(m_Caster->draws, 1);
    // The shader's 0.25 becomes 0.25 * 255 = 63.75, stored as 64, which is 0x40 in each colour
    // channel.
    EXPECT_EQ(PixelOfWorld(kInShadow), 0xFF404040u);
    EXPECT_EQ(PixelOfWorld(kInLight), 0xFFFFFFFFu);

    // The shadow map holds the caster's depth below the cleared 1.0.
    std::vector<float> texels;
    platform::gfx::Texture* map = m_Manager->GetShadowTexture();
    ASSERT_TRUE(device().ReadPixelsFloat(map->Level(0), {0, 0, map->Width(), map->Height()}, texels));
    int covered = 0;
    // The read gives four floats for each texel and the depth is in the first, hence the step of
    // 4. Both limits count: no covered texel means the caster was missed, all covered means the
    // light's view does not reach past it.
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        covered += texels[i] < 1.0f ? 1 : 0;
    }
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, map->Width() * map->Height());
}

// The caster stays subscribed but is not called, and the receiver reads the white texture, so the
// point that was in shadow above is now fully lit.
TEST_F(ShadowFrameTest, WithShadowsOffThePlaneIsLitEverywhere) {
    m_Manager->SetShadowsEnabled(false);
    Frame();
    EXPECT_EQ(m_Caster->draws, 0);
    EXPECT_EQ(PixelOfWorld(kInShadow), 0xFFFFFFFFu);
    EXPECT_EQ(PixelOfWorld(kInLight), 0xFFFFFFFFu);
}

// Leaves out the firing of the sun's instance that Frame does, so the pass finds nothing armed and
// just clears the map.
TEST_F(ShadowFrameTest, WithoutTheSunDrawnThereIsNoShadow) {
    device().Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
    m_Manager->RenderShadowMap(0);
    EXPECT_EQ(m_Caster->draws, 0);
    std::vector<float> texels;
    platform::gfx::Texture* map = m_Manager->GetShadowTexture();
    ASSERT_TRUE(device().ReadPixelsFloat(map->Level(0), {0, 0, map->Width(), map->Height()}, texels));
    // Looks at the red value of every 997th texel, about 1050 of the 1024 x 1024. As 997 does not
    // divide the row length, the samples wander across the columns instead of staying in one.
    for (std::size_t i = 0; i < texels.size(); i += std::size_t{4} * 997) {
        ASSERT_EQ(texels[i], 1.0f) << i;
    }
}

TEST_F(ShadowFrameTest, TheF1DumpWritesOnlyWithTheDebugSwitch) {
    const std::filesystem::path folder = platform::os::SaveFolder() / "debug";
    // A file left by an earlier run would make the checks below meaningless.
    std::filesystem::remove(folder / "shadow_1_LispSM.tga");
    // Reports F1 (0x70) as held down in both frames, so only the debug switch differs between
    // them.
    Tamber::Light::SetDebugKeyQuery([](int key) { return key == 0x70; });
    Frame();
    EXPECT_FALSE(std::filesystem::exists(folder / "shadow_1_LispSM.tga"));
    setenv("WHIRLCREST_DEBUG_DUMPS", "1", 1);
    // The switch is read when a manager starts, so the running one has to be replaced. The
    // variable is removed again as soon as the new manager has read it.
    m_Manager->Shutdown();
    CreateLightManager();
    unsetenv("WHIRLCREST_DEBUG_DUMPS");
    // The old sun and its instance went with the old manager; Frame fires m_SunInstance, so both
    // pointers have to be renewed first.
    m_Sun = m_Manager->CreateDirectional(L"Sun", 1.0f, 1.0f, 1.0f, 1.0f, 0, nullptr);
    m_SunInstance = m_Sun->CreateInstance(L"Sun Instance", {}, {1, 1, 1}, {}, 0);
    Frame();
    // The query is global and would otherwise report F1 to later tests. It is cleared before the
    // checks.
    Tamber::Light::SetDebugKeyQuery({});
    EXPECT_TRUE(std::filesystem::exists(folder / "shadow_1_LispSM.tga"));
    EXPECT_TRUE(std::filesystem::exists(folder / "shadow_1_LispSM.dds"));
    // The dump belongs in the save folder's debug directory and must not appear in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "shadow_1_LispSM.tga"));
}

}  // namespace
}  // namespace light_test
