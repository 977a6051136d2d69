#pragma once

#include <string>

#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/light/LightManager/LightManager.h"
#include "game/core/tests/GameSession.h"

namespace Tamber::Testing {

// The game session with the GUI manager, so that the level set-up makes the
// game menu from the data set, on the flat stand-in world (no projects). The
// input has no game controller, so pages with keyboard twins read the twins.
class tbMenuGameSession {
public:
    tbMenuGameSession() {
        Light::tbLightManager::GetInstance()->Initialize();
        m_Gui.Create<GUI::tbGUIManager>()->Init();
    }
    ~tbMenuGameSession() {
        Tamber* root = m_Game.Root();
        while (tbIProcess* game = root->FindProcess(L"Game Instance")) {
            root->DeleteProcess(game, 0);
        }
        GUI::tbGUIManager::GetInstance()->Shutdown();
        Light::tbLightManager::GetInstance()->Shutdown();
        m_Gui.Clear();
    }
    tbMenuGameSession(const tbMenuGameSession&) = delete;
    tbMenuGameSession& operator=(const tbMenuGameSession&) = delete;

    tbGame* StartGame(const std::wstring& folder, const std::wstring& mode) {
        return m_Game.StartGame(folder, mode);
    }
    Tamber* Root() const { return m_Game.Root(); }
    static GUI::tbIGUIManager& Gui() { return *GUI::tbIGUIManager::GetInstance(); }

private:
    tbGameSession m_Game;
    tbManagerOwner m_Gui;
};

}  // namespace Tamber::Testing
