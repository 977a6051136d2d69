/*
 * Checks menu navigation at two levels. The MenuNavigationTable tests call the free functions
 * directly with page names and points, without building a menu. The MenuNavigationTest fixture
 * builds a real menu from in-memory XML: Menu must run first, because Frame updates the menu it
 * stores. A test then writes cursor, buttons or axes into input state 0, runs frames, and reads
 * back the highlight index, the control states or the pause request. What a test writes stays in
 * force on later frames until it writes again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Button/IButton.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/MenuProcess/MenuNavigation.h"
#include "engine/gui/tests/MenuSessionSupport.h"
#include "engine/gui/tests/MenuTestSupport.h"

namespace menu_test {
namespace {

namespace nav = Tamber::GUI::MenuNavigation;

constexpr float kFrame = 1.0f / 30.0f;

TEST(MenuNavigationTable, ThePointerChoosesByTheHotRectanglesOfItsPage) {
    // Points are raw cursor positions as fractions of the screen. An index of -1 means that no hot
    // rectangle was hit.
    struct tbCase {
        const wchar_t* page;
        nav::tbPoint raw;
        int index;
    };
    // The rectangles belong to the page and are bounded in both directions. On Main.xml, y 0.25
    // hits button 0 at x 0.7 but nothing at x 0.5, and y 0.33 falls between buttons. Test/Page.xml
    // has no rectangles, so the point that hits on Main.xml misses there.
    for (const tbCase& c :
         {tbCase{L"MainMenu/Main/Main.xml", {0.7f, 0.25f}, 0},
          tbCase{L"MainMenu/Main/Main.xml", {0.7f, 0.33f}, -1},
          tbCase{L"MainMenu/Main/Main.xml", {0.7f, 0.87f}, 4},
          tbCase{L"MainMenu/Main/Main.xml", {0.5f, 0.25f}, -1},
          tbCase{L"MainMenu/Workshop/Workshop.xml", {0.48f, 0.87f}, 0},
          tbCase{L"MainMenu/Quit/Quit.xml", {0.5f, 0.55f}, 1}, tbCase{L"Test/Page.xml", {0.7f, 0.25f}, -1}}) {
        EXPECT_EQ(nav::HotIndex(c.page, nav::Corrected(c.raw)), c.index)
            << platform::os::ToUtf8(c.page) << " (" << c.raw.x << ", " << c.raw.y << ")";
    }
    // The correction shifts the point before the lookup: (0.7, 0.25) becomes about (0.702, 0.239).
    // Rectangles are therefore matched against corrected coordinates, not raw ones.
    const nav::tbPoint corrected = nav::Corrected({0.7f, 0.25f});
    EXPECT_NEAR(corrected.x, 0.702f, 0.001f);
    EXPECT_NEAR(corrected.y, 0.239f, 0.001f);
}

// The Racing and editor pause pages answer the pointer too: without it a
// player on keyboard and mouse could only resume from them.
TEST(MenuNavigationTable, ThePausePageChoosesBySectorsAndTheOptionsPageByBandsAndColumns) {
    // These points are already corrected and go straight into GamePagePick. The control count
    // matters as well as the position: on Pause.xml, (0.5, 0.4) gives 0 with five controls and -1
    // with none.
    struct tbCase {
        const wchar_t* page;
        nav::tbPoint corrected;
        int controls;
        int index;
        bool armed;
    };
    // On the options page y chooses the band and x the column: at y 0.3, x 0.5 gives 17 and x 0.67
    // gives 18, and both arm the select. The hit on 12 at y 0.7 does not arm it.
    for (const tbCase& c : {tbCase{L"GameMenu/Pause/Pause.xml", {0.5f, 0.5f}, 5, -1, false},
                            tbCase{L"GameMenu/Pause/Pause.xml", {0.5f, 0.4f}, 5, 0, false},
                            tbCase{L"GameMenu/Pause/Pause.xml", {0.6f, 0.5f}, 5, 1, false},
                            tbCase{L"GameMenu/Pause/Pause.xml", {0.5f, 0.4f}, 0, -1, false},
                            tbCase{L"GameMenu/Pause/Pause.xml", {0.9f, 0.5f}, 5, -1, false},
                            tbCase{L"GameMenu/Pause/RacingPause.xml", {0.5f, 0.29f}, 5, 0, false},
                            tbCase{L"GameMenu/Pause/RacingPause.xml", {0.31f, 0.42f}, 5, 4, false},
                            tbCase{L"GameMenu/Pause/EditorPause.xml", {0.5f, 0.3f}, 4, 0, false},
                            tbCase{L"GameMenu/Pause/EditorPause.xml", {0.5f, 0.56f}, 4, 3, false},
                            tbCase{L"GameMenu/Pause/EditorPause.xml", {0.5f, 0.34f}, 4, -1, false},
                            tbCase{L"GameMenu/Options/Options.xml", {0.5f, 0.3f}, 40, 17, true},
                            tbCase{L"GameMenu/Options/Options.xml", {0.67f, 0.3f}, 40, 18, true},
                            tbCase{L"GameMenu/Options/Options.xml", {0.5f, 0.35f}, 40, -1, false},
                            tbCase{L"GameMenu/Options/Options.xml", {0.4f, 0.7f}, 40, 12, false}}) {
        const nav::tbGamePick pick = nav::GamePagePick(c.page, c.corrected, c.controls);
        // A miss still counts as handled, so index -1 alone does not mean that the page ignores
        // the pointer.
        EXPECT_TRUE(pick.handled);
        EXPECT_EQ(pick.index, c.index)
            << platform::os::ToUtf8(c.page) << " (" << c.corrected.x << ", " << c.corrected.y << ")";
        EXPECT_EQ(pick.armSelect, c.armed);
    }
    // The point between the bands picks nothing, yet the result still lists controls 12 to 14 in
    // keep.
    EXPECT_EQ(nav::GamePagePick(L"GameMenu/Options/Options.xml", {0.5f, 0.35f}, 40).keep,
              (std::vector<int>{12, 13, 14}));
    // An index past the end becomes the last one, 7 of 3 giving 2. With no controls the result is
    // -1, so it must not be used as a subscript unchecked.
    EXPECT_EQ(nav::ClampIndex(3, 0), -1);
    EXPECT_EQ(nav::ClampIndex(7, 3), 2);
}

TEST(MenuNavigationTable, PicksRunThroughTheSceneUnderThePointer) {
    const float depth = -20.0f;
    // With a depth, the point is projected into the scene at that depth. The vertical middle of
    // the screen maps to y 0, and the right edge at depth -20 lies 20.57 from the centre.
    const nav::tbScenePoint edge = nav::PickPoint({1.0f, 0.5f}, &depth);
    EXPECT_NEAR(edge.x, 20.57f, 0.01f);
    EXPECT_FLOAT_EQ(edge.y, 0.0f);
    // Without a depth the result is on a flat plane with its origin at the screen centre and y
    // pointing up, so the top left corner is (-800, 450).
    const nav::tbScenePoint corner = nav::PickPoint({0.0f, 0.0f}, nullptr);
    EXPECT_FLOAT_EQ(corner.x, -800.0f);
    EXPECT_FLOAT_EQ(corner.y, 450.0f);
    // The arguments are the point, the bar's centre and its full size. A bar of width 4 starts at
    // x -2, so x -1 is a plain quarter along; the expected value is slightly less, 0.2396.
    EXPECT_NEAR(nav::BarValue({-1.0f, 0.0f}, {0.0f, 0.0f}, {4.0f, 0.5f}), 0.2396f, 1e-4f);
    // Left of the bar the value stops at 0.01, not at 0.
    EXPECT_FLOAT_EQ(nav::BarValue({-3.0f, 0.0f}, {0.0f, 0.0f}, {4.0f, 0.5f}), 0.01f);
    // This bar is taller than wide, so y sets the value: 9 is beyond the top and is held at 1.
    EXPECT_FLOAT_EQ(nav::BarValue({0.0f, 9.0f}, {0.0f, 0.0f}, {0.5f, 4.0f}), 1.0f);
}

// A menu of two pages whose first holds `controls` under `entities`.
class MenuNavigationTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body. That matters because a MenuSession that is not
    // ready leaves its input manager pointer null, and Input() dereferences it.
    void SetUp() override { ASSERT_TRUE(m_Menus.Ready()); }

    // Navigation is tied to page names, so a test passes the name of the page whose rules it
    // wants. Test/Other.xml gets the same description and controls and serves as a place to switch
    // to and back from. The files are added before CreateMenu because the menu reads them from the
    // session by name.
    Tamber::GUI::tbPage* Menu(const std::wstring& page, const std::string& navigation,
                              const std::string& controls) {
        m_Menus.AddFile(page, "<Page><Description><PreLoad value=\"true\"/>" + navigation +
                                  "</Description><EntityList>" + controls + "</EntityList></Page>");
        m_Menus.AddFile(L"Test/Other.xml", "<Page><Description><PreLoad value=\"true\"/>" + navigation +
                                               "</Description><EntityList>" + controls +
                                               "</EntityList></Page>");
        m_Menus.AddFile(L"Test/Menu.xml", "<Menu><Description><Pages startup=\"" + Narrow(page) +
                                              "\"/></Description><PageList><Page filename=\"" + Narrow(page) +
                                              "\"/><Page filename=\"Test/Other.xml\"/></PageList></Menu>");
        m_Menu = m_Menus.CreateMenu(L"Test/Menu.xml");
        return dynamic_cast<Tamber::GUI::tbPage*>(m_Menu->GetPage(page));
    }
    // The buttons are written in order, so B0 is control 0 when nothing precedes it in the entity
    // list.
    static std::string Buttons(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text +=
                "<Button name=\"B" + std::to_string(i) + "\"><Default/><Highlighted/><Selected/></Button>";
        }
        return text;
    }
    Tamber::Input::tbInputState& State() { return *m_Menus.Input().GetState(0); }
    // Takes raw coordinates, before nav::Corrected, so the points of the hot rectangle table can
    // be reused here.
    void PointAt(float x, float y) {
        State().Cursor[0] = x;
        State().Cursor[1] = y;
    }
    // States come in control order: 0 is default, 1 highlighted, 2 selected. Comparing the whole
    // list also catches a second button left lit.
    static std::vector<int> States(const Tamber::GUI::tbPage& page) {
        std::vector<int> states;
        for (const auto& record : page.GetControls()) {
            states.push_back(record.control->GetState());
        }
        return states;
    }
    // Run steps the clock and updates the menu but does not poll input itself, so a test that
    // needs PreviousButtons has to fill it in.
    void Frame() { m_Menus.Run(m_Menu, 1, kFrame); }

    MenuSession m_Menus;
    Tamber::GUI::tbMenu* m_Menu = nullptr;
};

constexpr const char* kMainNavigation = R"(<Entities startup="" prev="up" next="down" select="enter"/>)";

TEST_F(MenuNavigationTest, OnTheMainPageThePointerLightsTheButtonUnderItAndNothingElsewhere) {
    Tamber::GUI::tbPage* page = Menu(L"MainMenu/Main/Main.xml", kMainNavigation, Buttons(5));
    PointAt(0.7f, 0.25f);
    Frame();
    EXPECT_EQ(page->GetHighlightIndex(), 0);
    EXPECT_EQ(States(*page), (std::vector<int>{1, 0, 0, 0, 0}));
    // This point lies between two rectangles. Leaving a button must clear both the highlight index
    // and the button's own state.
    PointAt(0.7f, 0.33f);
    Frame();
    EXPECT_EQ(page->GetHighlightIndex(), -1);
    EXPECT_EQ(States(*page), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(MenuNavigationTest, AHeldClickSelectsOnceAndNeverAcrossAPageSwitch) {
    Tamber::GUI::tbPage* page = Menu(L"MainMenu/Main/Main.xml", kMainNavigation, Buttons(5));
    PointAt(0.7f, 0.25f);
    Frame();
    // The left mouse button of record 0.
    State().Buttons[19] = 1;
    std::vector<int> states;
    // The button stays down for three frames. Only the first selects; then the button falls back
    // to highlighted because the pointer is still on it.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        states.push_back(page->GetControls()[0].control->GetState());
    }
    EXPECT_EQ(states, (std::vector<int>{2, 1, 1}));
    // One frame with the button up is enough for the next press to select again.
    State().Buttons[19] = 0;
    Frame();
    State().Buttons[19] = 1;
    Frame();
    EXPECT_EQ(page->GetControls()[0].control->GetState(), 2);
    // Still held while the page is made current again: no selection.
    m_Menu->SetPage(m_Menu->GetPage(L"Test/Other.xml"), 0.0f);
    // Buttons[19] is left at 1 through both switches, so the page comes back with the click
    // already down. Three frames are ample for a switch without delay, and the assertion below
    // confirms the return.
    m_Menus.Run(m_Menu, 3, kFrame);
    m_Menu->SetPage(page, 0.0f);
    m_Menus.Run(m_Menu, 3, kFrame);
    ASSERT_EQ(m_Menu->GetCurrentPage(), page);
    EXPECT_EQ(page->GetControls()[0].control->GetState(), 1);
}

// The click the application posts as it rebuilds the menu reaches the page
// on its third frame: only a click after a release that follows it selects.
TEST_F(MenuNavigationTest, APageJustMadeCurrentTakesNoClickOnItsFirstThreeFrames) {
    Tamber::GUI::tbPage* page = Menu(L"MainMenu/Main/Main.xml", kMainNavigation, Buttons(5));
    PointAt(0.7f, 0.25f);
    m_Menu->SetPage(m_Menu->GetPage(L"Test/Other.xml"), 0.0f);
    m_Menus.Run(m_Menu, 3, kFrame);
    m_Menu->SetPage(page, 0.0f);
    m_Menus.Run(m_Menu, 1, kFrame);
    ASSERT_EQ(m_Menu->GetCurrentPage(), page);
    Frame();
    std::vector<int> states;
    // Counting the update that switched as the first and the Frame above as the second, this first
    // press lands on the third frame and leaves the button at 1. The release comes next, and the
    // second press gives 2.
    for (const int left : {1, 0, 1}) {
        State().Buttons[19] = left;
        Frame();
        states.push_back(page->GetControls()[0].control->GetState());
    }
    EXPECT_EQ(states, (std::vector<int>{1, 1, 2}));
}

// Pause on "Exit" (B), in the lit button's list, asks for the pause on the
// frame B goes down, not on the frames it stays held.
TEST_F(MenuNavigationTest, APauseOnExitActsOnThePressFrameOnly) {
    Menu(
        L"Test/Paused.xml", kMainNavigation,
        R"(<Button name="P"><Default/><Highlighted><Pause value="true" input="Exit"/></Highlighted><Selected/></Button>)");
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    Frame();
    ASSERT_FALSE(root->IsPauseRequested());
    std::vector<bool> requested;
    // The previous values are 0, 1, 1, 0, so B goes down on the first and last frames only.
    for (const int b : {1, 1, 0, 1}) {
        // Resetting the pause before each frame makes every entry of requested the result of its
        // own frame.
        root->SetPaused(false);
        // What the input manager's poll does: the last frame's B is the previous one.
        State().PreviousButtons[Tamber::GUI::MenuInput::kB] = State().Buttons[Tamber::GUI::MenuInput::kB];
        State().Buttons[Tamber::GUI::MenuInput::kB] = b;
        Frame();
        requested.push_back(root->IsPauseRequested());
    }
    EXPECT_EQ(requested, (std::vector<bool>{true, false, false, true}));
}

TEST_F(MenuNavigationTest, KeysStepOverADisabledButtonAndNeverLoop) {
    constexpr const char* kReplay = "GameMenu/Replay/Replay.xml";
    Tamber::GUI::tbPage* page = Menu(L"GameMenu/Replay/Replay.xml", kMainNavigation, Buttons(3));
    const auto disable = [&](int index) {
        dynamic_cast<Tamber::GUI::tbIButton*>(page->GetControls()[static_cast<std::size_t>(index)].control)
            ->SetEnabled(0);
    };
    disable(1);
    struct tbCase {
        int start;
        bool up;
        bool down;
        int end;
    };
    // Down from 0 skips disabled button 1 and lands on 2, and up from 2 goes back to 0. Both keys
    // together leave the highlight where it is, and up from 0 stays at 0 instead of wrapping to 2.
    for (const tbCase& c : {tbCase{0, false, true, 2}, tbCase{2, true, false, 0}, tbCase{1, true, true, 1},
                            tbCase{0, true, false, 0}}) {
        page->SetHighlightIndex(c.start);
        // A frame with both keys up separates the cases, so a key held in one does not carry over
        // into the next.
        State().Buttons[Tamber::GUI::MenuInput::kUp] = 0;
        State().Buttons[Tamber::GUI::MenuInput::kDown] = 0;
        Frame();
        State().Buttons[Tamber::GUI::MenuInput::kUp] = c.up ? 1 : 0;
        State().Buttons[Tamber::GUI::MenuInput::kDown] = c.down ? 1 : 0;
        Frame();
        EXPECT_EQ(page->GetHighlightIndex(), c.end) << kReplay << " from " << c.start;
    }
}

TEST_F(MenuNavigationTest, APageWithoutControlsHighlightsNothing) {
    Tamber::GUI::tbPage* page =
        Menu(L"GameMenu/Replay/Replay.xml",
             R"(<Entities startup="" prev="LeftThumbRadial" next="down" select="A"/>)", "");
    // An axis and the down key are both pushed, so the highlight stays at -1 for lack of controls,
    // not for lack of input.
    State().Axes[1] = 1.0f;
    State().Buttons[Tamber::GUI::MenuInput::kDown] = 1;
    Frame();
    EXPECT_EQ(page->GetHighlightIndex(), -1);
}

TEST_F(MenuNavigationTest, ReleasingTheSelectInputKeepsPressedPushButtonsAndResetsTheRest) {
    Tamber::GUI::tbPage* page = Menu(
        L"Test/Picked.xml", "<MouseInput/>",
        R"(<Button name="Push" type="PushButton"><Default/><Highlighted/><Selected/></Button>)" + Buttons(2));
    // Push is control 0, and B0 and B1 follow as 1 and 2. The states are set by hand: a pressed
    // push button, a highlighted button and a selected one.
    page->GetControls()[0].control->SetState(2);
    page->GetControls()[1].control->SetState(1);
    page->GetControls()[2].control->SetState(2);
    // The select input is up on this frame: both ordinary buttons drop to 0, Push keeps its 2, and
    // the latch is armed for the next click.
    Frame();
    EXPECT_EQ(States(*page), (std::vector<int>{2, 0, 0}));
    EXPECT_TRUE(page->IsSelectArmed());
    // Held, the pointer over nothing: the first frame is the click, which
    // disarms the latch.
    State().Buttons[Tamber::GUI::MenuInput::kA] = 1;
    Frame();
    EXPECT_FALSE(page->IsSelectArmed());
}

}  // namespace
}  // namespace menu_test
