/*
 * Checks the curves, frames and sizes that growth computes for tree members, and the height
 * scaling of leaf clusters. In these trees a member takes two nodes: the first carries the samples
 * and vertices, the second the end position and frame. Nodes 0 and 1 are thus the trunk, nodes 2
 * and 3 its child or continuation. Some tests edit nodes or clusters after growth and call the
 * computing step again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/proceduralgardens/tests/BranchTestSupport.h"
#include "engine/proceduralgardens/tests/TreeRecordTestSupport.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;
using Testing::Grow;
using Testing::MakeBranch;
using Testing::MakeLeaf;
using Testing::MakeTree;

using BranchFramesTest = Testing::VegetationTest;

void ExpectNear(const pm::Vec3& a, const pm::Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

std::unique_ptr<tbTreeRecord> Trunk(std::int32_t samples = 4, std::int32_t sides = 3) {
    auto root = MakeBranch(samples, sides);
    root->Length = 20.0f;
    root->BarePeriod = 99;
    return MakeTree(std::move(root));
}

// A trunk with one bent child member halfway up.
std::unique_ptr<tbTreeRecord> TrunkWithBentChild(float azimuth) {
    auto tree = Trunk(8, 6);
    tree->root->child = MakeBranch(8, 6);
    tbBranchRecord& child = *tree->root->child;
    // Equal minimum and maximum pin each drawn value, so two trees built here differ only in the
    // azimuth passed in. The spacing of 100 far exceeds the trunk's length of 20 and leaves room
    // for one child.
    child.StartMin = child.StartMax = 0.5f;
    child.SpacingMin = child.SpacingMax = 100.0f;
    child.TiltMin = child.TiltMax = 0.9f;
    child.AzimuthMin = child.AzimuthMax = azimuth;
    child.StartFrameMode = 2;
    child.EndBendMin = child.EndBendMax = 0.6f;
    child.EndTurnMin = child.EndTurnMax = 0.7f;
    child.BarePeriod = 99;
    return tree;
}

TEST_F(BranchFramesTest, AStraightMemberIsCollinearAndRecomputesIdentically) {
    const auto tree = Trunk();
    tbMeshDataBranch* data = Grow(L"Straight MD", *tree);
    // A copy, not a reference, because ComputeFrames below rewrites the node's samples and the old
    // ones are compared with the new.
    const std::vector<tbCurveSample> samples = data->GetPart(0).nodes[0].samples;
    ASSERT_EQ(samples.size(), 5u);
    for (std::size_t j = 0; j < samples.size(); ++j) {
        EXPECT_NEAR(samples[j].position.x, 0.0f, 1e-5f);
        EXPECT_NEAR(samples[j].position.z, 0.0f, 1e-5f);
        // Four samples split the length of 20 into steps of 5, so the five distances are 0, 5, 10,
        // 15 and 20.
        EXPECT_NEAR(samples[j].distance, 5.0f * static_cast<float>(j), 1e-4f);
        ExpectNear(samples[j].frame.forward, {0.0f, 1.0f, 0.0f});
    }
    EXPECT_FLOAT_EQ(data->GetPart(0).nodes[0].curveLength, samples.back().distance);
    data->ComputeFrames(0, 0, false);
    const std::vector<tbCurveSample>& again = data->GetPart(0).nodes[0].samples;
    // Compared exactly: the same input must give the same bits, so nothing may accumulate from one
    // computation to the next.
    for (std::size_t j = 0; j < samples.size(); ++j) {
        EXPECT_EQ(again[j].position.y, samples[j].position.y);
        EXPECT_EQ(again[j].frame.up.z, samples[j].frame.up.z);
        EXPECT_EQ(again[j].distance, samples[j].distance);
    }
}

TEST_F(BranchFramesTest, AContinuationStartsInItsParentsLastFrame) {
    auto tree = Trunk(6, 5);
    tree->root->SegmentFractionMin = tree->root->SegmentFractionMax = 0.5f;
    tree->root->next = MakeBranch(6, 5);
    // Bending the continuation makes the test stricter: its start frame must still equal the
    // trunk's last one.
    tree->root->next->EndBendMin = tree->root->next->EndBendMax = 0.4f;
    const tbMeshDataBranch* data = Grow(L"Continued MD", *tree);
    const auto& nodes = data->GetPart(0).nodes;
    ASSERT_EQ(nodes.size(), 4u);
    const tbCurveSample& last = nodes[0].samples.back();
    EXPECT_EQ(nodes[2].startFrameMode, 1);
    EXPECT_EQ(nodes[2].radius, nodes[1].radius);
    ExpectNear(nodes[2].position, nodes[1].position, 1e-5f);
    ExpectNear(nodes[2].frame.forward, last.frame.forward, 1e-6f);
    ExpectNear(nodes[2].frame.side, last.frame.side, 1e-6f);
    ExpectNear(nodes[2].frame.up, last.frame.up, 1e-6f);
    // The trunk segment is half the trunk; the continuation is half the nominal length.
    EXPECT_NEAR(nodes[0].curveLength, 10.0f, 1e-4f);
    EXPECT_NEAR(nodes[0].nominalLength, 20.0f, 1e-3f);
    EXPECT_NEAR(nodes[2].segmentLength, 10.0f, 1e-3f);
}

TEST_F(BranchFramesTest, AnAzimuthPastAFullTurnIsTakenOnce) {
    const auto plain = TrunkWithBentChild(0.5f);
    const auto wrapped = TrunkWithBentChild(6.2831855f + 0.5f);
    const auto& a = Grow(L"Plain MD", *plain)->GetPart(0).nodes;
    const auto& b = Grow(L"Wrapped MD", *wrapped)->GetPart(0).nodes;
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    // Node 3 is the child's far end, where a wrong azimuth would show as a shift over the whole
    // member.
    ExpectNear(b[3].position, a[3].position, 1e-4f);
    ExpectNear(b[3].frame.forward, a[3].frame.forward, 1e-5f);
}

TEST_F(BranchFramesTest, AfterTheTwistCorrectionTheLastUpIsTheEndFrames) {
    const auto tree = TrunkWithBentChild(1.0f);
    const auto& nodes = Grow(L"Twisted MD", *tree)->GetPart(0).nodes;
    ASSERT_EQ(nodes.size(), 4u);
    const tbCurveSample& last = nodes[2].samples.back();
    // The curve's last sample has to meet the end node in position, direction and roll; the up
    // vector gets a looser tolerance than the other two.
    ExpectNear(last.frame.forward, nodes[3].frame.forward, 1e-6f);
    ExpectNear(last.frame.up, nodes[3].frame.up, 1e-4f);
    ExpectNear(last.position, nodes[3].position, 1e-6f);
}

TEST_F(BranchFramesTest, AZeroBendAxisWithAnAngleKeepsTheMembersLength) {
    const auto tree = TrunkWithBentChild(1.0f);
    tbMeshDataBranch* data = Grow(L"Bent MD", *tree);
    auto& nodes = data->GetPart(0).nodes;
    nodes[3].bendAngle = 1.2f;
    nodes[3].secondAngle = -0.7f;
    data->ComputeFrames(2, 0, true);
    // The straight distance between the child's two nodes must stay its segment length: the angles
    // may redirect the member, never stretch it. The first pass uses the axis growth left, the
    // second a unit z axis.
    EXPECT_NEAR(pm::Length(nodes[3].position - nodes[2].position), nodes[2].segmentLength, 1e-4f);
    nodes[3].bendAxis = {0.0f, 0.0f, 1.0f};
    data->ComputeFrames(2, 0, true);
    EXPECT_NEAR(pm::Length(nodes[3].position - nodes[2].position), nodes[2].segmentLength, 1e-4f);
}

TEST_F(BranchFramesTest, AMemberOfThreeSidesAndFourSamplesHasTwentyVerticesAndTwentyFourTriangles) {
    const auto tree = Trunk(4, 3);
    const tbMeshDataBranch* data = Grow(L"Sized MD", *tree);
    // Five rings of sides + 1 = 4 vertices make 20, and 4 bands of 3 sides with 2 triangles each
    // make 24. Those need 72 indices; the node's array holds one entry more.
    EXPECT_EQ(data->GetPartVertexCount(0), 20);
    EXPECT_EQ(data->GetPartTriangleCount(0, 0), 24);
    EXPECT_EQ(data->GetPart(0).nodes[0].vertices.size(), 20u);
    EXPECT_EQ(data->GetPart(0).nodes[0].indices.size(), 73u);
    EXPECT_TRUE(data->GetPart(0).nodes[1].vertices.empty());
}

TEST_F(BranchFramesTest, ClustersScaleFromAQuarterAtTheBottomToFullAtEightyPercent) {
    auto tree = Trunk(4, 3);
    tree->root->leaf = MakeLeaf();
    tree->root->leaf->StepMin = tree->root->leaf->StepMax = 4.0f;
    tbMeshDataBranch* data = Grow(L"Leafy MD", *tree);
    std::vector<tbLeafCluster>& clusters = data->GetPart(0).clusters;
    ASSERT_EQ(clusters.size(), 5u);
    EXPECT_NEAR(clusters[2].position.y, 9.0f, 1e-4f);
    data->ScaleLeafClusters(0);
    EXPECT_EQ(clusters[0].heightScale, 1.0f) << "no leaf box yet";

    data->SetLeafBox({{-1.0f, 1.0f, -1.0f}, {1.0f, 11.0f, 1.0f}});
    data->ScaleLeafClusters(0);
    // The trunk is vertical and the step is 4, so around the height of 9 checked above the
    // clusters sit at 1, 5, 9, 13 and 17. The box spans 1 to 11: height 5 is 0.4 of it, and 0.4 /
    // 0.8 = 0.5. Results are held between 0.25 and 1.
    const float expected[] = {0.25f, 0.5f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        EXPECT_NEAR(clusters[i].heightScale, expected[i], 1e-5f) << i;
    }
    // Moving a cluster by hand shows that the scale follows its current position: (4 - 1) / 10 /
    // 0.8 = 0.375.
    clusters[1].position.y = 4.0f;
    data->ScaleLeafClusters(0);
    EXPECT_NEAR(clusters[1].heightScale, 0.375f, 1e-6f);
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
