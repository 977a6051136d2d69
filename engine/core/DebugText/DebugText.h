#pragma once

#include <functional>
#include <string_view>

namespace Tamber {

// Draws one line of debug text at x 10 and the given y, in yellow, with the
// shared debug font. Without a sink installed the line goes nowhere.
void DrawDebugText(std::wstring_view text, int y);

// Receives every line DrawDebugText draws. The application shell installs
// the real drawing; tests install a recorder. Returns the previous sink.
using tbDebugTextSink = std::function<void(std::wstring_view text, int y)>;
tbDebugTextSink SetDebugTextSink(tbDebugTextSink sink);

}  // namespace Tamber
