/*
 * Keeps a cylinder's radius and length in the base class and makes its solid from them in the
 * derived constructor. Size questions go to the solid once there is one.
 */
#include "engine/physics/PhysicsCylinder/PhysicsCylinder.h"

#include <optional>

#include "engine/core/Node/RequireDesc.h"
#include "platform/physics/Solid.h"

namespace Tamber::Physics {

tbPhysicsCylinder::tbPhysicsCylinder(const tbIParameters* desc) : tbPhysics(desc) {
    const auto& cylinder = RequireDesc<tbDescCylinder>(desc, L"Physics constructor error");
    m_Size = {cylinder.radius, cylinder.length};
}

tbIPhysicsCylinder::tbSize tbPhysicsCylinder::GetSize() const {
    if (GetSolid() == nullptr) {
        return m_Size;
    }
    const platform::physics::Solid::CylinderSize size = GetSolid()->CylinderParameters();
    return {size.radius, size.length};
}

int tbPhysicsCylinder::SetSize(float radius, float length) {
    // Without a solid only the stored pair changes; with one both do, though GetSize then answers
    // from the solid.
    m_Size = {radius, length};
    if (GetSolid() != nullptr) {
        GetSolid()->SetCylinderParameters({radius, length});
    }
    return 1;
}

tbPhysicsCylinderPlatform::tbPhysicsCylinderPlatform(const tbIParameters* desc) : tbPhysicsCylinder(desc) {
    // No solid is attached yet, so this reads the pair the base constructor took from the Desc.
    const tbSize size = GetSize();
    AttachSolid(
        platform::physics::Solid::Cylinder(CurrentSimulation(), size.radius, size.length,
                                           IsDynamic() ? std::optional<float>(GetMass()) : std::nullopt));
}

}  // namespace Tamber::Physics
