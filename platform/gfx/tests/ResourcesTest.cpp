// Buffers, declarations over two streams, textures and surfaces on the real
// GL device.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace platform::gfx::testing {
namespace {

// Puts buffers, vertex declarations, textures, render targets and scene calls through the GL
// device, and judges each by what comes back: a locked region, a refused call, or pixels read from
// a target. The fixture binds one pass-through shader pair, turns depth off and clears to black,
// so a drawing test adds only its own streams and declaration. Most tests pair a call that must
// work with a neighbour just outside the limits that must return false or null. The pixel
// positions rely on a back buffer 64 pixels wide, where clip x = 0 falls at column 32.
class ResourcesTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_vertex = device().CreateVertexShader("pass-through", kPassThroughVertex);
        m_pixel = device().CreatePixelShader("vertex colour", kVertexColourPixel);
        device().SetVertexShader(m_vertex.get());
        device().SetPixelShader(m_pixel.get());
        // With depth testing off, clearing the colour alone is enough: whatever the depth buffer
        // holds cannot reject a test's quads.
        device().SetRenderState(RenderState::ZEnable, 0);
        device().Clear(kClearTarget, kBlack, 1.0f, 0);
    }
    void TearDown() override {
        EXPECT_EQ(device().FallbackDrawCount(), 0);
        // The shaders go before the base class tears down, the reverse of SetUp. A test may
        // already have reset one of them, and resetting an empty pointer does nothing.
        m_vertex.reset();
        m_pixel.reset();
        GLTest::TearDown();
    }

    // Copies the values to the start of the buffer through one Lock and Unlock pair. The buffer
    // must hold at least values.size() * sizeof(T) bytes, as nothing here checks it. A failed
    // ASSERT leaves only this helper, so the calling test carries on with an unfilled buffer.
    template <typename T>
    static void Fill(auto& buffer, const std::vector<T>& values) {
        void* bits = buffer.Lock();
        ASSERT_NE(bits, nullptr);
        std::memcpy(bits, values.data(), values.size() * sizeof(T));
        buffer.Unlock();
    }

    std::unique_ptr<VertexShader> m_vertex;
    std::unique_ptr<PixelShader> m_pixel;
};

// Four corners of a quad, left half red, right half green (two quads of 4).
std::vector<ColourVertex> TwoQuads() {
    // Each group of four runs top left, top right, bottom right, bottom left. That order suits
    // both the indices 0,1,2 / 0,2,3 and a triangle fan, so the tests share it. Vertices 0 to 3
    // cover columns 0 to 31, and 4 to 7 cover columns 32 to 63.
    return {{-1.0f, 1.0f, 0.5f, 1.0f, kRed},   {0.0f, 1.0f, 0.5f, 1.0f, kRed},
            {0.0f, -1.0f, 0.5f, 1.0f, kRed},   {-1.0f, -1.0f, 0.5f, 1.0f, kRed},
            {0.0f, 1.0f, 0.5f, 1.0f, kGreen},  {1.0f, 1.0f, 0.5f, 1.0f, kGreen},
            {1.0f, -1.0f, 0.5f, 1.0f, kGreen}, {0.0f, -1.0f, 0.5f, 1.0f, kGreen}};
}

TEST_F(ResourcesTest, IndexedDrawsUseSixteenAndThirtyTwoBitIndicesWithABaseVertex) {
    auto vertices = device().CreateVertexBuffer(8 * sizeof(ColourVertex), BufferUsage::Static);
    Fill(*vertices, TwoQuads());
    auto declaration = device().CreateVertexDeclaration(kColourElements);
    device().SetVertexDeclaration(declaration.get());
    device().SetStreamSource(0, vertices.get(), 0, sizeof(ColourVertex));
    for (IndexFormat format : {IndexFormat::Index16, IndexFormat::Index32}) {
        // The target is cleared on each pass, or the green left by the 16-bit pass would hide a
        // 32-bit draw that did nothing.
        device().Clear(kClearTarget, kBlack, 1.0f, 0);
        const bool wide = format == IndexFormat::Index32;
        // Six indices take 12 bytes at 16 bits and 24 bytes at 32 bits. The element type given to
        // Fill below has to match the format chosen here.
        auto indices =
            device().CreateIndexBuffer(std::size_t{6} * (wide ? 4 : 2), format, BufferUsage::Static);
        if (wide) {
            Fill(*indices, std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
        } else {
            Fill(*indices, std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3});
        }
        device().SetIndices(indices.get());
        // Base vertex 4 draws the second quad with the first quad's indices.
        ASSERT_TRUE(device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 4, 0, 4, 0, 2));
        // Indices 0 to 3 plus the base vertex 4 reach vertices 4 to 7, so only the right half may
        // change. Were the base ignored, column 4 would turn red and column 60 would stay black.
        EXPECT_EQ(context().PixelAt(4, 32), kBlack);
        EXPECT_EQ(context().PixelAt(60, 32), kGreen);
        // Reading past the end of the index buffer is refused.
        EXPECT_FALSE(device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 3, 2));
        // The index buffer belongs to this pass of the loop and is destroyed at its end, so it is
        // unbound while it still exists.
        device().SetIndices(nullptr);
    }
}

// Locks a filled buffer again, changes half of it in place and draws both halves, so one test
// covers reading back, partial rewriting and what the draw then sees.
TEST_F(ResourcesTest, ALockReturnsWhatWasWrittenAndDynamicBuffersRefill) {
    auto vertices = device().CreateVertexBuffer(8 * sizeof(ColourVertex), BufferUsage::Dynamic);
    Fill(*vertices, TwoQuads());
    auto* bits = static_cast<ColourVertex*>(vertices->Lock());
    ASSERT_NE(bits, nullptr);
    // A buffer has one lock at a time. The second call returns null and leaves the first pointer
    // valid, which the lines below go on using.
    EXPECT_EQ(vertices->Lock(), nullptr);
    EXPECT_EQ(bits[5].colour, kGreen);
    // Only the first quad is recoloured. The second must stay green, which shows that the lock
    // kept the old contents instead of handing out fresh memory.
    for (int i = 0; i < 4; ++i) {
        bits[i].colour = kBlue;
    }
    vertices->Unlock();
    auto declaration = device().CreateVertexDeclaration(kColourElements);
    device().SetVertexDeclaration(declaration.get());
    device().SetStreamSource(0, vertices.get(), 0, sizeof(ColourVertex));
    // A fan of two triangles uses four vertices, so starting at 0 draws the recoloured quad and
    // starting at 4 the untouched one.
    ASSERT_TRUE(device().DrawPrimitive(PrimitiveType::TriangleFan, 0, 2));
    ASSERT_TRUE(device().DrawPrimitive(PrimitiveType::TriangleFan, 4, 2));
    EXPECT_EQ(context().PixelAt(4, 32), kBlue);
    EXPECT_EQ(context().PixelAt(60, 32), kGreen);
}

TEST_F(ResourcesTest, TwoStreamsFeedOneDeclaration) {
    struct Position {
        float x, y, z, w;
    };
    // Strip order: top left, top right, bottom left, bottom right. Two triangles then cover the
    // whole target.
    const std::vector<Position> positions = {{-1.0f, 1.0f, 0.5f, 1.0f},
                                             {1.0f, 1.0f, 0.5f, 1.0f},
                                             {-1.0f, -1.0f, 0.5f, 1.0f},
                                             {1.0f, -1.0f, 0.5f, 1.0f}};
    // Stream 1 holds one colour per vertex, 16 bytes apart (a float stream as
    // the terrain colours are), read here through the colour's first word.
    const std::vector<std::uint32_t> colours = {kBlue, 0, 0, 0, kBlue, 0, 0, 0,
                                                kBlue, 0, 0, 0, kBlue, 0, 0, 0};
    auto first = device().CreateVertexBuffer(sizeof(Position) * 4, BufferUsage::Static);
    // Sixteen words of 4 bytes make 64 bytes, which is four vertices at the stride of 16 set
    // below. With a stride of 4, vertices 1 to 3 would read the zero words.
    auto second = device().CreateVertexBuffer(colours.size() * 4, BufferUsage::Static);
    Fill(*first, positions);
    Fill(*second, colours);
    // The fields are stream, byte offset, type, usage and usage index. Both offsets are 0 because
    // each element starts its own stream.
    const VertexElement elements[] = {{0, 0, DeclType::Float4, DeclUsage::Position, 0},
                                      {1, 0, DeclType::Color, DeclUsage::Color, 0}};
    auto declaration = device().CreateVertexDeclaration(elements);
    ASSERT_NE(declaration, nullptr);
    device().SetVertexDeclaration(declaration.get());
    device().SetStreamSource(0, first.get(), 0, sizeof(Position));
    // The declaration reads stream 1, which has no buffer yet, so the draw must be refused. Stream
    // 0 alone is not enough.
    EXPECT_FALSE(device().DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
    device().SetStreamSource(1, second.get(), 0, 16);
    // Culling is off so that the winding of the strip has no bearing on the result.
    device().SetRenderState(RenderState::CullMode, static_cast<std::uint32_t>(Cull::None));
    ASSERT_TRUE(device().DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
    EXPECT_EQ(context().PixelAt(32, 32), kBlue);
}

TEST_F(ResourcesTest, DeclarationsRefuseUsagesWithoutALocationAndDoubleUse) {
    // The same usage with the same index appears twice, at different offsets.
    const VertexElement twice[] = {{0, 0, DeclType::Float4, DeclUsage::Position, 0},
                                   {0, 16, DeclType::Float4, DeclUsage::Position, 0}};
    // Here the two elements differ in usage and index, unlike in the case above, yet the pair must
    // be refused as well.
    const VertexElement aliased[] = {{0, 0, DeclType::Float4, DeclUsage::Position, 1},
                                     {0, 16, DeclType::Float4, DeclUsage::BlendWeight, 0}};
    // A lone element is refused for its usage index of 8, so this failure has nothing to do with
    // double use.
    const VertexElement noLocation[] = {{0, 0, DeclType::Float4, DeclUsage::TexCoord, 8}};
    // Streams count from 0, so this element asks for a third one.
    const VertexElement thirdStream[] = {{2, 0, DeclType::Float4, DeclUsage::Position, 0}};
    EXPECT_EQ(device().CreateVertexDeclaration(twice), nullptr);
    EXPECT_EQ(device().CreateVertexDeclaration(aliased), nullptr);
    EXPECT_EQ(device().CreateVertexDeclaration(noLocation), nullptr);
    EXPECT_EQ(device().CreateVertexDeclaration(thirdStream), nullptr);
    // No declaration has been set in this test, and a draw without one returns false.
    EXPECT_FALSE(device().DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
}

TEST_F(ResourcesTest, TextureLevelsUploadLockAndReadBackInDirect3DLayout) {
    // A level count of 0 asks for the full chain. For 4x2 that is 4x2, 2x1 and 1x1, hence the
    // three levels expected below.
    auto texture = device().CreateTexture(4, 2, 0, Format::A8R8G8B8, Usage::Default);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Levels(), 3);
    const std::uint32_t level1[2] = {0x11223344u, 0x55667788u};
    // Level 1 is 2x1 texels of 4 bytes, so the row pitch and the total size are both 8.
    ASSERT_TRUE(texture->Upload(1, CubeFace::PositiveX, level1, 8, 8));
    LockedRegion region = texture->Lock(1);
    ASSERT_NE(region.bits, nullptr);
    EXPECT_EQ(region.rowPitch, 8);
    EXPECT_EQ(static_cast<std::uint32_t*>(region.bits)[1], 0x55667788u);
    // The lock covers the whole texture: while level 1 is held, level 0 cannot be locked either.
    EXPECT_EQ(texture->Lock(0).bits, nullptr);
    static_cast<std::uint32_t*>(region.bits)[0] = 0xAABBCCDDu;
    texture->Unlock();
    // Locking again after Unlock must show the word written through the earlier pointer, so the
    // write reached the texture's contents.
    region = texture->Lock(1);
    EXPECT_EQ(static_cast<std::uint32_t*>(region.bits)[0], 0xAABBCCDDu);
    texture->Unlock();
    // Levels run from 0 to 2, so 3 is one past the end. Upload reports that with false and Level
    // with null.
    EXPECT_FALSE(texture->Upload(3, CubeFace::PositiveX, level1, 8, 8));
    EXPECT_EQ(texture->Level(3), nullptr);
    ASSERT_NE(texture->Level(2), nullptr);
    EXPECT_EQ(texture->Level(2)->Width(), 1);
}

TEST_F(ResourcesTest, SignedPairTexturesSampleAsSignedUAndVWithOnesAfter) {
    auto bumps = device().CreateTexture(4, 4, 3, Format::V8U8, Usage::Default);
    ASSERT_NE(bumps, nullptr);
    // Three levels of a 4x4 texture end at 1x1, so level 2 holds a single texel of two signed
    // bytes.
    EXPECT_EQ(bumps->Levels(), 3);
    // u = +1, v = -1 everywhere on level 0.
    std::vector<std::int8_t> texels(std::size_t{4} * 4 * 2);
    for (std::size_t i = 0; i < texels.size(); i += 2) {
        // As a signed normalised byte, 127 reads as +1 and -127 as -1.
        texels[i] = 127;
        texels[i + 1] = -127;
    }
    ASSERT_TRUE(bumps->Upload(0, CubeFace::PositiveX, texels.data(), 8, 32));
    // Neither extreme nor symmetric, these values would show swapped channels or a lost sign when
    // read back.
    const std::int8_t level2[2] = {-64, 32};
    ASSERT_TRUE(bumps->Upload(2, CubeFace::PositiveX, level2, 2, 2));
    LockedRegion region = bumps->Lock(2);
    ASSERT_NE(region.bits, nullptr);
    EXPECT_EQ(region.rowPitch, 2);
    EXPECT_EQ(static_cast<std::int8_t*>(region.bits)[0], -64);
    EXPECT_EQ(static_cast<std::int8_t*>(region.bits)[1], 32);
    bumps->Unlock();

    // The shader moves the signed pair from -1..1 into 0..1, so u = +1 gives red 1 and v = -1
    // gives green 0. The two channels the format lacks read as 1 and fill blue and alpha, which
    // makes 0xFFFF00FF. Sampling level 0 explicitly keeps level 1, which is never uploaded, out of
    // the result.
    auto shown = device().CreatePixelShader("signed pair",
                                            "uniform sampler2D s0;\n"
                                            "void main() {\n"
                                            "    vec4 t = textureLod(s0, vec2(0.5), 0.0);\n"
                                            "    o_Color = vec4(t.xy * 0.5 + 0.5, t.zw);\n"
                                            "}\n");
    device().SetPixelShader(shown.get());
    device().SetTexture(0, bumps.get());
    auto declaration = device().CreateVertexDeclaration(kColourElements);
    ASSERT_TRUE(DrawColoured(device(), *declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kBlack)));
    EXPECT_EQ(context().PixelAt(32, 32), 0xFFFF00FFu);
    // The texture and the shader are locals, so the device is turned away from both before they
    // are destroyed.
    device().SetTexture(0, nullptr);
    device().SetPixelShader(m_pixel.get());
}

TEST_F(ResourcesTest, CubeAndVolumeTexturesHaveTheirFacesAndSlices) {
    auto cube = device().CreateCubeTexture(8, 1, Format::X8R8G8B8, Usage::Default);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->Type(), TextureType::Cube);
    EXPECT_NE(cube->Level(0, CubeFace::NegativeZ), nullptr);
    auto volume = device().CreateVolumeTexture(4, 4, 8, 1, Format::A8R8G8B8);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Depth(), 8);
    // A volume texture offers no surface for a level. Its contents are reached through Lock
    // instead.
    EXPECT_EQ(volume->Level(0), nullptr);
    LockedRegion region = volume->Lock(0);
    ASSERT_NE(region.bits, nullptr);
    // One slice is 4 x 4 texels of 4 bytes, which makes 64 bytes.
    EXPECT_EQ(region.slicePitch, 64);
    // There are 16 texels to a slice, so index 16 * 7 = 112 is the first texel of the last of the
    // eight slices.
    static_cast<std::uint32_t*>(region.bits)[std::ptrdiff_t{16} * 7] = kGreen;
    volume->Unlock();
    region = volume->Lock(0);
    EXPECT_EQ(static_cast<std::uint32_t*>(region.bits)[std::ptrdiff_t{16} * 7], kGreen);
    volume->Unlock();
    // Three refusals at creation: a compressed volume, a compressed render target and a width of
    // zero.
    EXPECT_EQ(device().CreateVolumeTexture(4, 4, 4, 1, Format::DXT1), nullptr);
    EXPECT_EQ(device().CreateTexture(4, 4, 1, Format::DXT1, Usage::RenderTarget), nullptr);
    EXPECT_EQ(device().CreateTexture(0, 4, 1, Format::A8R8G8B8, Usage::Default), nullptr);
}

TEST_F(ResourcesTest, FloatTargetsKeepFloatsAndStretchRectScales) {
    auto target = device().CreateTexture(8, 8, 1, Format::A16B16G16R16F, Usage::RenderTarget);
    auto single = device().CreateTexture(8, 8, 1, Format::R32F, Usage::RenderTarget);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(single, nullptr);
    // Red and blue lie above 1, so a target that clamped would fail the checks. The values are
    // also exact in half floats, which is why they can be compared with ==.
    auto bright =
        device().CreatePixelShader("bright", "void main() { o_Color = vec4(4.0, 0.25, 2.5, 1.0); }\n");
    auto declaration = device().CreateVertexDeclaration(kColourElements);
    ASSERT_TRUE(device().SetRenderTarget(0, single->Level(0)));
    device().SetPixelShader(bright.get());
    ASSERT_TRUE(DrawColoured(device(), *declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kRed)));
    std::vector<float> rgba;
    ASSERT_TRUE(device().ReadPixelsFloat(single->Level(0), Rect{0, 0, 8, 8}, rgba));
    // Only the first float is checked, since R32F stores nothing but red.
    EXPECT_EQ(rgba[0], 4.0f);

    ASSERT_TRUE(device().SetRenderTarget(0, target->Level(0)));
    // Setting a render target also resets the viewport to the whole of the new surface; the test
    // never calls SetViewport.
    EXPECT_EQ(device().GetViewport(), (Viewport{0, 0, 8, 8, 0.0f, 1.0f}));
    ASSERT_TRUE(DrawColoured(device(), *declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kRed)));
    ASSERT_TRUE(device().ReadPixelsFloat(target->Level(0), Rect{0, 0, 8, 8}, rgba));
    EXPECT_EQ(rgba[0], 4.0f);
    EXPECT_EQ(rgba[1], 0.25f);
    EXPECT_EQ(rgba[2], 2.5f);

    // Scaled copy into the top-left quarter of the back buffer; colours clamp to 8 bits there.
    ASSERT_TRUE(device().SetRenderTarget(0, device().BackBuffer()));
    const Rect quarter{0, 0, 32, 32};
    ASSERT_TRUE(device().StretchRect(target->Level(0), nullptr, device().BackBuffer(), &quarter,
                                     TextureFilter::Linear));
    // Pixel (31, 31) is the last inside the 32x32 rectangle. Red 4.0 and blue 2.5 clamp to 0xFF,
    // and the mask checks them together with alpha. Green is 0.25 * 255 = 63.75, hence 64 with a
    // tolerance of one.
    const Color32 copied = context().PixelAt(31, 31);
    EXPECT_EQ(copied & 0xFFFF00FFu, 0xFFFF00FFu);
    EXPECT_NEAR(static_cast<int>((copied >> 8) & 0xFFu), 64, 1);
    EXPECT_EQ(context().PixelAt(32, 32), kBlack);
    // The right edge of 65 is one past the back buffer. The copy is refused, not clipped.
    const Rect outside{0, 0, 65, 10};
    EXPECT_FALSE(device().StretchRect(target->Level(0), nullptr, device().BackBuffer(), &outside,
                                      TextureFilter::Point));
}

TEST_F(ResourcesTest, ColorFillFillsOnlyItsRectangle) {
    // Right and bottom are exclusive, so this covers columns 2 to 4 of row 3 alone. The black
    // checks sit one pixel past each of those two edges.
    const Rect area{2, 3, 5, 4};
    ASSERT_TRUE(device().ColorFill(device().BackBuffer(), &area, kGreen));
    EXPECT_EQ(context().PixelAt(2, 3), kGreen);
    EXPECT_EQ(context().PixelAt(4, 3), kGreen);
    EXPECT_EQ(context().PixelAt(5, 3), kBlack);
    EXPECT_EQ(context().PixelAt(2, 4), kBlack);
    const Rect bad{-1, 0, 3, 3};
    EXPECT_FALSE(device().ColorFill(device().BackBuffer(), &bad, kGreen));
}

TEST_F(ResourcesTest, MultisampledTargetsResolveThroughStretchRect) {
    const int samples = device().MaxSamples(Format::A16B16G16R16F);
    ASSERT_GT(samples, 1);
    // The colour and depth surfaces are bound together, so both are made with the same size and
    // the same four samples.
    auto msaa = device().CreateRenderTarget(16, 16, Format::A16B16G16R16F, 4);
    auto depth = device().CreateDepthStencil(16, 16, Format::D24S8, 4);
    auto resolved = device().CreateTexture(16, 16, 1, Format::A16B16G16R16F, Usage::RenderTarget);
    ASSERT_NE(msaa, nullptr);
    ASSERT_NE(depth, nullptr);
    ASSERT_TRUE(device().SetRenderTarget(0, msaa.get()));
    device().SetDepthStencil(depth.get());
    // The clear gives every sample of a pixel the same colour, so the resolved pixel is exactly
    // blue however the samples are combined.
    device().Clear(kClearTarget | kClearDepth, kBlue, 1.0f, 0);
    ASSERT_TRUE(device().StretchRect(msaa.get(), nullptr, resolved->Level(0), nullptr, TextureFilter::None));
    std::vector<Color32> pixels;
    ASSERT_TRUE(device().ReadPixels(resolved->Level(0), Rect{0, 0, 16, 16}, pixels));
    EXPECT_EQ(pixels[17], kBlue);
    // A multisampled surface cannot be read directly; it has to be resolved through StretchRect
    // first, as above.
    EXPECT_FALSE(device().ReadPixels(msaa.get(), Rect{0, 0, 1, 1}, pixels));
}

TEST_F(ResourcesTest, DestroyingABoundResourceUnbindsIt) {
    auto texture = device().CreateTexture(4, 4, 1, Format::A8R8G8B8, Usage::RenderTarget);
    device().SetTexture(2, texture.get());
    ASSERT_TRUE(device().SetRenderTarget(0, texture->Level(0)));
    // One texture is bound as a sampler source and as the render target. Its destruction has to
    // clear both bindings, and the target falls back to the back buffer instead of to null.
    texture.reset();
    EXPECT_EQ(device().GetTexture(2), nullptr);
    EXPECT_EQ(device().GetRenderTarget(0), device().BackBuffer());
    device().SetPixelShader(m_pixel.get());
    m_pixel.reset();
    EXPECT_EQ(device().GetPixelShader(), nullptr);
}

TEST_F(ResourcesTest, ResizingTheBackBufferKeepsItTheTarget) {
    ASSERT_TRUE(device().ResizeBackBuffer(20, 10));
    EXPECT_EQ(device().GetRenderTarget(0), device().BackBuffer());
    EXPECT_EQ(device().BackBuffer()->Width(), 20);
    // The viewport follows the new size without a SetViewport call, so the clear below reaches the
    // last pixel at (19, 9).
    EXPECT_EQ(device().GetViewport(), (Viewport{0, 0, 20, 10, 0.0f, 1.0f}));
    device().Clear(kClearTarget, kRed, 1.0f, 0);
    EXPECT_EQ(context().PixelAt(19, 9), kRed);
    EXPECT_TRUE(device().Present());
    // A zero width is refused.
    EXPECT_FALSE(device().ResizeBackBuffer(0, 10));
    // Scenes neither nest nor end twice: a second BeginScene and an unmatched EndScene both return
    // false.
    EXPECT_TRUE(device().BeginScene());
    EXPECT_FALSE(device().BeginScene());
    EXPECT_TRUE(device().EndScene());
    EXPECT_FALSE(device().EndScene());
}

}  // namespace
}  // namespace platform::gfx::testing
