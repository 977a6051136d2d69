/*
 * Draws materials on a real GL device and compares the pixels read back with the texels that went
 * in. A test first puts its shaders and textures under the data root, then has the manager build
 * materials from them and passes each to DrawQuad, which fires the material's render event and
 * draws a quad over the whole target. PixelAt then gives the colours. The count of fallback draws
 * is checked beside the pixels, so a draw that took the device's fallback path fails even where
 * its colours match.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/material/Material/Material.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/Shader/ShaderPlatform.h"
#include "engine/material/tests/MaterialFixture.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/os/Text.h"

namespace material_test {
namespace {

using platform::gfx::Color32;
using platform::gfx::DeclType;
using platform::gfx::DeclUsage;
using Tamber::Material::tbMaterialDescription;

// Half the quad covers 32 pixels, so 16 and 48 lie in the middle of the halves and the tests can
// sample there, well away from the seam between texels.
constexpr int kSize = 64;

// The 60-byte mesh vertex: position (w = instance), normal, uv, tangent, binormal.
struct MeshVertex {
    float position[4];
    float normal[3];
    float uv[2];
    float tangent[3];
    float binormal[3];
};
// SetUp's declaration uses fixed byte offsets and DrawQuad passes sizeof as the stride, so padding
// or a new field would make them disagree. The sum is 16 + 12 + 8 + 12 + 12 = 60.
static_assert(sizeof(MeshVertex) == 60);

// A material session on the real GL device, drawing a full-target quad
// whose corners carry uv (0, 0) at the top left to (1, 1) at the bottom right.
class MaterialDrawTest : public ::testing::Test {
protected:
    // The order matters: the session is built on the context's device, and the manager instance is
    // fetched once the session has created it.
    void SetUp() override {
        m_Context = platform::gfx::testing::GLTestContext::Create(kSize, kSize);
        // A fatal failure here keeps the test body from running, but TearDown still runs, with the
        // session and declaration pointers empty.
        ASSERT_NE(m_Context, nullptr);
        m_Session = std::make_unique<MaterialSession>(&m_Context->GetDevice());
        m_Manager = tbMaterialManager::GetInstance();
        // The second number of each row is the byte offset within MeshVertex: 16 after the four
        // position floats, 28 after the normal, 36 after the uv, 48 after the tangent. Change them
        // together with the struct.
        const platform::gfx::VertexElement elements[] = {{0, 0, DeclType::Float4, DeclUsage::Position, 0},
                                                         {0, 16, DeclType::Float3, DeclUsage::Normal, 0},
                                                         {0, 28, DeclType::Float2, DeclUsage::TexCoord, 0},
                                                         {0, 36, DeclType::Float3, DeclUsage::Tangent, 0},
                                                         {0, 48, DeclType::Float3, DeclUsage::Binormal, 0}};
        m_Declaration = Device().CreateVertexDeclaration(elements);
        // Every camera and instance matrix is the identity: positions are clip
        // space, and their w names instance slot 1, whose matrix is at c40.
        const platform::math::Matrix identity;
        // A matrix takes four registers, so the loop fills 8 to 11, 12 to 15 and 40 to 43. The
        // quad vertex shaders written by the tests below transform by the matrix at 8.
        for (int reg : {8, 12, 40}) {
            Device().SetVertexShaderConstants(reg, &identity.m[0][0], 4);
        }
        const float instancing[4] = {4.0f, 0.0f, 0.0f, 1.0f};
        Device().SetVertexShaderConstants(7, instancing, 1);
    }
    // Undoes SetUp backwards. The declaration and the session were made on the context's device,
    // so both have to go before the context that owns it.
    void TearDown() override {
        m_Declaration.reset();
        m_Session.reset();
        m_Context.reset();
    }

    platform::gfx::Device& Device() { return m_Context->GetDevice(); }

    // Applies the material as a mesh's render event would, then draws.
    void DrawQuad(Tamber::Material::tbIMaterial* material) {
        // Each draw gets its own event manager, so the render event fired below does not reach a
        // material attached by an earlier DrawQuad.
        MaterialUser user;
        user.Attach(material);
        // Opaque black is what a test reads wherever the quad leaves no pixel. Depth is cleared to
        // 1.0, behind the quad's 0.5.
        Device().Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
        Device().BeginScene();
        tbRenderStateManager* states = tbRenderStateManager::GetInstance();
        states->Render(0);
        // What the mesh renders load from the render-state manager.
        Device().SetPixelShaderConstants(0, &states->GetAmbientColor().x, 1);
        // The address of x stands for the whole colour: one register is four floats, so the three
        // members after x must follow it directly in memory.
        Device().SetPixelShaderConstants(1, &states->GetLightColor().x, 1);
        Device().SetPixelShaderConstants(2, &states->GetFogColor().x, 1);
        user.Render();
        // Has to come after the material's render event and before the draw. Called earlier, it
        // would miss any state the material hands to the manager during that event.
        tbRenderStateManager::GetInstance()->ApplyStates(0);
        // With identity matrices, x and y from -1 to 1 span the target. Clip-space y points up
        // while v points down the texture, so the corners at y = 1 carry v = 0.
        const MeshVertex tl{{-1, 1, 0.5f, 1}, {0, 0, -1}, {0, 0}, {1, 0, 0}, {0, 1, 0}};
        const MeshVertex tr{{1, 1, 0.5f, 1}, {0, 0, -1}, {1, 0}, {1, 0, 0}, {0, 1, 0}};
        const MeshVertex br{{1, -1, 0.5f, 1}, {0, 0, -1}, {1, 1}, {1, 0, 0}, {0, 1, 0}};
        const MeshVertex bl{{-1, -1, 0.5f, 1}, {0, 0, -1}, {0, 1}, {1, 0, 0}, {0, 1, 0}};
        // Two triangles that share the diagonal from top left to bottom right. Both run clockwise
        // on the screen, so culling treats them alike.
        const MeshVertex quad[6] = {tl, tr, br, tl, br, bl};
        Device().SetVertexDeclaration(m_Declaration.get());
        // The count is of triangles, not vertices: 2 triangles use the 6 entries of quad. ASSERT
        // needs a function returning void, and a failure leaves DrawQuad alone, so the calling
        // test goes on to its pixel checks.
        ASSERT_TRUE(Device().DrawPrimitiveFromMemory(platform::gfx::PrimitiveType::TriangleList, 2, quad,
                                                     sizeof(MeshVertex)));
        Device().EndScene();
    }

    // Declared first and therefore destroyed last: the data root is there before SetUp builds the
    // session and stays until the session and context are gone.
    ScratchData m_Data;
    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
    std::unique_ptr<MaterialSession> m_Session;
    tbMaterialManager* m_Manager = nullptr;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
};

// Compares byte by byte, so the tolerance holds for each channel. As whole numbers 0xFF7F0000 and
// 0xFF800000 are 65536 apart, yet their red differs by just 1.
void ExpectNear(Color32 actual, Color32 expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        EXPECT_NEAR(a, e, tolerance) << std::hex << "actual 0x" << actual << " expected 0x" << expected;
    }
}

// The pixel shader multiplies the two samplers, so the expected colours come out only if both
// textures reach the draw. Red times mid grey, for example, must read back as 0xFF800000.
TEST_F(MaterialDrawTest, AMaterialOnAQuadReadsBackItsTexelsFromBothStages) {
    m_Data.WriteText("Shaders/Quad.vsh",
                     "void main() {\n"
                     "    gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
                     "    v_TexCoord0 = a_TexCoord0;\n"
                     "}\n");
    m_Data.WriteText(
        "Shaders/Quad.psh",
        "uniform sampler2D s0;\n"
        "uniform sampler2D s1;\n"
        "void main() {\n"
        "    o_Color = vec4(texture(s0, v_TexCoord0.xy).rgb * texture(s1, v_TexCoord0.xy).rgb, 1.0);\n"
        "}\n");
    // Four quadrants in the first texture, a mid grey in the second.
    m_Data.WriteTgaPixels("Textures/Quadrants.tga", 2, 2,
                          {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
    m_Data.WriteTga("Textures/Grey.tga", 2, 2, 0xFF808080u);
    auto* material = m_Manager->CreateMaterialFromDescription(
        L"Quad",
        tbMaterialDescription(L"Textures/Quadrants.tga", L"Textures/Grey.tga", L"Shaders/Quad.vsh",
                              L"Shaders/Quad.psh"),
        0, 0, 0, nullptr);
    // The file names given in the description are also the names the textures are found by. The
    // filters are set before the draw because pixel 16 samples at u = 16.5 / 64, about 0.258,
    // slightly off the texel centre at 0.25. Blending in the neighbouring texels there could move
    // a channel by more than the tolerance of 1.
    for (const wchar_t* name : {L"Textures/Quadrants.tga", L"Textures/Grey.tga"}) {
        auto* texture = m_Manager->FindTexture(name);
        texture->SetMipFilter(0);
        texture->SetMinFilter(1);
        texture->SetMagFilter(1);
    }
    DrawQuad(material);

    const std::uint32_t grey = 0x80;
    // Repeats the shader's product in integers. It multiplies before dividing, since 0x80 / 255
    // alone would be 0: for a full channel 255 * 128 / 255 = 128. The loop stops below bit 24
    // because the shader writes alpha as 1.0, already set in out.
    auto scaled = [&](std::uint32_t argb) {
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            out |= (((argb >> shift) & 0xFF) * grey / 255) << shift;
        }
        return out;
    };
    // The pixels of the TGA run along the top row first, so (48, 16), at the top right, shows the
    // second one, green, and (16, 48) the third, blue.
    ExpectNear(m_Context->PixelAt(16, 16), scaled(0xFFFF0000u), 1);
    ExpectNear(m_Context->PixelAt(48, 16), scaled(0xFF00FF00u), 1);
    ExpectNear(m_Context->PixelAt(16, 48), scaled(0xFF0000FFu), 1);
    ExpectNear(m_Context->PixelAt(48, 48), scaled(0xFFFFFFFFu), 1);
    EXPECT_EQ(Device().FallbackDrawCount(), 0);
}

TEST_F(MaterialDrawTest, AMaterialWithoutShadersDrawsItsTextureThroughTheFixedFunctionStandIn) {
    m_Data.WriteTga("Textures/Orange.tga", 2, 2, 0xFFFF8000u);
    auto* material =
        m_Manager->CreateSimpleMaterial(L"Bare", L"Textures/Orange.tga", L"", L"", 0, 0, 0, nullptr);
    DrawQuad(material);
    ExpectNear(m_Context->PixelAt(32, 32), 0xFFFF8000u, 1);
    EXPECT_EQ(Device().FallbackDrawCount(), 0);
}

// Both texels have the same full green and differ in alpha alone. A black right half can therefore
// come only from the clear colour showing through, not from the texel itself.
TEST_F(MaterialDrawTest, AlphaTestedMaterialsDropTransparentTexels) {
    m_Data.WriteText("Shaders/Quad.vsh",
                     "void main() {\n"
                     "    gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
                     "    v_TexCoord0 = a_TexCoord0;\n"
                     "}\n");
    m_Data.WriteText("Shaders/Quad.psh",
                     "uniform sampler2D s0;\n"
                     "void main() { o_Color = texture(s0, v_TexCoord0.xy); }\n");
    m_Data.WriteTgaPixels("Textures/Holes.tga", 2, 1, {0xFF00FF00u, 0x1000FF00u});
    auto* material = m_Manager->CreateSimpleMaterial(L"Holes", L"Textures/Holes.tga", L"Shaders/Quad.vsh",
                                                     L"Shaders/Quad.psh", 0, 0, 0, nullptr);
    auto* texture = m_Manager->FindTexture(L"Textures/Holes.tga");
    texture->SetMipFilter(0);
    texture->SetMinFilter(1);
    texture->SetMagFilter(1);
    // With a reference of 128, the left texel's alpha of 0xFF (255) is kept and the right one's
    // 0x10 (16) is dropped. The shader passes the texture's alpha on unchanged, so these are the
    // values tested.
    material->SetAlphaTestEnable(1);
    material->SetAlphaRef(128);
    DrawQuad(material);
    ExpectNear(m_Context->PixelAt(16, 32), 0xFF00FF00u, 1);
    // No tolerance here: a dropped pixel keeps the exact value DrawQuad cleared to.
    ExpectNear(m_Context->PixelAt(48, 32), 0xFF000000u, 0);
    EXPECT_EQ(Device().FallbackDrawCount(), 0);
}

// The shaders of the default data set compile, link and draw without
// falling back, from their files and from their resources.
TEST_F(MaterialDrawTest, TheDataSetShadersDrawWithoutFallingBack) {
    // The build lays the data set out beside the test executables.
    const fs::path data = platform::os::ExecutableFolder() / "data";
    // Stops before the data root is switched, so a data set that was not laid out shows as one
    // clear failure with its path.
    ASSERT_TRUE(fs::exists(data / "Shaders" / "Shaders.txt")) << data;
    // The manager was initialised while the scratch folder was still the root. What it loads from
    // here on comes from the data set.
    platform::os::SetDataRoot(data);
    const std::vector<std::wstring> textures = {L"Textures/Checker.tga", L"Textures/White.tga",
                                                L"Textures/Checker.tga"};
    const wchar_t* media = L"Media\\Shaders\\UnOptVertexAtributes\\";
    const std::wstring prefix(media);
    std::vector<Tamber::Material::tbIMaterial*> materials = {
        m_Manager->CreateWaterFallMaterial(L"Falls", textures, prefix + L"Tx3_Waterfall_STM.vsh",
                                           prefix + L"Tx3_Waterfall.psh", 1, 0.01f, 0.02f, 0, nullptr),
        m_Manager->CreateMistMaterial(L"Mist", textures, prefix + L"Tx3_Mist_STM.vsh",
                                      prefix + L"Tx3_Mist.psh", 0, nullptr),
        m_Manager->CreateMaterial(L"LightMap", {L"Textures/White.tga", L"Textures/Checker.tga"},
                                  prefix + L"Tx1_d1b_lm_STM.vsh", prefix + L"Tx1_d1b_lm.psh", 0, 0, 0,
                                  nullptr)};
    // The same programs by their resource ids, as the mesh manager registers them.
    const struct {
        const wchar_t* file;
        int id;
    } resources[] = {{L"Tx3_Waterfall_STM.vsh", 178}, {L"Tx3_Waterfall.psh", 181},
                     {L"Tx3_Mist_STM.vsh", 180},      {L"Tx3_Mist.psh", 179},
                     {L"Tx1_d1b_lm_STM.vsh", 192},    {L"Tx1_d1b_lm.psh", 190}};
    for (const auto& resource : resources) {
        // The prefix gives each shader a name not used before. The manager hands back the existing
        // object for a name it knows, and then nothing would be loaded from the resource.
        auto* shader = dynamic_cast<Tamber::Material::tbShaderPlatform*>(m_Manager->CreateShader(
            std::wstring(L"Resource ") + resource.file, prefix + resource.file, resource.id, 0, 0, nullptr));
        EXPECT_FALSE(shader->IsFallback()) << resource.id;
    }
    for (Tamber::Material::tbIMaterial* material : materials) {
        DrawQuad(material);
        EXPECT_EQ(Device().FallbackDrawCount(), 0);
        // The mask drops alpha, which is 0xFF after the clear as well. Any colour left in the
        // lower 24 bits shows that the material drew something at the centre.
        EXPECT_NE(m_Context->PixelAt(32, 32) & 0x00FFFFFFu, 0u)
            << platform::os::ToUtf8(dynamic_cast<Tamber::tbIProcess*>(material)->GetName());
    }
    for (const wchar_t* name : {L"Shadow Pixel Shader", L"Vegetation Billboard Shadow Pixel Shader"}) {
        // Made at Initialize from the data root of that time: make them again here.
        m_Manager->DeleteShader(m_Manager->FindShader(name), 0);
    }
    // Makes the two built-in shaders again, now from the data set. It also empties the manager, so
    // the pointers in materials must not be used after this call.
    m_Manager->Reset();
    for (const wchar_t* name : {L"Shadow Pixel Shader", L"Vegetation Billboard Shadow Pixel Shader"}) {
        auto* shader = dynamic_cast<Tamber::Material::tbShaderPlatform*>(m_Manager->FindShader(name));
        ASSERT_NE(shader, nullptr);
        EXPECT_FALSE(shader->IsFallback()) << "built-in shader from its resource";
    }
}

}  // namespace
}  // namespace material_test
