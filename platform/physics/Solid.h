#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/math/Types.h"
#include "platform/physics/Contact.h"
#include "platform/physics/OdeParts.h"

namespace platform::physics {

class Simulation;

// A triangle mesh refused for its arrays; the message names the solid and
// what is wrong.
struct MeshRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One collision shape in the simulation's space and, when dynamic, the body
// that moves it. Every value is in the engine's axes (y up); operations that
// need a body do nothing on a static solid, and its velocities read zero.
// Destroying a solid during the collide pass is safe (see Simulation).
class Solid {
public:
    // A box of full side lengths `lengths`; with a mass, a dynamic body of
    // that total mass at rest at the origin.
    static std::unique_ptr<Solid> Box(Simulation& simulation, const math::Vec3& lengths,
                                      std::optional<float> mass);
    // A cylinder along the engine's y axis.
    static std::unique_ptr<Solid> Cylinder(Simulation& simulation, float radius, float length,
                                           std::optional<float> mass);
    // A static triangle mesh over copies of the arrays: `vertexCount` points
    // of three floats, already in the simulation's axis order (an element's
    // vertex copy), so they pass unswapped; `indexCount` indices, three per
    // triangle. Throws MeshRefused, naming `name`, when a count is not
    // positive, an array is missing, the index count is not a multiple of 3
    // or an index reaches past the vertices; nothing joins the space then.
    static std::unique_ptr<Solid> Mesh(Simulation& simulation, std::string_view name, const float* vertices,
                                       int vertexCount, const std::uint16_t* indices, int indexCount);

    ~Solid();
    Solid(const Solid&) = delete;
    Solid& operator=(const Solid&) = delete;

    bool IsDynamic() const { return m_parts.body != nullptr; }

    // The caller's pointer, handed back in contact points' solids.
    void* UserData() const { return m_userData; }
    void SetUserData(void* userData) { m_userData = userData; }

    math::Vec3 Position() const;
    void SetPosition(const math::Vec3& position);
    // The rotation part of an engine matrix (row vectors); the rest is identity.
    math::Matrix Rotation() const;
    void SetRotation(const math::Matrix& rotation);

    math::Vec3 LinearVelocity() const;
    void SetLinearVelocity(const math::Vec3& velocity);
    math::Vec3 AngularVelocity() const;
    void SetAngularVelocity(const math::Vec3& velocity);
    // Replaces, or adds to, the force applied over the next step.
    void SetForce(const math::Vec3& force);
    void AddForce(const math::Vec3& force);
    void AddForceAtPosition(const math::Vec3& force, const math::Vec3& position);
    void SetGravityEnabled(bool enabled);
    float Mass() const;
    // Rescales the body's mass distribution to a new total.
    void SetMass(float mass);

    // Disabled, the body neither moves nor collides.
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    // Asleep, the body does not move but its geometry still collides.
    void SetAsleep(bool asleep);
    bool IsAsleep() const;
    bool IsKinematic() const;
    void SetKinematic(bool kinematic);

    // Pairs whose masks do not match never reach the collide pass's handler.
    std::uint32_t CategoryBits() const;
    void SetCategoryBits(std::uint32_t bits);
    std::uint32_t CollideBits() const;
    void SetCollideBits(std::uint32_t bits);

    // A box's full side lengths; they leave the mass as it is. Zero for other shapes.
    math::Vec3 BoxLengths() const;
    void SetBoxLengths(const math::Vec3& lengths);
    struct CylinderSize {
        float radius = 0.0f;
        float length = 0.0f;
    };
    CylinderSize CylinderParameters() const;
    void SetCylinderParameters(const CylinderSize& size);
    // Rebuilds a mesh from a copy of new vertices, as many as before.
    void SetMeshVertices(const float* vertices);

    // A contact for one step between the body and the static world, at
    // `position` with `normal` and penetration `depth`; `frictionDirection`
    // is the first friction axis when the surface asks for one.
    void AddWorldContact(const math::Vec3& position, const math::Vec3& normal, float depth,
                         const Surface& surface, const math::Vec3& frictionDirection);

private:
    Solid(Simulation& simulation, OdeParts parts);

    Simulation& m_simulation;
    OdeParts m_parts;
    void* m_userData = nullptr;
};

}  // namespace platform::physics
