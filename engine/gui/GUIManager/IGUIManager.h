#pragma once

#include <string>
#include <string_view>

namespace Tamber {
class tbEventManager;
}

namespace Tamber::GUI {

// A page of a menu, as the application shell uses it.
class tbIPage {
public:
    virtual ~tbIPage() = default;
    // The page's fade value; its entities take the colour (value, value, value, 1).
    virtual int SetAlpha(float value) = 0;
};

// A menu: pages read from XML files, one shown at a time.
class tbIMenu {
public:
    virtual ~tbIMenu() = default;
    // The page of that XML file name, or null.
    virtual tbIPage* GetPage(std::wstring_view name) = 0;
    // Schedules a switch to `page` after `delay` seconds; ignored while a
    // switch is pending or the current page is still fading in.
    virtual int SetPage(tbIPage* page, float delay) = 0;
};

// A menu button.
class tbIButton {
public:
    virtual ~tbIButton() = default;
    // The button's events for its selected state: handlers added there with
    // mask Events::kUpdate run when the button is chosen.
    virtual tbEventManager* GetSelectedEvents() = 0;
};

// The manager of the menus, pages and their entities. Operations that
// return an int return 1.
class tbIGUIManager {
public:
    virtual ~tbIGUIManager() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int Initialize() = 0;
    virtual int Update() = 0;
    virtual int Render() = 0;
    // The overlay drawn after the scene: the first eye's pass, or the second
    // eye's when the root's current eye is 2.
    virtual int PostRender() = 0;
    virtual int Reset() = 0;
    // Drops every GUI object and deletes the manager.
    virtual int Shutdown() = 0;
    // A "tbMenu" process loaded from `file` (start page empty: the file's
    // own), registered on `eventManager`; null when none could be made.
    virtual tbIMenu* CreateMenu(std::wstring_view name, std::wstring_view file, std::wstring_view startPage,
                                int deferred, tbEventManager* eventManager) = 0;
    // The button of that name, or null.
    virtual tbIButton* GetButton(std::wstring_view name) = 0;
    // The menu that last updated, or null.
    virtual tbIMenu* GetCurrentMenu() = 0;
};

}  // namespace Tamber::GUI
