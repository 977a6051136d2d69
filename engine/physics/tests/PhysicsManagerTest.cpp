/*
 * Checks the physics manager's own behaviour: its world constants, pausing, lookup by name, reset,
 * unloading by context and deferred creation. Most tests use the fixture's initialised manager and
 * move time on with Steps, which calls the manager's Update. Deferred creation and context
 * unloading take effect in the root's Update instead, so those tests check the state before and
 * after that call. The last test builds its own managers because it needs one that has not been
 * initialised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/physics/PhysicsBox/PhysicsBox.h"
#include "engine/physics/PhysicsManager/PhysicsManagerPlatform.h"
#include "engine/physics/tests/PhysicsFixture.h"
#include "platform/os/Fatal.h"
#include "platform/physics/Simulation.h"

namespace physics_test {
namespace {

// Counts the fires of one event on the manager's own events.
class FireCounter : public Tamber::tbProcess {
public:
    int Count(std::uintptr_t) {
        ++fires;
        return 1;
    }
    int fires = 0;
};

TEST_F(PhysicsTest, TheWorldHoldsTheTuningTable) {
    const platform::physics::WorldConstants constants = m_Manager->GetSimulation().Constants();
    EXPECT_FLOAT_EQ(constants.gravity.x, 0.0f);
    EXPECT_FLOAT_EQ(constants.gravity.y, -9.8f);
    EXPECT_FLOAT_EQ(constants.gravity.z, 0.0f);
    EXPECT_FLOAT_EQ(constants.cfm, 0.00001f);
    EXPECT_FLOAT_EQ(constants.erp, 0.8f);
    EXPECT_EQ(constants.quickStepIterations, 20);
    EXPECT_TRUE(constants.autoDisable);
    EXPECT_EQ(constants.autoDisableAverageSamples, 10);
    EXPECT_FLOAT_EQ(constants.linearDamping, 0.00001f);
    EXPECT_FLOAT_EQ(constants.angularDamping, 0.005f);
    EXPECT_FLOAT_EQ(constants.maxAngularSpeed, 200.0f);
    EXPECT_FLOAT_EQ(constants.contactMaxCorrectingVelocity, 0.1f);
    EXPECT_FLOAT_EQ(constants.contactSurfaceLayer, 0.001f);
    EXPECT_FLOAT_EQ(constants.stepSeconds, 0.05f);
    EXPECT_NE(m_Manager->GetWorld(), nullptr);
    EXPECT_NE(m_Manager->GetSpace(), nullptr);
    EXPECT_NE(m_Manager->GetContactGroup(), nullptr);
    EXPECT_EQ(m_Manager->GetName(), L"PhysicsManager");
}

TEST_F(PhysicsTest, WhilePausedUpdateFiresNothingAndNothingMoves) {
    FireCounter counter;
    m_Manager->Subscribe(Tamber::Events::kApplyQueuedAndUpdate,
                         Tamber::MakeDelegate(&counter, &FireCounter::Count), &counter);
    tbIPhysicsBox* box = Box(L"box", {1.0f, 1.0f, 1.0f}, {1.0f, 5.0f, 2.0f});
    // The box gets non-zero velocities so that even one step run by mistake would change its
    // position or rotation.
    box->SetLinearVelocity({3.0f, 4.0f, 5.0f});
    box->SetAngularVelocity({0.5f, 0.25f, 0.125f});
    const Vec3 position = box->GetPosition();
    const platform::math::Matrix rotation = box->GetRotation();

    m_Manager->SetPaused(true);
    Steps(5);
    EXPECT_EQ(counter.fires, 0);
    const Vec3 held = box->GetPosition();
    // Compared exactly, without a tolerance: a paused Update must leave the values untouched, not
    // merely close.
    EXPECT_EQ(held.x, position.x);
    EXPECT_EQ(held.y, position.y);
    EXPECT_EQ(held.z, position.z);
    EXPECT_EQ(box->GetLinearVelocity().y, 4.0f);
    EXPECT_EQ(box->GetAngularVelocity().z, 0.125f);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(box->GetRotation().m[row][column], rotation.m[row][column]);
        }
    }

    // The first fire also applies the subscription queued above.
    m_Manager->SetPaused(false);
    Steps(2);
    EXPECT_EQ(counter.fires, 2);
    // Two steps of gravity take 2 * 0.49 off the upward speed, leaving about 3.02, which shows
    // that the simulation runs again.
    EXPECT_LT(box->GetLinearVelocity().y, 4.0f);
}

TEST_F(PhysicsTest, ANameAlreadyInItsListAnswersThatBody) {
    tbIPhysicsBox* first = Box(L"twin", {1.0f, 1.0f, 1.0f}, {});
    // Calls CreateBox directly because the fixture's Box would also move the body it gets back.
    // The different size makes no new body: the first one is returned.
    EXPECT_EQ(m_Manager->CreateBox(L"twin", {5.0f, 5.0f, 5.0f}, 1.0f, true, nullptr, false, nullptr), first);
    EXPECT_EQ(m_Manager->FindBox(L"twin"), first);
    // Names are looked up per shape, so a box called twin is not found among the cylinders.
    EXPECT_EQ(m_Manager->FindCylinder(L"twin"), nullptr);
    EXPECT_EQ(m_Manager->FindBox(L"nobody"), nullptr);
    EXPECT_EQ(m_Manager->DeleteBox(first, false), 1);
    EXPECT_EQ(m_Manager->FindBox(L"twin"), nullptr);
}

TEST_F(PhysicsTest, ResetDeletesEveryBodyAndKeepsTheWorld) {
    Box(L"box", {1.0f, 1.0f, 1.0f}, {});
    m_Manager->CreateCylinder(L"cylinder", 1.0f, 2.0f, 1.0f, true, nullptr, false, nullptr);
    m_Manager->Reset(0);
    EXPECT_EQ(m_Manager->FindBox(L"box"), nullptr);
    EXPECT_EQ(m_Manager->FindCylinder(L"cylinder"), nullptr);

    // Still gravity 9.8 at steps of 0.05: one step gives v = -0.49.
    tbIPhysicsBox* box = Box(L"after", {1.0f, 1.0f, 1.0f}, {0.0f, 10.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(box->GetLinearVelocity().y, -0.49f, 1e-5f);
}

TEST_F(PhysicsTest, UnloadingAContextRemovesOnlyItsBodiesAtTheNextDeletePass) {
    m_Root->SetContext(L"park");
    Box(L"park box", {1.0f, 1.0f, 1.0f}, {});
    m_Manager->CreateCylinder(L"park cylinder", 1.0f, 1.0f, 1.0f, true, nullptr, false, nullptr);
    m_Root->SetContext(L"level");
    Box(L"level box", {1.0f, 1.0f, 1.0f}, {0.0f, 5.0f, 0.0f});
    // Unloading acts on the context that is current at the time of the call, so park is selected
    // again after the level box was made.
    m_Root->SetContext(L"park");

    m_Manager->UnloadContext(0);
    // The body can still be found here: UnloadContext only arranges the removal, and the root's
    // Update below carries it out.
    EXPECT_NE(m_Manager->FindBox(L"park box"), nullptr);
    m_Root->Update();
    EXPECT_EQ(m_Manager->FindBox(L"park box"), nullptr);
    EXPECT_EQ(m_Manager->FindCylinder(L"park cylinder"), nullptr);
    EXPECT_NE(m_Manager->FindBox(L"level box"), nullptr);
}

TEST_F(PhysicsTest, ADeferredMeshIsMadeFromItsOwnCopyOfTheArrays) {
    {
        // A 20 x 20 floor square at height 0, in the vertex copy's (x, z, y) order.
        const std::vector<float> vertices = {-10, -10, 0, 10, -10, 0, -10, 10, 0, 10, 10, 0};
        const std::vector<std::uint16_t> indices = {0, 1, 2, 1, 3, 2};
        // The deferred call returns null because no mesh exists yet. Both vectors are destroyed at
        // the end of this block, before the root's Update builds the mesh, so the manager has to
        // work from its own copy of the four vertices and six indices.
        EXPECT_EQ(m_Manager->CreateMesh(L"floor", vertices.data(), 4, indices.data(), 6, 0.0f, false, nullptr,
                                        true, nullptr),
                  nullptr);
    }
    EXPECT_EQ(m_Manager->FindMesh(L"floor"), nullptr);
    m_Root->Update();
    ASSERT_NE(m_Manager->FindMesh(L"floor"), nullptr);

    tbIPhysicsBox* box = Box(L"box", {1.0f, 1.0f, 1.0f}, {0.0f, 2.0f, 0.0f});
    // A hundred steps of 0.05 are five seconds, enough to fall from 2.0 and settle. At rest the
    // centre is half the box's height above the floor, at 0.5.
    Steps(100);
    EXPECT_NEAR(box->GetPosition().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ADeferredBoxKeepsItsShape) {
    EXPECT_EQ(m_Manager->CreateBox(L"later", {2.0f, 4.0f, 6.0f}, 1.0f, true, nullptr, true, nullptr),
              nullptr);
    m_Root->Update();
    tbIPhysicsBox* box = m_Manager->FindBox(L"later");
    ASSERT_NE(box, nullptr);
    // Three different side lengths are used, so a default size or swapped axes would show up here.
    EXPECT_FLOAT_EQ(box->GetSize().y, 4.0f);
    EXPECT_TRUE(box->IsDynamic());
}

// Uses plain TEST because the fixture's SetUp would call Initialize. The root is therefore created
// and shut down by hand.
TEST(PhysicsManagerLifetime, ABodyBeforeInitializeIsFatal) {
    Tamber::Testing::tbTestManagers managers;
    Tamber::TamberInitDirectX(nullptr, nullptr, 800, 600, 0);
    managers.Create<Tamber::Physics::tbPhysicsManager, Tamber::Physics::tbPhysicsManagerPlatform>();
    Tamber::Physics::tbDescBox desc(L"early");
    // The box is constructed inside the lambda so that the fatal error raised by its constructor
    // is captured as text and can be compared.
    const std::string message =
        platform::os::CaptureFatalMessage([&] { Tamber::Physics::tbPhysicsBoxPlatform box(&desc); });
    EXPECT_EQ(message, "Physics body made before the physics manager's Initialize");
    Tamber::Tamber::GetInstance()->Shutdown();
}

}  // namespace
}  // namespace physics_test
