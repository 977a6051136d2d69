/*
 * Keeps a box's side lengths in the base class and makes its solid in the derived constructor. The
 * stored size answers until a solid is attached; from then on the solid does.
 */
#include "engine/physics/PhysicsBox/PhysicsBox.h"

#include <optional>

#include "engine/core/Node/RequireDesc.h"
#include "platform/physics/Solid.h"

namespace Tamber::Physics {
namespace {

constexpr float kSmallestSide = 0.0001f;

// ODE refuses a box without volume.
platform::math::Vec3 WithVolume(const platform::math::Vec3& size) {
    // A NaN side fails the comparison as well and becomes 0.0001.
    auto side = [](float length) { return length > 0.0f ? length : kSmallestSide; };
    return {side(size.x), side(size.y), side(size.z)};
}

}  // namespace

tbPhysicsBox::tbPhysicsBox(const tbIParameters* desc)
    : tbPhysics(desc), m_Size(WithVolume(RequireDesc<tbDescBox>(desc, L"Physics constructor error").size)) {}

platform::math::Vec3 tbPhysicsBox::GetSize() const {
    return GetSolid() != nullptr ? GetSolid()->BoxLengths() : m_Size;
}

int tbPhysicsBox::SetSize(const platform::math::Vec3& size) {
    m_Size = WithVolume(size);
    if (GetSolid() != nullptr) {
        GetSolid()->SetBoxLengths(m_Size);
    }
    return 1;
}

tbPhysicsBoxPlatform::tbPhysicsBoxPlatform(const tbIParameters* desc) : tbPhysicsBox(desc) {
    // The base constructor has already clamped the size read here. A static box passes no mass at
    // all, whatever its Desc holds.
    AttachSolid(platform::physics::Solid::Box(CurrentSimulation(), GetSize(),
                                              IsDynamic() ? std::optional<float>(GetMass()) : std::nullopt));
}

}  // namespace Tamber::Physics
