#pragma once

#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/renderstate/RenderStateManager/SceneConstants.h"
#include "platform/gfx/Device.h"

namespace bench {

// Opens a frame as the game's render does before anything draws: cleared
// target and depth, the render states applied and the scene constants loaded.
inline void BeginSceneFrame(platform::gfx::Device& device, platform::gfx::Color32 clear) {
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    device.Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, clear, 1.0f, 0);
    device.BeginScene();
    states->Render(0);
    Tamber::RenderState::LoadFixedConstants(device);
    Tamber::RenderState::LoadLightingConstants(device, *states);
}

}  // namespace bench
