#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/light/ILightManager.h"
#include "engine/light/LightManager/LightSettings.h"
#include "platform/math/Types.h"

namespace Tamber::Light {

class tbHDRPlatform;
class tbLightManagerPlatform;

// The marker of the light manager's platform half.
class tbILightManagerPlatform {
public:
    virtual ~tbILightManagerPlatform() = default;
};

// The portable light manager: the lists of lights, the HDR object, the
// static shadow map and its matrix. The platform class adds the shadow
// targets and the shadow pass. Installs itself as the rendering services'
// light manager while it lives.
class tbLightManager : public tbILightManager,
                       public tbProcess,
                       public tbEventManager,
                       public tbSingleton<tbLightManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbLightManager";
    using tbSingleton<tbLightManager>::GetInstance;

    // The manager's page: the heading only.
    class tbLightStatistics : public tbHeadingStatistics {
    public:
        tbLightStatistics();
    };

    ~tbLightManager() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    // Reads the switches (LightSettings.h), adds the statistics page,
    // registers "tbDirectional" and "tbPoint", makes the shadow resources and
    // the HDR object, and applies queued subscriptions.
    int Initialize() override;
    int Update(std::uintptr_t argument) override;
    int UnloadContext() override;
    // Fires Events::kReset, deletes every light at once, clears its own event
    // manager and handlers, then applies queued subscriptions.
    int Reset(std::uintptr_t argument) override;
    // Fires Events::kShutdown, deletes the HDR object and every light; the
    // platform then releases the shadow resources.
    int Shutdown() override;
    int RenderShadowLight(std::uintptr_t argument) override;

    tbIDirectional* GetDirectional(int index) override;
    tbIDirectional* FindDirectional(std::wstring_view name) override;
    tbIDirectional* CreateDirectional(std::wstring_view name, float red, float green, float blue, float alpha,
                                      int deferred, tbIEventManager* eventManager) override;
    int DeleteDirectional(tbIDirectional* light, int deferred) override;
    tbIPoint* FindPoint(std::wstring_view name) override;
    tbIPoint* CreatePoint(std::wstring_view name, const float* rgba, const float* xyz, int deferred,
                          tbIEventManager* eventManager) override;
    int DeletePoint(tbIPoint* point, int deferred) override;
    tbIShadowLight* GetShadowLight() override { return m_ShadowLight; }
    tbIHDR* GetHDR() override;
    int SetStaticShadowMap(Material::tbITexture* texture) override;
    int SetShadowMatrix(const float* matrix) override;
    const float* GetShadowMatrixPointer() const override { return &m_ShadowMatrix.m[0][0]; }

    // The settings, targets and viewport of the shadow map (platform).
    virtual int CreateShadowResources() = 0;

    // Deletes the lights of both lists whose context is `context` (all of
    // them when it is empty): at once with `deferred` 0, else through the
    // root's deferred deletion; then drops the emptied entries.
    void DeleteLights(std::wstring_view context, int deferred);

    // Where the shadow casters' renderers subscribe (mask
    // Events::kShadowCasterPass): the mesh and vegetation managers'
    // RenderShadowCasters. The shadow pass fires Events::kShadowCasterPass
    // here once for every enabled lit instance of a directional light.
    tbEventManager& GetShadowCasterEvents() { return m_ShadowCasterEvents; }
    // Fires Events::kApplyQueued | Events::kShadowCasterPass on the shadow
    // casters' event manager.
    void RenderShadowCasterPass();

    // The concrete HDR object (null outside Initialize..Shutdown).
    tbHDRPlatform* GetHDRPlatform() const { return m_HDR.get(); }
    Material::tbITexture* GetStaticShadowMap() const { return m_StaticShadowMap; }
    const platform::math::Matrix& GetShadowMatrix() const { return m_ShadowMatrix; }
    const tbLightSettings& GetSettings() const { return m_Settings; }
    // Whether the shadow pass runs (the start-up setting; tests and
    // benchmarks change it between frames).
    bool GetShadowsEnabled() const { return m_Settings.shadows; }
    void SetShadowsEnabled(bool enabled) { m_Settings.shadows = enabled; }
    // True while the shadow pass draws into the shadow map (its casters are
    // drawn only then).
    bool IsDrawingShadowPass() const { return m_DrawingShadowPass; }
    tbProcessList& GetDirectionalList() { return m_Directionals; }
    tbProcessList& GetPointList() { return m_Points; }

protected:
    tbLightManager();
    // Deletes the HDR object and every light (the shared steps of Shutdown).
    void ReleaseLightsAndHDR();

    std::unique_ptr<tbHDRPlatform> m_HDR;
    tbLightSettings m_Settings;
    bool m_DrawingShadowPass = false;

private:
    tbProcessList m_Directionals;
    tbProcessList m_Points;
    tbIShadowLight* m_ShadowLight = nullptr;
    Material::tbITexture* m_StaticShadowMap = nullptr;
    platform::math::Matrix m_ShadowMatrix;
    tbEventManager m_ShadowCasterEvents;
};

}  // namespace Tamber::Light
