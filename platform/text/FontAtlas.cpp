/*
 * Turns a TrueType file into one glyph texture and lays out single lines of text as textured
 * quads. Bake rasterises the characters, keeps their boxes and advances, and uploads the coverage
 * as white texels. AppendText and MeasureWidth then look characters up through the same GlyphOf,
 * so measured and drawn text agree on the fallback character. Draw joins layout and drawing in one
 * Batch2D call.
 */
#include "platform/text/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <cmath>

#include "platform/os/Files.h"

namespace platform::text {

std::unique_ptr<FontAtlas> FontAtlas::Bake(gfx::Device& device, const std::filesystem::path& ttf,
                                           float pixelHeight, std::string& error) {
    std::string readError;
    const std::optional<std::vector<std::uint8_t>> file = os::ReadWholeFile(ttf, readError);
    // An empty file is read without an error, so it needs a message of its own; readError serves
    // only a failed read.
    if (!file || file->empty()) {
        error = file ? "Font \"" + ttf.string() + "\" is empty" : readError;
        return nullptr;
    }
    const std::vector<std::uint8_t>& bytes = *file;
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) {
        error = "Font \"" + ttf.string() + "\" is not a TrueType font";
        return nullptr;
    }
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    std::array<stbtt_bakedchar, kCount> baked{};
    // stb returns a positive row number only when all characters fit. Zero or a negative count
    // means some were left out, so the bake is refused rather than kept in part.
    if (stbtt_BakeFontBitmap(bytes.data(), 0, pixelHeight, coverage.data(), kAtlasSize, kAtlasSize, kFirst,
                             kCount, baked.data()) <= 0) {
        error = "Font \"" + ttf.string() + "\" does not fit its atlas";
        return nullptr;
    }
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The scale maps ascent minus descent to pixelHeight; descent is negative in font units. With
    // ascent 1900, descent -500 and 15 pixels it is 15 / 2400 = 0.00625, so the ascent is 11.875,
    // rounded to 12.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    atlas->m_ascent = std::round(static_cast<float>(ascent) * scale);
    atlas->m_lineHeight = std::round(static_cast<float>(ascent - descent + lineGap) * scale);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& c = baked[static_cast<std::size_t>(i)];
        atlas->m_glyphs[static_cast<std::size_t>(i)] = {static_cast<float>(c.x0),
                                                        static_cast<float>(c.y0),
                                                        static_cast<float>(c.x1),
                                                        static_cast<float>(c.y1),
                                                        c.xoff,
                                                        c.yoff,
                                                        c.xadvance};
    }

    atlas->m_texture =
        device.CreateTexture(kAtlasSize, kAtlasSize, 1, gfx::Format::A8R8G8B8, gfx::Usage::Default);
    if (atlas->m_texture == nullptr) {
        error = "The device refuses the texture of font \"" + ttf.string() + "\"";
        return nullptr;
    }
    std::vector<std::uint32_t> texels(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Coverage goes into alpha over white, so the vertex colour alone sets the tint: coverage
        // 0x80 becomes 0x80FFFFFF.
        texels[i] = (static_cast<std::uint32_t>(coverage[i]) << 24) | 0x00FFFFFFu;
    }
    atlas->m_texture->Upload(0, gfx::CubeFace::PositiveX, texels.data(), kAtlasSize * 4, 0);
    return atlas;
}

// The last character accepted is 0xFF, as 0x20 + 0xE0 = 0x100 is already outside. Control
// characters fall back too, so a newline draws as '?' and does not break the line.
const FontAtlas::Glyph& FontAtlas::GlyphOf(wchar_t character) const {
    const auto code = static_cast<std::uint32_t>(static_cast<char32_t>(character));
    if (code < kFirst || code >= kFirst + kCount) {
        return m_glyphs['?' - kFirst];
    }
    return m_glyphs[code - kFirst];
}

void FontAtlas::AppendText(std::vector<Vertex2D>& out, float x, float y, std::wstring_view text,
                           std::uint32_t color) const {
    constexpr float kTexel = 1.0f / static_cast<float>(kAtlasSize);
    // Whole pixels keep the glyphs' texels one to one with the screen's.
    float pen = std::round(x);
    // The caller's y is the top of the line, while glyph offsets count from the baseline, hence
    // the added ascent.
    const float baseline = std::round(y) + m_ascent;
    for (wchar_t character : text) {
        const Glyph& glyph = GlyphOf(character);
        // Only the quad's edge is rounded; the pen keeps its fraction so errors do not add up.
        // With an advance of 8.4 and no offset, pens 10, 18.4 and 26.8 give edges 10, 18 and 27.
        const float left = std::round(pen + glyph.xOffset);
        const float top = baseline + glyph.yOffset;
        // A blank has an empty box: it adds no quad but still moves the pen.
        if (glyph.x1 > glyph.x0) {
            Batch2D::AppendQuad(out, left, top, left + (glyph.x1 - glyph.x0), top + (glyph.y1 - glyph.y0),
                                glyph.x0 * kTexel, glyph.y0 * kTexel, glyph.x1 * kTexel, glyph.y1 * kTexel,
                                color);
        }
        pen += glyph.advance;
    }
}

// Sums the unrounded advances, trailing blanks included, so the result can be fractional and can
// differ from the extent of the visible pixels.
float FontAtlas::MeasureWidth(std::wstring_view text) const {
    float width = 0.0f;
    for (wchar_t character : text) {
        width += GlyphOf(character).advance;
    }
    return width;
}

bool FontAtlas::Draw(Batch2D& batch, float x, float y, std::wstring_view text, std::uint32_t color) const {
    std::vector<Vertex2D> vertices;
    AppendText(vertices, x, y, text, color);
    return batch.DrawTriangles(vertices, m_texture.get());
}

std::filesystem::path FindBoldSansFont() {
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"}) {
        // The error_code overload makes a path that cannot be examined count as absent instead of
        // throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace platform::text
