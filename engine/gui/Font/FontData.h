#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tamber::GUI {

// A font data file: exactly 256 bytes, no header; byte c is the advance of
// character code c as a signed number in 26ths of the glyph cell width.
inline constexpr std::size_t kFontDataSize = 256;
using tbFontWidths = std::array<std::int8_t, kFontDataSize>;

// The widths the bytes of a font data file hold, or nothing when there are
// not exactly 256 of them.
std::optional<tbFontWidths> ParseFontData(std::span<const std::uint8_t> bytes);

// Reads the font data file `fileName` through the file manager. A file that
// cannot be read or is not of 256 bytes is the fatal "Font data file
// incorrect", followed by a line naming the file and what is wrong.
tbFontWidths ReadFontData(std::wstring_view fileName);

}  // namespace Tamber::GUI
