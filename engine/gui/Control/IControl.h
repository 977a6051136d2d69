#pragma once

#include <string>

namespace Tamber::GUI {

// What every interactive control of a page offers its owner: a name and a
// state, 0 default, 1 highlighted, 2 selected, with the state it had before
// the last change.
class tbIControl {
public:
    static constexpr int kDefault = 0;
    static constexpr int kHighlighted = 1;
    static constexpr int kSelected = 2;

    virtual ~tbIControl() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int GetState() const = 0;
    virtual int GetPreviousState() const = 0;
    // Returns 1.
    virtual int SetState(int state) = 0;
};

}  // namespace Tamber::GUI
