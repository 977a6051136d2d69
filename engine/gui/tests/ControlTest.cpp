/*
 * Checks the menu controls: how the manager makes and finds them, and how buttons, radio groups,
 * lists and sliders react to states, values and updates. Controls are made through the GUI manager
 * of a menu session and driven directly with SetState, SetValue and OnUpdate, without drawing. The
 * slider test also needs the session's clock and held keys, since its movement depends on the
 * frame time.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/gui/Button/Button.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/List/List.h"
#include "engine/gui/MenuProcess/MenuInput.h"
#include "engine/gui/RadioButton/RadioButton.h"
#include "engine/gui/Slider/Slider.h"
#include "engine/gui/tests/MenuSessionSupport.h"

namespace menu_test {
namespace {

using Tamber::tbEventManager;
using Tamber::GUI::tbButton;
using Tamber::GUI::tbIControl;
using Tamber::GUI::tbIFont;
using Tamber::GUI::tbList;
using Tamber::GUI::tbRadioButton;
using Tamber::GUI::tbSlider;

// The slider test expects this to be the longest step that counts: a frame of 0.5 s moves the
// slider no further than one of 1/30 s.
constexpr float kFrame = 1.0f / 30.0f;
constexpr const wchar_t* kFontData = L"Common/Textures/TrebuchetData.dat";

// Counts the update events fired on an event manager.
class tbUpdateCounter : public Tamber::tbProcess {
public:
    // The delegate is bound to this object, so the counter has to be alive whenever the event
    // manager fires an update.
    explicit tbUpdateCounter(tbEventManager* events) {
        events->Subscribe(Tamber::Events::kUpdate, Tamber::MakeDelegate(this, &tbUpdateCounter::Count), this);
    }
    int Count(std::uintptr_t) {
        ++count;
        return 1;
    }
    int count = 0;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Menus.Ready()); }

    Tamber::GUI::tbGUIManager* Gui() { return m_Menus.Gui().Gui(); }
    // The manager hands back an interface; the cast gives null if the object is not the expected
    // class.
    tbButton* Button(const std::wstring& name) {
        return dynamic_cast<tbButton*>(Gui()->CreateButton(name, 0, nullptr));
    }
    tbList* List(const std::wstring& name) {
        return dynamic_cast<tbList*>(Gui()->CreateList(name, 0, nullptr));
    }
    // A text element with one instance, as a list row shows.
    tbIFont* RowText(const std::wstring& name) {
        tbIFont* font = Gui()->CreateFont(name, L" ", L"", kFontData, 1, 0, 37, 1, 0, nullptr);
        font->CreateInstance(name + L" Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 0);
        return font;
    }
    // Reads the first instance, so the font needs one; RowText makes it.
    static bool Shown(const tbIFont* font) { return font->GetInstance(0)->GetEnabled() != 0; }

    MenuSession m_Menus;
};

TEST_F(ControlTest, TheManagerMakesEachControlOnceByItsTypeName) {
    ASSERT_NE(Button(L"Play"), nullptr);
    // Asking again for a name gives the object already registered under it.
    EXPECT_EQ(Gui()->CreateButton(L"Play", 0, nullptr), Gui()->GetButton(L"Play"));
    EXPECT_NE(Gui()->CreateRadioButton(L"Group", 0, nullptr), nullptr);
    EXPECT_NE(List(L"Tracks"), nullptr);
    EXPECT_NE(Gui()->CreateSlider(L"Volume", 4.0f, 0.0f, 0, nullptr), nullptr);
    // Lookups go by type as well as by name: "Volume" is a slider, so there is no button of that
    // name.
    EXPECT_EQ(Gui()->GetButton(L"Volume"), nullptr);
    EXPECT_EQ(Gui()->GetSlider(L"Volume")->GetName(), L"Volume");
}

TEST_F(ControlTest, ButtonsKeepThePreviousStateEvenWhenTheStateIsUnchangedListsOnlyADifferentOne) {
    tbButton* button = Button(L"Play");
    tbList* list = List(L"Tracks");
    for (tbIControl* control : std::array<tbIControl*, 2>{button, list}) {
        control->SetState(2);
        // The second call changes nothing for the list, whose previous state stays 0. The button
        // records it all the same, so its previous state becomes 2.
        control->SetState(2);
    }
    EXPECT_EQ(button->GetPreviousState(), 2);
    EXPECT_EQ(list->GetPreviousState(), 0);
    EXPECT_EQ(list->GetState(), 2);
}

TEST_F(ControlTest, AButtonTicksTheEventsOfItsStateAndOnlyItsDisabledOnesWhileDisabled) {
    tbButton* button = Button(L"Play");
    // The button is an event manager itself; its own events stand for state 0, beside the separate
    // sets for highlighted, selected and disabled.
    tbUpdateCounter own(button);
    tbUpdateCounter highlighted(button->GetHighlightedEvents());
    tbUpdateCounter selected(button->GetSelectedEvents());
    tbUpdateCounter disabled(button->GetDisabledEvents());
    struct tbCase {
        int state;
        int enabled;
        std::array<int, 4> counts;
    };
    // The counters are not cleared between cases, so each row holds running totals in the order
    // own, highlighted, selected, disabled. State 7 has no events and leaves the totals as they
    // were. In the last row the button is in state 2 but disabled, so only the disabled count
    // grows.
    const std::array<tbCase, 5> cases{{{0, 1, {1, 0, 0, 0}},
                                       {1, 1, {1, 1, 0, 0}},
                                       {2, 1, {1, 1, 1, 0}},
                                       {7, 1, {1, 1, 1, 0}},
                                       {2, 0, {1, 1, 1, 1}}}};
    for (const tbCase& c : cases) {
        button->SetState(c.state);
        button->SetEnabled(c.enabled);
        button->OnUpdate(0);
        EXPECT_EQ((std::array<int, 4>{own.count, highlighted.count, selected.count, disabled.count}),
                  c.counts)
            << "state " << c.state << " enabled " << c.enabled;
    }
}

TEST_F(ControlTest, ARadioGroupSelectsTheMemberOfItsValueOnEveryUpdate) {
    auto* group = dynamic_cast<tbRadioButton*>(Gui()->CreateRadioButton(L"Group", 0, nullptr));
    std::vector<tbButton*> members;
    for (const wchar_t* name : {L"One", L"Two", L"Three"}) {
        members.push_back(Button(name));
        group->AddControl(members.back());
    }
    // The wrong members are given states first, so that the update has something to clear.
    members[0]->SetState(2);
    members[2]->SetState(1);
    // The fraction is dropped: 1.7 picks member 1, where rounding would pick member 2. Members are
    // numbered from 0 in the order they were added.
    group->SetValue(1.7f);
    group->OnUpdate(0);
    EXPECT_EQ(members[0]->GetState(), 0);
    EXPECT_EQ(members[1]->GetState(), 2);
    EXPECT_EQ(members[2]->GetState(), 0);
    // With three members the last index is 2; an index past it gives null.
    EXPECT_EQ(group->GetControl(3), nullptr);
}

TEST_F(ControlTest, AListKeepsItsValueAtMostTheLastItem) {
    struct tbCase {
        int items;
        float value;
        float stored;
    };
    // The upper bound is the item count less one: 4 for five items and -1 for an empty list. There
    // is no lower bound, so -3 is kept, and a value within range keeps its fraction.
    for (const tbCase& c :
         {tbCase{5, 7.9f, 4.0f}, tbCase{0, 7.9f, -1.0f}, tbCase{5, -3.0f, -3.0f}, tbCase{5, 2.5f, 2.5f}}) {
        // The name carries the case, so that each case gets a list of its own instead of one
        // already filled.
        tbList* list = List(L"List " + std::to_wstring(c.items) + L" " + std::to_wstring(c.value));
        for (int i = 0; i < c.items; ++i) {
            list->AddItem(L"item");
        }
        list->SetValue(c.value);
        EXPECT_FLOAT_EQ(list->GetValue(), c.stored) << c.items << " items, value " << c.value;
    }
}

TEST_F(ControlTest, ListRowsShowTheItemsInViewAndHighlightTheSelectedOne) {
    tbList* list = List(L"Tracks");
    std::vector<tbButton*> rows;
    std::vector<tbIFont*> texts;
    for (int i = 0; i < 3; ++i) {
        const std::wstring name = L"Row " + std::to_wstring(i);
        rows.push_back(Button(name));
        texts.push_back(RowText(name + L" Default"));
        texts.push_back(RowText(name + L" Highlighted"));
        // Row i owns two texts: index 2i for the default look and 2i + 1 for the highlighted one.
        list->AddRow(rows.back(), texts[static_cast<std::size_t>(i) * 2],
                     texts[static_cast<std::size_t>(i) * 2 + 1]);
    }
    for (int i = 0; i < 10; ++i) {
        list->AddItem(L"Track " + std::to_wstring(i));
    }
    // With scroll 8 the rows stand for items 8, 9 and 10. Item 10 does not exist, so the third row
    // is blank. Value 9 falls on row 9 - 8 = 1, which gets state 2 and shows its highlighted text
    // in place of the default one.
    list->SetScroll(8.0f);
    list->SetValue(9.0f);
    list->OnUpdate(0);
    EXPECT_EQ(texts[0]->GetText(), L"Track 8");
    EXPECT_EQ(texts[3]->GetText(), L"Track 9");
    EXPECT_TRUE(Shown(texts[0]) && !Shown(texts[1]));
    EXPECT_TRUE(!Shown(texts[2]) && Shown(texts[3]));
    EXPECT_EQ(texts[4]->GetText(), L" ");
    EXPECT_EQ(texts[5]->GetText(), L" ");
    EXPECT_EQ((std::array<int, 3>{rows[0]->GetState(), rows[1]->GetState(), rows[2]->GetState()}),
              (std::array<int, 3>{0, 2, 0}));
    // Without a change only the shown text follows the value.
    rows[1]->SetState(0);
    list->OnUpdate(0);
    EXPECT_EQ(rows[1]->GetState(), 0);
    // Clearing brings the value to -1, the same as for a list that never had items, and the scroll
    // to the top.
    list->ClearItems();
    EXPECT_FLOAT_EQ(list->GetValue(), -1.0f);
    EXPECT_FLOAT_EQ(list->GetScroll(), 0.0f);
}

TEST_F(ControlTest, AHighlightedSliderMovesByHalfItsRangeASecondWithTheFrameStepCapped) {
    auto* slider = dynamic_cast<tbSlider*>(Gui()->CreateSlider(L"Volume", 4.0f, 2.0f, 0, nullptr));
    tbIFont* dial = RowText(L"Dial");
    dial->GetInstance(0)->SetPosition({1.0f, 3.0f, 0.0f});
    slider->AddDial(dial->GetInstance(0));
    slider->SetState(1);
    m_Menus.Input().Hold(Tamber::GUI::MenuInput::kRight, true);
    // The clock's first step starts the stop watch.
    m_Menus.Step(kFrame);
    // A step adds 0.5 x 1/30, so 0.98 becomes about 0.9967, still below the limit of 1. Without
    // the cap the 0.5 s frame would add 0.25 and end at that limit.
    for (const float frame : {kFrame, 0.5f}) {
        m_Menus.Step(frame);
        slider->SetValue(0.98f);
        EXPECT_NEAR(slider->GetValue(), 0.98f + 0.5f * kFrame, 1e-6f) << "frame " << frame;
    }
    // Another step would pass 1, so the value stops there.
    slider->OnUpdate(0);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    // The key is released so that the next check sees only the limit on the value being set.
    m_Menus.Input().Hold(Tamber::GUI::MenuInput::kRight, false);
    slider->SetValue(2.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    const platform::math::Vec3 rest = dial->GetInstance(0)->GetRestPosition();
    // At value 1 the dial rests at its starting point plus the slider's size: 1 + 4 = 5 across and
    // 3 + 2 = 5 down.
    EXPECT_FLOAT_EQ(rest.x, 5.0f);
    EXPECT_FLOAT_EQ(rest.y, 5.0f);
    EXPECT_FLOAT_EQ(rest.z, tbSlider::kDialDepth);
}

}  // namespace
}  // namespace menu_test
