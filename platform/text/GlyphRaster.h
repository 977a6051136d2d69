#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::text {

// One glyph drawn into memory: `width` x `height` coverage bytes (0 to 255,
// rows from the top) whose top-left corner lies `left` pixels right of the
// pen and `top` pixels below the baseline (negative: above).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// A TrueType font opened for drawing single glyphs at one pixel height, for
// tools that make glyph textures; needs no graphics device.
class GlyphRasterizer {
public:
    // Null with `error` naming the file when it cannot be read or is not a
    // TrueType font. `pixelHeight` is the height from the highest ascender
    // to the lowest descender.
    static std::unique_ptr<GlyphRasterizer> Open(const std::filesystem::path& ttf, float pixelHeight,
                                                 std::string& error);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // The glyph of a Unicode code point (the font's missing-glyph box when
    // it has none; empty for a blank).
    GlyphBitmap Draw(char32_t codePoint) const;
    // How far the pen moves after the code point, in pixels.
    float Advance(char32_t codePoint) const;
    // The baseline's distance below the top of a line, in pixels.
    float Ascent() const;

private:
    struct Font;
    explicit GlyphRasterizer(std::unique_ptr<Font> font);
    std::unique_ptr<Font> m_font;
};

}  // namespace platform::text
