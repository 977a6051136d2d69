/*
 * Runs a scene of one static mesh and a number of unit boxes directly on ODE, using the same world
 * constants and pair surface as the rest of the physics code but neither Simulation nor Solid. The
 * constructor builds everything with the boxes at the origin, so Place should set them out before
 * stepping. Each Step collides the space, turning the points found into contact joints, then
 * advances the world and drops those joints. The contact count keeps adding up over all steps.
 */
#include "platform/physics_testing/RawOdeBaseline.h"

#include <ode/ode.h>

#include <vector>

#include "platform/physics/Contact.h"
#include "platform/physics/OdeAxes.h"
#include "platform/physics/WorldConstants.h"

namespace platform::physics::testing {
namespace {

// Both the size of the contact array and the most points asked for per pair, so dCollide cannot
// write past the end.
constexpr int kMaxContacts = 4;

}  // namespace

struct RawOdeBaseline::World {
    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    dJointGroupID contacts = nullptr;
    dTriMeshDataID meshData = nullptr;
    dGeomID mesh = nullptr;
    // ODE's mesh data points into these two arrays instead of copying them, so they must not be
    // resized or freed while the mesh exists.
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<dBodyID> bodies;
    dSurfaceParameters surface{};
    std::int64_t contactCount = 0;

    static void Near(void* data, dGeomID first, dGeomID second) {
        auto* self = static_cast<World*>(data);
        dBodyID firstBody = dGeomGetBody(first);
        dBodyID secondBody = dGeomGetBody(second);
        // Skips bodies joined by something other than a contact. Contact joints are left out of
        // the check because those made earlier in the same pass also connect bodies. The mesh has
        // no body, so its pairs go straight to collision.
        if (firstBody != nullptr && secondBody != nullptr &&
            dAreConnectedExcluding(firstBody, secondBody, dJointTypeContact)) {
            return;
        }
        dContact contact[kMaxContacts] = {};
        // ODE writes only the geometry part of each entry, and the stride of a whole dContact
        // takes it from one to the next.
        const int count = dCollide(first, second, kMaxContacts, &contact[0].geom, sizeof(dContact));
        for (int i = 0; i < count; ++i) {
            contact[i].surface = self->surface;
            ++self->contactCount;
            dJointID joint = dJointCreateContact(self->world, self->contacts, &contact[i]);
            // A null body stands for the static world, which is how a box rests on the mesh.
            dJointAttach(joint, firstBody, secondBody);
        }
    }
};

RawOdeBaseline::RawOdeBaseline(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                               int boxes)
    : m_world(std::make_unique<World>()) {
    World& w = *m_world;
    // ODE must be initialised before any other call, and this thread's data allocated before it
    // collides anything.
    dInitODE2(0);
    dAllocateODEDataForThread(dAllocateMaskAll);
    w.world = dWorldCreate();
    w.space = dHashSpaceCreate(nullptr);
    w.contacts = dJointGroupCreate(0);
    const WorldConstants& constants = kWorldConstants;
    const OdeVector gravity = ToOde(constants.gravity);
    dWorldSetGravity(w.world, gravity.x, gravity.y, gravity.z);
    dWorldSetCFM(w.world, constants.cfm);
    dWorldSetERP(w.world, constants.erp);
    dWorldSetQuickStepNumIterations(w.world, constants.quickStepIterations);
    dWorldSetAutoDisableFlag(w.world, constants.autoDisable ? 1 : 0);
    dWorldSetAutoDisableAverageSamplesCount(w.world, constants.autoDisableAverageSamples);
    dWorldSetLinearDamping(w.world, constants.linearDamping);
    dWorldSetAngularDamping(w.world, constants.angularDamping);
    dWorldSetMaxAngularSpeed(w.world, constants.maxAngularSpeed);
    dWorldSetContactMaxCorrectingVel(w.world, constants.contactMaxCorrectingVelocity);
    dWorldSetContactSurfaceLayer(w.world, constants.contactSurfaceLayer);
    w.surface = ToOdeSurface(kPairSurface);

    w.vertices.assign(vertices.begin(), vertices.end());
    w.indices.assign(indices.begin(), indices.end());
    w.meshData = dGeomTriMeshDataCreate();
    // Vertices pass unswapped, so they must already be in the simulation's axis order. Twelve
    // floats make 4 vertices; the index count is the total, so 6 indices make 2 triangles.
    dGeomTriMeshDataBuildSingle(w.meshData, w.vertices.data(), 3 * sizeof(float), int(w.vertices.size() / 3),
                                w.indices.data(), int(w.indices.size()), 3 * sizeof(std::uint32_t));
    w.mesh = dCreateTriMesh(w.space, w.meshData, nullptr, nullptr, nullptr);
    for (int i = 0; i < boxes; ++i) {
        dGeomID geometry = dCreateBox(w.space, 1, 1, 1);
        dBodyID body = dBodyCreate(w.world);
        dMass mass;
        dMassSetBox(&mass, 1.0, 1, 1, 1);
        // Scales the mass and inertia to a total of 1.
        dMassAdjust(&mass, 1.0);
        dBodySetMass(body, &mass);
        dGeomSetBody(geometry, body);
        w.bodies.push_back(body);
    }
}

RawOdeBaseline::~RawOdeBaseline() {
    World& w = *m_world;
    dJointGroupDestroy(w.contacts);
    // Destroys the geometries in the space too, the mesh among them, so the mesh data it uses can
    // be freed next. ODE itself closes last.
    dSpaceDestroy(w.space);
    dGeomTriMeshDataDestroy(w.meshData);
    dWorldDestroy(w.world);
    dCloseODE();
}

// Resets a box to rest, unrotated, at an engine position. The index is not checked and must be
// below the number of boxes.
void RawOdeBaseline::Place(int index, const math::Vec3& position) {
    dBodyID body = m_world->bodies[static_cast<std::size_t>(index)];
    const OdeVector ode = ToOde(position);
    dBodySetPosition(body, ode.x, ode.y, ode.z);
    dBodySetLinearVel(body, 0, 0, 0);
    dBodySetAngularVel(body, 0, 0, 0);
    dMatrix3 identity;
    dRSetIdentity(identity);
    dBodySetRotation(body, identity);
    // A box at rest may have been put to sleep by auto-disable, and moving it does not wake it.
    dBodyEnable(body);
}

void RawOdeBaseline::Step() {
    World& w = *m_world;
    dSpaceCollide(w.space, &w, &World::Near);
    dWorldQuickStep(w.world, kWorldConstants.stepSeconds);
    // Contacts hold for one step; left in the group, they would pile up and keep acting on later
    // steps.
    dJointGroupEmpty(w.contacts);
}

std::int64_t RawOdeBaseline::ContactCount() const {
    return m_world->contactCount;
}

}  // namespace platform::physics::testing
