// The HDR object on the real GL device: the chain's frame, the adaptation of
// the luminance over frames, bloom around a bright square, and the plain
// frame when the effect or a target is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LightManager/LightSettings.h"
#include "engine/light/tests/LightTestSupport.h"
#include "engine/testing/TestManagers.h"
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

// The bloom passes' weights: twice a Gaussian of deviation 3 texels, taken at
// -7 to 7 texels, worked from its formula: 2 exp(-i^2 / 18) / (3 sqrt(2 pi)).
float BloomWeight(int texels) {
    return 2.0f * std::exp(-static_cast<float>(texels * texels) / 18.0f) /
           (3.0f * std::sqrt(2.0f * std::numbers::pi_v<float>));
}

// An 8-bit target read back as channels of 0 to 255, addressed with clamping
// to its edges as the chain's samplers address it.
class Channels {
public:
    Channels(platform::gfx::Device& device, platform::gfx::Texture& texture)
        : m_Width(texture.Width()), m_Height(texture.Height()) {
        EXPECT_TRUE(device.ReadPixels(texture.Level(0), {0, 0, m_Width, m_Height}, m_Pixels));
        m_Pixels.resize(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height));
    }
    // Channel 0 blue, 1 green, 2 red.
    float At(int x, int y, int channel) const {
        x = std::clamp(x, 0, m_Width - 1);
        y = std::clamp(y, 0, m_Height - 1);
        const Color32 pixel = m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) +
                                       static_cast<std::size_t>(x)];
        return static_cast<float>((pixel >> (8 * channel)) & 0xFFu);
    }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    int m_Width;
    int m_Height;
    std::vector<Color32> m_Pixels;
};

// The bloom target written from its source, one pass along each axis: every
// texel of a pass is the weighted sum of the fifteen source texels centred on
// it. The horizontal pass keeps the targets' one-texel border; the vertical
// pass reads the inner texels into the bloom, which has no border.
TEST_F(HDRTest, TheBloomPassesSpreadTheirSourceByTwiceTheGaussianWeights) {
    Frame([&] { Square(kWhite); });
    const Channels source(device(), *m_HDR->GetBloomTexture(2));
    const Channels across(device(), *m_HDR->GetBloomTexture(1));
    const Channels bloom(device(), *m_HDR->GetBloomTexture(0));
    ASSERT_EQ(across.Width(), 18);
    ASSERT_EQ(bloom.Width(), 16);
    float brightest = 0.0f;
    for (int y = 1; y < 17; ++y) {
        for (int x = 1; x < 17; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                float expected = 0.0f;
                for (int i = -7; i <= 7; ++i) {
                    expected += BloomWeight(i) * source.At(x + i, y, channel);
                }
                brightest = std::max(brightest, source.At(x, y, channel));
                EXPECT_NEAR(across.At(x, y, channel), std::min(expected, 255.0f), 1.0f)
                    << "across " << x << "," << y << " channel " << channel;
            }
        }
    }
    // A source neither empty nor saturated, so that the weights show.
    EXPECT_GT(brightest, 20.0f);
    EXPECT_LT(brightest, 255.0f);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                float expected = 0.0f;
                for (int j = -7; j <= 7; ++j) {
                    expected += BloomWeight(j) * across.At(x + 1, y + 1 + j, channel);
                }
                EXPECT_NEAR(bloom.At(x, y, channel), std::min(expected, 255.0f), 1.0f)
                    << "bloom " << x << "," << y << " channel " << channel;
            }
        }
    }
}

// The final pass over black: the bloom at full strength and the star at half,
// both filtered linearly at the centre of the back buffer's pixel, where the
// full-screen quad's half-pixel offset puts the texture coordinates.
TEST_F(HDRTest, OverBlackTheFinalPassAddsTheBloomAndHalfTheStar) {
    Frame([&] { Square(kWhite); });
    const Channels bloom(device(), *m_HDR->GetBloomTexture(0));
    platform::gfx::Texture& starTexture = *m_HDR->GetStarTexture(0);
    const int starSize = starTexture.Width();
    std::vector<float> star;
    ASSERT_TRUE(device().ReadPixelsFloat(starTexture.Level(0), {0, 0, starSize, starSize}, star));
    // Channel 0 blue, 1 green, 2 red, as Channels counts them.
    const auto starAt = [&](int x, int y, int channel) {
        x = std::clamp(x, 0, starSize - 1);
        y = std::clamp(y, 0, starSize - 1);
        return star[4 * static_cast<std::size_t>(y * starSize + x) + static_cast<std::size_t>(2 - channel)];
    };
    const auto bloomAt = [&](int x, int y, int channel) { return bloom.At(x, y, channel) / 255.0f; };
    // Texel centres sit at half-texel positions: pixel x of 128 reads a
    // texture of `size` at texel (x + 0.5) x size / 128 - 0.5.
    const auto linear = [](const auto& at, int size, int x, int y, int channel) {
        const float tx = (static_cast<float>(x) + 0.5f) * static_cast<float>(size) / 128.0f - 0.5f;
        const float ty = (static_cast<float>(y) + 0.5f) * static_cast<float>(size) / 128.0f - 0.5f;
        const int x0 = static_cast<int>(std::floor(tx));
        const int y0 = static_cast<int>(std::floor(ty));
        const float fx = tx - static_cast<float>(x0);
        const float fy = ty - static_cast<float>(y0);
        const float top = at(x0, y0, channel) * (1.0f - fx) + at(x0 + 1, y0, channel) * fx;
        const float bottom = at(x0, y0 + 1, channel) * (1.0f - fx) + at(x0 + 1, y0 + 1, channel) * fx;
        return top * (1.0f - fy) + bottom * fy;
    };
    float strongest = 0.0f;
    for (int y = 0; y < 128; y += 3) {
        for (int x = 0; x < 128; x += 3) {
            // The square and the pixels on its edges stay out: the scene is
            // black everywhere else.
            if (x >= 55 && x <= 72 && y >= 55 && y <= 72) {
                continue;
            }
            const Color32 pixel = PixelAt(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                const float bloomed = linear(bloomAt, 16, x, y, channel);
                const float expected = bloomed + 0.5f * linear(starAt, starSize, x, y, channel);
                strongest = std::max(strongest, bloomed);
                const auto got = static_cast<float>((pixel >> (8 * channel)) & 0xFFu);
                EXPECT_NEAR(got, 255.0f * std::min(expected, 1.0f), 2.0f)
                    << x << "," << y << " channel " << channel;
            }
        }
    }
    // Bloom enough that half of it would show.
    EXPECT_GT(strongest, 0.1f);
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

// A scene may leave colours below zero in its float target, where the back
// buffer would have clamped them: the measurement counts them as black, and
// the eye goes on adapting once the scene is lit again.
TEST_F(HDRTest, ColoursBelowZeroMeasureAsBlack) {
    constexpr char kBelowZero[] = "void main() {\n    o_Color = vec4(-1.0, -1.0, -1.0, 1.0);\n}\n";
    const std::unique_ptr<platform::gfx::PixelShader> belowZero =
        device().CreatePixelShader("below zero", kBelowZero);
    ASSERT_NE(belowZero, nullptr);
    Frame([] {});
    float black = 0.0f;
    ASSERT_TRUE(m_HDR->ReadMeasuredLuminance(black));
    for (int frame = 0; frame < 2; ++frame) {
        Frame([&] {
            DrawFlatRectangle(device(), *m_Declaration, 0, 0, 128, 128, kBlackOpaque, belowZero.get());
        });
        float measured = 0.0f;
        ASSERT_TRUE(m_HDR->ReadMeasuredLuminance(measured));
        EXPECT_FLOAT_EQ(measured, black) << frame;
    }
    float previous = Adapted();
    EXPECT_TRUE(std::isfinite(previous));
    for (int frame = 0; frame < 3; ++frame) {
        Frame([&] { Fill(0xFF808080u); });
        const float now = Adapted();
        EXPECT_GT(now, previous) << frame;
        previous = now;
    }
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
        m_Managers.WithRenderingCore();
        Tamber::TamberInitDirectX(&m_Device, nullptr, 1366, 768, 0);
    }
    void TearDown() override { Tamber::Tamber::GetInstance()->Shutdown(); }
    NoFloatTargetsDevice m_Device;
    Tamber::Testing::tbTestManagers m_Managers;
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
