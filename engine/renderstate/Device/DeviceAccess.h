#pragma once

namespace platform::gfx {
class Device;
}

namespace Tamber::RenderState {

// The root's graphics device. When the root has none, logs "d3dDevice not
// initialized - Please call TamberInitDirectX" once and returns null; the
// caller then writes nothing.
platform::gfx::Device* GetDeviceOrReport();

}  // namespace Tamber::RenderState
