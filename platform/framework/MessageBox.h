#pragma once

#include <functional>
#include <string_view>

namespace platform::framework {

// A message box with an OK button (UTF-8 texts). Every box is also written to
// stderr. The box itself is shown only while boxes are enabled and a real
// display exists; tests install a sink that records instead.
using MessageBoxSink = std::function<void(std::string_view caption, std::string_view text)>;

void ShowMessageBox(std::string_view caption, std::string_view text);

// Replaces how boxes are shown (null: the default); returns the previous sink.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// -noerrormsgboxes turns the boxes off (stderr only); also the fatal report's box.
void EnableMessageBoxes(bool enabled);

}  // namespace platform::framework
