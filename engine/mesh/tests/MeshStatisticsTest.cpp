/*
 * Checks the text that the mesh statistics page prints and what its reset clears. A debug text
 * sink installed for each test collects the printed lines with their heights, so nothing has to be
 * drawn. The page holds one block of counters for each kind of mesh, and the tests fill these
 * blocks directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/DebugText/DebugText.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"

namespace mesh_test {
namespace {

using Tamber::Mesh::tbMeshStatistics;

class MeshStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so the earlier one is kept and put back in TearDown
        // before the fixture goes. The text is copied because a view does not own its characters.
        m_Previous = Tamber::SetDebugTextSink(
            [this](std::wstring_view text, int y) { m_Lines.emplace_back(std::wstring(text), y); });
    }
    void TearDown() override { Tamber::SetDebugTextSink(std::move(m_Previous)); }

    Tamber::tbDebugTextSink m_Previous;
    std::vector<std::pair<std::wstring, int>> m_Lines;
};

TEST_F(MeshStatisticsTest, PrintsTheHeadingAndThirtyThreeLinesTwentyPixelsApart) {
    tbMeshStatistics page;
    page.Block(tbMeshStatistics::kStatic).total = 3;
    page.Block(tbMeshStatistics::kStatic).rayTriangleTests = 12;
    page.Block(tbMeshStatistics::kBillboard).instancesTotal = 4;
    page.Block(tbMeshStatistics::kLoft).lod = {1, 2, 3, 4};
    page.Block(tbMeshStatistics::kPrimitive).total = 99;
    page.Block(tbMeshStatistics::kBones).renderCalls = 7;
    EXPECT_EQ(page.Print(), 1);

    ASSERT_EQ(m_Lines.size(), 34u);
    EXPECT_EQ(m_Lines[0],
              std::make_pair(std::wstring(L"******************** Mesh Statistics ********************"), 50));
    const std::pair<std::size_t, std::pair<std::wstring, int>> expected[] = {
        {1, {L"Static Meshs Total: 3", 100}},
        {3, {L"Static Meshs Rendered : 0", 140}},
        {8, {L"Static Mesh Intersect Ray Triangle Tests: 12", 240}},
        {9, {L"Billboards Total: 0", 260}},
        {10, {L"Billboard Instances Total: 4", 280}},
        {17, {L"Lofts Total: 0", 420}},
        {24, {L"Loft Intersect Ray Triangle Tests: 0", 560}},
        {25, {L"LOD Count: 1 = 1, 2 = 2, 3 = 3, 4 = 4", 580}},
        {26, {L"Bones Total: 0", 600}},
        {30, {L"Bones Render Calls: 7", 680}},
        {33, {L"Bones Intersect Ray Triangle Tests: 0", 740}},
    };
    for (const auto& [index, line] : expected) {
        EXPECT_EQ(m_Lines[index], line) << index;
    }
    for (const auto& line : m_Lines) {
        // No other counter set above contains 99, so finding it could only mean the primitive
        // total was printed.
        EXPECT_EQ(line.first.find(L"99"), std::wstring::npos) << "the primitive block is not printed";
    }
}

TEST_F(MeshStatisticsTest, ResetClearsTheFrameCountersAndKeepsTheTotals) {
    tbMeshStatistics page;
    for (auto kind : {tbMeshStatistics::kStatic, tbMeshStatistics::kBillboard, tbMeshStatistics::kLoft,
                      tbMeshStatistics::kPrimitive, tbMeshStatistics::kBones}) {
        auto& block = page.Block(kind);
        // The values run in field order: total 5, instancesTotal 6, then six frame counters from 7
        // to 12 and the four LOD counts. None is zero, so a cleared field shows.
        block = {5, 6, 7, 8, 9, 10, 11, 12, {1, 2, 3, 4}};
    }
    EXPECT_EQ(page.Reset(), 1);
    for (auto kind : {tbMeshStatistics::kStatic, tbMeshStatistics::kBillboard, tbMeshStatistics::kLoft,
                      tbMeshStatistics::kBones}) {
        const auto& block = page.Block(kind);
        EXPECT_EQ(block.total, 5);
        EXPECT_EQ(block.instancesTotal, 6);
        // The six counters were all positive, 57 together, so one left uncleared would normally
        // show in the sum.
        EXPECT_EQ(block.rendered + block.instancesRendered + block.renderCalls + block.trianglesRendered +
                      block.rays + block.rayTriangleTests,
                  0);
    }
    EXPECT_EQ(page.Block(tbMeshStatistics::kLoft).lod[3], 0);
    // Reset clears the LOD counts of the loft block but leaves those of the static block, and it
    // does not touch the primitive block's frame counters.
    EXPECT_EQ(page.Block(tbMeshStatistics::kStatic).lod[3], 4);
    EXPECT_EQ(page.Block(tbMeshStatistics::kPrimitive).rendered, 7);
}

}  // namespace
}  // namespace mesh_test
