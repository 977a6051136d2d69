/*
 * Builds the instances, groups and elements of skinned meshes, in which each element carries its
 * own rig. Flag calls on the instance pass down to its groups and from there to their elements,
 * where the values are stored. The creation methods hand each new object to its parent as a unique
 * pointer.
 */
#include "engine/mesh/Bones/BonesInstance.h"

#include <memory>

namespace Tamber::Mesh {

// The rig takes its name from the element, so "Fox Group 0 Element 1" gets the rig "Fox Group 0
// Element 1 BonesRig".
tbBonesElement::tbBonesElement(const std::wstring& name, tbGroup* owner, const platform::math::Vec3& offset,
                               const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                               const platform::math::Vec3& rotationDegrees, int boneCount)
    : tbElement(name, owner, offset, yawPitchRoll, box, rotationDegrees),
      m_Rig(name + L" BonesRig", boneCount) {}

int tbBonesElement::SetFlagB(int value) {
    m_FlagB = value;
    return 1;
}

int tbBonesElement::SetFlagA(int value) {
    m_FlagA = value;
    return 1;
}

int tbBonesElement::ClearFlagB() {
    m_FlagB = 0;
    return 1;
}

int tbBonesGroup::RaiseFlagA() {
    for (int i = 0; i < GetElementCount(); ++i) {
        // An element of another kind comes back null and is passed over; the result is 1 even for
        // an empty group.
        if (tbBonesElement* element = GetBonesElement(i)) {
            element->SetFlagA(1);
        }
    }
    return 1;
}

int tbBonesGroup::ClearFlagB() {
    for (int i = 0; i < GetElementCount(); ++i) {
        if (tbBonesElement* element = GetBonesElement(i)) {
            element->ClearFlagB();
        }
    }
    return 1;
}

tbElement* tbBonesGroup::CreateElement(std::wstring_view name, const platform::math::Vec3& offset,
                                       const platform::math::Vec3& yawPitchRoll,
                                       const platform::math::Box& box,
                                       const platform::math::Vec3& rotationDegrees, int boneCount) {
    return AppendElement(std::make_unique<tbBonesElement>(std::wstring(name), this, offset, yawPitchRoll, box,
                                                          rotationDegrees, boneCount));
}

// The cast also yields null for a null element, so callers need only the one test.
tbBonesElement* tbBonesGroup::GetBonesElement(int index) const {
    return dynamic_cast<tbBonesElement*>(GetElement(index));
}

tbGroup* tbBonesInstance::CreateGroup(std::wstring_view name) {
    // The group has to be a tbBonesGroup: tbBones::CreateInstance casts the result down to reach
    // the CreateElement that takes a bone count.
    return AppendGroup(std::make_unique<tbBonesGroup>(std::wstring(name), this));
}

int tbBonesInstance::RaiseFlagA() {
    for (int i = 0; i < GetGroupCount(); ++i) {
        if (auto* group = dynamic_cast<tbBonesGroup*>(GetGroup(i))) {
            group->RaiseFlagA();
        }
    }
    return 1;
}

int tbBonesInstance::ClearFlagB() {
    for (int i = 0; i < GetGroupCount(); ++i) {
        if (auto* group = dynamic_cast<tbBonesGroup*>(GetGroup(i))) {
            group->ClearFlagB();
        }
    }
    return 1;
}

}  // namespace Tamber::Mesh
