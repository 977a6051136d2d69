/*
 * Checks how a number control shows an int or float variable as glyphs cut from a 4 x 4 digit
 * texture. A test binds a number to a local variable, places an instance in pixels and fires the
 * update event, which lays out one element per glyph in the instance's group 0. Most checks then
 * read the elements' texture parameters back as cells, or their offsets, without drawing. The last
 * test draws a frame and compares pixels, which ties the cells to what appears on the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Number/Number.h"
#include "engine/gui/tests/GuiTestSupport.h"

namespace gui_test {
namespace {

using Tamber::tbInstance;
using Tamber::GUI::tbINumber;

// A glyph cell of the 4 x 4 digit texture.
struct Cell {
    // Both are counted from zero, with row 0 holding the digits 0 to 3.
    int column;
    int row;
    // Lets EXPECT_EQ compare whole vectors of cells.
    bool operator==(const Cell&) const = default;
};
void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "(" << cell.column << ", " << cell.row << ")";
}
// Counted row by row, the point is cell 15 and the minus is cell 14, behind the ten digits in
// cells 0 to 9.
constexpr Cell kPoint{3, 3};
constexpr Cell kMinus{2, 3};
// Digits fill the texture row by row: 7 gives column 7 % 4 = 3 and row 7 / 4 = 1. Meant for 0 to
// 9.
constexpr Cell Digit(int d) {
    return {d % 4, d / 4};
}

// A 128 x 64 screen: a design unit is 0.1 pixel across and 0.0625 down.
class NumberTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 64;

    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the
        // session without asking again.
        ASSERT_TRUE(m_Session.Ready());
        m_Session.CreateScreenMaterial(L"Digits", L"Textures\\White.tga");
    }
    // A number's instance at pixel (x, y) with glyphs `size` pixels square.
    tbInstance* CreateAt(tbINumber* number, float x, float y, float size) {
        // Goes from pixels to design units, 1280 x 1024 for the whole screen. Pixel (20, 8)
        // becomes (200, 128), and a size of 10 becomes 100 by 160, which is square again on this
        // 2:1 screen.
        return number->CreateInstance(L"Shown", {x * 1280.0f / kWidth, y * 1024.0f / kHeight, 0.0f},
                                      {size * 1280.0f / kWidth, size * 1024.0f / kHeight, 0.0f}, {}, 0);
    }
    // The number works through the pointer: tests change the variable after this call and see the
    // new digits at the next update. The variable has to outlive the updates fired on the number.
    tbINumber* IntNumber(int* value) {
        return m_Session.Gui()->CreateIntNumber(L"Score", L"Digits", value, 1, 0, nullptr);
    }
    tbINumber* FloatNumber(float* value) {
        return m_Session.Gui()->CreateFloatNumber(L"Speed", L"Digits", value, 1, 0, nullptr);
    }
    // The cells the instance's glyphs show after an update, rightmost first.
    static std::vector<Cell> Update(tbInstance* instance) {
        // The glyphs follow the variable only on this event, so it has to come before the elements
        // are read.
        instance->Fire(Tamber::Events::kUpdate);
        std::vector<Cell> cells;
        const Tamber::tbGroup* group = instance->GetGroup(0);
        for (int k = 0; k < group->GetElementCount(); ++k) {
            const Tamber::tbElement* element = group->GetElement(k);
            EXPECT_EQ(element->GetParam3(), 0.25f);
            // Parameters 1 and 2 hold the cell's texture offset in steps of 0.25, the second one
            // negated. The minus has 0.5 and -0.75, which gives column 2 and row 3. Rounding keeps
            // a quotient such as 2.9999 from being cut down to 2.
            cells.push_back({static_cast<int>(std::lround(element->GetParam1() / 0.25f)),
                             static_cast<int>(std::lround(-element->GetParam2() / 0.25f))});
        }
        return cells;
    }

    // Members are built in this order and destroyed in reverse, so the scratch data exists for the
    // whole life of the session.
    ScratchData m_Data;
    GuiSession m_Session{kWidth, kHeight};
};

struct IntCase {
    int value;
    std::vector<Cell> cells;
};
void PrintTo(const IntCase& c, std::ostream* out) {
    *out << c.value;
}

class IntNumberTest : public NumberTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntNumberTest, ShowsTheDigitsOfItsVariableRightmostFirst) {
    int value = GetParam().value;
    tbInstance* instance = CreateAt(IntNumber(&value), 0.0f, 0.0f, 10.0f);
    EXPECT_EQ(Update(instance), GetParam().cells);
}

// The smallest int, -2147483648, has no positive counterpart in an int, so digits taken after a
// plain negation would overflow. Its row expects ten digits and then the minus.
INSTANTIATE_TEST_SUITE_P(
    Values, IntNumberTest,
    ::testing::Values(IntCase{0, {Digit(0)}}, IntCase{10, {Digit(0), Digit(1)}},
                      IntCase{123, {Digit(3), Digit(2), Digit(1)}}, IntCase{-7, {Digit(7), kMinus}},
                      IntCase{std::numeric_limits<int>::min(),
                              {Digit(8), Digit(4), Digit(6), Digit(3), Digit(8), Digit(4), Digit(7), Digit(4),
                               Digit(1), Digit(2), kMinus}}));

struct FloatCase {
    float value;
    const char* name;
    std::vector<Cell> cells;
};
void PrintTo(const FloatCase& c, std::ostream* out) {
    *out << c.name;
}

class FloatNumberTest : public NumberTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(FloatNumberTest, ShowsOneTruncatedDecimalAfterThePoint) {
    float value = GetParam().value;
    tbInstance* instance = CreateAt(FloatNumber(&value), 0.0f, 0.0f, 10.0f);
    EXPECT_EQ(Update(instance), GetParam().cells);
}

// 12.96 must show 12.9, where rounding would give 13.0. -0.5 keeps its minus although the whole
// part is 0. NaN shows 0.0, and -1e20 stops at the smallest int with a decimal of 0.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatNumberTest,
    ::testing::Values(FloatCase{12.96f, "12.96", {Digit(9), kPoint, Digit(2), Digit(1)}},
                      FloatCase{0.5f, "0.5", {Digit(5), kPoint, Digit(0)}},
                      FloatCase{-0.5f, "minus 0.5", {Digit(5), kPoint, Digit(0), kMinus}},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN", {Digit(0), kPoint, Digit(0)}},
                      FloatCase{-1e20f,
                                "minus 1e20",
                                {Digit(0), kPoint, Digit(8), Digit(4), Digit(6), Digit(3), Digit(8), Digit(4),
                                 Digit(7), Digit(4), Digit(1), Digit(2), kMinus}}),
    [](const ::testing::TestParamInfo<FloatCase>& info) {
        // googletest accepts only letters, digits and underscores in these names, and they must
        // differ within the suite. "minus 0.5" becomes "minus_0_5", apart from "0_5".
        std::string name = info.param.name;
        for (char& c : name) {
            // std::isalnum is undefined for negative values, which a plain char may have, hence
            // the cast.
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST_F(NumberTest, TheGlyphsStandOneAdvanceApartFromTheInstance) {
    int value = 123;
    tbINumber* number = IntNumber(&value);
    tbInstance* instance = CreateAt(number, 20.0f, 8.0f, 10.0f);
    Update(instance);
    const Tamber::tbGroup* group = instance->GetGroup(0);
    // One advance is 0.8 of the glyph size, here 8 pixels. Element 0 is the rightmost digit, three
    // advances in, so the offsets run 24, 16, 8 and the positions 44, 36, 28. A spacing of 1.0
    // moves element 0 to 3 * 10 = 30.
    const float advance = 0.8f * 10.0f;
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(group->GetElement(k)->GetOffset().x, advance * static_cast<float>(3 - k)) << k;
        EXPECT_FLOAT_EQ(group->GetElement(k)->GetPosition().x, 20.0f + advance * static_cast<float>(3 - k))
            << k;
    }
    number->SetSpacing(1.0f);
    Update(instance);
    EXPECT_FLOAT_EQ(group->GetElement(0)->GetOffset().x, 30.0f);
}

TEST_F(NumberTest, AnotherGlyphCountRebuildsTheElementsAndTheSameCountKeepsThem) {
    int value = 9;
    tbInstance* instance = CreateAt(IntNumber(&value), 0.0f, 0.0f, 10.0f);
    Update(instance);
    const Tamber::tbGroup* group = instance->GetGroup(0);
    ASSERT_EQ(group->GetElementCount(), 1);
    value = 10;
    Update(instance);
    ASSERT_EQ(group->GetElementCount(), 2);
    // Taken after the step from one glyph to two, which rebuilds the elements. From 10 to 42 the
    // count stays at two, so the same objects must come back with new cells.
    const Tamber::tbElement* units = group->GetElement(0);
    const Tamber::tbElement* tens = group->GetElement(1);
    value = 42;
    EXPECT_EQ(Update(instance), (std::vector<Cell>{Digit(2), Digit(4)}));
    EXPECT_EQ(group->GetElement(0), units);
    EXPECT_EQ(group->GetElement(1), tens);
}

TEST_F(NumberTest, SettingAnIntVariableTruncatesAClampedValue) {
    int value = 0;
    tbINumber* number = IntNumber(&value);
    struct Case {
        float set;
        int stored;
    };
    // The value is held to the int range and cut toward zero, and NaN is stored as 0. GetValue
    // returns a float, so the largest int is compared after the same rounding to float.
    for (const Case& c :
         {Case{-3.7f, -3}, Case{41.9f, 41}, Case{1e20f, std::numeric_limits<int>::max()},
          Case{-1e20f, std::numeric_limits<int>::min()}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        EXPECT_EQ(number->SetValue(c.set), 1);
        EXPECT_EQ(value, c.stored) << c.set;
        EXPECT_EQ(number->GetValue(), static_cast<float>(c.stored));
    }
    float speed = 0.0f;
    tbINumber* floating = FloatNumber(&speed);
    floating->SetValue(2.5f);
    EXPECT_EQ(speed, 2.5f);
    EXPECT_EQ(floating->GetValue(), 2.5f);
}

// The glyph texture's 16 cells in colours of their own: 123 shows cells 1,
// 2 and 3 left to right.
TEST_F(NumberTest, ADrawnNumberShowsItsDigitsCellsLeftToRight) {
    auto cellColour = [](int cell) {
        // Gives the 16 cells distinct opaque colours. Cell 1 is 0xFF10EFFF and cell 2 is
        // 0xFF20DF00. The highest cell gives 15 * 16 = 240, so no part spills into the next byte.
        return 0xFF000000u | static_cast<std::uint32_t>(cell * 16) << 16 |
               static_cast<std::uint32_t>(255 - cell * 16) << 8 | static_cast<std::uint32_t>(cell % 2 * 255);
    };
    std::vector<std::uint32_t> texels(std::size_t{32} * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A cell is 8 x 8 texels: texel (9, 8) falls in cell 4 * 1 + 1 = 5.
            texels[std::size_t{32} * y + x] = cellColour(4 * (y / 8) + x / 8);
        }
    }
    // The file has to be written before the material that names it is created.
    m_Data.WriteTexture("Textures/DigitCells.tga", 32, 32, texels);
    m_Session.CreateScreenMaterial(L"Digit Cells", L"Textures\\DigitCells.tga");
    int value = 123;
    tbINumber* number = m_Session.Gui()->CreateIntNumber(L"Cells", L"Digit Cells", &value, 1, 0, nullptr);
    number->SetSpacing(1.0f);
    tbInstance* instance = CreateAt(number, 0.0f, 8.0f, 16.0f);
    instance->Fire(Tamber::Events::kUpdate);
    m_Session.DrawFrame({instance});
    // With spacing 1.0 and 16 pixel glyphs, the digits 1, 2 and 3 start at x = 16, 32 and 48 and
    // cover y from 8 to 24, so these are the centres of the glyphs. Pixel 8 lies in the empty
    // advance before the leftmost digit and stays black.
    EXPECT_EQ(m_Session.Context().PixelAt(24, 16), cellColour(1));
    EXPECT_EQ(m_Session.Context().PixelAt(40, 16), cellColour(2));
    EXPECT_EQ(m_Session.Context().PixelAt(56, 16), cellColour(3));
    EXPECT_EQ(m_Session.Context().PixelAt(8, 16), kBlack);
}

}  // namespace
}  // namespace gui_test
