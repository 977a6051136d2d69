/*
 * Draws glyph grids from short descriptions and from the data set's own ones, then inspects them
 * cell by cell. Draw parses and renders, CellAlphas cuts out one cell's alpha, and Blank tells
 * whether anything was drawn in it. The glyphs come from whatever font FindBoldSansFont returns,
 * so the tests compare sizes, blank cells and relative widths instead of exact shapes. A fault
 * table then pins the parser's messages.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "platform/os/Files.h"
#include "platform/text/FontAtlas.h"
#include "tools/assetgen/GlyphGrid.h"

namespace {

namespace fs = std::filesystem;
using tools::assetgen::GlyphGrid;
using tools::assetgen::GlyphGridDescription;

GlyphGrid Draw(const std::string& text) {
    GlyphGridDescription description;
    std::string error;
    // A function that returns a value cannot use ASSERT, so a failure is recorded here and the
    // caller goes on with whatever grid results.
    EXPECT_TRUE(tools::assetgen::ParseGlyphGridDescription(text, "Grid.txt", description, error)) << error;
    GlyphGrid grid;
    EXPECT_TRUE(tools::assetgen::DrawGlyphGrid(description, platform::text::FindBoldSansFont(), grid, error))
        << error;
    return grid;
}

// The data set's own description of that name.
GlyphGrid DrawDataSetGrid(const std::string& name) {
    const fs::path source = fs::path(WHIRLCREST_TEST_SOURCE_DIR) / "../../../data/Fonts" / name;
    std::string error;
    const auto bytes = platform::os::ReadWholeFile(source, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    // An unreadable file has already failed the check above; the empty grid only lets the caller
    // carry on.
    return bytes ? Draw(std::string(bytes->begin(), bytes->end())) : GlyphGrid{};
}

// The alpha of every texel of cell (column, row) of a grid of `columns`.
std::vector<std::uint32_t> CellAlphas(const GlyphGrid& grid, int columns, int column, int row) {
    const int cell = grid.size / columns;
    std::vector<std::uint32_t> alphas;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            // The cell's top left texel is at (column * cell, row * cell). For 'W', code 87, in a
            // 256-texel grid of 16 columns that is column 7, row 5, so (112, 80).
            alphas.push_back(grid.pixels[static_cast<std::size_t>(row * cell + y) * grid.size +
                                         static_cast<std::size_t>(column) * cell + x] >>
                             24);
        }
    }
    return alphas;
}

bool Blank(const std::vector<std::uint32_t>& alphas) {
    // An empty list counts as blank too, since all_of is true for no elements.
    return std::all_of(alphas.begin(), alphas.end(), [](std::uint32_t a) { return a == 0; });
}

TEST(GlyphGridTest, TheWidthsAreTheAdvancesIn26thsOfACellAndControlCodesHaveNone) {
    const GlyphGrid grid = Draw("output G.tga\ncodes 16\nwidths G.dat\n");
    EXPECT_EQ(grid.size, 256);
    EXPECT_EQ(grid.widths.size(), 256u);
    EXPECT_GT(grid.widths['W'], grid.widths['i']);
    EXPECT_GT(grid.widths[' '], 0);
    // These samples take in both ends of the range 0 to 31, then 127, and 159 from the upper
    // control range. Each must have no width and also an empty cell.
    for (int code : {0, 10, 31, 127, 159}) {
        EXPECT_EQ(grid.widths[static_cast<std::size_t>(code)], 0) << code;
        EXPECT_TRUE(Blank(CellAlphas(grid, 16, code % 16, code / 16))) << code;
    }
    EXPECT_FALSE(Blank(CellAlphas(grid, 16, 'W' % 16, 'W' / 16)));
}

TEST(GlyphGridTest, EveryGlyphLeavesItsCellsLastTwoColumnsEmptyAndIsWhiteCoverage) {
    const GlyphGrid grid = Draw("output G.tga\ncodes 16\n");
    std::set<std::uint32_t> colours;
    for (int code = 0; code < 256; ++code) {
        const std::vector<std::uint32_t> alphas = CellAlphas(grid, 16, code % 16, code / 16);
        // Alphas are stored row by row, so 16 * y + 14 and + 15 are the last two columns of row y.
        for (int y = 0; y < 16; ++y) {
            EXPECT_EQ(alphas[static_cast<std::size_t>(16 * y + 14)], 0u) << code;
            EXPECT_EQ(alphas[static_cast<std::size_t>(16 * y + 15)], 0u) << code;
        }
    }
    // Clear texels are included: their colour must be white as well, so that blending between a
    // clear and a covered texel brings in no dark fringe.
    for (std::uint32_t texel : grid.pixels) {
        colours.insert(texel & 0x00FFFFFFu);
    }
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0x00FFFFFFu}));
}

TEST(GlyphGridTest, TheDigitGridHoldsTheDigitsThePointAndTheMinus) {
    const GlyphGrid grid = Draw("output D.tga\ndigits 16\ncolour FF00FF00\n");
    EXPECT_EQ(grid.size, 64);
    for (int cell = 0; cell < 16; ++cell) {
        // Four columns of 16 texels make the size of 64. Cells 10 to 13 must stay blank.
        const bool shown = cell < 10 || cell == 14 || cell == 15;
        EXPECT_EQ(!Blank(CellAlphas(grid, 4, cell % 4, cell / 4)), shown) << cell;
    }
}

TEST(GlyphGridTest, APadFormAndItsKeyboardTwinDifferExactlyInTheButtonCells) {
    for (const char* colour : {"White", "Gem", "Orange", "Red"}) {
        const GlyphGrid pad = DrawDataSetGrid(std::string("TrebuchetFont") + colour + ".txt");
        const GlyphGrid keys = DrawDataSetGrid(std::string("TrebuchetFont") + colour + "K.txt");
        ASSERT_EQ(pad.size, keys.size) << colour;
        for (int code = 0; code < 256; ++code) {
            const bool button = code >= 35 && code <= 38;
            // Compares "the cells differ" with "this is a button code", so it fails both when a
            // button looks the same in the two forms and when another glyph changed.
            EXPECT_EQ(CellAlphas(pad, 16, code % 16, code / 16) != CellAlphas(keys, 16, code % 16, code / 16),
                      button)
                << colour << " cell " << code;
        }
        // Equal widths mean that text takes the same room in either form.
        EXPECT_EQ(pad.widths, keys.widths) << colour;
    }
}

struct BadGrid {
    const char* text;
    const char* message;
    friend void PrintTo(const BadGrid& c, std::ostream* os) { *os << c.message; }
};

class BadGlyphGridTest : public ::testing::TestWithParam<BadGrid> {};

TEST_P(BadGlyphGridTest, FailsNamingTheFileAndLine) {
    GlyphGridDescription description;
    // A marker that must survive, showing that a failed parse does not write to the caller's
    // description.
    description.cell = 99;
    std::string error;
    EXPECT_FALSE(tools::assetgen::ParseGlyphGridDescription(GetParam().text, "Bad.txt", description, error));
    EXPECT_EQ(error, GetParam().message);
    EXPECT_EQ(description.cell, 99);
}

// Faults in a single command come with a line number and are reported before the whole-file
// checks: "codes 4" also lacks an output, yet the cell size is what is named. A button's code may
// go up to 255 while parsing, but a digit grid has only cells 0 to 15, so button 20 is refused at
// the end.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadGlyphGridTest,
    ::testing::Values(
        BadGrid{"output G.tga\n", "Bad.txt: needs a .tga output and a grid (codes or digits)"},
        BadGrid{"output G.dds\ncodes 16\n", "Bad.txt: needs a .tga output and a grid (codes or digits)"},
        BadGrid{"codes 4\n", "Bad.txt:1: a cell is a whole number of texels from 8 to 256"},
        BadGrid{"codes 16\ndigits 16\n", "Bad.txt:2: the grid is given twice"},
        BadGrid{"colour red\n", "Bad.txt:1: 'red' is not an AARRGGBB colour"},
        BadGrid{"button 300 FFFFFFFF A\n",
                "Bad.txt:1: button takes a code from 0 to 255, an AARRGGBB colour and a one-character "
                "label"},
        BadGrid{"output D.tga\ndigits 16\nwidths D.dat\n", "Bad.txt: only a grid of codes has widths"},
        BadGrid{"output D.tga\ndigits 16\nbutton 20 FFFFFFFF A\n", "Bad.txt: a digit grid has 16 cells"},
        BadGrid{"glyph A\n", "Bad.txt:1: unknown command 'glyph'"}));

}  // namespace
