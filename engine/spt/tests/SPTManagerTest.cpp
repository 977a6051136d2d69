/*
 * Checks that the manager owns its trees and how each tree's two entries, a cull and a render,
 * pass through its lists. A world event puts an entry on the pending list, the manager's Update
 * makes it active and runs the cull, and its Render runs the render; afterwards both wait again,
 * still owned by the manager. The later tests delete trees at different stages of this path, at
 * once or at the root's update, and most then fire events or run the manager to see that nothing
 * reaches a tree that is gone.
 */
#include "engine/spt/tests/SptFixture.h"

namespace spt_test {
namespace {

using Tamber::SPT::tbQuadTree;
using Tamber::SPT::tbSPTManager;

TEST_F(SptTest, ManagerIsNamedAndFindsItsTrees) {
    EXPECT_EQ(m_Manager->GetName(), L"SPTManager");
    tbQuadTree* tree = MakeLevelTree();
    EXPECT_EQ(m_Manager->FindQuadTree(L"QuadTree Level 1"), tree);
    EXPECT_EQ(m_Manager->FindQuadTree(L"QuadTree Level 2"), nullptr);
    // Asking again for a known name returns the existing tree instead of a second one, even with
    // other levels and sizes.
    EXPECT_EQ(m_Manager->CreateQuadTree(L"QuadTree Level 1", 2, 10, 10, nullptr, 0, nullptr), tree);
    EXPECT_EQ(m_Manager->GetQuadTreeCount(), 1u);
    // The tree's two entries wait on the manager, inactive.
    EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 2u);
    EXPECT_TRUE(m_Manager->GetActiveEntries().empty());
    EXPECT_EQ(m_Manager->GetPendingAdditionCount(), 0u);
}

TEST_F(SptTest, ArmingQueuesTheEntriesWithTheCurrentTime) {
    tbQuadTree* tree = MakeLevelTree();
    m_World.Fire(Tamber::Events::kUpdate);
    EXPECT_EQ(m_Manager->GetPendingAdditionCount(), 1u);
    m_World.Fire(Tamber::Events::kRender);
    EXPECT_EQ(m_Manager->GetPendingAdditionCount(), 2u);
    // Update moves both entries from pending to active and runs the cull at once, so one is left.
    // Render then runs what Update has made active.
    m_Manager->Update(0);
    // The cull ran and left; the render waits for the manager's render.
    ASSERT_EQ(m_Manager->GetActiveEntries().size(), 1u);
    EXPECT_EQ(m_Manager->GetActiveEntries()[0], tree->GetRenderEntry());
    EXPECT_EQ(m_Manager->GetActiveEntries()[0]->GetStartTime(), m_Root->GetTime());
    EXPECT_EQ(m_Manager->GetCounters().treesCulled, 1);
    m_Manager->Render(0);
    EXPECT_TRUE(m_Manager->GetActiveEntries().empty());
    // Both entries are still owned after their run, so they can be armed again without being made
    // anew.
    EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 2u);
}

// Where the tree's entries stand when it is deleted.
enum class EntryState { Idle, Queued, Active, QueuedAndActive, ReleasedWhileActive };

struct DeletionCase {
    const char* label;
    EntryState state;
    int deferred;
};

const DeletionCase kDeletions[] = {
    {"idle", EntryState::Idle, 0},
    {"queued", EntryState::Queued, 0},
    {"active", EntryState::Active, 0},
    {"queued and active", EntryState::QueuedAndActive, 0},
    {"released while active", EntryState::ReleasedWhileActive, 0},
    {"queued, deleted at the root's update", EntryState::Queued, 1},
};

// Each case brings the entries to one stage, deletes the tree and expects the manager's owned,
// pending and active lists to be empty. The camera and the item are there so that a render that
// still ran could show: the same pair gives one render in ResetDeletesEveryTreeAndKeepsTheManager.
TEST_F(SptTest, DeletingATreeWithdrawsItsEntriesWhereverTheyStand) {
    MakeCamera();
    for (const DeletionCase& deletion : kDeletions) {
        SCOPED_TRACE(deletion.label);
        tbQuadTree* tree = MakeLevelTree();
        Item* item = MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f));
        tree->InsertNode(item);
        switch (deletion.state) {
            case EntryState::Idle:
                break;
            case EntryState::Queued:
                m_World.Fire(Tamber::Events::kUpdate);
                m_World.Fire(Tamber::Events::kRender);
                break;
            case EntryState::Active:
                // The render armed and activated, not yet run.
                m_World.Fire(Tamber::Events::kRender);
                m_Manager->Update(0);
                break;
            case EntryState::QueuedAndActive:
                m_World.Fire(Tamber::Events::kRender);
                m_Manager->Update(0);
                // The render made active above has not run yet when both events arm the tree
                // again, so the manager can hold it as active and pending together.
                m_World.Fire(Tamber::Events::kUpdate);
                m_World.Fire(Tamber::Events::kRender);
                break;
            case EntryState::ReleasedWhileActive:
                // The tree's handlers released: the active render's removal
                // waits on the manager.
                m_World.Fire(Tamber::Events::kRender);
                m_Manager->Update(0);
                m_World.QueueUnsubscribe(tree);
                m_World.Fire(Tamber::Events::kApplyQueued);
                EXPECT_EQ(m_Manager->GetPendingRemovalCount(), 1u);
                break;
        }
        // Read before the deletion because the count runs on across the cases; an unchanged value
        // at the end shows that no dead tree was culled.
        const int culls = m_Manager->GetCounters().treesCulled;
        m_Manager->DeleteQuadTree(tree, deletion.deferred);
        if (deletion.deferred != 0) {
            m_Root->Update();
        }
        EXPECT_EQ(m_Manager->GetQuadTreeCount(), 0u);
        EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 0u);
        EXPECT_EQ(m_Manager->GetPendingAdditionCount(), 0u);
        EXPECT_EQ(m_Manager->GetPendingRemovalCount(), 0u);
        EXPECT_TRUE(m_Manager->GetActiveEntries().empty());
        // The world still names the dead tree until its next apply: nothing
        // may reach it.
        m_World.Fire(Tamber::Events::kUpdate | Tamber::Events::kRender | Tamber::Events::kPick);
        m_Manager->Update(0);
        m_Manager->Render(0);
        m_World.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        m_Manager->Update(0);
        m_Manager->Render(0);
        EXPECT_EQ(m_Manager->GetCounters().treesCulled, culls);
        EXPECT_EQ(item->renders, 0);
        EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 0u);
    }
}

TEST_F(SptTest, UnloadContextDeletesTheTreesOfTheCurrentContext) {
    m_Root->SetContext(L"Level");
    tbQuadTree* level = MakeLevelTree();
    // Fired while only the level tree exists, so its cull is pending and the unload has an entry
    // to withdraw; the menu tree is not armed.
    m_World.Fire(Tamber::Events::kUpdate);
    m_Root->SetContext(L"Menu");
    m_Manager->CreateQuadTree(L"Menu Tree", 2, 100, 100, nullptr, 0, nullptr);
    m_Root->SetContext(L"Level");
    m_Manager->UnloadContext();
    // UnloadContext only requests the deletion: the tree can still be found until the root's next
    // update. The two entries left after that belong to the menu tree.
    EXPECT_EQ(m_Manager->FindQuadTree(L"QuadTree Level 1"), level);
    m_Root->Update();
    EXPECT_EQ(m_Manager->FindQuadTree(L"QuadTree Level 1"), nullptr);
    EXPECT_NE(m_Manager->FindQuadTree(L"Menu Tree"), nullptr);
    EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 2u);
    EXPECT_EQ(m_Manager->GetPendingAdditionCount(), 0u);
    m_Manager->Update(0);
    EXPECT_EQ(m_Manager->GetCounters().treesCulled, 0);
}

TEST_F(SptTest, ResetDeletesEveryTreeAndKeepsTheManager) {
    MakeLevelTree();
    m_Manager->CreateQuadTree(L"Second", 2, 100, 100, nullptr, 0, nullptr);
    m_World.Fire(Tamber::Events::kUpdate);
    m_Manager->Reset(0);
    EXPECT_EQ(m_Manager->GetQuadTreeCount(), 0u);
    EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 0u);
    EXPECT_EQ(tbSPTManager::PeekInstance(), m_Manager);
    // A tree made after the reset works as before.
    MakeCamera();
    tbQuadTree* tree = MakeLevelTree();
    Item* item = MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f));
    tree->InsertNode(item);
    RunFrame();
    RunFrame();
    EXPECT_EQ(item->renders, 1);
}

TEST_F(SptTest, ShutdownDeletesTheTrees) {
    MakeLevelTree();
    m_World.Fire(Tamber::Events::kUpdate);
    m_Manager->Shutdown();
    EXPECT_EQ(m_Manager->GetQuadTreeCount(), 0u);
    // Trees are registered as processes on the root, so shutdown has to take them off there too.
    // The events fired next have no expectation of their own; they must simply not reach the
    // deleted tree.
    EXPECT_EQ(m_Root->FindProcess(L"QuadTree Level 1"), nullptr);
    // The world's subscriptions name a tree that is gone.
    m_World.Fire(Tamber::Events::kApplyQueuedAndUpdate | Tamber::Events::kRender | Tamber::Events::kPick);
}

TEST_F(SptTest, SubscriptionsOnTheRootDriveTheManager) {
    MakeCamera();
    tbQuadTree* tree = MakeLevelTree();
    Item* item = MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f));
    tree->InsertNode(item);
    Tamber::tbEventManager* bus = m_Root->GetEventManager();
    bus->Subscribe(Tamber::Events::kManagersUpdate, Tamber::MakeDelegate(m_Manager, &tbSPTManager::Update),
                   static_cast<Tamber::tbProcess*>(m_Manager));
    bus->Subscribe(Tamber::Events::kManagersRender, Tamber::MakeDelegate(m_Manager, &tbSPTManager::Render),
                   static_cast<Tamber::tbProcess*>(m_Manager));
    bus->Subscribe(Tamber::Events::kReset, Tamber::MakeDelegate(m_Manager, &tbSPTManager::Reset),
                   static_cast<Tamber::tbProcess*>(m_Manager));
    // Each frame fires the render event after the root's update, so a render armed in one frame is
    // made active by the next frame's update. For the render, frame 1 only arms; frames 2 and 3
    // draw, which gives 2.
    for (int frame = 0; frame < 3; ++frame) {
        m_World.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        m_Root->Update();
        m_World.Fire(Tamber::Events::kRender);
        m_Root->Render();
    }
    EXPECT_EQ(item->renders, 2);
    // Reaches the manager through its kReset subscription, with no direct call.
    m_Root->Reset();
    EXPECT_EQ(m_Manager->GetQuadTreeCount(), 0u);
    EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 0u);
}

}  // namespace
}  // namespace spt_test
