#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/framework/FrameworkManager/FrameworkManager.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/tests/MenuGameSession.h"
#include "game/menus/MenuSteps.h"

namespace menus_test {

// Buttons of input record 0 the menus read.
inline constexpr int kAccelerate = 0;
inline constexpr int kBrake = 1;
inline constexpr int kAction = 2;
inline constexpr int kPause = 10;
inline constexpr int kEscape = 18;

// The framework manager as far as the menus use it: it counts the
// leaderboard refreshes asked of it.
class tbCountingFramework : public Tamber::Framework::tbFrameworkManagerPlatform {
public:
    int RefreshLeaderboards() override {
        ++refreshes;
        return 1;
    }
    int refreshes = 0;
};

// A game of the data set's "Level1" in `mode` with its game menu, the
// framework manager above, and the input record to press buttons on.
class tbMenuSession {
public:
    explicit tbMenuSession(const std::wstring& mode) {
        m_Framework = m_Owner.Create<Tamber::Framework::tbFrameworkManager, tbCountingFramework>();
        game = m_Session.StartGame(L"Level1", mode);
        // The level has opened: the start is no longer pending.
        game->m_IntroPagesUp = false;
        Tamber::g_SuppressScoring = 0;
    }
    ~tbMenuSession() { Tamber::g_SuppressScoring = 0; }
    tbMenuSession(const tbMenuSession&) = delete;
    tbMenuSession& operator=(const tbMenuSession&) = delete;

    Tamber::Tamber* Root() const { return m_Session.Root(); }
    Tamber::GUI::tbIPage* Page(const std::wstring& name) const { return game->m_GameMenu->GetPage(name); }
    Tamber::GUI::tbIPage* Current() const { return game->m_GameMenu->GetCurrentPage(); }
    int Refreshes() const { return m_Framework->refreshes; }

    // Input record 0 with every button up, now and in the previous frame.
    Tamber::Input::tbInputState& ClearInput() const {
        Tamber::Input::tbInputState& state = *Tamber::Input::tbIInputManager::GetInstance()->GetState(0);
        for (int b = 0; b < Tamber::Input::tbInputState::kButtonCount; ++b) {
            state.Buttons[b] = 0;
            state.PreviousButtons[b] = 0;
        }
        return state;
    }
    // `button` newly pressed (down now, up in the previous frame).
    void Press(int button) const { ClearInput().Buttons[button] = 1; }
    // `button` held since the previous frame.
    void Hold(int button) const {
        Tamber::Input::tbInputState& state = ClearInput();
        state.Buttons[button] = 1;
        state.PreviousButtons[button] = 1;
    }

    // The pause menu open and the root paused, as after the frame that opened it.
    void OpenPauseMenu() const {
        Press(kPause);
        ASSERT_TRUE(game->OpenPauseMenuOnKeys());
        ClearInput();
        // The root applies the pause, and the menu switches to the pause page.
        Root()->Update();
        ASSERT_TRUE(Root()->IsPaused());
    }
    // Makes `name` the game menu's current page at the menu's next update,
    // and runs that update.
    void ShowPage(const std::wstring& name) const {
        game->m_GameMenu->SetPage(Page(name), 0.0f);
        game->m_GameMenu->Update(0);
        ASSERT_EQ(Current(), Page(name));
    }

private:
    Tamber::tbManagerOwner m_Owner;
    tbCountingFramework* m_Framework = nullptr;
    Tamber::Testing::tbMenuGameSession m_Session;

public:
    Tamber::tbGame* game = nullptr;
};

}  // namespace menus_test
