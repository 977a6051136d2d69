#pragma once

#include <cstdint>
#include <string_view>

#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbElement;
namespace Mesh {
class tbBonesRig;
}

// A skeleton-animated mesh: groups of one material and one skinned mesh data
// per level of detail, and instances whose elements each carry a rig. Made
// by the mesh manager ("tbBones"); main thread only.
class tbIBones : public tbIMesh {
public:
    // Skinned instances take no part in ray picks: returns 1 and changes
    // nothing.
    virtual int Pick(std::uintptr_t instance) = 0;
    // Puts the render and shadow handlers of the material of that name in
    // place of the first group's material's. The main pass is still chosen
    // from the first material. Returns 1; an unknown name changes nothing and
    // returns 0.
    virtual int SetMaterial(std::wstring_view name) = 0;
};

// A skinned mesh's group: the static group's operations.
class tbIBonesGroup : public tbIStaticGroup {};

// An element of a skinned instance: two flags nothing in the engine reads,
// and its rig.
class tbIBonesElement {
public:
    virtual ~tbIBonesElement() = default;
    // Each set returns 1.
    virtual int SetFlagB(int value) = 0;
    virtual int GetFlagB() const = 0;
    virtual int SetFlagA(int value) = 0;
    virtual int GetFlagA() const = 0;
    // Flag B to 0. Returns 1.
    virtual int ClearFlagB() = 0;
    // Owned by the element.
    virtual Mesh::tbBonesRig* GetRig() = 0;
};

// A group of a skinned instance.
class tbIBonesInstanceGroup {
public:
    virtual ~tbIBonesInstanceGroup() = default;
    // Flag A to 1, flag B to 0, on every element. Return 1.
    virtual int RaiseFlagA() = 0;
    virtual int ClearFlagB() = 0;
    // An element built as tbGroup::CreateElement builds one, with a rig of
    // `boneCount` bones named after it with " BonesRig"; appended to the
    // group, which owns it.
    virtual tbElement* CreateElement(std::wstring_view name, const platform::math::Vec3& offset,
                                     const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                                     const platform::math::Vec3& rotationDegrees, int boneCount) = 0;
};

// A skinned instance: its groups are tbBonesGroups.
class tbIBonesInstance {
public:
    virtual ~tbIBonesInstance() = default;
    // The group operations of the same names on every group. Return 1.
    virtual int RaiseFlagA() = 0;
    virtual int ClearFlagB() = 0;
};

}  // namespace Tamber
