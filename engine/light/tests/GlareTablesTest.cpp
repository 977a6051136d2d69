/*
 * Pins the star, glare and chromatic aberration tables to literal values, so that a changed or
 * reordered row fails a test. Rows are reached by enumerator as well as by position, which ties
 * the order of the tables to that of the enums. The star patterns are checked on their own, and
 * the glare presets are then compared with them, because a preset carries a full star definition
 * instead of a reference to one. Angles are written here in degrees, while the tables hold
 * radians.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/light/Glare/ChromaticAberrationTable.h"
#include "engine/light/Glare/GlareLibrary.h"
#include "engine/light/Glare/StarLibrary.h"

namespace light = Tamber::Light;

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Compares one ray with its expected row. The angle is converted first, so 45 degrees is looked
// for as about 0.785398, and it gets a tolerance because the table's rounding may differ from this
// double product. A sample length of 1 is expected of every line passed in.
void ExpectLine(const light::StarLine& line, int passes, float attenuation, double degrees) {
    EXPECT_EQ(line.passes, passes);
    EXPECT_FLOAT_EQ(line.sampleLength, 1.0f);
    EXPECT_FLOAT_EQ(line.attenuation, attenuation);
    EXPECT_NEAR(line.inclination, degrees * kRadiansPerDegree, 1e-5);
}

}  // namespace

// Evaluated by the compiler, so the build breaks if the preset table, with the star inside it,
// stops being usable in constant expressions.
static_assert(light::kGlareLibrary[light::kGlareCrossScreenFilter].starDef.lineCount == 4);

// The order matters because StarPattern values index this table directly: a swapped row would give
// every user of that enumerator another star.
TEST(StarLibrary, HasTheSixPatternsInOrder) {
    ASSERT_EQ(light::kStarLibrary.size(), 6u);
    const wchar_t* names[] = {L"Disable", L"Cross", L"CrossFilter", L"snowCross", L"Vertical", L"SunnyCross"};
    const int lineCounts[] = {0, 4, 4, 6, 2, 8};
    const std::uint8_t rotations[] = {0, 1, 1, 1, 0, 0};
    for (std::size_t i = 0; i < light::kStarLibrary.size(); ++i) {
        const light::StarDef& star = light::kStarLibrary[i];
        EXPECT_EQ(star.name, names[i]);
        EXPECT_EQ(star.lineCount, lineCounts[i]);
        // Lines() has to cover the used lines only, not the whole fixed array behind it; for
        // Vertical that is 2 entries.
        EXPECT_EQ(star.Lines().size(), static_cast<std::size_t>(lineCounts[i]));
        EXPECT_EQ(star.rotation, rotations[i]);
    }
}

// With n lines the rays lie 360 / n degrees apart, starting at 0: Cross has 0, 90, 180 and 270,
// the snow cross steps by 60, and Vertical has 0 and 180.
TEST(StarLibrary, RowsSpreadTheirLinesEvenly) {
    const light::StarDef& disable = light::kStarLibrary[light::kStarDisable];
    EXPECT_TRUE(disable.Lines().empty());
    EXPECT_EQ(disable.inclination, 0.0f);

    const light::StarDef& cross = light::kStarLibrary[light::kStarCross];
    for (int i = 0; i < 4; ++i) {
        ExpectLine(cross.lines[i], 3, 0.85f, 90.0 * i);
    }
    const light::StarDef& snow = light::kStarLibrary[light::kStarSnowCross];
    // The 20 degree tilt is stored on the star as a whole; its lines still start at 0.
    EXPECT_NEAR(snow.inclination, 20.0 * kRadiansPerDegree, 1e-6);
    for (int i = 0; i < 6; ++i) {
        ExpectLine(snow.lines[i], 3, 0.96f, 60.0 * i);
    }
    const light::StarDef& vertical = light::kStarLibrary[light::kStarVertical];
    ExpectLine(vertical.lines[0], 3, 0.96f, 0.0);
    ExpectLine(vertical.lines[1], 3, 0.96f, 180.0);
    // Unused slots stay zero.
    EXPECT_EQ(vertical.lines[2].passes, 0);
}

TEST(StarLibrary, SunnyCrossAlternatesLongAndShortRays) {
    const light::StarDef& sunny = light::kStarLibrary[light::kStarSunnyCross];
    ASSERT_EQ(sunny.lineCount, 8);
    EXPECT_EQ(sunny.inclination, 0.0f);
    EXPECT_EQ(sunny.rotation, 0);
    ExpectLine(sunny.lines[0], 3, 0.95f, 0.0);
    ExpectLine(sunny.lines[1], 3, 0.88f, 45.0);
    for (int i = 0; i < 8; ++i) {
        ExpectLine(sunny.lines[i], 3, i % 2 == 0 ? 0.95f : 0.88f, 45.0 * i);
    }
}

TEST(StarLibrary, ANewStarDefIsEmpty) {
    const light::StarDef star;
    EXPECT_TRUE(star.name.empty());
    EXPECT_EQ(star.lineCount, 0);
    EXPECT_TRUE(star.Lines().empty());
    EXPECT_EQ(star.inclination, 0.0f);
    EXPECT_EQ(star.rotation, 0);
}

TEST(ChromaticAberration, EightColoursBySample) {
    ASSERT_EQ(light::kChromaticAberrationColors.size(), 8u);
    struct Row {
        std::size_t index;
        float red;
        float green;
        float blue;
    };
    // Five of the eight colours are pinned in full. Rows 1, 5 and 6 have only their alpha checked,
    // in the second loop.
    const Row rows[] = {{0, 0.5f, 0.5f, 0.5f},
                        {2, 1.0f, 0.2f, 0.2f},
                        {3, 0.5f, 0.2f, 0.6f},
                        {4, 0.2f, 0.2f, 1.0f},
                        {7, 0.3f, 0.5f, 0.3f}};
    for (const Row& row : rows) {
        const light::ChromaticAberrationColor& colour = light::kChromaticAberrationColors[row.index];
        EXPECT_FLOAT_EQ(colour.red, row.red) << row.index;
        EXPECT_FLOAT_EQ(colour.green, row.green) << row.index;
        EXPECT_FLOAT_EQ(colour.blue, row.blue) << row.index;
    }
    for (const light::ChromaticAberrationColor& colour : light::kChromaticAberrationColors) {
        EXPECT_EQ(colour.alpha, 0.0f);
    }
}

TEST(GlareLibrary, TwelvePresetsWithTheirOwnStarPatterns) {
    ASSERT_EQ(light::kGlareLibrary.size(), 12u);
    // Entry i is the pattern expected in preset i, so this list has to follow the order of the
    // glare table.
    const light::StarPattern patterns[] = {
        light::kStarDisable,     light::kStarCross,       light::kStarDisable,   light::kStarCross,
        light::kStarCrossFilter, light::kStarCrossFilter, light::kStarSnowCross, light::kStarSnowCross,
        light::kStarSunnyCross,  light::kStarSunnyCross,  light::kStarVertical,  light::kStarVertical};
    // A set drops duplicates, so ending with 12 entries proves that no two presets share a name.
    std::set<std::wstring> names;
    for (std::size_t i = 0; i < light::kGlareLibrary.size(); ++i) {
        const light::GlareDef& glare = light::kGlareLibrary[i];
        names.insert(std::wstring(glare.name));
        const light::StarDef& expected = light::kStarLibrary[patterns[i]];
        EXPECT_EQ(glare.starDef.name, expected.name) << i;
        // Fatal on a mismatch, so the loop below never compares lines that one of the two stars
        // does not use.
        ASSERT_EQ(glare.starDef.lineCount, expected.lineCount) << i;
        for (int line = 0; line < expected.lineCount; ++line) {
            // Exact equality is right here: both sides should hold the same stored floats, with no
            // arithmetic between them.
            EXPECT_EQ(glare.starDef.lines[line].attenuation, expected.lines[line].attenuation);
            EXPECT_EQ(glare.starDef.lines[line].inclination, expected.lines[line].inclination);
        }
    }
    EXPECT_EQ(names.size(), 12u);
}

TEST(GlareLibrary, PresetRowsCarryTheTableValues) {
    struct Row {
        light::GlareType type;
        const wchar_t* name;
        float glare, bloom, ghost, ghostDistortion, star;
        double starDegrees;
        float aberration, afterimageSensitivity, afterimageRatio, afterimageLuminance;
    };
    // Seven of the twelve presets, in the field order of Row. Disable has zero luminances but
    // keeps a distortion of 0.01 and an aberration of 0.5. The two slit presets differ only in
    // name and star angle, 90 against 0 degrees.
    const Row rows[] = {
        {light::kGlareDisable, L"Disable", 0.0f, 0.0f, 0.0f, 0.01f, 0.0f, 0.0, 0.5f, 0.0f, 0.0f, 0.0f},
        {light::kGlareNaturalBloom, L"Natural Bloom", 1.5f, 1.2f, 0.0f, 0.0f, 0.0f, 0.0, 0.0f, 0.4f, 0.85f,
         0.5f},
        {light::kGlareCheapLensCamera, L"Cheap Lens Camera", 1.25f, 2.0f, 1.5f, 0.05f, 2.0f, 0.0, 0.5f, 0.18f,
         0.95f, 1.0f},
        {light::kGlareCrossScreenFilter, L"Cross Screen Filter", 1.0f, 2.0f, 1.7f, 0.0f, 1.5f, 25.0, 0.5f,
         0.2f, 0.93f, 1.0f},
        {light::kGlareSpectralSunnyCross, L"Spectral Sunny Cross", 1.0f, 2.0f, 1.7f, 0.0f, 1.8f, 45.0, 1.5f,
         0.2f, 0.93f, 1.0f},
        {light::kGlareCineCameraVerticalSlits, L"Cine Camera Vertical Slits", 1.0f, 2.0f, 1.5f, 0.0f, 1.0f,
         90.0, 0.5f, 0.2f, 0.93f, 1.0f},
        {light::kGlareCineCameraHorizontalSlits, L"Cine Camera Horizontal Slits", 1.0f, 2.0f, 1.5f, 0.0f,
         1.0f, 0.0, 0.5f, 0.2f, 0.93f, 1.0f},
    };
    for (const Row& row : rows) {
        const light::GlareDef& glare = light::kGlareLibrary[row.type];
        EXPECT_EQ(glare.name, row.name);
        EXPECT_FLOAT_EQ(glare.glareLuminance, row.glare) << row.type;
        EXPECT_FLOAT_EQ(glare.bloomLuminance, row.bloom) << row.type;
        EXPECT_FLOAT_EQ(glare.ghostLuminance, row.ghost) << row.type;
        EXPECT_FLOAT_EQ(glare.ghostDistortion, row.ghostDistortion) << row.type;
        EXPECT_FLOAT_EQ(glare.starLuminance, row.star) << row.type;
        EXPECT_NEAR(glare.starInclination, row.starDegrees * kRadiansPerDegree, 1e-6) << row.type;
        EXPECT_FLOAT_EQ(glare.chromaticAberration, row.aberration) << row.type;
        EXPECT_FLOAT_EQ(glare.afterimageSensitivity, row.afterimageSensitivity) << row.type;
        EXPECT_FLOAT_EQ(glare.afterimageRatio, row.afterimageRatio) << row.type;
        EXPECT_FLOAT_EQ(glare.afterimageLuminance, row.afterimageLuminance) << row.type;
    }
}

TEST(GlareLibrary, CrossScreenFilterCopiesCrossFilter) {
    // Taken by value, because the end of the test writes to it.
    light::GlareDef glare = light::kGlareLibrary[light::kGlareCrossScreenFilter];
    // 25 degrees in radians: 25 x 0.01745329 = 0.436332.
    EXPECT_NEAR(glare.starInclination, 0.436332f, 1e-6f);
    ASSERT_EQ(glare.starDef.name, L"CrossFilter");
    ASSERT_EQ(glare.starDef.lineCount, 4);
    for (int i = 0; i < 4; ++i) {
        ExpectLine(glare.starDef.lines[i], 3, 0.95f, 90.0 * i);
    }
    // The copy owns its lines.
    glare.starDef.lines[0].attenuation = 0.0f;
    // Both tables are read again after the write: storage shared with the copy would show the 0
    // here instead of 0.95.
    EXPECT_FLOAT_EQ(light::kGlareLibrary[light::kGlareCrossScreenFilter].starDef.lines[0].attenuation, 0.95f);
    EXPECT_FLOAT_EQ(light::kStarLibrary[light::kStarCrossFilter].lines[0].attenuation, 0.95f);
}
