#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {

class tbInstance;

// Every placeable resource (a mesh, a sound, a light, a GUI item, a
// vegetation branch): one shared resource of which any number of placed
// copies, its instances, exist. The entity owns its instances. Main thread
// only.
class tbIEntity {
public:
    virtual ~tbIEntity() = default;

    virtual const std::wstring& GetName() const = 0;
    virtual int GetInstanceCount() const = 0;
    // The first instance whose name equals `name` exactly, or null.
    virtual tbInstance* FindInstance(std::wstring_view name) const = 0;
    // The instance at `index` in list order; callers stay below the count.
    virtual tbInstance* GetInstance(int index) const = 0;
    // A new instance at `position` with `scale` and `rotation` (yaw, pitch,
    // roll in radians, stored as given), registered as the kind requires and
    // owned by the entity; the trailing `count` means what the kind says.
    // Null when the kind makes none.
    virtual tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                                       const platform::math::Vec3& scale,
                                       const platform::math::Vec3& rotation, int count) = 0;
    // Removes the instance from the entity's list and deletes it; returns 1.
    // An instance that is not in the list is the fatal "Unable to find
    // instance to delete".
    virtual int DeleteInstance(tbInstance* instance) = 0;
    // The model block of the mesh data of the entity's first group (eighteen
    // 32-bit values), for the layers below meshes that place models; null
    // when the entity draws no mesh data.
    virtual const std::uint32_t* GetModelBlock() const { return nullptr; }
};

}  // namespace Tamber
