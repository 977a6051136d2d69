/*
 * Rasterises single glyphs of a TrueType font into memory through stb_truetype. Open reads and
 * parses the file and fixes the scale once; Draw, Advance and Ascent then only read that state,
 * converting font units to pixels with the same scale.
 */
#include "platform/text/GlyphRaster.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <optional>

#include "platform/os/Files.h"

namespace platform::text {

// `info` points into `bytes`, so the buffer must stay unchanged for as long as the font is used.
struct GlyphRasterizer::Font {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::Open(const std::filesystem::path& ttf, float pixelHeight,
                                                       std::string& error) {
    std::string readError;
    std::optional<std::vector<std::uint8_t>> file = os::ReadWholeFile(ttf, readError);
    if (!file || file->empty()) {
        error = file ? "Font \"" + ttf.string() + "\" is empty" : readError;
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    // The bytes move to their final owner before stb_truetype takes pointers into them.
    font->bytes = std::move(*file);
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    // A negative offset means the data is no known font, and it must be caught before InitFont
    // would read there.
    if (offset < 0 || stbtt_InitFont(&font->info, font->bytes.data(), offset) == 0) {
        error = "Font \"" + ttf.string() + "\" is not a TrueType font";
        return nullptr;
    }
    font->scale = stbtt_ScaleForPixelHeight(&font->info, pixelHeight);
    return std::unique_ptr<GlyphRasterizer>(new GlyphRasterizer(std::move(font)));
}

GlyphRasterizer::GlyphRasterizer(std::unique_ptr<Font> font) : m_font(std::move(font)) {}

// Defined here because destroying the unique_ptr needs the complete Font type.
GlyphRasterizer::~GlyphRasterizer() = default;

GlyphBitmap GlyphRasterizer::Draw(char32_t codePoint) const {
    GlyphBitmap glyph;
    // An unknown code point gives index 0, the font's missing-glyph shape.
    const int index = stbtt_FindGlyphIndex(&m_font->info, static_cast<int>(codePoint));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&m_font->info, index, m_font->scale, m_font->scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) {
        return glyph;
    }
    // A box from (3, -23) to (20, 0) gives width 17, height 23, left 3, top -23 and 391 coverage
    // bytes. Rows are packed, so the stride passed below equals the width.
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.left = x0;
    glyph.top = y0;
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
    stbtt_MakeGlyphBitmap(&m_font->info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width,
                          m_font->scale, m_font->scale, index);
    return glyph;
}

float GlyphRasterizer::Advance(char32_t codePoint) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&m_font->info, static_cast<int>(codePoint), &advance, &bearing);
    return static_cast<float>(advance) * m_font->scale;
}

float GlyphRasterizer::Ascent() const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&m_font->info, &ascent, &descent, &lineGap);
    return static_cast<float>(ascent) * m_font->scale;
}

}  // namespace platform::text
