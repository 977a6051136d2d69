/*
 * Renders a four-coloured box into imposter volume textures on a GL test device and reads the
 * results back. Each test builds the box from part files in a scratch folder, has the mesh manager
 * create an imposter from it, and then inspects texels, screen pixels, registered objects or dump
 * files. Creating an imposter borrows global state such as the active camera, the render target
 * and the light, so the first test also checks that it is all given back. The session uses the
 * context's device and must be destroyed before the context.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/BillboardMeshData/BillboardMeshData.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/tests/BillboardTestSupport.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/math/Math.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace mesh_test {
namespace {

namespace pm = platform::math;
using platform::gfx::Color32;
using Tamber::tbInstance;

// Indexed by face number, here as in the texture quadrants and the expected frames. The four
// colours differ from each other and from the clear colour, so one texel or pixel tells which face
// was drawn.
constexpr Color32 kFaceColours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

// The "ImposterTest_*.dds" files in a folder.
std::set<std::string> DumpsIn(const std::filesystem::path& folder) {
    // The error code overload yields an empty range for a folder that does not exist instead of
    // throwing, so a debug folder not yet created counts as having no dumps.
    std::set<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("ImposterTest_") && name.ends_with(".dds")) {
            found.insert(name);
        }
    }
    return found;
}

// Gives each test a 64 x 64 GL context, a mesh session on its device and a camera 10 units in
// front of the origin.
class ImposterGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Context = platform::gfx::testing::GLTestContext::Create(64, 64);
        ASSERT_NE(m_Context, nullptr);
        // The session takes a raw pointer to the context's device, so the context has to exist
        // first and outlive it.
        m_Session = std::make_unique<MeshSession>(&m_Context->GetDevice());
        m_Eye = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Eye", {0.0f, 0.0f, -10.0f}, {}, 1.0f, 100.0f, 1.0f, 1.0f, 0, nullptr);
        // A switch set in the shell that runs the tests must not cause dumps in tests that expect
        // none.
        unsetenv("WHIRLCREST_DEBUG_DUMPS");
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a switch set by one test would
        // otherwise reach the next.
        unsetenv("WHIRLCREST_DEBUG_DUMPS");
        // The count is read while the context is still alive; the resets below then go in the
        // order of dependence, session first.
        EXPECT_EQ(m_Context->GetDevice().FallbackDrawCount(), 0);
        m_Session.reset();
        m_Context.reset();
    }

    // A 20 x 20 x 20 box around the origin without top and bottom, one part
    // per face: face f is the -z face turned by f quarter turns about y (-z,
    // -x, +z, +x) and shows colour f, from quadrant f of one texture (the
    // uvs keep to the quadrants' insides, where filtering cannot blend them).
    Tamber::tbIStaticMesh* MakeBox(const std::wstring& name) {
        std::vector<std::uint32_t> texels(64);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The 8 x 8 texture splits into four quadrants of 4 x 4 texels. Texel (5, 1) gets
                // index 1 and texel (5, 6) index 3.
                texels[std::size_t{8} * y + x] = kFaceColours[(x < 4 ? 0 : 1) + (y < 4 ? 0 : 2)];
            }
        }
        std::string error;
        EXPECT_TRUE(platform::image::WriteTga(m_Data.Root() / "Textures/Faces.tga", 8, 8, texels, error))
            << error;
        std::vector<std::wstring> files;
        for (int f = 0; f < 4; ++f) {
            Tamber::Mesh::tbPartGeometry face = Quad(-10.0f, -10.0f, 10.0f, 10.0f, -10.0f);
            // The turn goes from -z towards -x: at f = 1 the point (0, 0, -10) lands on (-10, 0,
            // 0).
            const pm::Matrix turn = pm::RotationY(static_cast<float>(f) * 0.5f * std::numbers::pi_v<float>);
            const int column = f % 2;
            const int row = f / 2;
            // The inset of 0.125 is one texel of eight. Face 3 has column 1 and row 1, so uvs from
            // 0 to 1 become 0.625 to 0.875, one texel away from each edge of its quadrant.
            const pm::Vec2 quadrant{0.5f * static_cast<float>(column) + 0.125f,
                                    0.5f * static_cast<float>(row) + 0.125f};
            for (auto& vertex : face.vertices) {
                const pm::Vec3 p =
                    pm::TransformCoord({vertex.position.x, vertex.position.y, vertex.position.z}, turn);
                vertex.position = {p.x, p.y, p.z, 0.0f};
                vertex.uv = {quadrant.x + 0.25f * vertex.uv.x, quadrant.y + 0.25f * vertex.uv.y};
            }
            // Written with forward slashes for the host's file system; the engine is given the
            // same name with backslashes.
            m_Data.WritePart("Models/Face" + std::to_string(f) + ".stm", face);
            files.push_back(L"Models\\Face" + std::to_wstring(f) + L".stm");
        }
        // The mesh below refers to this material by name, so it is made first. Unlit shaders keep
        // the light out of the result, which lets texels be compared with the face colours
        // exactly.
        Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
            L"Faces", L"Textures\\Faces.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0,
            nullptr);
        return m_Session->Meshes()->CreateStaticMeshFromFiles(name, files, L"Faces", nullptr, 0, nullptr);
    }

    // The texture is registered under the imposter's name plus " Texture". The result is null when
    // the object found is of another class, so callers check it before use.
    static Tamber::Material::tbTexturePlatform* TextureOf(const std::wstring& imposter) {
        return dynamic_cast<Tamber::Material::tbTexturePlatform*>(
            Tamber::Material::tbMaterialManager::GetInstance()->FindTexture(imposter + L" Texture"));
    }

    // Declared first and therefore destroyed last: the scratch files stay in place as long as the
    // session that loads from them.
    ScratchData m_Data;
    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
    std::unique_ptr<MeshSession> m_Session;
    Tamber::tbICamera* m_Eye = nullptr;
};

TEST_F(ImposterGlTest, AnImposterOfAColouredBoxHasTheFaceSeenInEachFrame) {
    Tamber::tbIStaticMesh* box = MakeBox(L"Box");
    ASSERT_NE(box, nullptr);
    platform::gfx::Device& device = m_Context->GetDevice();
    // Render target, viewport and light are noted before the call, because the capture draws with
    // its own and must put these back.
    platform::gfx::Surface* backBuffer = device.GetRenderTarget(0);
    const platform::gfx::Viewport viewport = device.GetViewport();
    const pm::Vec4 light = Tamber::RenderState::tbRenderStateManager::GetInstance()->GetLightDirection();
    pm::Vec2 size;

    Tamber::tbIBillboard* imposter = m_Session->Meshes()->CreateImposter(L"Box Imposter", box, 4, size);

    ASSERT_NE(imposter, nullptr);
    Tamber::Material::tbTexturePlatform* texture = TextureOf(L"Box Imposter");
    ASSERT_NE(texture, nullptr);
    platform::gfx::Texture* volume = texture->GetDeviceTexture();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Type(), platform::gfx::TextureType::Volume);
    // The frames take the width and height of "Textures\ImposterSize.tga".
    EXPECT_EQ(volume->Width(), 128);
    EXPECT_EQ(volume->Height(), 128);
    // Each frame is one slice of the volume, so the depth equals the frame count passed in.
    EXPECT_EQ(texture->GetDepth(), 4);
    // Smaller mip levels of a volume texture halve the depth as well, which would mix neighbouring
    // frames, so no mip filter is expected.
    EXPECT_EQ(texture->GetMipFilter(), 0);
    // Frame j looks along 2 pi - 2 pi j / 4: +z, -x, -z, +x, so it sees the
    // -z, +x, +z and -x faces.
    const Color32 seen[4] = {kFaceColours[0], kFaceColours[3], kFaceColours[2], kFaceColours[1]};
    // Faces are numbered -z, -x, +z, +x while the frames turn the other way round, hence the order
    // 0, 3, 2, 1 above.
    const platform::gfx::LockedRegion region = volume->Lock(0);
    ASSERT_NE(region.bits, nullptr);
    for (int j = 0; j < 4; ++j) {
        // One point at the centre and two well away from it show that the face fills the frame and
        // does not merely cross its middle.
        for (const auto& [x, y] : {std::pair{64, 64}, std::pair{20, 30}, std::pair{110, 100}}) {
            // Slices and rows are found through the pitches, which may include padding; an offset
            // worked out from the width could miss the texel.
            const auto* row = static_cast<const std::uint8_t*>(region.bits) +
                              static_cast<std::ptrdiff_t>(j) * region.slicePitch +
                              static_cast<std::ptrdiff_t>(y) * region.rowPitch;
            EXPECT_EQ(reinterpret_cast<const Color32*>(row)[x], seen[j])
                << "frame " << j << " at " << x << ", " << y;
        }
    }
    volume->Unlock();
    EXPECT_FLOAT_EQ(size.x, 15.0f);
    EXPECT_FLOAT_EQ(size.y, 20.0f);

    // Everything as it was, and the imposter instance gone.
    EXPECT_EQ(box->GetInstanceCount(), 0);
    EXPECT_EQ(Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera(), m_Eye);
    // The capture camera must be gone as well as inactive, so that its name is free for the next
    // imposter.
    EXPECT_EQ(Tamber::Camera::tbCameraManager::GetInstance()->FindCamera(L"Imposter Camera"), nullptr);
    EXPECT_EQ(device.GetRenderTarget(0), backBuffer);
    EXPECT_EQ(device.GetViewport(), viewport);
    const pm::Vec4 after = Tamber::RenderState::tbRenderStateManager::GetInstance()->GetLightDirection();
    EXPECT_EQ(after.x, light.x);
    EXPECT_EQ(after.y, light.y);
    EXPECT_EQ(after.z, light.z);
    // A pass flag left set would make later frames render as if they were still part of a capture.
    EXPECT_EQ(m_Session->Root()->GetImposterPass(), 0);

    // Asserted and not merely expected, because the lines below take group 0.
    ASSERT_EQ(imposter->GetMeshGroupCount(), 1);
    auto* data = dynamic_cast<Tamber::Mesh::tbBillboardMeshData*>(imposter->GetMeshGroup(0)->GetMeshData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetImposterFlag(), 1);
    const Tamber::Material::tbIMaterial* material = imposter->GetMeshGroup(0)->GetMaterial();
    EXPECT_EQ(material->GetName(), L"Box Imposter Material");
    EXPECT_EQ(material->GetAlphaTestEnable(), 1);
    EXPECT_EQ(material->GetAlphaRef(), 64);
    EXPECT_EQ(material->GetAlphaFunc(), 7);
}

TEST_F(ImposterGlTest, TheImposterShowsTheFrameOfTheSideItIsSeenFrom) {
    pm::Vec2 size;
    Tamber::tbIBillboard* imposter =
        m_Session->Meshes()->CreateImposter(L"Box Imposter", MakeBox(L"Box"), 4, size);
    ASSERT_NE(imposter, nullptr);
    tbInstance* tree = imposter->CreateInstance(L"Tree", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    tree->GetGroup(0)->GetElement(0)->SetLocalScale({20.0f, 20.0f, 1.0f});
    Tamber::RenderState::tbRenderStateManager* states =
        Tamber::RenderState::tbRenderStateManager::GetInstance();
    // The billboard is 10 units from the eye, well short of the fog's start at 50, so its colour
    // arrives unchanged.
    states->SetFogRange(50.0f, 1000000.0f);
    // 64 units across 64 pixels make one unit per pixel. A quad 20 units wide at the origin covers
    // about columns 22 to 42, so pixel 32 lies on it and pixel 2 shows the background.
    m_Eye->SetOrthographic(64.0f, 64.0f, 1.0f, 100.0f);
    platform::gfx::Device& device = m_Context->GetDevice();
    struct View {
        pm::Vec3 position;
        float yaw;
        Color32 colour;
    };
    // Looking along +z the -z face shows; looking along -x, the +x face.
    for (const View& view : {View{{0.0f, 0.0f, -10.0f}, 0.0f, kFaceColours[0]},
                             View{{10.0f, 0.0f, 0.0f}, -0.5f * std::numbers::pi_v<float>, kFaceColours[3]}}) {
        m_Eye->SetPosition(view.position);
        // Yaw is the first component of the rotation. A yaw of minus a quarter turn is the same
        // direction as three quarters, the angle of frame 1, which holds face 3.
        m_Eye->SetRotation({view.yaw, 0.0f, 0.0f});
        device.Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
        device.BeginScene();
        states->Render(0);
        tree->Fire(Tamber::Events::kRender);
        m_Session->Meshes()->Render(0);
        device.EndScene();
        // Read after EndScene, when the frame's drawing has been issued.
        EXPECT_EQ(m_Context->PixelAt(32, 32), view.colour) << "yaw " << view.yaw;
        EXPECT_EQ(m_Context->PixelAt(2, 32), 0xFF000000u);
    }
}

// With no frames the call still succeeds and registers all its objects. The texture object exists
// without a device texture, so code that uses an imposter's texture has to allow for null there.
TEST_F(ImposterGlTest, NoFramesMakeAnEmptyTextureTheMaterialAndTheBillboard) {
    Tamber::tbIStaticMesh* box = MakeBox(L"Box");
    pm::Vec2 size;
    Tamber::tbIBillboard* imposter = m_Session->Meshes()->CreateImposter(L"Nothing", box, 0, size);
    ASSERT_NE(imposter, nullptr);
    Tamber::Material::tbTexturePlatform* texture = TextureOf(L"Nothing");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDeviceTexture(), nullptr);
    EXPECT_EQ(texture->GetWidth(), 0);
    EXPECT_NE(Tamber::Material::tbMaterialManager::GetInstance()->FindMaterial(L"Nothing Material"), nullptr);
    EXPECT_EQ(box->GetInstanceCount(), 0);
    EXPECT_EQ(size.x, 0.0f);
}

TEST_F(ImposterGlTest, TheFramesAreDumpedOnlyUnderTheDebugSwitchIntoTheSaveFolder) {
    Tamber::tbIStaticMesh* box = MakeBox(L"Box");
    const std::filesystem::path debug = platform::os::SaveFolder() / "debug";
    // The save folder outlasts a test run, so dumps of earlier runs would spoil both the empty
    // check and the count of one. DumpsIn returns a finished set, so deleting files does not
    // disturb a directory walk.
    for (const std::string& earlier : DumpsIn(debug)) {
        std::filesystem::remove(debug / earlier);
    }
    pm::Vec2 size;
    m_Session->Meshes()->CreateImposter(L"Quiet", box, 2, size);
    EXPECT_TRUE(DumpsIn(debug).empty());
    EXPECT_TRUE(DumpsIn(std::filesystem::current_path()).empty());

    // Set after the session was created, so the switch has to be read when an imposter is made and
    // not just at start-up.
    setenv("WHIRLCREST_DEBUG_DUMPS", "1", 1);
    m_Session->Meshes()->CreateImposter(L"Loud", box, 2, size);
    const std::set<std::string> dumped = DumpsIn(debug);
    // Two frames still give one file, because the volume is dumped whole. The assertion also
    // guards the use of begin() below.
    ASSERT_EQ(dumped.size(), 1u);
    // The volume as it was made: two frames of the imposter size.
    std::string error;
    const auto bytes = platform::os::ReadWholeFile(debug / *dumped.begin(), error);
    ASSERT_TRUE(bytes.has_value()) << error;
    platform::image::Image image;
    ASSERT_TRUE(platform::image::DecodeDds(*bytes, "dump", image, error)) << error;
    EXPECT_EQ(image.width, 128);
    EXPECT_EQ(image.depth, 2);
    EXPECT_TRUE(DumpsIn(std::filesystem::current_path()).empty());
}

}  // namespace
}  // namespace mesh_test
