/*
 * Covers the spline manager's life from registration to shutdown, and how it creates, finds and
 * deletes splines, sets and follow splines. The lifecycle test builds root and manager by hand
 * because it looks at the state before and after them; the others use the shared fixture. The
 * integer just before the final null pointer in the create calls, and the last argument of the
 * delete calls, choose the timing: 0 acts at once, 1 waits for the root's next Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/spline/SplineSet/ISplineSet.h"
#include "engine/spline/tests/SplineFixture.h"
#include "engine/testing/TestManagers.h"
#include "platform/os/Fatal.h"

using Tamber::tbSplineManager;
using Tamber::testing::SplineTest;

TEST(SplineManagerLifecycle, InitializeRegistersTheFourCreatorsAndAPage) {
    Tamber::Testing::tbTestManagers managers;
    Tamber::Tamber* root = Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
    auto* statistics = Tamber::Statistics::tbStatisticsManager::GetInstance();
    // Read before the manager exists, so that the comparison below sees just the page the manager
    // adds.
    const std::size_t pages = statistics->GetPageCount();
    tbSplineManager* manager = managers.Create<tbSplineManager>();
    EXPECT_EQ(manager->GetName(), L"SplineManager");
    EXPECT_EQ(manager->Initialize(), 1);
    EXPECT_EQ(statistics->GetPageCount(), pages + 1);
    for (const wchar_t* type : {L"tbSplineNode", L"tbSpline", L"tbSplineSet", L"tbFollowSpline"}) {
        EXPECT_TRUE(root->GetEntityFactory().IsRegistered(type));
    }
    // The usual cubic Bezier matrix with rows from the cube of t down to the constant: -1 3 -3 1
    // comes first and 1 0 0 0 last. A transposed or reversed table would break the curve; these
    // entries sample it.
    const auto& basis = manager->GetBezierBasis();
    EXPECT_EQ(basis.m[0][0], -1.0f);
    EXPECT_EQ(basis.m[1][1], -6.0f);
    EXPECT_EQ(basis.m[2][1], 3.0f);
    EXPECT_EQ(basis.m[3][0], 1.0f);
    EXPECT_EQ(basis.m[3][3], 0.0f);
    // The manager shuts down while the root is still alive, and its owner lets go of it last. The
    // fixture's TearDown keeps the same order of shutdowns.
    EXPECT_EQ(manager->Shutdown(), 1);
    root->Shutdown();
    managers.Clear();
    // Gone with its owner: a use is the fatal error naming it, never a new manager.
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { tbSplineManager::GetInstance()->Initialize(); }),
              "tbSplineManager used while none is registered");
}

TEST_F(SplineTest, ManagerCreatesFindsAndDeletesByName) {
    Tamber::tbISpline* spline = m_Manager->CreateSpline(L"Piece 1", {1, 2, 3}, {0.5f, 0, 0}, 0, nullptr);
    ASSERT_NE(spline, nullptr);
    // A known name gives back the existing spline, and the new position and rotation do not lead
    // to a second one.
    EXPECT_EQ(m_Manager->CreateSpline(L"Piece 1", {}, {}, 0, nullptr), spline);
    EXPECT_EQ(m_Manager->FindSpline(L"Piece 1"), spline);
    EXPECT_EQ(m_Manager->GetSplineCount(), 1);
    Tamber::tbISplineSet* set = m_Manager->CreateSplineSet(L"Set", 0, nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(m_Manager->GetSplineSet(0), set);
    // An index past the end gives null.
    EXPECT_EQ(m_Manager->GetSplineSet(1), nullptr);
    set->AddSpline(spline, 4.0f);
    Tamber::tbIFollowSpline* follow =
        m_Manager->CreateFollowSpline(L"F", {spline}, {}, 0, 77.0f, 0.0f, 0, nullptr);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(m_Manager->FindFollowSpline(L"F"), follow);
    EXPECT_EQ(follow->GetDistance(), 77.0f);
    EXPECT_EQ(follow->GetSplines().size(), 1u);

    // The follow spline and the set both refer to the spline, so they are deleted before it.
    m_Manager->DeleteFollowSpline(follow, 0);
    m_Manager->DeleteSplineSet(set, 0);
    m_Manager->DeleteSpline(spline, 0);
    EXPECT_EQ(m_Manager->FindFollowSpline(L"F"), nullptr);
    EXPECT_EQ(m_Manager->GetSplineSetCount(), 0);
    EXPECT_EQ(m_Manager->GetSplineCount(), 0);
}

TEST_F(SplineTest, DeferredCreationArrivesWithTheRootsUpdate) {
    // There is nothing to return yet, so a deferred creation gives null and the caller has to look
    // the spline up by name after the update.
    EXPECT_EQ(m_Manager->CreateSpline(L"Later", {}, {}, 1, nullptr), nullptr);
    EXPECT_EQ(m_Manager->GetSplineCount(), 0);
    m_Root->Update();
    ASSERT_NE(m_Manager->FindSpline(L"Later"), nullptr);
    m_Manager->DeleteSpline(m_Manager->FindSpline(L"Later"), 1);
    // Until the update runs, a spline marked for deletion is still counted.
    EXPECT_EQ(m_Manager->GetSplineCount(), 1);
    m_Root->Update();
    EXPECT_EQ(m_Manager->GetSplineCount(), 0);
}

TEST_F(SplineTest, UnloadContextQueuesOnlyThatContextsProcesses) {
    // Created before the context changes, so it does not belong to "Level 1" and must survive the
    // unload.
    m_Manager->CreateSpline(L"Kept", {}, {}, 0, nullptr);
    m_Root->SetContext(L"Level 1");
    m_Manager->CreateSpline(L"Level spline", {}, {}, 0, nullptr);
    m_Manager->CreateSplineSet(L"Level set", 0, nullptr);
    m_Manager->CreateFollowSpline(L"Level follow", {}, {}, 0, 0.0f, 0.0f, 0, nullptr);
    m_Manager->UnloadContext();
    // Deferred: gone after the root's next update.
    EXPECT_EQ(m_Manager->GetSplineCount(), 2);
    m_Root->Update();
    EXPECT_EQ(m_Manager->GetSplineCount(), 1);
    EXPECT_NE(m_Manager->FindSpline(L"Kept"), nullptr);
    EXPECT_EQ(m_Manager->GetSplineSetCount(), 0);
    EXPECT_EQ(m_Manager->FindFollowSpline(L"Level follow"), nullptr);
}

TEST_F(SplineTest, ResetDeletesEverythingAtOnceAndClearsItsEvents) {
    m_Manager->CreateSpline(L"A", {}, {}, 0, nullptr);
    m_Manager->CreateSplineSet(L"B", 0, nullptr);
    m_Manager->CreateFollowSpline(L"C", {}, {}, 0, 0.0f, 0.0f, 0, nullptr);
    int fired = 0;
    struct Counter {
        int* count;
        int Handle(std::uintptr_t) {
            ++*count;
            return 1;
        }
    } counter{&fired};
    m_Manager->Subscribe(Tamber::Events::kReset, Tamber::MakeDelegate(&counter, &Counter::Handle), nullptr);
    m_Manager->Fire(Tamber::Events::kApplyQueued);
    // Unlike UnloadContext, this needs no root update: the counts are checked right after the
    // call.
    EXPECT_EQ(m_Manager->Reset(), 1);
    // The handler has run once although no owned entry is left afterwards, so the event must be
    // fired before the subscriptions are dropped.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(m_Manager->GetSplineCount(), 0);
    EXPECT_EQ(m_Manager->GetSplineSetCount(), 0);
    EXPECT_EQ(m_Manager->FindFollowSpline(L"C"), nullptr);
    EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 0u);
}
