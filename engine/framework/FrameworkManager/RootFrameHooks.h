#pragma once

#include <functional>
#include <memory>

#include "engine/core/Root/StereoDriver.h"

namespace Tamber {
class TamberPlatform;
}

namespace Tamber::Framework {

// D3DRS_CLIPPING: the device keeps it and draws as if it were on.
inline constexpr unsigned kClippingRenderState = 136;

// Connects the root's frame operations to the device the root holds at the
// time of each call: the frame's clear and scene begin, its end and present,
// the stereo eye's viewport, and `closeWindow` for the root's CloseWindow.
void ConnectRootFrameHooks(TamberPlatform& root, std::function<void()> closeWindow);

// The root's stereo driver over the platform's (which reports none).
std::unique_ptr<tbIStereoDriver> MakePlatformStereoDriver();

}  // namespace Tamber::Framework
