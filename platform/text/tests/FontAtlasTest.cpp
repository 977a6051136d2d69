/*
 * Checks baked text by drawing it on a real GL device and reading the pixels back. The fixture
 * bakes a 15-pixel atlas and makes a batch for each test; the tests cover placement and colour,
 * restored device states, and the fallback for characters and files that cannot be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx_testing/GLTestContext.h"
#include "platform/text/Batch2D.h"
#include "platform/text/FontAtlas.h"

namespace platform::text {
namespace {

class FontAtlasTest : public gfx::testing::GLTest {
protected:
    void SetUp() override {
        // The base class goes first, as the atlas and the batch are made on its device.
        GLTest::SetUp();
        const std::filesystem::path font = FindBoldSansFont();
        ASSERT_FALSE(font.empty()) << "no bold sans font is installed";
        std::string error;
        atlas = FontAtlas::Bake(device(), font, 15.0f, error);
        ASSERT_NE(atlas, nullptr) << error;
        batch = Batch2D::Create(device());
        ASSERT_NE(batch, nullptr);
    }
    void TearDown() override {
        // Both hold device resources, so they go before the base class takes the device down. This
        // is also fine after a failed SetUp, when the pointers may still be null.
        batch.reset();
        atlas.reset();
        GLTest::TearDown();
    }
    std::unique_ptr<FontAtlas> atlas;
    std::unique_ptr<Batch2D> batch;
};

TEST_F(FontAtlasTest, TextDrawsInItsColourInsideItsBoxOnly) {
    device().Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
    ASSERT_TRUE(atlas->Draw(*batch, 10.0f, 20.0f, L"HH", 0xFFFFFF00u));
    const float width = atlas->MeasureWidth(L"HH");
    ASSERT_GT(width, 8.0f);
    const std::vector<gfx::Color32> pixels = context().ReadTarget();
    int yellow = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const gfx::Color32 pixel = pixels[static_cast<std::size_t>(y) * 64 + x];
            // The extra pixel makes up for cutting off the fraction: a width of 22.6 allows x from
            // 10 to 32.
            const bool inside = x >= 10 && x < 10 + static_cast<int>(width) + 1 && y >= 20 &&
                                y < 20 + static_cast<int>(atlas->LineHeight()) + 1;
            if (!inside) {
                ASSERT_EQ(pixel, 0xFF000000u) << x << "," << y;
            } else if (pixel == 0xFFFFFF00u) {
                ++yellow;
            }
            // No blue ever: the text is yellow blended over black.
            ASSERT_EQ(pixel & 0xFFu, 0u) << x << "," << y;
        }
    }
    // Only fully covered pixels are exactly yellow; antialiased edges are darker and are not
    // counted.
    EXPECT_GT(yellow, 10);
}

TEST_F(FontAtlasTest, DrawingLeavesTheDevicesStatesAsTheyWere) {
    // These values are the opposite of what the overlay sets, so a state that is not restored
    // shows up.
    device().SetRenderState(gfx::RenderState::ZEnable, 1);
    device().SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
    device().SetRenderState(gfx::RenderState::CullMode, static_cast<std::uint32_t>(gfx::Cull::Clockwise));
    atlas->Draw(*batch, 0.0f, 0.0f, L"A", 0xFFFFFFFFu);
    EXPECT_EQ(device().GetRenderState(gfx::RenderState::ZEnable), 1u);
    EXPECT_EQ(device().GetRenderState(gfx::RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(device().GetRenderState(gfx::RenderState::CullMode),
              static_cast<std::uint32_t>(gfx::Cull::Clockwise));
    // The atlas texture was bound for the draw and must not stay bound afterwards.
    EXPECT_EQ(device().GetTexture(0), nullptr);
}

TEST_F(FontAtlasTest, CharactersOutsideTheAtlasDrawAsAQuestionMark) {
    // U+4E2D lies beyond U+00FF, so both strings measure the same glyph.
    EXPECT_EQ(atlas->MeasureWidth(L"\u4E2D"), atlas->MeasureWidth(L"?"));
    std::string error;
    EXPECT_EQ(FontAtlas::Bake(device(), "/nonexistent/font.ttf", 15.0f, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace platform::text
