/*
 * Checks how the GUI manager keeps its objects: sharing by name, counting, removal by reset or by
 * context, and the statistics page. Most tests use pictures on a small target, made through the
 * fixture with one shared material. The context test also drives the root, because unloading only
 * takes effect at the root's next update. The last test opens a wide screen of its own to check
 * the scaling from design units to pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/DebugText/DebugText.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/gui/tests/GuiTestSupport.h"

namespace gui_test {
namespace {

using Tamber::tbInstance;
using Tamber::GUI::tbIPicture;

// Pictures are made with the material "White", so SetUp has to create it before any test calls
// Create.
class GuiManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Session.Ready());
        m_Session.CreateScreenMaterial(L"White", L"Textures\\White.tga");
    }
    tbIPicture* Create(const std::wstring& name) {
        return m_Session.Gui()->CreatePicture(name, L"White", 0, nullptr);
    }
    // The names come in list order, which the context test relies on when it compares the
    // survivors.
    std::vector<std::wstring> PictureNames() const {
        std::vector<std::wstring> names;
        for (const Tamber::tbIProcess* process : m_Session.Gui()->GetPictureList().Snapshot()) {
            names.push_back(process->GetName());
        }
        return names;
    }

    ScratchData m_Data;
    GuiSession m_Session{64, 64};
};

TEST_F(GuiManagerTest, ASecondPictureOfANameIsTheFirstAndStillCounts) {
    tbIPicture* first = Create(L"Bar");
    EXPECT_EQ(Create(L"Bar"), first);
    EXPECT_EQ(m_Session.Gui()->GetPicture(L"Bar"), first);
    EXPECT_EQ(m_Session.Gui()->GetPicture(L"Nothing"), nullptr);
    // The statistic counts requests, not objects: two calls for "Bar" give 2 although there is one
    // picture. Destroying that picture takes off one, so 1 remains with no picture left.
    EXPECT_EQ(m_Session.Statistics().pictures, 2);
    EXPECT_EQ(m_Session.Gui()->DestroyPicture(first, 0), 1);
    EXPECT_EQ(m_Session.Gui()->GetPicture(L"Bar"), nullptr);
    EXPECT_EQ(m_Session.Statistics().pictures, 1);
}

TEST_F(GuiManagerTest, ResetEmptiesTheListsAndKeepsTheCreators) {
    // An instance is made as well, so that the instance count has something to lose in the reset.
    Create(L"One")->CreateInstance(L"One Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    Create(L"Two");
    EXPECT_EQ(m_Session.Gui()->Reset(), 1);
    EXPECT_TRUE(PictureNames().empty());
    EXPECT_EQ(m_Session.Gui()->GetCurrentMenu(), nullptr);
    EXPECT_EQ(m_Session.Statistics().pictureInstances, 0);
    // The manager can still make pictures after a reset, without being initialised again.
    EXPECT_NE(Create(L"Three"), nullptr);
}

TEST_F(GuiManagerTest, UnloadingAContextDeletesItsObjectsAtTheRootsNextUpdate) {
    Tamber::Tamber* root = m_Session.Root();
    // An object belongs to the context that is current when it is made: A and C to "Level", B and
    // D to "Menu". Taking turns puts the doomed pictures between the kept ones in the list.
    root->SetContext(L"Level");
    Create(L"A");
    root->SetContext(L"Menu");
    Create(L"B");
    root->SetContext(L"Level");
    Create(L"C");
    root->SetContext(L"Menu");
    Create(L"D");
    // UnloadContext works on the current context, so "Level" has to be current again before the
    // call.
    root->SetContext(L"Level");
    EXPECT_EQ(m_Session.Gui()->UnloadContext(), 1);
    // Nothing is gone yet: the four pictures stay listed until the root updates, which removes A
    // and C and leaves B and D in order.
    EXPECT_EQ(PictureNames().size(), 4u);
    root->Update();
    EXPECT_EQ(PictureNames(), (std::vector<std::wstring>{L"B", L"D"}));
}

TEST_F(GuiManagerTest, ControlsGoWithTheOtherObjectsOnReset) {
    tbGUIManager* gui = m_Session.Gui();
    ASSERT_NE(gui->CreateButton(L"Options", 0, nullptr), nullptr);
    ASSERT_NE(gui->CreateSlider(L"Volume", 10.0f, 2.0f, 0, nullptr), nullptr);
    ASSERT_NE(gui->CreateList(L"Tracks", 0, nullptr), nullptr);
    ASSERT_NE(gui->CreateRadioButton(L"Mode", 0, nullptr), nullptr);
    gui->Reset();
    EXPECT_EQ(gui->GetButton(L"Options"), nullptr);
    EXPECT_EQ(gui->GetSlider(L"Volume"), nullptr);
    EXPECT_EQ(gui->GetList(L"Tracks"), nullptr);
    EXPECT_EQ(gui->GetRadioButton(L"Mode"), nullptr);
}

TEST_F(GuiManagerTest, TheStatisticsPageClearsTheFrameCountersAndPrintsEveryLine) {
    tbIPicture* picture = Create(L"Counted");
    tbInstance* instance = picture->CreateInstance(L"Counted Instance", {}, {64.0f, 64.0f, 0.0f}, {}, 1);
    m_Session.DrawFrame({instance});
    tbGUIManager::tbGUIStatistics& page = m_Session.Statistics();
    EXPECT_EQ(page.pictureRenderCalls, 1);
    EXPECT_EQ(page.Reset(), 1);
    // The counters of a frame go back to 0, while the totals of existing pictures and instances
    // are kept.
    EXPECT_EQ(page.picturesRendered, 0);
    EXPECT_EQ(page.pictureInstancesRendered, 0);
    EXPECT_EQ(page.pictureRenderCalls, 0);
    EXPECT_EQ(page.pictureTrianglesRendered, 0);
    EXPECT_EQ(page.pictures, 1);
    EXPECT_EQ(page.pictureInstances, 1);

    std::vector<std::pair<std::wstring, int>> lines;
    // The sink writes into the local `lines`, so the previous sink must be put back before that
    // vector goes out of scope.
    const Tamber::tbDebugTextSink previous =
        Tamber::SetDebugTextSink([&lines](std::wstring_view text, int y) { lines.emplace_back(text, y); });
    page.Print();
    Tamber::SetDebugTextSink(previous);
    const std::vector<std::pair<std::wstring, int>> expected = {
        {L"******************** GUI Statistics ********************", 50},
        {L"Pictures Total: 1", 260},
        {L"Picture Instances Total: 1", 280},
        {L"Pictures Rendered : 0", 300},
        {L"Picture Instances Rendered: 0", 320},
        {L"Picture Render Calls: 0", 340},
        {L"Picture Triangles Rendered: 0", 360},
        {L"Picture Rays Collided: 0", 380},
        {L"Picture Intersect Ray Triangle Tests: 0", 400},
    };
    // Text, height and order all have to match; after the heading at 50 the lines run from 260 in
    // steps of 20.
    EXPECT_EQ(lines, expected);
}

TEST(GuiScreenTest, AnInstanceOnAWideScreenIsPlacedAndSizedInPixels) {
    ScratchData data;
    GuiSession session(1920, 1080);
    ASSERT_TRUE(session.Ready());
    session.CreateScreenMaterial(L"White", L"Textures\\White.tga");
    tbInstance* instance =
        session.Gui()
            ->CreatePicture(L"Badge", L"White", 0, nullptr)
            ->CreateInstance(L"Badge Instance", {1000.0f, 895.0f, 7.0f}, {56.0f, 80.0f, 3.0f}, {}, 0);
    // Across, 1920 / 1280 = 1.5 turns 1000 into 1500 and 56 into 84. Down, 1080 / 1024 = 1.0546875
    // turns 895 into 943.9453 and 80 into 84.375. The depths 7 and 3 both come out as 1.
    EXPECT_FLOAT_EQ(instance->GetPosition().x, 1500.0f);
    EXPECT_FLOAT_EQ(instance->GetPosition().y, 943.9453f);
    EXPECT_FLOAT_EQ(instance->GetPosition().z, 1.0f);
    EXPECT_FLOAT_EQ(instance->GetScale().x, 84.0f);
    EXPECT_FLOAT_EQ(instance->GetScale().y, 84.375f);
    EXPECT_FLOAT_EQ(instance->GetScale().z, 1.0f);
}

}  // namespace
}  // namespace gui_test
