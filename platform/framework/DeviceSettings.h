#pragma once

#include <vector>

namespace platform::framework {

// The device the framework keeps: the back buffer and how it is shown.
struct DeviceSettings {
    int width = 0;
    int height = 0;
    bool windowed = true;
    int refreshRate = 0;  // full screen only; 0 the display's own
    bool vsync = false;
    int multisample = 0;

    bool operator==(const DeviceSettings&) const = default;
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz; 0 unknown

    bool operator==(const DisplayMode&) const = default;
};

// What the device offers, for the program's device acceptance.
struct DeviceCaps {
    bool context33Core = false;       // an OpenGL 3.3 (or later) core context was made
    bool compressedTextures = false;  // DXT1/3/5
    bool floatRenderTargets = false;  // A16B16G16R16F, R32F and R16F targets
};

// The display modes of the main display, without duplicates, largest first;
// empty when the video system does not answer.
std::vector<DisplayMode> ListDisplayModes();
// The main display's current mode (zero when unknown).
DisplayMode DesktopDisplayMode();
// The size of the display that shows the main window (the main display
// before there is a window).
DisplayMode MonitorSize();

}  // namespace platform::framework
