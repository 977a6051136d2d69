/*
 * Tracks the most recently constructed settings through a non-owning pointer.
 */
#include "engine/light/LiSPSM/Settings.h"

namespace Tamber::Light::LiSPSM {

namespace {

Settings* g_current = nullptr;

}  // namespace

Settings::Settings() {
    g_current = this;
}

Settings::~Settings() {
    // An older instance destroyed after a newer one was made must not unregister the newer one.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Settings* Settings::GetCurrent() {
    return g_current;
}

const SettingsValues& CurrentSettingsValues() {
    static const SettingsValues defaults;
    return g_current != nullptr ? *g_current : defaults;
}

}  // namespace Tamber::Light::LiSPSM
