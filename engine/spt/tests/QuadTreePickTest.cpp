/*
 * Sends segments through a tree of 147 boxes and checks which items are picked, how often, and
 * what the manager counts meanwhile. Pick puts the ray and filter on the root, clears the items'
 * counts and fires the pick event; after that the hits are read from the items, the result from
 * the root and the test counts from the manager. The main test gets its expected hits from a plain
 * check of every item's box against the segment, so the tree's search is measured against an
 * answer that takes no account of cells.
 */
#include <algorithm>
#include <cmath>

#include "engine/spt/tests/SptFixture.h"

namespace spt_test {
namespace {

using Tamber::SPT::tbQuadTree;
using Tamber::SPT::tbQuadTreeCell;

// Items scattered over the square at several heights and sizes, three
// filed above the leaves, two invisible.
class PickTest : public SptTest {
protected:
    void SetUp() override {
        SptTest::SetUp();
        m_Tree = MakeLevelTree();
        // Items are numbered z * 12 + x. The farthest reach is 3874 + 140 = 4014 on x, so the
        // whole grid stays inside the square's border at 4060 and every box gets a cell.
        for (int z = 0; z < 12; ++z) {
            for (int x = 0; x < 12; ++x) {
                const float cx =
                    -3900.0f + 700.0f * static_cast<float>(x) + 37.0f * static_cast<float>(z % 3);
                const float cz =
                    -3900.0f + 700.0f * static_cast<float>(z) + 23.0f * static_cast<float>(x % 4);
                const float half = 20.0f + 40.0f * static_cast<float>((x + 2 * z) % 4);
                Item* item = MakeItem(BoxAround(cx, static_cast<float>((x * z) % 5) * 60.0f, cz, half));
                m_Tree->InsertNode(item);
            }
        }
        // Across the middle lines: filed in the root and in level-2 cells.
        for (const Box& box :
             {BoxAround(0.0f, 50.0f, 0.0f, 150.0f), BoxAround(-2030.0f, 100.0f, 2030.0f, 80.0f),
              BoxAround(2030.0f, 0.0f, -300.0f, 120.0f)}) {
            m_Tree->InsertNode(MakeItem(box));
        }
        // Index 5 is grid box x 5, z 0, and 77 is x 5, z 6 (6 * 12 + 5).
        m_Items[5]->SetVisible(0);
        m_Items[77]->SetVisible(0);
    }

    // Fires the pick pass for the segment with `filter`, after clearing the
    // result, as callers do.
    void Pick(const Vec3& start, const Vec3& end, int filter) {
        m_Root->SetPickResult({});
        m_Root->SetPickFilter(filter);
        m_Root->SetPickRay(start, end);
        ClearCounts();
        m_World.Fire(Tamber::Events::kPick);
    }

    tbQuadTree* m_Tree = nullptr;
};

struct Segment {
    const char* label;
    Vec3 start;
    Vec3 end;
};

// The short segment stops at (-3890, 10, -3890), inside the first grid box, which spans -3920 to
// -3880 on x and z and -20 to 20 on y. The leaf border is x = -4060 + 1015 = -3045, which two
// columns of leaves share.
const Segment kSegments[] = {
    {"corner to corner", {-4000.0f, 100.0f, -3990.0f}, {4000.0f, 50.0f, 3950.0f}},
    {"along x", {-4050.0f, 60.0f, -3877.0f}, {4050.0f, 60.0f, -3877.0f}},
    {"along z backwards", {-3200.0f, 30.0f, 4050.0f}, {-3200.0f, 30.0f, -4050.0f}},
    {"shallow diagonal", {3900.0f, 200.0f, -1000.0f}, {-3900.0f, 0.0f, 600.0f}},
    {"steep diagonal", {-100.0f, 300.0f, -3950.0f}, {400.0f, 0.0f, 3950.0f}},
    {"short, ending inside a box", {-3950.0f, 300.0f, -3950.0f}, {-3890.0f, 10.0f, -3890.0f}},
    {"starting outside the square", {-6000.0f, 120.0f, -2500.0f}, {1700.0f, 180.0f, 300.0f}},
    {"through the middle", {-500.0f, 50.0f, -500.0f}, {500.0f, 50.0f, 500.0f}},
    {"on a leaf border", {-3045.0f, 100.0f, -4000.0f}, {-3045.0f, 100.0f, 4000.0f}},
};

TEST_F(PickTest, FiresOnceOnEachVisibleItemTheSegmentCrosses) {
    for (const Segment& segment : kSegments) {
        SCOPED_TRACE(segment.label);
        Pick(segment.start, segment.end, Tamber::kPickAnyKind);
        int crossed = 0;
        for (const auto& item : m_Items) {
            const bool expected = item->GetVisible() != 0 &&
                                  SegmentCrossesBox(segment.start, segment.end, item->GetBoundingBox());
            EXPECT_EQ(item->picks, expected ? 1 : 0)
                << "box at " << item->GetBoundingBox().min.x << ", " << item->GetBoundingBox().min.z;
            crossed += expected ? 1 : 0;
        }
        // Guards against a segment that crosses nothing, for which a tree that never picks would
        // pass as well.
        EXPECT_GT(crossed, 0);
    }
}

TEST_F(PickTest, InvisibleItemsAreNeverPicked) {
    const Box hidden = m_Items[5]->GetBoundingBox();
    const Vec3 centre{(hidden.min.x + hidden.max.x) * 0.5f, (hidden.min.y + hidden.max.y) * 0.5f,
                      (hidden.min.z + hidden.max.z) * 0.5f};
    Pick({centre.x - 300.0f, centre.y, centre.z}, {centre.x + 300.0f, centre.y, centre.z},
         Tamber::kPickAnyKind);
    EXPECT_EQ(m_Items[5]->picks, 0);
    // Only visibility changes between the two equal picks, so the miss before and the hit after
    // both come from it.
    m_Items[5]->SetVisible(1);
    Pick({centre.x - 300.0f, centre.y, centre.z}, {centre.x + 300.0f, centre.y, centre.z},
         Tamber::kPickAnyKind);
    EXPECT_EQ(m_Items[5]->picks, 1);
}

TEST_F(PickTest, TheFilterReachesTheItemsUnchanged) {
    // Two items on one segment, of kinds 1 and 0.
    Item* kindOne = MakeItem(BoxAround(-3500.0f, 1000.0f, 100.0f, 10.0f));
    Item* kindZero = MakeItem(BoxAround(-3400.0f, 1000.0f, 100.0f, 10.0f));
    kindOne->pickKind = 1;
    kindZero->pickKind = 0;
    m_Tree->InsertNode(kindOne);
    m_Tree->InsertNode(kindZero);
    // The segment runs towards lower x and meets kindZero at -3400 before kindOne at -3500. Height
    // 1000 is clear of the grid, whose tops reach at most 240 + 140 = 380.
    const Vec3 start{-3300.0f, 1000.0f, 100.0f};
    const Vec3 end{-3600.0f, 1000.0f, 100.0f};

    Pick(start, end, 1);
    // Both items get the pick whatever their kind; the filter decides only which one enters the
    // result. With filter 1 the result names kindOne although kindZero is nearer the start.
    EXPECT_EQ(kindOne->picks, 1);
    EXPECT_EQ(kindZero->picks, 1);
    EXPECT_EQ(m_Root->GetPickFilter(), 1);
    EXPECT_EQ(m_Root->GetPickResult().hit, 1);
    EXPECT_EQ(m_Root->GetPickResult().entity, kindOne);

    Pick(start, end, 0);
    EXPECT_EQ(m_Root->GetPickResult().entity, kindZero);

    // Filter 2 matches neither, yet both are still picked once, and the result stays clear.
    Pick(start, end, 2);
    EXPECT_EQ(kindOne->picks + kindZero->picks, 2);
    EXPECT_EQ(m_Root->GetPickResult().hit, 0);
}

TEST_F(PickTest, AStraightDownSegmentSearchesOneLeafAndItsAncestors) {
    // Leaf (2, 5) spans x -2030 .. -1015 and z 1015 .. 2030; with its parents up to the root that
    // makes four cells, the only ones over its centre.
    const tbQuadTreeCell* leaf = m_Tree->GetLeaf(2, 5);
    int visibleOnPath = 0;
    for (const tbQuadTreeCell* cell = leaf; cell != nullptr; cell = cell->parent) {
        visibleOnPath += static_cast<int>(
            std::count_if(cell->items.begin(), cell->items.end(),
                          [](const Tamber::tbINode* item) { return item->GetVisible() != 0; }));
    }
    ASSERT_GT(visibleOnPath, 1);
    const float x = (leaf->box.min.x + leaf->box.max.x) * 0.5f;
    const float z = (leaf->box.min.z + leaf->box.max.z) * 0.5f;
    const int before = m_Manager->GetCounters().rayBoxTests;
    Pick({x, 5000.0f, z}, {x, -5000.0f, z}, Tamber::kPickAnyKind);
    // At most one test per visible item of those cells (the index leaves
    // out those far from the segment), a second for a probe hit.
    const int tests = m_Manager->GetCounters().rayBoxTests - before;
    int picked = 0;
    for (const auto& item : m_Items) {
        picked += item->picks;
    }
    EXPECT_GE(tests, 2 * picked);
    EXPECT_LE(tests, 2 * visibleOnPath);
    int outside = 0;
    for (const auto& item : m_Items) {
        const tbQuadTreeCell* cell = m_Tree->GetItemCell(item.get());
        bool onPath = false;
        for (const tbQuadTreeCell* c = leaf; c != nullptr; c = c->parent) {
            onPath = onPath || c == cell;
        }
        if (!onPath) {
            outside += item->picks;
        }
    }
    EXPECT_EQ(outside, 0);
}

TEST_F(PickTest, ASegmentBeyondTheSquareFindsNothing) {
    Pick({5000.0f, 100.0f, 5000.0f}, {6000.0f, 100.0f, 6000.0f}, Tamber::kPickAnyKind);
    for (const auto& item : m_Items) {
        EXPECT_EQ(item->picks, 0);
    }
    EXPECT_EQ(m_Root->GetPickResult().hit, 0);
}

TEST_F(PickTest, CountsRaysTestsAndCollisions) {
    // Held by value so that the pick below leaves it unchanged. raysCollided goes up once per
    // segment, nodesCollided once per item picked.
    const Tamber::SPT::tbSPTCounters before = m_Manager->GetCounters();
    const Segment& segment = kSegments[0];
    Pick(segment.start, segment.end, Tamber::kPickAnyKind);
    int picked = 0;
    for (const auto& item : m_Items) {
        picked += item->picks;
    }
    const Tamber::SPT::tbSPTCounters& after = m_Manager->GetCounters();
    EXPECT_EQ(after.raysCollided, before.raysCollided + 1);
    EXPECT_EQ(after.nodesCollided - before.nodesCollided, picked);
    EXPECT_GE(after.rayBoxTests - before.rayBoxTests, 2 * picked);
}

}  // namespace
}  // namespace spt_test
