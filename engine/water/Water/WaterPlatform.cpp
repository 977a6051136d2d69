/*
 * Gives a water its drawing side. Construction makes the renderer first and the two manager
 * entries after it; once armed by the base class, those entries call Update and Render here.
 * Render draws through the renderer and then puts back the device state that later draws rely on.
 */
#include "engine/water/Water/WaterPlatform.h"

#include "engine/core/Root/Tamber.h"
#include "engine/renderstate/Device/DeviceAccess.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "engine/renderstate/RenderStateManager/SceneConstants.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "engine/water/WaterRenderer/WaterRenderer.h"

namespace Tamber::Water {

tbWaterPlatform::tbWaterPlatform(const tbIParameters* desc) : tbWater(desc) {
    Initialize();
}

tbWaterPlatform::~tbWaterPlatform() {
    Release();
}

int tbWaterPlatform::Initialize() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 1;
    }
    tbWaterManager* manager = tbWaterManager::GetInstance();
    auto renderer = std::make_unique<tbWaterRenderer>(*device, *GetWaterData(), manager->GetPassEvents());
    const int created = renderer->CreatePasses();
    // Failures are negative, as 0x80004005 is when held in an int. Returning before the renderer
    // is stored and the entries are made leaves both absent, so the water exists but can't be
    // armed.
    if (created < 0) {
        return created;
    }
    m_Renderer = std::move(renderer);
    const float now = Tamber::GetInstance()->GetTime();
    SetEntries(manager->CreateEntry(Events::kUpdate, MakeDelegate(this, &tbWaterPlatform::Update), this, 0,
                                    0.0f, now, kAppend, 0),
               manager->CreateEntry(Events::kRender, MakeDelegate(this, &tbWaterPlatform::Render), this, 0,
                                    0.0f, now, kAppend, 0));
    return 1;
}

int tbWaterPlatform::Update(std::uintptr_t) {
    RenderState::GetDeviceOrReport();
    return 1;
}

int tbWaterPlatform::Render(std::uintptr_t) {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr || m_Renderer == nullptr) {
        return 1;
    }
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    states->PushStates();
    m_Renderer->UpdatePasses();
    m_Renderer->DrawWater();
    states->PopStates();
    // Popping restores render states but not vertex registers. Without these two loads, whatever
    // draws next would use the water's constants.
    RenderState::LoadFixedConstants(*device);
    RenderState::LoadLightingConstants(*device, *states);
    return 1;
}

int tbWaterPlatform::Release() {
    m_Renderer.reset();
    return 1;
}

}  // namespace Tamber::Water
