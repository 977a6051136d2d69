/*
 * Keeps a directional light's instances and collects those that render in a frame, so that one
 * shadow pass can serve them all. An instance's render event leads to OnInstanceRender, which
 * lists the instance and, on the first one, activates the shadow entry held on the light manager.
 * That entry leads to Render, which fires the light's own render event for the subscribers that
 * read the list, then empties it for the next round. The list and the frame flag are therefore
 * filled and reset together. CreateShadowEntry has to run first, since without an entry instances
 * are listed but no pass is armed.
 */
#include "engine/light/Directional/Directional.h"

#include <algorithm>
#include <string>

#include "engine/core/Element/Group.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/light/Light/LightDescs.h"
#include "engine/light/LightManager/LightManager.h"

namespace Tamber::Light {

namespace {

// Runs inside the initialiser list, so the record is checked before the tbProcess base receives it
// and before the constructor body casts it to tbDescDirectional.
const tbIParameters* CheckedDirectionalDesc(const tbIParameters* desc) {
    RequireDesc<tbDescDirectional>(desc, L"Directional constructor error");
    return desc;
}

}  // namespace

tbDirectional::tbDirectional(const tbIParameters* desc) : tbProcess(CheckedDirectionalDesc(desc)) {
    m_Color = static_cast<const tbDescDirectional&>(*desc).color;
}

tbDirectional::~tbDirectional() {
    Fire(Events::kShutdown);
    // The lit list holds plain pointers into m_Instances, so it is emptied before the instances
    // are destroyed.
    m_LitInstances.clear();
    m_Instances.clear();
    if (m_ShadowEntry != nullptr) {
        // The manager may already be gone, in which case PeekInstance gives null and only the
        // pointer is dropped.
        if (tbLightManager* manager = tbLightManager::PeekInstance()) {
            manager->DestroyEntry(m_ShadowEntry);
        }
        m_ShadowEntry = nullptr;
    }
}

void tbDirectional::CreateShadowEntry() {
    tbLightManager* manager = tbLightManager::GetInstance();
    m_ShadowEntry = manager->CreateEntry(Events::kRender, MakeDelegate(this, &tbDirectional::Render), this, 0,
                                         0.0f, Tamber::GetInstance()->GetTime(), kAppend, 0);
}

tbInstance* tbDirectional::FindInstance(std::wstring_view name) const {
    for (const auto& instance : m_Instances) {
        if (instance->GetName() == name) {
            return instance.get();
        }
    }
    return nullptr;
}

tbInstance* tbDirectional::GetInstance(int index) const {
    return index >= 0 && index < GetInstanceCount() ? m_Instances[static_cast<std::size_t>(index)].get()
                                                    : nullptr;
}

tbInstance* tbDirectional::CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                                          const platform::math::Vec3& scale,
                                          const platform::math::Vec3& rotation, int) {
    auto owned = std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, 1);
    tbInstance* instance = owned.get();
    m_Instances.push_back(std::move(owned));
    // The instance's address travels as the event argument, which is how OnInstanceRender knows
    // which instance rendered.
    instance->Subscribe(Events::kRender, MakeDelegate(this, &tbDirectional::OnInstanceRender), this,
                        reinterpret_cast<std::uintptr_t>(instance));
    instance->Fire(Events::kApplyQueued);

    const std::wstring groupName = std::wstring(name) + L" Group 0";
    tbGroup* group = instance->CreateGroup(groupName);
    const platform::math::Box everywhere{{-1000000.0f, -1000000.0f, -1000000.0f},
                                         {1000000.0f, 1000000.0f, 1000000.0f}};
    group->CreateElement(groupName + L" Element 0", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, everywhere,
                         {0.0f, 0.0f, 0.0f});
    instance->UpdateElements();
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

// Matches by address, so a null pointer or another light's instance counts as not found and is a
// fatal error.
int tbDirectional::DeleteInstance(tbInstance* instance) {
    const auto found =
        std::find_if(m_Instances.begin(), m_Instances.end(),
                     [&](const std::unique_ptr<tbInstance>& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    // A lit instance that goes before the shadow pass is not drawn from.
    m_LitInstances.erase(std::remove(m_LitInstances.begin(), m_LitInstances.end(), instance),
                         m_LitInstances.end());
    // Erasing the owning pointer destroys the instance, so the caller's pointer is dead after this
    // call.
    m_Instances.erase(found);
    return 1;
}

// The caller's array needs room for four floats, in the order red, green, blue, alpha.
int tbDirectional::GetColor(float* rgba) const {
    std::copy(m_Color.begin(), m_Color.end(), rgba);
    return 1;
}

int tbDirectional::SetColor(float red, float green, float blue, float alpha) {
    m_Color = {red, green, blue, alpha};
    return 1;
}

int tbDirectional::GetPosition(float* xyz) const {
    xyz[0] = 1.0f;
    xyz[1] = 1.0f;
    xyz[2] = 1.0f;
    return 1;
}

int tbDirectional::OnInstanceRender(std::uintptr_t argument) {
    m_LitInstances.push_back(reinterpret_cast<tbInstance*>(argument));
    // Arms the pass once per round. If three instances render, the list grows to three but the
    // entry is activated only for the first, because the flag stays 1 until Render clears it.
    if (m_FrameFlag == 0 && m_ShadowEntry != nullptr) {
        m_FrameFlag = 1;
        tbLightManager* manager = tbLightManager::GetInstance();
        m_ShadowEntry->SetStartTime(Tamber::GetInstance()->GetTime());
        manager->ActivateEntry(m_ShadowEntry);
        manager->Fire(Events::kApplyQueued);
    }
    return 1;
}

// The subscribers walk m_LitInstances while the event fires, so the list is cleared only
// afterwards. Clearing the flag lets the next rendering instance arm the entry again.
int tbDirectional::Render(std::uintptr_t) {
    Fire(Events::kRender);
    m_LitInstances.clear();
    m_FrameFlag = 0;
    return 1;
}

int tbDirectional::AttachToEventManager(tbIEventManager* eventManager, std::uintptr_t) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbDirectional::RenderShadowCasters), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbDirectional::CountLitElements), this);
    return 1;
}

}  // namespace Tamber::Light
