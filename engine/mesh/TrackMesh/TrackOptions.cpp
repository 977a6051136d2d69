/*
 * Turns the text of an options file into rows of numbers in two passes. The first cuts the bytes
 * into words, as views into the caller's buffer, and stops at the first failure or once enough
 * words are found. The second converts the number words and skips the labels, so no row is written
 * before the word checks have passed.
 */
#include "engine/mesh/TrackMesh/TrackOptions.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace Tamber::Mesh {

namespace {

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The leading decimal number of a word, as the runtime's atof reads it
// (sign, digits, fraction, exponent); 0 when there is none or it is not a
// finite float.
float LeadingNumber(std::string_view word) {
    std::size_t skip = !word.empty() && word.front() == '+' ? 1 : 0;
    // from_chars takes no leading plus, hence the skip; without this test "+-5" would then read as
    // -5.
    if (skip == 1 && word.size() > 1 && word[1] == '-') {
        return 0.0f;
    }
    float value = 0.0f;
    const char* first = word.data() + skip;
    const char* last = word.data() + word.size();
    // Only decimal forms: "inf", "nan" and hexadecimal words are not numbers here.
    if (first == last ||
        !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.' || *first == '-')) {
        return 0.0f;
    }
    const auto [end, status] = std::from_chars(first, last, value, std::chars_format::general);
    // "-inf" and "-nan" get past the first-character test and are turned down here by isfinite;
    // "1e99" fails through status.
    if (status != std::errc() || end == first || !std::isfinite(value)) {
        return 0.0f;
    }
    return value;
}

}  // namespace

bool ParseTrackOptions(std::span<const unsigned char> text, std::string_view fileName,
                       tbTrackOptions& options, std::string& error) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    int line = 1;
    while (at < text.size() && words.size() < static_cast<std::size_t>(tbTrackOptions::kWordCount)) {
        if (IsBlank(text[at])) {
            // Only '\n' counts, so a "\r\n" pair advances the line number once.
            line += text[at] == '\n' ? 1 : 0;
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) {
            ++at;
        }
        // A word holds no line break, so `line` is still the line it starts on.
        if (at - start > tbTrackOptions::kMaxWordLength) {
            error = fmt::format("options file \"{}\": word {} on line {} is longer than {} characters",
                                fileName, words.size() + 1, line, tbTrackOptions::kMaxWordLength);
            return false;
        }
        words.emplace_back(reinterpret_cast<const char*>(text.data()) + start, at - start);
    }
    if (words.size() < static_cast<std::size_t>(tbTrackOptions::kWordCount)) {
        error = fmt::format("options file \"{}\": {} words where {} are needed", fileName, words.size(),
                            tbTrackOptions::kWordCount);
        return false;
    }
    for (int row = 0; row < tbTrackOptions::kRowCount; ++row) {
        // Row index 1 starts at word 6: labels at 6, 8 and 10, numbers at 7, 9 and 11.
        const std::size_t first = std::size_t{6} * row;
        options.rows[static_cast<std::size_t>(row)] = {LeadingNumber(words[first + 1]),
                                                       LeadingNumber(words[first + 3]),
                                                       LeadingNumber(words[first + 5])};
    }
    return true;
}

}  // namespace Tamber::Mesh
