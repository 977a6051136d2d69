/*
 * Keeps the state of a dialog's controls in one list and applies changes from code or from the
 * player to it. Lookups go through Find or FindOf, which give null for a missing id or a wrong
 * kind, and the callers turn that into a neutral answer. Player actions first check that the
 * control is enabled, then use the same setters as code does, with the event switched on. The
 * event is raised after the state has changed, so a handler reads the new values.
 */
#include "platform/framework/Dialog.h"

#include <algorithm>

namespace platform::framework {
namespace {

constexpr float kFadeSeconds = 0.5f;

// Getters that return a reference need an object that outlives the call when there is no control
// to refer to. The static string serves that purpose.
const std::wstring& EmptyText() {
    static const std::wstring empty;
    return empty;
}

const std::vector<Dialog::Item>& NoItems() {
    static const std::vector<Dialog::Item> none;
    return none;
}

}  // namespace

// The pointer leads into m_controls, so it holds until a control is added and the vector may move.
// Ids are unique because Add refuses duplicates.
Dialog::Control* Dialog::Find(int id) {
    auto found =
        std::find_if(m_controls.begin(), m_controls.end(), [id](const Control& c) { return c.id == id; });
    return found != m_controls.end() ? &*found : nullptr;
}

const Dialog::Control* Dialog::Find(int id) const {
    auto found =
        std::find_if(m_controls.begin(), m_controls.end(), [id](const Control& c) { return c.id == id; });
    return found != m_controls.end() ? &*found : nullptr;
}

// Treats a control of another kind like a missing one, so that a slider call on a button's id
// finds nothing.
Dialog::Control* Dialog::FindOf(int id, Kind kind) {
    Control* control = Find(id);
    return control != nullptr && control->kind == kind ? control : nullptr;
}

const Dialog::Control* Dialog::FindOf(int id, Kind kind) const {
    const Control* control = Find(id);
    return control != nullptr && control->kind == kind ? control : nullptr;
}

Dialog::Control Dialog::MakeControl(int id, Kind kind, Rect rect) {
    Control control;
    control.id = id;
    control.kind = kind;
    control.rect = rect;
    return control;
}

// The first control with an id stays and a later one is dropped.
void Dialog::Add(Control control) {
    if (Find(control.id) == nullptr) {
        m_controls.push_back(std::move(control));
    }
}

// The handler runs inside the call that caused the event and may call back into the dialog.
// Callers therefore raise last and do not touch their control pointer afterwards.
void Dialog::Raise(int id) {
    if (m_handler) {
        m_handler(id);
    }
}

void Dialog::AddButton(int id, std::wstring text, Rect rect, bool isDefault) {
    Control control = MakeControl(id, Kind::Button, rect);
    control.text = std::move(text);
    control.isDefault = isDefault;
    Add(std::move(control));
}

void Dialog::AddCheckBox(int id, Rect rect, bool checked) {
    Control control = MakeControl(id, Kind::CheckBox, rect);
    control.checked = checked;
    Add(std::move(control));
}

void Dialog::AddRadioButton(int id, int group, Rect rect, bool checked) {
    Control control = MakeControl(id, Kind::RadioButton, rect);
    control.group = group;
    Add(std::move(control));
    // Checked through SetChecked and not in the new control, so that a button checked earlier in
    // the group is cleared.
    if (checked) {
        SetChecked(id, true);
    }
}

void Dialog::AddComboBox(int id, Rect rect) {
    Add(MakeControl(id, Kind::ComboBox, rect));
}

void Dialog::AddSlider(int id, Rect rect, int minimum, int maximum, int value) {
    Control control = MakeControl(id, Kind::Slider, rect);
    control.minimum = minimum;
    // std::clamp needs a lower bound no greater than the upper one. A range given as 5 to 3
    // becomes 5 to 5, and the value 5.
    control.maximum = std::max(minimum, maximum);
    control.value = std::clamp(value, control.minimum, control.maximum);
    Add(std::move(control));
}

// A missing id answers Button, so this alone does not tell whether a control exists. Has does.
Dialog::Kind Dialog::KindOf(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->kind : Kind::Button;
}

Dialog::Rect Dialog::RectOf(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->rect : Rect{};
}

// The ids come in the order of adding, which is also the order in which the renderer builds the
// controls.
std::vector<int> Dialog::ControlIds() const {
    std::vector<int> ids;
    for (const Control& control : m_controls) {
        ids.push_back(control.id);
    }
    return ids;
}

const std::wstring& Dialog::TextOf(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->text : EmptyText();
}

bool Dialog::IsDefault(int id) const {
    const Control* control = Find(id);
    return control != nullptr && control->isDefault;
}

int Dialog::GroupOf(int id) const {
    const Control* control = FindOf(id, Kind::RadioButton);
    return control != nullptr ? control->group : 0;
}

void Dialog::SetEnabled(int id, bool enabled) {
    if (Control* control = Find(id)) {
        control->enabled = enabled;
    }
}

// A missing control counts as disabled, which lets Choose and Slide use this as their one check.
bool Dialog::IsEnabled(int id) const {
    const Control* control = Find(id);
    return control != nullptr && control->enabled;
}

// Unchecking a radio button leaves the others alone, so a group can end up with none checked. A
// requested event is raised even when the state was already the same.
void Dialog::SetChecked(int id, bool checked, bool raiseEvent) {
    Control* control = Find(id);
    if (control == nullptr || (control->kind != Kind::CheckBox && control->kind != Kind::RadioButton)) {
        return;
    }
    if (control->kind == Kind::RadioButton && checked) {
        for (Control& other : m_controls) {
            if (other.kind == Kind::RadioButton && other.group == control->group) {
                other.checked = false;
            }
        }
    }
    // Comes after the loop, because the loop clears this radio button along with its group.
    control->checked = checked;
    if (raiseEvent) {
        Raise(id);
    }
}

bool Dialog::IsChecked(int id) const {
    const Control* control = Find(id);
    return control != nullptr && control->checked;
}

void Dialog::RemoveAllItems(int comboId) {
    if (Control* combo = FindOf(comboId, Kind::ComboBox)) {
        combo->items.clear();
        // The selection is either -1 or a valid index. Emptying the list must reset it, or
        // SelectedItem would index into nothing.
        combo->selected = -1;
    }
}

void Dialog::AddItem(int comboId, std::wstring text, std::intptr_t data) {
    if (Control* combo = FindOf(comboId, Kind::ComboBox)) {
        combo->items.push_back({std::move(text), data});
        // A list's first item is selected as it arrives.
        if (combo->selected < 0) {
            combo->selected = 0;
        }
    }
}

int Dialog::ItemCount(int comboId) const {
    const Control* combo = FindOf(comboId, Kind::ComboBox);
    return combo != nullptr ? static_cast<int>(combo->items.size()) : 0;
}

const std::vector<Dialog::Item>& Dialog::Items(int comboId) const {
    const Control* combo = FindOf(comboId, Kind::ComboBox);
    return combo != nullptr ? combo->items : NoItems();
}

// An index of -1 is refused like others out of range, so a selection cannot be removed this way.
// Choosing the current item again still raises a requested event.
bool Dialog::SelectItem(int comboId, int index, bool raiseEvent) {
    Control* combo = FindOf(comboId, Kind::ComboBox);
    if (combo == nullptr || index < 0 || index >= static_cast<int>(combo->items.size())) {
        return false;
    }
    combo->selected = index;
    if (raiseEvent) {
        Raise(comboId);
    }
    return true;
}

// When several items hold the same data, the one with the lowest index wins.
bool Dialog::SelectItemByData(int comboId, std::intptr_t data, bool raiseEvent) {
    const Control* combo = FindOf(comboId, Kind::ComboBox);
    if (combo == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < combo->items.size(); ++i) {
        if (combo->items[i].data == data) {
            return SelectItem(comboId, static_cast<int>(i), raiseEvent);
        }
    }
    return false;
}

int Dialog::SelectedIndex(int comboId) const {
    const Control* combo = FindOf(comboId, Kind::ComboBox);
    return combo != nullptr ? combo->selected : -1;
}

// The pointer leads into the combo box's items and holds until they change or the controls move.
const Dialog::Item* Dialog::SelectedItem(int comboId) const {
    const Control* combo = FindOf(comboId, Kind::ComboBox);
    if (combo == nullptr || combo->selected < 0) {
        return nullptr;
    }
    return &combo->items[static_cast<std::size_t>(combo->selected)];
}

void Dialog::SetValue(int sliderId, int value, bool raiseEvent) {
    Control* slider = FindOf(sliderId, Kind::Slider);
    if (slider == nullptr) {
        return;
    }
    // With a range of 0 to 100, a value of 130 is stored as 100. A requested event follows even if
    // the stored value stays the same.
    slider->value = std::clamp(value, slider->minimum, slider->maximum);
    if (raiseEvent) {
        Raise(sliderId);
    }
}

int Dialog::Value(int sliderId) const {
    const Control* slider = FindOf(sliderId, Kind::Slider);
    return slider != nullptr ? slider->value : 0;
}

int Dialog::Minimum(int sliderId) const {
    const Control* slider = FindOf(sliderId, Kind::Slider);
    return slider != nullptr ? slider->minimum : 0;
}

int Dialog::Maximum(int sliderId) const {
    const Control* slider = FindOf(sliderId, Kind::Slider);
    return slider != nullptr ? slider->maximum : 0;
}

// Works for kinds where the id alone says what to do.
void Dialog::Click(int id) {
    Control* control = Find(id);
    if (control == nullptr || !control->enabled) {
        return;
    }
    switch (control->kind) {
        case Kind::Button:
            Raise(id);
            break;
        case Kind::CheckBox:
            SetChecked(id, !control->checked, true);
            break;
        case Kind::RadioButton:
            // Clicking a checked radio button keeps it checked but still raises the event.
            SetChecked(id, true, true);
            break;
        // These need an index or a value along with the id, which Choose and Slide take.
        case Kind::ComboBox:
        case Kind::Slider:
            break;
    }
}

// SelectItem rejects a bad index before it raises anything, so such a choice passes without an
// event.
void Dialog::Choose(int comboId, int index) {
    if (IsEnabled(comboId)) {
        SelectItem(comboId, index, true);
    }
}

void Dialog::Slide(int sliderId, int value) {
    if (IsEnabled(sliderId)) {
        SetValue(sliderId, value, true);
    }
}

// The first default button in order of adding decides. If it is disabled, Click ignores the press
// and no later button is tried. Returning at once also matters because the handler may have
// changed m_controls, which would break the loop.
void Dialog::PressDefault() {
    for (const Control& control : m_controls) {
        if (control.isDefault && control.kind == Kind::Button) {
            Click(control.id);
            return;
        }
    }
}

void Dialog::SetLocation(int x, int y) {
    m_bounds.x = x;
    m_bounds.y = y;
}

void Dialog::SetSize(int width, int height) {
    m_bounds.width = width;
    m_bounds.height = height;
}

// Negative time counts as none and the total stops at half a second. After StartFadeIn, a step of
// 0.125 seconds returns 0.25.
float Dialog::AdvanceFade(float elapsedSeconds) {
    m_fadeTime = std::min(kFadeSeconds, m_fadeTime + std::max(0.0f, elapsedSeconds));
    return m_fadeTime / kFadeSeconds;
}

}  // namespace platform::framework
