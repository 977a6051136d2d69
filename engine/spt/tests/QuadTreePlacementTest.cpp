/*
 * Checks the shape of the cells a quad tree builds and which cell an item is filed in as it is
 * inserted, moved, removed and inserted again. An item's place is held twice, as a record that
 * GetItemCell reads and as an entry in the cell's list, and the tests look at both because a
 * removal clears only the list. InsertNode has to come before VerifyNodePlacement or RemoveNode,
 * which end in a fatal message for an item the tree has no record of; CaptureFatalMessage turns
 * that into a string to compare.
 */
#include <algorithm>
#include <string>

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/spt/QuadTree/QuadTreeDesc.h"
#include "engine/spt/tests/SptFixture.h"
#include "platform/os/Fatal.h"

namespace spt_test {
namespace {

using Tamber::SPT::tbQuadTree;
using Tamber::SPT::tbQuadTreeCell;

// Counts instead of searching, so an item filed twice shows as 2; a found flag would hide that.
int Listed(const tbQuadTreeCell* cell, const Tamber::tbINode* item) {
    return static_cast<int>(std::count(cell->items.begin(), cell->items.end(), item));
}

// Counts cells up the parent links, so the root is depth 1 and a leaf of the four-level tree is
// depth 4. The cell must not be null.
int Depth(const tbQuadTreeCell* cell) {
    int depth = 1;
    for (; cell->parent != nullptr; cell = cell->parent) {
        ++depth;
    }
    return depth;
}

void ExpectBox(const Box& box, const Box& expected) {
    EXPECT_FLOAT_EQ(box.min.x, expected.min.x);
    EXPECT_FLOAT_EQ(box.min.y, expected.min.y);
    EXPECT_FLOAT_EQ(box.min.z, expected.min.z);
    EXPECT_FLOAT_EQ(box.max.x, expected.max.x);
    EXPECT_FLOAT_EQ(box.max.y, expected.max.y);
    EXPECT_FLOAT_EQ(box.max.z, expected.max.z);
}

TEST_F(SptTest, LevelTreeHasEightLeavesPerSideOf1015) {
    tbQuadTree* tree = MakeLevelTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetName(), L"QuadTree Level 1");
    EXPECT_EQ(tree->GetCellsPerSide(), 8);
    // Four levels give 1 + 4 + 16 + 64 = 85 cells and 2 * 2 * 2 = 8 leaves per side, each 8120 / 8
    // = 1015 wide. Height is not divided: a leaf spans the same -200 .. 1800 as the root.
    EXPECT_EQ(tree->GetCellCount(), 85);
    ExpectBox(tree->GetRoot()->box, {{-4060.0f, -200.0f, -4060.0f}, {4060.0f, 1800.0f, 4060.0f}});
    for (int z = 0; z < 8; ++z) {
        for (int x = 0; x < 8; ++x) {
            const tbQuadTreeCell* leaf = tree->GetLeaf(x, z);
            ASSERT_NE(leaf, nullptr);
            EXPECT_TRUE(leaf->IsLeaf());
            EXPECT_EQ(Depth(leaf), 4);
            const float minX = -4060.0f + 1015.0f * static_cast<float>(x);
            const float minZ = -4060.0f + 1015.0f * static_cast<float>(z);
            ExpectBox(leaf->box, {{minX, -200.0f, minZ}, {minX + 1015.0f, 1800.0f, minZ + 1015.0f}});
        }
    }
    EXPECT_EQ(tree->GetLeaf(8, 0), nullptr);
    EXPECT_EQ(tree->GetLeaf(0, -1), nullptr);
    // Children run (low x, low z), (high x, low z), (low x, high z), (high x, high z).
    const tbQuadTreeCell* root = tree->GetRoot();
    EXPECT_FLOAT_EQ(root->children[1]->box.min.x, 0.0f);
    EXPECT_FLOAT_EQ(root->children[1]->box.max.z, 0.0f);
    EXPECT_FLOAT_EQ(root->children[2]->box.max.x, 0.0f);
    EXPECT_FLOAT_EQ(root->children[2]->box.min.z, 0.0f);
    EXPECT_EQ(tree->GetLeaf(7, 7)->parent->parent->parent, root);
    EXPECT_EQ(tree->GetLeaf(7, 7)->parent->parent, root->children[3].get());
}

TEST_F(SptTest, OriginMovesTheSquare) {
    const float origin[2] = {1000.0f, -500.0f};
    auto* tree =
        dynamic_cast<tbQuadTree*>(m_Manager->CreateQuadTree(L"Off", 2, 400, 200, origin, 0, nullptr));
    ASSERT_NE(tree, nullptr);
    // The origin is the centre of the square, given as x, then z: 1000 plus or minus 200 gives 800
    // .. 1200, and -500 plus or minus 100 gives -600 .. -400.
    ExpectBox(tree->GetRoot()->box, {{800.0f, -200.0f, -600.0f}, {1200.0f, 1800.0f, -400.0f}});
    ExpectBox(tree->GetLeaf(1, 0)->box, {{1000.0f, -200.0f, -600.0f}, {1200.0f, 1800.0f, -500.0f}});
}

TEST_F(SptTest, DeferredCreationKeepsTheOriginValues) {
    {
        // The array goes out of scope before the root's update builds the tree, so the request has
        // to keep the two values; a kept pointer would dangle.
        const float origin[2] = {300.0f, 700.0f};
        EXPECT_EQ(m_Manager->CreateQuadTree(L"Later", 3, 100, 100, origin, 1, nullptr), nullptr);
    }
    m_Root->Update();
    auto* tree = dynamic_cast<tbQuadTree*>(m_Manager->FindQuadTree(L"Later"));
    ASSERT_NE(tree, nullptr);
    ExpectBox(tree->GetRoot()->box, {{250.0f, -200.0f, 650.0f}, {350.0f, 1800.0f, 750.0f}});
    EXPECT_EQ(tree->GetCellCount(), 21);
}

TEST_F(SptTest, ConstructorWithoutDescIsFatal) {
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { tbQuadTree tree(nullptr); }),
              "QuadTree constructor error");
}

// One box and where it should be filed. The x and z indices are compared only when x is not
// negative, so a case for an inner cell or for no cell leaves them at -1.
struct Placement {
    const char* label;
    Box box;
    // The expected cell: -1 for none; otherwise the depth and, for a leaf,
    // its indices (for other depths the cell that contains the box centre).
    int depth;
    int x;
    int z;
};

// Boxes may overhang a cell by 0.001 on x and z and still count as inside. Floats near 4060 lie
// 1/4096, about 0.00024, apart, so overhangs of 0.0005 and 0.002 both survive rounding and fall on
// their own side of that limit. An overhang of 0.002 at the inner border still fits the parent; at
// the outer border it fits nothing, since the root ends there too. Height plays no part: the box
// at y 9000 goes to leaf (6, 6), as (2500 + 4060) / 1015 = 6.46.
const Placement kPlacements[] = {
    {"inside one leaf", BoxAround(-3500.0f, 0.0f, 1600.0f, 20.0f), 4, 0, 5},
    {"across the x = 0 line", BoxAround(0.0f, 0.0f, 1200.0f, 5.0f), 1, -1, -1},
    {"overhanging a leaf by 0.0005", {{-4060.0005f, 0.0f, -4000.0f}, {-3045.0f, 10.0f, -3100.0f}}, 4, 0, 0},
    {"overhanging a leaf's inner border by 0.0005",
     {{-3500.0f, 0.0f, -4000.0f}, {-3044.9995f, 10.0f, -3100.0f}},
     4,
     0,
     0},
    {"overhanging a leaf's inner border by 0.002, filed in the parent",
     {{-3500.0f, 0.0f, -4000.0f}, {-3044.998f, 10.0f, -3100.0f}},
     3,
     -1,
     -1},
    {"overhanging the square by 0.002",
     {{-4060.002f, 0.0f, -4000.0f}, {-3045.0f, 10.0f, -3100.0f}},
     -1,
     -1,
     -1},
    {"across a leaf border inside a level-3 cell", BoxAround(-3045.0f, 0.0f, -3500.0f, 10.0f), 3, -1, -1},
    {"across a level-3 border inside a level-2 cell", BoxAround(-2030.0f, 0.0f, -3500.0f, 10.0f), 2, -1, -1},
    {"high above the cells", BoxAround(2500.0f, 9000.0f, 2500.0f, 10.0f), 4, 6, 6},
    {"leaving the square", BoxAround(4055.0f, 0.0f, 0.0f, 10.0f), -1, -1, -1},
    {"wholly outside", BoxAround(9000.0f, 0.0f, 9000.0f, 10.0f), -1, -1, -1},
};

TEST_F(SptTest, InsertNodeFilesInTheDeepestCellHoldingTheBox) {
    tbQuadTree* tree = MakeLevelTree();
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.label);
        Item* item = MakeItem(placement.box);
        // InsertNode returns 1 even for a box that no cell holds, so its result does not tell
        // whether the item was filed; GetItemCell does.
        EXPECT_EQ(tree->InsertNode(item), 1);
        const tbQuadTreeCell* cell = tree->GetItemCell(item);
        if (placement.depth < 0) {
            EXPECT_EQ(cell, nullptr);
            EXPECT_EQ(tree->FindCell(placement.box), nullptr);
            continue;
        }
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Depth(cell), placement.depth);
        if (placement.x >= 0) {
            EXPECT_EQ(cell, tree->GetLeaf(placement.x, placement.z));
        }
        // Deepest is shown from both sides: the box fits the cell and fits none of its children. A
        // leaf's children are null and are skipped.
        EXPECT_TRUE(Tamber::BoxContainsXZ(placement.box, cell->box, 0.001f));
        for (const auto& child : cell->children) {
            if (child != nullptr) {
                EXPECT_FALSE(Tamber::BoxContainsXZ(placement.box, child->box, 0.001f));
            }
        }
        EXPECT_EQ(Listed(cell, item), 1);
    }
}

TEST_F(SptTest, VerifyNodePlacementRefilesAMovedNode) {
    tbQuadTree* tree = MakeLevelTree();
    Item* item = MakeItem(BoxAround(-3500.0f, 0.0f, -3500.0f, 10.0f));
    Item* neighbour = MakeItem(BoxAround(-3400.0f, 0.0f, -3400.0f, 10.0f));
    tree->InsertNode(neighbour);
    tree->InsertNode(item);
    const tbQuadTreeCell* first = tree->GetLeaf(0, 0);
    ASSERT_EQ(tree->GetItemCell(item), first);

    // Not moved: nothing changes.
    tree->VerifyNodePlacement(item);
    EXPECT_EQ(tree->GetItemCell(item), first);
    EXPECT_EQ(Listed(first, item), 1);

    item->SetBox(BoxAround(3500.0f, 0.0f, -3500.0f, 10.0f));
    tree->VerifyNodePlacement(item);
    const tbQuadTreeCell* second = tree->GetLeaf(7, 0);
    EXPECT_EQ(tree->GetItemCell(item), second);
    EXPECT_EQ(Listed(first, item), 0);
    EXPECT_EQ(Listed(second, item), 1);
    // The neighbour shares the old cell and must stay there, so the removal has to match the item
    // itself.
    EXPECT_EQ(Listed(first, neighbour), 1);

    // Across the middle: up to the root.
    item->SetBox(BoxAround(0.0f, 0.0f, 0.0f, 10.0f));
    tree->VerifyNodePlacement(item);
    EXPECT_EQ(tree->GetItemCell(item), tree->GetRoot());
    EXPECT_EQ(Listed(second, item), 0);

    // Out of the square: it stays where it was filed.
    item->SetBox(BoxAround(0.0f, 0.0f, 5000.0f, 10.0f));
    tree->VerifyNodePlacement(item);
    EXPECT_EQ(tree->GetItemCell(item), tree->GetRoot());
    EXPECT_EQ(Listed(tree->GetRoot(), item), 1);
}

TEST_F(SptTest, PlacementFaultsReportTheirTexts) {
    tbQuadTree* tree = MakeLevelTree();
    Item* never = MakeItem(BoxAround(100.0f, 0.0f, 100.0f, 10.0f));
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { tree->VerifyNodePlacement(never); }),
              "Node not found in VerifyNodePlacement");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { tree->RemoveNode(never); }),
              "Node not found in VerifyNodePlacement");

    Item* item = MakeItem(BoxAround(100.0f, 0.0f, 100.0f, 10.0f));
    tree->InsertNode(item);
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { tree->RemoveNode(item); }), "");
    EXPECT_EQ(Listed(tree->GetLeaf(4, 4), item), 0);
    // The first removal took the item off the list but left its record, so the second gets past
    // the record check and fails at the list, with the other text.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { tree->RemoveNode(item); }),
              "Unable to find node in branch list to delete");
    // Moving a removed node: its record still names the cell it left.
    item->SetBox(BoxAround(-3500.0f, 0.0f, 100.0f, 10.0f));
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { tree->VerifyNodePlacement(item); }),
              "Unable to find node in branch list to delete");
}

TEST_F(SptTest, ARemovedNodeCanBeInsertedAgain) {
    tbQuadTree* tree = MakeLevelTree();
    Item* item = MakeItem(BoxAround(100.0f, 0.0f, 100.0f, 10.0f));
    tree->InsertNode(item);
    tree->RemoveNode(item);
    // Between the two filings the box moves from leaf (4, 4) to leaf (0, 4), so a tree that relied
    // on the old record would list it in the wrong cell.
    item->SetBox(BoxAround(-3500.0f, 0.0f, 100.0f, 10.0f));
    tree->InsertNode(item);
    EXPECT_EQ(tree->GetItemCell(item), tree->GetLeaf(0, 4));
    EXPECT_EQ(Listed(tree->GetLeaf(0, 4), item), 1);
    EXPECT_EQ(Listed(tree->GetLeaf(4, 4), item), 0);
    tree->RemoveNode(item);
    EXPECT_EQ(Listed(tree->GetLeaf(0, 4), item), 0);
}

TEST_F(SptTest, LevelsAreHeldInsideTheSupportedRange) {
    const float origin[2] = {0.0f, 0.0f};
    auto* flat =
        dynamic_cast<tbQuadTree*>(m_Manager->CreateQuadTree(L"Flat", 0, 100, 100, origin, 0, nullptr));
    EXPECT_EQ(flat->GetLevels(), 1);
    EXPECT_EQ(flat->GetCellCount(), 1);
    EXPECT_EQ(flat->GetLeaf(0, 0), flat->GetRoot());
    auto* deep =
        dynamic_cast<tbQuadTree*>(m_Manager->CreateQuadTree(L"Deep", 40, 100, 100, origin, 0, nullptr));
    // Each level has four times the cells of the one above, so 40 levels without a bound would
    // need 4 to the power 39 leaves.
    EXPECT_EQ(deep->GetLevels(), Tamber::SPT::kMaxQuadTreeLevels);
}

}  // namespace
}  // namespace spt_test
