/*
 * Exercises a Dialog without any renderer or window. The fixture fills it with a few kinds of
 * control and collects raised event ids in `events`, so a test can check both the state a call
 * leaves and whether it raised an event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/Dialog.h"

namespace platform::framework {
namespace {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.SetEventHandler([this](int id) { events.push_back(id); });
        dialog.AddButton(1, L"OK", {0, 0, 10, 10});
        dialog.AddButton(2, L"Cancel", {20, 0, 10, 10}, true);
        // Radio buttons 5 and 6 share group 1, so checking 6 has to uncheck 5.
        dialog.AddRadioButton(5, 1, {0, 20, 10, 10}, true);
        dialog.AddRadioButton(6, 1, {0, 40, 10, 10});
        dialog.AddCheckBox(21, {0, 60, 10, 10});
        dialog.AddComboBox(22, {0, 80, 10, 10});
        dialog.AddSlider(24, {0, 100, 10, 10}, 0, 100, 50);
    }
    Dialog dialog;
    std::vector<int> events;
};

TEST_F(DialogTest, ActionsChangeStateThenRaiseTheEvent) {
    dialog.Click(1);
    dialog.Click(6);
    EXPECT_TRUE(dialog.IsChecked(6));
    EXPECT_FALSE(dialog.IsChecked(5));
    dialog.Click(21);
    EXPECT_TRUE(dialog.IsChecked(21));
    dialog.AddItem(22, L"Side by Side", 0);
    dialog.AddItem(22, L"3D Vision", 1);
    // The first item added becomes the selection without raising an event; the single 22 in the
    // list below comes from Choose.
    EXPECT_EQ(dialog.SelectedIndex(22), 0);
    dialog.Choose(22, 1);
    EXPECT_EQ(dialog.SelectedItem(22)->text, L"3D Vision");
    dialog.Slide(24, 140);
    // The slider runs from 0 to 100, so 140 is clamped to 100, and the event is still raised.
    EXPECT_EQ(dialog.Value(24), 100);
    dialog.PressDefault();
    EXPECT_EQ(events, (std::vector<int>{1, 6, 21, 22, 24, 2}));
}

TEST_F(DialogTest, SettingFromCodeRaisesNothingUnlessAsked) {
    dialog.SetChecked(21, true);
    dialog.SetValue(24, -3);
    dialog.AddItem(22, L"a", 7);
    dialog.SelectItemByData(22, 7);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(dialog.Value(24), 0);
    // Index 0 is already selected here, yet asking for the event raises it.
    dialog.SelectItem(22, 0, true);
    EXPECT_EQ(events, std::vector<int>{22});
}

TEST_F(DialogTest, DisabledControlsAndBadArgumentsDoNothing) {
    dialog.SetEnabled(1, false);
    dialog.Click(1);
    dialog.SetEnabled(24, false);
    dialog.Slide(24, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(dialog.Value(24), 50);
    // The combo box has no items yet, so even index 0 is refused.
    EXPECT_FALSE(dialog.SelectItem(22, 0));
    EXPECT_EQ(dialog.SelectedItem(22), nullptr);
    EXPECT_FALSE(dialog.Has(99));
    dialog.Click(99);
    // A duplicate id is ignored and the first control keeps its text.
    dialog.AddButton(1, L"again", {});
    EXPECT_EQ(dialog.TextOf(1), L"OK");
    dialog.RemoveAllItems(22);
    EXPECT_EQ(dialog.ItemCount(22), 0);
}

TEST_F(DialogTest, TheFadeRunsOverHalfASecond) {
    dialog.StartFadeIn();
    // A quarter of the half-second fade's time gives 0.25 / 0.5 = 0.5; the next call passes the
    // end and is capped at 1.
    EXPECT_FLOAT_EQ(dialog.AdvanceFade(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(dialog.AdvanceFade(1.0f), 1.0f);
    dialog.StartFadeIn();
    EXPECT_FLOAT_EQ(dialog.AdvanceFade(0.0f), 0.0f);
}

}  // namespace
}  // namespace platform::framework
