// Register and device-value uploads on the real GL device over many draws and
// many laps of the ring the device values stream through: every draw sees its
// own registers and device values, in both stages, and values set once stay
// as they were while others change around them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace platform::gfx::testing {
namespace {

// Moves the quad right by vc[8].x and colours it with pc[0].
constexpr char kShiftedVertex[] =
    "void main() {\n"
    "    gl_Position = vec4(a_Position.x + vc[8].x, a_Position.yzw);\n"
    "}\n";
constexpr char kRegisterColourPixel[] = "void main() { o_Color = pc[0]; }\n";

// A colour of its own for each draw, exact in 8 bits per channel; its alpha
// differs from the previous draw's.
Color32 DrawColour(int draw) {
    return static_cast<Color32>(1 + draw % 254) << 24 | static_cast<Color32>(draw % 251) << 16 |
           static_cast<Color32>(draw / 251 % 251) << 8 | static_cast<Color32>(255 - draw % 7);
}

// A real GL target drawing coloured quads through the shifting, register-
// coloured shaders, without depth testing.
class RegisterStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Context = GLTestContext::Create();
        ASSERT_NE(m_Context, nullptr);
        Device& device = m_Context->GetDevice();
        m_Vertex = device.CreateVertexShader("shifted", kShiftedVertex);
        m_Pixel = device.CreatePixelShader("register colour", kRegisterColourPixel);
        m_Declaration = device.CreateVertexDeclaration(kColourElements);
        device.SetVertexShader(m_Vertex.get());
        device.SetPixelShader(m_Pixel.get());
        device.SetRenderState(RenderState::ZEnable, 0);
    }

    GLTestContext& Context() const { return *m_Context; }
    bool Draw(const std::vector<ColourVertex>& vertices) const {
        return DrawColoured(m_Context->GetDevice(), *m_Declaration, vertices, PrimitiveType::TriangleList);
    }

private:
    std::unique_ptr<GLTestContext> m_Context;
    std::unique_ptr<VertexShader> m_Vertex;
    std::unique_ptr<PixelShader> m_Pixel;
    std::unique_ptr<VertexDeclaration> m_Declaration;
};

TEST_F(RegisterStreamTest, EveryDrawOfManyRingLapsSeesItsOwnRegistersAndDeviceValues) {
    Device& device = Context().GetDevice();
    // The alpha test passes only the draw's own alpha, so a draw reading
    // another draw's device values leaves its column black.
    device.SetRenderState(RenderState::AlphaTestEnable, 1);
    device.SetRenderState(RenderState::AlphaFunction, static_cast<std::uint32_t>(Compare::Equal));
    constexpr int kColumns = 64;
    constexpr float kColumnWidth = 2.0f / kColumns;
    const std::vector<ColourVertex> column = ClipQuad(-1.0f, 1.0f, -1.0f + kColumnWidth, -1.0f, 0.5f, kBlack);
    // Each draw sends new device values (a few dozen bytes) into the ring:
    // 160 rows of 64 draws go round it several times.
    constexpr int kRows = 160;
    for (int row = 0; row < kRows; ++row) {
        device.Clear(kClearTarget, kBlack, 1.0f, 0);
        for (int x = 0; x < kColumns; ++x) {
            const int draw = row * kColumns + x;
            const float shift[4] = {kColumnWidth * static_cast<float>(x), 0.0f, 0.0f, 0.0f};
            device.SetVertexShaderConstants(8, shift, 1);
            const Color32 colour = DrawColour(draw);
            const float rgba[4] = {static_cast<float>(colour >> 16 & 0xFFu) / 255.0f,
                                   static_cast<float>(colour >> 8 & 0xFFu) / 255.0f,
                                   static_cast<float>(colour & 0xFFu) / 255.0f,
                                   static_cast<float>(colour >> 24) / 255.0f};
            device.SetPixelShaderConstants(0, rgba, 1);
            device.SetRenderState(RenderState::AlphaReference, colour >> 24);
            ASSERT_TRUE(Draw(column));
        }
        const std::vector<Color32> pixels = Context().ReadTarget();
        for (int x = 0; x < kColumns; ++x) {
            ASSERT_EQ(pixels[static_cast<std::size_t>(32 * kColumns + x)], DrawColour(row * kColumns + x))
                << "row " << row << ", column " << x;
        }
    }
    EXPECT_EQ(device.FallbackDrawCount(), 0);
}

TEST_F(RegisterStreamTest, ValuesSetOnceOutlastManyDrawsAndRingLaps) {
    Device& device = Context().GetDevice();
    // Ones in the low vertex registers: wherever they land in place of
    // another register they read as neither the pixel colour nor a shift
    // that keeps the quad over the centre.
    const std::vector<float> ones(std::size_t{8} * 4, 1.0f);
    device.SetVertexShaderConstants(0, ones.data(), 8);
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    device.SetPixelShaderConstants(0, green, 1);
    const std::vector<ColourVertex> quad = ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kBlack);
    // Every draw changes the shift next to the ones and the alpha reference
    // (the alpha test is off, so only the device values change): 5,000
    // draws send the shift each time and take the device values round the
    // ring, past the pixel register and the ones, which were sent once.
    constexpr int kFrames = 50;
    constexpr int kDrawsPerFrame = 100;
    for (int frame = 0; frame < kFrames; ++frame) {
        device.Clear(kClearTarget, kBlack, 1.0f, 0);
        for (int draw = 0; draw < kDrawsPerFrame; ++draw) {
            const float shift[4] = {draw % 2 == 0 ? 0.0f : 0.25f, 0.0f, 0.0f, 0.0f};
            device.SetVertexShaderConstants(8, shift, 1);
            device.SetRenderState(RenderState::AlphaReference, static_cast<std::uint32_t>(draw));
            ASSERT_TRUE(Draw(quad));
        }
        ASSERT_EQ(Context().ReadTarget()[32 * 64 + 32], kGreen) << "frame " << frame;
    }
    EXPECT_EQ(device.FallbackDrawCount(), 0);
}

}  // namespace
}  // namespace platform::gfx::testing
