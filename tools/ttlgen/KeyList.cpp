/*
 * Converts a text list of keys into the bytes of a binary key file. The text is consumed line by
 * line into arrays of six floats, and output starts only after the last line has passed, so a
 * fault yields no partial file.
 */
#include "tools/ttlgen/KeyList.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace tools::ttlgen {
namespace {

constexpr std::size_t kValuesPerKey = 6;

// Writes the low byte first whatever the host's byte order: 2 becomes 02 00 00 00.
void PutInt32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BuildKeyFile(std::string_view text, std::string_view source,
                                                      std::string& error) {
    std::vector<std::array<float, kValuesPerKey>> keys;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A final newline leaves the text empty and ends the loop, so it does not count as a
        // further line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = line.substr(0, line.find('#'));
        std::array<float, kValuesPerKey> key{};
        std::size_t count = 0;
        std::size_t at = 0;
        while (true) {
            while (at < line.size() && IsBlank(line[at])) {
                ++at;
            }
            if (at == line.size()) {
                break;
            }
            float value = 0.0f;
            const auto [next, failure] = std::from_chars(line.data() + at, line.data() + line.size(), value);
            // `next` is dereferenced only when it is short of the line's end. The test refuses
            // "1,2", where the number stops at the comma.
            const bool separated = next == line.data() + line.size() || IsBlank(*next);
            // The count is tested before the store below, so a seventh number is refused instead
            // of being written past the array.
            if (failure != std::errc() || !separated || count == kValuesPerKey) {
                error = std::string(source) + ":" + std::to_string(lineNumber) +
                        ": a key is six numbers: x y z yaw pitch roll";
                return std::nullopt;
            }
            key[count++] = value;
            at = static_cast<std::size_t>(next - line.data());
        }
        // Blank lines and pure comments give no numbers and are skipped, though they still count
        // as lines.
        if (count == 0) {
            continue;
        }
        if (count != kValuesPerKey) {
            error = std::string(source) + ":" + std::to_string(lineNumber) +
                    ": a key is six numbers: x y z yaw pitch roll";
            return std::nullopt;
        }
        keys.push_back(key);
    }
    if (keys.empty()) {
        error = std::string(source) + ": the key list holds no keys";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    PutInt32(bytes, static_cast<std::uint32_t>(keys.size()));
    for (const auto& key : keys) {
        for (const float value : key) {
            // The float's bit pattern is written, not its rounded value: 1.0 is 0x3F800000 and
            // becomes 00 00 80 3F. Two keys make 4 + 2 * 24 = 52 bytes.
            PutInt32(bytes, std::bit_cast<std::uint32_t>(value));
        }
    }
    return bytes;
}

}  // namespace tools::ttlgen
