#pragma once

#include <cstdint>
#include <string>

namespace Tamber::GUI {

// One screen of a menu, read from its page file. Operations return 1 unless
// a result is named.
class tbIPage {
public:
    virtual ~tbIPage() = default;
    // The page file name the menu listed it under.
    virtual const std::wstring& GetName() const = 0;
    // Attaches the entities on the first call (and activates the page), then
    // runs one frame of them.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on the page's event manager.
    virtual int Render(std::uintptr_t argument) = 0;
    // 1.0 when the menu updates the page even when it is not current, else 0.0.
    virtual float GetAlwaysTick() const = 0;
    virtual int SetAlwaysTick(int flag) = 0;
    // 1.0 when the menu renders the page even when it is not current, else 0.0.
    virtual float GetAlwaysRender() const = 0;
    virtual int SetAlwaysRender(int flag) = 0;
    // Only enabled pages are updated and rendered.
    virtual int SetEnabled(int flag) = 0;
    virtual int IsEnabled() const = 0;
    virtual int GetHighlightIndex() const = 0;
    // The select input of the page's navigation, once it is attached.
    virtual int SetSelectInput(int inputCode) = 0;
    virtual float GetAlpha() const = 0;
    // The page's fade value; its entities take the colour (value, value, value, 1).
    virtual int SetAlpha(float value) = 0;
};

}  // namespace Tamber::GUI
