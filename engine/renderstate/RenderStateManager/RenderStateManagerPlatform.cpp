/*
 * Puts the portable manager onto the graphics device. Initialize and Render run the base class
 * first and then touch the device, while single state changes arrive through Write. A missing
 * device is not an error to the caller: the methods still return 1.
 */
#include "engine/renderstate/RenderStateManager/RenderStateManagerPlatform.h"

#include "engine/core/Root/ITamberPlatform.h"
#include "engine/renderstate/Device/DeviceAccess.h"
#include "engine/renderstate/RenderStateManager/SceneConstants.h"
#include "platform/gfx/Device.h"

namespace Tamber::RenderState {
namespace {

using platform::gfx::RenderState;

// One row of the start-up table. Its values must match the defaults of tbRenderState, or later
// requests are compared with a state the device does not have.
struct DeviceDefault {
    RenderState state;
    std::uint32_t value;
};

// What Initialize writes: the defaults of the applied record.
constexpr DeviceDefault kDeviceDefaults[] = {
    {RenderState::CullMode, 3},         {RenderState::AlphaBlendEnable, 0}, {RenderState::SourceBlend, 2},
    {RenderState::DestinationBlend, 1}, {RenderState::AlphaTestEnable, 0},  {RenderState::AlphaFunction, 7},
    {RenderState::AlphaReference, 0},   {RenderState::ZEnable, 1},          {RenderState::ZWriteEnable, 1},
};

}  // namespace

int tbRenderStateManagerPlatform::Initialize() {
    tbRenderStateManager::Initialize();
    platform::gfx::Device* device = GetDeviceOrReport();
    if (device == nullptr) {
        return 1;
    }
    for (const DeviceDefault& value : kDeviceDefaults) {
        device->SetRenderState(value.state, value.value);
    }
    return 1;
}

// The base call comes first so that handlers of the render event can still change the lighting
// that is loaded below.
int tbRenderStateManagerPlatform::Render(std::uintptr_t argument) {
    tbRenderStateManager::Render(argument);
    platform::gfx::Device* device = GetDeviceOrReport();
    if (device == nullptr) {
        return 1;
    }
    LoadFixedConstants(*device);
    LoadLightingConstants(*device, *this);
    return 1;
}

// Asks for the device without reporting its absence, so frequent state changes stay quiet.
int tbRenderStateManagerPlatform::Write(RenderState state, int value) {
    if (platform::gfx::Device* device = ITamberPlatform::GetInstance()->GetDevice()) {
        device->SetRenderState(state, static_cast<std::uint32_t>(value));
    }
    return 1;
}

}  // namespace Tamber::RenderState
