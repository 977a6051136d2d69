#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Animation/AnimationKey.h"
#include "engine/core/Animation/IAnimation.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"

namespace Tamber {

class tbIParameters;

// The keyframe track made by the "tbAnimation" creator; it lives in the
// root's animation list.
class tbAnimation : public tbIAnimation, public tbProcess, public tbEventManager {
public:
    // From a tbDescAnimation: the name, the key file name and the Desc's keys,
    // then the key file's keys appended (ReadKeyFile). A null Desc or one of
    // another kind is fatal: "Animation constructor error".
    explicit tbAnimation(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager, then deletes its
    // instances.
    ~tbAnimation() override;

    const std::wstring& GetName() const override { return m_Name; }
    tbAnimationInstance* CreateInstance(std::wstring_view name, tbINode* target, int endFlags) override;
    int GetInstanceCount() const override;
    tbIInstance* FindInstance(std::wstring_view name) const override;
    tbIInstance* GetInstance(int index) const override;
    int DeleteInstance(tbIInstance* instance) override;
    int GetKeys(std::vector<tbAnimationKey>& keys) const override;

    const std::wstring& GetKeyFileName() const { return m_KeyFileName; }

private:
    std::wstring m_Name;
    std::wstring m_KeyFileName;
    std::vector<std::unique_ptr<tbAnimationInstance>> m_Instances;
    std::vector<tbAnimationKey> m_Keys;
};

}  // namespace Tamber
