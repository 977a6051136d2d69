/*
 * Checks what the actions in a menu page do once a control's state lets them run, and how numbers
 * and rotators follow their sources. Each test attaches a small page to an owner, sets values
 * through the GUI manager or the entity records, then fires the owner's update event or calls a
 * callback directly. Results are read back from those controls and records, from the root's change
 * request, or from the input queue and the quit flag. The last two are shared state, so the test
 * that uses them clears them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Parameters/ProcessArguments.h"
#include "engine/framework/FrameworkManager/FrameworkFlags.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/List/IList.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Slider/ISlider.h"
#include "engine/gui/tests/MenuSessionSupport.h"
#include "engine/gui/tests/MenuTestSupport.h"
#include "platform/input/EventQueue.h"
#include "platform/input/VirtualKeys.h"

namespace menu_test {
namespace {

using tbMenuEntity = tbMenuProcess::tbMenuEntity;

// Six frames make up a fifth of a second, so the eight frames of the stepping test, about 0.27 s,
// hold one step and end before a second is due at 0.4 s.
constexpr float kFrame = 1.0f / 30.0f;

// Actions and the callbacks of numbers and rotators, attached with the real
// managers.
class MenuActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Menus.Ready());
        m_Menus.AddTexture(L"a.tga");
    }

    void Attach(const std::string& list) {
        m_Owner.Read("<Page><EntityList>" + list + "</EntityList></Page>");
        m_Owner.AttachEntities();
    }
    Tamber::GUI::tbGUIManager* Gui() { return m_Menus.Gui().Gui(); }
    // The index counts controls only. Numbers are entities but not controls, so a button after a
    // slider, a number and a list is control 2.
    Tamber::GUI::tbIControl* Control(std::size_t index) { return m_Owner.GetControls()[index].control; }
    // The control in `state` after being there a frame before, so that its
    // previous state is `state` too, then one frame of the owner.
    void Hold(std::size_t control, int state) {
        // The first call makes `state` current and the second pushes it into the previous state as
        // well. With one call the frame would count as the moment of change, not as a state being
        // held.
        Control(control)->SetState(state);
        Control(control)->SetState(state);
        m_Owner.Fire(Tamber::Events::kApplyQueuedAndUpdate);
    }
    // The index counts the page's top-level entities of every kind, unlike that of Control. The
    // result is null if the entity there is not a `Kind`.
    template <class Kind>
    Kind* Entity(std::size_t index) {
        return dynamic_cast<Kind*>(m_Owner.GetEntities()[index].get());
    }

    // Declared before the owner so that it is built first and destroyed last; the owner and its
    // entities go while the session still exists.
    MenuSession m_Menus;
    tbTestOwner m_Owner;
};

TEST_F(MenuActionTest, ASelectedChangeProcessAsksForTheNextProcessWithItsTwoParameters) {
    Attach(R"(<Button name="Go"><Default/><Highlighted/><Selected>
                <ChangeProcess processname="Game" param="Level1" param2="Racing" fullscreen="true"/></Selected></Button>
              <Button name="Plain"><Default/><Highlighted/><Selected>
                <ChangeProcess processname="tbMenu" param="" param2=""/></Selected></Button>)");
    Tamber::Tamber* root = m_Menus.Gui().Root();
    // State 1 is the highlighted one, whose list is empty here, so the action in the Selected list
    // must not run yet.
    Hold(0, 1);
    EXPECT_EQ(root->GetChangeRequest(), 0);
    Hold(0, 2);
    EXPECT_EQ(root->GetChangeRequest(), 3);
    std::wstring name;
    Tamber::tbProcessArguments arguments;
    root->TakeNextProcess(name, arguments);
    EXPECT_EQ(name, L"Game");
    // `param` comes first and `param2` second, and both travel in `strings`; the arguments' own
    // name stays empty.
    EXPECT_EQ(arguments.strings, (std::vector<std::wstring>{L"Level1", L"Racing"}));
    EXPECT_TRUE(arguments.name.empty());
    Hold(1, 2);
    EXPECT_EQ(root->GetChangeRequest(), 1);
}

TEST_F(MenuActionTest, AddValueStepsASliderANumberAndAList) {
    Attach(R"(<Slider name="S" width="1" height="0"><Default/><Highlighted/></Slider>
              <Number name="N" float="true" sourcevalue="" min="-100" max="100"><Texture filename="a.tga"/></Number>
              <List name="L" fontdefault="a.tga" fonthighlighted="a.tga" fontdata="Common/Textures/TrebuchetData.dat"/>
              <Button name="Up"><Default/><Highlighted/><Selected>
                <AddValue targetname="S" value="0.1"/><AddValue targetname="N" value="0.5"/>
                <AddValue targetname="L" value="1"/></Selected></Button>)");
    // The slider stops at its end: 0.95 + 0.1 would be 1.05 and is held at 1. The number keeps one
    // decimal: 2.34 + 0.5 = 2.84 reads as 2.8.
    Gui()->GetSlider(L"S")->SetValue(0.95f);
    Gui()->GetNumber(L"N")->SetValue(2.34f);
    Tamber::GUI::tbIList* list = Gui()->GetList(L"L");
    // Enough items for the step from 9 to 10 to stay inside the list, so the value is not held
    // back by its end.
    for (int i = 0; i < 25; ++i) {
        list->AddItem(L"item");
    }
    list->SetValue(9.0f);
    Hold(2, 2);
    EXPECT_FLOAT_EQ(Gui()->GetSlider(L"S")->GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(Gui()->GetNumber(L"N")->GetValue(), 2.8f);
    EXPECT_FLOAT_EQ(list->GetValue(), 10.0f);
    EXPECT_FLOAT_EQ(list->GetScroll(), 10.0f);
}

TEST_F(MenuActionTest, ANumberStepsEveryFifthOfASecondWhileItsButtonIsNotSelected) {
    Attach(
        R"(<Number name="N" float="true" sourcevalue="" min="-100" max="100"><Texture filename="a.tga"/></Number>
              <Button name="B"><Default><AddValue targetname="N" value="1"/></Default></Button>)");
    Gui()->GetNumber(L"N")->SetValue(0.0f);
    std::vector<float> values;
    for (int frame = 0; frame < 8; ++frame) {
        // The clock has to move before the owner's update, because the step depends on elapsed
        // time and not on the number of updates.
        m_Menus.Step(kFrame);
        Hold(0, 0);
        values.push_back(Gui()->GetNumber(L"N")->GetValue());
    }
    // Only the ends are checked: nothing after the first frame and exactly one step by the eighth.
    // The frame in which the step falls is left open.
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    EXPECT_FLOAT_EQ(values.front(), 0.0f);
}

TEST_F(MenuActionTest, ExitQueuesOneEscapeAndSetsTheQuitFlagOnlyOnItsTimedEvent) {
    Attach(R"(<Button name="Yes"><Default/><Highlighted/><Selected><Exit event="input"/><Exit event="time"/>
              </Selected></Button>)");
    // Empties the queue of events left from before, so that the count below covers this test's
    // alone.
    platform::input::SyntheticEvents().TakeAll();
    Tamber::Framework::SetQuitFlag(false);
    Hold(0, 2);
    const std::vector<platform::input::SyntheticEvent> events = platform::input::SyntheticEvents().TakeAll();
    // Both Exit elements sit in the Selected list, yet only one key press may come out of them.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, platform::input::SyntheticEvent::Kind::KeyDown);
    EXPECT_EQ(events[0].virtualKey, platform::input::vk::kEscape);
    EXPECT_TRUE(Tamber::Framework::GetQuitFlag());
    // The flag is not part of the fixture, so it is lowered again for whatever runs next in this
    // process.
    Tamber::Framework::SetQuitFlag(false);
}

TEST_F(MenuActionTest, NumbersStayInRangeOrFollowTheirSlider) {
    Attach(R"(<Slider name="S" width="1" height="0"><Default/><Highlighted/></Slider>
              <Number name="Kept" float="true" sourcevalue="" min="0" max="10"><Texture filename="a.tga"/></Number>
              <Number name="Inverse" float="true" sourcevalue="S" min="0" max="1" inverse="true">
                <Texture filename="a.tga"/></Number>
              <Number name="Whole" sourcevalue="S" min="0" max="9"><Texture filename="a.tga"/></Number>)");
    Gui()->GetNumber(L"Kept")->SetValue(12.0f);
    Gui()->GetSlider(L"S")->SetValue(0.25f);
    m_Owner.Fire(Tamber::Events::kApplyQueuedAndUpdate);
    EXPECT_FLOAT_EQ(Gui()->GetNumber(L"Kept")->GetValue(), 10.0f);
    // The inverse number shows 1 - 0.25 = 0.75 for its slider.
    EXPECT_FLOAT_EQ(Entity<tbMenuProcess::tbMenuNumber>(2)->floatValue, 0.75f);
    Gui()->GetSlider(L"S")->SetValue(0.99f);
    m_Owner.Fire(Tamber::Events::kApplyQueuedAndUpdate);
    // Without `float` the slider's share of the range is cut to a whole number: 0.99 * 9 = 8.91
    // gives 8, where rounding would give 9.
    EXPECT_EQ(Entity<tbMenuProcess::tbMenuNumber>(3)->intValue, 8);
}

TEST_F(MenuActionTest, ARotatorEasesItsCollectionTowardTheButtonsCountTheShortWayRound) {
    Attach(R"(<Button name="B" maxcount="4"><Default/></Button>
              <Collection name="C"><Rotator sourcevalue="B"/></Collection>
              <Button name="Z" maxcount="0"><Default/></Button>
              <Collection name="D"><Rotator sourcevalue="Z"/></Collection>)");
    auto* button = Entity<tbMenuProcess::tbMenuButton>(0);
    auto* rotator = dynamic_cast<tbMenuProcess::tbMenuRotator*>(
        Entity<tbMenuProcess::tbMenuCollection>(1)->entities[0].get());
    auto* still = dynamic_cast<tbMenuProcess::tbMenuRotator*>(
        Entity<tbMenuProcess::tbMenuCollection>(3)->entities[0].get());
    button->count = 1;
    // The callback takes the rotator's address as an integer. Calling it directly makes one call
    // exactly one easing step.
    const auto step = [&] { m_Owner.OnRotator(reinterpret_cast<std::uintptr_t>(rotator)); };
    step();
    // With a maxcount of 4 each count is a quarter turn, 1.5708, and a step covers a tenth of the
    // way left: 0.15708.
    EXPECT_NEAR(rotator->lastValue, 0.15708f, 1e-5f);
    for (int frame = 1; frame < 10; ++frame) {
        step();
    }
    // After ten steps 0.9^10, about 0.349, of the way is left, so about 0.651 of the quarter turn
    // is done.
    EXPECT_NEAR(rotator->lastValue / 1.5707964f, 1.0f - std::pow(0.9f, 10.0f), 1e-4f);
    // At three quarters of a turn with the target back at 0, the short way is forward: a quarter
    // turn remains to the full circle, and a tenth of it is added. Going back would lower the
    // value.
    rotator->lastValue = 4.712389f;
    button->count = 0;
    step();
    EXPECT_NEAR(rotator->lastValue, 4.712389f + 0.15708f, 1e-4f);
    // A maxcount of 0 gives no angle per count, so the rotator must stay at 0 and not take on a
    // result of dividing by zero.
    m_Owner.OnRotator(reinterpret_cast<std::uintptr_t>(still));
    EXPECT_EQ(still->lastValue, 0.0f);
}

}  // namespace
}  // namespace menu_test
