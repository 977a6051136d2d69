#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Tamber::Mesh {

// The track's random ranges: 20 rows of (minimum, maximum, spread), all 0
// until read. Rows 1 to 8 (index 0 to 7) drive the builder: profiles per
// section, inner width and height, section length, outer width and height,
// turn and pitch (percentages that clamp a random fraction).
class tbTrackOptions {
public:
    static constexpr int kRowCount = 20;
    static constexpr int kWordCount = 6 * kRowCount;
    // Words longer than this are refused.
    static constexpr std::size_t kMaxWordLength = 255;

    struct Row {
        float minimum = 0.0f;
        float maximum = 0.0f;
        float spread = 0.0f;
    };

    virtual ~tbTrackOptions() = default;

    // Row `number` from 1.
    const Row& GetRow(int number) const { return rows[static_cast<std::size_t>(number - 1)]; }

    std::array<Row, kRowCount> rows{};
};

// Reads the options text: 120 words separated by blanks or line breaks, 20
// groups of a label, a number, a label, a number, a label and a number; the
// labels are not interpreted and words after the 120th are ignored. A number
// word reads as its leading decimal number (2.5 for "2.5cm"), 0 when it has
// none or is out of range. True with every row filled; false, with `error`
// naming `fileName` and what is wrong and `options` untouched, for fewer
// than 120 words or a word longer than 255 characters.
bool ParseTrackOptions(std::span<const unsigned char> text, std::string_view fileName,
                       tbTrackOptions& options, std::string& error);

}  // namespace Tamber::Mesh
