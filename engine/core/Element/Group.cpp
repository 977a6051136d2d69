/*
 * Owns a list of elements and relays update and render events to its own subscribers. New elements
 * enter through AppendElement, which takes ownership and returns a plain pointer for use until the
 * elements are deleted.
 */
#include "engine/core/Element/Group.h"

#include <utility>

#include "engine/core/Element/Element.h"

namespace Tamber {

tbGroup::tbGroup(std::wstring name, tbIInstance* owner) : m_Name(std::move(name)), m_Owner(owner) {}

tbGroup::~tbGroup() {
    Fire(Events::kShutdown);
    // Cleared after the event, so the elements still exist while shutdown subscribers run.
    m_Elements.clear();
}

int tbGroup::GetElementCount() const {
    return static_cast<int>(m_Elements.size());
}

int tbGroup::SetFlag(int flag) {
    m_Flag = flag;
    return 1;
}

tbElement* tbGroup::CreateElement(std::wstring_view name, const platform::math::Vec3& offset,
                                  const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                                  const platform::math::Vec3& rotationDegrees) {
    return AppendElement(
        std::make_unique<tbElement>(std::wstring(name), this, offset, yawPitchRoll, box, rotationDegrees));
}

tbElement* tbGroup::GetElement(int index) const {
    if (index < 0 || index >= GetElementCount()) {
        return nullptr;
    }
    return m_Elements[static_cast<std::size_t>(index)].get();
}

int tbGroup::DeleteElements() {
    // Destroys the elements, so pointers from CreateElement or GetElement must not be used
    // afterwards.
    m_Elements.clear();
    return 1;
}

int tbGroup::ForwardUpdate(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbGroup::ForwardRender(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

tbElement* tbGroup::AppendElement(std::unique_ptr<tbElement> element) {
    m_Elements.push_back(std::move(element));
    // Stays valid when the vector grows, since only the owning pointers move.
    return m_Elements.back().get();
}

}  // namespace Tamber
