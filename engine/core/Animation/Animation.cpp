/*
 * Owns one list of keys and the players that run over it. The constructor fills the list from the
 * description and an optional key file; each player then gets a pointer to that same list rather
 * than a copy, so the list must outlive them. Lookups hand out raw pointers that hold until
 * DeleteInstance or the destructor.
 */
#include "engine/core/Animation/Animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Animation/KeyFile.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"

namespace Tamber {

tbAnimation::tbAnimation(const tbIParameters* desc)
    : m_Name(RequireDesc<tbDescAnimation>(desc, L"Animation constructor error").GetName()) {
    // The cast relies on RequireDesc having checked the description in the initializer list above.
    const auto& animationDesc = static_cast<const tbDescAnimation&>(*desc);
    m_KeyFileName = animationDesc.keyFileName;
    m_Keys = animationDesc.keys;
    if (!m_KeyFileName.empty()) {
        ReadKeyFile(m_KeyFileName, m_Keys);
    }
}

tbAnimation::~tbAnimation() {
    Fire(Events::kShutdown);
    // m_Keys is declared after m_Instances and so is destroyed first; clearing here deletes the
    // players while their keys still exist.
    m_Instances.clear();
}

tbAnimationInstance* tbAnimation::CreateInstance(std::wstring_view name, tbINode* target, int endFlags) {
    m_Instances.push_back(
        std::make_unique<tbAnimationInstance>(std::wstring(name), &m_Keys, target, endFlags));
    // The unique_ptr keeps the player at a fixed address, so this pointer survives later growth of
    // the vector.
    tbAnimationInstance* instance = m_Instances.back().get();
    instance->Fire(Events::kApplyQueued);
    return instance;
}

int tbAnimation::GetInstanceCount() const {
    return static_cast<int>(m_Instances.size());
}

tbIInstance* tbAnimation::FindInstance(std::wstring_view name) const {
    for (const auto& instance : m_Instances) {
        if (instance->GetName() == name) {
            return instance.get();
        }
    }
    return nullptr;
}

tbIInstance* tbAnimation::GetInstance(int index) const {
    if (index < 0 || index >= GetInstanceCount()) {
        return nullptr;
    }
    return m_Instances[static_cast<std::size_t>(index)].get();
}

int tbAnimation::DeleteInstance(tbIInstance* instance) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(), [instance](const auto& held) {
        return static_cast<tbIInstance*>(held.get()) == instance;
    });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    m_Instances.erase(found);
    return 1;
}

int tbAnimation::GetKeys(std::vector<tbAnimationKey>& keys) const {
    keys = m_Keys;
    return 1;
}

}  // namespace Tamber
