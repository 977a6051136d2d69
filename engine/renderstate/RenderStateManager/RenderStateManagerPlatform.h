#pragma once

#include <cstdint>

#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx/Types.h"

namespace Tamber::RenderState {

// The platform marker interface.
class tbIRenderStateManagerPlatform {
public:
    virtual ~tbIRenderStateManagerPlatform() = default;
};

// The render-state manager over the graphics device: each device write is
// one render-state call, Initialize writes the device defaults and Render
// loads the scene-wide vertex constants. Without a device, Initialize and
// Render report the missing device once and write nothing; the writes then
// do nothing.
class tbRenderStateManagerPlatform : public tbRenderStateManager, public tbIRenderStateManagerPlatform {
public:
    tbRenderStateManagerPlatform() = default;

    int Initialize() override;
    // Fires Events::kRender on the manager's own event manager, then loads c0
    // = (0, 0, 0, 0), c1 = (1, 0.5, 0.99, 0.005), c2 = light direction, c4 =
    // ambient colour and c5 = fog range, one register each, in that order.
    int Render(std::uintptr_t argument) override;

    int ApplyCullMode(int value) override { return Write(platform::gfx::RenderState::CullMode, value); }
    int ApplyAlphaBlendEnable(int value) override {
        return Write(platform::gfx::RenderState::AlphaBlendEnable, value);
    }
    int ApplySrcBlend(int value) override { return Write(platform::gfx::RenderState::SourceBlend, value); }
    int ApplyDestBlend(int value) override {
        return Write(platform::gfx::RenderState::DestinationBlend, value);
    }
    int ApplyAlphaTestEnable(int value) override {
        return Write(platform::gfx::RenderState::AlphaTestEnable, value);
    }
    int ApplyAlphaRef(int value) override { return Write(platform::gfx::RenderState::AlphaReference, value); }
    int ApplyAlphaFunc(int value) override { return Write(platform::gfx::RenderState::AlphaFunction, value); }
    int ApplyZEnable(int value) override { return Write(platform::gfx::RenderState::ZEnable, value); }
    int ApplyZWriteEnable(int value) override {
        return Write(platform::gfx::RenderState::ZWriteEnable, value);
    }
    // Fog is done in the shaders: nothing is written.
    int ApplyFogEnable(int) override { return 1; }

private:
    int Write(platform::gfx::RenderState state, int value);
};

}  // namespace Tamber::RenderState
