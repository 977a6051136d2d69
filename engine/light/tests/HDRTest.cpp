// The HDR object on the real GL device: the chain's frame, the adaptation of
// the luminance over frames, bloom around a bright square, and the plain
// frame when the effect or a target is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LightManager/LightSettings.h"
#include "engine/light/tests/LightTestSupport.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/input/VirtualKeys.h"
#include "platform/os/Paths.h"

namespace light_test {
namespace {

using platform::gfx::Color32;
using Tamber::Light::tbHDRPlatform;

constexpr Color32 kBlackOpaque = 0xFF000000u;
constexpr Color32 kWhite = 0xFFFFFFFFu;

class HDRTest : public LightGLTest {
protected:
    void SetUp() override {
        LightGLTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_Declaration = device().CreateVertexDeclaration(kFlatElements);
        m_HDR = std::make_unique<tbHDRPlatform>();
        m_HDR->SetElapsedTimeSource([this] { return m_Elapsed; });
    }
    void ReleaseBeforeRoot() override {
        m_HDR.reset();
        m_Declaration.reset();
    }

    // One frame as the framework draws it: the HDR bracket around a scene
    // cleared to black.
    void Frame(const std::function<void()>& scene) {
        m_HDR->Update(0);
        m_HDR->BeginScene(0);
        device().BeginScene();
        device().Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, kBlackOpaque, 1.0f, 0);
        scene();
        device().EndScene();
        m_HDR->Render(0);
    }
    void Square(Color32 colour) { DrawFlatRectangle(device(), *m_Declaration, 56, 56, 72, 72, colour); }
    void Fill(Color32 colour) { DrawFlatRectangle(device(), *m_Declaration, 0, 0, 128, 128, colour); }

    float Adapted() {
        float value = -1.0f;
        EXPECT_TRUE(m_HDR->ReadAdaptedLuminance(value));
        return value;
    }

    float m_Elapsed = 0.5f;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
    std::unique_ptr<tbHDRPlatform> m_HDR;
};

TEST_F(HDRTest, TheEffectLoadsAndTheChainIsActive) {
    EXPECT_TRUE(m_HDR->HasEffect());
    EXPECT_TRUE(m_HDR->IsActive());
    EXPECT_EQ(m_HDR->GetName(), L"HDR");
    EXPECT_EQ(m_HDR->GetGlareType(), 4);
    EXPECT_FLOAT_EQ(m_HDR->GetMiddleGray(), 3.0f);
    EXPECT_EQ(m_HDR->GetMeasureLuminance(), 1);
    EXPECT_EQ(m_HDR->GetGlareDef().starDef.lineCount, 4);
}

TEST_F(HDRTest, ABrightSquareBloomsIntoItsNeighbours) {
    m_HDR->SetEnabled(0);
    Frame([&] { Square(kWhite); });
    const Color32 plainNeighbour = PixelAt(52, 64);
    const Color32 plainInside = PixelAt(64, 64);
    EXPECT_EQ(plainNeighbour, kBlackOpaque);
    EXPECT_EQ(plainInside, kWhite);

    m_HDR->SetEnabled(1);
    Frame([&] { Square(kWhite); });
    EXPECT_EQ(device().GetRenderTarget(0), device().BackBuffer());
    EXPECT_EQ(PixelAt(64, 64) & 0x00FFFFFFu, 0x00FFFFFFu);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{52, 64}, {76, 64}, {64, 52}, {64, 76}}) {
        const Color32 neighbour = PixelAt(x, y);
        EXPECT_GT(Red(neighbour) + Green(neighbour) + Blue(neighbour), 30) << x << "," << y;
    }
    // The glow fades with the distance from the square.
    const Color32 near = PixelAt(53, 64);
    const Color32 far = PixelAt(40, 64);
    EXPECT_GT(Green(near), Green(far));
}

TEST_F(HDRTest, AdaptationMovesMonotonicallyTowardsTheMeasuredLuminance) {
    // A uniform grey of luminance 0.5 (green carries most of it).
    constexpr Color32 kGrey = 0xFF808080u;
    Frame([&] { Fill(kGrey); });
    float measured = 0.0f;
    ASSERT_TRUE(m_HDR->ReadMeasuredLuminance(measured));
    EXPECT_NEAR(measured, 128.0f / 255.0f, 0.01f);

    float previous = Adapted();
    EXPECT_GT(previous, 0.0f);
    EXPECT_LT(previous, measured);
    for (int frame = 0; frame < 5; ++frame) {
        Frame([&] { Fill(kGrey); });
        const float now = Adapted();
        EXPECT_GT(now, previous) << frame;
        EXPECT_LE(now, measured + 0.002f) << frame;
        previous = now;
    }

    // Without measurement a black scene changes nothing: the adaptation goes
    // on towards the last measured value.
    m_HDR->SetMeasureLuminance(0x100);
    EXPECT_EQ(m_HDR->GetMeasureLuminance(), 0);
    for (int frame = 0; frame < 4; ++frame) {
        Frame([&] {});
        const float now = Adapted();
        EXPECT_GT(now, previous) << frame;
        EXPECT_LE(now, measured + 0.002f) << frame;
        previous = now;
        float stillMeasured = 0.0f;
        ASSERT_TRUE(m_HDR->ReadMeasuredLuminance(stillMeasured));
        EXPECT_FLOAT_EQ(stillMeasured, measured);
    }
    EXPECT_GT(previous, 0.8f * measured);

    // Measuring again, the black scene pulls it down.
    m_HDR->SetMeasureLuminance(1);
    Frame([&] {});
    EXPECT_LT(Adapted(), previous);
}

TEST_F(HDRTest, WithoutUpdateTheAdaptationDoesNotRun) {
    Frame([&] { Fill(0xFF808080u); });
    const float once = Adapted();
    m_HDR->BeginScene(0);
    device().Clear(platform::gfx::kClearTarget, 0xFF808080u, 1.0f, 0);
    m_HDR->Render(0);
    EXPECT_FLOAT_EQ(Adapted(), once);
}

TEST_F(HDRTest, WithTheEffectMissingThePlainSceneReachesTheBackBuffer) {
    m_HDR.reset();
    const std::filesystem::path empty = platform::os::SaveFolder() / "no-data";
    std::filesystem::create_directories(empty);
    const std::filesystem::path dataRoot = platform::os::DataRoot();
    platform::os::SetDataRoot(empty);
    m_HDR = std::make_unique<tbHDRPlatform>();
    platform::os::SetDataRoot(dataRoot);
    EXPECT_FALSE(m_HDR->HasEffect());
    EXPECT_FALSE(m_HDR->IsActive());

    m_HDR->Update(0);
    m_HDR->BeginScene(0);
    EXPECT_EQ(device().GetRenderTarget(0), device().BackBuffer());
    device().Clear(platform::gfx::kClearTarget, kBlackOpaque, 1.0f, 0);
    Square(kWhite);
    m_HDR->Render(0);
    EXPECT_EQ(PixelAt(64, 64), kWhite);
    EXPECT_EQ(PixelAt(52, 64), kBlackOpaque);
}

TEST_F(HDRTest, AfterADeviceResetTheChainRunsAgain) {
    m_HDR->ReleaseDeviceObjects();
    EXPECT_FALSE(m_HDR->IsActive());
    m_HDR->BeginScene(0);
    EXPECT_EQ(device().GetRenderTarget(0), device().BackBuffer());
    m_HDR->Render(0);
    EXPECT_EQ(m_HDR->CreateDeviceObjects(), 1);
    EXPECT_TRUE(m_HDR->IsActive());
    Frame([&] { Square(kWhite); });
    EXPECT_GT(Green(PixelAt(52, 64)), 10);
}

TEST_F(HDRTest, TheF4DumpWritesOnlyWithTheDebugSwitchIntoTheDebugFolder) {
    const std::filesystem::path folder = platform::os::SaveFolder() / "debug";
    std::filesystem::remove_all(folder);
    Tamber::Light::SetDebugKeyQuery([](int key) { return key == platform::input::vk::kF4; });
    Frame([&] { Square(kWhite); });
    EXPECT_FALSE(std::filesystem::exists(folder / "Step 10 m_pSurfLDR.dds"));

    m_HDR->SetDebugDumps(true);
    Frame([&] { Square(kWhite); });
    Tamber::Light::SetDebugKeyQuery({});
    const char* names[] = {"Step 2 pSurfScaledScene.dds", "Step 3 apSurfToneMap.dds",
                           "Step 8c pSurfBloom.dds", "Step 9 apSurfStar11.dds", "Step 10 m_pSurfLDR.dds"};
    for (const char* name : names) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(
        folder / (m_HDR->UsesMultisampling() ? "Step 1 m_pFloatMSRT.dds" : "Step 1 m_pSurfHDR.dds")));
}

// A device that cannot make float render targets.
class NoFloatTargetsDevice : public platform::gfx::testing::RecordingDevice {
public:
    NoFloatTargetsDevice() : RecordingDevice(1366, 768) {}
    std::unique_ptr<platform::gfx::Texture> CreateTexture(int width, int height, int levels,
                                                          platform::gfx::Format format,
                                                          platform::gfx::Usage usage) override {
        if (format == platform::gfx::Format::A16B16G16R16F && refuseFloat) {
            return nullptr;
        }
        return RecordingDevice::CreateTexture(width, height, levels, format, usage);
    }
    bool refuseFloat = false;
};

class HDRSizesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tamber::RenderState::RegisterCoreManager();
        Tamber::Camera::RegisterCoreManager();
        Tamber::TamberInitDirectX(&m_Device, nullptr, 1366, 768, 0);
    }
    void TearDown() override { Tamber::Tamber::GetInstance()->Shutdown(); }
    NoFloatTargetsDevice m_Device;
};

TEST_F(HDRSizesTest, TargetsFollowTheCroppedBackBuffer) {
    tbHDRPlatform hdr;
    ASSERT_TRUE(hdr.IsActive());
    EXPECT_EQ(hdr.GetCropSize().width, 1360);
    EXPECT_EQ(hdr.GetCropSize().height, 768);
    EXPECT_EQ(hdr.GetScaledSceneTexture()->Width(), 340);
    EXPECT_EQ(hdr.GetScaledSceneTexture()->Height(), 192);
    EXPECT_EQ(hdr.GetBloomSourceTexture()->Width(), 172);
    EXPECT_EQ(hdr.GetBloomSourceTexture()->Height(), 98);
    EXPECT_EQ(hdr.GetBloomTexture(0)->Width(), 170);
    EXPECT_EQ(hdr.GetStarTexture(11)->Height(), 192);
    EXPECT_EQ(hdr.GetSceneTexture()->TextureFormat(), platform::gfx::Format::A16B16G16R16F);
}

TEST_F(HDRSizesTest, ATargetThatCannotBeMadeLeavesTheSceneInTheBackBuffer) {
    m_Device.refuseFloat = true;
    tbHDRPlatform hdr;
    EXPECT_TRUE(hdr.HasEffect());
    EXPECT_FALSE(hdr.IsActive());
    EXPECT_EQ(hdr.CreateDeviceObjects(), 0);
    m_Device.ClearCalls();
    hdr.Update(0);
    hdr.BeginScene(0);
    hdr.Render(0);
    EXPECT_TRUE(m_Device.CallsStartingWith("SetRenderTarget").empty());
    EXPECT_TRUE(m_Device.CallsStartingWith("Draw").empty());
    EXPECT_EQ(m_Device.GetRenderTarget(0), m_Device.BackBuffer());
}

}  // namespace
}  // namespace light_test
