/*
 * Owns the directional and point lights and the HDR object, and holds the settings and static
 * shadow map that the platform class draws with. Initialize registers the light creators with the
 * root, so it has to run before a light is created; creation, lookup and deletion then go through
 * the root with the list concerned. Frame and lifetime calls are passed on as events to whoever
 * subscribed to this manager. Shadow casters listen on a separate event manager, fired by
 * RenderShadowCasterPass.
 */
#include "engine/light/LightManager/LightManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/light/Directional/DirectionalPlatform.h"
#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/Light/LightDescs.h"
#include "engine/light/Point/Point.h"
#include "engine/material/MaterialManager/IMaterialManager.h"

namespace Tamber::Light {

namespace {

struct tbDescLightManager : tbDesc<tbDescLightManager> {
    using tbDesc::tbDesc;
};

const tbIParameters* LightManagerDesc() {
    // A function-local static lives until the program ends, so the pointer handed to the tbProcess
    // constructor stays valid for the manager's whole life.
    static const tbDescLightManager desc(L"LightManager");
    return &desc;
}

// Gives null for a null process or one of another type, so a failed lookup or creation reaches the
// caller as null.
template <class Interface>
Interface* AsLight(tbIProcess* process) {
    return dynamic_cast<Interface*>(process);
}

}  // namespace

tbLightManager::tbLightStatistics::tbLightStatistics()
    : tbHeadingStatistics(L"******************** Light Statistics ********************") {}

tbLightManager::tbLightManager() : tbProcess(LightManagerDesc()) {
    Material::SetShadowMapSource(this);
}

tbLightManager::~tbLightManager() {
    // Only withdraws its own registration: if another source has been installed since, that one
    // stays.
    if (Material::GetShadowMapSource() == this) {
        Material::SetShadowMapSource(nullptr);
    }
}

int tbLightManager::Initialize() {
    Tamber::GetInstance();
    Material::tbIMaterialManager::GetInstance();
    // Read before the HDR object is made, because that takes its hdr and debugDumps switches from
    // here.
    m_Settings = ReadLightSettings();
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbLightStatistics>());
    ITamber* root = Tamber::GetInstance();
    // The names must match those that CreateDirectional and CreatePoint pass to CreateProcess.
    root->RegisterCreator(L"tbDirectional", std::make_unique<tbProcessCreator<tbDirectionalPlatform>>());
    root->RegisterCreator(L"tbPoint", std::make_unique<tbProcessCreator<tbPoint>>());
    // Pure virtual here, so this runs the platform's version; it could not be called from the
    // constructor, where the derived part does not exist yet.
    CreateShadowResources();
    m_HDR = std::make_unique<tbHDRPlatform>();
    m_HDR->SetEnabled(m_Settings.hdr ? 1 : 0);
    m_HDR->SetDebugDumps(m_Settings.debugDumps);
    Fire(Events::kApplyQueued);
    return 1;
}

int tbLightManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbLightManager::UnloadContext() {
    // Fired before the deletion, so subscribers are told while the lights of the context still
    // exist.
    Fire(Events::kUnloadContext);
    DeleteLights(Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

// The HDR object, the settings, the static shadow map and its matrix survive a reset; only lights
// and subscriptions go. Events::kReset is fired first, while the handlers are still subscribed and
// the lights still exist.
int tbLightManager::Reset(std::uintptr_t) {
    Fire(Events::kReset);
    DeleteLights(L"", 0);
    Clear();
    m_ShadowCasterEvents.Clear();
    ReleaseEvents();
    Fire(Events::kApplyQueued);
    return 1;
}

// The lights are destroyed at once, not deferred, so none of those in the two lists outlives this
// call.
void tbLightManager::ReleaseLightsAndHDR() {
    m_HDR.reset();
    DeleteLights(L"", 0);
}

int tbLightManager::Shutdown() {
    Fire(Events::kShutdown);
    ReleaseLightsAndHDR();
    return 1;
}

void tbLightManager::DeleteLights(std::wstring_view context, int deferred) {
    ITamber* root = Tamber::GetInstance();
    for (tbProcessList* list : {&m_Directionals, &m_Points}) {
        // Walks a snapshot because Remove changes the list during the loop.
        for (tbIProcess* light : list->Snapshot()) {
            if (!context.empty() && light->GetContext() != context) {
                continue;
            }
            if (deferred == 0) {
                // Remove hands over ownership, and resetting the returned pointer destroys the
                // light here.
                list->Remove(light).reset();
            } else {
                root->DeleteProcess(light, deferred, list);
            }
        }
    }
}

int tbLightManager::RenderShadowLight(std::uintptr_t) {
    if (m_ShadowLight != nullptr) {
        m_ShadowLight->Render();
    }
    return 1;
}

tbIDirectional* tbLightManager::GetDirectional(int index) {
    // The index is a position in the list, so it can refer to another light after a deletion. Out
    // of range gives null: with two lights, 2 and -1 both do.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Directionals.Size()) {
        return nullptr;
    }
    return AsLight<tbIDirectional>(m_Directionals.At(static_cast<std::size_t>(index)));
}

tbIDirectional* tbLightManager::FindDirectional(std::wstring_view name) {
    return AsLight<tbIDirectional>(Tamber::GetInstance()->FindProcess(name, &m_Directionals));
}

tbIDirectional* tbLightManager::CreateDirectional(std::wstring_view name, float red, float green, float blue,
                                                  float alpha, int deferred, tbIEventManager* eventManager) {
    const tbDescDirectional desc(std::wstring(name), {red, green, blue, alpha});
    return AsLight<tbIDirectional>(Tamber::GetInstance()->CreateProcess(L"tbDirectional", desc, deferred,
                                                                        eventManager, &m_Directionals));
}

int tbLightManager::DeleteDirectional(tbIDirectional* light, int deferred) {
    // The cast turns the light interface into the process interface that the root works with; a
    // null light stays null.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(light), deferred, &m_Directionals);
}

tbIPoint* tbLightManager::FindPoint(std::wstring_view name) {
    return AsLight<tbIPoint>(Tamber::GetInstance()->FindProcess(name, &m_Points));
}

tbIPoint* tbLightManager::CreatePoint(std::wstring_view name, const float* rgba, const float* xyz,
                                      int deferred, tbIEventManager* eventManager) {
    // Reads four floats from `rgba` and three from `xyz` without a null check, so both arrays must
    // be present. The values are copied into the record.
    const tbDescPoint desc(std::wstring(name), {rgba[0], rgba[1], rgba[2], rgba[3]},
                           {xyz[0], xyz[1], xyz[2]});
    return AsLight<tbIPoint>(
        Tamber::GetInstance()->CreateProcess(L"tbPoint", desc, deferred, eventManager, &m_Points));
}

int tbLightManager::DeletePoint(tbIPoint* point, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(point), deferred, &m_Points);
}

tbIHDR* tbLightManager::GetHDR() {
    return m_HDR.get();
}

int tbLightManager::SetStaticShadowMap(Material::tbITexture* texture) {
    // Held as a plain pointer without ownership, so the texture must outlive its use here. Null
    // means no static map, and ApplyShadowMap then skips that step.
    m_StaticShadowMap = texture;
    return 1;
}

int tbLightManager::SetShadowMatrix(const float* matrix) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Copies 16 floats row by row, so matrix[6] lands in m[1][2]; the caller's array is
            // not needed afterwards.
            m_ShadowMatrix.m[row][column] = matrix[row * 4 + column];
        }
    }
    return 1;
}

void tbLightManager::RenderShadowCasterPass() {
    m_ShadowCasterEvents.Fire(Events::kApplyQueued | Events::kShadowCasterPass);
}

tbILightManager* tbILightManager::GetInstance() {
    return tbLightManager::GetInstance();
}

}  // namespace Tamber::Light
