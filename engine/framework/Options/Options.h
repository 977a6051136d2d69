#pragma once

#include <cstdint>

namespace Tamber::Framework {

// The display part of the device settings: what the options file keeps of the
// device the player chose. Every value is 0 until the options are read.
struct tbDeviceSettings {
    std::int32_t backBufferWidth = 0;
    std::int32_t backBufferHeight = 0;
    std::int32_t multisampleType = 0;  // 0 none, 2 to 16 samples
    bool windowed = false;
    std::int32_t fullScreenRefreshRate = 0;  // Hz, 0 for the display's default
    std::int32_t presentationInterval = 0;   // 1 waits for vertical sync, 0 does not

    bool operator==(const tbDeviceSettings&) const = default;
};

// A display mode the machine offers, against which a stored mode is checked.
struct tbDisplayMode {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t refreshRate = 0;
};

// The player's options (the only options record: the "2" is just its name).
// Copying copies every field.
struct tbOptions2 {
    float controlSensitivity = 0.3f;  // 0 to 1; the options dialog shows a percentage
    std::uint8_t trees = 1;           // switches: 0 off, 1 on
    std::uint8_t wind = 1;
    std::uint8_t music = 1;
    std::uint8_t stereo = 0;
    std::int32_t stereoMode = 0;  // 0 side by side, 1 driver stereo
    float stereoValueA = 10.0f;   // the root's first stereo value (convergence), 0 to 100
    float stereoValueB = 0.2f;    // the root's second stereo value (eye separation), 0 to 0.5
    tbDeviceSettings deviceSettings;

    bool operator==(const tbOptions2&) const = default;
};

}  // namespace Tamber::Framework
