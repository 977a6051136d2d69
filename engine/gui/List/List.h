#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/Control/StateControl.h"
#include "engine/gui/List/IList.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::GUI {

// A list, "tbList": each update writes the items in view into its rows'
// texts, then ticks its own event manager; its highlighted and selected
// events are never run by the list.
class tbList : public tbStateControl<tbIList> {
public:
    // A missing Desc is the fatal "List constructor error".
    explicit tbList(const tbIParameters* desc);
    // Fires Events::kShutdown on its own and each state's event manager.
    ~tbList() override;

    // Only a different state is taken.
    int SetState(int state) override;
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

    // The item shown in row `row`, or -1 when the row has none.
    int ItemOfRow(int row) const;

    float m_Value = -1.0f;
    float m_Scroll = 0.0f;
    std::vector<tbRow> m_Rows;
    std::vector<std::wstring> m_Items;
    bool m_Dirty = true;
};

}  // namespace Tamber::GUI
