/*
 * Compresses 32-bit colours to DXT1, which stores 4 by 4 texels in 8 bytes: two 5:6:5 end colours
 * and sixteen 2-bit palette indices. The image is cut into blocks row by row; in each, the
 * brightest and darkest texels become the end colours, and every texel takes the nearest of the
 * four palette colours. Alpha is dropped on the way in.
 */
#include "tools/assetgen/Dxt1.h"

#include <array>
#include <utility>

namespace tools::assetgen {
namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

Rgb Channels(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

// Rounds to the nearest step instead of cutting off: 128 in red gives (128 * 31 + 127) / 255 = 16.
// From565 widens that to 132 by repeating the top bits, which also maps 31 back to exactly 255.
std::uint16_t To565(const Rgb& c) {
    return static_cast<std::uint16_t>(((c.r * 31 + 127) / 255) << 11 | ((c.g * 63 + 127) / 255) << 5 |
                                      ((c.b * 31 + 127) / 255));
}

// The colour a reader decodes from a 5:6:5 value.
Rgb From565(std::uint16_t value) {
    const int r = (value >> 11) & 31;
    const int g = (value >> 5) & 63;
    const int b = value & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Weighted sum in thousandths, left undivided because it is only compared. The largest value,
// 255000, fits an int.
int Brightness(const Rgb& c) {
    return 299 * c.r + 587 * c.g + 114 * c.b;
}

int Distance(const Rgb& a, const Rgb& b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

void EncodeBlock(const std::array<Rgb, 16>& texels, std::uint8_t* out) {
    std::size_t bright = 0;
    std::size_t dark = 0;
    for (std::size_t i = 1; i < texels.size(); ++i) {
        if (Brightness(texels[i]) > Brightness(texels[bright])) {
            bright = i;
        }
        if (Brightness(texels[i]) < Brightness(texels[dark])) {
            dark = i;
        }
    }
    std::uint16_t c0 = To565(texels[bright]);
    std::uint16_t c1 = To565(texels[dark]);
    // c0 > c1 selects the four-colour palette; equal end points need no indices.
    if (c0 < c1) {
        // The brighter colour can have the smaller 5:6:5 value: pure green is 0x07E0 and pure red
        // 0xF800. The swap must come before the palette is built, since the indices refer to the
        // final order.
        std::swap(c0, c1);
    }
    std::uint32_t indices = 0;
    if (c0 != c1) {
        // Distances are measured against the colours a reader will decode, not the original
        // texels, so rounding losses count in the choice. Entries 2 and 3 lie one and two thirds
        // of the way from c0 to c1.
        const Rgb p0 = From565(c0);
        const Rgb p1 = From565(c1);
        const std::array<Rgb, 4> palette = {
            p0, p1, Rgb{(2 * p0.r + p1.r) / 3, (2 * p0.g + p1.g) / 3, (2 * p0.b + p1.b) / 3},
            Rgb{(p0.r + 2 * p1.r) / 3, (p0.g + 2 * p1.g) / 3, (p0.b + 2 * p1.b) / 3}};
        for (std::size_t i = 0; i < texels.size(); ++i) {
            std::uint32_t best = 0;
            for (std::uint32_t p = 1; p < 4; ++p) {
                if (Distance(texels[i], palette[p]) < Distance(texels[i], palette[best])) {
                    best = p;
                }
            }
            // Texel 0 goes into the lowest two bits and texel 15 into the highest. On a tie the
            // lower palette index stays.
            indices |= best << (2 * i);
        }
    }
    out[0] = static_cast<std::uint8_t>(c0 & 0xFF);
    out[1] = static_cast<std::uint8_t>(c0 >> 8);
    out[2] = static_cast<std::uint8_t>(c1 & 0xFF);
    out[3] = static_cast<std::uint8_t>(c1 >> 8);
    for (int i = 0; i < 4; ++i) {
        out[4 + i] = static_cast<std::uint8_t>((indices >> (8 * i)) & 0xFF);
    }
}

}  // namespace

// `argb` must hold width * height values, row by row. The divisions round down, so columns and
// rows beyond a multiple of 4 are left out: a 6 by 4 image gives one block.
std::vector<std::uint8_t> EncodeDxt1(std::span<const std::uint32_t> argb, int width, int height) {
    std::vector<std::uint8_t> blocks(static_cast<std::size_t>(width / 4) *
                                     static_cast<std::size_t>(height / 4) * 8);
    std::uint8_t* out = blocks.data();
    for (int by = 0; by < height / 4; ++by) {
        for (int bx = 0; bx < width / 4; ++bx) {
            std::array<Rgb, 16> texels;
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    const std::size_t at =
                        static_cast<std::size_t>(by * 4 + y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(bx * 4 + x);
                    texels[static_cast<std::size_t>(y) * 4 + x] = Channels(argb[at]);
                }
            }
            EncodeBlock(texels, out);
            out += 8;
        }
    }
    return blocks;
}

}  // namespace tools::assetgen
