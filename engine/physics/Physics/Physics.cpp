/*
 * Keeps a scene node and a simulated solid in step and passes the body operations on to the solid.
 * At rest pose the node's pose goes into the solid, and on update the solid's pose goes back to
 * the node. Direction, up and scale are stored here, while position, rotation and velocities live
 * in the solid. Without a solid, setters that need one do nothing and getters return neutral
 * values, so a value set before AttachSolid is not kept for later.
 */
#include "engine/physics/Physics/Physics.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/physics/PhysicsManager/IPhysicsManagerPlatform.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Solid.h"

namespace Tamber::Physics {
namespace {

constexpr const wchar_t* kConstructorError = L"Physics constructor error";

}  // namespace

// The check runs inside the initialiser because the tbProcess base needs a valid description
// before this body starts. The node is borrowed: the destructor does not delete it.
tbPhysics::tbPhysics(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescPhysics>(desc, kConstructorError)), m_Packet(this) {
    const auto& physics = RequireDesc<tbDescPhysics>(desc, kConstructorError);
    m_Node = physics.node;
    m_Mass = physics.mass;
    m_Dynamic = physics.dynamic;
}

// The solid is still alive while the handlers run, since members go after this body. The derived
// shape is already gone, so virtual calls from a handler end at this class.
tbPhysics::~tbPhysics() {
    Fire(Events::kShutdown);
}

platform::physics::Simulation& tbPhysics::CurrentSimulation() {
    return tbIPhysicsManagerPlatform::GetInstance()->GetSimulation();
}

// Any earlier solid is freed. The back pointer lets code that holds the solid find its body, and
// it stays valid because the body owns the solid.
void tbPhysics::AttachSolid(std::unique_ptr<platform::physics::Solid> solid) {
    m_Solid = std::move(solid);
    if (m_Solid != nullptr) {
        m_Solid->SetUserData(this);
    }
}

int tbPhysics::UpdateTransform() {
    // Fired before the node check, so listeners hear of the rest pose even when there is no node.
    Fire(Events::kRestPose);
    if (m_Node == nullptr) {
        return 1;
    }
    // The node goes first, so that the pose read below is current.
    m_Node->UpdateTransform();
    SetPosition(m_Node->GetPosition());
    // This turns the body with the new direction and the old up, and SetUp then turns it again
    // with both new. If the new direction happens to lie along the old up, the first turn is
    // skipped and the second still gives the right pose.
    SetDirection(m_Node->GetDirection());
    SetUp(m_Node->GetUp());
    // Motion from before the reset would otherwise carry the body off its rest pose in the next
    // step.
    SetLinearVelocity({});
    SetForce({});
    SetAngularVelocity({});
    return 1;
}

int tbPhysics::OnRestPose(std::uintptr_t) {
    return UpdateTransform();
}

int tbPhysics::RegisterEvents(tbIEventManager* eventManager) {
    // The object has several bases, and both subscriptions are made under its tbProcess one.
    auto* self = static_cast<tbProcess*>(this);
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbPhysics::UpdateNode), self);
    eventManager->Subscribe(Events::kRestPose, MakeDelegate(this, &tbPhysics::OnRestPose), self);
    return 1;
}

int tbPhysics::UpdateNode(std::uintptr_t) {
    if (m_Node == nullptr) {
        return 1;
    }
    // Turning the z and y axes by the rotation gives the node's direction and up. With no rotation
    // they come out as (0, 0, 1) and (0, 1, 0), the same as the stored defaults.
    const platform::math::Matrix rotation = GetRotation();
    m_Node->SetDirection(platform::math::TransformNormal({0.0f, 0.0f, 1.0f}, rotation));
    m_Node->SetUp(platform::math::TransformNormal({0.0f, 1.0f, 0.0f}, rotation));
    m_Node->SetPosition(GetPosition());
    return 1;
}

// A view matrix from the origin takes world axes to local ones, so its inverse is the body's
// rotation, with no translation in it. For direction (1, 0, 0) and up (0, 1, 0) it takes z to (1,
// 0, 0) and x to (0, 0, -1). Up need not be square to the direction, as the look-at straightens
// it.
int tbPhysics::ApplyOrientation() {
    const platform::math::Matrix view = platform::math::LookAtLH({}, m_Direction, m_Up);
    platform::math::Matrix rotation;
    // A direction along up (or zero) has no frame: the body keeps its turn.
    if (platform::math::Inverse(view, rotation)) {
        SetRotation(rotation);
    }
    return 1;
}

platform::math::Vec3 tbPhysics::GetPosition() const {
    return m_Solid != nullptr ? m_Solid->Position() : platform::math::Vec3{};
}

int tbPhysics::SetPosition(const platform::math::Vec3& position) {
    if (m_Solid != nullptr) {
        m_Solid->SetPosition(position);
    }
    return 1;
}

// The stored vector is what GetDirection returns. It does not follow the simulation, so the
// current turn has to be read from GetRotation.
int tbPhysics::SetDirection(const platform::math::Vec3& direction) {
    m_Direction = direction;
    return ApplyOrientation();
}

int tbPhysics::SetUp(const platform::math::Vec3& up) {
    m_Up = up;
    return ApplyOrientation();
}

int tbPhysics::SetScale(const platform::math::Vec3& scale) {
    m_Scale = scale;
    return 1;
}

int tbPhysics::GetEnabled() const {
    return m_Solid != nullptr && m_Solid->IsEnabled() ? 1 : 0;
}

int tbPhysics::SetEnabled(int enabled) {
    if (m_Solid != nullptr) {
        m_Solid->SetEnabled(enabled == 1);
    }
    return 1;
}

// Identity rather than a zero matrix, so axes turned by the result keep their length.
platform::math::Matrix tbPhysics::GetRotation() const {
    return m_Solid != nullptr ? m_Solid->Rotation() : platform::math::Identity();
}

// The stored direction and up stay as they were, so a later SetDirection or SetUp replaces this
// rotation with one built from them.
int tbPhysics::SetRotation(const platform::math::Matrix& rotation) {
    if (m_Solid != nullptr) {
        m_Solid->SetRotation(rotation);
    }
    return 1;
}

platform::math::Vec3 tbPhysics::GetLinearVelocity() const {
    return m_Solid != nullptr ? m_Solid->LinearVelocity() : platform::math::Vec3{};
}

int tbPhysics::SetLinearVelocity(const platform::math::Vec3& velocity) {
    if (m_Solid != nullptr) {
        m_Solid->SetLinearVelocity(velocity);
    }
    return 1;
}

platform::math::Vec3 tbPhysics::GetAngularVelocity() const {
    return m_Solid != nullptr ? m_Solid->AngularVelocity() : platform::math::Vec3{};
}

int tbPhysics::SetAngularVelocity(const platform::math::Vec3& velocity) {
    if (m_Solid != nullptr) {
        m_Solid->SetAngularVelocity(velocity);
    }
    return 1;
}

int tbPhysics::SetForce(const platform::math::Vec3& force) {
    if (m_Solid != nullptr) {
        m_Solid->SetForce(force);
    }
    return 1;
}

int tbPhysics::AddForce(const platform::math::Vec3& force) {
    if (m_Solid != nullptr) {
        m_Solid->AddForce(force);
    }
    return 1;
}

int tbPhysics::AddForceAtPosition(const platform::math::Vec3& force, const platform::math::Vec3& position) {
    if (m_Solid != nullptr) {
        m_Solid->AddForceAtPosition(force, position);
    }
    return 1;
}

int tbPhysics::SetGravityEnabled(int enabled) {
    if (m_Solid != nullptr) {
        m_Solid->SetGravityEnabled(enabled == 1);
    }
    return 1;
}

// Reaches the solid alone: GetMass goes on returning the mass from the description.
int tbPhysics::SetMass(float mass) {
    if (m_Solid != nullptr) {
        m_Solid->SetMass(mass);
    }
    return 1;
}

int tbPhysics::SetAsleep(bool asleep) {
    if (m_Solid != nullptr) {
        m_Solid->SetAsleep(asleep);
    }
    return 1;
}

// The packet outlives the solid, so its callback and user pointer remain, and IsDynamic still
// answers as at creation.
int tbPhysics::DestroyBody() {
    m_Solid.reset();
    return 1;
}

int tbPhysics::AddWorldContact(const platform::math::Vec3& position, const platform::math::Vec3& normal,
                               float depth, float softErp, float softCfm, float mu,
                               const platform::math::Vec3& frictionDirection) {
    // The surface takes mu first, whereas this method takes it after the two softness values. All
    // three are floats, so a swap would compile unnoticed.
    if (m_Solid != nullptr) {
        m_Solid->AddWorldContact(position, normal, depth,
                                 platform::physics::WorldContactSurface(mu, softErp, softCfm),
                                 frictionDirection);
    }
    return 1;
}

bool tbPhysics::IsKinematic() const {
    return m_Solid != nullptr && m_Solid->IsKinematic();
}

int tbPhysics::SetKinematic(bool kinematic) {
    if (m_Solid != nullptr) {
        m_Solid->SetKinematic(kinematic);
    }
    return 1;
}

// Kept in the packet, so it can be set with or without a solid. A second call replaces the first
// callback.
int tbPhysics::SetCollisionCallback(tbDelegate callback) {
    m_Packet.callback = callback;
    m_Packet.hasCallback = 1;
    return 1;
}

// Without a solid the mask is zero, which shares no bit with any other mask.
std::uint32_t tbPhysics::GetCategoryBits() const {
    return m_Solid != nullptr ? m_Solid->CategoryBits() : 0;
}

int tbPhysics::SetCategoryBits(std::uint32_t bits) {
    if (m_Solid != nullptr) {
        m_Solid->SetCategoryBits(bits);
    }
    return 1;
}

std::uint32_t tbPhysics::GetCollideBits() const {
    return m_Solid != nullptr ? m_Solid->CollideBits() : 0;
}

int tbPhysics::SetCollideBits(std::uint32_t bits) {
    if (m_Solid != nullptr) {
        m_Solid->SetCollideBits(bits);
    }
    return 1;
}

}  // namespace Tamber::Physics
