#pragma once

#include "platform/math/Types.h"

namespace platform::gfx {
class Device;
struct ShaderRegister;
}  // namespace platform::gfx

namespace Tamber::Mesh {

// The active camera's view and projection matrices and position; identity
// matrices and the origin while no camera is active.
struct tbCameraFrame {
    platform::math::Matrix view;
    platform::math::Matrix projection;
    platform::math::Vec3 position;
};
tbCameraFrame ActiveCameraFrame();

// Writes `matrix` transposed to the four vertex registers of `reg`.
void SetRegisterMatrix(platform::gfx::Device& device, const platform::gfx::ShaderRegister& reg,
                       const platform::math::Matrix& matrix);
// Writes `value` to the first register of `reg`, in the register's file.
void SetRegisterVector(platform::gfx::Device& device, const platform::gfx::ShaderRegister& reg,
                       const platform::math::Vec4& value);

// Pixel c3 of every mesh render.
inline constexpr platform::math::Vec4 kLightingCoefficient{0.5f, 0.25f, 5.0f, 0.0f};
// Pixel c4 of every mesh render: the render-state manager's shader options X
// and Y, each 1 when the option is 1, else 0.
platform::math::Vec4 ShaderOptionFlags();

// The constants the part-based mesh shaders read, set per draw: `worldView`
// x the camera's projection at c8 and `worldView` at c12 (transposed), c7 =
// (4, 0, 0, 0), the camera position at c6, the render-state manager's
// ambient, light and fog colours at pixel c0 to c2, pixel c3 = (0.5, 0.25,
// 5, 0), its view-to-light matrix at c96, c124 = 0, ShaderOptionFlags at
// pixel c4 and c20 = (16, 32, 128, 0), in that order.
void SetMeshDrawConstants(platform::gfx::Device& device, const platform::math::Matrix& worldView,
                          const tbCameraFrame& camera);

}  // namespace Tamber::Mesh
