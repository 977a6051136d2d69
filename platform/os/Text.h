#pragma once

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

}  // namespace platform::os
