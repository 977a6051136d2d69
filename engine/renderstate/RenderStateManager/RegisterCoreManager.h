#pragma once

namespace Tamber::RenderState {

// Hands the render-state manager to the root as its core render-state manager:
// the root initialises, unloads, resets and shuts it down in its core order
// and subscribes its Render to the root's render Events::kRender. Call
// it before TamberInitDirectX, on the root that will be initialised.
void RegisterCoreManager();

}  // namespace Tamber::RenderState
