#pragma once

#include <cstdint>
#include <memory>

#include "engine/light/LightManager/LightManager.h"
#include "platform/gfx/Types.h"

namespace platform::gfx {
class Surface;
class Texture;
}  // namespace platform::gfx
namespace Tamber::Light::LiSPSM {
class Settings;
}

namespace Tamber::Light {

// The light manager on the graphics device: the shadow map (an R32F target
// of the shadow library's size, 1024, with its D24S8 depth surface), the
// shadow viewport and the shadow pass. Without a device nothing is made or
// drawn; a target that cannot be made stays empty and the pass skips it.
class tbLightManagerPlatform : public tbLightManager, public tbILightManagerPlatform {
public:
    tbLightManagerPlatform();
    ~tbLightManagerPlatform() override;

    // The portable initialisation, then the shadow viewport.
    int Initialize() override;
    // The shadow pass (root Events::kManagersRender): into the shadow
    // target, cleared to white (depth 1.0), fires Events::kRender on the
    // manager's own event manager, so that every directional light with an
    // instance drawn this frame draws its casters; then the device's targets
    // and viewport are put back. With shadows switched off only the lights'
    // bookkeeping runs.
    int RenderShadowMap(std::uintptr_t argument) override;
    int ApplyShadowMap(std::uintptr_t argument) override;
    int Shutdown() override;
    int CreateShadowTargets() override;
    int ReleaseShadowTargets() override;
    int CreateShadowResources() override;

    platform::gfx::Texture* GetShadowTexture() const { return m_ShadowTexture.get(); }
    platform::gfx::Texture* GetWhiteTexture() const { return m_WhiteTexture.get(); }
    const platform::gfx::Viewport& GetShadowViewport() const { return m_ShadowViewport; }

private:
    // Saves the shadow map as "shadow_1_LispSM.dds" and ".tga" in the debug folder.
    void SaveShadowMap();

    std::unique_ptr<LiSPSM::Settings> m_ShadowSettings;
    std::unique_ptr<platform::gfx::Texture> m_ShadowTexture;
    std::unique_ptr<platform::gfx::Surface> m_ShadowDepth;
    platform::gfx::Surface* m_ShadowSurface = nullptr;
    // Bound in place of a missing shadow map: white reads as fully lit.
    std::unique_ptr<platform::gfx::Texture> m_WhiteTexture;
    platform::gfx::Viewport m_ShadowViewport;
};

}  // namespace Tamber::Light
