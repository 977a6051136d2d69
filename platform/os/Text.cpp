/*
 * Converts between wide strings and UTF-8, compares text without regard to ASCII case, and splits
 * simple text files into words. Bad input to the conversions becomes the replacement character
 * U+FFFD instead of an error. ReadWordLines cuts the text into lines, strips comments and passes
 * the words from SplitWords to a callback, which can stop the reading by returning a message.
 */
#include "platform/os/Text.h"

#include <algorithm>

#include <fmt/format.h>

namespace platform::os {

// Each wchar_t is taken as a whole code point, so surrogates are replaced, even in pairs.
std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
        }
        // The length follows from the bits needed: up to 7, 11, 16 or 21. The first byte marks the
        // length and each later one carries six bits, so U+00E9 becomes C3 A9.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // The high bits of the first byte say how many bytes follow. C3 A9 starts with c = 3 and
        // one extra byte, and (3 << 6) | 0x29 gives E9.
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            // A stray continuation byte, or one from F8 up, can't start a character.
            out.push_back(L'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text, such as a final E2 82, gives a single
        // replacement and ends the loop. ASCII has no extra bytes and never lands here.
        if (i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(L'\uFFFD');
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(L'\uFFFD');
            // Skips only the first byte, so the one that broke the sequence is read again: C3
            // followed by "A" and more text keeps the "A".
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(c));
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Letters outside A to Z are left alone, so the result doesn't depend on the locale.
wchar_t AsciiLower(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

std::wstring AsciiLower(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) {
        c = AsciiLower(c);
    }
    return out;
}

bool EqualsIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
    // Lowering never changes the length, so strings of different sizes can't match.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// The words are views into the line and are valid only as long as its text is. Counting '\r' as
// space makes lines ending in CRLF work.
std::vector<std::string_view> SplitWords(std::string_view line) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isSpace(line[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && !isSpace(line[at])) {
            ++at;
        }
        // Trailing spaces leave start at the end of the line, which must not add an empty word.
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

bool ReadWordLines(std::string_view text, std::string_view source, const WordLineReader& read,
                   std::string& error) {
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a final newline, find returns npos and min turns it into the text's end; the
        // step past it then ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Blank and comment lines count too, so the number in an error matches the file.
        ++lineNumber;
        // A '#' starts a comment even inside a word: "a#b" leaves "a".
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        // Reading stops at the first fault, but the callback has already handled the lines before
        // it.
        if (std::string fault = read(words, lineNumber); !fault.empty()) {
            error = fmt::format("{}:{}: {}", source, lineNumber, fault);
            return false;
        }
    }
    return true;
}

}  // namespace platform::os
