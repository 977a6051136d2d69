#pragma once

namespace platform::gfx {
class Device;
}

namespace Tamber::Mesh {

// The root's graphics device. Without one the mesh classes cannot go on: the
// fatal "d3dDevice not initialized - Please call TamberInitDirectX".
platform::gfx::Device& RequireDevice();

}  // namespace Tamber::Mesh
