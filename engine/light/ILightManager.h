#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/material/ShadowMapSource/IShadowMapSource.h"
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

// The shadow light, declared below the material module that reads it.
using Material::tbIShadowLight;

// The light manager, "LightManager": the scene's directional and point
// lights, the shadow map rendered once a frame from the directional lights'
// shadow passes, the static shadow map with its matrix, and the HDR object.
// It is the materials' shadow-map source (and installs itself as that).
//
// The three operations of the source are the core of the interface; the
// others answer as a stand-in would (nothing made, none found, 1) until the
// manager overrides them, so that a test's fake needs only those three.
// Operations returning an int return 1 unless stated. Main thread only.
class tbILightManager : public Material::tbIShadowMapSource {
public:
    ~tbILightManager() override = default;
    // The registered light manager, for other modules; a fatal error naming
    // it when none is registered.
    static tbILightManager* GetInstance();

    virtual const std::wstring& GetName() const {
        static const std::wstring name = L"LightManager";
        return name;
    }
    virtual int Initialize() { return 1; }
    // Fires Events::kApplyQueuedAndUpdate on the manager's own event manager
    // (on the root's Events::kManagersUpdate).
    virtual int Update(std::uintptr_t) { return 1; }
    // The shadow pass (on the root's Events::kManagersRender, after the
    // spatial partitioning).
    virtual int RenderShadowMap(std::uintptr_t) { return 1; }
    virtual int UnloadContext() { return 1; }
    virtual int Reset(std::uintptr_t) { return 1; }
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

}  // namespace Tamber::Light
