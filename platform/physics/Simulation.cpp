/*
 * Owns the physics world and runs its fixed step. A step collides the space, which calls back for
 * each pair that may overlap; each contact point found goes to the caller's handler and then
 * becomes a joint in the contact group. The world is then integrated, the joints are dropped, and
 * solids released during the pass are freed. The flag m_colliding ties this together: while it is
 * set, Release parks a solid's parts instead of destroying them.
 */
#include "platform/physics/Simulation.h"

#include <stdexcept>

#include "platform/physics/OdeAxes.h"

namespace platform::physics {
namespace {

// The named modes are the library's own flags.
static_assert(ContactMode::kFrictionDirection1 == dContactFDir1);
static_assert(ContactMode::kSoftErp == dContactSoftERP);
static_assert(ContactMode::kSoftCfm == dContactSoftCFM);
static_assert(ContactMode::kSlip1 == dContactSlip1);
static_assert(ContactMode::kSlip2 == dContactSlip2);
static_assert(ContactMode::kPyramid1 == dContactApprox1_1);
static_assert(ContactMode::kPyramid2 == dContactApprox1_2);

// Sizes the contact array in Touch and limits what the collider may write into it.
constexpr int kMaxContactsPerPair = 4;

// Carries the simulation and the handler through the library's untyped callback pointer. It lives
// on Step's stack, which is enough because the pass finishes before Step goes on.
struct PassData {
    Simulation* simulation;
    const Simulation::ContactHandler* onContact;
};

}  // namespace

// The geometry goes before the mesh data it refers to, and null handles are skipped. Clearing the
// struct at the end makes a second call harmless and frees the vertex and index arrays after their
// last user.
void OdeParts::Destroy() {
    if (geometry != nullptr) {
        dGeomDestroy(geometry);
    }
    if (mesh != nullptr) {
        dGeomTriMeshDataDestroy(mesh);
    }
    if (body != nullptr) {
        dBodyDestroy(body);
    }
    *this = {};
}

Simulation::Simulation(const WorldConstants& constants) : m_stepSeconds(constants.stepSeconds) {
    if (dInitODE2(0) == 0) {
        throw std::runtime_error("The physics library failed to start");
    }
    // A constructor that throws gets no destructor call, so the library has to be closed here by
    // hand.
    if (dAllocateODEDataForThread(dAllocateMaskAll) == 0) {
        dCloseODE();
        throw std::runtime_error("The physics library could not allocate its data for this thread");
    }
    m_world = dWorldCreate();
    m_space = dHashSpaceCreate(nullptr);
    m_contactGroup = dJointGroupCreate(0);

    const OdeVector gravity = ToOde(constants.gravity);
    dWorldSetGravity(m_world, gravity.x, gravity.y, gravity.z);
    dWorldSetCFM(m_world, constants.cfm);
    dWorldSetERP(m_world, constants.erp);
    dWorldSetQuickStepNumIterations(m_world, constants.quickStepIterations);
    dWorldSetAutoDisableFlag(m_world, constants.autoDisable ? 1 : 0);
    dWorldSetAutoDisableAverageSamplesCount(m_world, constants.autoDisableAverageSamples);
    dWorldSetLinearDamping(m_world, constants.linearDamping);
    dWorldSetAngularDamping(m_world, constants.angularDamping);
    dWorldSetMaxAngularSpeed(m_world, constants.maxAngularSpeed);
    dWorldSetContactMaxCorrectingVel(m_world, constants.contactMaxCorrectingVelocity);
    dWorldSetContactSurfaceLayer(m_world, constants.contactSurfaceLayer);
}

// Tears down in the reverse order of creation, and closes the library after its last object is
// gone.
Simulation::~Simulation() {
    dJointGroupDestroy(m_contactGroup);
    dSpaceDestroy(m_space);
    dWorldDestroy(m_world);
    dCloseODE();
}

// Reads each value back from the library, so it shows what is in force after conversion to the
// library's precision. The step length is the exception: the library does not store it, so it
// comes from the member.
WorldConstants Simulation::Constants() const {
    dVector3 gravity;
    dWorldGetGravity(m_world, gravity);
    return {
        .gravity = FromOde(gravity),
        .cfm = float(dWorldGetCFM(m_world)),
        .erp = float(dWorldGetERP(m_world)),
        .quickStepIterations = dWorldGetQuickStepNumIterations(m_world),
        .autoDisable = dWorldGetAutoDisableFlag(m_world) != 0,
        .autoDisableAverageSamples = int(dWorldGetAutoDisableAverageSamplesCount(m_world)),
        .linearDamping = float(dWorldGetLinearDamping(m_world)),
        .angularDamping = float(dWorldGetAngularDamping(m_world)),
        .maxAngularSpeed = float(dWorldGetMaxAngularSpeed(m_world)),
        .contactMaxCorrectingVelocity = float(dWorldGetContactMaxCorrectingVel(m_world)),
        .contactSurfaceLayer = float(dWorldGetContactSurfaceLayer(m_world)),
        .stepSeconds = m_stepSeconds,
    };
}

void Simulation::Step(const ContactHandler& onContact) {
    PassData pass{this, &onContact};
    m_colliding = true;
    dSpaceCollide(m_space, &pass, &Simulation::NearCallback);
    m_colliding = false;
    dWorldQuickStep(m_world, m_stepSeconds);
    // Empties the whole group, including joints that Solid::AddWorldContact put there before the
    // step, so a contact acts for one step and must be added again for the next. It comes before
    // the parked bodies are freed, since joints may still be attached to them.
    dJointGroupEmpty(m_contactGroup);
    for (OdeParts& parts : m_released) {
        parts.Destroy();
    }
    m_released.clear();
}

void Simulation::Release(OdeParts parts) {
    if (!m_colliding) {
        parts.Destroy();
        return;
    }
    // Destroying geometry inside the space's own pass would pull it from
    // under the pass: park it, disabled and without its solid, until the step
    // is over.
    if (parts.geometry != nullptr) {
        // Touch skips disabled geometry, and the null data tells a Touch already under way that
        // the solid is gone.
        dGeomDisable(parts.geometry);
        dGeomSetData(parts.geometry, nullptr);
    }
    if (parts.body != nullptr) {
        dBodyDisable(parts.body);
    }
    m_released.push_back(std::move(parts));
}

// Turns the library's plain function callback back into a member call.
void Simulation::NearCallback(void* data, dGeomID first, dGeomID second) {
    const auto* pass = static_cast<const PassData*>(data);
    pass->simulation->Touch(first, second, *pass->onContact);
}

// Handles one candidate pair: filters it, finds its contact points, and reports and joins them one
// by one. The handler runs between points, so the solids are looked up afresh each time.
void Simulation::Touch(dGeomID first, dGeomID second, const ContactHandler& onContact) {
    if (!dGeomIsEnabled(first) || !dGeomIsEnabled(second)) {
        return;
    }
    dBodyID firstBody = dGeomGetBody(first);
    dBodyID secondBody = dGeomGetBody(second);
    // Static geometry has no body and so cannot be joined to anything. The test matters for two
    // bodies that a joint already holds together, which contacts would push apart.
    if (firstBody != nullptr && secondBody != nullptr &&
        dAreConnectedExcluding(firstBody, secondBody, dJointTypeContact)) {
        return;
    }
    dContact contacts[kMaxContactsPerPair] = {};
    // The collider writes only the geometric part of each contact. Passing the size of the full
    // dContact as the stride makes each result land in its own array element.
    const int count = dCollide(first, second, kMaxContactsPerPair, &contacts[0].geom, sizeof(dContact));
    for (int i = 0; i < count; ++i) {
        // A handler may have destroyed either solid at the previous point.
        auto* firstSolid = static_cast<Solid*>(dGeomGetData(first));
        auto* secondSolid = static_cast<Solid*>(dGeomGetData(second));
        if (firstSolid == nullptr || secondSolid == nullptr) {
            return;
        }
        dContact& contact = contacts[i];
        contact.surface = ToOdeSurface(kPairSurface);
        onContact({.first = *firstSolid,
                   .second = *secondSolid,
                   .surface = kPairSurface,
                   .position = FromOde(contact.geom.pos),
                   .normal = FromOde(contact.geom.normal),
                   .depth = float(contact.geom.depth)});
        // The handler may have released a solid just now. Its body still exists until the step
        // ends, but it must not get a joint.
        if (dGeomGetData(first) == nullptr || dGeomGetData(second) == nullptr) {
            return;
        }
        dJointID joint = dJointCreateContact(m_world, m_contactGroup, &contact);
        // A null body stands for the static world, so a static solid pushes back without moving.
        dJointAttach(joint, firstBody, secondBody);
    }
}

}  // namespace platform::physics
