// The conventions the device owns, proven by drawing and reading pixels back
// on the real GL device: orientation, winding, depth range, the single
// rasterisation rule and the clear colour.

#include <gtest/gtest.h>

#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace platform::gfx::testing {
namespace {

// Each convention is checked with clip control and with the vertex-stage
// depth fix-up that drivers without clip control use.
class ConventionsTest : public ::testing::TestWithParam<bool> {
protected:
    // Each test starts from a black 32x32 target with depth cleared to 1 and the depth test off.
    // The fallback checks stop a test early if a shader did not compile, since its pixels would
    // then come from the fixed-function path.
    void SetUp() override {
        m_context = GLTestContext::Create(kSize, kSize, GetParam());
        ASSERT_NE(m_context, nullptr);
        Device& d = device();
        m_declaration = d.CreateVertexDeclaration(kColourElements);
        m_preTransformed = d.CreateVertexDeclaration(kPreTransformedElements);
        m_vertex = d.CreateVertexShader("pass-through", kPassThroughVertex);
        m_pixel = d.CreatePixelShader("vertex colour", kVertexColourPixel);
        ASSERT_FALSE(m_vertex->IsFallback());
        ASSERT_FALSE(m_pixel->IsFallback());
        d.SetRenderState(RenderState::ZEnable, 0);
        d.Clear(kClearTarget | kClearDepth, kBlack, 1.0f, 0);
    }

    void TearDown() override {
        // TearDown runs even when SetUp stopped at a null context. A count of 0 proves that no
        // draw in the test quietly used the fallback path.
        if (m_context != nullptr) {
            EXPECT_EQ(device().FallbackDrawCount(), 0);
        }
        // Shaders and declarations came from the context's device, so they go before the context
        // does.
        m_vertex.reset();
        m_pixel.reset();
        m_declaration.reset();
        m_preTransformed.reset();
        m_context.reset();
    }

    Device& device() { return m_context->GetDevice(); }

    // ASSERT_TRUE leaves only this helper when it fails: the calling test is marked as failed but
    // runs on.
    void DrawClip(const std::vector<ColourVertex>& vertices) {
        device().SetVertexShader(m_vertex.get());
        device().SetPixelShader(m_pixel.get());
        ASSERT_TRUE(DrawColoured(device(), *m_declaration, vertices));
    }

    // The tests also write this size as plain numbers, such as the 32.0 in the "pixels" shader,
    // the rectangle list and the sampled positions, so changing it means changing those too.
    static constexpr int kSize = 32;
    // Declared first and so destroyed last, after the objects its device made.
    std::unique_ptr<GLTestContext> m_context;
    std::unique_ptr<VertexDeclaration> m_declaration;
    std::unique_ptr<VertexDeclaration> m_preTransformed;
    std::unique_ptr<VertexShader> m_vertex;
    std::unique_ptr<PixelShader> m_pixel;
};

TEST_P(ConventionsTest, ClipSpaceUpIsTheTopRowOfTheBackBuffer) {
    // The quad spans y from 1 down to 0 in clip space, the upper half, which should be rows 0 to
    // 15. Row 2 must be red and row 29 still black.
    DrawClip(ClipQuad(-1.0f, 1.0f, 1.0f, 0.0f, 0.5f, kRed));
    EXPECT_EQ(m_context->PixelAt(5, 2), kRed);
    EXPECT_EQ(m_context->PixelAt(5, kSize - 3), kBlack);
}

TEST_P(ConventionsTest, ClipSpaceUpIsTheTopRowOfARenderTargetAndItsTextureV0) {
    Device& d = device();
    auto target = d.CreateTexture(kSize, kSize, 1, Format::A8R8G8B8, Usage::RenderTarget);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(d.SetRenderTarget(0, target->Level(0)));
    d.Clear(kClearTarget, kBlack, 1.0f, 0);
    DrawClip(ClipQuad(-1.0f, 1.0f, 1.0f, 0.0f, 0.5f, kRed));
    std::vector<Color32> pixels;
    ASSERT_TRUE(d.ReadPixels(target->Level(0), Rect{0, 0, kSize, kSize}, pixels));
    // ReadPixels returns rows from the top without padding, so the pixel at x, y is at y * kSize +
    // x: row 2 is index 69, row 29 index 933.
    EXPECT_EQ(pixels[2 * kSize + 5], kRed);
    EXPECT_EQ(pixels[(kSize - 3) * kSize + 5], kBlack);

    // Sampled at v = 0.1 the target shows its top (red), at v = 0.9 its bottom.
    ASSERT_TRUE(d.SetRenderTarget(0, d.BackBuffer()));
    // Blue appears nowhere in the texture, so a red or black pixel below can only have come from
    // sampling it.
    d.Clear(kClearTarget, kBlue, 1.0f, 0);
    auto sampler = d.CreatePixelShader("sample s0",
                                       "uniform sampler2D s0;\n"
                                       "void main() { o_Color = texture(s0, v_Color0.xy); }\n");
    d.SetTexture(0, target.get());
    d.SetPixelShader(sampler.get());
    d.SetVertexShader(m_vertex.get());
    // The colour channels carry the texture coordinates: red = u, green = v.
    const Color32 top = ColorFromFloats(0.5f, 0.1f, 0.0f, 1.0f);
    const Color32 bottom = ColorFromFloats(0.5f, 0.9f, 0.0f, 1.0f);
    ASSERT_TRUE(DrawColoured(d, *m_declaration, ClipQuad(-1.0f, 1.0f, 0.0f, -1.0f, 0.5f, top)));
    ASSERT_TRUE(DrawColoured(d, *m_declaration, ClipQuad(0.0f, 1.0f, 1.0f, -1.0f, 0.5f, bottom)));
    EXPECT_EQ(m_context->PixelAt(3, 16), kRed);
    EXPECT_EQ(m_context->PixelAt(kSize - 3, 16), kBlack);
    // Unbound before the local texture is destroyed at the end of the test.
    d.SetTexture(0, nullptr);
}

TEST_P(ConventionsTest, ClockwiseFacesTheViewerAndCounterClockwiseIsCulledByDefault) {
    // The cull mode names the winding that is thrown away, so each case expects the other one to
    // be drawn, and None expects both.
    struct Case {
        Cull cull;
        bool clockwiseDrawn;
        bool counterClockwiseDrawn;
    };
    const Case cases[] = {
        {Cull::CounterClockwise, true, false},
        {Cull::Clockwise, false, true},
        {Cull::None, true, true},
    };
    // Left half: clockwise on screen (up the left edge, then right);
    // right half: the same triangle's vertices in the other order.
    const std::vector<ColourVertex> clockwise = {
        {-1.0f, -1.0f, 0.5f, 1.0f, kRed}, {-1.0f, 1.0f, 0.5f, 1.0f, kRed}, {0.0f, 1.0f, 0.5f, 1.0f, kRed}};
    // Goes from bottom left to top right to top left. Both triangles fill the upper left of their
    // half, where the pixels checked below lie: 2,4 and 18,4.
    const std::vector<ColourVertex> counterClockwise = {{0.0f, -1.0f, 0.5f, 1.0f, kGreen},
                                                        {1.0f, 1.0f, 0.5f, 1.0f, kGreen},
                                                        {0.0f, 1.0f, 0.5f, 1.0f, kGreen}};
    // Checked before the loop sets the mode, as this is the device's default.
    EXPECT_EQ(device().GetRenderState(RenderState::CullMode),
              static_cast<std::uint32_t>(Cull::CounterClockwise));
    for (const Case& c : cases) {
        device().Clear(kClearTarget, kBlack, 1.0f, 0);
        device().SetRenderState(RenderState::CullMode, static_cast<std::uint32_t>(c.cull));
        DrawClip(clockwise);
        DrawClip(counterClockwise);
        EXPECT_EQ(m_context->PixelAt(2, 4), c.clockwiseDrawn ? kRed : kBlack) << static_cast<int>(c.cull);
        EXPECT_EQ(m_context->PixelAt(kSize / 2 + 2, 4), c.counterClockwiseDrawn ? kGreen : kBlack)
            << static_cast<int>(c.cull);
    }
}

TEST_P(ConventionsTest, DepthRunsFromZeroToOneAndTheTestKeepsTheNearer) {
    Device& d = device();
    // SetUp turned the depth test off; the buffer still holds the 1.0 it was cleared to. With GL's
    // own depth range of -1 to 1 the quad at -0.25 would be inside and show red.
    d.SetRenderState(RenderState::ZEnable, 1);
    // Depth below 0 lies in front of the near plane and is clipped, as in Direct3D.
    DrawClip(ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, -0.25f, kRed));
    EXPECT_EQ(m_context->PixelAt(16, 16), kBlack);
    // Depth 0 and 1 are both inside.
    DrawClip(ClipQuad(-1.0f, 1.0f, 0.0f, -1.0f, 0.0f, kGreen));
    EXPECT_EQ(m_context->PixelAt(4, 16), kGreen);
    d.Clear(kClearDepth, 0, 1.0f, 0);
    DrawClip(ClipQuad(0.0f, 1.0f, 1.0f, -1.0f, 0.999f, kBlue));
    EXPECT_EQ(m_context->PixelAt(28, 16), kBlue);

    // LessEqual: a farther quad leaves the nearer one, a nearer one replaces it.
    d.Clear(kClearTarget | kClearDepth, kBlack, 1.0f, 0);
    // Red stores 0.5, so green at 0.6 has to fail and blue at 0.4 has to pass.
    DrawClip(ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kRed));
    DrawClip(ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.6f, kGreen));
    EXPECT_EQ(m_context->PixelAt(16, 16), kRed);
    DrawClip(ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.4f, kBlue));
    EXPECT_EQ(m_context->PixelAt(16, 16), kBlue);

    // A cleared depth of 0.45 lets 0.4 through and stops 0.5.
    d.Clear(kClearTarget | kClearDepth, kBlack, 0.45f, 0);
    // The quads cover separate halves, so neither can affect the other's depth: 0.5 fails against
    // 0.45 and leaves the left black, 0.4 passes on the right.
    DrawClip(ClipQuad(-1.0f, 1.0f, 0.0f, -1.0f, 0.5f, kRed));
    DrawClip(ClipQuad(0.0f, 1.0f, 1.0f, -1.0f, 0.4f, kGreen));
    EXPECT_EQ(m_context->PixelAt(4, 16), kBlack);
    EXPECT_EQ(m_context->PixelAt(28, 16), kGreen);
}

TEST_P(ConventionsTest, ARectangleCoversExactlyItsPixels) {
    // Both offsets must fill the same pixels. By Direct3D 9's rule pixel centres lie at integers:
    // for x = 3 and w = 7 the edges 3 and 10 take in centre 3 and leave out 10, and the edges 2.5
    // and 9.5 also hold centres 3 to 9. GL puts centres at halves, where 2.5 and 9.5 would fall
    // exactly on the centres of pixels 2 and 9.
    struct Case {
        int x, y, w, h;
        float offset;  // 0: corners at integers; -0.5: at pixel edges as Direct3D 9 shaders place them
        bool preTransformed;
    };
    const Case cases[] = {
        {3, 5, 7, 4, 0.0f, true},     {3, 5, 7, 4, -0.5f, true},   {0, 0, 1, 1, 0.0f, true},
        {10, 2, 1, 9, -0.5f, true},   {3, 5, 7, 4, 0.0f, false},   {3, 5, 7, 4, -0.5f, false},
        {0, 0, 32, 32, -0.5f, false}, {31, 31, 1, 1, 0.0f, false},
    };
    // Pixel coordinates to clip space for the vertex-shader path.
    auto pixels =
        device().CreateVertexShader("pixels",
                                    "void main() {\n"
                                    "    vec2 p = a_Position.xy / vec2(32.0);\n"
                                    "    gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.5, 1.0);\n"
                                    "    v_Color0 = a_Color0;\n"
                                    "}\n");
    for (const Case& c : cases) {
        device().Clear(kClearTarget, kBlack, 1.0f, 0);
        // A null vertex shader takes the pre-transformed path, where positions are already in
        // pixels. The "pixels" shader gets the same vertices and converts them itself: x = 16
        // becomes 0, and y = 0 becomes 1, the top.
        device().SetVertexShader(c.preTransformed ? nullptr : pixels.get());
        device().SetPixelShader(m_pixel.get());
        const float left = static_cast<float>(c.x) + c.offset;
        const float top = static_cast<float>(c.y) + c.offset;
        ASSERT_TRUE(DrawColoured(
            device(), *m_preTransformed,
            PixelRectangle(left, top, left + static_cast<float>(c.w), top + static_cast<float>(c.h), kRed)));
        const std::vector<Color32> target = m_context->ReadTarget();
        // The whole target is compared, so a missing pixel and one drawn outside the rectangle
        // both count, and a bad case gives one message instead of many.
        int wrong = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                wrong += target[y * kSize + x] != (inside ? kRed : kBlack) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "rectangle " << c.x << "," << c.y << " " << c.w << "x" << c.h << " offset "
                            << c.offset << (c.preTransformed ? " pre-transformed" : " vertex shader");
    }
}

TEST_P(ConventionsTest, ClearTruncatesEachChannelToEightBits) {
    // 0.5 * 255 is 127.5 and 0.25 * 255 is 63.75, which truncate to 0x7F and 0x3F; rounding would
    // give 0x80 and 0x40.
    device().Clear(kClearTarget, ColorFromFloats(0.5f, 0.25f, 1.0f, 1.0f), 1.0f, 0);
    EXPECT_EQ(m_context->PixelAt(0, 0), 0xFF7F3FFFu);
    EXPECT_EQ(ColorFromFloats(0.5f, 0.5f, 0.5f, 0.5f), 0x7F7F7F7Fu);
    // Values outside 0 to 1 are clamped first: -1 gives 00 and 2 gives FF. 0.999 * 255 is 254.7,
    // hence FE.
    EXPECT_EQ(ColorFromFloats(-1.0f, 2.0f, 0.999f, 1.0f), 0xFF00FFFEu);
    // Clear turns the bytes back into floats, so this shows that 0x7F survives the trip in all
    // four channels, alpha included.
    device().Clear(kClearTarget, ColorFromFloats(0.5f, 0.5f, 0.5f, 0.5f), 1.0f, 0);
    EXPECT_EQ(m_context->PixelAt(31, 31), 0x7F7F7F7Fu);
}

TEST_P(ConventionsTest, ClearCoversTheViewportAndTheScissorRectangle) {
    Device& d = device();
    // Covers columns 4 to 13 and rows 6 to 13. The checks take its first and last pixel and then
    // neighbours one step outside the left, right and bottom edges.
    d.SetViewport(Viewport{4, 6, 10, 8, 0.0f, 1.0f});
    d.Clear(kClearTarget, kRed, 1.0f, 0);
    EXPECT_EQ(m_context->PixelAt(4, 6), kRed);
    EXPECT_EQ(m_context->PixelAt(13, 13), kRed);
    EXPECT_EQ(m_context->PixelAt(3, 6), kBlack);
    EXPECT_EQ(m_context->PixelAt(14, 13), kBlack);
    EXPECT_EQ(m_context->PixelAt(13, 14), kBlack);
    // Overlaps the viewport only in columns 4 to 7 and rows 6 to 7, so 7,7 turns green while 8,7
    // keeps the red of the clear before.
    d.SetScissorRect(Rect{0, 0, 8, 8});
    d.SetRenderState(RenderState::ScissorTestEnable, 1);
    d.Clear(kClearTarget, kGreen, 1.0f, 0);
    EXPECT_EQ(m_context->PixelAt(7, 7), kGreen);
    EXPECT_EQ(m_context->PixelAt(8, 7), kRed);
    // Colour writes off do not stop a clear.
    d.SetRenderState(RenderState::ScissorTestEnable, 0);
    d.SetRenderState(RenderState::ColorWriteEnable, 0);
    d.Clear(kClearTarget, kBlue, 1.0f, 0);
    EXPECT_EQ(m_context->PixelAt(8, 7), kBlue);
}

TEST_P(ConventionsTest, UserClipPlaneZeroCutsWhereItIsEnabled) {
    Device& d = device();
    // Keep x >= 0 in clip space: the right half.
    d.SetClipPlane(0, math::Plane{1.0f, 0.0f, 0.0f, 0.0f});
    // The state is a bit mask with one bit for each plane; 1 enables plane 0.
    d.SetRenderState(RenderState::ClipPlaneEnable, 1);
    DrawClip(ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kRed));
    EXPECT_EQ(m_context->PixelAt(4, 16), kBlack);
    EXPECT_EQ(m_context->PixelAt(28, 16), kRed);
    // The plane stays set but is no longer enabled, so green must reach the left half too.
    d.SetRenderState(RenderState::ClipPlaneEnable, 0);
    DrawClip(ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kGreen));
    EXPECT_EQ(m_context->PixelAt(28, 16), kGreen);
    EXPECT_EQ(m_context->PixelAt(4, 16), kGreen);
}

// Runs each test twice. The flag goes to GLTestContext::Create in SetUp, and the names below show
// in a failure which depth path was in use.
INSTANTIATE_TEST_SUITE_P(DepthPaths, ConventionsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("DepthFixup") : std::string("ClipControl");
                         });

}  // namespace
}  // namespace platform::gfx::testing
