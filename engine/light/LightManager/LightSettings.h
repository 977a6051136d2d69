#pragma once

#include <filesystem>
#include <functional>

namespace Tamber::Light {

// The light module's switches, read once when the light manager initialises.
// Shadows and HDR are the costliest passes on a software renderer:
//   WHIRLCREST_SHADOWS=0      no shadow pass; shadow receivers see everything lit
//   WHIRLCREST_HDR=0          no HDR chain; the scene is drawn straight to the back buffer
//   WHIRLCREST_DEBUG_DUMPS=1  holding F1 saves the shadow map and F4 the HDR chain's
//                             surfaces, every frame, into SaveFolder()/debug/
// "0", "off", "false" and "no" switch a feature off; "1", "on", "true" and
// "yes" switch it on (case ignored); anything else keeps the default (shadows
// and HDR on, dumps off).
struct tbLightSettings {
    bool shadows = true;
    bool hdr = true;
    bool debugDumps = false;
};

// The settings from the environment.
tbLightSettings ReadLightSettings();

// Whether a key (by its virtual-key code) is held now, for the debug dumps.
// The application hands in the input layer's key state; until then no key
// counts as held.
void SetDebugKeyQuery(std::function<bool(int virtualKey)> query);
bool IsDebugKeyHeld(int virtualKey);

// SaveFolder()/debug, created when missing; empty when it cannot be made.
std::filesystem::path DebugDumpFolder();

}  // namespace Tamber::Light
