/*
 * Drives contact reporting between a dynamic box and a static floor by advancing the manager one
 * step at a time and looking at what the collision callbacks received. The fixture builds both
 * bodies before each test; a test then attaches ContactLog or Deleter delegates and calls Steps.
 * The delegates point at objects on the test's stack. The cases cover contact counts, packet data,
 * masks, deletion during the collide pass and a contact added by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace physics_test {
namespace {

// Touching pairs: a unit box resting flat on a static box floor.
class PhysicsContactTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The floor's top is at y = 0 and the box's bottom at 0.49 - 0.5 = -0.01, so the pair
        // already overlaps by 0.01 and the first step finds contacts without any falling.
        m_Floor = FloorBox();
        m_Box = Box(L"box", {1.0f, 1.0f, 1.0f}, {0.0f, 0.49f, 0.0f});
    }

    tbIPhysicsBox* m_Floor = nullptr;
    tbIPhysicsBox* m_Box = nullptr;
};

TEST_F(PhysicsContactTest, EachSideIsToldOncePerContactPointWithTheOtherBody) {
    ContactLog floorLog;
    ContactLog boxLog;
    m_Floor->SetCollisionCallback(Tamber::MakeDelegate(&floorLog, &ContactLog::OnContact));
    m_Box->SetCollisionCallback(Tamber::MakeDelegate(&boxLog, &ContactLog::OnContact));
    for (int step = 0; step < 10; ++step) {
        // Both logs are emptied before each step, so the sizes checked below count the points of
        // one step and not a running total.
        floorLog.others.clear();
        boxLog.others.clear();
        Steps(1);
        ASSERT_GE(boxLog.others.size(), 1U) << "step " << step;
        ASSERT_LE(boxLog.others.size(), 4U) << "step " << step;
        EXPECT_EQ(floorLog.others.size(), boxLog.others.size());
        for (tbIPhysics* other : boxLog.others) {
            EXPECT_EQ(other, m_Floor);
        }
        for (tbIPhysics* other : floorLog.others) {
            EXPECT_EQ(other, m_Box);
        }
    }
}

TEST_F(PhysicsContactTest, ABodyWithoutACallbackStillLetsTheOtherSideKnow) {
    ContactLog boxLog;
    // The floor has no callback in this test, so the box's log shows that reporting to one side
    // does not depend on the other side having a delegate.
    m_Box->SetCollisionCallback(Tamber::MakeDelegate(&boxLog, &ContactLog::OnContact));
    Steps(1);
    EXPECT_GE(boxLog.others.size(), 1U);
}

TEST_F(PhysicsContactTest, ThePacketNamesItsBodyAndAnOwnerTheUserMaySet) {
    Tamber::Physics::tbCollisionPacket& packet = *m_Box->GetCollisionPacket();
    EXPECT_EQ(packet.body, m_Box);
    EXPECT_EQ(packet.owner, m_Box);
    EXPECT_EQ(packet.userObject, nullptr);
    EXPECT_EQ(packet.hasCallback, 0);
    EXPECT_TRUE(packet.references.empty());

    // The other side's callback receives the body, whatever the owner says.
    Tamber::tbINode* instance = m_Root->CreateNode(L"instance");
    // The owner is replaced while the packet's body stays the box; the checks below show that the
    // callback still gets the box and that the new owner is reached through its packet.
    packet.owner = instance;
    ContactLog floorLog;
    m_Floor->SetCollisionCallback(Tamber::MakeDelegate(&floorLog, &ContactLog::OnContact));
    Steps(1);
    ASSERT_FALSE(floorLog.others.empty());
    EXPECT_EQ(floorLog.others.front(), m_Box);
    EXPECT_EQ(floorLog.others.front()->GetCollisionPacket()->owner, instance);
}

TEST_F(PhysicsContactTest, MismatchedMasksKeepAPairApart) {
    ContactLog boxLog;
    m_Box->SetCollisionCallback(Tamber::MakeDelegate(&boxLog, &ContactLog::OnContact));
    // Neither direction matches: the box's category 1 and the floor's collide bits 4 share no bit,
    // nor do the floor's category 4 and the box's collide bits 2.
    m_Box->SetCategoryBits(1);
    m_Box->SetCollideBits(2);
    m_Floor->SetCategoryBits(4);
    m_Floor->SetCollideBits(4);
    EXPECT_EQ(m_Box->GetCategoryBits(), 1U);
    EXPECT_EQ(m_Box->GetCollideBits(), 2U);
    Steps(3);
    EXPECT_TRUE(boxLog.others.empty());
    // With no contact to hold it, the box sinks below its starting height, so the pair is apart
    // physically and not merely silent.
    EXPECT_LT(m_Box->GetPosition().y, 0.49f);
}

// Deletes a body from inside the collide pass, the way the game's hit
// handlers do.
class Deleter {
public:
    Deleter(Tamber::Physics::tbIPhysicsManager& manager, tbIPhysicsBox* victim)
        : m_Manager(manager), m_Victim(victim) {}
    int OnContact(std::uintptr_t) {
        ++calls;
        if (m_Victim != nullptr) {
            m_Manager.DeleteBox(m_Victim, false);
            // Cleared after the deletion so that a later call only counts and does not hand the
            // same pointer to DeleteBox twice.
            m_Victim = nullptr;
        }
        return 1;
    }
    int calls = 0;

private:
    Tamber::Physics::tbIPhysicsManager& m_Manager;
    tbIPhysicsBox* m_Victim;
};

TEST_F(PhysicsContactTest, ABodyDeletedInItsOwnCallbackLeavesThePassCleanly) {
    Deleter deleter(*m_Manager, m_Box);
    ContactLog floorLog;
    m_Box->SetCollisionCallback(Tamber::MakeDelegate(&deleter, &Deleter::OnContact));
    m_Floor->SetCollisionCallback(Tamber::MakeDelegate(&floorLog, &ContactLog::OnContact));
    // A second box touching the floor keeps the pass busy after the deletion.
    Box(L"neighbour", {1.0f, 1.0f, 1.0f}, {3.0f, 0.49f, 0.0f});
    Steps(1);
    // A resting box can report several points in one step, so a count of one shows that its
    // remaining points are dropped once it is gone.
    EXPECT_EQ(deleter.calls, 1);
    EXPECT_EQ(m_Manager->FindBox(L"box"), nullptr);
    // The deleted box's first point told nobody else; the neighbour's did.
    for (tbIPhysics* other : floorLog.others) {
        EXPECT_EQ(other, m_Manager->FindBox(L"neighbour"));
    }
    Steps(3);
    EXPECT_EQ(deleter.calls, 1);
}

TEST_F(PhysicsContactTest, TheFloorDeletedInTheBoxsCallbackLeavesThePassCleanly) {
    Deleter deleter(*m_Manager, m_Floor);
    m_Box->SetCollisionCallback(Tamber::MakeDelegate(&deleter, &Deleter::OnContact));
    // Both bodies share one deleter, so its count covers both sides: after the floor is deleted,
    // neither body reports another point.
    m_Floor->SetCollisionCallback(Tamber::MakeDelegate(&deleter, &Deleter::OnContact));
    Steps(1);
    EXPECT_EQ(deleter.calls, 1);
    Steps(5);
    // Speed grows by 0.49 a step and a step lasts 0.05, so five steps of free fall cover at least
    // 0.0245 * (1 + 2 + 3 + 4) = 0.245, taking the box from 0.49 to well under 0.4.
    EXPECT_LT(m_Box->GetPosition().y, 0.4f);
}

TEST_F(PhysicsContactTest, AWorldContactHoldsABodyUpForOneStep) {
    tbIPhysicsBox* body = Box(L"held", {1.0f, 1.0f, 1.0f}, {10.0f, 5.0f, 0.0f});
    // The contact point is the middle of the box's underside, 5.0 - 0.5 = 4.5, with the normal
    // pointing up. The box stands at x = 10, clear of the fixture's other box.
    body->AddWorldContact({10.0f, 4.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.1f, 0.1f, 0.3f, 0.3f,
                          {0.0f, 0.0f, 1.0f});
    Steps(1);
    // Free fall would reach -0.49 in one step.
    const float held = body->GetLinearVelocity().y;
    EXPECT_GT(held, -0.45f);
    Steps(1);
    // The contact is not added again, so the second step takes the full 0.49 off the speed; a
    // contact that outlived its step would make the change smaller.
    EXPECT_NEAR(body->GetLinearVelocity().y, held - 0.49f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
