#pragma once

namespace Tamber::Framework {

// Set by the application around a device change, so that the device reset
// and loss also rebuild the shadow targets and the HDR objects.
void SetDeviceChanging(bool changing);
bool IsDeviceChanging();

// Set by the menu's exit action: from then on Escape closes the window.
void SetQuitFlag(bool quit);
bool GetQuitFlag();

}  // namespace Tamber::Framework
