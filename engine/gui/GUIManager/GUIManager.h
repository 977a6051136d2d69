#pragma once

#include <string>
#include <string_view>

#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/gui/GUIManager/IGUIManager.h"

namespace Tamber::GUI {

// "GUIManager" until the menus are built: it makes no menu, knows no button
// and draws nothing, so the screen shows the clear colour.
class tbGUIManager : public tbIGUIManager, public tbProcess, public tbSingleton2<tbGUIManager> {
public:
    tbGUIManager() = default;
    ~tbGUIManager() override = default;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override { return 1; }
    int Update() override { return 1; }
    int Render() override { return 1; }
    int PostRender() override { return 1; }
    int Reset() override { return 1; }
    int Shutdown() override;
    tbIMenu* CreateMenu(std::wstring_view, std::wstring_view, std::wstring_view, int,
                        tbEventManager*) override {
        return nullptr;
    }
    tbIButton* GetButton(std::wstring_view) override { return nullptr; }
    tbIMenu* GetCurrentMenu() override { return nullptr; }

private:
    std::wstring m_Name = L"GUIManager";
};

}  // namespace Tamber::GUI
