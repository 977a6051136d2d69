#pragma once

#include <string>

#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/MenuProcess/MenuProcess.h"
#include "engine/gui/Page/IPage.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"

namespace Tamber::Testing {

// A level of `mode` on the flat stand-in world with the GUI manager, so that
// the level set-up makes the game menu from the data set (without a game
// controller: the pages with keyboard twins read the twins).
class tbMenusSession {
public:
    explicit tbMenusSession(const std::wstring& mode) {
        m_Gui.Create<GUI::tbGUIManager>()->Init();
        m_Game = m_Session.StartGame(L"Level1", mode);
    }
    ~tbMenusSession() {
        if (m_Game != nullptr) {
            m_Session.Root()->DeleteProcess(m_Game, 0);
        }
        GUI::tbGUIManager::GetInstance()->Shutdown();
        m_Gui.Clear();
    }
    tbMenusSession(const tbMenusSession&) = delete;
    tbMenusSession& operator=(const tbMenusSession&) = delete;

    tbGame* Game() const { return m_Game; }
    static GUI::tbIGUIManager& Gui() { return *GUI::tbIGUIManager::GetInstance(); }
    GUI::tbIPage* Page(const std::wstring& name) const { return m_Game->m_GameMenu->GetPage(name); }
    // Moves the page's highlight as its navigation would (-1: none).
    void Highlight(const std::wstring& page, int index) const {
        if (auto* process = dynamic_cast<GUI::tbMenuProcess*>(Page(page))) {
            process->HighlightControl(index);
        }
    }

private:
    tbGameSession m_Session;
    tbManagerOwner m_Gui;
    tbGame* m_Game = nullptr;
};

}  // namespace Tamber::Testing
