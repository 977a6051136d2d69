// The water's passes and surface on the real GL device: what the targets
// hold and what the frame shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/light/LightManager/LightSettings.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "engine/water/WaterRenderer/WaterRenderer.h"
#include "engine/water/tests/WaterTestSupport.h"
#include "platform/gfx/Device.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/image/ImageFiles.h"
#include "platform/input/VirtualKeys.h"
#include "platform/math/Matrix.h"
#include "platform/os/Paths.h"

namespace water_test {
namespace {

namespace gfx = platform::gfx;
namespace pm = platform::math;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr float kWater = 30.0f;
// Colours are packed as alpha, red, green, blue from the high byte down. The grey sky differs from
// all four scene colours, so a cleared pixel is not mistaken for a drawn one.
constexpr gfx::Color32 kSky = 0xFF808080u;
constexpr gfx::Color32 kRed = 0xFFFF0000u;
constexpr gfx::Color32 kYellow = 0xFFFFFF00u;
constexpr gfx::Color32 kBlue = 0xFF0000FFu;
constexpr gfx::Color32 kGreen = 0xFF00FF00u;

// The layout must match the declaration made in SceneDrawer: three floats at offset 0, then the
// packed colour at offset 12, 16 bytes in all.
struct WorldVertex {
    float x, y, z;
    gfx::Color32 colour;
};

// World positions through the active camera's view-projection, sent to
// c8-c11 by the drawer.
constexpr char kWorldVertex[] =
    "void main() {\n"
    "    gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
    "    v_Color0 = a_Color0;\n"
    "}\n";
constexpr char kColourPixel[] =
    "void main() {\n"
    "    o_Color = v_Color0;\n"
    "}\n";

// A wall facing the camera (which looks along +z) at depth z, from y0 to y1.
void AddWall(std::vector<WorldVertex>& out, float z, float y0, float y1, gfx::Color32 colour) {
    // Corners run top left, top right, bottom right, bottom left, and the two triangles share the
    // diagonal from a to c.
    const WorldVertex a{-6.0f, y1, z, colour}, b{6.0f, y1, z, colour}, c{6.0f, y0, z, colour},
        d{-6.0f, y0, z, colour};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Draws the test's scene in the water's passes: what the terrain and the
// meshes do there.
class SceneDrawer : public Tamber::tbProcess {
public:
    // Makes the shaders and the fixed geometry once, then subscribes to both passes. The event
    // manager must exist already, and the device is kept by reference, so it has to outlive this
    // object.
    SceneDrawer(gfx::Device& device, Tamber::tbEventManager& passes) : m_Device(device) {
        m_Vertex = device.CreateVertexShader("world colour", kWorldVertex);
        m_Pixel = device.CreatePixelShader("colour", kColourPixel);
        const gfx::VertexElement elements[] = {{0, 0, gfx::DeclType::Float3, gfx::DeclUsage::Position, 0},
                                               {0, 12, gfx::DeclType::Color, gfx::DeclUsage::Color, 0}};
        m_Declaration = device.CreateVertexDeclaration(elements);
        // Red below yellow above the water, blue under it, and a green sheet
        // in the water's skin, between h and h + 0.5, nearer the camera.
        AddWall(m_Vertices, 40.0f, kWater + 1.0f, kWater + 4.0f, kRed);
        // With the water at 30 the red wall covers 31 to 34, the yellow 34 to 37 and the blue 23
        // to 29. The gap of one unit on either side keeps the walls clear of the heights where the
        // passes cut.
        AddWall(m_Vertices, 40.0f, kWater + 4.0f, kWater + 7.0f, kYellow);
        AddWall(m_Vertices, 40.0f, kWater - 7.0f, kWater - 1.0f, kBlue);
        const WorldVertex a{-2.0f, kWater + 0.25f, 22.0f, kGreen}, b{2.0f, kWater + 0.25f, 22.0f, kGreen},
            c{2.0f, kWater + 0.25f, 18.0f, kGreen}, d{-2.0f, kWater + 0.25f, 18.0f, kGreen};
        m_Vertices.insert(m_Vertices.end(), {a, b, c, a, c, d});
        // One handler serves both passes. What differs between them is the active camera's view
        // and the clipping in force when the pass calls it.
        for (std::uint32_t mask :
             {Tamber::Events::kWaterReflectionPass, Tamber::Events::kWaterRefractionPass}) {
            passes.Subscribe(mask, Tamber::MakeDelegate(this, &SceneDrawer::Draw), this);
        }
    }
    // Asks for the active camera on every call instead of keeping it or its matrices: during the
    // reflection pass its view is the mirrored one, and that is what puts the mirror image into
    // the target.
    int Draw(std::uintptr_t) {
        const Tamber::tbICamera* camera = Tamber::tbICameraManager::GetInstance()->GetActiveCamera();
        // The matrices multiply row vectors, view first and projection second. The product is
        // transposed because the registers take it that way, filling the four from c8 on.
        const pm::Matrix viewProjection =
            pm::Transpose(camera->GetViewMatrix() * camera->GetProjectionMatrix());
        m_Device.SetVertexShaderConstants(8, &viewProjection.m[0][0], 4);
        m_Device.SetVertexShader(m_Vertex.get());
        m_Device.SetPixelShader(m_Pixel.get());
        m_Device.SetVertexDeclaration(m_Declaration.get());
        // Mirroring the view reverses the winding of every triangle, so with culling on, the walls
        // could vanish from one of the two passes.
        m_Device.SetRenderState(gfx::RenderState::CullMode, static_cast<std::uint32_t>(gfx::Cull::None));
        // Four quads of six vertices make 24 vertices, drawn as 8 triangles straight from the
        // vector without a vertex buffer.
        m_Device.DrawPrimitiveFromMemory(gfx::PrimitiveType::TriangleList,
                                         static_cast<int>(m_Vertices.size() / 3), m_Vertices.data(),
                                         sizeof(WorldVertex));
        return 1;
    }

private:
    gfx::Device& m_Device;
    std::unique_ptr<gfx::VertexShader> m_Vertex;
    std::unique_ptr<gfx::PixelShader> m_Pixel;
    std::unique_ptr<gfx::VertexDeclaration> m_Declaration;
    std::vector<WorldVertex> m_Vertices;
};

// Gives each test a GL context of 160 x 120, a water session, the scene drawer and one water at
// height 30. The tests run a frame, then read the targets or the screen back and compare single
// pixels or count colours.
class WaterGlTest : public ::testing::Test {
protected:
    // The order matters: the session needs the context's device, and the drawer needs the
    // session's manager to subscribe to its passes. The water comes last, from a record already
    // adjusted for the tests.
    void SetUp() override {
        m_Context = gfx::testing::GLTestContext::Create(kWidth, kHeight);
        ASSERT_NE(m_Context, nullptr);
        m_Session = std::make_unique<WaterSession>(&m_Context->GetDevice());
        Tamber::Tamber::GetInstance()->SetScreenWidth(kWidth);
        Tamber::Tamber::GetInstance()->SetScreenHeight(kHeight);
        // Above the water, a little back, looking straight along +z.
        m_Session->CreateEye({0.0f, kWater + 4.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
        m_Drawer =
            std::make_unique<SceneDrawer>(m_Context->GetDevice(), m_Session->Manager()->GetPassEvents());
        m_Record = ParkWaterRecord();
        // Bump offsets would shift where the surface reads its targets. With all three scales at
        // zero the look-up is undistorted, and the checks of single pixels can be exact.
        m_Record.reflectionBumpScale = 0.0f;
        m_Record.refractionBumpScale = 0.0f;
        m_Record.fresnelBumpScale = 0.0f;
        // Near enough that fog takes nothing.
        m_Water = m_Session->CreateWater(m_Record);
        ASSERT_NE(m_Water, nullptr);
        ASSERT_NE(m_Water->GetRenderer(), nullptr);
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp failed, so the context can be null here.
        // The fallback count has to be read while the device still exists.
        if (m_Context != nullptr) {
            EXPECT_EQ(m_Context->GetDevice().FallbackDrawCount(), 0) << "a shader fell back";
        }
        // The drawer goes first, as it is subscribed to the session's events and holds shaders of
        // the device. The session follows, and the context that owns the device goes last.
        m_Drawer.reset();
        m_Session.reset();
        m_Context.reset();
    }

    // Clears the screen to the sky colour, runs one whole session frame with its water passes, and
    // returns the pixels row by row from the top, so that pixel (x, y) is at y * kWidth + x.
    std::vector<gfx::Color32> DrawFrame() {
        gfx::Device& device = m_Context->GetDevice();
        device.Clear(gfx::kClearTarget | gfx::kClearDepth, kSky, 1.0f, 0);
        device.BeginScene();
        Tamber::RenderState::tbIRenderStateManager::GetInstance()->ApplyStates(0);
        m_Session->RunFrame();
        device.EndScene();
        return m_Context->ReadTarget();
    }

    // Reads a whole pass target back after the frame. The check is an EXPECT because a function
    // that returns a value cannot use the ASSERT macros.
    std::vector<gfx::Color32> ReadTarget(const Tamber::Water::tbWaterTarget& target) {
        std::vector<gfx::Color32> pixels;
        gfx::Surface* surface = target.GetSurface();
        EXPECT_TRUE(
            m_Context->GetDevice().ReadPixels(surface, {0, 0, surface->Width(), surface->Height()}, pixels));
        return pixels;
    }

    // Where a world point lands in a target of width x height pixels, as the
    // surface's projective look-up reads it: ((x / w + 1) / 2, (1 - y / w) / 2).
    static std::pair<int, int> TargetPixel(const pm::Matrix& viewProjection, const pm::Vec3& p, int width,
                                           int height) {
        // Multiplies the point as a row vector with the untransposed matrix, then divides by w, so
        // the point must lie in front of the camera. For example clip x / w = 0 and y / w = -0.5
        // give u = 0.5 and v = 0.75, which is pixel (80, 90) of a 160 x 120 target.
        float clip[4] = {};
        const float in[4] = {p.x, p.y, p.z, 1.0f};
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                clip[c] += in[r] * viewProjection.m[r][c];
            }
        }
        const float u = (clip[0] / clip[3] + 1.0f) / 2.0f;
        const float v = (1.0f - clip[1] / clip[3]) / 2.0f;
        return {static_cast<int>(u * static_cast<float>(width)),
                static_cast<int>(v * static_cast<float>(height))};
    }

    // Counts exact matches, alpha included, so a pixel blended or filtered between two colours
    // does not count.
    static int Count(const std::vector<gfx::Color32>& pixels, gfx::Color32 colour) {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
    }

    std::unique_ptr<gfx::testing::GLTestContext> m_Context;
    std::unique_ptr<WaterSession> m_Session;
    std::unique_ptr<SceneDrawer> m_Drawer;
    Tamber::Water::tbWaterRecord m_Record;
    Tamber::Water::tbWaterPlatform* m_Water = nullptr;
};

// Checks first which colours reach each target at all, then where they land. The first part would
// also pass for an image that is upside down or shifted; the second would not.
TEST_F(WaterGlTest, TheReflectionMirrorsWhatIsAboveAndTheRefractionShowsWhatIsBelow) {
    DrawFrame();
    const Tamber::Water::tbWaterRenderer& renderer = *m_Water->GetRenderer();
    const std::vector<gfx::Color32> reflection = ReadTarget(renderer.GetReflection()->GetTarget());
    const std::vector<gfx::Color32> refraction = ReadTarget(renderer.GetRefraction()->GetTarget());

    EXPECT_GT(Count(reflection, kRed), 0);
    EXPECT_GT(Count(reflection, kYellow), 0);
    EXPECT_EQ(Count(reflection, kBlue), 0) << "what is under the water is cut away";
    EXPECT_EQ(Count(reflection, kGreen), 0) << "what lies in the water's skin is not mirrored";
    EXPECT_GT(Count(refraction, kBlue), 0);
    EXPECT_GT(Count(refraction, kGreen), 0) << "the skin shows through";
    EXPECT_EQ(Count(refraction, kRed) + Count(refraction, kYellow), 0)
        << "what is above the water is cut away";

    // The mirror image, the right way up: each colour's mirrored point
    // lands where the projective look-up of the camera's view reads it, the
    // mirrored top (yellow) below the mirrored foot (red).
    const pm::Matrix viewProjection = renderer.GetViewProjectionMatrix();
    const int edge = Tamber::Water::CReflection::kEdge;
    for (auto [y, colour] : {std::pair{kWater + 2.5f, kRed}, std::pair{kWater + 5.5f, kYellow}}) {
        // A height y is mirrored to 60 - y: red at 32.5 goes to 27.5 and yellow at 35.5 to 24.5.
        // The unmirrored camera's matrix is used on purpose, since the surface looks its targets
        // up with it.
        const auto [column, row] = TargetPixel(viewProjection, {0.0f, 2.0f * kWater - y, 40.0f}, edge, edge);
        EXPECT_EQ(reflection[static_cast<std::size_t>(row * edge + column)], colour) << y;
    }
    const int small = Tamber::Water::CRefraction::kEdge;
    // Height 23.5 is low on the blue wall so that the green sheet does not cover it. From the eye
    // at 34 the ray drops 10.5 over 40, a slope of 0.26, while the sheet spans slopes of about
    // 0.17 to 0.21.
    const auto [column, row] = TargetPixel(viewProjection, {0.0f, kWater - 6.5f, 40.0f}, small, small);
    EXPECT_EQ(refraction[static_cast<std::size_t>(row * small + column)], kBlue);
}

TEST_F(WaterGlTest, TheFramesWaterPixelsMixTheReflectionAndTheRefraction) {
    const std::vector<gfx::Color32> frame = DrawFrame();
    // The picture is for looking at; the test itself judges the pixels in memory and fails here
    // only if the file cannot be written.
    const std::filesystem::path saved = platform::os::SaveFolder() / "water" / "water-frame.png";
    std::filesystem::create_directories(saved.parent_path());
    std::string error;
    ASSERT_TRUE(platform::image::WritePng(saved, kWidth, kHeight, frame, error)) << error;
    std::printf("The water's frame: %s\n", saved.string().c_str());

    // Where the red wall's mirror image and the blue wall meet on screen the
    // Fresnel texture's alpha of one half mixes them.
    const Tamber::Water::tbWaterRenderer& renderer = *m_Water->GetRenderer();
    // Height 27.5 is the mirror image of 32.5 on the red wall and also lies on the blue one. Its
    // ray has a slope of 6.5 / 40 = 0.1625 and passes just above the far edge of the green sheet,
    // at 3.75 / 22 = 0.170.
    const auto [column, row] =
        TargetPixel(renderer.GetViewProjectionMatrix(), {0.0f, kWater - 2.5f, 40.0f}, kWidth, kHeight);
    // The camera looks level, so water has to be in the lower half of the screen. The two checks
    // also keep the index below inside the frame.
    ASSERT_GE(row, kHeight / 2);
    ASSERT_LT(row, kHeight);
    const gfx::Color32 water =
        frame[static_cast<std::size_t>(row) * kWidth + static_cast<std::size_t>(column)];
    // Half of a full red from the reflection and half of a full blue from the refraction give
    // about 127.5 each. Neither wall has green, so that channel stays near zero.
    EXPECT_NEAR(static_cast<int>((water >> 16) & 0xFFu), 128, 6) << std::hex << water;
    EXPECT_LE(static_cast<int>((water >> 8) & 0xFFu), 6) << std::hex << water;
    EXPECT_NEAR(static_cast<int>(water & 0xFFu), 127, 6) << std::hex << water;
    // The sky stays above the horizon; the water covers the view below it.
    EXPECT_EQ(frame[static_cast<std::size_t>(kWidth / 2)], kSky);
    EXPECT_NE(frame[static_cast<std::size_t>((kHeight - 1) * kWidth + kWidth / 2)], kSky);
}

TEST_F(WaterGlTest, HoldingF4DumpsTheTargetsOnlyWithTheDebugSwitchIntoTheDebugFolder) {
    // Replaces the process-wide key query with one that reports F4 as held, so both frames below
    // see the same key and differ in the switch alone.
    Tamber::Light::SetDebugKeyQuery([](int key) { return key == platform::input::vk::kF4; });
    const std::filesystem::path folder = platform::os::SaveFolder() / "debug";
    const std::filesystem::path dump = folder / "waterreflection.dds";
    // Dumps left by an earlier run would satisfy or break the checks, so the folder is emptied
    // first.
    std::filesystem::remove_all(folder);
    DrawFrame();
    EXPECT_FALSE(std::filesystem::exists(dump)) << "no dumps without WHIRLCREST_DEBUG_DUMPS";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "waterreflection.dds"));

    setenv("WHIRLCREST_DEBUG_DUMPS", "1", 1);
    Tamber::Water::tbWaterRecord record = m_Record;
    // The switch is set just while the new water is made and is gone again before the frame is
    // drawn. A water therefore takes it up at creation, and the existing one has to be replaced to
    // get the dumps.
    m_Session->Manager()->DeleteWater(m_Water, 0);
    m_Water = m_Session->CreateWater(record);
    unsetenv("WHIRLCREST_DEBUG_DUMPS");
    ASSERT_NE(m_Water, nullptr);
    DrawFrame();
    // The query is not part of the fixture and would otherwise keep F4 held for the tests that
    // follow.
    Tamber::Light::SetDebugKeyQuery({});
    for (const char* name :
         {"waterreflection.dds", "waterreflection.png", "waterrefraction.dds", "waterrefraction.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
}

}  // namespace
}  // namespace water_test
