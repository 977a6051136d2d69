/*
 * Wraps text in one pass by overwriting characters, never inserting, so indices stay valid and the
 * length is unchanged after the initial cut.
 */
#include "engine/gui/Font/LineBreak.h"

#include <algorithm>

namespace Tamber::GUI {

std::wstring BreakLines(std::wstring_view text, int maxPerLine) {
    std::wstring lines(text.substr(0, std::min(text.size(), kMaxTextLength)));
    const int count = static_cast<int>(lines.size());
    const int a = std::max(maxPerLine, 1);
    int n = 0;
    int b = a - 1;
    for (int i = 0; i < count; ++i) {
        ++n;
        if (n > a) {
            // b is the last space or the fallback cut. "ab cdef" at 5 overflows at 'e' (i 5):
            // index 2 becomes the break and n restarts at 3 for "cde".
            lines[static_cast<std::size_t>(b)] = L'\n';
            n = i - b;
            b += a - 1;
        }
        if (lines[static_cast<std::size_t>(i)] == L' ') {
            b = i;
        } else if (lines[static_cast<std::size_t>(i)] == L'\n') {
            b = a + i - 1;
            n = 0;
        }
    }
    return lines;
}

int CountBreaks(std::wstring_view lines) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), L'\n'));
}

}  // namespace Tamber::GUI
