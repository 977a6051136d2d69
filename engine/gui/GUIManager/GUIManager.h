#pragma once

#include <string_view>

#include "engine/core/StandInManager/StandInManager.h"
#include "engine/gui/GUIManager/IGUIManager.h"

namespace Tamber::GUI {

// "GUIManager" until the menus are built: it makes no menu, knows no button
// and draws nothing, so the screen shows the clear colour.
class tbGUIManager : public tbStandInManager<tbIGUIManager, tbGUIManager> {
public:
    tbGUIManager() : tbStandInManager(L"GUIManager") {}

    int PostRender() override { return 1; }
    tbIMenu* CreateMenu(std::wstring_view, std::wstring_view, std::wstring_view, int,
                        tbEventManager*) override {
        return nullptr;
    }
    tbIButton* GetButton(std::wstring_view) override { return nullptr; }
    tbIMenu* GetCurrentMenu() override { return nullptr; }
};

}  // namespace Tamber::GUI
