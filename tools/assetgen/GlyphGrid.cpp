/*
 * Turns a text description of a bitmap font into a square texture of glyphs and, on request, a
 * file of their widths. ParseGlyphGridDescription feeds each line to ParseLine and then checks the
 * rules that span several lines. DrawGlyphGrid rasterizes each shown code into a Cell of coverage,
 * which Paint copies into the grid in colour, with the buttons last. WriteGlyphGrid finds the
 * font, draws and writes the files. Failures travel up as false with `error` filled in, and
 * results are built in locals and moved out at the end.
 */
#include "tools/assetgen/GlyphGrid.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "platform/text/FontAtlas.h"
#include "platform/text/GlyphRaster.h"

namespace tools::assetgen {
namespace {

namespace fs = std::filesystem;

constexpr int kMinimumCell = 8;
// Makes the largest grid of codes 16 * 256 = 4096 texels square.
constexpr int kMaximumCell = 256;
// The pen's place in its cell, and the columns left empty at its end.
constexpr int kPenInset = 2;
constexpr int kEmptyColumns = 2;
// The cell's size in the units of the width file: an advance of half a cell is stored as 13.
constexpr float kWidthUnits = 26.0f;

// The whole word must be a number: "12x", "+5" and a value too large for an int give nothing.
std::optional<int> Integer(std::string_view word) {
    int value = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (fault != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// Exactly eight hexadecimal digits without a prefix, so a colour written without its alpha is
// refused instead of being read as transparent.
std::optional<std::uint32_t> Colour(std::string_view word) {
    std::uint32_t value = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (word.size() != 8 || fault != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// The two control ranges of Latin-1, 0x00 to 0x1F and 0x7F to 0x9F. DrawGlyphGrid draws no glyph
// for them and leaves their widths 0.
bool IsControlCode(int code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// Parses one line into `d`; an empty string on success, else the fault.
std::string ParseLine(const std::vector<std::string_view>& words, GlyphGridDescription& d) {
    // Needs at least one word; the caller skips empty lines.
    const std::string_view command = words[0];
    const std::size_t arguments = words.size() - 1;
    auto wrongCount = [&](std::size_t wanted) {
        return fmt::format("'{}' takes {} values, not {}", command, wanted, arguments);
    };
    // A repeated line replaces the earlier name, whereas the grid can be given just once.
    if (command == "output" || command == "widths") {
        if (arguments != 1) {
            return wrongCount(1);
        }
        (command == "output" ? d.output : d.widthsOutput) = std::string(words[1]);
        return {};
    }
    if (command == "codes" || command == "digits") {
        if (arguments != 1) {
            return wrongCount(1);
        }
        const auto cell = Integer(words[1]);
        if (!cell || *cell < kMinimumCell || *cell > kMaximumCell) {
            return fmt::format("a cell is a whole number of texels from {} to {}", kMinimumCell,
                               kMaximumCell);
        }
        // Any second grid line is refused, even one that repeats the first.
        if (d.layout != GlyphGridDescription::Layout::None) {
            return "the grid is given twice";
        }
        d.layout =
            command == "codes" ? GlyphGridDescription::Layout::Codes : GlyphGridDescription::Layout::Digits;
        d.cell = *cell;
        return {};
    }
    if (command == "colour") {
        if (arguments != 1) {
            return wrongCount(1);
        }
        const auto c = Colour(words[1]);
        if (!c) {
            return fmt::format("'{}' is not an AARRGGBB colour", words[1]);
        }
        d.colour = *c;
        return {};
    }
    if (command == "button") {
        if (arguments != 3) {
            return wrongCount(3);
        }
        const auto code = Integer(words[1]);
        const auto c = Colour(words[2]);
        // The label is one byte, so a character that takes several bytes in UTF-8 is refused. The
        // tighter limit on codes in a digit grid waits until all lines are read, as the grid may
        // be given after its buttons.
        if (!code || *code < 0 || *code > 255 || !c || words[3].size() != 1) {
            return "button takes a code from 0 to 255, an AARRGGBB colour and a one-character label";
        }
        d.buttons.push_back({*code, *c, words[3][0]});
        return {};
    }
    return fmt::format("unknown command '{}'", command);
}

// Coverage of texels, one byte each, of a cell.
class Cell {
public:
    explicit Cell(int size) : m_Size(size), m_Coverage(static_cast<std::size_t>(size * size), 0) {}
    int Size() const { return m_Size; }
    // Does no range check: callers keep both coordinates within 0 to size - 1.
    std::uint8_t& At(int x, int y) { return m_Coverage[static_cast<std::size_t>(y) * m_Size + x]; }

    // Adds the glyph with its pen at (penX, baseline), clipped to the cell
    // less its empty columns.
    void Add(const platform::text::GlyphBitmap& glyph, int penX, int baseline) {
        for (int gy = 0; gy < glyph.height; ++gy) {
            // `top` and `left` lead from the pen to the bitmap's first row and column, with rows
            // counted downwards. With the baseline at 24 and a top of -18, the first row is 6.
            const int y = baseline + glyph.top + gy;
            for (int gx = 0; gx < glyph.width; ++gx) {
                const int x = penX + glyph.left + gx;
                // A glyph too large for its cell loses the texels outside; without this test they
                // would land in another row or beyond the buffer.
                if (x < 0 || y < 0 || x >= m_Size - kEmptyColumns || y >= m_Size) {
                    continue;
                }
                const std::uint8_t value = glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx];
                // Where glyphs overlap the stronger coverage stays; a sum could overflow the byte.
                At(x, y) = std::max(At(x, y), value);
            }
        }
    }

private:
    int m_Size;
    std::vector<std::uint8_t> m_Coverage;
};

// A disc filling most of the cell, with `label` (centred) cut out of it.
Cell Button(const platform::text::GlyphRasterizer& font, char labelCharacter, int size) {
    Cell label(size);
    const platform::text::GlyphBitmap glyph = font.Draw(static_cast<unsigned char>(labelCharacter));
    // Add puts `left` and `top` back on, so they are taken off here and the bitmap itself is
    // centred. In a cell of 32, a glyph 10 wide starts at column (32 - 2 - 10) / 2 = 10, whatever
    // its `left`.
    label.Add(glyph, (size - kEmptyColumns - glyph.width) / 2 - glyph.left,
              (size - glyph.height) / 2 - glyph.top);
    Cell disc(size);
    // Centred on the columns in use: for a cell of 32 the centre is 15 and the radius 13.5, so the
    // disc spans 1.5 to 28.5 and keeps off the empty columns.
    const float centre = 0.5f * static_cast<float>(size - kEmptyColumns);
    const float radius = 0.45f * static_cast<float>(size - kEmptyColumns);
    // Smooths the rim by testing 4 x 4 points in each texel: with 8 of the 16 inside, the coverage
    // is 255 * 8 / 16 = 127.
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size - kEmptyColumns; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    inside += std::hypot(px - centre, py - centre) <= radius ? 1 : 0;
                }
            }
            const int coverage = 255 * inside / (kSamples * kSamples);
            // Scales the disc by what the label leaves uncovered, so a label coverage of 255 makes
            // a clear hole and partial coverage a soft edge.
            disc.At(x, y) = static_cast<std::uint8_t>(coverage * (255 - label.At(x, y)) / 255);
        }
    }
    return disc;
}

// Copies `cell` into grid cell (column, row) in `colour`, coverage scaling
// its alpha.
void Paint(GlyphGrid& grid, Cell& cell, int column, int row, std::uint32_t colour) {
    const int size = cell.Size();
    const std::uint32_t alpha = colour >> 24;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Adding 127 rounds to the nearest value. Full coverage gives back exactly the
            // colour's alpha; an alpha of 128 at a coverage of 128 gives 64.
            const std::uint32_t a = (alpha * cell.At(x, y) + 127) / 255;
            const std::size_t at = static_cast<std::size_t>(row * size + y) * grid.size +
                                   static_cast<std::size_t>(column) * size + x;
            // Replaces the texel instead of blending, so painting a cell again wipes what it held.
            // The colour is written even where the alpha is 0, so filtering between texels of one
            // cell changes only the alpha.
            grid.pixels[at] = (a << 24) | (colour & 0x00FFFFFFu);
        }
    }
}

Cell GlyphCell(const platform::text::GlyphRasterizer& font, char32_t codePoint, int size) {
    Cell cell(size);
    // The baseline comes from the font and not from the glyph, so all characters of a grid stand
    // on the same line.
    cell.Add(font.Draw(codePoint), kPenInset, static_cast<int>(std::lround(font.Ascent())));
    return cell;
}

}  // namespace

bool ParseGlyphGridDescription(std::string_view text, std::string_view source, GlyphGridDescription& out,
                               std::string& error) {
    GlyphGridDescription d;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        // Without a further newline the line runs to the end of the text, and `at` then moves past
        // the size, which ends the loop. For "a\nb" the lines start at 0 and 2, and `at` finishes
        // at 4.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // The comment is cut off before the words are split, so '#' cannot be a button's label.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = platform::os::SplitWords(line);
        if (words.empty()) {
            continue;
        }
        if (std::string fault = ParseLine(words, d); !fault.empty()) {
            error = fmt::format("{}:{}: {}", source, lineNumber, fault);
            return false;
        }
    }
    // The name must be longer than its ending, so ".tga" alone is refused.
    const bool tga = d.output.size() > 4 && d.output.ends_with(".tga");
    // Checked after the last line because the commands may come in any order.
    if (!tga || d.layout == GlyphGridDescription::Layout::None) {
        error = fmt::format("{}: needs a .tga output and a grid (codes or digits)", source);
        return false;
    }
    if (!d.widthsOutput.empty() && d.layout != GlyphGridDescription::Layout::Codes) {
        error = fmt::format("{}: only a grid of codes has widths", source);
        return false;
    }
    // A digit grid is 4 x 4, and Paint does not check its cell: code 16 would fall in row 4, below
    // the last row of texels.
    const bool buttonsFit = std::all_of(d.buttons.begin(), d.buttons.end(), [&d](const auto& button) {
        return d.layout == GlyphGridDescription::Layout::Codes || button.code < 16;
    });
    if (!buttonsFit) {
        error = fmt::format("{}: a digit grid has 16 cells", source);
        return false;
    }
    out = std::move(d);
    return true;
}

bool DrawGlyphGrid(const GlyphGridDescription& d, const fs::path& fontFile, GlyphGrid& out,
                   std::string& error) {
    // The cell's size is also the font's size, so a larger cell gives larger glyphs.
    const auto font = platform::text::GlyphRasterizer::Open(fontFile, static_cast<float>(d.cell), error);
    if (font == nullptr) {
        return false;
    }
    const bool codes = d.layout == GlyphGridDescription::Layout::Codes;
    const int columns = codes ? 16 : 4;
    GlyphGrid grid;
    grid.size = columns * d.cell;
    // Cells that are never painted stay fully transparent but carry the glyphs' colour.
    grid.pixels.assign(static_cast<std::size_t>(grid.size) * static_cast<std::size_t>(grid.size),
                       d.colour & 0x00FFFFFFu);
    // What each cell shows: a character code, or nothing.
    std::vector<int> shown(static_cast<std::size_t>(columns * columns), -1);
    if (codes) {
        for (int c = 0; c < 256; ++c) {
            shown[static_cast<std::size_t>(c)] = IsControlCode(c) ? -1 : c;
        }
    } else {
        for (int digit = 0; digit < 10; ++digit) {
            shown[static_cast<std::size_t>(digit)] = '0' + digit;
        }
        // Cells 15 and 14. The digits fill cells 0 to 9, and 10 to 13 stay empty unless a button
        // uses them.
        shown[4 * 3 + 3] = '.';
        shown[4 * 3 + 2] = '-';
    }
    for (int k = 0; k < columns * columns; ++k) {
        const int code = shown[static_cast<std::size_t>(k)];
        if (code < 0) {
            continue;
        }
        Cell cell = GlyphCell(*font, static_cast<char32_t>(code), d.cell);
        // The cell's number gives its place: in a grid of codes, 65 ('A') goes to column 1, row 4.
        Paint(grid, cell, k % columns, k / columns, d.colour);
        if (codes) {
            // With a cell of 32, an advance of 16 becomes 16 / 32 * 26 = 13. The clamp makes the
            // value fit the byte, with its top bit clear.
            const float units =
                font->Advance(static_cast<char32_t>(code)) / static_cast<float>(d.cell) * kWidthUnits;
            grid.widths[static_cast<std::size_t>(code)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(units), 0L, 127L));
        }
    }
    // Drawn after the glyphs so that a button takes over its cell; of two buttons with one code,
    // the later shows. The widths are not touched, so the code keeps the width set above.
    for (const GlyphGridDescription::Button& button : d.buttons) {
        Cell cell = Button(*font, button.label, d.cell);
        Paint(grid, cell, button.code % columns, button.code / columns, button.colour);
    }
    out = std::move(grid);
    return true;
}

bool WriteGlyphGrid(const GlyphGridDescription& d, const fs::path& outputRoot, std::string& error) {
    const fs::path font = platform::text::FindBoldSansFont();
    if (font.empty()) {
        error = fmt::format("{}: no bold sans-serif font is installed (fonts-dejavu-core)", d.output);
        return false;
    }
    GlyphGrid grid;
    if (!DrawGlyphGrid(d, font, grid, error)) {
        return false;
    }
    // Turns a data name into a path under `outputRoot`. `path` is assigned on failure too, so
    // callers must look at the result before using it.
    auto target = [&outputRoot, &error](const std::string& name, fs::path& path) {
        const platform::os::PathResult resolved =
            platform::os::ResolveUnder(outputRoot, platform::os::FromUtf8(name));
        if (!resolved.ok) {
            error = resolved.error;
        }
        path = resolved.path;
        return resolved.ok;
    };
    fs::path texture;
    // The order matters: nothing is written unless the name resolves.
    if (!target(d.output, texture) ||
        !platform::image::WriteTga(texture, grid.size, grid.size, grid.pixels, error)) {
        return false;
    }
    if (d.widthsOutput.empty()) {
        return true;
    }
    // The texture is already written by now and stays in place if the width file fails.
    fs::path widths;
    return target(d.widthsOutput, widths) &&
           platform::os::WriteFileAtomically(
               widths, std::vector<std::uint8_t>(grid.widths.begin(), grid.widths.end()), error);
}

}  // namespace tools::assetgen
