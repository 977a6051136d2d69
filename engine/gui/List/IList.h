#pragma once

#include <string>
#include <string_view>

#include "engine/gui/Control/IControl.h"

namespace Tamber {
class tbEventManager;
}

namespace Tamber::GUI {

class tbIFont;

// A scrolling list of texts shown in rows, each row a control with a default
// and a highlighted text element; the selected item's row is highlighted.
// Operations return 1 unless a result is named.
class tbIList : public tbIControl {
public:
    virtual tbEventManager* GetHighlightedEvents() = 0;
    virtual tbEventManager* GetSelectedEvents() = 0;
    // The selected item's index, -1 for none.
    virtual float GetValue() const = 0;
    // Kept at most the last item's index; no lower bound.
    virtual int SetValue(float value) = 0;
    // The list owns none of the three.
    virtual int AddRow(tbIControl* control, tbIFont* defaultFont, tbIFont* highlightedFont) = 0;
    virtual tbIControl* GetRow(int index) const = 0;
    virtual int GetRowCount() const = 0;
    virtual int AddItem(std::wstring_view text) = 0;
    // The text of item `index`, empty when there is none.
    virtual const std::wstring& GetItem(int index) const = 0;
    // Ignored for an index without an item.
    virtual int SetItem(int index, std::wstring_view text) = 0;
    virtual int GetItemCount() const = 0;
    virtual int ClearItems() = 0;
    // The index of the item in the first row.
    virtual float GetScroll() const = 0;
    virtual int SetScroll(float scroll) = 0;
};

}  // namespace Tamber::GUI
