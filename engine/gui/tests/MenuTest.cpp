/*
 * Checks how a menu is built from its files and how it moves between pages. SetPage or a
 * ChangePage entity leaves a page pending; the menu's updates then count down the delay, fade the
 * old page out if its transition says so, make the new page current and fade it in. The fixture
 * supplies three small pages from memory, and every wait is counted in updates after fixed clock
 * steps, so no test depends on real time. The last tests load the real main menu data and a
 * malformed menu file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gui/Control/IControl.h"
#include "engine/gui/tests/MenuSessionSupport.h"
#include "engine/gui/tests/MenuTestSupport.h"
#include "platform/os/Fatal.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace menu_test {
namespace {

using Tamber::GUI::tbIPage;
using Tamber::GUI::tbMenu;
using Tamber::GUI::tbPage;

// As long as the longest step the menu counts per update, so frames convert directly to seconds:
// 60 frames are 2 s.
constexpr float kFrame = 1.0f / 30.0f;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Menus.Ready()); }

    // A menu of the pages A, B and C, A first unless `startPage` says.
    tbMenu* ThreePages(const std::string& pageA, const std::wstring& startPage = L"") {
        // Only A varies between tests. B has no transitions, while C fades in but not out, which
        // lets a test choose whether arriving takes time.
        m_Menus.AddFile(L"Test/A.xml", pageA);
        m_Menus.AddFile(L"Test/B.xml", "<Page/>");
        m_Menus.AddFile(L"Test/C.xml",
                        R"(<Page><Description><Transition in="fade" out="none"/></Description></Page>)");
        // B is listed twice on purpose: the duplicate must not make a fourth page.
        m_Menus.AddFile(L"Test/Menu.xml", R"(<Menu><Description><Pages startup="Test/A.xml"/></Description>
            <PageList><Page filename="Test/A.xml"/><Page filename="Test/B.xml"/><Page filename="Test/C.xml"/>
            <Page filename="Test/B.xml"/></PageList></Menu>)");
        // The session creates every menu under the name "Menu". While one exists, a further call
        // returns that one, so a test that wants fresh pages must destroy the old menu first.
        return m_Menus.CreateMenu(L"Test/Menu.xml", startPage);
    }
    static tbPage* Page(tbMenu* menu, const wchar_t* name) {
        return dynamic_cast<tbPage*>(menu->GetPage(name));
    }
    // Frames of 1/30 s until the current page changes; -1 when it has not
    // after `limit` frames.
    int FramesUntilSwitch(tbMenu* menu, int limit) {
        // The start page is read before the first update, and a change to no page at all also
        // counts as a switch. The result is the number of updates run, starting at 1.
        const tbIPage* start = menu->GetCurrentPage();
        for (int frame = 1; frame <= limit; ++frame) {
            m_Menus.Run(menu, 1, kFrame);
            if (menu->GetCurrentPage() != start) {
                return frame;
            }
        }
        return -1;
    }

    MenuSession m_Menus;
};

TEST_F(MenuTest, TheMenuFileMakesEachListedPageOnceAndTheStartPageCurrent) {
    tbMenu* menu = ThreePages("<Page/>");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m_Menus.Gui().Gui()->GetMenu(L"Menu"), menu);
    EXPECT_EQ(menu->GetPages().Size(), 3u);
    EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"Test/A.xml"));
    EXPECT_EQ(menu->GetStartPage(), L"Test/A.xml");
}

TEST_F(MenuTest, ANonEmptyStartPageWinsOverTheFiles) {
    tbMenu* menu = ThreePages("<Page/>", L"Test/B.xml");
    EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"Test/B.xml"));
    // The menu already exists, so this call returns it and the new start page has no effect.
    tbMenu* unlisted = m_Menus.CreateMenu(L"Test/Menu.xml", L"Test/Nowhere.xml");
    EXPECT_EQ(unlisted, menu);
    m_Menus.Gui().Gui()->DestroyMenu(menu, 0);
    // After the menu is destroyed the start page is used. A page that the menu does not list
    // leaves no current page; the startup page of the file is not taken instead.
    EXPECT_EQ(m_Menus.CreateMenu(L"Test/Menu.xml", L"Test/Nowhere.xml")->GetCurrentPage(), nullptr);
}

TEST_F(MenuTest, ADelayedSwitchWaitsItsSecondsAndThenFadesOut) {
    struct Case {
        int transitionOut;
        int frames;
    };
    // The delay of 2 s takes 60 frames. A fade out starts after it and lasts another second,
    // giving 90. One frame of tolerance covers rounding and the update that makes the switch.
    for (const Case c : {Case{0, 60}, Case{1, 90}}) {
        tbMenu* menu = ThreePages(std::string(R"(<Page><Description><Transition in="none" out=")") +
                                  (c.transitionOut == 1 ? "fade" : "none") + R"("/></Description></Page>)");
        m_Menus.Run(menu, 1, kFrame);
        menu->SetPage(menu->GetPage(L"Test/B.xml"), 2.0f);
        // A second switch while one is pending is ignored.
        menu->SetPage(menu->GetPage(L"Test/C.xml"), 0.0f);
        EXPECT_NEAR(FramesUntilSwitch(menu, 200), c.frames, 1) << c.transitionOut;
        EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"Test/B.xml"));
        EXPECT_EQ(menu->GetPendingPage(), nullptr);
        // Without this the second round would get the existing menu back, still holding the page A
        // that does not fade.
        m_Menus.Gui().Gui()->DestroyMenu(menu, 0);
    }
}

TEST_F(MenuTest, ClearingThePageDuringASwitchLetsTheSwitchComplete) {
    tbMenu* menu = ThreePages("<Page/>");
    menu->SetPage(menu->GetPage(L"Test/C.xml"), 0.5f);
    // Clearing takes effect at once, but the switch to C already under way is kept.
    menu->SetPage(nullptr, 0.0f);
    EXPECT_EQ(menu->GetCurrentPage(), nullptr);
    // Half a second is 15 frames; the sixteenth leaves room for the switch itself.
    m_Menus.Run(menu, 16, kFrame);
    EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"Test/C.xml"));
    // C fades in: it cannot be left before its alpha is 1, one second later.
    EXPECT_LT(menu->GetCurrentPage()->GetAlpha(), 1.0f);
    // A request made during the fade in is dropped, not queued: nothing becomes pending, and the
    // same call has to be made again below once alpha is 1.
    menu->SetPage(menu->GetPage(L"Test/B.xml"), 0.0f);
    EXPECT_EQ(menu->GetPendingPage(), nullptr);
    m_Menus.Run(menu, 31, kFrame);
    EXPECT_EQ(menu->GetCurrentPage()->GetAlpha(), 1.0f);
    menu->SetPage(menu->GetPage(L"Test/B.xml"), 0.0f);
    EXPECT_EQ(menu->GetPendingPage(), menu->GetPage(L"Test/B.xml"));
}

TEST_F(MenuTest, ALongFrameCountsAsAThirtiethOfASecond) {
    tbMenu* menu = ThreePages("<Page/>");
    menu->SetPage(menu->GetPage(L"Test/C.xml"), 0.0f);
    // This update makes C current with alpha still 0; the fade starts on the next one.
    m_Menus.Run(menu, 1, 0.1f);
    tbIPage* faded = menu->GetCurrentPage();
    ASSERT_EQ(faded, menu->GetPage(L"Test/C.xml"));
    EXPECT_EQ(faded->GetAlpha(), 0.0f);
    m_Menus.Run(menu, 1, 0.1f);
    EXPECT_FLOAT_EQ(faded->GetAlpha(), tbMenu::kMaxFrameStep);
    // Each 0.1 s step counts as only 1/30 s. After the step above and these 28, alpha is about
    // 29/30, and one more step completes it. Uncapped steps would finish the fade after about ten
    // updates.
    m_Menus.Run(menu, 28, 0.1f);
    EXPECT_LT(faded->GetAlpha(), 1.0f);
    m_Menus.Run(menu, 1, 0.1f);
    EXPECT_EQ(faded->GetAlpha(), 1.0f);
}

TEST_F(MenuTest, TwoTimedChangePagesAddToOneTimer) {
    // Each entry adds 1/30 s per frame, so together they add 1/15 s and reach 4 in 60 frames
    // instead of 120.
    tbMenu* menu = ThreePages(R"(<Page><EntityList><ChangePage event="time" param="4" pagename="Test/B.xml"/>
        <ChangePage event="time" param="4" pagename="Test/B.xml"/></EntityList></Page>)");
    // Both add a frame each to the page's timer, which passes 4 after about
    // 60 frames; the menu switches at its next update.
    EXPECT_NEAR(FramesUntilSwitch(menu, 200), 61, 1);
    EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"Test/B.xml"));
    // The timer belongs to the page, so the time gathered on A does not carry over to B.
    EXPECT_EQ(Page(menu, L"Test/B.xml")->GetTimer(), 0.0f);
}

TEST_F(MenuTest, AnInputChangePageSwitchesWhileItsInputIsHeld) {
    tbMenu* menu =
        ThreePages(R"(<Page><EntityList><ChangePage event="input" param="pause" pagename="Test/B.xml"/>
        </EntityList></Page>)");
    m_Menus.Run(menu, 5, kFrame);
    EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"Test/A.xml"));
    m_Menus.Input().Hold(10, true);
    // Two updates are needed: in one the held input makes the entity ask for the page, and in the
    // next the menu switches.
    m_Menus.Run(menu, 2, kFrame);
    EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"Test/B.xml"));
}

TEST_F(MenuTest, AChangePageToAnUnknownPageClearsThePageAndWarnsOnce) {
    // The warning count is shared by the whole process, so it is cleared before the menu is made.
    platform::os::ResetWarningsForTests();
    tbMenu* menu = ThreePages(R"(<Page>
        <EntityList><ChangePage event="time" param="0" pagename="Test/Gone.xml"/></EntityList></Page>)");
    testing::internal::CaptureStderr();
    m_Menus.Run(menu, 3, kFrame);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(menu->GetCurrentPage(), nullptr);
    EXPECT_NE(log.find("Test/A.xml line 2: ChangePage names no page of the menu: Test/Gone.xml"),
              std::string::npos)
        << log;
    EXPECT_EQ(platform::os::WarningCount(), 1);
}

TEST_F(MenuTest, AMenuLevelChangePageNeverActs) {
    m_Menus.AddFile(L"Test/A.xml", "<Page/>");
    m_Menus.AddFile(L"Test/B.xml", "<Page/>");
    m_Menus.AddFile(L"Test/Menu.xml", R"(<Menu><Description><Pages startup="Test/A.xml"/></Description>
        <PageList><Page filename="Test/A.xml"/><Page filename="Test/B.xml"/></PageList>
        <EntityList><ChangePage event="time" param="0" pagename="Test/B.xml"/></EntityList></Menu>)");
    tbMenu* menu = m_Menus.CreateMenu(L"Test/Menu.xml");
    // The entry is loaded and listed as active, so the unchanged page below shows that it is
    // ignored, not that it is absent. With param 0 the wait cannot be what holds it back.
    EXPECT_EQ(menu->GetActiveEntries().size(), 1u);
    m_Menus.Run(menu, 30, kFrame);
    EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"Test/A.xml"));
}

TEST_F(MenuTest, UpdatingMakesTheMenuCurrentUntilItIsDeleted) {
    tbMenu* menu = ThreePages("<Page/>");
    EXPECT_EQ(m_Menus.Gui().Gui()->GetCurrentMenu(), nullptr);
    m_Menus.Run(menu, 1, kFrame);
    EXPECT_EQ(m_Menus.Gui().Gui()->GetCurrentMenu(), menu);
    menu->SetPaused(1);
    // The current menu is cleared by hand so that the next update would show if a paused menu made
    // itself current again.
    m_Menus.Gui().Gui()->SetCurrentMenu(nullptr);
    m_Menus.Run(menu, 1, kFrame);
    EXPECT_EQ(m_Menus.Gui().Gui()->GetCurrentMenu(), nullptr);
    menu->SetPaused(0);
    // The resumed menu becomes current again, which gives DestroyMenu a current menu to clear;
    // otherwise the last check would prove nothing.
    m_Menus.Run(menu, 1, kFrame);
    m_Menus.Gui().Gui()->DestroyMenu(menu, 0);
    EXPECT_EQ(m_Menus.Gui().Gui()->GetCurrentMenu(), nullptr);
}

TEST_F(MenuTest, TheDataSetsMainMenuLoadsWithoutAWarningAndShowsMainAfterItsIntro) {
    for (const char* file :
         {"MainMenu/MainMenu.xml", "MainMenu/Intro1/Intro1.xml", "MainMenu/Main/Main.xml",
          "MainMenu/Quit/Quit.xml", "MainMenu/Options/Options.xml", "MainMenu/Workshop/Workshop.xml"}) {
        std::string error;
        const auto bytes =
            platform::os::ReadWholeFile(std::filesystem::path(WHIRLCREST_TEST_DATA_DIR) / file, error);
        ASSERT_TRUE(bytes.has_value()) << error;
        // Each file is stored under its path relative to the data directory, the name by which the
        // menu files refer to it.
        m_Menus.AddFile(std::wstring(file, file + std::char_traits<char>::length(file)),
                        std::string(bytes->begin(), bytes->end()));
    }
    platform::os::ResetWarningsForTests();
    tbMenu* menu = m_Menus.CreateMenu(L"MainMenu/MainMenu.xml");
    EXPECT_EQ(platform::os::WarningCount(), 0);
    tbPage* main = Page(menu, L"MainMenu/Main/Main.xml");
    ASSERT_NE(main, nullptr);
    // The main page is already attached here, while the intro is still the current page.
    EXPECT_TRUE(main->IsAttached());
    ASSERT_NE(main->GetChangeControl(), nullptr);
    EXPECT_EQ(Dump(*main->GetChangeControl()), "ChangeControl(ChangeControl prev=7 next=4 select=0)");
    // The order matters as well as the names: the pointer table for this page picks by position,
    // so index 0 is Campaign and index 4 is Quit.
    std::vector<std::wstring> buttons;
    for (const tbMenuProcess::tbMenuControl& record : main->GetControls()) {
        buttons.push_back(record.control->GetName());
    }
    EXPECT_EQ(buttons,
              (std::vector<std::wstring>{L"Campaign", L"Free Ride", L"Racing", L"Options", L"Quit"}));
    EXPECT_EQ(menu->GetCurrentPage(), menu->GetPage(L"MainMenu/Intro1/Intro1.xml"));
    // The intro gives way to the main page after about 2 s, or 60 frames, plus the update that
    // switches.
    EXPECT_NEAR(FramesUntilSwitch(menu, 200), 61, 1);
    EXPECT_EQ(menu->GetCurrentPage(), main);
    EXPECT_EQ(platform::os::WarningCount(), 0);
}

TEST_F(MenuTest, ABrokenMenuFileIsFatalWithTheFileAndWhereItBroke) {
    // PageList is never closed, so the parser fails at the closing Menu tag, which starts row 3.
    // The message must name the file as well as the position.
    m_Menus.AddFile(L"Test/Menu.xml", "<Menu>\n<PageList>\n</Menu>");
    EXPECT_EQ(platform::os::CaptureFatalMessage([this] { m_Menus.CreateMenu(L"Test/Menu.xml"); }),
              "Could not load xml menu file.\nTest/Menu.xml row 3 column 1: Error reading end tag.");
}

}  // namespace
}  // namespace menu_test
