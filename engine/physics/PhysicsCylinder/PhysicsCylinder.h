#pragma once

#include "engine/physics/Physics/Physics.h"

namespace Tamber::Physics {

// A cylinder body along the engine's y axis; its shape comes from a tbDescCylinder.
class tbPhysicsCylinder : public tbIPhysicsCylinder, public tbPhysics {
public:
    // A null Desc, or one of another kind, is the fatal "Physics constructor error".
    explicit tbPhysicsCylinder(const tbIParameters* desc);

    tbSize GetSize() const override;
    int SetSize(float radius, float length) override;

private:
    tbSize m_Size;
};

// The cylinder as the creator makes it: its solid in the physics manager's simulation.
class tbPhysicsCylinderPlatform : public tbPhysicsCylinder {
public:
    explicit tbPhysicsCylinderPlatform(const tbIParameters* desc);
};

}  // namespace Tamber::Physics
