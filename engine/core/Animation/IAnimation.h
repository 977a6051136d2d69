#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Animation/AnimationKey.h"

namespace Tamber {

class tbAnimationInstance;
class tbIInstance;
class tbINode;

// A named keyframe track, played on scene nodes by the animation instances
// it owns. Main thread only.
class tbIAnimation {
public:
    virtual ~tbIAnimation() = default;

    virtual const std::wstring& GetName() const = 0;
    // A new instance on this animation's keys moving `target` (may be null;
    // not owned), owned by the animation; `endFlags` bit 0 disables the target
    // when a reversed run reaches the first key, bit 1 when a forward run
    // reaches the last. Fires Events::kApplyQueued on the instance's own event
    // manager. The caller registers its events where it should update.
    virtual tbAnimationInstance* CreateInstance(std::wstring_view name, tbINode* target, int endFlags) = 0;
    virtual int GetInstanceCount() const = 0;
    // The first instance of that name, or null.
    virtual tbIInstance* FindInstance(std::wstring_view name) const = 0;
    // The instance at `index`, or null when the index is not below the count.
    virtual tbIInstance* GetInstance(int index) const = 0;
    // Removes and deletes the instance; returns 1. One that is not this
    // animation's is the fatal "Unable to find instance to delete".
    virtual int DeleteInstance(tbIInstance* instance) = 0;
    // Copies the keys into `keys` (replacing its content); returns 1.
    virtual int GetKeys(std::vector<tbAnimationKey>& keys) const = 0;
};

}  // namespace Tamber
