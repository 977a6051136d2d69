/*
 * Grows tree records into branch mesh data and checks the numbers drawn, the members and leaf
 * clusters made, the detail of each level and the size limits. A test builds a record, adjusts its
 * ranges, hands it to Grow and reads part 0 of the result. The manager keeps a list of random
 * numbers per channel; growth replays what a list holds and draws only past its end, so a test can
 * force a value by filling the list before Grow. Members stand in the node list as pairs, so node
 * counts are twice the member counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/proceduralgardens/tests/BranchTestSupport.h"
#include "engine/proceduralgardens/tests/TreeRecordTestSupport.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"
#include "platform/os/Log.h"

namespace Tamber::ProceduralGardens {
namespace {

using Testing::Grow;
using Testing::MakeBranch;
using Testing::MakeLeaf;
using Testing::MakeTree;

class BranchGenerationTest : public Testing::VegetationTest {
protected:
    // Returned by reference, so a test can overwrite or clear a channel before growing and so
    // decide which number the growth replays there.
    std::vector<std::int32_t>& History(int channel) { return m_Manager->GetRandomHistory(channel); }
};

// The record yields a single member, that is two nodes, until a test changes its count.
std::unique_ptr<tbTreeRecord> TrunkOnly() {
    auto root = MakeBranch();
    root->Length = 20.0f;
    root->BarePeriod = 99;
    return MakeTree(std::move(root));
}

// A trunk with one child record along it and leaves on the child members.
std::unique_ptr<tbTreeRecord> TrunkWithChild(int sides = 8) {
    auto root = MakeBranch(6, sides);
    root->Length = 30.0f;
    root->BarePeriod = 99;
    root->child = MakeBranch(4, sides);
    tbBranchRecord& child = *root->child;
    // With equal ends a range yields the same value for any drawn number, so the tests can count
    // exactly: two children at each position along the trunk and two clusters at each step along a
    // child.
    child.StartMin = child.StartMax = 0.2f;
    child.SpacingMin = child.SpacingMax = 4.0f;
    child.CountMin = child.CountMax = 2;
    child.TiltMin = child.TiltMax = 0.8f;
    child.LengthFactorMin = child.LengthFactorMax = 0.4f;
    child.BarePeriod = 99;
    child.leaf = MakeLeaf();
    child.leaf->PerStepMin = child.leaf->PerStepMax = 2;
    return MakeTree(std::move(root));
}

TEST_F(BranchGenerationTest, ATrunkDrawsItsChannelsInOrderFromTheSeed) {
    const auto tree = TrunkOnly();
    Grow(L"Trunk MD", *tree);
    // The place in the outer list is the channel. The single numbers come from one shared
    // sequence, handed out in channel order, so a draw out of turn would shift the numbers after
    // it. A lone trunk leaves channels 0, 3, 4 and 8 empty.
    const std::vector<std::vector<std::int32_t>> expected = {{},      {41},    {18467}, {},      {},
                                                             {6334},  {26500}, {19169}, {},      {15724},
                                                             {11478}, {29358}, {26962}, {24464}, {5705}};
    for (std::size_t channel = 0; channel < expected.size(); ++channel) {
        EXPECT_EQ(History(static_cast<int>(channel)), expected[channel]) << channel;
    }
    // The remaining channels must stay empty too, since a stray draw there would use up a number
    // of the shared sequence.
    for (int channel = static_cast<int>(expected.size()); channel < kRandomChannelCount; ++channel) {
        EXPECT_TRUE(History(channel).empty()) << channel;
    }
}

TEST_F(BranchGenerationTest, ALaterTreeReplaysTheHistoryAndDrawsOnlyPastIt) {
    const auto trunk = TrunkOnly();
    Grow(L"Trunk MD", *trunk);
    auto withChild = MakeTree(MakeBranch());
    withChild->root->Length = 20.0f;
    withChild->root->child = MakeBranch();
    withChild->root->child->StartMin = withChild->root->child->StartMax = 0.5f;
    Grow(L"Child MD", *withChild);
    // The first tree used eleven numbers, and the sequence goes on with 28145 for channel 0, which
    // that tree had left empty. The new trunk replays 41 on channel 1 and 18467 on channel 2; its
    // child finds both lists used up and adds 23281 and 16827 behind them.
    EXPECT_EQ(History(0).at(0), 28145);
    EXPECT_EQ(History(1).at(0), 41);
    EXPECT_EQ(History(1).at(1), 23281);
    EXPECT_EQ(History(2).at(0), 18467);
    EXPECT_EQ(History(2).at(1), 16827);
    // Channel 5 still holds one number, so the second tree asked it for nothing past the first
    // entry.
    EXPECT_EQ(History(5), std::vector<std::int32_t>{6334});
}

TEST_F(BranchGenerationTest, CountsTakeEveryIntegerOfTheirRange) {
    // Each number is replayed for a count between 2 and 3. The results fit a share of 32767
    // rounded to the nearest integer: 16383 / 32767 is just under a half and gives 2, while 16800
    // / 32767 is about 0.513 and gives 3.
    const struct {
        std::int32_t number;
        std::size_t members;
    } cases[] = {{0, 2}, {32767, 3}, {16383, 2}, {16800, 3}};
    int n = 0;
    for (const auto& c : cases) {
        // One stored number is enough, since a lone trunk takes one from this channel. It is set
        // anew for each case to replace the number of the case before.
        History(2) = {c.number};
        auto tree = TrunkOnly();
        tree->root->CountMin = 2;
        tree->root->CountMax = 3;
        const tbMeshDataBranch* data = Grow(L"Count " + std::to_wstring(n++), *tree);
        EXPECT_EQ(data->GetPart(0).nodes.size(), 2 * c.members) << c.number;
    }
}

TEST_F(BranchGenerationTest, TheThreeLevelsGrowTheSameBranchesWithTheirOwnDetail) {
    const auto tree = TrunkWithChild();
    // The growths replay the same history, so differences between them come from the level alone.
    // A braced list is evaluated from left to right, so level 1 draws the numbers and the other
    // two replay them.
    const tbMeshDataBranch* levels[] = {Grow(L"L1 MD", *tree, 1.0f), Grow(L"L2 MD", *tree, 2.0f),
                                        Grow(L"L3 MD", *tree, 3.0f)};
    const auto& first = levels[0]->GetPart(0);
    ASSERT_GT(first.nodes.size(), 4u);
    const int maximumSides[] = {8, 4, 3};
    for (int level = 0; level < 3; ++level) {
        const auto& part = levels[level]->GetPart(0);
        ASSERT_EQ(part.nodes.size(), first.nodes.size());
        for (std::size_t i = 0; i < part.nodes.size(); ++i) {
            // The comparison is exact because the same replayed numbers must give the same
            // positions at each level, without any tolerance.
            EXPECT_EQ(part.nodes[i].position.x, first.nodes[i].position.x);
            EXPECT_EQ(part.nodes[i].position.y, first.nodes[i].position.y);
            EXPECT_EQ(part.nodes[i].position.z, first.nodes[i].position.z);
            EXPECT_EQ(part.nodes[i].sides, maximumSides[level]);
        }
    }

    const std::vector<tbLeafCluster>& all = first.clusters;
    ASSERT_GE(all.size(), 8u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Every second cluster of the first level carries 400, the distance Grow gives to level 2,
        // and the others carry 0. The variant runs 5, 6, 7, 8 and starts over.
        EXPECT_EQ(all[i].thinningDistance, i % 2 == 0 ? 0.0f : 400.0f) << i;
        EXPECT_EQ(all[i].textureVariant, 5 + static_cast<int>(i % 4));
    }
    const std::vector<tbLeafCluster>& second = levels[1]->GetPart(0).clusters;
    // Level 2 keeps clusters 0, 2, 4 and so on, rounded up: 9 clusters would leave 5. Even indices
    // meet only the variants 5 and 7, which therefore alternate.
    ASSERT_EQ(second.size(), (all.size() + 1) / 2);
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i].textureVariant, i % 2 == 0 ? 5 : 7) << i;
        EXPECT_EQ(second[i].position.y, all[2 * i].position.y);
    }
    const std::vector<tbLeafCluster>& third = levels[2]->GetPart(0).clusters;
    // Level 3 keeps each fourth cluster, also rounded up: 9 would leave 3, at 0, 4 and 8. At
    // multiples of four the variant is 5.
    ASSERT_EQ(third.size(), (all.size() + 3) / 4);
    for (std::size_t i = 0; i < third.size(); ++i) {
        EXPECT_EQ(third[i].textureVariant, 5) << i;
        EXPECT_EQ(third[i].thinningDistance, 0.0f);
    }
}

TEST_F(BranchGenerationTest, ThePerimeterTreesFirstLevelThinsNothing) {
    const auto tree = TrunkWithChild();
    // The name makes the difference: the same record grown as L1 MD marks every second cluster
    // with 400, and under this name it marks none.
    const tbMeshDataBranch* data = Grow(L"PerimeterTree1 MD", *tree, 1.0f);
    ASSERT_FALSE(data->GetPart(0).clusters.empty());
    for (const tbLeafCluster& cluster : data->GetPart(0).clusters) {
        EXPECT_EQ(cluster.thinningDistance, 0.0f);
    }
}

TEST_F(BranchGenerationTest, TheThirdLevelBaresDeepLeafyMembersForItselfOnly) {
    auto tree = TrunkWithChild();
    // A grandchild level carrying the leaves.
    tbBranchRecord& child = *tree->root->child;
    child.child = MakeBranch();
    child.child->StartMin = child.child->StartMax = 0.3f;
    child.child->BarePeriod = 99;
    // The leaves are moved, not copied, so the child record is left without them and the
    // grandchildren are the leafy members.
    child.child->leaf = std::move(child.leaf);
    // Level 3 is grown before level 1 from the same record. If it left a changed BarePeriod
    // behind, the later growth would show members without wood.
    const tbMeshDataBranch* third = Grow(L"Deep3 MD", *tree, 3.0f);
    EXPECT_EQ(child.child->BarePeriod, 99);
    int bare = 0;
    for (const tbBranchNode& node : third->GetPart(0).nodes) {
        // The trunk has a negative parentIndex and is left out of the count.
        bare += node.parentIndex >= 0 && node.hasWood == 0 ? 1 : 0;
    }
    EXPECT_GT(bare, 0);
    const tbMeshDataBranch* first = Grow(L"Deep1 MD", *tree, 1.0f);
    for (const tbBranchNode& node : first->GetPart(0).nodes) {
        EXPECT_EQ(node.hasWood, 1);
    }
}

TEST_F(BranchGenerationTest, AZeroSpacingOrClusterStepEndsAfterOnePosition) {
    auto tree = TrunkWithChild();
    tbBranchRecord& child = *tree->root->child;
    // Neither a spacing of 0 nor a step of -1 moves on towards the end of a member, so a loop that
    // only compared the position with the length would not finish.
    child.SpacingMin = child.SpacingMax = 0.0f;
    child.leaf->StepMin = child.leaf->StepMax = -1.0f;
    const tbMeshDataBranch* data = Grow(L"Still MD", *tree);
    // The trunk and one position of two children, two clusters on each.
    EXPECT_EQ(data->GetPart(0).nodes.size(), 2u + 2u * 2u);
    EXPECT_EQ(data->GetPart(0).clusters.size(), 2u * 2u);
}

TEST_F(BranchGenerationTest, APartPastTheMemberLimitGrowsNothing) {
    auto tree = TrunkOnly();
    // Each member takes two nodes, so the limit of 20000 members gives the 40000 nodes below. One
    // member more empties the whole part instead of cutting it down to the limit.
    tree->root->CountMin = tree->root->CountMax = 20001;
    tree->root->Samples = 1;
    const tbMeshDataBranch* data = Grow(L"Huge MD", *tree);
    EXPECT_TRUE(data->GetPart(0).nodes.empty());
    EXPECT_TRUE(data->GetPart(0).clusters.empty());
    tree->root->CountMin = tree->root->CountMax = 20000;
    EXPECT_EQ(Grow(L"Largest MD", *tree)->GetPart(0).nodes.size(), 40000u);
}

// One set of ranges that passes a limit, with `what` naming it in failure messages. A channel of
// -1 forces no number, which is enough where both ends of the ranges are equal.
struct OvergrowthCase {
    const char* what;
    std::int32_t countMin, countMax;
    std::int32_t clustersMin, clustersMax;
    // The first number the count's channel replays: the top of the range.
    int channel;
};

// Counts are drawn in floating point, so even ranges as wide as their type
// end past the limits rather than overflowing.
TEST_F(BranchGenerationTest, AnOvergrownPartGrowsNothingAndSaysSoOnce) {
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    // The first two cases exceed 20000 members and 65536 clusters by one. The widest ranges span
    // 4294967295, more than a 32-bit signed integer holds, so the subtraction alone would overflow
    // in integers.
    const OvergrowthCase cases[] = {
        {"members", 20001, 20001, 1, 1, -1},
        {"clusters", 1, 1, 65537, 65537, -1},
        {"widest member range", kLowest, kHighest, 1, 1, 2},
        {"widest cluster range", 1, 1, kLowest, kHighest, 18},
    };
    int n = 0;
    for (const OvergrowthCase& c : cases) {
        for (int channel = 0; channel < kRandomChannelCount; ++channel) {
            // Removes what the previous cases drew or forced, which would otherwise be replayed in
            // this one.
            History(channel).clear();
        }
        if (c.channel >= 0) {
            History(c.channel) = {32767};
        }
        auto tree = TrunkOnly();
        tree->root->Samples = 1;
        tree->root->CountMin = c.countMin;
        tree->root->CountMax = c.countMax;
        tree->root->leaf = MakeLeaf();
        // One position of clusters on the trunk.
        tree->root->leaf->StepMin = tree->root->leaf->StepMax = 100.0f;
        tree->root->leaf->PerStepMin = c.clustersMin;
        tree->root->leaf->PerStepMax = c.clustersMax;
        // The warning counter is not tied to one mesh data, so it starts from zero for each case.
        // Growing the same data again through GenerateBranches must then leave it at 1.
        platform::os::ResetWarningsForTests();
        tbMeshDataBranch* data = Grow(L"Overgrown " + std::to_wstring(n++), *tree);
        EXPECT_TRUE(data->GetPart(0).nodes.empty()) << c.what;
        EXPECT_TRUE(data->GetPart(0).clusters.empty()) << c.what;
        EXPECT_EQ(platform::os::WarningCount(), 1) << c.what;
        data->GenerateBranches(0);
        EXPECT_EQ(platform::os::WarningCount(), 1) << c.what << ": logged once";
    }
}

TEST_F(BranchGenerationTest, APartGrowsUpToTheClusterLimit) {
    auto tree = TrunkOnly();
    tree->root->leaf = MakeLeaf();
    // A step of 100 on a trunk 20 long leaves a single position, so the total is the count per
    // step: 65536 is accepted where 65537 was refused above.
    tree->root->leaf->StepMin = tree->root->leaf->StepMax = 100.0f;
    tree->root->leaf->PerStepMin = tree->root->leaf->PerStepMax = 65536;
    const tbMeshDataBranch* data = Grow(L"Fullest MD", *tree);
    EXPECT_EQ(data->GetPart(0).nodes.size(), 2u);
    EXPECT_EQ(data->GetPart(0).clusters.size(), 65536u);
}

TEST_F(BranchGenerationTest, ANegativeAttachmentTakesTheFirstSample) {
    auto tree = TrunkWithChild();
    tbBranchRecord& child = *tree->root->child;
    child.StartMin = child.StartMax = -0.25f;
    // A spacing of 100 on a trunk 30 long leaves one position with two children. The trunk has
    // nodes 0 and 1 and the children 2, 3 and 4, 5, so their starts are nodes 2 and 4.
    child.SpacingMin = child.SpacingMax = 100.0f;
    child.leaf->FirstMin = child.leaf->FirstMax = -3.0f;
    const tbMeshDataBranch* data = Grow(L"Below MD", *tree);
    const auto& nodes = data->GetPart(0).nodes;
    ASSERT_EQ(nodes.size(), 6u);
    for (std::size_t start : {std::size_t{2}, std::size_t{4}}) {
        EXPECT_EQ(nodes[start].cachedSampleIndex, 0);
        EXPECT_EQ(nodes[start].position.y, nodes[0].samples[0].position.y);
    }
    int below = 0;
    for (const tbLeafCluster& cluster : data->GetPart(0).clusters) {
        if (cluster.distance >= 0.0f) {
            continue;
        }
        ++below;
        const tbBranchNode& member = nodes[static_cast<std::size_t>(cluster.node)];
        // No sample lies before a negative distance, so the cluster stands on sample 0 of its own
        // member, found through its node index.
        EXPECT_EQ(cluster.position.x, member.samples[0].position.x);
        EXPECT_EQ(cluster.position.y, member.samples[0].position.y);
    }
    // Two children, two positions below zero on each and two clusters per position make 8. Without
    // this count the loop would also pass if it found none.
    EXPECT_EQ(below, 2 * 2 * 2);
}

TEST_F(BranchGenerationTest, ADeletedWindLeavesNoPartHoldingIt) {
    const auto tree = TrunkOnly();
    const tbMeshDataBranch* data = Grow(L"Windy MD", *tree);
    // The part refers to its winds by plain pointer, so a deletion has to clear that pointer or
    // the part would keep the address of a deleted object. The bend wind is another one and must
    // stay.
    EXPECT_EQ(data->GetPart(0).swayWind, m_Manager->FindWind(L"Wind Grass"));
    EXPECT_NE(data->GetPart(0).bendWind, nullptr);
    m_Manager->DeleteWind(m_Manager->FindWind(L"Wind Grass"), 0);
    EXPECT_EQ(data->GetPart(0).swayWind, nullptr);
    EXPECT_NE(data->GetPart(0).bendWind, nullptr);
}

TEST_F(BranchGenerationTest, PartAccessorsAnswerZeroOutOfRange) {
    const auto tree = TrunkOnly();
    tbMeshDataBranch* data = Grow(L"Accessors MD", *tree);
    EXPECT_EQ(data->SetPartValueB(0, 0.5f), 1);
    EXPECT_EQ(data->GetPartValueB(0), 0.5f);
    // The data has one part, so these are the nearest indices outside on either side.
    for (const int part : {-1, 1}) {
        EXPECT_EQ(data->GetPartValueA(part), 0);
        EXPECT_EQ(data->GetPartValueB(part), 0.0f);
        EXPECT_EQ(data->SetPartValueC(part, 2.0f), 0);
        EXPECT_EQ(data->GetPartVertexCount(part), 0);
    }
    // Still 1, so the refused calls with 2 did not end up in part 0.
    EXPECT_EQ(data->GetPartValueC(0), 1.0f);
    EXPECT_EQ(m_Manager->FindMeshDataBranch(L"Accessors MD"), data);
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
