#pragma once

#include "engine/physics/Physics/Physics.h"

namespace Tamber::Physics {

// A box body; its shape comes from a tbDescBox.
class tbPhysicsBox : public tbIPhysicsBox, public tbPhysics {
public:
    // A null Desc, or one of another kind, is the fatal "Physics constructor error".
    explicit tbPhysicsBox(const tbIParameters* desc);

    platform::math::Vec3 GetSize() const override;
    // Side lengths of 0 or less become 0.0001.
    int SetSize(const platform::math::Vec3& size) override;

private:
    platform::math::Vec3 m_Size;
};

// The box as the creator makes it: its solid in the physics manager's simulation.
class tbPhysicsBoxPlatform : public tbPhysicsBox {
public:
    explicit tbPhysicsBoxPlatform(const tbIParameters* desc);
};

}  // namespace Tamber::Physics
