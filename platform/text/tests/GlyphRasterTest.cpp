/*
 * Checks the rasteriser without a graphics device, using whichever bold sans font the system has.
 * The tests compare a glyph's box with the font's own metrics instead of fixed pixel values, so
 * they do not depend on which font is found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/text/FontAtlas.h"
#include "platform/text/GlyphRaster.h"

namespace platform::text {
namespace {

// Uses EXPECT because ASSERT cannot return from a function with a result; callers assert on the
// pointer before using it.
std::unique_ptr<GlyphRasterizer> OpenBoldSans(float pixelHeight) {
    const std::filesystem::path font = FindBoldSansFont();
    EXPECT_FALSE(font.empty()) << "no bold sans font is installed";
    std::string error;
    auto rasterizer = GlyphRasterizer::Open(font, pixelHeight, error);
    EXPECT_NE(rasterizer, nullptr) << error;
    return rasterizer;
}

TEST(GlyphRasterTest, AGlyphIsCoverageAboveTheBaselineWithinItsAdvance) {
    const auto font = OpenBoldSans(32.0f);
    ASSERT_NE(font, nullptr);
    const GlyphBitmap glyph = font->Draw(U'H');
    ASSERT_GT(glyph.width, 0);
    ASSERT_GT(glyph.height, 0);
    EXPECT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.width * glyph.height));
    EXPECT_EQ(*std::max_element(glyph.coverage.begin(), glyph.coverage.end()), 255);
    // An upper-case letter stands on the baseline and below the ascent.
    EXPECT_LT(glyph.top, 0);
    // top + height is the glyph's lower edge, 0 on the baseline; -1 leaves a pixel for rounding.
    EXPECT_GE(glyph.top + glyph.height, -1);
    // top is negative above the baseline, so -top is the height reached. The added 1 covers the
    // fraction lost in the cast.
    EXPECT_LE(-glyph.top, static_cast<int>(font->Ascent()) + 1);
    EXPECT_LE(glyph.left + glyph.width, static_cast<int>(font->Advance(U'H')) + 1);
}

TEST(GlyphRasterTest, ABlankHasAnAdvanceButNoCoverage) {
    const auto font = OpenBoldSans(32.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Draw(U' ').width, 0);
    EXPECT_GT(font->Advance(U' '), 0.0f);
    // A wide and a narrow letter must differ, which a constant advance would fail.
    EXPECT_GT(font->Advance(U'W'), font->Advance(U'i'));
}

TEST(GlyphRasterTest, AFileThatIsNoFontIsRefusedByName) {
    std::string error;
    EXPECT_EQ(GlyphRasterizer::Open("/nonexistent/font.ttf", 16.0f, error), nullptr);
    EXPECT_NE(error.find("font.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::text
