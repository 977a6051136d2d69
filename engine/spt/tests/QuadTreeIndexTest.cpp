#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/spt/tests/SptFixture.h"

namespace spt_test {
namespace {

using Tamber::SPT::tbQuadTree;

// The leaf of x, z indices (3, 4) spans x -1015 .. 0 and z 0 .. 1015; its
// index buckets are 1015 / 32 = 31.71875 feet wide.
constexpr float kLeafMinX = -1015.0f;
constexpr float kLeafMinZ = 0.0f;
constexpr float kBucket = 1015.0f / 32.0f;

// A dense park corner: a crowd of small boxes over one leaf and across its
// borders (those go to the ancestors), boxes whose sides lie on bucket and
// leaf borders, long ones over many buckets, one stack of boxes on one spot,
// and the filing order mixed between them.
class IndexTest : public SptTest {
protected:
    void SetUp() override {
        SptTest::SetUp();
        m_Tree = MakeLevelTree();
        for (int z = 0; z < 40; ++z) {
            for (int x = 0; x < 40; ++x) {
                const float cx = kLeafMinX - 60.0f + 28.3f * static_cast<float>(x);
                const float cz = kLeafMinZ - 60.0f + 28.7f * static_cast<float>(z);
                const float half = 2.0f + static_cast<float>((x * 7 + z * 3) % 11);
                m_Tree->InsertNode(
                    MakeItem(BoxAround(cx, static_cast<float>((x + z) % 6) * 20.0f, cz, half)));
            }
        }
        for (int k = 1; k < 32; k += 3) {
            const float border = kLeafMinX + kBucket * static_cast<float>(k);
            // Ending on a bucket border, and starting on it.
            m_Tree->InsertNode(MakeItem({{border - 10.0f, 0.0f, 300.0f}, {border, 50.0f, 310.0f}}));
            m_Tree->InsertNode(MakeItem({{border, 0.0f, 400.0f}, {border + 10.0f, 50.0f, 410.0f}}));
        }
        // Ending on the leaf's low x border, and on the square's middle.
        m_Tree->InsertNode(MakeItem({{-1030.0f, 0.0f, 500.0f}, {kLeafMinX, 50.0f, 520.0f}}));
        m_Tree->InsertNode(MakeItem({{-20.0f, 0.0f, 600.0f}, {0.0f, 50.0f, 620.0f}}));
        // Over many buckets: a long rail and a wide deck.
        m_Tree->InsertNode(MakeItem({{-1000.0f, 20.0f, 700.0f}, {-20.0f, 25.0f, 706.0f}}));
        m_Tree->InsertNode(MakeItem({{-900.0f, 0.0f, 100.0f}, {-300.0f, 5.0f, 900.0f}}));
        for (int k = 0; k < 30; ++k) {
            m_Tree->InsertNode(MakeItem(BoxAround(-500.0f, 10.0f * static_cast<float>(k), 500.0f, 3.0f)));
        }
        m_Items[17]->SetVisible(0);
        m_Items[1650]->SetVisible(0);
    }

    void Pick(const Vec3& start, const Vec3& end) {
        m_Root->SetPickResult({});
        m_Root->SetPickFilter(Tamber::kPickAnyKind);
        m_Root->SetPickRay(start, end);
        ClearCounts();
        m_World.Fire(Tamber::Events::kPick);
    }

    // Picks and expects exactly the visible items the segment crosses; a
    // downward segment searches only the leaf under its start (by the cell
    // walk's truncation) and that leaf's ancestors.
    void ExpectPicks(const Vec3& start, const Vec3& end) {
        const bool downward = start.x == end.x && start.z == end.z;
        const Tamber::SPT::tbQuadTreeCell* under =
            m_Tree->GetLeaf(static_cast<int>(std::clamp((start.x + 4060.0f) / 1015.0f, 0.0f, 7.0f)),
                            static_cast<int>(std::clamp((start.z + 4060.0f) / 1015.0f, 0.0f, 7.0f)));
        Pick(start, end);
        for (const auto& item : m_Items) {
            bool searched = !downward;
            for (const Tamber::SPT::tbQuadTreeCell* cell = under; cell != nullptr; cell = cell->parent) {
                searched = searched || m_Tree->GetItemCell(item.get()) == cell;
            }
            const bool expected =
                searched && item->GetVisible() != 0 && SegmentCrossesBox(start, end, item->GetBoundingBox());
            ASSERT_EQ(item->picks, expected ? 1 : 0)
                << "segment (" << start.x << ", " << start.y << ", " << start.z << ") - (" << end.x << ", "
                << end.y << ", " << end.z << "), " << item->GetName().size() << "-character name, box at "
                << item->GetBoundingBox().min.x << ", " << item->GetBoundingBox().min.z;
        }
    }

    tbQuadTree* m_Tree = nullptr;
};

TEST_F(IndexTest, DownwardPicksFindTheItemsUnderThemAtEveryBorder) {
    std::vector<float> xs = {kLeafMinX, kLeafMinX - 0.0001f, kLeafMinX + 0.0001f, 0.0f, -500.0f, -3.5f};
    for (int k = 0; k <= 32; ++k) {
        xs.push_back(kLeafMinX + kBucket * static_cast<float>(k));
    }
    const std::vector<float> zs = {305.0f, 405.0f, 510.0f, 610.0f, 703.0f, 500.0f, 0.0f, 1015.0f, 41.3f};
    for (const float x : xs) {
        for (const float z : zs) {
            ExpectPicks({x, 1000.0f, z}, {x, -100.0f, z});
        }
    }
}

TEST_F(IndexTest, SlantedAndLevelPicksFindWhatTheyCross) {
    const std::vector<std::pair<Vec3, Vec3>> segments = {
        // Short, within a bucket or two.
        {{-700.0f, 60.0f, 200.0f}, {-690.0f, 0.0f, 215.0f}},
        {{kLeafMinX + kBucket * 5.0f, 40.0f, 305.0f}, {kLeafMinX + kBucket * 5.0f + 20.0f, 10.0f, 305.0f}},
        // Along a bucket border, level.
        {{kLeafMinX + kBucket * 10.0f, 22.0f, -50.0f}, {kLeafMinX + kBucket * 10.0f, 22.0f, 1100.0f}},
        // Across the leaf border and the middle of the square.
        {{-1100.0f, 20.0f, 510.0f}, {50.0f, 20.0f, 610.0f}},
        // Corner to corner: the whole leaf.
        {{-1050.0f, 80.0f, -30.0f}, {30.0f, 0.0f, 1050.0f}},
        // Through the stack, and ending inside one of its boxes.
        {{-520.0f, 45.0f, 480.0f}, {-480.0f, 45.0f, 520.0f}},
        {{-500.0f, 300.0f, 500.0f}, {-500.0f, 61.0f, 500.0f}},
        // Starting outside the square.
        {{-6000.0f, 10.0f, 300.0f}, {-600.0f, 10.0f, 300.0f}},
    };
    for (const auto& [start, end] : segments) {
        ExpectPicks(start, end);
    }
}

TEST_F(IndexTest, APickTestsOnlyTheItemsNearItsSegment) {
    const int before = m_Manager->GetCounters().rayBoxTests;
    Pick({-700.0f, 500.0f, 200.0f}, {-700.0f, -100.0f, 200.0f});
    const int tests = m_Manager->GetCounters().rayBoxTests - before;
    int picked = 0;
    for (const auto& item : m_Items) {
        picked += item->picks;
    }
    ASSERT_GT(picked, 0);
    // The leaf and its ancestors hold over 1500 items; a bucket a few.
    EXPECT_GE(tests, 2 * picked);
    EXPECT_LT(tests, 40);
}

TEST_F(IndexTest, AnItemIsFoundWhereItsReportedBoxStands) {
    Item* moved = m_Items[100].get();
    const Box from = moved->GetBoundingBox();
    const Vec3 was{(from.min.x + from.max.x) * 0.5f, 0.0f, (from.min.z + from.max.z) * 0.5f};
    // Within its leaf, many buckets away, without a VerifyNodePlacement.
    moved->SetBox(BoxAround(-200.0f, 900.0f, 850.0f, 4.0f));
    Pick({was.x, 1500.0f, was.z}, {was.x, -100.0f, was.z});
    EXPECT_EQ(moved->picks, 0);
    Pick({-200.0f, 1500.0f, 850.0f}, {-200.0f, -100.0f, 850.0f});
    EXPECT_EQ(moved->picks, 1);
    // Moved back and verified, after many reports in between.
    for (int k = 0; k < 5000; ++k) {
        m_Items[static_cast<std::size_t>(k % 1600)]->SetBox(
            m_Items[static_cast<std::size_t>(k % 1600)]->GetBoundingBox());
    }
    moved->SetBox(from);
    m_Tree->VerifyNodePlacement(moved);
    ExpectPicks({was.x, 1500.0f, was.z}, {was.x, -100.0f, was.z});
    ExpectPicks({-200.0f, 1500.0f, 850.0f}, {-200.0f, -100.0f, 850.0f});
}

TEST_F(IndexTest, HandlersMayRemoveAndFileItemsDuringThePick) {
    // Three boxes of the stack, filed in this order, on one downward pick.
    Item* first = m_Items[m_Items.size() - 30].get();
    Item* second = m_Items[m_Items.size() - 29].get();
    Item* third = m_Items[m_Items.size() - 28].get();
    Item* filed = nullptr;
    first->onPick = [&] {
        m_Tree->RemoveNode(second);
        filed = MakeItem(BoxAround(-500.0f, 5.0f, 500.0f, 1.0f));
        m_Tree->InsertNode(filed);
    };
    Pick({-500.0f, 1000.0f, 500.0f}, {-500.0f, -100.0f, 500.0f});
    EXPECT_EQ(first->picks, 1);
    EXPECT_EQ(second->picks, 0);
    EXPECT_EQ(third->picks, 1);
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(filed->picks, 0);
    first->onPick = nullptr;
    Pick({-500.0f, 1000.0f, 500.0f}, {-500.0f, -100.0f, 500.0f});
    EXPECT_EQ(second->picks, 0);
    EXPECT_EQ(filed->picks, 1);
}

TEST_F(IndexTest, AnItemFiledTwiceIsPickedOncePerFiling) {
    Item* twice = m_Items[200].get();
    const Box box = twice->GetBoundingBox();
    const Vec3 at{(box.min.x + box.max.x) * 0.5f, 0.0f, (box.min.z + box.max.z) * 0.5f};
    m_Tree->InsertNode(twice);
    Pick({at.x, 1000.0f, at.z}, {at.x, -100.0f, at.z});
    EXPECT_EQ(twice->picks, 2);
    m_Tree->RemoveNode(twice);
    Pick({at.x, 1000.0f, at.z}, {at.x, -100.0f, at.z});
    EXPECT_EQ(twice->picks, 1);
    m_Tree->RemoveNode(twice);
    Pick({at.x, 1000.0f, at.z}, {at.x, -100.0f, at.z});
    EXPECT_EQ(twice->picks, 0);
}

TEST_F(IndexTest, PicksAlwaysTestBoxesThatAreNotFinite) {
    // A box the probes cannot place: tested by every pick of its cell, as
    // every box was.
    Item* odd = MakeItem(BoxAround(-800.0f, 10.0f, 800.0f, 5.0f));
    m_Tree->InsertNode(odd);
    const int before = m_Manager->GetCounters().rayBoxTests;
    odd->SetBox({{-805.0f, std::numeric_limits<float>::quiet_NaN(), 795.0f}, {-795.0f, 15.0f, 805.0f}});
    Pick({-100.0f, 1000.0f, 100.0f}, {-100.0f, -100.0f, 100.0f});
    Pick({-100.0f, 1000.0f, 100.0f}, {-100.0f, -100.0f, 100.0f});
    // Each pick tests it at least once, beside its neighbours.
    EXPECT_GE(m_Manager->GetCounters().rayBoxTests - before, 2);
    const int withOdd = m_Manager->GetCounters().rayBoxTests;
    odd->SetBox(BoxAround(-800.0f, 10.0f, 800.0f, 5.0f));
    Pick({-100.0f, 1000.0f, 100.0f}, {-100.0f, -100.0f, 100.0f});
    const int withoutOdd = m_Manager->GetCounters().rayBoxTests;
    Pick({-100.0f, 1000.0f, 100.0f}, {-100.0f, -100.0f, 100.0f});
    EXPECT_EQ(m_Manager->GetCounters().rayBoxTests - withoutOdd, withoutOdd - withOdd);
}

}  // namespace
}  // namespace spt_test
