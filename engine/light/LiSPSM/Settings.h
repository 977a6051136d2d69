#pragma once

#include <cstdint>

#include "engine/light/LiSPSM/Base.h"

namespace Tamber::Light::LiSPSM {

// The values the shadow library reads from its settings.
struct SettingsValues {
    // Only their ratio is used: the aspect of the eye projection.
    int windowWidth = 640;
    int windowHeight = 480;
    // 1: the warp's near distance n is computed each frame; 0: fixedN is used.
    std::uint8_t useOptimalN = 1;
    float fixedN = 1.0f;
    // Texels per side of the shadow map (the light manager's targets and viewport).
    int shadowMapSize = 1024;
};

// The library's settings. Constructing one makes it the current settings;
// destroying the current one leaves the library without (it then uses the
// default values above). The light manager owns the one instance.
class Settings final : public Base, public SettingsValues {
public:
    Settings();
    ~Settings() override;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The current settings, or null when none exists.
    static Settings* GetCurrent();
};

// The current settings' values, or the defaults when there are no settings.
const SettingsValues& CurrentSettingsValues();

}  // namespace Tamber::Light::LiSPSM
