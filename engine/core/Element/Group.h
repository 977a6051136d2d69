#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/IGroup.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "platform/math/Types.h"

namespace Tamber {

// The group part of instances. Made by its instance (tbInstance::CreateGroup)
// or by a derived kind's instance; owned by the instance.
class tbGroup : public tbIGroup, public tbProcess, public tbEventManager {
public:
    // Flag 1, no elements.
    tbGroup(std::wstring name, tbIInstance* owner);
    // Fires Events::kShutdown on its own event manager, then deletes its
    // elements.
    ~tbGroup() override;

    const std::wstring& GetName() const override { return m_Name; }
    int GetElementCount() const override;
    int GetFlag() const override { return m_Flag; }
    int SetFlag(int flag) override;
    tbIInstance* GetOwner() const override { return m_Owner; }
    tbElement* CreateElement(std::wstring_view name, const platform::math::Vec3& offset,
                             const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                             const platform::math::Vec3& rotationDegrees) override;
    tbElement* GetElement(int index) const override;
    int DeleteElements() override;

    // Fire Events::kApplyQueuedAndUpdate and Events::kRender on the group's
    // own event manager; event handlers. Return 1.
    int ForwardUpdate(std::uintptr_t argument);
    int ForwardRender(std::uintptr_t argument);

protected:
    // Appends an element of a derived kind; the group owns it from now on.
    // Returns it.
    tbElement* AppendElement(std::unique_ptr<tbElement> element);

private:
    std::wstring m_Name;
    std::vector<std::unique_ptr<tbElement>> m_Elements;
    int m_Flag = 1;
    tbIInstance* m_Owner;
};

}  // namespace Tamber
