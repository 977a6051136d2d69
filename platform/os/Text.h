#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// UTF-8 <-> wide strings. Invalid UTF-8 decodes to U+FFFD; code points above
// the wide range are kept whole (wchar_t is 32 bits here).
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// ASCII-only case folding, independent of the locale.
wchar_t AsciiLower(wchar_t c);
std::wstring AsciiLower(std::wstring_view text);
bool EqualsIgnoringAsciiCase(std::wstring_view a, std::wstring_view b);

// The words of a line of a text file: runs of characters between spaces,
// tabs and carriage returns. The views point into `line`.
std::vector<std::string_view> SplitWords(std::string_view line);

// The words of one line of a word file, and its number counting from 1.
// Returns a fault, or an empty string when the line is good.
using WordLineReader = std::function<std::string(const std::vector<std::string_view>& words, int line)>;

// Walks the lines of a word file: cuts each at '#', and hands the words of
// every line that has any to `read`. The first fault stops the walk and
// becomes `error` as "<source>:<line>: <fault>"; false then.
bool ReadWordLines(std::string_view text, std::string_view source, const WordLineReader& read,
                   std::string& error);

}  // namespace platform::os
