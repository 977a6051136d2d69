/*
 * Adds animated skeletons to the core instance, group and element classes by joining each of them
 * to its skinned interface. An instance makes groups, a group makes elements with a given bone
 * count, and each element carries the rig that holds its pose. The flag operations run down the
 * same chain, from the instance to its groups and from a group to its elements.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/mesh/Bones/BonesRig.h"
#include "engine/mesh/Bones/IBones.h"

namespace Tamber::Mesh {

class tbBonesElement : public tbIBonesElement, public tbElement {
public:
    tbBonesElement(const std::wstring& name, tbGroup* owner, const platform::math::Vec3& offset,
                   const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                   const platform::math::Vec3& rotationDegrees, int boneCount);

    int SetFlagB(int value) override;
    int GetFlagB() const override { return m_FlagB; }
    int SetFlagA(int value) override;
    int GetFlagA() const override { return m_FlagA; }
    int ClearFlagB() override;
    // Points into the element itself, so the pointer must not outlive the element.
    tbBonesRig* GetRig() override { return &m_Rig; }

private:
    int m_FlagA = 0;
    int m_FlagB = 0;
    tbBonesRig m_Rig;
};

class tbBonesGroup : public tbIBonesInstanceGroup, public tbGroup {
public:
    tbBonesGroup(std::wstring name, tbIInstance* owner) : tbGroup(std::move(name), owner) {}

    int RaiseFlagA() override;
    int ClearFlagB() override;
    // This override would hide the base overloads of the same name, which is why the using
    // declaration below brings them back.
    tbElement* CreateElement(std::wstring_view name, const platform::math::Vec3& offset,
                             const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                             const platform::math::Vec3& rotationDegrees, int boneCount) override;
    using tbGroup::CreateElement;

    // The element at `index` as a skinned element, or null.
    tbBonesElement* GetBonesElement(int index) const;
};

class tbBonesInstance : public tbIBonesInstance, public tbInstance {
public:
    using tbInstance::tbInstance;

    // A tbBonesGroup named `name`, appended.
    tbGroup* CreateGroup(std::wstring_view name) override;
    int RaiseFlagA() override;
    int ClearFlagB() override;
};

}  // namespace Tamber::Mesh
