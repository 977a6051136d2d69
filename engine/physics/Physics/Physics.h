#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/Physics/PhysicsDescs.h"
#include "platform/math/Types.h"

namespace platform::physics {
class Solid;
class Simulation;
}  // namespace platform::physics

namespace Tamber::Physics {

// The part every body shares: the node it drives, its stored direction, up
// and scale, its packet and its solid in the simulation, which the shape's
// platform class makes. Fires Events::kShutdown on its own events when destroyed.
class tbPhysics : public virtual tbIPhysics, public tbProcess, public tbEventManager {
public:
    // A null Desc, or one of another kind, is the fatal "Physics constructor error".
    explicit tbPhysics(const tbIParameters* desc);
    ~tbPhysics() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    // Fires Events::kRestPose on its own events; with a node, puts the body on the node's
    // pose at rest (velocities and force zero).
    int UpdateTransform() override;
    tbIEventManager* GetEventManager() override { return this; }
    // A fixed box of 10 each way.
    const platform::math::Box& GetBoundingBox() const override { return m_BoundingBox; }
    platform::math::Vec3 GetPosition() const override;
    int SetPosition(const platform::math::Vec3& position) override;
    const platform::math::Vec3& GetDirection() const override { return m_Direction; }
    int SetDirection(const platform::math::Vec3& direction) override;
    const platform::math::Vec3& GetUp() const override { return m_Up; }
    int SetUp(const platform::math::Vec3& up) override;
    const platform::math::Vec3& GetScale() const override { return m_Scale; }
    int SetScale(const platform::math::Vec3& scale) override;
    int GetEnabled() const override;
    int SetEnabled(int enabled) override;
    int GetVisible() const override { return 1; }
    int SetVisible(int) override { return 1; }
    platform::math::Vec3 GetOffset() const override { return {}; }
    int SetOffset(const platform::math::Vec3&) override { return 1; }

    platform::math::Matrix GetRotation() const override;
    int SetRotation(const platform::math::Matrix& rotation) override;
    platform::math::Vec3 GetLinearVelocity() const override;
    int SetLinearVelocity(const platform::math::Vec3& velocity) override;
    platform::math::Vec3 GetAngularVelocity() const override;
    int SetAngularVelocity(const platform::math::Vec3& velocity) override;
    int SetForce(const platform::math::Vec3& force) override;
    int AddForce(const platform::math::Vec3& force) override;
    int AddForceAtPosition(const platform::math::Vec3& force, const platform::math::Vec3& position) override;
    int SetGravityEnabled(int enabled) override;
    int SetMass(float mass) override;
    int SetAsleep(bool asleep) override;
    int DestroyBody() override;
    int AddWorldContact(const platform::math::Vec3& position, const platform::math::Vec3& normal, float depth,
                        float softErp, float softCfm, float mu,
                        const platform::math::Vec3& frictionDirection) override;
    bool IsDynamic() const override { return m_Dynamic; }
    bool IsKinematic() const override;
    int SetKinematic(bool kinematic) override;
    int SetCollisionCallback(tbDelegate callback) override;
    std::uint32_t GetCategoryBits() const override;
    int SetCategoryBits(std::uint32_t bits) override;
    std::uint32_t GetCollideBits() const override;
    int SetCollideBits(std::uint32_t bits) override;
    tbCollisionPacket* GetCollisionPacket() override { return &m_Packet; }

    // Subscribes on `eventManager`: UpdateNode to Events::kUpdate and
    // UpdateTransform to Events::kRestPose.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // With a node: the node takes the body's position, and its direction and
    // up turned by the body's rotation.
    int UpdateNode(std::uintptr_t argument);
    // Turns the body to the stored direction and up.
    int ApplyOrientation();

protected:
    // The simulation the registered physics manager runs; bodies are made
    // only while it is initialised.
    static platform::physics::Simulation& CurrentSimulation();
    // Takes the shape's solid, made by the platform class; null leaves the
    // body without one (a refused shape).
    void AttachSolid(std::unique_ptr<platform::physics::Solid> solid);
    platform::physics::Solid* GetSolid() const { return m_Solid.get(); }
    float GetMass() const { return m_Mass; }

private:
    // UpdateTransform as a handler of 128.
    int OnRestPose(std::uintptr_t argument);

    tbINode* m_Node = nullptr;
    float m_Mass = 0.0f;
    bool m_Dynamic = false;
    platform::math::Box m_BoundingBox{{-10.0f, -10.0f, -10.0f}, {10.0f, 10.0f, 10.0f}};
    platform::math::Vec3 m_Direction{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 m_Up{0.0f, 1.0f, 0.0f};
    platform::math::Vec3 m_Scale{1.0f, 1.0f, 1.0f};
    tbCollisionPacket m_Packet;
    std::unique_ptr<platform::physics::Solid> m_Solid;
};

}  // namespace Tamber::Physics
