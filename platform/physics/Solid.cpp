/*
 * Wraps one collision geometry, with a body when the solid is dynamic, behind an interface in the
 * engine's axes. The factories create the library objects and hand them to the constructor, which
 * stores the solid's address in the geometry so that the collide pass can find it. Accessors work
 * on the body when there is one and otherwise on the geometry, or do nothing where a static solid
 * has no such property. The destructor returns everything to the Simulation, which decides when it
 * is freed.
 */
#include "platform/physics/Solid.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/physics/OdeAxes.h"
#include "platform/physics/Simulation.h"

namespace platform::physics {
namespace {

// Both arrays are tightly packed, three elements to a vertex or triangle.
constexpr int kVertexStride = 3 * sizeof(float);
constexpr int kTriangleStride = 3 * sizeof(std::uint32_t);

// A body at rest at the origin carrying `geometry`, with `distribution`
// rescaled to the total `mass`.
dBodyID CreateBody(Simulation& simulation, dGeomID geometry, dMass distribution, float mass) {
    dBodyID body = dBodyCreate(simulation.World());
    // The distribution arrives with density 1, and rescaling it adjusts the inertia along with the
    // mass. A box of 1 by 2 by 3 starts at 6, so a wanted mass of 12 doubles both.
    dMassAdjust(&distribution, mass);
    dBodySetMass(body, &distribution);
    // From here on the geometry takes its place and rotation from the body.
    dGeomSetBody(geometry, body);
    dBodySetLinearVel(body, 0, 0, 0);
    dBodySetAngularVel(body, 0, 0, 0);
    dBodySetPosition(body, 0, 0, 0);
    dMatrix3 identity;
    dRSetIdentity(identity);
    dBodySetRotation(body, identity);
    return body;
}

// Throws MeshRefused, naming the mesh, for the first fault found. The counts and pointers are
// checked first because the index scan relies on them.
void CheckMesh(std::string_view name, const float* vertices, int vertexCount, const std::uint16_t* indices,
               int indexCount) {
    auto refuse = [name](const std::string& what) {
        throw MeshRefused(fmt::format("Physics mesh \"{}\": {}", name, what));
    };
    if (vertexCount <= 0 || indexCount <= 0) {
        refuse(fmt::format("{} vertices and {} indices; both must be positive", vertexCount, indexCount));
    }
    if (vertices == nullptr || indices == nullptr) {
        refuse("its vertex or index array is missing");
    }
    // For example, 7 indices would make two triangles and leave one index over.
    if (indexCount % 3 != 0) {
        refuse(fmt::format("{} indices is not a whole number of triangles", indexCount));
    }
    const auto* last = indices + indexCount;
    // With 4 vertices the valid indices are 0 to 3, so 4 is the first one refused.
    const auto* outside =
        std::find_if(indices, last, [&](std::uint16_t index) { return index >= vertexCount; });
    if (outside != last) {
        refuse(fmt::format("index {} at position {} reaches past the {} vertices", *outside,
                           outside - indices, vertexCount));
    }
}

// The library keeps pointers into these arrays rather than copies, so they must not be resized or
// reallocated while the mesh data is in use.
void BuildMesh(OdeParts& parts) {
    dGeomTriMeshDataBuildSingle(parts.mesh, parts.vertices.data(), kVertexStride,
                                int(parts.vertices.size() / 3), parts.indices.data(),
                                int(parts.indices.size()), kTriangleStride);
}

}  // namespace

// Moving the parts keeps the vectors' heap buffers where they are, so the pointers held by the
// mesh data stay valid.
Solid::Solid(Simulation& simulation, OdeParts parts) : m_simulation(simulation), m_parts(std::move(parts)) {
    // The collide pass casts this pointer back to a Solid, so the object must stay at this address
    // for as long as the geometry points to it.
    dGeomSetData(m_parts.geometry, this);
}

Solid::~Solid() {
    // During a collide pass the parts are parked and outlive this object, which is why they are
    // moved out whole.
    m_simulation.Release(std::move(m_parts));
}

// Without a mass the box is static and gets no body. Engine lengths of (1, 2, 3) become 1, 3, 2 in
// the simulation's axes, for the geometry and the inertia alike.
std::unique_ptr<Solid> Solid::Box(Simulation& simulation, const math::Vec3& lengths,
                                  std::optional<float> mass) {
    const OdeVector ode = ToOde(lengths);
    OdeParts parts;
    parts.geometry = dCreateBox(simulation.Space(), ode.x, ode.y, ode.z);
    if (mass) {
        dMass distribution;
        dMassSetBox(&distribution, 1.0, ode.x, ode.y, ode.z);
        parts.body = CreateBody(simulation, parts.geometry, distribution, *mass);
    }
    return std::unique_ptr<Solid>(new Solid(simulation, std::move(parts)));
}

// The library's cylinder lies along its own z axis, which is the engine's y, so an unrotated one
// stands upright.
std::unique_ptr<Solid> Solid::Cylinder(Simulation& simulation, float radius, float length,
                                       std::optional<float> mass) {
    OdeParts parts;
    parts.geometry = dCreateCylinder(simulation.Space(), radius, length);
    if (mass) {
        // The library numbers the axes from 1, so 3 is z. It must match the geometry's axis or the
        // inertia would belong to a cylinder lying on its side.
        constexpr int kAlongZ = 3;
        dMass distribution;
        dMassSetCylinder(&distribution, 1.0, kAlongZ, radius, length);
        parts.body = CreateBody(simulation, parts.geometry, distribution, *mass);
    }
    return std::unique_ptr<Solid>(new Solid(simulation, std::move(parts)));
}

// Builds a static solid, since a mesh gets no body here. The check runs before any library object
// exists, so a refused mesh leaves nothing to free.
std::unique_ptr<Solid> Solid::Mesh(Simulation& simulation, std::string_view name, const float* vertices,
                                   int vertexCount, const std::uint16_t* indices, int indexCount) {
    CheckMesh(name, vertices, vertexCount, indices, indexCount);
    OdeParts parts;
    // Copies the caller's vertices, so its array may go away afterwards. The cast widens the count
    // before multiplying, which keeps a large mesh from overflowing int.
    parts.vertices.assign(vertices, vertices + static_cast<std::ptrdiff_t>(vertexCount) * 3);
    // Widens the 16-bit indices to the 32-bit ones that kTriangleStride describes.
    parts.indices.assign(indices, indices + indexCount);
    parts.mesh = dGeomTriMeshDataCreate();
    BuildMesh(parts);
    parts.geometry = dCreateTriMesh(simulation.Space(), parts.mesh, nullptr, nullptr, nullptr);
    return std::unique_ptr<Solid>(new Solid(simulation, std::move(parts)));
}

// Expects as many vertices as the mesh was built with, because the copy length comes from the
// stored array and not from the caller. The triangles stay as they are. Solids without a mesh
// ignore the call.
void Solid::SetMeshVertices(const float* vertices) {
    if (m_parts.mesh == nullptr) {
        return;
    }
    // Copying in place keeps the buffer's address and size unchanged.
    std::copy(vertices, vertices + m_parts.vertices.size(), m_parts.vertices.begin());
    BuildMesh(m_parts);
    // The collider caches what it derived from the old vertices.
    dGeomTriMeshSetData(m_parts.geometry, m_parts.mesh);
}

math::Vec3 Solid::Position() const {
    return FromOde(IsDynamic() ? dBodyGetPosition(m_parts.body) : dGeomGetPosition(m_parts.geometry));
}

// Moving the body of a dynamic solid carries its geometry along. A static solid has just the
// geometry to move.
void Solid::SetPosition(const math::Vec3& position) {
    const OdeVector ode = ToOde(position);
    if (IsDynamic()) {
        dBodySetPosition(m_parts.body, ode.x, ode.y, ode.z);
    } else {
        dGeomSetPosition(m_parts.geometry, ode.x, ode.y, ode.z);
    }
}

math::Matrix Solid::Rotation() const {
    return RotationFromOde(IsDynamic() ? dBodyGetRotation(m_parts.body) : dGeomGetRotation(m_parts.geometry));
}

// Follows the same choice as SetPosition, after converting to the library's matrix layout.
void Solid::SetRotation(const math::Matrix& rotation) {
    dMatrix3 ode;
    RotationToOde(rotation, ode);
    if (IsDynamic()) {
        dBodySetRotation(m_parts.body, ode);
    } else {
        dGeomSetRotation(m_parts.geometry, ode);
    }
}

math::Vec3 Solid::LinearVelocity() const {
    return IsDynamic() ? FromOde(dBodyGetLinearVel(m_parts.body)) : math::Vec3{};
}

// A static solid ignores this, and its getter reports zero.
void Solid::SetLinearVelocity(const math::Vec3& velocity) {
    if (IsDynamic()) {
        const OdeVector ode = ToOde(velocity);
        dBodySetLinearVel(m_parts.body, ode.x, ode.y, ode.z);
    }
}

math::Vec3 Solid::AngularVelocity() const {
    return IsDynamic() ? FromOde(dBodyGetAngularVel(m_parts.body)) : math::Vec3{};
}

void Solid::SetAngularVelocity(const math::Vec3& velocity) {
    if (IsDynamic()) {
        const OdeVector ode = ToOde(velocity);
        dBodySetAngularVel(m_parts.body, ode.x, ode.y, ode.z);
    }
}

// Replaces the force gathered so far for the next step, while AddForce adds to it. The library
// clears the sum after each step, so a lasting force must be applied again every step.
void Solid::SetForce(const math::Vec3& force) {
    if (IsDynamic()) {
        const OdeVector ode = ToOde(force);
        dBodySetForce(m_parts.body, ode.x, ode.y, ode.z);
    }
}

void Solid::AddForce(const math::Vec3& force) {
    if (IsDynamic()) {
        const OdeVector ode = ToOde(force);
        dBodyAddForce(m_parts.body, ode.x, ode.y, ode.z);
    }
}

// The position is a point in the world, not relative to the body. A force off the centre of mass
// also adds torque.
void Solid::AddForceAtPosition(const math::Vec3& force, const math::Vec3& position) {
    if (IsDynamic()) {
        const OdeVector odeForce = ToOde(force);
        const OdeVector odePosition = ToOde(position);
        dBodyAddForceAtPos(m_parts.body, odeForce.x, odeForce.y, odeForce.z, odePosition.x, odePosition.y,
                           odePosition.z);
    }
}

void Solid::SetGravityEnabled(bool enabled) {
    if (IsDynamic()) {
        dBodySetGravityMode(m_parts.body, enabled ? 1 : 0);
    }
}

// Zero here means that the solid has no body, not that it is weightless.
float Solid::Mass() const {
    if (!IsDynamic()) {
        return 0.0f;
    }
    dMass distribution;
    dBodyGetMass(m_parts.body, &distribution);
    return float(distribution.mass);
}

// Scales the present distribution, so the inertia changes in proportion and the shape it was
// computed for is kept.
void Solid::SetMass(float mass) {
    if (IsDynamic()) {
        dMass distribution;
        dBodyGetMass(m_parts.body, &distribution);
        dMassAdjust(&distribution, mass);
        dBodySetMass(m_parts.body, &distribution);
    }
}

// Switches the geometry and the body together, so a disabled solid neither collides nor moves.
// SetAsleep touches the body alone.
void Solid::SetEnabled(bool enabled) {
    if (enabled) {
        if (IsDynamic()) {
            dBodyEnable(m_parts.body);
        }
        dGeomEnable(m_parts.geometry);
    } else {
        if (IsDynamic()) {
            dBodyDisable(m_parts.body);
        }
        dGeomDisable(m_parts.geometry);
    }
}

// Asks the geometry and not the body, because the library may put a resting body to sleep while
// the solid still takes part in collisions.
bool Solid::IsEnabled() const {
    return dGeomIsEnabled(m_parts.geometry) != 0;
}

// A sleeping solid is not integrated, but its geometry stays enabled, so others can still hit it.
void Solid::SetAsleep(bool asleep) {
    if (!IsDynamic()) {
        return;
    }
    if (asleep) {
        dBodyDisable(m_parts.body);
    } else {
        dBodyEnable(m_parts.body);
    }
}

bool Solid::IsAsleep() const {
    return IsDynamic() && dBodyIsEnabled(m_parts.body) == 0;
}

bool Solid::IsKinematic() const {
    return IsDynamic() && dBodyIsKinematic(m_parts.body) != 0;
}

// A kinematic body moves by its velocity and is not pushed by forces or contacts. Switching back
// makes its mass count again.
void Solid::SetKinematic(bool kinematic) {
    if (!IsDynamic()) {
        return;
    }
    if (kinematic) {
        dBodySetKinematic(m_parts.body);
    } else {
        dBodySetDynamic(m_parts.body);
    }
}

std::uint32_t Solid::CategoryBits() const {
    return std::uint32_t(dGeomGetCategoryBits(m_parts.geometry));
}

// The library tests a pair when the category bits of one share a bit with the collide bits of the
// other, in either direction. Clearing a bit on one solid may therefore not be enough to separate
// two.
void Solid::SetCategoryBits(std::uint32_t bits) {
    dGeomSetCategoryBits(m_parts.geometry, bits);
}

std::uint32_t Solid::CollideBits() const {
    return std::uint32_t(dGeomGetCollideBits(m_parts.geometry));
}

void Solid::SetCollideBits(std::uint32_t bits) {
    dGeomSetCollideBits(m_parts.geometry, bits);
}

// Zero lengths mean that the solid is not a box. The class is checked first because the library's
// box calls are valid on box geometry alone.
math::Vec3 Solid::BoxLengths() const {
    if (dGeomGetClass(m_parts.geometry) != dBoxClass) {
        return {};
    }
    dVector3 lengths;
    dGeomBoxGetLengths(m_parts.geometry, lengths);
    return FromOde(lengths);
}

// Changes the geometry alone: the mass and inertia of a dynamic box stay as they were. Other
// shapes ignore the call.
void Solid::SetBoxLengths(const math::Vec3& lengths) {
    if (dGeomGetClass(m_parts.geometry) == dBoxClass) {
        const OdeVector ode = ToOde(lengths);
        dGeomBoxSetLengths(m_parts.geometry, ode.x, ode.y, ode.z);
    }
}

Solid::CylinderSize Solid::CylinderParameters() const {
    if (dGeomGetClass(m_parts.geometry) != dCylinderClass) {
        return {};
    }
    dReal radius = 0;
    dReal length = 0;
    dGeomCylinderGetParams(m_parts.geometry, &radius, &length);
    return {float(radius), float(length)};
}

// As with boxes, the body's inertia is not recomputed for the new size.
void Solid::SetCylinderParameters(const CylinderSize& size) {
    if (dGeomGetClass(m_parts.geometry) == dCylinderClass) {
        dGeomCylinderSetParams(m_parts.geometry, size.radius, size.length);
    }
}

// Adds a contact between this solid and the static world by hand, without the collide pass. Static
// solids are skipped, as there is no body to push. The joint goes into the shared contact group,
// so it has to be added before the integration it should affect and is gone after that step.
void Solid::AddWorldContact(const math::Vec3& position, const math::Vec3& normal, float depth,
                            const Surface& surface, const math::Vec3& frictionDirection) {
    if (!IsDynamic()) {
        return;
    }
    dContact contact{};
    contact.surface = ToOdeSurface(surface);
    const OdeVector odePosition = ToOde(position);
    const OdeVector odeNormal = ToOde(normal);
    const OdeVector odeFriction = ToOde(frictionDirection);
    contact.geom.pos[0] = odePosition.x;
    contact.geom.pos[1] = odePosition.y;
    contact.geom.pos[2] = odePosition.z;
    // The solid is the joint's first body, so the normal has to point from the world towards the
    // solid to push it out.
    contact.geom.normal[0] = odeNormal.x;
    contact.geom.normal[1] = odeNormal.y;
    contact.geom.normal[2] = odeNormal.z;
    contact.geom.depth = depth;
    // The library reads this direction when the surface's mode has kFrictionDirection1 set, as
    // WorldContactSurface does.
    contact.fdir1[0] = odeFriction.x;
    contact.fdir1[1] = odeFriction.y;
    contact.fdir1[2] = odeFriction.z;
    dJointID joint = dJointCreateContact(m_simulation.World(), m_simulation.ContactGroup(), &contact);
    dJointAttach(joint, m_parts.body, nullptr);
}

}  // namespace platform::physics
