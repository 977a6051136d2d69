#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools::assetgen {

// A glyph texture described in text, one command a line ('#' starts a
// comment), drawn from the bold sans-serif system font:
//   output <data name>        the texture, ending in .tga (required)
//   codes <cell>              a 16 x 16 grid of <cell>-texel cells holding
//                             character codes 0 to 255 (Latin-1) in code order
//   digits <cell>             a 4 x 4 grid: digit d at column d mod 4, row
//                             d div 4, '.' at (3, 3), the minus sign at (2, 3)
//   colour <AARRGGBB>         the glyphs' colour (default FFFFFFFF); coverage
//                             scales the alpha
//   button <code> <AARRGGBB> <label>
//                             the cell of <code> shows a round button of that
//                             colour with the one-character label cut out
//   widths <data name>        (codes only) the 256-byte width file: byte c =
//                             the advance of code c in 26ths of the cell,
//                             rounded; control codes 0
// A glyph's pen stands 2 texels into its cell and its last 2 texel columns
// stay empty, so that glyphs sampled a little left of their cell never show
// their neighbour. Exactly one of codes and digits is given.
struct GlyphGridDescription {
    enum class Layout { None, Codes, Digits };
    struct Button {
        int code = 0;
        std::uint32_t colour = 0;
        char label = ' ';
    };
    std::string output;
    Layout layout = Layout::None;
    int cell = 0;
    std::uint32_t colour = 0xFFFFFFFFu;
    std::vector<Button> buttons;
    std::string widthsOutput;
};

// Parses a description. False with `error` naming `source` and the line when
// the text is malformed; `out` is then left as it was.
bool ParseGlyphGridDescription(std::string_view text, std::string_view source, GlyphGridDescription& out,
                               std::string& error);

// The drawn grid: its size in texels (square), its texels (0xAARRGGBB, rows
// from the top) and, for a grid of codes, the widths.
struct GlyphGrid {
    int size = 0;
    std::vector<std::uint32_t> pixels;
    std::array<std::uint8_t, 256> widths{};
};

// Draws the description with the TrueType font `font`. False with `error`
// naming the font when it cannot be read.
bool DrawGlyphGrid(const GlyphGridDescription& description, const std::filesystem::path& font, GlyphGrid& out,
                   std::string& error);

// Draws the description with the bold sans-serif system font and writes the
// texture and width file under `outputRoot`. False with `error` naming the
// file on failure.
bool WriteGlyphGrid(const GlyphGridDescription& description, const std::filesystem::path& outputRoot,
                    std::string& error);

}  // namespace tools::assetgen
