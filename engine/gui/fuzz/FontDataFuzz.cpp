#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "cmake/FuzzCheck.h"
#include "engine/gui/Font/FontData.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the font data reader: it takes exactly 256 bytes,
// each as the signed width of its code, and refuses every other size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Tamber::GUI::tbFontWidths> widths =
        Tamber::GUI::ParseFontData(std::span<const std::uint8_t>(data, size));
    Require(widths.has_value() == (size == Tamber::GUI::kFontDataSize));
    if (widths) {
        for (std::size_t c = 0; c < size; ++c) {
            Require(static_cast<std::uint8_t>((*widths)[c]) == data[c]);
        }
    }
    return 0;
}
