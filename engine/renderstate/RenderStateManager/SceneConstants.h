#pragma once

#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"

namespace platform::gfx {
class Device;
}

namespace Tamber::RenderState {

// The vertex registers every shader may read. LoadFixedConstants writes
// c0 g_vZero = (0, 0, 0, 0) and c1 g_vConstants = (1, 0.5, 0.99, 0.005);
// LoadLightingConstants writes the manager's light direction (c2), ambient
// colour (c4) and fog range (c5).
void LoadFixedConstants(platform::gfx::Device& device);
void LoadLightingConstants(platform::gfx::Device& device, const tbIRenderStateManager& states);

}  // namespace Tamber::RenderState
