#include "platform/physics/Simulation.h"

#include <stdexcept>

#include "platform/physics/OdeAxes.h"

namespace platform::physics {
namespace {

// The named modes are the library's own flags.
static_assert(ContactMode::FrictionDirection1 == dContactFDir1);
static_assert(ContactMode::SoftErp == dContactSoftERP);
static_assert(ContactMode::SoftCfm == dContactSoftCFM);
static_assert(ContactMode::Slip1 == dContactSlip1);
static_assert(ContactMode::Slip2 == dContactSlip2);
static_assert(ContactMode::Pyramid1 == dContactApprox1_1);
static_assert(ContactMode::Pyramid2 == dContactApprox1_2);

constexpr int kMaxContactsPerPair = 4;

struct PassData {
    Simulation* simulation;
    const Simulation::ContactHandler* onContact;
};

}  // namespace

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

Simulation::Simulation(const WorldConstants& constants) : stepSeconds_(constants.stepSeconds) {
    if (dInitODE2(0) == 0) {
        throw std::runtime_error("The physics library failed to start");
    }
    if (dAllocateODEDataForThread(dAllocateMaskAll) == 0) {
        dCloseODE();
        throw std::runtime_error("The physics library could not allocate its data for this thread");
    }
    world_ = dWorldCreate();
    space_ = dHashSpaceCreate(nullptr);
    contactGroup_ = dJointGroupCreate(0);

    const OdeVector gravity = ToOde(constants.gravity);
    dWorldSetGravity(world_, gravity.x, gravity.y, gravity.z);
    dWorldSetCFM(world_, constants.cfm);
    dWorldSetERP(world_, constants.erp);
    dWorldSetQuickStepNumIterations(world_, constants.quickStepIterations);
    dWorldSetAutoDisableFlag(world_, constants.autoDisable ? 1 : 0);
    dWorldSetAutoDisableAverageSamplesCount(world_, constants.autoDisableAverageSamples);
    dWorldSetLinearDamping(world_, constants.linearDamping);
    dWorldSetAngularDamping(world_, constants.angularDamping);
    dWorldSetMaxAngularSpeed(world_, constants.maxAngularSpeed);
    dWorldSetContactMaxCorrectingVel(world_, constants.contactMaxCorrectingVelocity);
    dWorldSetContactSurfaceLayer(world_, constants.contactSurfaceLayer);
}

Simulation::~Simulation() {
    dJointGroupDestroy(contactGroup_);
    dSpaceDestroy(space_);
    dWorldDestroy(world_);
    dCloseODE();
}

WorldConstants Simulation::Constants() const {
    dVector3 gravity;
    dWorldGetGravity(world_, gravity);
    return {
        .gravity = FromOde(gravity),
        .cfm = float(dWorldGetCFM(world_)),
        .erp = float(dWorldGetERP(world_)),
        .quickStepIterations = dWorldGetQuickStepNumIterations(world_),
        .autoDisable = dWorldGetAutoDisableFlag(world_) != 0,
        .autoDisableAverageSamples = int(dWorldGetAutoDisableAverageSamplesCount(world_)),
        .linearDamping = float(dWorldGetLinearDamping(world_)),
        .angularDamping = float(dWorldGetAngularDamping(world_)),
        .maxAngularSpeed = float(dWorldGetMaxAngularSpeed(world_)),
        .contactMaxCorrectingVelocity = float(dWorldGetContactMaxCorrectingVel(world_)),
        .contactSurfaceLayer = float(dWorldGetContactSurfaceLayer(world_)),
        .stepSeconds = stepSeconds_,
    };
}

void Simulation::Step(const ContactHandler& onContact) {
    PassData pass{this, &onContact};
    colliding_ = true;
    dSpaceCollide(space_, &pass, &Simulation::NearCallback);
    colliding_ = false;
    dWorldQuickStep(world_, stepSeconds_);
    dJointGroupEmpty(contactGroup_);
    for (OdeParts& parts : released_) {
        parts.Destroy();
    }
    released_.clear();
}

void Simulation::Release(OdeParts parts) {
    if (!colliding_) {
        parts.Destroy();
        return;
    }
    // Destroying geometry inside the space's own pass would pull it from
    // under the pass: park it, disabled and without its solid, until the step
    // is over.
    if (parts.geometry != nullptr) {
        dGeomDisable(parts.geometry);
        dGeomSetData(parts.geometry, nullptr);
    }
    if (parts.body != nullptr) {
        dBodyDisable(parts.body);
    }
    released_.push_back(std::move(parts));
}

void Simulation::NearCallback(void* data, dGeomID first, dGeomID second) {
    const auto* pass = static_cast<const PassData*>(data);
    pass->simulation->Touch(first, second, *pass->onContact);
}

void Simulation::Touch(dGeomID first, dGeomID second, const ContactHandler& onContact) {
    if (!dGeomIsEnabled(first) || !dGeomIsEnabled(second)) {
        return;
    }
    dBodyID firstBody = dGeomGetBody(first);
    dBodyID secondBody = dGeomGetBody(second);
    if (firstBody != nullptr && secondBody != nullptr &&
        dAreConnectedExcluding(firstBody, secondBody, dJointTypeContact)) {
        return;
    }
    dContact contacts[kMaxContactsPerPair] = {};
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
        if (dGeomGetData(first) == nullptr || dGeomGetData(second) == nullptr) {
            return;
        }
        dJointID joint = dJointCreateContact(world_, contactGroup_, &contact);
        dJointAttach(joint, firstBody, secondBody);
    }
}

}  // namespace platform::physics
