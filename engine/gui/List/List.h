#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/gui/Control/ControlState.h"
#include "engine/gui/List/IList.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::GUI {

struct tbDescList;

// A list, "tbList": each update writes the items in view into its rows'
// texts, then ticks its own event manager; its highlighted and selected
// events are never run by the list.
class tbList : public tbIList, public tbProcess, public tbEventManager {
public:
    // A missing Desc is the fatal "List constructor error".
    explicit tbList(const tbIParameters* desc);
    // Fires Events::kShutdown on its own and each state's event manager.
    ~tbList() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetState() const override { return m_State.current; }
    int GetPreviousState() const override { return m_State.previous; }
    // Only a different state is taken.
    int SetState(int state) override;
    tbEventManager* GetHighlightedEvents() override { return &m_HighlightedEvents; }
    tbEventManager* GetSelectedEvents() override { return &m_SelectedEvents; }
    float GetValue() const override { return m_Value; }
    int SetValue(float value) override;
    int AddRow(tbIControl* control, tbIFont* defaultFont, tbIFont* highlightedFont) override;
    tbIControl* GetRow(int index) const override;
    int GetRowCount() const override { return static_cast<int>(m_Rows.size()); }
    int AddItem(std::wstring_view text) override;
    const std::wstring& GetItem(int index) const override;
    int SetItem(int index, std::wstring_view text) override;
    int GetItemCount() const override { return static_cast<int>(m_Items.size()); }
    int ClearItems() override;
    float GetScroll() const override { return m_Scroll; }
    int SetScroll(float scroll) override;

    // After a change every row's control state and texts are written anew;
    // otherwise only which of each filled row's texts shows.
    int UpdateRows();

    int RegisterEvents(tbIEventManager* eventManager) override;
    int OnUpdate(std::uintptr_t argument);
    int OnRender(std::uintptr_t argument);

private:
    struct tbRow {
        tbIControl* control;
        tbIFont* defaultFont;
        tbIFont* highlightedFont;
    };

    explicit tbList(const tbDescList& desc);
    // The item shown in row `row`, or -1 when the row has none.
    int ItemOfRow(int row) const;

    tbEventManager m_HighlightedEvents;
    tbEventManager m_SelectedEvents;
    tbControlState m_State;
    float m_Value = -1.0f;
    float m_Scroll = 0.0f;
    std::vector<tbRow> m_Rows;
    std::vector<std::wstring> m_Items;
    bool m_Dirty = true;
};

}  // namespace Tamber::GUI
