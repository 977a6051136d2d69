/*
 * Checks the bookkeeping of the vegetation manager: its winds and their descriptions, the running
 * totals, the loaded tree records, the random histories and the seeding. The tests start from a
 * manager that is already initialized, so the baseline is three default winds with 37 instances,
 * and the expected totals are worked out from that. Several tests turn on when a change takes
 * effect: a deferred creation waits for the root's update, and a wind's step needs both an event
 * from its host and the manager's own update.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/proceduralgardens/Wind/Wind.h"
#include "engine/proceduralgardens/Wind/WindDescriptions.h"
#include "engine/proceduralgardens/tests/TreeRecordTestSupport.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace Tamber::ProceduralGardens {
namespace {

using Testing::VegetationTest;

const wchar_t* const kDefaultWinds[] = {L"Wind Grass", L"Wind Tree Turbulence", L"Wind Tree Bend"};

// The total of 37 instances is 18 for the grass, 1 for the bend and so 18 for the turbulence. The
// last check pins the order: if anything drew a random number after the seeding, the first draw
// here would no longer be 41.
TEST_F(VegetationTest, InitializeMakesTheDefaultWindsThenSeeds) {
    EXPECT_EQ(m_Manager->GetName(), L"ProceduralGardensManager");
    for (const wchar_t* name : kDefaultWinds) {
        EXPECT_NE(m_Manager->FindWind(name), nullptr);
    }
    EXPECT_EQ(m_Manager->FindWind(L"Wind Grass")->GetInstanceCount(), 18);
    EXPECT_EQ(m_Manager->FindWind(L"Wind Tree Bend")->GetInstanceCount(), 1);
    EXPECT_EQ(m_Manager->FindWindVelocityDesc(L"Wind Velocity Description Random 1")->GetKeyCount(), 100);
    EXPECT_EQ(m_Manager->FindWindDirectionDesc(L"Wind Direction Description Wave")->GetKeyCount(), 1);
    EXPECT_EQ(m_Manager->GetStatistics().windsTotal, 3);
    EXPECT_EQ(m_Manager->GetStatistics().windInstancesTotal, 37);
    // The first number after seed 1.
    EXPECT_EQ(Rand(), 41);
}

TEST_F(VegetationTest, ADuplicateWindIsTheSameProcessCountedOnce) {
    tbIWind* grass = m_Manager->FindWind(L"Wind Grass");
    tbIWindVelocityDesc* velocity = m_Manager->FindWindVelocityDesc(L"Wind Velocity Description Swirl");
    tbIWindDirectionDesc* direction = m_Manager->FindWindDirectionDesc(L"Wind Direction Description Swirl");
    // Asks for 5 instances under a name that is taken. The existing wind comes back unchanged and
    // the total stays at 37 instead of rising to 42.
    EXPECT_EQ(m_Manager->CreateWind(L"Wind Grass", velocity, direction, 0, 0, 0, 5, 0, nullptr), grass);
    EXPECT_EQ(m_Manager->GetStatistics().windsTotal, 3);
    EXPECT_EQ(m_Manager->GetStatistics().windInstancesTotal, 37);
}

TEST_F(VegetationTest, ADeferredWindIsCountedWhenItIsMade) {
    tbIWindVelocityDesc* velocity = m_Manager->FindWindVelocityDesc(L"Wind Velocity Description Swirl");
    tbIWindDirectionDesc* direction = m_Manager->FindWindDirectionDesc(L"Wind Direction Description Swirl");
    // The 1 before the last argument defers the creation, so the call has no wind to return and
    // the totals stay put until the root's update makes it.
    EXPECT_EQ(m_Manager->CreateWind(L"Later", velocity, direction, 0, 0, 0, 2, 1, nullptr), nullptr);
    EXPECT_EQ(m_Manager->GetStatistics().windsTotal, 3);
    ::Tamber::Tamber::GetInstance()->Update();
    ASSERT_NE(m_Manager->FindWind(L"Later"), nullptr);
    EXPECT_EQ(m_Manager->GetStatistics().windsTotal, 4);
    // 37 plus the 2 instances asked for above.
    EXPECT_EQ(m_Manager->GetStatistics().windInstancesTotal, 39);
    // With 0 as the second argument the wind leaves the totals at once, without another root
    // update.
    m_Manager->DeleteWind(m_Manager->FindWind(L"Later"), 0);
    EXPECT_EQ(m_Manager->GetStatistics().windsTotal, 3);
    EXPECT_EQ(m_Manager->GetStatistics().windInstancesTotal, 37);
}

// Dirties the current wind, one random history and the tree records first, so that the checks
// after Reset can tell what was cleared from what was kept.
TEST_F(VegetationTest, ResetLeavesNoCurrentWindThreeWindsNoRecordsAndTheHistories) {
    m_Manager->SetCurrentWind(m_Manager->FindWind(L"Wind Grass"));
    m_Manager->GetRandomHistory(4).push_back(1234);
    const std::filesystem::path folder = wc_test::FreshTempFolder("whirlcrest-vegetation-reset");
    std::vector<std::uint8_t> bytes = WriteTreeFile({1000, Testing::MakeThreeLevelTree()});
    std::string error;
    ASSERT_TRUE(platform::os::WriteFileAtomically(folder / "Reset.tree", bytes, error)) << error;
    ASSERT_NE(m_Manager->LoadTreeFile((folder / "Reset.tree").wstring()), nullptr)
        << m_Manager->GetLastLoadError();
    ASSERT_EQ(m_Manager->GetTreeRecords().size(), 1u);

    m_Manager->Reset();
    EXPECT_EQ(m_Manager->GetCurrentWind(), nullptr);
    for (const wchar_t* name : kDefaultWinds) {
        EXPECT_NE(m_Manager->FindWind(name), nullptr);
    }
    // Still 3, not 6: default winds that Reset makes anew must not be added on top of the old ones
    // in the totals.
    EXPECT_EQ(m_Manager->GetStatistics().windsTotal, 3);
    EXPECT_TRUE(m_Manager->GetTreeRecords().empty());
    // The history outlives Reset, unlike the tree records and the current wind.
    EXPECT_EQ(m_Manager->GetRandomHistory(4), std::vector<std::int32_t>{1234});
    // Reset seeds again, so the first draw matches the one after Initialize.
    EXPECT_EQ(Rand(), 41);
}

TEST_F(VegetationTest, ABrokenTreeFileKeepsNothing) {
    const std::filesystem::path folder = wc_test::FreshTempFolder("whirlcrest-vegetation-broken");
    std::vector<std::uint8_t> bytes = WriteTreeFile({1000, Testing::MakeThreeLevelTree()});
    // Dropping a single byte cuts into the last record, so the records before it are complete. The
    // load must still fail as a whole and leave no partial tree in the list.
    bytes.resize(bytes.size() - 1);
    std::string error;
    ASSERT_TRUE(platform::os::WriteFileAtomically(folder / "Broken.tree", bytes, error)) << error;
    EXPECT_EQ(m_Manager->LoadTreeFile((folder / "Broken.tree").wstring()), nullptr);
    EXPECT_TRUE(m_Manager->GetTreeRecords().empty());
    // The text includes the closing quote after the file name, so it checks that the message names
    // the file as well as the reason.
    EXPECT_NE(m_Manager->GetLastLoadError().find("Broken.tree\": ends at offset"), std::string::npos)
        << m_Manager->GetLastLoadError();
    // A file that does not exist is reported the same way, with a null result.
    EXPECT_EQ(m_Manager->LoadTreeFile((folder / "Missing.tree").wstring()), nullptr);
}

// The manager must drop its pointer to the current wind when that wind is deleted, or
// GetCurrentWind would hand out a dangling one. The totals lose the grass: 3 - 1 winds and 37 - 18
// = 19 instances.
TEST_F(VegetationTest, ADeletedWindIsNoLongerCurrent) {
    tbIWind* grass = m_Manager->FindWind(L"Wind Grass");
    m_Manager->SetCurrentWind(grass);
    EXPECT_EQ(m_Manager->GetCurrentWind(), grass);
    m_Manager->DeleteWind(grass, 0);
    EXPECT_EQ(m_Manager->GetCurrentWind(), nullptr);
    EXPECT_EQ(m_Manager->GetStatistics().windsTotal, 2);
    EXPECT_EQ(m_Manager->GetStatistics().windInstancesTotal, 19);
}

TEST_F(VegetationTest, BuildEnabledStoresWhetherTheValueIsNonZero) {
    EXPECT_TRUE(m_Manager->IsBuildEnabled());
    m_Manager->SetBuildEnabled(0);
    EXPECT_FALSE(m_Manager->IsBuildEnabled());
    // Any non-zero value turns building on; 2 shows that the flag is not compared with 1.
    m_Manager->SetBuildEnabled(2);
    EXPECT_TRUE(m_Manager->IsBuildEnabled());
}

TEST_F(VegetationTest, AWindStepsOncePerHostUpdateInTheManagersPass) {
    auto* velocity =
        dynamic_cast<tbWindVelocityDesc*>(m_Manager->CreateWindVelocityDesc(L"Hosted", 0, nullptr));
    // The first key has a hold of 0 and the second a hold of 100. One step is therefore enough to
    // leave the first, and the wind then stays easing towards the second for the rest of the test.
    velocity->AddKey(0.0f, 0.0f, 0.5f, 0.0f, true, true);
    velocity->AddKey(10.0f, 0.0f, 0.5f, 100.0f, true, true);
    tbIWindDirectionDesc* direction = m_Manager->CreateWindDirectionDesc(L"Hosted", 0, nullptr);
    direction->AddKey(0.0f, 0.0f, 0.0f, 1.0f, 100.0f, false, false);
    auto* wind =
        dynamic_cast<tbWind*>(m_Manager->CreateWind(L"Hosted", velocity, direction, 0, 0, 0, 1, 0, nullptr));
    // A reference to the live instance, so the checks below see each step without fetching it
    // again.
    const tbWindInstance& instance = *wind->GetSteppedInstance(0);
    m_Manager->Update();
    EXPECT_EQ(instance.GetVelocityIndex(), 0) << "no host has registered the wind";

    tbEventManager host;
    wind->RegisterEvents(&host);
    // Firing the event does not show a step by itself; the manager's next Update carries it out.
    // One event is good for one step, which is why the second Update further down changes nothing.
    host.Fire(Events::kApplyQueuedAndUpdate);
    m_Manager->Update();
    EXPECT_EQ(instance.GetVelocityIndex(), 1) << "one step: the hold-0 key is left";
    EXPECT_EQ(instance.GetEasing(), 0.0f);
    m_Manager->Update();
    EXPECT_EQ(instance.GetEasing(), 0.0f) << "no host update, no step";
    host.Fire(Events::kApplyQueuedAndUpdate);
    m_Manager->Update();
    // The second step raises the easing from 0 by the key's 0.5.
    EXPECT_EQ(instance.GetEasing(), 0.5f);
}

// What an unload removes is decided by the context that was current when the object was made. The
// description is made under "Level", so unloading "Other" must leave it and unloading "Level" must
// remove it, while the default winds survive both.
TEST_F(VegetationTest, UnloadContextLeavesOtherContextsAndTheRecords) {
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    root->SetContext(L"Level");
    tbIWindVelocityDesc* velocity = m_Manager->CreateWindVelocityDesc(L"Level Velocity", 0, nullptr);
    root->SetContext(L"Other");
    m_Manager->UnloadContext();
    // The root is updated after both unloads, so a removal put off until then would show up in the
    // checks too.
    root->Update();
    EXPECT_NE(m_Manager->FindWind(L"Wind Grass"), nullptr);
    EXPECT_EQ(m_Manager->FindWindVelocityDesc(L"Level Velocity"), velocity);
    root->SetContext(L"Level");
    m_Manager->UnloadContext();
    root->Update();
    EXPECT_EQ(m_Manager->FindWindVelocityDesc(L"Level Velocity"), nullptr);
    EXPECT_NE(m_Manager->FindWind(L"Wind Grass"), nullptr);
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
