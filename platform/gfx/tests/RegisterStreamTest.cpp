// Register uploads on the real GL device over many laps of the ring they
// stream through: every draw sees its own registers, in both stages, and
// values set once stay as they were while other registers stream past them.

#include <gtest/gtest.h>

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

// A colour of its own for each draw, exact in 8 bits per channel.
Color32 DrawColour(int draw) {
    return 0xFF000000u | static_cast<Color32>(draw % 251) << 16 |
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

TEST_F(RegisterStreamTest, EveryDrawOfManyRingLapsSeesItsOwnRegisters) {
    Device& device = Context().GetDevice();
    constexpr int kColumns = 64;
    constexpr float kColumnWidth = 2.0f / kColumns;
    const std::vector<ColourVertex> column = ClipQuad(-1.0f, 1.0f, -1.0f + kColumnWidth, -1.0f, 0.5f, kBlack);
    // Each draw sends the whole vertex file (4 KB) and the pixel file: 80
    // rows of 64 draws go round the ring several times.
    constexpr int kRows = 80;
    for (int row = 0; row < kRows; ++row) {
        device.Clear(kClearTarget, kBlack, 1.0f, 0);
        for (int x = 0; x < kColumns; ++x) {
            const int draw = row * kColumns + x;
            const float shift[4] = {kColumnWidth * static_cast<float>(x), 0.0f, 0.0f, 0.0f};
            device.SetVertexShaderConstants(8, shift, 1);
            const Color32 colour = DrawColour(draw);
            const float rgba[4] = {static_cast<float>(colour >> 16 & 0xFFu) / 255.0f,
                                   static_cast<float>(colour >> 8 & 0xFFu) / 255.0f,
                                   static_cast<float>(colour & 0xFFu) / 255.0f, 1.0f};
            device.SetPixelShaderConstants(0, rgba, 1);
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

TEST_F(RegisterStreamTest, ValuesSetOnceOutlastManyRingLaps) {
    Device& device = Context().GetDevice();
    // Ones in the low vertex registers: wherever they land over a stale
    // binding they read as neither the pixel colour nor the device's own
    // values (an alpha test that discards everything, among others).
    const std::vector<float> ones(8 * 4, 1.0f);
    device.SetVertexShaderConstants(0, ones.data(), 8);
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    device.SetPixelShaderConstants(0, green, 1);
    const std::vector<ColourVertex> quad = ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kBlack);
    // Setting a vertex register sends the whole vertex file (4 KB) with every
    // draw: 5,000 draws go round the ring several times past the pixel file
    // and the device's values, which were sent once.
    constexpr int kFrames = 50;
    constexpr int kDrawsPerFrame = 100;
    for (int frame = 0; frame < kFrames; ++frame) {
        device.Clear(kClearTarget, kBlack, 1.0f, 0);
        for (int draw = 0; draw < kDrawsPerFrame; ++draw) {
            const float noShift[4] = {};
            device.SetVertexShaderConstants(8, noShift, 1);
            ASSERT_TRUE(Draw(quad));
        }
        ASSERT_EQ(Context().ReadTarget()[32 * 64 + 32], kGreen) << "frame " << frame;
    }
    EXPECT_EQ(device.FallbackDrawCount(), 0);
}

}  // namespace
}  // namespace platform::gfx::testing
