// Register uploads on the real GL device over many laps of the ring they
// stream through: every draw sees its own registers, in both stages.

#include <gtest/gtest.h>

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

TEST(RegisterStreamTest, EveryDrawOfManyRingLapsSeesItsOwnRegisters) {
    auto context = GLTestContext::Create();
    ASSERT_NE(context, nullptr);
    Device& device = context->GetDevice();
    auto vertex = device.CreateVertexShader("shifted", kShiftedVertex);
    auto pixel = device.CreatePixelShader("register colour", kRegisterColourPixel);
    auto declaration = device.CreateVertexDeclaration(kColourElements);
    device.SetVertexShader(vertex.get());
    device.SetPixelShader(pixel.get());
    device.SetRenderState(RenderState::ZEnable, 0);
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
            ASSERT_TRUE(DrawColoured(device, *declaration, column, PrimitiveType::TriangleList));
        }
        const std::vector<Color32> pixels = context->ReadTarget();
        for (int x = 0; x < kColumns; ++x) {
            ASSERT_EQ(pixels[static_cast<std::size_t>(32 * kColumns + x)], DrawColour(row * kColumns + x))
                << "row " << row << ", column " << x;
        }
    }
    EXPECT_EQ(device.FallbackDrawCount(), 0);
}

}  // namespace
}  // namespace platform::gfx::testing
