/*
 * Loads menu pages from XML and checks what the page makes of its description, its entities and
 * its controls. The fixture registers the text as a file in a menu session, and the page reads it
 * by path while it is constructed, so files, textures and the joystick state have to be set up
 * before the load. Fades are observed from outside, through the colour constant that belongs to
 * each texture. Entity lists are compared as text through Dump, and fake controls stand in for
 * buttons where highlighting is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Control/IControl.h"
#include "engine/gui/tests/MenuSessionSupport.h"
#include "engine/gui/tests/MenuTestSupport.h"
#include "platform/os/Fatal.h"
#include "platform/os/Log.h"

namespace menu_test {
namespace {

using Tamber::GUI::tbDescPage;
using Tamber::GUI::tbIControl;
using Tamber::GUI::tbPage;
using V4 = platform::math::Vec4;

// Compares exactly, with no tolerance. That works because the expected values are the very floats
// given to SetAlpha, or 0 and 1.
bool Same(const V4& a, const V4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

class PageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Menus.Ready()); }

    // A page made as a menu makes it: under its file name, on no event manager.
    std::unique_ptr<tbPage> Load(const std::wstring& file) {
        // The path serves as both name and file name. The two can part ways during the load, as
        // the game controller test shows.
        const tbDescPage desc{file, file};
        return std::make_unique<tbPage>(&desc);
    }
    std::unique_ptr<tbPage> LoadText(const std::string& xml) {
        // A second call under the same path replaces the text, which lets a test load several
        // variants in a loop.
        m_Menus.AddFile(L"Test/Page.xml", xml);
        return Load(L"Test/Page.xml");
    }

    MenuSession m_Menus;
};

TEST_F(PageTest, AFadeInPageStartsDarkAtLoadAndAtEachActivation) {
    // The texture is added before the page that names it is loaded, so that its constant can be
    // looked up afterwards.
    m_Menus.AddTexture(L"Textures/a.tga");
    auto page = LoadText(R"(<Page><Description><Transition in="fade" out="none"/></Description>
        <EntityList><Picture name="p"><Texture filename="Textures/a.tga"/></Picture></EntityList></Page>)");
    EXPECT_EQ(page->GetTransitionIn(), 1);
    EXPECT_EQ(page->GetAlpha(), 0.0f);
    // Alpha scales the first three components and leaves the fourth at 1, so a page at alpha 0 is
    // black and not transparent.
    EXPECT_TRUE(Same(MenuSession::Constant(L"Textures/a.tga"), {0.0f, 0.0f, 0.0f, 1.0f}));
    // Moves the page away from 0 first. Otherwise the zero after Activate would prove nothing,
    // since loading already left it there.
    page->SetAlpha(0.7f);
    EXPECT_TRUE(Same(MenuSession::Constant(L"Textures/a.tga"), {0.7f, 0.7f, 0.7f, 1.0f}));
    page->Activate();
    EXPECT_EQ(page->GetAlpha(), 0.0f);
    EXPECT_TRUE(Same(MenuSession::Constant(L"Textures/a.tga"), {0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(page->GetTimer(), 0.0f);
}

TEST_F(PageTest, DescriptionFlagsTransitionsAndNavigationCodes) {
    struct Case {
        const char* select;
        int code;
    };
    // The select name becomes an input code: "enter" and "A" share 0, "B" is 1, "Y" is 3, and
    // "start" gives -1 here. The rest of the XML stays the same, so just the select code changes
    // in the expected text.
    for (const Case c : {Case{"B", 1}, Case{"enter", 0}, Case{"A", 0}, Case{"Y", 3}, Case{"start", -1}}) {
        auto page =
            LoadText(std::string(R"(<Page><Description><AlwaysTick value="true"/><AlwaysRender value="yes"/>
            <Transition in="slide" out="fade"/><Entities startup="first" prev="up" next="down" select=")") +
                     c.select + R"("/><MouseInput/></Description></Page>)");
        EXPECT_EQ(page->GetAlwaysTick(), 1.0f);
        // "yes" does not count as true for this flag and leaves it at 0. In the same way "slide"
        // leaves the transition at 0, while "fade" gives 1.
        EXPECT_EQ(page->GetAlwaysRender(), 0.0f);
        EXPECT_EQ(page->GetTransitionIn(), 0);
        EXPECT_EQ(page->GetTransitionOut(), 1);
        EXPECT_EQ(page->GetStartControl(), L"first");
        // The navigation and mouse input from the description land in the entity list, in document
        // order, even though the page has no EntityList. Neither has a name in the XML, so both
        // carry the name of their kind.
        EXPECT_EQ(Dump(page->GetEntities()), "[ChangeControl(ChangeControl prev=7 next=4 select=" +
                                                 std::to_string(c.code) + ") MouseInput(MouseInput)]")
            << c.select;
    }
}

TEST_F(PageTest, OfTwoEntitiesTheLastIsThePagesNavigation) {
    auto page = LoadText(R"(<Page><Description>
        <Entities startup="one" prev="left" next="right" select="X"/>
        <Entities startup="two" prev="LeftThumbRadial" next="LeftThumbRadial" select="B"/>
        <PreLoad value="true"/></Description></Page>)");
    EXPECT_TRUE(page->IsPreLoad());
    // PreLoad attaches the page while it is loading, so this holds without an update.
    EXPECT_TRUE(page->IsAttached());
    EXPECT_EQ(page->GetStartControl(), L"two");
    ASSERT_NE(page->GetChangeControl(), nullptr);
    EXPECT_EQ(Dump(*page->GetChangeControl()), "ChangeControl(ChangeControl prev=16 next=16 select=1)");
    // Changes the select code of both navigation entities, not just the current one: the dump
    // below shows select=2 twice. The first entity stays in the list although the page no longer
    // uses it for navigation.
    page->SetSelectInput(2);
    EXPECT_EQ(page->GetChangeControl()->selectInput, 2);
    EXPECT_EQ(
        Dump(page->GetEntities()),
        "[ChangeControl(ChangeControl prev=6 next=5 select=2) ChangeControl(ChangeControl prev=16 next=16 "
        "select=2)]");
}

TEST_F(PageTest, WithoutAGameControllerATwinIsReadUnderTheListedName) {
    // The last two spellings of Options.xml, upper and lower case, are separate files, and the
    // entity name inside tells which one was read.
    m_Menus.AddFile(L"GameMenu/Options/Options.xml",
                    "<Page><EntityList><Picture name=\"pad\"/></EntityList></Page>");
    m_Menus.AddFile(L"GameMenu/Options/OptionsK.xml",
                    "<Page><EntityList><Picture name=\"keys\"/></EntityList></Page>");
    m_Menus.AddFile(L"gamemenu/options/options.xml",
                    "<Page><EntityList><Picture name=\"lower\"/></EntityList></Page>");
    struct Case {
        bool controller;
        const wchar_t* listed;
        const wchar_t* read;
        const char* entity;
    };
    const Case cases[] = {
        {false, L"GameMenu/Options/Options.xml", L"GameMenu/Options/OptionsK.xml", "keys"},
        {true, L"GameMenu/Options/Options.xml", L"GameMenu/Options/Options.xml", "pad"},
        {false, L"gamemenu/options/options.xml", L"gamemenu/options/options.xml", "lower"},
    };
    for (const Case& c : cases) {
        // Has to come before Load, because the page picks its file while it is constructed.
        m_Menus.Input().SetJoystickPresent(c.controller);
        auto page = Load(c.listed);
        EXPECT_EQ(page->GetName(), c.listed);
        EXPECT_EQ(page->GetFileName(), c.read);
        EXPECT_EQ(Narrow(page->GetEntities().at(0)->name), c.entity);
    }
}

TEST_F(PageTest, AFadeReachesEveryTextureInsideButtonAndSliderStates) {
    const std::vector<std::wstring> textures{L"Textures/top.tga", L"Textures/d.tga",  L"Textures/h.tga",
                                             L"Textures/s.tga",   L"Textures/x.tga",  L"Textures/sd.tga",
                                             L"Textures/sh.tga",  L"Textures/in.tga", L"Textures/dial.tga"};
    for (const std::wstring& texture : textures) {
        m_Menus.AddTexture(texture);
    }
    // Puts one texture in each place a fade has to reach: the top level, four button states, two
    // slider states, and a picture two levels down in a radio button inside a collection. That
    // picture has two textures, the second being dial.tga, so a walk that stops at the first
    // texture of an entity would fail. The dial itself carries just a name.
    auto page = LoadText(R"(<Page><EntityList>
        <Plane name="top"><Texture filename="Textures/top.tga"/></Plane>
        <Button name="b">
          <Default><Picture name="d"><Texture filename="Textures/d.tga"/></Picture></Default>
          <Highlighted><Font name="h" text="t" data="f"><Texture filename="Textures/h.tga"/></Font></Highlighted>
          <Selected><Number name="s" useplane="false" sourcevalue=""><Texture filename="Textures/s.tga"/></Number></Selected>
          <Disabled><Mesh name="x" filename="m.x"><Texture filename="Textures/x.tga"/></Mesh></Disabled>
        </Button>
        <Slider name="sl">
          <Default><Billboard name="sd"><Texture filename="Textures/sd.tga"/></Billboard></Default>
          <Highlighted><Picture name="sh"><Texture filename="Textures/sh.tga"/></Picture></Highlighted>
          <Dial name="dial"/>
        </Slider>
        <Collection name="c"><RadioButton name="r"><Picture name="in"><Texture filename="Textures/in.tga"/>
          <Texture filename="Textures/dial.tga"/></Picture></RadioButton></Collection>
        </EntityList></Page>)");
    page->SetAlpha(0.5f);
    for (const std::wstring& texture : textures) {
        EXPECT_TRUE(Same(MenuSession::Constant(texture), {0.5f, 0.5f, 0.5f, 1.0f})) << Narrow(texture);
    }
}

// A control of a page, as the navigation sees it.
class tbFakeControl : public tbIControl {
public:
    // The tests treat 0 as the resting state, 1 as highlighted and 2 as selected. Starting a
    // control at 2 makes it pressed before the page has touched it.
    explicit tbFakeControl(int state = 0) : m_State(state) {}
    const std::wstring& GetName() const override { return m_Name; }
    int GetState() const override { return m_State; }
    int GetPreviousState() const override { return m_Previous; }
    int SetState(int state) override {
        // The old state has to be saved before it is overwritten. Setting the same state twice
        // therefore makes the previous state equal to the current one.
        m_Previous = m_State;
        m_State = state;
        return 1;
    }

private:
    std::wstring m_Name = L"control";
    int m_State;
    int m_Previous = 0;
};

TEST_F(PageTest, HighlightingLeavesAPressedPushButtonAlone) {
    auto page = LoadText(R"(<Page><EntityList>
        <Button name="push" type="PushButton"><Default/><Highlighted/><Selected/></Button>
        <Button name="plain"><Default/><Highlighted/><Selected/></Button>
        <Button name="other"><Default/><Highlighted/><Selected/></Button></EntityList></Page>)");
    tbFakeControl push(2);
    tbFakeControl plain;
    tbFakeControl other(2);
    // A control's index is its place in the order of these calls. The entity goes along with it
    // because the control itself does not say whether it is a push button.
    page->AddControl(&push, page->GetEntities().at(0).get());
    page->AddControl(&plain, page->GetEntities().at(1).get());
    page->AddControl(&other, page->GetEntities().at(2).get());
    // Highlighting 1 sets plain to 1 and puts other back from 2 to 0. The push button stays at 2,
    // so it keeps its pressed look while the highlight moves.
    page->HighlightControl(1);
    EXPECT_EQ(page->GetHighlightIndex(), 1);
    EXPECT_EQ(push.GetState(), 2);
    EXPECT_EQ(plain.GetState(), 1);
    EXPECT_EQ(other.GetState(), 0);
    page->SelectControl(2);
    EXPECT_EQ(push.GetState(), 2);
    EXPECT_EQ(plain.GetState(), 0);
    EXPECT_EQ(other.GetState(), 2);
    // There is no control 7. The index is stored as given, and the ordinary controls still drop
    // back to 0, so code that reads the highlight index must expect a value beyond the list.
    page->HighlightControl(7);
    EXPECT_EQ(page->GetHighlightIndex(), 7);
    EXPECT_EQ(push.GetState(), 2);
    EXPECT_EQ(plain.GetState(), 0);
    EXPECT_EQ(other.GetState(), 0);
}

TEST_F(PageTest, AnEmptyStartControlHighlightsNothing) {
    // The button has no name and the startup is empty, so nothing in the page names a control to
    // start on. PreLoad attaches the page during the load, so the index is read after the start
    // control has been dealt with.
    auto page = LoadText(R"(<Page><Description><PreLoad value="true"/>
        <Entities startup="" prev="up" next="down" select="enter"/></Description>
        <EntityList><Button><Default/><Highlighted/><Selected/></Button></EntityList></Page>)");
    EXPECT_TRUE(page->IsAttached());
    EXPECT_EQ(page->GetHighlightIndex(), 0);
}

TEST_F(PageTest, ABrokenOrMissingPageFileIsFatalWithTheFileAndWhereItBroke) {
    // Description is still open when the closing Page tag comes on the fourth line, which is the
    // row and column the message reports. A file that cannot be opened has no position and gives
    // row 0 column 0.
    m_Menus.AddFile(L"Test/Broken.xml", "<Page>\n<Description>\n<PreLoad value=\"true\"/>\n</Page>\n");
    EXPECT_EQ(platform::os::CaptureFatalMessage([this] { Load(L"Test/Broken.xml"); }),
              "Could not load xml Page file.\nTest/Broken.xml row 4 column 1: Error reading end tag.");
    EXPECT_EQ(platform::os::CaptureFatalMessage([this] { Load(L"Test/None.xml"); }),
              "Could not load xml Page file.\nTest/None.xml row 0 column 0: Failed to open file");
    // A page needs its record, and a null one ends in a fatal message instead of an empty page.
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { tbPage page(nullptr); }), "Page constructor error");
}

TEST_F(PageTest, APageWithoutPreLoadAttachesAndActivatesOnItsFirstUpdate) {
    auto page = LoadText(R"(<Page><Description><Transition in="fade" out="fade"/></Description>
        <EntityList><ChangePage event="time" param="1" pagename="Next"/></EntityList></Page>)");
    EXPECT_FALSE(page->IsAttached());
    EXPECT_TRUE(page->GetActiveEntries().empty());
    // Loading a fade-in page already leaves alpha at 0. Raising it to 1 makes the 0 after Update
    // proof that the page was activated there.
    page->SetAlpha(1.0f);
    // The first update both attaches and activates. The timed page change then becomes the one
    // active entry, where the list was empty before.
    page->Update(0);
    EXPECT_TRUE(page->IsAttached());
    EXPECT_EQ(page->GetAlpha(), 0.0f);
    EXPECT_EQ(page->GetActiveEntries().size(), 1u);
}

}  // namespace
}  // namespace menu_test
