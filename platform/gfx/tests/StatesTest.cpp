// Render states, the register files and the fixed-function fallback on the
// real GL device.

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/gfx/ShaderFiles.h"
#include "platform/gfx/StateBlock.h"
#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace platform::gfx::testing {
namespace {

int Channel(Color32 c, int shift) {
    return static_cast<int>((c >> shift) & 0xFFu);
}

// True when every channel is within one step.
bool Near(Color32 a, Color32 b) {
    // Goes through blue, green, red and alpha in turn. One step of tolerance per channel absorbs
    // rounding in the blend arithmetic, so 0xC0902141 still counts as near 0xBF8F2040.
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > 1) {
            return false;
        }
    }
    return true;
}

class StatesTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_declaration = device().CreateVertexDeclaration(kColourElements);
        m_vertex = device().CreateVertexShader("pass-through", kPassThroughVertex);
        m_pixel = device().CreatePixelShader("vertex colour", kVertexColourPixel);
        device().SetRenderState(RenderState::ZEnable, 0);
    }

    void TearDown() override {
        m_vertex.reset();
        m_pixel.reset();
        m_declaration.reset();
        GLTest::TearDown();
    }

    // Null shaders select the fixed-function path. The shaders stay bound afterwards, and several
    // tests rely on that when they call DrawColoured directly. The ASSERT leaves only this helper,
    // so a refused draw fails the test without stopping it.
    void Draw(Color32 colour, VertexShader* vs, PixelShader* ps) {
        device().SetVertexShader(vs);
        device().SetPixelShader(ps);
        ASSERT_TRUE(DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, colour)));
    }
    void Draw(Color32 colour) { Draw(colour, m_vertex.get(), m_pixel.get()); }

    std::unique_ptr<VertexDeclaration> m_declaration;
    std::unique_ptr<VertexShader> m_vertex;
    std::unique_ptr<PixelShader> m_pixel;
};

TEST_F(StatesTest, BlendFactorsAndOperationsTakeTheirDirect3DNumbers) {
    // The factors and the operation are raw numbers, not enumerators, so the cases test the
    // numbering itself along with the blending.
    struct Case {
        std::uint32_t source, destination, operation;
        Color32 expected;
    };
    // Destination 0xFF204080 blue-ish, source red at half alpha.
    const Color32 destination = 0xFF204080u;
    const Color32 source = 0x80FF0000u;
    // In the first case the source alpha is 128/255, about 0.502. Red is 255 * 0.502 + 32 * 0.498
    // = 144, alpha is 128 * 0.502 + 255 * 0.498 = 191 (0xBF), and green and blue are the halved
    // destination. The expected red of 0x8F is 143, within the one step that Near allows.
    const Case cases[] = {
        {5, 6, 1, 0xBF8F2040u},   // SourceAlpha, InverseSourceAlpha, Add
        {2, 2, 1, 0xFFFF4080u},   // One, One: additive, clamped
        {1, 3, 1, 0x80200000u},   // Zero, SourceColor: modulate
        {2, 2, 3, 0x7F004080u},   // ReverseSubtract: destination - source, clamped
        {12, 1, 1, 0xBF8F2040u},  // BothSourceAlpha ignores the destination factor
        {2, 2, 5, 0xFFFF4080u},   // Max
    };
    for (const Case& c : cases) {
        device().SetRenderState(RenderState::AlphaBlendEnable, 0);
        // Every case starts again from the same destination, as the previous blend has changed it.
        device().Clear(kClearTarget, destination, 1.0f, 0);
        device().SetRenderState(RenderState::AlphaBlendEnable, 1);
        device().SetRenderState(RenderState::SourceBlend, c.source);
        device().SetRenderState(RenderState::DestinationBlend, c.destination);
        device().SetRenderState(RenderState::BlendOperation, c.operation);
        Draw(source);
        const Color32 got = context().PixelAt(8, 8);
        EXPECT_TRUE(Near(got, c.expected))
            << std::hex << "blend " << c.source << "/" << c.destination << " op " << c.operation << ": got "
            << got << ", expected " << c.expected;
    }
    EXPECT_EQ(device().FallbackDrawCount(), 0);
}

TEST_F(StatesTest, AlphaTestComparesTheEightBitAlphaWithTheReference) {
    struct Case {
        bool enabled;
        Compare function;
        std::uint32_t reference;
        bool drawn;
    };
    // Vertex alpha 0x80 = 128.
    const Case cases[] = {
        {false, Compare::Never, 0, true},          {true, Compare::Greater, 127, true},
        {true, Compare::Greater, 128, false},      {true, Compare::GreaterEqual, 128, true},
        {true, Compare::GreaterEqual, 129, false}, {true, Compare::Less, 129, true},
        {true, Compare::Less, 128, false},         {true, Compare::Equal, 128, true},
        {true, Compare::NotEqual, 128, false},     {true, Compare::Never, 0, false},
        {true, Compare::Always, 255, true},        {true, Compare::LessEqual, 128, true},
    };
    for (const Case& c : cases) {
        device().Clear(kClearTarget, kBlack, 1.0f, 0);
        device().SetRenderState(RenderState::AlphaTestEnable, c.enabled ? 1 : 0);
        device().SetRenderState(RenderState::AlphaFunction, static_cast<std::uint32_t>(c.function));
        device().SetRenderState(RenderState::AlphaReference, c.reference);
        Draw(0x80FF0000u);
        // Blending is off, so a drawn pixel keeps its alpha of 0x80 and can be compared exactly.
        EXPECT_EQ(context().PixelAt(8, 8), c.drawn ? 0x80FF0000u : kBlack)
            << "function " << static_cast<int>(c.function) << " reference " << c.reference;
    }
}

// Turns the alpha test on and off between draws in one frame, while the colour comes from the
// vertex, from a register or from the fixed-function path. A draw that kept the previous setting,
// or missed a register change, shows in its own column.
TEST_F(StatesTest, TheAlphaTestDiscardsOnlyWhileItIsOnAsItTurnsBetweenDraws) {
    // Greater or equal 200: alpha 0x80 fails, 0xFF passes.
    device().SetRenderState(RenderState::AlphaFunction, static_cast<std::uint32_t>(Compare::GreaterEqual));
    device().SetRenderState(RenderState::AlphaReference, 200);
    auto registerColour = device().CreatePixelShader("register colour", "void main() { o_Color = pc[0]; }\n");
    // Goes to vertex registers 8 to 11, where the register map places g_matWorldViewProj. The
    // identity leaves the quads of the fixed-function steps at their clip positions.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device().SetVertexShaderConstants(8, identity, 4);
    enum class Colour { Vertex, Register, FixedFunction };
    struct Step {
        bool alphaTest;
        Colour source;
        Color32 colour;
        bool drawn;
    };
    // One column each, drawn one after another into one frame.
    const Step steps[] = {
        {false, Colour::Vertex, 0x80FF0000u, true},
        {true, Colour::Vertex, 0x80FF0000u, false},
        {true, Colour::Vertex, 0xFF00FF00u, true},
        {false, Colour::Vertex, 0x8000FF00u, true},
        {false, Colour::Register, 0x80FFFF00u, true},
        // The register changes between the two programs of one shader pair.
        {true, Colour::Register, 0xFFFF00FFu, true},
        {true, Colour::Register, 0x80FF00FFu, false},
        {false, Colour::Register, 0x8000FFFFu, true},
        {true, Colour::FixedFunction, 0x800000FFu, false},
        {false, Colour::FixedFunction, 0x800000FFu, true},
    };
    // Ten steps of 6 pixels use 60 of the 64 columns.
    constexpr int kColumn = 6;
    // The only clear in the test. A step that is discarded must leave this black in its column.
    device().Clear(kClearTarget, kBlack, 1.0f, 0);
    for (int i = 0; i < std::ssize(steps); ++i) {
        const Step& step = steps[i];
        device().SetRenderState(RenderState::AlphaTestEnable, step.alphaTest ? 1 : 0);
        // Unpacks the colour into the red, green, blue, alpha order of a register. It is written
        // at every step, though only the Register steps read it.
        const float rgba[4] = {static_cast<float>(Channel(step.colour, 16)) / 255.0f,
                               static_cast<float>(Channel(step.colour, 8)) / 255.0f,
                               static_cast<float>(Channel(step.colour, 0)) / 255.0f,
                               static_cast<float>(Channel(step.colour, 24)) / 255.0f};
        device().SetPixelShaderConstants(0, rgba, 1);
        const bool fixed = step.source == Colour::FixedFunction;
        device().SetVertexShader(fixed ? nullptr : m_vertex.get());
        device().SetPixelShader(
            fixed ? nullptr : (step.source == Colour::Register ? registerColour.get() : m_pixel.get()));
        // Turns pixel columns into clip space: for step 1, 6 / 32 - 1 = -0.8125, which is the left
        // edge of column 6.
        const float left = static_cast<float>(i * kColumn) / 32.0f - 1.0f;
        const float right = static_cast<float>((i + 1) * kColumn) / 32.0f - 1.0f;
        ASSERT_TRUE(
            DrawColoured(device(), *m_declaration, ClipQuad(left, 1.0f, right, -1.0f, 0.5f, step.colour)));
    }
    // Read once after the last draw, so no readback comes between two steps and disturbs the
    // sequence under test.
    const std::vector<Color32> pixels = context().ReadTarget();
    for (int i = 0; i < std::ssize(steps); ++i) {
        // Takes the middle of each column on row 32. For step 1 the index is 32 * 64 + 6 + 3 =
        // 2057.
        EXPECT_EQ(pixels[static_cast<std::size_t>(32 * 64 + i * kColumn + kColumn / 2)],
                  steps[i].drawn ? steps[i].colour : kBlack)
            << "step " << i;
    }
    EXPECT_EQ(device().FallbackDrawCount(), 0);
}

TEST_F(StatesTest, DepthWriteOffKeepsTheDepthBufferAndColourWritesMask) {
    device().SetRenderState(RenderState::ZEnable, 1);
    // Depth starts at 1.0, the far end, so both quads below could pass were nothing written in
    // between.
    device().Clear(kClearTarget | kClearDepth, kBlack, 1.0f, 0);
    device().SetRenderState(RenderState::ZWriteEnable, 0);
    Draw(kRed);
    device().SetRenderState(RenderState::ZWriteEnable, 1);
    // Nothing was written at 0.5, so a quad behind it still passes.
    device().SetVertexShader(m_vertex.get());
    // Had the red quad written its depth of 0.5, this one at 0.7 would be rejected and the pixel
    // would stay red.
    ASSERT_TRUE(DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.7f, kGreen)));
    EXPECT_EQ(context().PixelAt(8, 8), kGreen);
    device().SetRenderState(RenderState::ColorWriteEnable, kColorWriteRed | kColorWriteAlpha);
    // Always keeps depth from deciding the outcome, so the result depends on the colour mask
    // alone.
    device().SetRenderState(RenderState::ZFunction, static_cast<std::uint32_t>(Compare::Always));
    Draw(0xFFFF00FFu);
    // Red and alpha come from the new colour 0xFFFF00FF, while green and blue keep the 0xFF and
    // 0x00 of the green quad.
    EXPECT_EQ(context().PixelAt(8, 8), 0xFFFFFF00u);
}

TEST_F(StatesTest, EachDepthComparisonTakesItsDirect3DNumber) {
    struct Case {
        Compare function;
        bool nearerDrawn, equalDrawn, fartherDrawn;
    };
    const Case cases[] = {
        {Compare::Never, false, false, false},      {Compare::Less, true, false, false},
        {Compare::Equal, false, true, false},       {Compare::LessEqual, true, true, false},
        {Compare::Greater, false, false, true},     {Compare::NotEqual, true, false, true},
        {Compare::GreaterEqual, false, true, true}, {Compare::Always, true, true, true},
    };
    device().SetRenderState(RenderState::ZEnable, 1);
    device().SetVertexShader(m_vertex.get());
    device().SetPixelShader(m_pixel.get());
    for (const Case& c : cases) {
        // The first quad lies at 0.5, so these depths are nearer, equal and farther. Between them
        // they tell all eight functions apart: LessEqual, for one, passes the first two only.
        const std::pair<float, bool> second[] = {
            {0.3f, c.nearerDrawn}, {0.5f, c.equalDrawn}, {0.7f, c.fartherDrawn}};
        for (const auto& [depth, drawn] : second) {
            device().Clear(kClearTarget | kClearDepth, kBlack, 1.0f, 0);
            // The first quad must be written whatever function the last round left set, and Always
            // ensures that. It puts 0.5 in the depth buffer for the second quad to meet.
            device().SetRenderState(RenderState::ZFunction, static_cast<std::uint32_t>(Compare::Always));
            ASSERT_TRUE(
                DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kRed)));
            device().SetRenderState(RenderState::ZFunction, static_cast<std::uint32_t>(c.function));
            ASSERT_TRUE(
                DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, depth, kGreen)));
            EXPECT_EQ(context().PixelAt(8, 8), drawn ? kGreen : kRed)
                << "function " << static_cast<int>(c.function) << ", second quad at " << depth;
        }
    }
}

TEST_F(StatesTest, DepthBiasMovesADrawByThatFractionOfTheDepthRange) {
    struct Case {
        float bias;
        bool drawn;
    };
    // The second quad lies 0.01 behind the first and passes Less only when
    // its bias brings it nearer than 0.5.
    const Case cases[] = {{0.0f, false}, {-0.005f, false}, {-0.02f, true}};
    device().SetRenderState(RenderState::ZEnable, 1);
    device().SetRenderState(RenderState::ZFunction, static_cast<std::uint32_t>(Compare::Less));
    device().SetVertexShader(m_vertex.get());
    device().SetPixelShader(m_pixel.get());
    for (const Case& c : cases) {
        device().Clear(kClearTarget | kClearDepth, kBlack, 1.0f, 0);
        // The state outlives the draw, so the bias of the previous case is removed before the
        // reference quad is drawn.
        device().SetRenderState(RenderState::DepthBias, 0);
        ASSERT_TRUE(DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kRed)));
        // Render states are 32-bit words, so the float goes in as its bit pattern. A numeric
        // conversion would lose the fraction.
        device().SetRenderState(RenderState::DepthBias, std::bit_cast<std::uint32_t>(c.bias));
        ASSERT_TRUE(
            DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.51f, kGreen)));
        EXPECT_EQ(context().PixelAt(8, 8), c.drawn ? kGreen : kRed) << "bias " << c.bias;
    }
}

TEST_F(StatesTest, RegisterFilesStaySetAcrossShaderChanges) {
    auto fromPixelRegister = device().CreatePixelShader("pc3", "void main() { o_Color = pc[3]; }\n");
    auto offsetByVertexRegister = device().CreateVertexShader("vc5",
                                                              "void main() {\n"
                                                              "    gl_Position = a_Position + vc[5];\n"
                                                              "    v_Color0 = a_Color0;\n"
                                                              "}\n");
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float shiftRight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    // Set before any of the shaders that read them is bound.
    device().SetPixelShaderConstants(3, green, 1);
    // One unit in clip x is half the target width, 32 pixels.
    device().SetVertexShaderConstants(5, shiftRight, 1);

    device().Clear(kClearTarget, kBlack, 1.0f, 0);
    Draw(kRed, m_vertex.get(), fromPixelRegister.get());
    EXPECT_EQ(context().PixelAt(4, 32), kGreen);
    // A different pair reads the same files.
    device().Clear(kClearTarget, kBlack, 1.0f, 0);
    device().SetVertexShader(offsetByVertexRegister.get());
    // The quad spans clip x from -1 to 0 and the register moves it to 0 to 1, so column 4 must
    // stay black and column 60 be covered. It comes out green, not its own red, because the pixel
    // shader of the earlier draw is still bound.
    ASSERT_TRUE(DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 0.0f, -1.0f, 0.5f, kRed)));
    EXPECT_EQ(context().PixelAt(4, 32), kBlack);
    EXPECT_EQ(context().PixelAt(60, 32), kGreen);
    // Back to the first pair, and to a pair that reads nothing: still set.
    Draw(kBlue, m_vertex.get(), m_pixel.get());
    Draw(kRed, m_vertex.get(), fromPixelRegister.get());
    EXPECT_EQ(context().PixelAt(4, 32), kGreen);
    float back[8] = {};
    // Reads two registers, 3 and 4. back[1] is the green of register 3, and back[4] is the first
    // float of register 4, which this test never sets.
    device().GetPixelShaderConstants(3, back, 2);
    EXPECT_EQ(back[1], 1.0f);
    EXPECT_EQ(back[4], 0.0f);
    EXPECT_EQ(device().FallbackDrawCount(), 0);
}

TEST_F(StatesTest, SamplerRegistersBindByNumberAndSamplerStatesBelongToTheRegister) {
    auto texture = device().CreateTexture(2, 1, 1, Format::A8R8G8B8, Usage::Default);
    const std::uint32_t texels[2] = {kRed, kBlue};
    ASSERT_TRUE(texture->Upload(0, CubeFace::PositiveX, texels, 8, 8));
    // The number in the sampler's name is the link to SetTexture(5). The texture coordinate
    // arrives through the vertex colour, so no declaration with texture coordinates is needed.
    auto sampleS5 = device().CreatePixelShader("s5",
                                               "uniform sampler2D s5;\n"
                                               "void main() { o_Color = texture(s5, v_Color0.xy); }\n");
    device().SetTexture(5, texture.get());
    // u = 0.5 sits between the texels: point picks the right one, linear mixes them.
    const Color32 middle = ColorFromFloats(0.5f, 0.5f, 0.0f, 1.0f);
    // The coordinate is constant across the quad, so the texture counts as magnified and MagFilter
    // is the state that decides.
    device().SetSamplerState(5, SamplerState::MagFilter, static_cast<std::uint32_t>(TextureFilter::Point));
    Draw(middle, m_vertex.get(), sampleS5.get());
    const Color32 point = context().PixelAt(8, 8);
    device().SetSamplerState(5, SamplerState::MagFilter, static_cast<std::uint32_t>(TextureFilter::Linear));
    Draw(middle, m_vertex.get(), sampleS5.get());
    const Color32 linear = context().PixelAt(8, 8);
    // Either texel is accepted, because the coordinate lies at their border and passes through
    // 8-bit colour. What matters is that the result is not a mix, whereas linear filtering must
    // show both red and blue at about half.
    EXPECT_TRUE(point == kRed || point == kBlue) << std::hex << point;
    EXPECT_TRUE(Channel(linear, 16) > 100 && Channel(linear, 0) > 100) << std::hex << linear;
    EXPECT_EQ(device().GetSamplerState(5, SamplerState::MagFilter), 2u);
    // Register 4 was never touched and still reads 1, so the filter set on register 5 did not
    // spread.
    EXPECT_EQ(device().GetSamplerState(4, SamplerState::MagFilter), 1u);
    device().SetTexture(5, nullptr);
}

TEST_F(StatesTest, AnUnknownShaderFallsBackCountsItsDrawsAndWarnsOnce) {
    // The warning count is shared beyond this test, so it is reset before exact numbers are
    // expected.
    os::ResetWarningsForTests();
    auto missing = LoadPixelShader(device(), L"Shaders/No Such Shader.psh");
    // A missing file still yields a shader object that can be bound; IsFallback is how a caller
    // can tell.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->IsFallback());
    EXPECT_EQ(os::WarningCount(), 1);
    // A second load of the same path must not warn again, so the count stays at 1.
    auto again = LoadPixelShader(device(), L"Shaders/No Such Shader.psh");
    EXPECT_EQ(os::WarningCount(), 1);

    EXPECT_EQ(device().FallbackDrawCount(), 0);
    device().Clear(kClearTarget, kBlack, 1.0f, 0);
    Draw(kGreen, m_vertex.get(), missing.get());
    Draw(kGreen, m_vertex.get(), missing.get());
    // The stand-in draws the vertex colour (no texture on stage 0).
    EXPECT_EQ(context().PixelAt(8, 8), kGreen);
    EXPECT_EQ(device().FallbackDrawCount(), 2);
    // Fixed function chosen on purpose (no shader) is not a fallback.
    Draw(kRed, nullptr, nullptr);
    Draw(kRed, m_vertex.get(), m_pixel.get());
    EXPECT_EQ(device().FallbackDrawCount(), 2);
}

TEST_F(StatesTest, ASourceThatDoesNotCompileFallsBackWithOneWarning) {
    os::ResetWarningsForTests();
    auto broken =
        device().CreateVertexShader("Broken.vsh", "void main() { gl_Position = undefinedThing; }\n");
    EXPECT_TRUE(broken->IsFallback());
    EXPECT_EQ(broken->Name(), "Broken.vsh");
    EXPECT_EQ(os::WarningCount(), 1);
    Draw(kRed, broken.get(), m_pixel.get());
    EXPECT_EQ(device().FallbackDrawCount(), 1);
}

TEST_F(StatesTest, FixedFunctionModulatesStageZeroWithTheVertexColour) {
    auto texture = device().CreateTexture(1, 1, 1, Format::A8R8G8B8, Usage::Default);
    const std::uint32_t texel = 0xFF808080u;
    ASSERT_TRUE(texture->Upload(0, CubeFace::PositiveX, &texel, 4, 4));
    device().SetTexture(0, texture.get());
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device().SetVertexShaderConstants(8, identity, 4);
    // Cyan times mid grey: 0xFF * 0x80 / 0xFF = 0x80 in green and blue, while red stays 0.
    Draw(0xFF00FFFFu, nullptr, nullptr);
    EXPECT_TRUE(Near(context().PixelAt(8, 8), 0xFF008080u)) << std::hex << context().PixelAt(8, 8);
    device().SetTexture(0, nullptr);
    // With no texture on the stage the vertex colour comes through unchanged, so the comparison
    // can be exact.
    Draw(0xFF00FFFFu, nullptr, nullptr);
    EXPECT_EQ(context().PixelAt(8, 8), 0xFF00FFFFu);
}

TEST_F(StatesTest, AStateBlockPutsBackWhatItSaved) {
    device().SetRenderState(RenderState::CullMode, static_cast<std::uint32_t>(Cull::None));
    device().SetRenderState(RenderState::AlphaBlendEnable, 1);
    device().SetSamplerState(3, SamplerState::AddressU, static_cast<std::uint32_t>(TextureAddress::Clamp));
    device().SetViewport(Viewport{1, 2, 30, 40, 0.0f, 1.0f});
    device().SetPixelShader(m_pixel.get());
    // Everything set above is captured here, and each of those five settings is then changed, so
    // one that Apply failed to restore would show up below.
    const StateBlock saved = StateBlock::Capture(device());
    device().SetRenderState(RenderState::CullMode, static_cast<std::uint32_t>(Cull::Clockwise));
    device().SetRenderState(RenderState::AlphaBlendEnable, 0);
    device().SetSamplerState(3, SamplerState::AddressU, static_cast<std::uint32_t>(TextureAddress::Wrap));
    device().SetViewport(Viewport{0, 0, 8, 8, 0.0f, 1.0f});
    device().SetPixelShader(nullptr);
    saved.Apply(device());
    // The expected values are the plain numbers behind Cull::None and, further down,
    // TextureAddress::Clamp, so the enumerators' numbering is checked too.
    EXPECT_EQ(device().GetRenderState(RenderState::CullMode), 1u);
    EXPECT_EQ(device().GetRenderState(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(device().GetSamplerState(3, SamplerState::AddressU), 3u);
    EXPECT_EQ(device().GetViewport(), (Viewport{1, 2, 30, 40, 0.0f, 1.0f}));
    EXPECT_EQ(device().GetPixelShader(), m_pixel.get());
    // The block keeps its own copy: the change to CullMode after the capture did not reach it.
    EXPECT_EQ(saved.RenderStateValue(RenderState::CullMode), 1u);
}

TEST_F(StatesTest, ScissorTestLimitsDraws) {
    // Cleared before the scissor test is switched on, so the whole target starts out black.
    device().Clear(kClearTarget, kBlack, 1.0f, 0);
    // Right and bottom are exclusive: the rectangle takes columns 10 to 29 and rows 20 to 24. The
    // checks below take two opposite corners inside it and then one pixel beyond the right, bottom
    // and left edges.
    device().SetScissorRect(Rect{10, 20, 30, 25});
    device().SetRenderState(RenderState::ScissorTestEnable, 1);
    Draw(kRed);
    EXPECT_EQ(context().PixelAt(10, 20), kRed);
    EXPECT_EQ(context().PixelAt(29, 24), kRed);
    EXPECT_EQ(context().PixelAt(30, 24), kBlack);
    EXPECT_EQ(context().PixelAt(29, 25), kBlack);
    EXPECT_EQ(context().PixelAt(9, 20), kBlack);
}

}  // namespace
}  // namespace platform::gfx::testing
