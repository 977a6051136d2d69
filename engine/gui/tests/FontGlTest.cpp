/*
 * Checks how a font turns a text into glyph elements: which texture cell a character shows, where
 * it is placed, and how line length, scroll, centring and empty texts change the layout. The
 * fixture writes a width file of its own, so that advances are simple fractions of a cell. Most
 * tests read the elements of an instance, where parameters 1 and 2 locate the cell and the offset
 * is in pixels; one draws and compares pixels. The width file's size check is tested both through
 * the manager and on the parser alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/gui/Font/FontData.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/tests/GuiTestSupport.h"
#include "platform/os/Fatal.h"

namespace gui_test {
namespace {

using Tamber::tbInstance;
using Tamber::GUI::tbIFont;

// A 128 x 64 screen: a design unit is 0.1 pixel across and 0.0625 down.
class FontTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 64;

    void SetUp() override {
        ASSERT_TRUE(m_Session.Ready());
        // The material comes first because the fonts made by the tests refer to it by name.
        m_Session.CreateScreenMaterial(L"Glyphs", L"Textures\\White.tga");
        // Every character a whole cell wide but 'B', half a cell.
        std::vector<std::uint8_t> widths(256, 26);
        // An advance is in proportion to the stored width, so 13 against 26 moves on by half a
        // cell.
        widths['B'] = 13;
        m_Data.WriteBytes("Common/Textures/Test.dat", widths);
    }
    tbIFont* Create(const std::wstring& text, int centre, int maxPerLine, int maxLines) {
        return m_Session.Gui()->CreateFont(L"Text", text, L"Glyphs", L"Common/Textures/Test.dat", 1, centre,
                                           maxPerLine, maxLines, 0, nullptr);
    }
    // An instance at pixel (x, y) with glyphs `size` pixels square.
    static tbInstance* CreateAt(tbIFont* font, float x, float y, float size) {
        // Turns pixels back into design units: at 128 x 64 an x is multiplied by 10 and a y by 16,
        // so a glyph of 8 pixels is 80 by 128 units.
        return font->CreateInstance(L"Shown", {x * 1280.0f / kWidth, y * 1024.0f / kHeight, 0.0f},
                                    {size * 1280.0f / kWidth, size * 1024.0f / kHeight, 0.0f}, {}, 0);
    }
    static const Tamber::tbElement* Glyph(const tbInstance* instance, int index) {
        return instance->GetGroup(0)->GetElement(index);
    }
    static int GlyphCount(const tbInstance* instance) { return instance->GetGroup(0)->GetElementCount(); }

    ScratchData m_Data;
    GuiSession m_Session{kWidth, kHeight};
};

TEST_F(FontTest, AGlyphShowsTheCellOfItsCode) {
    tbInstance* instance = CreateAt(Create(L"A", 0, 10, 0), 0.0f, 0.0f, 8.0f);
    ASSERT_EQ(GlyphCount(instance), 1);
    // The texture is a grid of 16 x 16 cells, each 1/16 = 0.0625 wide. 'A' is 65 = 4 x 16 + 1, so
    // column 1 gives 0.0625 - 0.002 = 0.0605 and row 4 gives -4 x 0.0625 = -0.25.
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetParam1(), 0.0605f);
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetParam2(), -0.25f);
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetParam3(), 0.0625f);
}

TEST_F(FontTest, ACodeBeyondTheTableShowsAQuestionMark) {
    tbInstance* instance = CreateAt(Create(std::wstring{wchar_t{300}, L'A'}, 0, 10, 0), 0.0f, 0.0f, 8.0f);
    ASSERT_EQ(GlyphCount(instance), 2);
    // '?' is 63 = 3 x 16 + 15, hence column 15 and row 3. It takes a whole cell, so the next glyph
    // starts 8 pixels on.
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetParam1(), 15.0f * 0.0625f - 0.002f);
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetParam2(), -3.0f * 0.0625f);
    EXPECT_FLOAT_EQ(Glyph(instance, 1)->GetOffset().x, 8.0f);
}

TEST_F(FontTest, ALineLengthBelowOneIsOne) {
    tbIFont* font = Create(L"ab", 0, 0, 0);
    tbInstance* instance = CreateAt(font, 0.0f, 0.0f, 8.0f);
    EXPECT_EQ(font->CountLines(), 1);
    ASSERT_EQ(GlyphCount(instance), 1);
    // Column 2 is the cell of 'b' (98 = 6 x 16 + 2); 'a' would be in column 1.
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetParam1(), 2.0f * 0.0625f - 0.002f);
    // Changing the line length lays out the existing instances again, so the glyph count follows
    // at once.
    EXPECT_EQ(font->SetMaxPerLine(10), 1);
    EXPECT_EQ(GlyphCount(instance), 2);
    EXPECT_EQ(font->SetMaxPerLine(-5), 1);
    EXPECT_EQ(GlyphCount(instance), 1);
}

TEST_F(FontTest, TheScrollStopsAtTheLastWindowAndShowsItsLinesFromTheTop) {
    tbIFont* font = Create(L"aa bb cc", 0, 3, 1);
    tbInstance* instance = CreateAt(font, 0.0f, 0.0f, 8.0f);
    EXPECT_EQ(font->CountLines(), 2);
    // Two lines in a window of one leave 2 - 1 = 1 as the furthest scroll, so 5 is cut to 1. The
    // first glyph shown is then a 'b', in column 2, at offset 0.
    EXPECT_EQ(font->SetScroll(5.0f), 1);
    EXPECT_EQ(font->GetScroll(), 1.0f);
    ASSERT_EQ(GlyphCount(instance), 2);
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetParam1(), 2.0f * 0.0625f - 0.002f);
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetOffset().y, 0.0f);
    // Below the range the scroll stops at 0.
    EXPECT_EQ(font->SetScroll(-2.0f), 1);
    EXPECT_EQ(font->GetScroll(), 0.0f);
}

TEST_F(FontTest, AWindowOfTwoLinesFromTheSecondStartsAtTheTop) {
    tbIFont* font = Create(L"aa bb cc", 0, 3, 2);
    tbInstance* instance = CreateAt(font, 0.0f, 0.0f, 8.0f);
    font->SetScroll(1.0f);
    // Two words of two letters make four glyphs; the spaces add none. Glyph 2 opens the second
    // line, one glyph height of 8 pixels down and back at x = 0.
    ASSERT_EQ(GlyphCount(instance), 4);
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetOffset().y, 0.0f);
    EXPECT_FLOAT_EQ(Glyph(instance, 2)->GetOffset().y, 8.0f);
    EXPECT_FLOAT_EQ(Glyph(instance, 2)->GetOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(Glyph(instance, 3)->GetOffset().x, 8.0f);
}

TEST_F(FontTest, ACentredLineStartsHalfItsAdvancesLessOneCellLeftAndAFixedShift) {
    tbInstance* instance = CreateAt(Create(L"AB", 1, 10, 0), 0.0f, 0.0f, 10.0f);
    ASSERT_EQ(GlyphCount(instance), 2);
    // The advances are 1 for 'A' and 0.5 for 'B', so the line starts at -5 x 0.5 - 20.8 = -23.3.
    // 'B' follows a whole cell of 10 pixels later, at -13.3.
    const float start = -5.0f * (1.5f - 1.0f) - 20.800001f;
    EXPECT_FLOAT_EQ(Glyph(instance, 0)->GetOffset().x, start);
    EXPECT_FLOAT_EQ(Glyph(instance, 1)->GetOffset().x, start + 10.0f);
}

TEST_F(FontTest, AnEmptyTextLaysNothingOutUntilItsTextIsSet) {
    tbIFont* font = Create(L"", 0, 10, 0);
    // A font made with an empty text has not been laid out yet: its scroll is still -1 and a new
    // instance keeps one element with parameter 3 at 1. Setting even an empty text runs the
    // layout, which brings the scroll to 0 and removes that element.
    EXPECT_EQ(font->GetScroll(), -1.0f);
    tbInstance* instance = CreateAt(font, 0.0f, 0.0f, 8.0f);
    ASSERT_EQ(GlyphCount(instance), 1);
    EXPECT_EQ(Glyph(instance, 0)->GetParam3(), 1.0f);
    EXPECT_EQ(font->SetText(L""), 1);
    EXPECT_EQ(font->GetScroll(), 0.0f);
    EXPECT_EQ(GlyphCount(instance), 0);
    font->SetText(L"Hi");
    EXPECT_EQ(font->GetText(), L"Hi");
    EXPECT_EQ(GlyphCount(instance), 2);
}

TEST_F(FontTest, AWidthFileOfAnotherSizeIsFatalNamingItsSize) {
    // One byte short, one too many and none at all are each refused. The name "Wrong" is used
    // again in every round, and the file is still read afresh.
    for (const std::size_t size : {std::size_t{255}, std::size_t{257}, std::size_t{0}}) {
        m_Data.WriteBytes("Common/Textures/Wrong.dat", std::vector<std::uint8_t>(size, 26));
        const std::string message = platform::os::CaptureFatalMessage([this] {
            m_Session.Gui()->CreateFont(L"Wrong", L"x", L"Glyphs", L"Common/Textures/Wrong.dat", 1, 0, 10, 0,
                                        0, nullptr);
        });
        EXPECT_EQ(message, "Font data file incorrect\nCommon/Textures/Wrong.dat: " + std::to_string(size) +
                               " bytes, not 256\n");
    }
    EXPECT_EQ(platform::os::CaptureFatalMessage([this] {
                  m_Session.Gui()->CreateFont(L"Missing", L"x", L"Glyphs", L"Common/Textures/None.dat", 1, 0,
                                              10, 0, 0, nullptr);
              }),
              "Font data file incorrect\nCommon/Textures/None.dat: cannot be opened\n");
}

TEST(FontDataTest, OnlyExactly256BytesAreAWidthTable) {
    std::vector<std::uint8_t> bytes(256);
    bytes[65] = 200;
    const auto widths = Tamber::GUI::ParseFontData(bytes);
    ASSERT_TRUE(widths.has_value());
    // Widths are signed bytes, so 200 is read as 200 - 256 = -56.
    EXPECT_EQ((*widths)[65], -56);
    bytes.push_back(0);
    EXPECT_FALSE(Tamber::GUI::ParseFontData(bytes).has_value());
    bytes.resize(255);
    EXPECT_FALSE(Tamber::GUI::ParseFontData(bytes).has_value());
}

// A glyph texture whose 256 cells of 4 x 4 texels each have a colour of
// their own: a centred two-line text shows its characters' cells where the
// layout puts them.
TEST_F(FontTest, ACentredTwoLineTextShowsEachCharactersCell) {
    // Red holds the code and green its complement, so no two cells match: 'A' (65) is 0xFF41BE80.
    // Blue is never zero, so no cell can be taken for the black background.
    auto cellColour = [](int code) {
        return 0xFF000000u | static_cast<std::uint32_t>(code) << 16 |
               static_cast<std::uint32_t>(255 - code) << 8 | 0x80u;
    };
    std::vector<std::uint32_t> texels(std::size_t{64} * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Dividing by 4 turns a texel into its cell, and 16 cells to a row give the character
            // code.
            texels[std::size_t{64} * y + x] = cellColour(16 * (y / 4) + x / 4);
        }
    }
    m_Data.WriteTexture("Textures/CodeCells.tga", 64, 64, texels);
    m_Session.CreateScreenMaterial(L"Code Cells", L"Textures\\CodeCells.tga");
    m_Data.WriteBytes("Common/Textures/Cells.dat", std::vector<std::uint8_t>(256, 26));
    tbIFont* font = m_Session.Gui()->CreateFont(L"Cells", L"AB\nC", L"Code Cells",
                                                L"Common/Textures/Cells.dat", 1, 1, 10, 0, 0, nullptr);
    tbInstance* instance = CreateAt(font, 64.0f, 8.0f, 8.0f);
    m_Session.DrawFrame({instance});
    // "AB" starts at 64 - 4 - 20.8 = 39.2, "C" at 64 - 20.8 = 43.2.
    EXPECT_EQ(m_Session.Context().PixelAt(43, 12), cellColour('A'));
    EXPECT_EQ(m_Session.Context().PixelAt(51, 12), cellColour('B'));
    EXPECT_EQ(m_Session.Context().PixelAt(47, 20), cellColour('C'));
    EXPECT_EQ(m_Session.Context().PixelAt(47, 28), kBlack);
    EXPECT_EQ(m_Session.Context().PixelAt(60, 12), kBlack);
}

}  // namespace
}  // namespace gui_test
