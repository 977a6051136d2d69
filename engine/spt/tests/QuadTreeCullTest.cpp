/*
 * Checks what a quad tree culls, draws and counts over whole frames, driven through the manager's
 * Update and Render. Each test files items in a tree, runs frames and compares the items' render
 * counts, the cells' culled flags or the shared counters with values worked out by hand or from
 * the camera's own frustum test. An armed entry becomes active only at the next Update, so the
 * first frame draws nothing and most expectations start from the second.
 */
#include <set>
#include <string>

#include "engine/core/DebugText/DebugText.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/spt/tests/SptFixture.h"

namespace spt_test {
namespace {

using Tamber::SPT::tbQuadTree;
using Tamber::SPT::tbQuadTreeCell;

// Items on a grid over the whole square, some larger than a leaf, some
// across cell borders, some high above the cells, every seventh disabled.
std::vector<Box> SceneBoxes() {
    std::vector<Box> boxes;
    for (int z = 0; z < 16; ++z) {
        for (int x = 0; x < 16; ++x) {
            // Centres run from -3800 to -3800 + 507.5 * 15 = 3812.5 on both axes, giving 256 grid
            // boxes.
            const float cx = -3800.0f + 507.5f * static_cast<float>(x);
            const float cz = -3800.0f + 507.5f * static_cast<float>(z);
            // Half sizes cycle through 5, 35, 65, 95 and 125; x = 1, z = 0 gives 3 % 5 = 3, so 95.
            const float half = 5.0f + 30.0f * static_cast<float>((x * 3 + z) % 5);
            boxes.push_back(BoxAround(cx, static_cast<float>((x + z) % 4) * 100.0f, cz, half));
        }
    }
    boxes.push_back(BoxAround(0.0f, 50.0f, 0.0f, 40.0f));
    boxes.push_back(BoxAround(-2030.0f, 50.0f, 1000.0f, 40.0f));
    // These two span y 4900 to 5100. Cells are chosen by x and z alone, so the boxes are filed in
    // cells far below them, and the pose at y 4500 looking up sees them while those cells are
    // culled.
    boxes.push_back(BoxAround(300.0f, 5000.0f, 300.0f, 100.0f));
    boxes.push_back(BoxAround(-300.0f, 5000.0f, 1300.0f, 100.0f));
    return boxes;
}

struct Pose {
    const char* label;
    Vec3 position;
    // Yaw, pitch, roll in radians.
    Vec3 rotation;
    // Whether some but not all of the scene is drawn, and whether some item
    // whose box is seen stays undrawn because its cell is culled.
    bool drawsSome;
    bool cellHidesSome;
};

// Yaw 0 faces +z, 0.785398 is an eighth of a turn and 3.14159 a half turn, which puts the scene
// behind a camera at z -5000. Positive pitch looks down, negative up.
const Pose kPoses[] = {
    {"at the centre facing +z", {0.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true, false},
    {"in a corner facing the middle", {-3900.0f, 300.0f, -3900.0f}, {0.785398f, 0.2f, 0.0f}, true, false},
    {"looking down from above", {0.0f, 1500.0f, 0.0f}, {0.0f, 1.2f, 0.0f}, true, false},
    {"turned and rolled", {1200.0f, 80.0f, -600.0f}, {-2.0f, 0.05f, 0.4f}, true, false},
    {"outside facing away", {0.0f, 100.0f, -5000.0f}, {3.14159f, 0.0f, 0.0f}, false, false},
    {"above the cells looking up", {0.0f, 4500.0f, 500.0f}, {0.0f, -1.2f, 0.0f}, false, true},
};

TEST_F(SptTest, RenderDrawsTheEnabledItemsInFrustumInUnculledCells) {
    tbQuadTree* tree = MakeLevelTree();
    Tamber::tbICamera* camera = MakeCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera(), camera);
    int index = 0;
    for (const Box& box : SceneBoxes()) {
        Item* item = MakeItem(box);
        // Disables items 3, 10, 17 and so on up to 255. The four boxes added after the grid have
        // indices 256 to 259 and stay enabled, which the hidden-by-cell check needs for the two
        // high ones.
        item->SetEnabled(index++ % 7 == 3 ? 0 : 1);
        tree->InsertNode(item);
    }
    // The first frame arms the render that the second frame draws.
    RunFrame();
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.label);
        camera->SetPosition(pose.position);
        camera->SetRotation(pose.rotation);
        // Cleared for each pose, so an item's count is 0 or 1 for this frame alone.
        ClearCounts();
        RunFrame();

        int drawn = 0;
        bool hiddenByCell = false;
        for (const auto& item : m_Items) {
            const tbQuadTreeCell* cell = tree->GetItemCell(item.get());
            // InsertNode returns 1 even for a box outside the root cell, so this is what proves
            // the item was filed.
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->culled, camera->IsBoxInFrustum(cell->box) ? 0 : 1);
            const bool enabledAndSeen =
                item->GetEnabled() != 0 && camera->IsBoxInFrustum(item->GetBoundingBox());
            hiddenByCell = hiddenByCell || (enabledAndSeen && cell->culled != 0);
            EXPECT_EQ(item->renders, enabledAndSeen && cell->culled == 0 ? 1 : 0);
            drawn += item->renders;
        }
        // False stands for nothing drawn as well as for everything drawn; the check on each item
        // above tells them apart.
        EXPECT_EQ(drawn > 0 && drawn < static_cast<int>(m_Items.size()), pose.drawsSome);
        EXPECT_EQ(hiddenByCell, pose.cellHidesSome);
    }
}

TEST_F(SptTest, DrawingStartsTheFrameAfterTheFirstCull) {
    tbQuadTree* tree = MakeLevelTree();
    MakeCamera();
    Item* item = MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f));
    tree->InsertNode(item);
    RunFrame();
    EXPECT_EQ(item->renders, 0);
    // The cull already ran in the first frame; only the drawing lags by one.
    EXPECT_EQ(m_Manager->GetCounters().treesCulled, 1);
    RunFrame();
    EXPECT_EQ(item->renders, 1);
    RunFrame();
    EXPECT_EQ(item->renders, 2);
}

TEST_F(SptTest, BothStereoEyesDrawFromOneCull) {
    tbQuadTree* tree = MakeLevelTree();
    MakeCamera();
    Item* item = MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f));
    tree->InsertNode(item);
    for (int frame = 0; frame < 3; ++frame) {
        m_World.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        m_Manager->Update(0);
        for (int eye = 0; eye < 2; ++eye) {
            if (eye == 1) {
                // Makes active the render armed while the first eye was drawn. No cull is armed
                // between the eyes, so none runs again.
                m_Manager->Update(0);
            }
            m_World.Fire(Tamber::Events::kRender);
            m_Manager->Render(0);
        }
    }
    // Frame 0 draws the second eye only; frames 1 and 2 draw both.
    EXPECT_EQ(item->renders, 5);
    // Six Updates but three culls, one for each kApplyQueuedAndUpdate fired on m_World. The
    // renders above add up as 1 + 2 + 2.
    EXPECT_EQ(m_Manager->GetCounters().treesCulled, 3);
}

TEST_F(SptTest, AnUnarmedFrameRunsNothing) {
    tbQuadTree* tree = MakeLevelTree();
    MakeCamera();
    Item* item = MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f));
    tree->InsertNode(item);
    RunFrame();
    RunFrame();
    // The render the last frame armed.
    m_Manager->Update(0);
    m_Manager->Render(0);
    // Taken after the leftover render has run, so any later change would come from the unarmed
    // frame.
    const Tamber::SPT::tbSPTCounters before = m_Manager->GetCounters();
    const int renders = item->renders;
    EXPECT_EQ(renders, 2);
    m_Manager->Update(0);
    m_Manager->Render(0);
    EXPECT_TRUE(m_Manager->GetActiveEntries().empty());
    EXPECT_EQ(m_Manager->GetCounters().treesCulled, before.treesCulled);
    EXPECT_EQ(m_Manager->GetCounters().cellsCulled, before.cellsCulled);
    EXPECT_EQ(item->renders, renders);
    // Both entries stay owned by the manager for the next frame.
    EXPECT_EQ(m_Manager->GetOwnedEntryCount(), 2u);
}

TEST_F(SptTest, WithoutActiveCameraNothingIsDrawn) {
    tbQuadTree* tree = MakeLevelTree();
    MakeCamera();
    // The item stands where the other tests see it drawn, so the missing camera is the only reason
    // it is not.
    Tamber::Camera::tbCameraManager::GetInstance()->SetActiveCamera(nullptr);
    Item* item = MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f));
    tree->InsertNode(item);
    RunFrame();
    RunFrame();
    EXPECT_EQ(item->renders, 0);
    EXPECT_EQ(tree->GetRoot()->culled, 1);
    EXPECT_EQ(tree->GetLeaf(4, 4)->culled, 1);
    EXPECT_EQ(m_Manager->GetCounters().nodesRendered, 0);
}

TEST_F(SptTest, CountersFollowCullAndRender) {
    tbQuadTree* tree = MakeLevelTree();
    MakeCamera();
    // Two in one visible leaf, one disabled; one behind the camera.
    Item* seen = MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f));
    Item* disabled = MakeItem(BoxAround(20.0f, 100.0f, 520.0f, 10.0f));
    disabled->SetEnabled(0);
    Item* behind = MakeItem(BoxAround(500.0f, 100.0f, -3500.0f, 10.0f));
    for (Item* item : {seen, disabled, behind}) {
        tree->InsertNode(item);
    }
    RunFrame();
    RunFrame();
    const Tamber::SPT::tbSPTCounters& counters = m_Manager->GetCounters();
    EXPECT_EQ(counters.treesCulled, 2);
    // Two culls of 85 cells each: 1 + 4 + 16 + 64 over four levels.
    EXPECT_EQ(counters.cellsCulled, 2 * 85);
    // Only the second frame renders. It looks at the seen and the disabled item but draws just the
    // first; the third item's cell is culled, so it is not looked at.
    EXPECT_EQ(counters.nodesCulled, 2);
    EXPECT_EQ(counters.nodesRendered, 1);
    EXPECT_EQ(seen->renders, 1);
}

TEST_F(SptTest, StatisticsPagePrintsTheCounters) {
    auto* statistics = Tamber::Statistics::tbStatisticsManager::GetInstance();
    const std::size_t pages = statistics->GetPageCount();
    m_Manager->Initialize();
    ASSERT_EQ(statistics->GetPageCount(), pages + 1);
    tbQuadTree* tree = MakeLevelTree();
    MakeCamera();
    tree->InsertNode(MakeItem(BoxAround(0.0f, 100.0f, 500.0f, 10.0f)));
    RunFrame();
    RunFrame();
    // Along the item's foot, below its box: tested once, missed.
    m_Root->SetPickRay({0.0f, 0.0f, 495.0f}, {0.0f, 0.0f, 505.0f});
    m_World.Fire(Tamber::Events::kPick);

    std::vector<std::pair<std::wstring, int>> lines;
    Tamber::tbDebugTextSink previous = Tamber::SetDebugTextSink(
        [&lines](std::wstring_view text, int y) { lines.emplace_back(std::wstring(text), y); });
    // Pages are indexed from 0, so the old count is the index of the page just added.
    Tamber::tbIStatistics* page = statistics->GetPage(pages);
    page->Print();
    page->Reset();
    page->Print();
    // The sink writes into the local `lines`, so it must be replaced before the test returns.
    Tamber::SetDebugTextSink(previous);

    const std::vector<std::pair<std::wstring, int>> expected = {
        {L"******************** SPT Statistics ********************", 50},
        {L"QuadTrees Culled: 2", 100},
        {L"QuadTree Cells Culled: 170", 120},
        {L"QuadTree Nodes Culled: 1", 140},
        {L"QuadTree Nodes Rendered: 1", 160},
        {L"iQuadTree Rays Collided: 1", 180},
        {L"QuadTree Intersect Ray BoundingBox Tests: 1", 200},
        {L"QuadTree Nodes Collided: 0", 220},
    };
    ASSERT_EQ(lines.size(), 16u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]);
    }
    EXPECT_EQ(lines[9].first, L"QuadTrees Culled: 0");
    EXPECT_EQ(lines[15].first, L"QuadTree Nodes Collided: 0");
}

}  // namespace
}  // namespace spt_test
