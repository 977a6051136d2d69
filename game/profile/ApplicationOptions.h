#pragma once

#include <functional>

#include "engine/framework/Options/Options.h"

namespace Tamber {

// The application's options record as the game reaches it: the application
// fills these while it runs (an empty one is no application, and the step
// that needs it is skipped).
struct tbApplicationOptionsLink {
    std::function<void(Framework::tbOptions2& out)> getOptions;
    std::function<void(const Framework::tbOptions2& options)> setOptions;
    // Writes the options file; 1, or 0 after logging why it failed.
    std::function<int()> writeOptions;
};

extern tbApplicationOptionsLink g_ApplicationOptions;

}  // namespace Tamber
