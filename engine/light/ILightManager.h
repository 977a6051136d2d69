#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {
class tbIEventManager;
}
namespace Tamber::Material {
class tbITexture;
}

namespace Tamber::Light {

class tbIDirectional;
class tbIPoint;
class tbIHDR;

// A light that renders the scene's dynamic shadow and offers the matrix that
// maps into its shadow map. Nothing in the engine makes one yet: every caller
// of GetShadowLight tolerates none.
class tbIShadowLight {
public:
    virtual ~tbIShadowLight() = default;
    virtual const platform::math::Matrix& GetMatrix() const = 0;
    // Draws what the shadow light draws; returns 1.
    virtual int Render() { return 1; }
};

// The light manager, "LightManager": the scene's directional and point
// lights, the shadow map rendered once a frame from the directional lights'
// shadow passes, the static shadow map with its matrix, and the HDR object.
// Materials subscribe ApplyShadowMap and RenderShadowLight to their render
// event, and the "LightMap Vertex Shader" reads the shadow light.
//
// The three operations the materials call are the core of the interface;
// the others answer as the stand-in does (nothing made, none found, 1) until
// the manager below overrides them, so that a test's fake needs only those
// three. Operations returning an int return 1 unless stated. Main thread only.
class tbILightManager {
public:
    virtual ~tbILightManager() = default;

    virtual const std::wstring& GetName() const {
        static const std::wstring name = L"LightManager";
        return name;
    }
    virtual int Initialize() { return 1; }
    // Fires 0x100002 on the manager's own event manager (root event 0x10000).
    virtual int Update(std::uintptr_t) { return 1; }
    // The shadow pass (root event 0x40000, after the spatial partitioning).
    virtual int RenderShadowMap(std::uintptr_t) { return 1; }
    virtual int UnloadContext() { return 1; }
    virtual int Reset(std::uintptr_t) { return 1; }
    // Binds the shadow map (a 1x1 white texture when there is none, so that
    // a receiver is lit and never reads a stale texture) to the material
    // manager's next free stage, then the static shadow map to the stage
    // after it with its matrix in c120-c123. 0 when the stage's filters
    // cannot be set (the next free stage is then unchanged).
    virtual int ApplyShadowMap(std::uintptr_t argument) = 0;
    // Renders the shadow light; nothing when there is none.
    virtual int RenderShadowLight(std::uintptr_t argument) = 0;
    virtual int Shutdown() { return 1; }
    // Device reset and loss.
    virtual int CreateShadowTargets() { return 1; }
    virtual int ReleaseShadowTargets() { return 1; }

    // The directional light at `index`; null outside 0..count-1.
    virtual tbIDirectional* GetDirectional(int) { return nullptr; }
    virtual tbIDirectional* FindDirectional(std::wstring_view) { return nullptr; }
    // A "tbDirectional" through the root (an existing light of that name is
    // returned as it is); null when deferred.
    virtual tbIDirectional* CreateDirectional(std::wstring_view, float, float, float, float, int,
                                              tbIEventManager*) {
        return nullptr;
    }
    virtual int DeleteDirectional(tbIDirectional*, int) { return 1; }
    virtual tbIPoint* FindPoint(std::wstring_view) { return nullptr; }
    // A "tbPoint" of that colour (four floats) and position (three floats).
    virtual tbIPoint* CreatePoint(std::wstring_view, const float*, const float*, int, tbIEventManager*) {
        return nullptr;
    }
    virtual int DeletePoint(tbIPoint*, int) { return 1; }
    // The shadow light, or null when there is none (always, so far).
    virtual tbIShadowLight* GetShadowLight() = 0;
    // The HDR object; null before Initialize and after Shutdown.
    virtual tbIHDR* GetHDR() { return nullptr; }
    // The static (pre-rendered) shadow map, not owned; null clears it.
    virtual int SetStaticShadowMap(Material::tbITexture*) { return 1; }
    // Copies sixteen floats (rows first): world to static-shadow-map texture space.
    virtual int SetShadowMatrix(const float*) { return 1; }
    virtual const float* GetShadowMatrixPointer() const {
        static const platform::math::Matrix identity;
        return &identity.m[0][0];
    }
};

// The answer when no light manager exists (a module's tests without one): no
// shadow map, no shadow light.
class tbNullLightManager final : public tbILightManager {
public:
    int ApplyShadowMap(std::uintptr_t) override { return 1; }
    int RenderShadowLight(std::uintptr_t) override { return 1; }
    tbIShadowLight* GetShadowLight() override { return nullptr; }
};

namespace detail {
inline tbILightManager*& InstalledLightManager() {
    static tbILightManager* installed = nullptr;
    return installed;
}
}  // namespace detail

// The light manager the rendering services talk to. The real manager
// installs itself when it is made (tbLightManager::GetInstance) and leaves
// when it is deleted; without one, the null manager answers. Never null.
inline tbILightManager* GetLightManager() {
    static tbNullLightManager none;
    tbILightManager* installed = detail::InstalledLightManager();
    return installed != nullptr ? installed : &none;
}

// Installs a light manager (null: none). Not owned; whoever installs one
// uninstalls it before it goes.
inline void SetLightManager(tbILightManager* manager) {
    detail::InstalledLightManager() = manager;
}

}  // namespace Tamber::Light
