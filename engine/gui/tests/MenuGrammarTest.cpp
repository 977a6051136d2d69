/*
 * Checks how the XML of a menu page is read into entity records, before anything is attached.
 * Snippets go through a test owner, whose records are dumped to one line of text and compared with
 * the expected line, so order, nesting, defaults and skipped elements are all checked at once.
 * Further tests cover the number parsing beneath the attributes, the warnings for missing or
 * overlong items, the limit on a font's text, and pages without entities. The warning count is
 * shared state and has to be reset before it is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/gui/MenuProcess/MenuAttributes.h"
#include "engine/gui/tests/MenuTestSupport.h"
#include "engine/testing/TestManagers.h"
#include "platform/os/Log.h"

namespace menu_test {
namespace {

using Tamber::GUI::ParseLeadingDouble;
using Tamber::GUI::ParseLeadingInt;

// Both functions skip leading blanks, take the longest number at the start and ignore what
// follows. They part ways where an integer ends sooner: "  -3.7e1x" is -37 as a real, but the
// integer stops at the point and is -3.
TEST(MenuNumbers, ReadTheLeadingNumberAsTheFormattedReadsWould) {
    // An empty optional means that no number could be read, which is different from reading 0; for
    // the integer it also stands for a value out of range.
    struct Case {
        const char* text;
        std::optional<double> real;
        std::optional<int> integer;
    };
    // The edge cases are a second sign or a blank after the sign, which leave no number, and ".5",
    // which has no digit for an integer to start with. A real too large becomes infinity and one
    // too small 0, while their integers stop at the "e" and give 1. 99999999999 does not fit an
    // int and gives no value, not a wrapped one.
    const Case cases[] = {
        {"2.5", 2.5, 2},
        {"  -3.7e1x", -37.0, -3},
        {"+4", 4.0, 4},
        {"3.7", 3.7, 3},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"- 1", std::nullopt, std::nullopt},
        {".5", 0.5, std::nullopt},
        {"1e999", HUGE_VAL, 1},
        {"1e-999", 0.0, 1},
        {"99999999999", 99999999999.0, std::nullopt},
        {"\t7", 7.0, 7},
    };
    for (const Case& c : cases) {
        // Exact comparison is meant: the parsed value must be the same double as the literal, and
        // an empty optional equals only another empty one.
        EXPECT_EQ(ParseLeadingDouble(c.text), c.real) << c.text;
        EXPECT_EQ(ParseLeadingInt(c.text), c.integer) << c.text;
    }
}

class MenuGrammarTest : public ::testing::Test {
protected:
    // Reads the entities and dumps them without attaching, so targets and files named in a snippet
    // need not exist. The owner ends with the call, which is why text is returned and not the
    // records.
    std::string Read(const std::string& entities) {
        tbTestOwner owner;
        owner.Read("<Page><EntityList>" + entities + "</EntityList></Page>");
        return Dump(owner.GetEntities());
    }

    Tamber::Testing::tbTestManagers m_Managers;
};

// In the expected text `p` is the position, `s` the scale, `t` the textures and `v` the visible
// flag, which Hide sets to 0. A button's lists are D for Default, H for Highlighted, S for
// Selected and X for Disabled. An input of -1 means that none was read, either because the element
// names none or because it stands where its input is ignored.
TEST_F(MenuGrammarTest, SnippetsMakeTheirRecordTrees) {
    // A missing scale is filled in per axis from the position. The Mesh snippet has positionZ 5
    // and scaleX 2, so its scale is 2,0,5: x is given, y takes the position's 0 and z its 5.
    // Containers do the same: PositionY 0.5 with ScaleX 2 gives 2,0.5,0.
    struct Case {
        const char* xml;
        const char* records;
    };
    // Names and keywords are matched by case. "pushbutton" and "forwards" leave their flags at 0,
    // while "PushButton" and "Forwards" set them. In animation b the lower-case `keyframe` is
    // skipped, so two keys remain. The first is all zeros; in the second `positionX` is ignored
    // but PositionY 1 is read, and ScaleInc 0.5 lands in the third place of the last group. An
    // attribute that is not a number keeps the default: "fast" leaves 5 frames per keyframe, and
    // "abc" a minimum of 1.
    const Case
        cases
            [] =
                {
                    // Top level: unknown and nested-only elements are skipped, order kept.
                    {R"(<Picture name="p"/><Scroll name="s" targetname="t"/><Animation name="a"/><Sound filename="click.wav"/>)",
                     "[Picture(p p=0,0 s=0,0 t=[]) Sound(click.wav f=click.wav)]"},
                    // A missing scale takes the position's value on its axis.
                    {R"(<Picture name="p" positionX="0.2" positionY="3" scaleY="4"><Texture filename="a.tga"/><Texture filename="b.tga"/></Picture>)",
                     "[Picture(p p=0.2,3 s=0.2,4 t=[a.tga,b.tga])]"},
                    {R"(<Mesh name="m" filename="M.x" positionZ="5" scaleX="2"><Hide/><Texture filename="t"/></Mesh>)",
                     "[Mesh(m f=M.x p=0,0,5 s=2,0,5 t=[t] v=0)]"},
                    // Hide clears a plane's flag and is read without effect on a billboard.
                    {R"(<Plane name="a"><Hide/></Plane><Billboard name="b"><Hide/></Billboard>)",
                     "[Plane(a p=0,0,0 s=0,0 t=[] v=0) Billboard(b p=0,0,0 s=0,0 t=[])]"},
                    // ChangePage inputs: "pause" is 10 at top level, 9 in a button state;
                    // "LeftShoulder" 9 at top level, 0 in a state.
                    {R"(<ChangePage event="input" param="pause" pagename="P"/><ChangePage event="input" param="LeftShoulder" pagename="P"/><ChangePage event="input" param="A" pagename="P"/><ChangePage event="time" param="2.5" pagename="Q"/><ChangePage event="other" param="4" pagename="R"/>)",
                     "[ChangePage(input input 10 P) ChangePage(input input 9 P) ChangePage(input input 0 P) "
                     "ChangePage(time time 2.5 Q) ChangePage(other other 0 R)]"},
                    {R"(<Button name="b"><Default/><Highlighted/><Selected><ChangePage event="input" param="pause" pagename="P"/><ChangePage event="input" param="LeftShoulder" pagename="P"/><ChangePage event="input" param="X" pagename="P"/></Selected></Button>)",
                     "[Button(b push=0 max=0 D[] H[] S[ChangePage(input input 9 P) ChangePage(input input 0 "
                     "P) "
                     "ChangePage(input input 2 P)] X[])]"},
                    // Push-button type is exact; maxcount reads its leading integer.
                    {R"(<Button name="a" type="pushbutton" maxcount="3.7"><Default/><Highlighted/><Selected/></Button><Button name="b" type="PushButton" maxcount="x"><Default/><Highlighted/><Selected/><Disabled/></Button>)",
                     "[Button(a push=0 max=3 D[] H[] S[] X[]) Button(b push=1 max=0 D[] H[] S[] X[])]"},
                    // Hide and UnHide only in Selected and Disabled; controls, containers
                    // and music are skipped in a state; the first Default wins; AddValue
                    // in a state never reads its input.
                    {R"(<Button name="b"><Default><Hide name="h"/><Button name="inner"><Default/></Button><Music filename="m"/><Picture name="d"/></Default><Default><Picture name="second"/></Default><Highlighted><UnHide name="u"/><Scroll name="s" targetname="t"/></Highlighted><Selected><Hide name="h"/><AddValue name="v" targetname="t" value="2" param="enter"/></Selected><Disabled><UnHide name="u"/></Disabled></Button>)",
                     "[Button(b push=0 max=0 D[Picture(d p=0,0 s=0,0 t=[])] H[Scroll(s target=t)] "
                     "S[Hide(h) AddValue(v target=t value=2 input=-1)] X[UnHide(u)])]"},
                    {R"(<AddValue name="v" targetname="t" param="LeftThumb"/><AddValue name="w" targetname="t" value="0.5"/>)",
                     "[AddValue(v target=t value=0 input=15) AddValue(w target=t value=0.5 input=-1)]"},
                    // Font defaults, an integer read from "20.9", and centre cleared only by exact "false".
                    {R"(<Font name="f" text="Hi" data="F.dat" positionX="0.2"/><Font name="g" text="" data="F.dat" maxperline="20.9" maxlines="3" center="False" reverse="true" useplane="true"><Hide/><Hide/></Font><Font name="h" text="x" data="d" center="false"/>)",
                     "[Font(f \"Hi\" data=F.dat center=1 reverse=0 lines=1000x1000 p=0.2,0,0 s=0.2,0 t=[] "
                     "v=1 plane=0) "
                     "Font(g \"\" data=F.dat center=1 reverse=1 lines=20x3 p=0,0,0 s=0,0 t=[] v=0 plane=1) "
                     "Font(h \"x\" data=d center=0 reverse=0 lines=1000x1000 p=0,0,0 s=0,0 t=[] v=1 "
                     "plane=0)]"},
                    // Number: a min that is not a number keeps 1.
                    {R"(<Number name="n" min="abc" useplane="true" sourcevalue="" float="true" inverse="yes"><Texture filename="d.tga"/></Number><Number name="m" min="-2" max="7.5" useplane="false" sourcevalue="Volume"/>)",
                     "[Number(n p=0,0,0 s=0,0 t=[d.tga] v=1 float=1 inverse=0 min=1 max=100 plane=1 src=) "
                     "Number(m p=0,0,0 s=0,0 t=[] v=1 float=0 inverse=0 min=-2 max=7.5 plane=0 src=Volume)]"},
                    // Dials: the first Dial and every element after it; states take
                    // visuals and sounds only.
                    {R"(<Slider name="s" width="10" height="2" barcollision="true"><Picture name="skipped"/><Default><ChangePage event="time" param="1" pagename="P"/><Sound filename="s.wav"/><Button name="x"/></Default><Highlighted><Plane name="p"/></Highlighted><Dial name="d1"/><Dial name="d2"/><Picture name="p3"/></Slider><Slider name="t" barcollision="false"><Default/><Highlighted/></Slider>)",
                     "[Slider(s 10x2 bar=1 D[Sound(s.wav f=s.wav)] H[Plane(p p=0,0,0 s=0,0 t=[] v=1)] "
                     "dials=[d1,d2,p3]) "
                     "Slider(t 0x0 bar=0 D[] H[] dials=[])]"},
                    // Containers: capital position names, a radio group drops its scale,
                    // actions and sounds are skipped, Animation and Rotator are read.
                    {R"(<Collection name="c" PositionY="0.5" ScaleX="2" positionX="9" fontdata="x"><ChangePage event="time" param="1" pagename="P"/><Sound filename="s"/><RadioButton name="r" PositionX="1" ScaleX="3"><List name="l" fontdefault="a" fonthighlighted="b" fontdata="c"><Button name="row"><Default/><Highlighted/><Selected/></Button></List></RadioButton><Rotator name="rot" sourcevalue="b"/></Collection>)",
                     "[Collection(c p=0,0.5,0 s=2,0.5,0 [RadioButton(r p=1,0,0 [List(l fonts=a,b,c reverse=0 "
                     "p=0,0,0 s=0,0,0 "
                     "[Button(row push=0 max=0 D[] H[] S[] X[])])]) Rotator(rot src=b)])]"},
                    {R"(<CollectionArray name="a" positionX="4" PositionY="2"><Collection name="one"/><Picture name="p"/><Collection name="two" PositionZ="1"/></CollectionArray>)",
                     "[CollectionArray(a p=0,2,0 [Collection(one p=0,0,0 s=0,0,0 []) Collection(two p=0,0,1 "
                     "s=0,0,1 [])])]"},
                    // Animation defaults, exact attribute names, other children skipped.
                    {R"(<Collection name="c"><Animation name="a"/><Animation name="b" FramesPerKeyframe="2.5"><KeyFrame/><keyframe PositionX="7"/><KeyFrame positionX="3" PositionY="1" EulerZ="3.14" ScaleX="1" ScaleY="1" ScaleZ="1" ScaleInc="0.5"/></Animation><Animation name="c" FramesPerKeyframe="fast"/></Collection>)",
                     "[Collection(c p=0,0,0 s=0,0,0 [Animation(a fpk=5 keys=[]) "
                     "Animation(b fpk=2.5 keys=[0,0,0;0,0,0;0,0,0;0,0,0 0,1,0;0,0,3.14;1,1,1;0,0,0.5]) "
                     "Animation(c fpk=5 keys=[])])]"},
                    // The action kinds and their keywords.
                    {R"(<ChangeProcess processname="Game" param="Campaign" param2="1" fullscreen="true"/><CreateApplicationProcess processname="tbMenu" param="" param2=""/><CreateProcess processname="Editor" param="a" param2="b"/><Pause value="true" input="Exit"/><PauseMenu menuname="Pause Menu" value="false"/><Exit event="time" param="3"/><PlayAnimation name="spin" direction="forwards" exclusive="true" input="RightShoulder" lock="true"/><PlayAnimation name="spin" direction="Forwards"/><Music filename="song"/>)",
                     "[ChangeProcess(Game Game Campaign 1 full=1) CreateApplicationProcess(tbMenu tbMenu  ) "
                     "CreateProcess(Editor Editor a b) Pause(Pause Pause value=1 input=1) PauseMenu(Pause "
                     "Menu Pause Menu value=0) "
                     "Exit(time time 3) PlayAnimation(spin forwards=0 exclusive=1 input=8 lock=1) "
                     "PlayAnimation(spin forwards=1 exclusive=0 input=-1 lock=0) Music(song f=song)]"},
                };
    for (const Case& c : cases) {
        // The whole line is compared, so a change to the dump's format breaks every case here; the
        // snippet is printed to show which one failed.
        EXPECT_EQ(Read(c.xml), c.records) << c.xml;
    }
}

// Faulty items are warned about but still give records: the button without a name gets an empty
// one, its missing states become empty lists, and the long name is cut to 255 characters.
TEST_F(MenuGrammarTest, MissingRequiredItemsAndLongStringsWarnWithFileAndLine) {
    // The count may hold warnings from earlier tests in this process, and the total below is
    // compared exactly.
    platform::os::ResetWarningsForTests();
    // The capture must start before the page is read, since the warnings are written to stderr
    // during the read.
    testing::internal::CaptureStderr();
    const std::string records =
        Read("\n<Button type=\"PushButton\">\n<Default/>\n</Button>\n<Picture name=\"" +
             std::string(300, 'n') + "\"/>");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(records, "[Button( push=1 max=0 D[] H[] S[] X[]) Picture(" + std::string(255, 'n') +
                           " p=0,0 s=0,0 t=[])]");
    EXPECT_NE(log.find("Test/Page.xml line 2: Button lacks the attribute name"), std::string::npos) << log;
    EXPECT_NE(log.find("Test/Page.xml line 2: Button lacks the child element Highlighted"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Test/Page.xml line 2: Button lacks the child element Selected"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Test/Page.xml line 5: Picture has more than 255 characters in name"),
              std::string::npos)
        << log;
    // One missing attribute, two missing states and one long name make 4. The absent Disabled
    // state adds no warning, so it is optional.
    EXPECT_EQ(platform::os::WarningCount(), 4);
}

// The letter takes two bytes in UTF-8, so the text is 6000 bytes long in the page. Keeping 2047
// whole letters shows that the limit counts characters after decoding and not bytes.
TEST_F(MenuGrammarTest, AFontTextKeepsItsFirst2047Characters) {
    const std::wstring text(3000, L'\u00e9');
    tbTestOwner owner;
    owner.Read("<Page><EntityList><Font name=\"f\" data=\"d\" text=\"" + platform::os::ToUtf8(text) +
               "\"/></EntityList></Page>");
    // `at` and the cast to a reference both throw if the entity is absent or of another kind, so
    // the test fails there and does not go on with a bad pointer.
    const auto& font = dynamic_cast<const tbMenuProcess::tbMenuFont&>(*owner.GetEntities().at(0));
    EXPECT_EQ(font.text, text.substr(0, 2047));
}

// Covers a page with no children, one whose EntityList is empty and one with only some other
// element. All three must be read without a failure.
TEST_F(MenuGrammarTest, ADocumentWithoutAnEntityListGivesNoEntities) {
    for (const char* xml : {"<Page/>", "<Page><EntityList/></Page>", "<Page><Description/></Page>"}) {
        // A new owner for each page, so that no entities can carry over from the one before.
        tbTestOwner owner;
        owner.Read(xml);
        EXPECT_TRUE(owner.GetEntities().empty()) << xml;
    }
}

}  // namespace
}  // namespace menu_test
