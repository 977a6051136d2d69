// The HDR passes' sample patterns, sizes and texture coordinates by value.

#include "engine/light/HDR/HDRSamples.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/light/Glare/GlareLibrary.h"

namespace light_test {
namespace {

using namespace Tamber::Light;

// Each side is rounded down to a multiple of 8 independently: 1366 = 170 x 8 + 6 gives 1360. A
// side shorter than 8 becomes 0, as the 7 does.
TEST(HDRSamplesTest, CropSizesKeepMultiplesOfEight) {
    const struct {
        int w, h, cw, ch;
    } cases[] = {{1366, 768, 1360, 768}, {640, 480, 640, 480}, {7, 9, 0, 8}, {1023, 1025, 1016, 1024}};
    for (const auto& c : cases) {
        const tbCropSize crop = CropSize(c.w, c.h);
        EXPECT_EQ(crop.width, c.cw) << c.w;
        EXPECT_EQ(crop.height, c.ch) << c.h;
    }
}

TEST(HDRSamplesTest, DownScaleOffsetsCentreOnTheTexelBlock) {
    // Sixteen offsets run row by row, (column - 1.5) / width and (row - 1.5) / height. Index 6 is
    // row 1, column 2, hence (0.5 / 100, -0.5 / 50).
    const auto four = DownScale4x4Offsets(100, 50);
    EXPECT_FLOAT_EQ(four[0].x, -1.5f / 100.0f);
    EXPECT_FLOAT_EQ(four[0].y, -1.5f / 50.0f);
    EXPECT_FLOAT_EQ(four[6].x, 0.5f / 100.0f);
    EXPECT_FLOAT_EQ(four[6].y, -0.5f / 50.0f);
    EXPECT_FLOAT_EQ(four[15].x, 1.5f / 100.0f);
    // The same scheme with half-texel steps: index 1 is the right-hand texel of the upper row,
    // (0.5 / 10, -0.5 / 20).
    const auto two = DownScale2x2Offsets(10, 20);
    EXPECT_FLOAT_EQ(two[1].x, 0.05f);
    EXPECT_FLOAT_EQ(two[1].y, -0.025f);
    EXPECT_FLOAT_EQ(two[2].x, -0.05f);
    EXPECT_FLOAT_EQ(two[2].y, 0.025f);
}

TEST(HDRSamplesTest, GaussWeightsSumToTheMultiplier) {
    const tbGaussPattern pattern = GaussBlur5x5Pattern(64, 32, 2.0f);
    float sum = 0.0f;
    for (const auto& w : pattern.weights) {
        sum += w.x;
        EXPECT_FLOAT_EQ(w.x, w.w);
    }
    // The weights are scaled so that their sum equals the third argument; a blur that missed it
    // would brighten or darken the picture.
    EXPECT_NEAR(sum, 2.0f, 1e-5f);
    // The centre (x = 0, y = 0) is the seventh point and weighs most.
    EXPECT_FLOAT_EQ(pattern.offsets[6].x, 0.0f);
    EXPECT_FLOAT_EQ(pattern.offsets[6].y, 0.0f);
    for (const auto& w : pattern.weights) {
        EXPECT_LE(w.x, pattern.weights[6].x);
    }
    EXPECT_FLOAT_EQ(pattern.offsets[0].y, -2.0f / 32.0f);
    // The peak for a deviation of 1 is 1 / sqrt(2 pi), the one-dimensional factor, although the
    // function takes both x and y.
    EXPECT_NEAR(GaussianDistribution(0.0f, 0.0f, 1.0f), 0.39894228f, 1e-6f);
}

TEST(HDRSamplesTest, TheBloomPatternMirrorsAroundTheCentre) {
    // Fifteen samples: index 0 is the centre, 1 to 7 lie on one side and 8 to 14 mirror them.
    // Index 3 sits at 3 / 50 = 0.06 and index 10 at -0.06. The weights are the Gaussian times 2,
    // not normalised, and w stays 1.
    const tbBloomPattern pattern = BloomPattern(50, 3.0f, 2.0f);
    EXPECT_FLOAT_EQ(pattern.offsets[0], 0.0f);
    EXPECT_FLOAT_EQ(pattern.weights[0].x, 2.0f * GaussianDistribution(0.0f, 0.0f, 3.0f));
    for (int i = 1; i < 8; ++i) {
        EXPECT_FLOAT_EQ(pattern.offsets[i], static_cast<float>(i) / 50.0f);
        EXPECT_FLOAT_EQ(pattern.offsets[i + 7], -pattern.offsets[i]);
        EXPECT_FLOAT_EQ(pattern.weights[i + 7].y, pattern.weights[i].y);
        EXPECT_FLOAT_EQ(pattern.weights[i].w, 1.0f);
        EXPECT_LT(pattern.weights[i].x, pattern.weights[i - 1].x);
    }
}

TEST(HDRSamplesTest, TextureCoordinatesOfInnerRectangles) {
    const platform::gfx::Rect source = InnerRect(10, 20);
    EXPECT_EQ(source, (platform::gfx::Rect{1, 1, 9, 19}));
    // Without a target rectangle the target size has no effect: u0 is 1 / 10 and v1 is 19 / 20,
    // from the source alone.
    const tbCoordRect coords = TextureCoords(10, 20, &source, 12, 22, nullptr);
    EXPECT_FLOAT_EQ(coords.u0, 0.1f);
    EXPECT_FLOAT_EQ(coords.v0, 0.05f);
    EXPECT_FLOAT_EQ(coords.u1, 0.9f);
    EXPECT_FLOAT_EQ(coords.v1, 0.95f);
    const platform::gfx::Rect target = InnerRect(12, 22);
    // Without a source rectangle the range starts as 0 to 1. The target's one-texel inset then
    // pushes it outwards by 1 / 12 across and 1 / 22 down.
    const tbCoordRect widened = TextureCoords(10, 20, nullptr, 12, 22, &target);
    EXPECT_FLOAT_EQ(widened.u0, -1.0f / 12.0f);
    EXPECT_FLOAT_EQ(widened.v1, 1.0f + 1.0f / 22.0f);
}

TEST(HDRSamplesTest, TheCrossScreenStarHasFourLinesOfThreePasses) {
    const GlareDef& glare = kGlareLibrary[kGlareCrossScreenFilter];
    ASSERT_EQ(glare.starDef.lineCount, 4);
    for (const StarLine& line : glare.starDef.Lines()) {
        EXPECT_EQ(line.passes, 3);
        EXPECT_FLOAT_EQ(line.attenuation, 0.95f);
    }
    EXPECT_NEAR(glare.starInclination + glare.starDef.inclination, 0.436332f, 1e-5f);

    // Indexed by pass first, then by sample along the ray.
    const tbStarColors colours = StarColors(glare.chromaticAberration);
    // With no aberration every colour is the white (0.63, 0.63, 0.63, 0).
    const tbStarColors plain = StarColors(0.0f);
    EXPECT_FLOAT_EQ(plain[1][3].x, 0.63f);
    EXPECT_FLOAT_EQ(plain[1][3].w, 0.0f);
    // With aberration the reddish third sample (1.0, 0.2, 0.2) leans red, most
    // in the first pass's colours.
    ASSERT_GT(glare.chromaticAberration, 0.0f);
    EXPECT_GT(colours[0][2].x, colours[0][2].y);
    EXPECT_GT(colours[0][2].x - colours[0][2].y, colours[2][2].x - colours[2][2].y);

    const float scale = StarAttenuationScale(34, 34);
    // Comes to about 2.343 for a 34 x 34 source.
    EXPECT_NEAR(scale, (std::atan(0.39269909f) + 0.1f) * 280.0f / 68.0f * 1.2f, 1e-5f);
    const StarLine& line = glare.starDef.lines[0];
    const tbStarPass first = StarLinePass(line, plain, 0, {0.01f, 0.02f}, scale);
    // Sample 0 has exponent 0, so only the pass factor is left: 0.5 in pass 0 and 1.5 in pass 2.
    EXPECT_FLOAT_EQ(first.weights[0].x, 0.63f * 0.5f);
    // Sample 2 fades by 0.95 to the power 2 x 2.343, about 0.786.
    EXPECT_NEAR(first.weights[2].y, 0.63f * std::pow(0.95f, scale * 2.0f) * 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(first.offsets[3].y, 0.06f);
    // Offsets that reach 0.9 are dropped with their weight.
    const tbStarPass far = StarLinePass(line, plain, 2, {0.0f, 0.2f}, scale);
    EXPECT_FLOAT_EQ(far.offsets[4].y, 0.8f);
    EXPECT_FLOAT_EQ(far.offsets[5].y, 0.0f);
    EXPECT_FLOAT_EQ(far.weights[5].x, 0.0f);
    EXPECT_FLOAT_EQ(far.weights[0].x, 0.63f * 1.5f);
}

}  // namespace
}  // namespace light_test
