#pragma once

#include <span>
#include <string>
#include <vector>

namespace platform::framework {

// The framework's standard command-line switches. A switch is "-name",
// "-name:value" or "-name value", its name matched without regard to case.
struct Switches {
    bool windowed = false;
    bool fullscreen = false;
    int width = 0;  // 0: not given
    int height = 0;
    bool positioned = false;  // -startx / -starty given
    int startX = 0;
    int startY = 0;
    bool forceVsync = false;
    bool constantFrameTime = false;
    float frameTime = 1.0f / 30.0f;  // seconds per frame under -constantframetime
    int quitAfterFrame = 0;          // 0: run until the window closes
    bool noErrorMessageBoxes = false;
    bool noStats = false;
    bool audition = false;
    // Debug: after the last frame, the back buffer goes to "LastFrame.tga" in the save folder.
    bool dumpLastFrame = false;
};

// Reads the switches from the arguments after the program's name. Arguments
// that are no switch of the framework's (and switches the platform accepts
// but ignores: -forcehal, -forceref, -forcepurehwvp, -forcehwvp, -forceswvp,
// -automation) are left to others; a bad number keeps the default and is
// put in `problems`.
Switches ParseSwitches(std::span<const std::string> arguments, std::vector<std::string>& problems);

// The program's command line, as the entry point received it (the
// framework reads its switches from here, as it would from the system).
void SetCommandLine(int argc, const char* const* argv);
const std::vector<std::string>& CommandLineArguments();

}  // namespace platform::framework
