/*
 * Keeps a vector of item texts and a smaller or larger set of rows that act as a window onto it,
 * placed by the scroll value. Setters only store the change and raise m_Dirty; the next update
 * copies texts and states into the rows, so several changes in one frame cost one rewrite.
 * Selection and scroll are floats whose integer parts serve as indices.
 */
#include "engine/gui/List/List.h"

#include "engine/core/Element/Instance.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/gui/Control/ControlDesc.h"
#include "engine/gui/Control/ControlValue.h"
#include "engine/gui/Font/IFont.h"

namespace Tamber::GUI {

namespace {

// A row's texts show through their first instances: the highlighted one for
// the selected item, the default one otherwise.
void ShowRowText(tbIFont* defaultFont, tbIFont* highlightedFont, bool highlighted) {
    // A text element may have no first instance, in which case there is nothing to switch.
    if (tbInstance* instance = defaultFont->GetInstance(0)) {
        instance->SetEnabled(highlighted ? 0 : 1);
    }
    if (tbInstance* instance = highlightedFont->GetInstance(0)) {
        instance->SetEnabled(highlighted ? 1 : 0);
    }
}

// GetItem returns a reference, so its fallback has to outlive the call.
const std::wstring kNoItem;

}  // namespace

tbList::tbList(const tbIParameters* desc)
    : tbStateControl(&RequireDesc<tbDescList>(desc, L"List constructor error")) {}

tbList::~tbList() {
    ShutDownStateEvents();
}

int tbList::SetState(int state) {
    if (m_State.Change(state)) {
        m_Dirty = true;
    }
    return 1;
}

int tbList::SetValue(float value) {
    m_Value = value;
    // With 3 items a value of 5 becomes 2. With no items `last` is -1, so 0 becomes -1, which
    // means no selection.
    const int last = GetItemCount() - 1;
    if (IntegerPart(value) > last) {
        m_Value = static_cast<float>(last);
    }
    m_Dirty = true;
    return 1;
}

int tbList::AddRow(tbIControl* control, tbIFont* defaultFont, tbIFont* highlightedFont) {
    m_Rows.push_back({control, defaultFont, highlightedFont});
    m_Dirty = true;
    return 1;
}

tbIControl* tbList::GetRow(int index) const {
    if (index < 0 || index >= GetRowCount()) {
        return nullptr;
    }
    return m_Rows[static_cast<std::size_t>(index)].control;
}

int tbList::AddItem(std::wstring_view text) {
    m_Items.emplace_back(text);
    // The first item added to a list without a selection causes item 0 to be selected.
    if (m_Value == -1.0f) {
        m_Value = 0.0f;
    }
    m_Dirty = true;
    return 1;
}

const std::wstring& tbList::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) {
        return kNoItem;
    }
    return m_Items[static_cast<std::size_t>(index)];
}

int tbList::SetItem(int index, std::wstring_view text) {
    if (index >= 0 && index < GetItemCount()) {
        m_Items[static_cast<std::size_t>(index)] = text;
        m_Dirty = true;
    }
    return 1;
}

int tbList::ClearItems() {
    m_Items.clear();
    // Back to -1 so that the next AddItem selects the first item again.
    m_Value = -1.0f;
    m_Scroll = 0.0f;
    m_Dirty = true;
    return 1;
}

int tbList::SetScroll(float scroll) {
    m_Scroll = scroll;
    m_Dirty = true;
    return 1;
}

int tbList::ItemOfRow(int row) const {
    const int first = IntegerPart(m_Scroll);
    // Summed in 64 bits: a huge scroll must not wrap into a valid item.
    const long long item = static_cast<long long>(first) + row;
    // With scroll 2 and 5 items, rows 0 to 2 show items 2 to 4, and row 3 would need item 5, so it
    // gets -1. A negative scroll leaves every row without an item.
    if (first < 0 || item >= GetItemCount()) {
        return -1;
    }
    return static_cast<int>(item);
}

int tbList::UpdateRows() {
    const int selected = IntegerPart(m_Value);
    if (!m_Dirty) {
        // Visibility is applied again even when nothing changed, which also catches a first
        // instance that did not exist at the last update.
        for (int i = 0; i < GetRowCount(); ++i) {
            const int item = ItemOfRow(i);
            if (item >= 0) {
                const tbRow& row = m_Rows[static_cast<std::size_t>(i)];
                ShowRowText(row.defaultFont, row.highlightedFont, item == selected);
            }
        }
        return 1;
    }
    m_Dirty = false;
    // Item 4 at scroll 2 is highlighted in row 2. A selection scrolled out of view gives a number
    // that matches no row.
    const long long selectedRow = static_cast<long long>(selected) - IntegerPart(m_Scroll);
    for (int i = 0; i < GetRowCount(); ++i) {
        const tbRow& row = m_Rows[static_cast<std::size_t>(i)];
        const bool highlighted = i == selectedRow;
        row.control->SetState(highlighted ? kSelected : kDefault);
        const int item = ItemOfRow(i);
        if (item < 0) {
            // Both texts are blanked, so it makes no difference which of them is left showing.
            row.defaultFont->SetText(L" ");
            row.highlightedFont->SetText(L" ");
            continue;
        }
        row.defaultFont->SetText(m_Items[static_cast<std::size_t>(item)]);
        row.highlightedFont->SetText(m_Items[static_cast<std::size_t>(item)]);
        ShowRowText(row.defaultFont, row.highlightedFont, highlighted);
    }
    return 1;
}

int tbList::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbList::OnUpdate), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbList::OnRender), this);
    return 1;
}

int tbList::OnUpdate(std::uintptr_t) {
    // Rows are written before the event fires, so its handlers work with the current texts.
    UpdateRows();
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbList::OnRender(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

}  // namespace Tamber::GUI
