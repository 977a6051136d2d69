#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/light/Light/ILight.h"
#include "platform/math/Types.h"

namespace Tamber::Light {

// The portable directional light: its colour, its instances and the
// bookkeeping of the frames in which they are drawn. The "tbDirectional"
// creator makes a tbDirectionalPlatform, which draws the shadow pass.
class tbDirectional : public tbIDirectional, public tbProcess, public tbEventManager {
public:
    // Name and colour from the record; a missing record (or one of another
    // kind) is the fatal "Directional constructor error".
    explicit tbDirectional(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager, deletes its instances
    // and its shadow entry.
    ~tbDirectional() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override { return static_cast<int>(m_Instances.size()); }
    tbInstance* FindInstance(std::wstring_view name) const override;
    tbInstance* GetInstance(int index) const override;
    // An enabled instance (`count` is not used) with one group
    // "<name> Group 0" holding one element "<name> Group 0 Element 0" whose
    // box spans a million units each way, so that it is never culled; the
    // instance's render event marks the light as lit for this frame.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int count) override;
    int DeleteInstance(tbInstance* instance) override;
    int GetColor(float* rgba) const override;
    int SetColor(float red, float green, float blue, float alpha) override;
    // Always (1, 1, 1): a directional light has a direction, not a place.
    int GetPosition(float* xyz) const override;
    int Render(std::uintptr_t argument) override;

    // Subscribes, for Events::kRender of `eventManager` and in this
    // order, the shadow casters' draw and the lit elements' count. Returns 1.
    int AttachToEventManager(tbIEventManager* eventManager, std::uintptr_t argument);
    // The batch hook the element count runs for every eight lit elements.
    virtual int FlushLightBatch() = 0;
    // An instance's render event (the argument is the instance): records it
    // as lit and, the first time in a frame, arms the shadow entry on the
    // light manager's event manager. Returns 1.
    int OnInstanceRender(std::uintptr_t argument);

    const std::vector<tbInstance*>& GetLitInstances() const { return m_LitInstances; }
    int GetFrameFlag() const { return m_FrameFlag; }
    tbIEventEntry* GetShadowEntry() const { return m_ShadowEntry; }

protected:
    virtual int RenderShadowCasters(std::uintptr_t argument) = 0;
    virtual int CountLitElements(std::uintptr_t argument) = 0;
    // Creates the shadow entry on the light manager's event manager (not
    // active until an instance renders).
    void CreateShadowEntry();

    std::array<float, 4> m_Color = {1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<std::unique_ptr<tbInstance>> m_Instances;
    std::vector<tbInstance*> m_LitInstances;
    int m_FrameFlag = 0;
    int m_BatchCounter = 0;
    int m_SavedFogEnable = 0;
    platform::math::Matrix m_SavedView;
    platform::math::Matrix m_SavedProjection;
    tbIEventEntry* m_ShadowEntry = nullptr;
};

}  // namespace Tamber::Light
