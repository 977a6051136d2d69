/*
 * Asks the root for its device on each call instead of keeping a pointer, and warns under one
 * fixed key, so repeated misses log a single line.
 */
#include "engine/renderstate/Device/DeviceAccess.h"

#include "engine/core/Root/ITamberPlatform.h"
#include "platform/os/Log.h"

namespace Tamber::RenderState {

platform::gfx::Device* GetDeviceOrReport() {
    platform::gfx::Device* device = ITamberPlatform::GetInstance()->GetDevice();
    if (device == nullptr) {
        platform::os::LogWarningOnce("missing-device",
                                     "d3dDevice not initialized - Please call TamberInitDirectX");
    }
    return device;
}

}  // namespace Tamber::RenderState
