/*
 * Checks the statistics overlay: its pages, which of them is shown, and the exact text it draws. A
 * debug text sink replaces the real output and stores each line with its vertical position, so
 * rendering can be compared as data.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/DebugText/DebugText.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/core/Statistics/TamberStatistics.h"
#include "engine/core/tests/KernelFixture.h"

namespace {

using Tamber::Statistics::tbStatisticsManager;
using Line = std::pair<std::wstring, int>;

class StatisticsTest : public kernel_test::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // Setting a sink returns the one it replaces, which is kept for TearDown.
        m_Previous = Tamber::SetDebugTextSink(
            [this](std::wstring_view text, int y) { m_Lines.emplace_back(text, y); });
    }
    void TearDown() override {
        // The fixture's sink captures `this`, so it has to be replaced before the fixture goes
        // away.
        Tamber::SetDebugTextSink(std::move(m_Previous));
        KernelTest::TearDown();
    }

    std::vector<Line> m_Lines;
    Tamber::tbDebugTextSink m_Previous;
};

TEST_F(StatisticsTest, StartUpAddsThePagesInOrderAndShowsNone) {
    tbStatisticsManager* manager = tbStatisticsManager::GetInstance();
    ASSERT_EQ(manager->GetPageCount(), 2u);
    // A shown page of -1 means none, so the render calls below draw nothing.
    EXPECT_EQ(manager->GetShownPage(), -1);
    m_Root->Render();
    manager->Render(0);
    EXPECT_TRUE(m_Lines.empty());

    manager->SetShownPage(1);
    manager->Render(0);
    EXPECT_EQ(m_Lines,
              (std::vector<Line>{{L"******************** File Statistics ********************", 50}}));
}

TEST_F(StatisticsTest, TheRootsPageListsTheMemoryCounters) {
    tbStatisticsManager* manager = tbStatisticsManager::GetInstance();
    // The counters are set directly instead of by allocating, which makes the printed numbers
    // exact. Pool 0 is labelled 1 on the page.
    Tamber::MemoryPool(0).allocated = 1234;
    m_Root->UpdateWaterMarks();
    manager->SetShownPage(0);
    manager->Render(0);
    // The pool outlives this test, so the figure is taken back. The lines were captured earlier
    // and are not affected.
    Tamber::MemoryPool(0).allocated = 0;
    m_Root->UpdateWaterMarks();
    const std::vector<Line> expected = {
        {L"******************** Tamber Statistics ********************", 50},
        {L"Available Memory 1: 0", 100},
        {L"WaterMark Memory 1: 1234", 120},
        {L"Allocated  Memory 1: 1234", 140},
        {L"Freed Memory 1: 0", 160},
        {L"Allocations Total 1: 0", 180},
        {L"Freed Total 1: 0", 200},
        {L"Available Memory 2: 0", 240},
        {L"WaterMark Memory 2: 0", 260},
        {L"Allocated  Memory 2: 0", 280},
        {L"Freed Memory 2: 0", 300},
        {L"Allocations Total 2: 0", 320},
        {L"Freed Total 2: 0", 340},
    };
    EXPECT_EQ(m_Lines, expected);
}

TEST_F(StatisticsTest, ResetKeepsThePagesAndHidesTheOverlay) {
    tbStatisticsManager* manager = tbStatisticsManager::GetInstance();
    manager->SetShownPage(0);
    m_Root->Reset();
    EXPECT_EQ(manager->GetPageCount(), 2u);
    EXPECT_EQ(manager->GetShownPage(), -1);
    // With two pages, index 7 is out of range and leaves the overlay hidden.
    manager->SetShownPage(7);
    EXPECT_EQ(manager->GetShownPage(), -1);
}

}  // namespace
