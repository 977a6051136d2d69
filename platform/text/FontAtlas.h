#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/text/Batch2D.h"

namespace platform::text {

// A bitmap font baked from a TrueType file at one pixel height: the
// characters U+0020 to U+00FF in one texture (white, coverage in alpha).
// Other characters draw as '?'. The atlas must go before the device.
class FontAtlas {
public:
    // Null with `error` naming the file when it cannot be read or baked, or
    // the device refuses the texture.
    static std::unique_ptr<FontAtlas> Bake(gfx::Device& device, const std::filesystem::path& ttf,
                                           float pixelHeight, std::string& error);

    // Appends the quads of `text` with its top-left corner at (x, y).
    void AppendText(std::vector<Vertex2D>& out, float x, float y, std::wstring_view text,
                    std::uint32_t color) const;
    // The advance width of `text` in pixels.
    float MeasureWidth(std::wstring_view text) const;
    float LineHeight() const { return m_lineHeight; }
    gfx::Texture* GetTexture() const { return m_texture.get(); }

    // Draws `text` at (x, y) in `color` through `batch`.
    bool Draw(Batch2D& batch, float x, float y, std::wstring_view text, std::uint32_t color) const;

private:
    struct Glyph {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // texels
        float xOffset = 0.0f, yOffset = 0.0f;              // from the pen on the baseline
        float advance = 0.0f;
    };
    static constexpr int kFirst = 0x20;
    static constexpr int kCount = 0xE0;
    static constexpr int kAtlasSize = 512;

    FontAtlas() = default;
    const Glyph& GlyphOf(wchar_t character) const;

    std::array<Glyph, kCount> m_glyphs{};
    float m_ascent = 0.0f;
    float m_lineHeight = 0.0f;
    std::unique_ptr<gfx::Texture> m_texture;
};

// The first of the usual bold sans-serif system fonts that exists (DejaVu
// Sans Bold, then Liberation Sans Bold); empty when none does.
std::filesystem::path FindBoldSansFont();

}  // namespace platform::text
