#pragma once

#include <cstdint>
#include <string_view>

namespace Tamber {
class tbIEventManager;
}

namespace Tamber::GUI {

class tbIPage;

// A menu: pages read from a menu file, one of them current, with faded and
// delayed switches between them. Operations return 1 unless a result is
// named.
class tbIMenu {
public:
    virtual ~tbIMenu() = default;
    // Unless paused: makes itself the GUI manager's current menu, runs its
    // own entities, advances the page switch and updates its enabled pages
    // that are current or always tick.
    virtual int Update(std::uintptr_t argument) = 0;
    // Unless paused: draws its own entities, then its enabled pages that are
    // current or always render, in page-list order.
    virtual int Render(std::uintptr_t argument) = 0;
    // The page of that name (its page file as listed), or null.
    virtual tbIPage* GetPage(std::wstring_view name) = 0;
    // The page of that name, made from `pageFile` when there is none; with
    // `deferred` made at the root's next update and null returned.
    virtual tbIPage* CreatePage(std::wstring_view name, std::wstring_view pageFile, int deferred,
                                tbIEventManager* eventManager) = 0;
    virtual int DestroyPage(tbIPage* page, int deferred) = 0;
    // Null clears the current page at once. Otherwise schedules a switch to
    // `page` after `delay` seconds; ignored while a switch is pending or the
    // current page is still fading in.
    virtual int SetPage(tbIPage* page, float delay) = 0;
    virtual tbIPage* GetCurrentPage() = 0;
    virtual int IsPaused() const = 0;
    virtual int SetPaused(int flag) = 0;
    virtual int GetWaitForAnimations() const = 0;
    virtual int SetWaitForAnimations(int flag) = 0;
};

}  // namespace Tamber::GUI
