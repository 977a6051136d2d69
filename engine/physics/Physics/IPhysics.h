#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EventManager/Delegate.h"
#include "engine/core/Node/INode.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIProcess;
}

namespace Tamber::Physics {

struct tbCollisionPacket;

// A scene node whose pose the simulation drives: a box, a cylinder or a
// triangle mesh, dynamic (it moves) or static (geometry only). Every value is
// in the engine's axes. Operations that need a moving body (velocities,
// forces, mass, gravity, sleep, kinematic) do nothing on a static one or
// after DestroyBody, and its velocities read zero. Setters return 1. Main
// thread only.
//
// The node operations: GetPosition and SetPosition move the body or its
// geometry; SetDirection and SetUp store the vector and turn the body to
// match; SetScale only stores; SetEnabled(1) enables the body and its
// geometry and any other value disables both; GetEnabled reports that;
// visibility and offset mean nothing to a body (always visible, offset 0).
class tbIPhysics : public tbINode {
public:
    // The rotation in an engine matrix (row vectors; the rest is identity).
    virtual platform::math::Matrix GetRotation() const = 0;
    virtual int SetRotation(const platform::math::Matrix& rotation) = 0;
    virtual platform::math::Vec3 GetLinearVelocity() const = 0;
    virtual int SetLinearVelocity(const platform::math::Vec3& velocity) = 0;
    virtual platform::math::Vec3 GetAngularVelocity() const = 0;
    virtual int SetAngularVelocity(const platform::math::Vec3& velocity) = 0;
    // Replaces the force accumulated for the next step.
    virtual int SetForce(const platform::math::Vec3& force) = 0;
    // Adds to the force accumulated for the next step.
    virtual int AddForce(const platform::math::Vec3& force) = 0;
    virtual int AddForceAtPosition(const platform::math::Vec3& force,
                                   const platform::math::Vec3& position) = 0;
    // Gravity applies for 1 and is off for any other value.
    virtual int SetGravityEnabled(int enabled) = 0;
    // Rescales the body's mass distribution to the new total.
    virtual int SetMass(float mass) = 0;
    // Asleep, the body stays put but its geometry still collides.
    virtual int SetAsleep(bool asleep) = 0;
    // Frees the body and its geometry; the node is left without either.
    virtual int DestroyBody() = 0;
    // A contact for the next step between the body and the static world at
    // `position`, pushing along `normal` by `depth`, with its own softness
    // and friction `mu` along `frictionDirection` first.
    virtual int AddWorldContact(const platform::math::Vec3& position, const platform::math::Vec3& normal,
                                float depth, float softErp, float softCfm, float mu,
                                const platform::math::Vec3& frictionDirection) = 0;
    // What the body was made as: a static body stays static.
    virtual bool IsDynamic() const = 0;
    // Kinematic: moved by the program, not by the simulation.
    virtual bool IsKinematic() const = 0;
    virtual int SetKinematic(bool kinematic) = 0;
    // Called with the other body of a touching pair (a tbIPhysics*, as the
    // event argument) once per contact point, inside the manager's Update.
    // It may delete either body. There is no removal.
    virtual int SetCollisionCallback(tbDelegate callback) = 0;
    // Pairs whose masks do not match never touch.
    virtual std::uint32_t GetCategoryBits() const = 0;
    virtual int SetCategoryBits(std::uint32_t bits) = 0;
    virtual std::uint32_t GetCollideBits() const = 0;
    virtual int SetCollideBits(std::uint32_t bits) = 0;
    // The body's packet, valid while the body lives.
    virtual tbCollisionPacket* GetCollisionPacket() = 0;
};

// What a body carries for its users' collision callbacks.
struct tbCollisionPacket {
    explicit tbCollisionPacket(tbIPhysics* ownBody) : body(ownBody), owner(ownBody) {}

    // The body the packet belongs to: what the other side's callback receives.
    tbIPhysics* const body;
    // What the body stands for in the scene: the body itself until a builder
    // sets the mesh instance it belongs to.
    tbINode* owner;
    // The user's own pointer, read back in its callbacks.
    void* userObject = nullptr;
    std::uint8_t hasCallback = 0;
    tbDelegate callback;
    // Filled and read by the body's users only (the emitters to start on
    // impact); the physics code never reads it.
    std::vector<tbIProcess*> references;
};

class tbIPhysicsBox : public virtual tbIPhysics {
public:
    // Full side lengths along the engine's x, y and z.
    virtual platform::math::Vec3 GetSize() const = 0;
    // Resizes the shape; the mass stays as it is.
    virtual int SetSize(const platform::math::Vec3& size) = 0;
};

class tbIPhysicsCylinder : public virtual tbIPhysics {
public:
    struct tbSize {
        float radius = 0.0f;
        float length = 0.0f;
    };
    // The axis is the engine's y.
    virtual tbSize GetSize() const = 0;
    virtual int SetSize(float radius, float length) = 0;
};

class tbIPhysicsMesh : public virtual tbIPhysics {
public:
    // Rebuilds the mesh from a copy of `vertices`, as many as before, in the
    // same order as the ones it was made from.
    virtual int SetVertices(const float* vertices) = 0;
};

}  // namespace Tamber::Physics
