/*
 * Draws billboard quads into a GL test target and compares the pixels read back with the expected
 * ones. For screen-space data, MakePicture hooks a material and its mesh data to the fixture's own
 * event manager; Draw then fires the render event there, loads each rectangle into shader
 * constants and issues one draw call for it, so MakePicture has to run first. For world
 * billboards, Place turns pixel rectangles into element offsets and scales, and DrawFrame renders
 * whole instances. Where the full target is compared, the rectangles that place the quads also
 * make up the expected picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/BillboardMeshData/IBillboardMeshData.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/tests/BillboardTestSupport.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/mesh/tests/MeshGlFixture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace mesh_test {
namespace {

using platform::gfx::Color32;
namespace registers = platform::gfx::registers;
using Tamber::tbInstance;
using Tamber::Mesh::tbMeshStatistics;
using Tamber::RenderState::tbRenderStateManager;

// Colours are packed as alpha, red, green, blue from the top byte down, so 0xFFFF0000u is opaque
// red.
constexpr Color32 kBlack = 0xFF000000u;
constexpr Color32 kWhite = 0xFFFFFFFFu;

Tamber::Material::tbIMaterial* CreateMaterial(const std::wstring& name, const std::wstring& texture,
                                              const std::wstring& vertexShader,
                                              const std::wstring& pixelShader) {
    return Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
        name, texture, vertexShader, pixelShader, 0, 0, 0, nullptr);
}

// Screen-space billboard data drawn as a picture draws it: the material's and
// the data's handlers on an event manager of its own, clockwise culling, and
// the constants of one quad in the first slot of c36, c46 and c56.
struct ScreenSize {
    int width;
    int height;
    // Serves both as what to draw and as what the target must show, in pixels, with x and y at the
    // top left corner.
    std::vector<tbColouredRect> rects;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// in its messages, instead of dumping the raw bytes of the struct.
void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

class BillboardScreenSpaceGlTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        const ScreenSize& size = GetParam();
        // The session is built on this context's device, so the context has to exist before it and
        // outlive it.
        m_Context = platform::gfx::testing::GLTestContext::Create(size.width, size.height);
        ASSERT_NE(m_Context, nullptr);
        m_Session = std::make_unique<MeshSession>(&m_Context->GetDevice());
        // The root is told the same size as the target, so that the units of a rectangle are the
        // target's pixels.
        m_Session->Root()->SetScreenWidth(size.width);
        m_Session->Root()->SetScreenHeight(size.height);
    }
    void TearDown() override {
        // A draw counted as a fallback fails the test even when its pixels match. The count has to
        // be read before the context is released below.
        EXPECT_EQ(m_Context->GetDevice().FallbackDrawCount(), 0);
        // Handlers, session and context go in the reverse of the order in which they were set up.
        m_Picture.Clear();
        m_Session.reset();
        m_Context.reset();
    }

    void MakePicture(const std::wstring& texture) {
        Tamber::Material::tbIMaterial* material =
            CreateMaterial(L"Picture", texture, L"Billboard Vertex Shader Screen Space",
                           L"Billboard Pixel Shader Screen Space");
        ASSERT_NE(material, nullptr);
        Tamber::tbIBillboardMeshData* data =
            m_Session->Meshes()->CreateBillboardMeshData(L"Picture MD", 1, nullptr, 0, nullptr);
        ASSERT_NE(data, nullptr);
        dynamic_cast<Tamber::tbIProcess*>(material)->RegisterEvents(&m_Picture);
        dynamic_cast<Tamber::tbIProcess*>(data)->RegisterEvents(&m_Picture);
        // Fired only after both objects have registered, since a handler added later would miss
        // the event.
        m_Picture.Fire(Tamber::Events::kApplyQueued);
    }

    void Draw(const std::vector<tbColouredRect>& rects) {
        platform::gfx::Device& device = m_Context->GetDevice();
        // Black is also the background given to ExpectPixels, so a pixel outside the rectangles
        // must keep this value.
        device.Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, kBlack, 1.0f, 0);
        device.BeginScene();
        tbRenderStateManager* states = tbRenderStateManager::GetInstance();
        states->Render(0);
        m_Picture.Fire(Tamber::Events::kRender);
        // Culling and fog are set after the render event, so they replace whatever its handlers
        // chose; ApplyStates then comes last before the draws.
        states->SetCullMode(2);
        states->SetFogEnable(0);
        states->ApplyStates(0);
        for (const tbColouredRect& r : rects) {
            // The position is the top left corner and the scale is the size, both in pixels: {3,
            // 5, 10, 7} gives (3, 5) and (10, 7), and must fill columns 3 to 12 and rows 5 to 11.
            const float position[4] = {static_cast<float>(r.x), static_cast<float>(r.y), 1.0f, 0.0f};
            const float scale[4] = {static_cast<float>(r.width), static_cast<float>(r.height), 1.0f, 1.0f};
            const float texture[4] = {0.0f, 0.0f, 1.0f, 1.0f};
            device.SetVertexShaderConstants(registers::kWorldOffsets.first, position, 1);
            device.SetVertexShaderConstants(registers::kScalePool.first, scale, 1);
            device.SetVertexShaderConstants(registers::kUVPool.first, texture, 1);
            // The same first four vertices and two triangles serve each rectangle, so the
            // constants above must be rewritten before each call.
            device.DrawIndexedPrimitive(platform::gfx::PrimitiveType::TriangleList, 0, 0, 4, 0, 2);
        }
        device.EndScene();
    }

    ScratchData m_Data;
    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
    std::unique_ptr<MeshSession> m_Session;
    Tamber::tbEventManager m_Picture;
};

TEST_P(BillboardScreenSpaceGlTest, EachRectangleCoversExactlyTheScreenPixelsItNames) {
    MakePicture(L"Textures\\White.tga");
    Draw(GetParam().rects);
    ExpectPixels(m_Context->ReadTarget(), GetParam().width, GetParam().height, GetParam().rects, kBlack);
}

TEST_P(BillboardScreenSpaceGlTest, TheTextureStandsUprightInTheRectangle) {
    // Quadrants of 2 x 2 texels: red, green over blue, white.
    std::vector<std::uint32_t> texels(16);
    // Texels are stored row by row from the top: (3, 0) is element 3 and green, (0, 3) is element
    // 12 and blue.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            texels[std::size_t{4} * y + x] =
                y < 2 ? (x < 2 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 2 ? 0xFF0000FFu : kWhite);
        }
    }
    std::string error;
    ASSERT_TRUE(platform::image::WriteTga(m_Data.Root() / "Textures/Quadrants.tga", 4, 4, texels, error))
        << error;
    MakePicture(L"Textures\\Quadrants.tga");
    // Four texels over eight pixels make each texel two pixels wide, so the seams lie at x = 8 and
    // y = 10. The centres of the sampled pixels are 2.5 pixels from them, while filtering blends
    // only within one pixel of a seam.
    Draw({{4, 6, 8, 8, kWhite}});
    // Away from the quadrants' seams, where filtering blends them.
    EXPECT_EQ(m_Context->PixelAt(5, 7), 0xFFFF0000u);
    EXPECT_EQ(m_Context->PixelAt(10, 7), 0xFF00FF00u);
    EXPECT_EQ(m_Context->PixelAt(5, 12), 0xFF0000FFu);
    EXPECT_EQ(m_Context->PixelAt(10, 12), kWhite);
}

// Several rectangles touch the target's edges, where an error of one pixel shows: {60, 44, 4, 4}
// ends exactly at 64 x 48, {99, 0, 1, 75} is the last column of the second screen and {0, 74, 50,
// 1} lies in its last row.
INSTANTIATE_TEST_SUITE_P(TwoScreens, BillboardScreenSpaceGlTest,
                         ::testing::Values(ScreenSize{64,
                                                      48,
                                                      {{3, 5, 10, 7, kWhite},
                                                       {0, 0, 2, 3, kWhite},
                                                       {60, 44, 4, 4, kWhite},
                                                       {30, 20, 1, 1, kWhite}}},
                                           ScreenSize{100,
                                                      75,
                                                      {{10, 12, 33, 21, kWhite},
                                                       {99, 0, 1, 75, kWhite},
                                                       {0, 74, 50, 1, kWhite},
                                                       {57, 30, 2, 9, kWhite}}}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             // Test names cannot contain spaces, so this yields 64x48 where
                             // PrintTo writes 64 x 48.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// World billboards under a camera that maps world x -32..32 and y 32..-32
// onto the 64 x 64 target.
class BillboardGlTest : public OrthographicGlTest<MeshSession> {
protected:
    BillboardGlTest() : OrthographicGlTest({0.0f, 0.0f, -10.0f}) {}

    // Places element `index` of the instance's first group over the pixel
    // rectangle, at depth z.
    static void Place(tbInstance* instance, int index, const tbColouredRect& r, float z = 0.0f) {
        Tamber::tbElement* element = instance->GetGroup(0)->GetElement(index);
        // The quad is centred on its offset, and world y grows upwards while pixel rows grow
        // downwards. The rectangle {3, 2, 4, 5} has its centre at pixel (5, 4.5), which gives the
        // offset (-27, 27.5). One world unit is one pixel, so the size serves directly as the
        // scale.
        element->SetLocalOffset({static_cast<float>(r.x) + 0.5f * static_cast<float>(r.width) - 32.0f,
                                 32.0f - (static_cast<float>(r.y) + 0.5f * static_cast<float>(r.height)), z});
        element->SetLocalScale({static_cast<float>(r.width), static_cast<float>(r.height), 1.0f});
    }

    tbMeshStatistics::tbBlock& Counters() {
        return m_Session->Meshes()->GetStatistics()->Block(tbMeshStatistics::kBillboard);
    }

    ScratchData m_Data;
};

TEST_F(BillboardGlTest, MoreQuadsThanTheDataHoldsCopiesAllDrawInOneFrame) {
    CreateMaterial(L"White Quads", L"Textures\\White.tga", L"Billboard Vertex Shader Unlit",
                   L"Billboard Pixel Shader Unlit");
    Tamber::tbProjectModel model;
    // Fewer copies than the 25 elements, and more than the ten quads that go into one draw, so
    // both limits split the frame.
    model.batchCopies = 16;
    Tamber::tbIBillboard* billboard =
        m_Session->Meshes()->CreateBillboard(L"Sparks", L"White Quads", &model, 0, nullptr);
    ASSERT_NE(billboard, nullptr);
    tbInstance* instance = billboard->CreateInstance(L"Field", {}, {1.0f, 1.0f, 1.0f}, {}, 25);
    std::vector<tbColouredRect> squares;
    // A 5 x 5 grid with a step of 12 pixels and sizes of at most 6 x 5, so no two squares touch.
    // Element 7 is in column 2, row 1: {27, 14, 5, 4}. The varying sizes reveal a quad drawn with
    // another element's constants.
    for (int i = 0; i < 25; ++i) {
        squares.push_back({3 + 12 * (i % 5), 2 + 12 * (i / 5), 4 + i % 3, 5 - i % 2, kWhite});
        Place(instance, i, squares.back());
    }
    DrawFrame({instance});
    // Ten quads, the six left in the copies, then nine from the first copy.
    EXPECT_EQ(Counters().renderCalls, 3);
    EXPECT_EQ(Counters().trianglesRendered, 50);
    ExpectPixels(m_Context->ReadTarget(), kSize, kSize, squares, kBlack);
}

TEST_F(BillboardGlTest, TheAdditivePassBrightensWhatIsBehindIt) {
    WriteSolidTexture(m_Data, "Textures/Grey.tga", 0xFF404040u);
    WriteSolidTexture(m_Data, "Textures/Glow.tga", 0xFF303030u);
    CreateMaterial(L"Grey", L"Textures\\Grey.tga", L"Billboard Vertex Shader Unlit",
                   L"Billboard Pixel Shader Unlit");
    Tamber::Material::tbIMaterial* glow = CreateMaterial(
        L"Glow", L"Textures\\Glow.tga", L"Billboard Vertex Shader Unlit", L"Billboard Pixel Shader Unlit");
    // With these factors the result is source plus destination: 0x30 over the wall's 0x40 gives
    // 0x70, and over black it stays 0x30.
    glow->SetAlphaBlendEnable(1);
    glow->SetSrcBlend(2);
    glow->SetDestBlend(2);
    // The additive one first and nearer the camera: drawn first, its depth
    // would hide the grey square behind it.
    Tamber::tbIBillboard* additive =
        m_Session->Meshes()->CreateBillboard(L"Glow", L"Glow", nullptr, 0, nullptr);
    Tamber::tbIBillboard* opaque =
        m_Session->Meshes()->CreateBillboard(L"Wall", L"Grey", nullptr, 0, nullptr);
    tbInstance* front = additive->CreateInstance(L"Glow", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    tbInstance* back = opaque->CreateInstance(L"Wall", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    // The wall spans pixels 8 to 31 and the light 20 to 43 on both axes, so they share the 12 x 12
    // square at (20, 20). That square comes last in the expected list, on top of the two it
    // belongs to.
    const tbColouredRect wall{8, 8, 24, 24, 0xFF404040u};
    const tbColouredRect light{20, 20, 24, 24, 0xFF303030u};
    Place(back, 0, wall);
    Place(front, 0, light, -2.0f);
    DrawFrame({front, back});
    ExpectPixels(m_Context->ReadTarget(), kSize, kSize, {wall, light, {20, 20, 12, 12, 0xFF707070u}}, kBlack);
}

}  // namespace
}  // namespace mesh_test
