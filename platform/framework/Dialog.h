#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::framework {

// A dialog's controls and what they hold, apart from any drawing: buttons,
// check boxes, radio buttons in groups, combo boxes with items, and integer
// sliders, each under a numeric id, placed in pixels from the dialog's
// top-left corner. The drawing (DialogRenderer) reads the state from here
// and reports the player's actions through the action calls, which change
// the state and then raise the dialog's event with the control's id, as a
// test does. Setting a value from code raises nothing unless asked to.
class Dialog {
public:
    enum class Kind { Button, CheckBox, RadioButton, ComboBox, Slider };
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Item {
        std::wstring text;
        std::intptr_t data = 0;
    };
    using EventHandler = std::function<void(int controlId)>;

    void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }

    // Adding an id twice replaces nothing: the second control is ignored.
    void AddButton(int id, std::wstring text, Rect rect, bool isDefault = false);
    void AddCheckBox(int id, Rect rect, bool checked = false);
    void AddRadioButton(int id, int group, Rect rect, bool checked = false);
    void AddComboBox(int id, Rect rect);
    void AddSlider(int id, Rect rect, int minimum, int maximum, int value);

    // Queries on an id that is not there (or of another kind) answer false,
    // 0, -1 or empty; changes to it do nothing.
    bool Has(int id) const { return Find(id) != nullptr; }
    Kind KindOf(int id) const;
    Rect RectOf(int id) const;
    std::vector<int> ControlIds() const;
    const std::wstring& TextOf(int id) const;
    bool IsDefault(int id) const;
    int GroupOf(int id) const;

    void SetEnabled(int id, bool enabled);
    bool IsEnabled(int id) const;

    // Check boxes and radio buttons; checking a radio button unchecks the
    // others of its group.
    void SetChecked(int id, bool checked, bool raiseEvent = false);
    bool IsChecked(int id) const;

    void RemoveAllItems(int comboId);
    void AddItem(int comboId, std::wstring text, std::intptr_t data = 0);
    int ItemCount(int comboId) const;
    const std::vector<Item>& Items(int comboId) const;
    // False for an index outside the items (the selection stays).
    bool SelectItem(int comboId, int index, bool raiseEvent = false);
    // The first item holding `data`; false when none does.
    bool SelectItemByData(int comboId, std::intptr_t data, bool raiseEvent = false);
    int SelectedIndex(int comboId) const;  // -1 when nothing is selected
    const Item* SelectedItem(int comboId) const;

    // Clamped to the slider's range.
    void SetValue(int sliderId, int value, bool raiseEvent = false);
    int Value(int sliderId) const;
    int Minimum(int sliderId) const;
    int Maximum(int sliderId) const;

    // The player's actions. Disabled controls ignore them.
    void Click(int id);                   // a button; toggles a check box; checks a radio button
    void Choose(int comboId, int index);  // picks an item
    void Slide(int sliderId, int value);  // moves a slider
    // Enter: the default button.
    void PressDefault();

    // Where the dialog stands and how large it is, in pixels of the target.
    void SetLocation(int x, int y);
    void SetSize(int width, int height);
    Rect Bounds() const { return m_bounds; }

    // Restarts the controls' fade-in; the drawing fades them in over 0.5 s.
    void StartFadeIn() { m_fadeTime = 0.0f; }
    // Advances the fade and returns the controls' opacity, 0 to 1.
    float AdvanceFade(float elapsedSeconds);

private:
    struct Control {
        int id = 0;
        Kind kind = Kind::Button;
        Rect rect;
        std::wstring text;
        bool isDefault = false;
        bool enabled = true;
        bool checked = false;
        int group = 0;
        std::vector<Item> items;
        int selected = -1;
        int minimum = 0;
        int maximum = 0;
        int value = 0;
    };

    Control* Find(int id);
    const Control* Find(int id) const;
    Control* FindOf(int id, Kind kind);
    const Control* FindOf(int id, Kind kind) const;
    static Control MakeControl(int id, Kind kind, Rect rect);
    void Add(Control control);
    void Raise(int id);

    std::vector<Control> m_controls;
    EventHandler m_handler;
    Rect m_bounds;
    float m_fadeTime = 0.0f;
};

}  // namespace platform::framework
