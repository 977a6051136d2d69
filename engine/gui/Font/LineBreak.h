#pragma once

#include <string>
#include <string_view>

namespace Tamber::GUI {

// The longest text a text element breaks, counts and lays out.
inline constexpr std::size_t kMaxTextLength = 2048;

// The first kMaxTextLength characters of `text` broken into lines of at
// most `maxPerLine` (at least 1) characters: a line that grows past it ends
// at its last space, which becomes the break (character 10); a word longer
// than a line is cut by replacing one of its characters with the break, the
// first line keeping maxPerLine - 1 characters before it and every later
// cut line maxPerLine - 2.
std::wstring BreakLines(std::wstring_view text, int maxPerLine);

// The line breaks of `lines`.
int CountBreaks(std::wstring_view lines);

}  // namespace Tamber::GUI
