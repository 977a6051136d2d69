/*
 * Loads the shared vertex shader constants in two groups, fixed numbers and the manager's current
 * lighting, straight into their registers.
 */
#include "engine/renderstate/RenderStateManager/SceneConstants.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::RenderState {

namespace reg = platform::gfx::registers;

void LoadFixedConstants(platform::gfx::Device& device) {
    constexpr float kZero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    constexpr float kConstants[4] = {1.0f, 0.5f, 0.99f, 0.005f};
    device.SetVertexShaderConstants(reg::kZero.first, kZero, 1);
    device.SetVertexShaderConstants(reg::kConstants.first, kConstants, 1);
}

void LoadLightingConstants(platform::gfx::Device& device, const tbIRenderStateManager& states) {
    // Passing the address of x hands over the whole vector, so Vec4 must keep its four floats
    // adjacent; the count of 1 means one four-float register.
    device.SetVertexShaderConstants(reg::kLightDirection.first, &states.GetLightDirection().x, 1);
    device.SetVertexShaderConstants(reg::kAmbientColor.first, &states.GetAmbientColor().x, 1);
    device.SetVertexShaderConstants(reg::kFogRange.first, &states.GetFogRange().x, 1);
}

}  // namespace Tamber::RenderState
