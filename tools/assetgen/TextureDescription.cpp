/*
 * Turns a text description into a texture held in memory and writes it out as a TGA or DDS file.
 * Each line of words changes one description: settings are stored, and drawing commands paint
 * straight into its pixel array, so later shapes cover earlier ones. The size command allocates
 * that array and has to come before any drawing. Commands not handled here are offered to the
 * ground shapes and then to the foliage shapes. Rules that join several settings are checked once
 * all lines are read, and writing relies on them having held.
 */
#include "tools/assetgen/TextureDescription.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/image/Image.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Text.h"
#include "tools/assetgen/DescriptionWords.h"
#include "tools/assetgen/Dxt1.h"
#include "tools/assetgen/FoliageShapes.h"
#include "tools/assetgen/TerrainShapes.h"

namespace tools::assetgen {
namespace {

constexpr int kMaximumSize = 4096;

// Only the letters of `text` are lowered, so `suffix` must be given in lower case: "SKY.DDS" ends
// with ".dds", but no text ends with ".DDS".
bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    return std::equal(
        suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
        [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b); });
}

// Row `y` of `rows` blended channel by channel from `top` (row 0) to
// `bottom` (the last row), rounded to the nearest step.
std::uint32_t GradientRow(std::uint32_t top, std::uint32_t bottom, int y, int rows) {
    // A single row has no last row to blend to, and a span of 0 would divide by zero below.
    if (rows < 2) {
        return top;
    }
    std::uint32_t colour = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int from = static_cast<int>((top >> shift) & 0xFFu);
        const int to = static_cast<int>((bottom >> shift) & 0xFFu);
        const int span = rows - 1;
        // Doubling the numerator and adding the span rounds to nearest in integers. The added span
        // takes the sign of the change because division truncates toward zero. From 0 to 255 over
        // 3 rows, row 1 is (510 + 2) / 4 = 128; from 255 to 0 it is 255 - 128 = 127.
        const int channel = from + ((to - from) * y * 2 + (to >= from ? span : -span)) / (2 * span);
        colour |= static_cast<std::uint32_t>(channel) << shift;
    }
    return colour;
}

struct tbCorner {
    float x;
    float y;
};

// Whether (x, y) lies inside the outline `corners` by the even-odd rule: a
// ray towards +x crosses its edges an odd number of times.
bool Inside(const std::vector<tbCorner>& corners, float x, float y) {
    bool inside = false;
    // Starting j at the last corner closes the outline, so the first corner need not be repeated.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const tbCorner& a = corners[i];
        const tbCorner& b = corners[j];
        // Comparing both ends with the same strict test counts a corner shared by two edges
        // consistently. It also skips horizontal edges, so the division never sees equal y values.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// Parses one line into `d`; an empty string on success, else the fault.
std::string ParseLine(const std::vector<std::string_view>& words, TextureDescription& d) {
    const std::string_view command = words[0];
    const std::size_t arguments = words.size() - 1;
    auto wrongCount = [&](std::size_t wanted) {
        return fmt::format("'{}' takes {} values, not {}", command, wanted, arguments);
    };
    if (command == "output") {
        if (arguments < 1) {
            return "'output' takes at least one data name";
        }
        // Only the first name decides the file kind; the further names are stored without a check
        // of their endings.
        if (!EndsWith(words[1], ".tga") && !EndsWith(words[1], ".dds")) {
            return fmt::format("output '{}' must end in .tga or .dds", words[1]);
        }
        d.output = std::string(words[1]);
        d.copies.assign(words.begin() + 2, words.end());
        return {};
    }
    // Whether DXT1 suits the size and output is left to the end of parsing, so format may come
    // before or after those lines.
    if (command == "format") {
        if (arguments != 1) {
            return wrongCount(1);
        }
        if (words[1] == "A8R8G8B8") {
            d.format = TextureDescription::Format::A8R8G8B8;
        } else if (words[1] == "DXT1") {
            d.format = TextureDescription::Format::Dxt1;
        } else {
            return fmt::format("unknown format '{}'", words[1]);
        }
        return {};
    }
    if (command == "size") {
        if (arguments != 2) {
            return wrongCount(2);
        }
        const auto w = Integer(words[1]);
        const auto h = Integer(words[2]);
        if (!w || !h || *w < 1 || *h < 1 || *w > kMaximumSize || *h > kMaximumSize) {
            return fmt::format("size must be two whole numbers from 1 to {}", kMaximumSize);
        }
        // A non-empty pixel array is the sign that size has been read. Both dimensions are at
        // least 1, so one that was accepted cannot leave it empty.
        if (!d.pixels.empty()) {
            return "size given twice";
        }
        d.width = *w;
        d.height = *h;
        // Texels that no command paints stay 0, which is black with zero alpha.
        d.pixels.assign(static_cast<std::size_t>(*w) * static_cast<std::size_t>(*h), 0u);
        return {};
    }
    if (d.pixels.empty()) {
        return fmt::format("'{}' before size", command);
    }
    // Paints the half-open range from (x0, y0) up to but not including (x1, y1), clipped to the
    // texture. `colourAt` receives texture coordinates, not offsets within the range.
    auto paint = [&](int x0, int y0, int x1, int y1, auto colourAt) {
        for (int y = std::max(0, y0); y < std::min(d.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(d.width, x1); ++x) {
                d.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width) +
                         static_cast<std::size_t>(x)] = colourAt(x, y);
            }
        }
    };
    if (command == "fill") {
        if (arguments != 1) {
            return wrongCount(1);
        }
        const auto c = Colour(words[1]);
        if (!c) {
            return fmt::format("'{}' is not an AARRGGBB colour", words[1]);
        }
        paint(0, 0, d.width, d.height, [&](int, int) { return *c; });
        return {};
    }
    if (command == "gradient") {
        if (arguments != 2) {
            return wrongCount(2);
        }
        const auto top = Colour(words[1]);
        const auto bottom = Colour(words[2]);
        if (!top || !bottom) {
            return "gradient takes two AARRGGBB colours, the top row's and the bottom row's";
        }
        paint(0, 0, d.width, d.height, [&](int, int y) { return GradientRow(*top, *bottom, y, d.height); });
        return {};
    }
    if (command == "checker") {
        if (arguments != 3) {
            return wrongCount(3);
        }
        const auto n = Integer(words[1]);
        const auto a = Colour(words[2]);
        const auto b = Colour(words[3]);
        if (!n || *n < 1 || !a || !b) {
            return "checker takes a square size of at least 1 and two AARRGGBB colours";
        }
        // Squares whose column and row add up to an even number take the first colour. With n = 8,
        // texel (8, 0) is in column 1, row 0 and gets the second one, while (8, 8) gets the first
        // again.
        paint(0, 0, d.width, d.height, [&](int x, int y) { return ((x / *n + y / *n) % 2 == 0) ? *a : *b; });
        return {};
    }
    if (command == "rect") {
        if (arguments != 5) {
            return wrongCount(5);
        }
        const auto x = Integer(words[1]);
        const auto y = Integer(words[2]);
        const auto w = Integer(words[3]);
        const auto h = Integer(words[4]);
        const auto c = Colour(words[5]);
        // The corner may be negative, as paint clips it. A width or height of 0 is accepted and
        // paints nothing.
        if (!x || !y || !w || !h || *w < 0 || *h < 0 || *w > kMaximumSize || *h > kMaximumSize || !c) {
            return "rect takes x, y, width, height and an AARRGGBB colour";
        }
        paint(*x, *y, *x + *w, *y + *h, [&](int, int) { return *c; });
        return {};
    }
    if (command == "polygon") {
        const auto c = arguments >= 1 ? Colour(words[1]) : std::nullopt;
        const std::size_t values = arguments >= 1 ? arguments - 1 : 0;
        std::vector<tbCorner> corners;
        // Corner pairs start after the command and the colour. The bound skips a lone last value,
        // which the parity test below then reports.
        for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
            const auto x = Number(words[i]);
            const auto y = Number(words[i + 1]);
            // Corners may lie outside the texture, but the limit of 8192 either way keeps the
            // later conversions to int in range.
            if (!x || !y || std::fabs(*x) > kMaximumSize * 2.0f || std::fabs(*y) > kMaximumSize * 2.0f) {
                // Emptying the list makes the corner count disagree with the value count, so a bad
                // number ends in the same message as a wrong count.
                corners.clear();
                break;
            }
            corners.push_back({*x, *y});
        }
        if (!c || values % 2 != 0 || values < 6 || corners.size() != values / 2) {
            return "polygon takes an AARRGGBB colour and at least three corners, each an x and a y";
        }
        float top = corners.front().y;
        float bottom = top;
        float left = corners.front().x;
        float right = left;
        for (const tbCorner& corner : corners) {
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
        // A texel is filled when its centre lies inside the outline.
        const int x0 = static_cast<int>(std::floor(left));
        // The far bounds are exclusive, so rounding up covers the last texel touched: an outline
        // from 1.5 to 4.2 tests columns 1 to 4.
        const int x1 = static_cast<int>(std::ceil(right));
        const int y0 = static_cast<int>(std::floor(top));
        const int y1 = static_cast<int>(std::ceil(bottom));
        for (int y = std::max(0, y0); y < std::min(d.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(d.width, x1); ++x) {
                if (Inside(corners, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) {
                    d.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width) +
                             static_cast<std::size_t>(x)] = *c;
                }
            }
        }
        return {};
    }
    // A present value means the command was recognised, even when its string is empty for success;
    // only an absent one passes the line on.
    if (std::optional<std::string> shaped = ParseShapeCommand(words, d)) {
        return *shaped;
    }
    if (std::optional<std::string> foliage = ParseFoliageCommand(words, d)) {
        return *foliage;
    }
    return fmt::format("unknown command '{}'", command);
}

}  // namespace

bool ParseTextureDescription(std::string_view text, std::string_view source, TextureDescription& out,
                             std::string& error) {
    // All lines work on a local description that is moved to `out` at the very end, which is what
    // leaves `out` untouched on failure.
    TextureDescription d;
    const auto readLine = [&d](const std::vector<std::string_view>& words, int) {
        return ParseLine(words, d);
    };
    if (!platform::os::ReadWordLines(text, source, readLine, error)) {
        return false;
    }
    if (d.output.empty() || d.pixels.empty()) {
        error = fmt::format("{}: needs an output and a size", source);
        return false;
    }
    const bool dds = EndsWith(d.output, ".dds");
    // DXT1 stores blocks of 4 x 4 texels, and the TGA branch of WriteTexture writes plain pixels
    // without looking at the format. So 64 x 30 is refused, as 30 is not a multiple of 4.
    if (d.format == TextureDescription::Format::Dxt1 && (!dds || d.width % 4 != 0 || d.height % 4 != 0)) {
        error = fmt::format("{}: DXT1 needs a .dds output whose sizes are multiples of 4", source);
        return false;
    }
    out = std::move(d);
    return true;
}

// The kind of file follows the description's output name, not the ending of `path`, so the caller
// has to keep the two in step.
bool WriteTexture(const TextureDescription& d, const std::filesystem::path& path, std::string& error) {
    if (EndsWith(d.output, ".tga")) {
        return platform::image::WriteTga(path, d.width, d.height, d.pixels, error);
    }
    platform::image::Image image;
    image.width = d.width;
    image.height = d.height;
    image.levelCount = 1;
    image.format = d.format == TextureDescription::Format::Dxt1 ? platform::gfx::Format::DXT1
                                                                : platform::gfx::Format::A8R8G8B8;
    platform::image::ImageLevel level = platform::image::MakeLevel(image.format, d.width, d.height, 1);
    if (d.format == TextureDescription::Format::Dxt1) {
        // The encoder's result replaces the bytes of the level made above, while the other branch
        // fills them in place.
        level.bytes = EncodeDxt1(d.pixels, d.width, d.height);
    } else {
        // A8R8G8B8 is one little-endian word a texel.
        for (std::size_t i = 0; i < d.pixels.size(); ++i) {
            // The lowest byte goes first, so 0xAARRGGBB is stored as BB, GG, RR, AA. Indexing by i
            // * 4 relies on rows that follow each other without padding.
            for (std::size_t byte = 0; byte < 4; ++byte) {
                level.bytes[i * 4 + byte] = static_cast<std::uint8_t>((d.pixels[i] >> (8 * byte)) & 0xFF);
            }
        }
    }
    image.levels.push_back(std::move(level));
    return platform::image::WriteDds(path, image, error);
}

}  // namespace tools::assetgen
