/*
 * Creates the game menu from its file and connects it to the game: swatch textures, controller
 * cues, racing-goal pages, and the handlers that pages and buttons run. SetUpGameMenu drives it
 * all, and m_GameMenu must be set before any page is looked up, because FindPage asks that menu.
 * What each mode hooks comes from the tables in GameMenuHookTables.h, which Hook carries out one
 * entry at a time. A name the menu does not have is logged and its step skipped, so the rest of
 * the set-up still runs.
 */
#include "game/level/GameMenuSetUp.h"

#include <cstddef>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/GameMenuHookTables.h"
#include "game/level/GameMenuNames.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

// The menu's files must hold every name the set-up asks for; one that does
// not costs its step, and one line the first time.
void LogMissing(std::wstring_view menuFile, std::string_view kind, std::wstring_view name,
                std::string_view consequence) {
    // The key is built from kind and name without the menu file, so slots 0 and 17, which both ask
    // for "RG5_Loop Picture", share one log line.
    const std::string text = platform::os::ToUtf8(name);
    platform::os::LogWarningOnce("game menu " + std::string(kind) + " " + text,
                                 platform::os::ToUtf8(menuFile) + ": the game menu has no " +
                                     std::string(kind) + " \"" + text + "\"; " + std::string(consequence));
}

// The result is null after a logged miss, so callers test it before use. The name goes to the GUI
// manager as it stands, without the menu folder that pages get.
GUI::tbIButton* FindButton(GUI::tbIGUIManager& gui, std::wstring_view menuFile, std::wstring_view name,
                           std::string_view consequence) {
    GUI::tbIButton* button = gui.GetButton(name);
    if (button == nullptr) {
        LogMissing(menuFile, "button", name, consequence);
    }
    return button;
}

// Pages are known by their full path, so the menu folder goes in front of the table's entry. Needs
// a non-null m_GameMenu.
GUI::tbIPage* FindPage(const tbGame& game, std::wstring_view menuFile, std::wstring_view path,
                       std::string_view consequence) {
    const std::wstring name = game.m_MenuFolder + std::wstring(path);
    GUI::tbIPage* page = game.m_GameMenu->GetPage(name);
    if (page == nullptr) {
        LogMissing(menuFile, "page", name, consequence);
    }
    return page;
}

void FindSwatches(tbGame& game, std::wstring_view menuFile) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::PeekInstance();
    // The order must match kSwatchTextures (rail, support, tie), since the two are paired by
    // index. Each pointer is overwritten even when nothing is found, so no old texture stays
    // behind.
    const std::array<Material::tbITexture**, kSwatchTextures.size()> swatches{
        &game.railSwatchTexture, &game.supportSwatchTexture, &game.tieSwatchTexture};
    for (std::size_t k = 0; k < swatches.size(); ++k) {
        *swatches[k] = materials != nullptr ? materials->FindTexture(kSwatchTextures[k]) : nullptr;
        if (*swatches[k] == nullptr) {
            LogMissing(menuFile, "texture", kSwatchTextures[k], "the options cannot tint it");
        }
    }
}

// The game core keeps some of the racing-goal pages under names of their own.
void FindRacingGoalPages(tbGame& game, std::wstring_view menuFile) {
    for (std::size_t k = 0; k < kRacingGoalPages.size(); ++k) {
        game.racingGoalPages[k] = FindPage(game, menuFile, kRacingGoalPages[k], "nothing shows it");
    }
    // Entry k holds RacingGoal(k + 2).xml, so index 3 is RacingGoal5.xml. Entries 4 and 6 get no
    // second name here. These are copies of the pointers and are null wherever the page was
    // missing.
    game.m_RacingGoal2Page = game.racingGoalPages[0];
    game.m_RacingGoal3Page = game.racingGoalPages[1];
    game.m_StuntPopupPage = game.racingGoalPages[2];
    game.m_StuntGoalPage = game.racingGoalPages[3];
    game.m_RacingGoal7Page = game.racingGoalPages[5];
    game.m_ConvergencePopupPage = game.racingGoalPages[7];
    game.m_EyePopupPage = game.racingGoalPages[8];
}

// Carries out one table entry. Page and button handlers are bound to this game object, and the
// control name is ignored for kLevelTiles.
void Hook(tbGame& game, GUI::tbIGUIManager& gui, std::wstring_view menuFile, const tbGameMenuHook& hook) {
    switch (hook.kind) {
        case tbGameMenuHookKind::kPage:
            if (GUI::tbIPage* page = FindPage(game, menuFile, hook.control, "its handler is not hooked")) {
                // The page interface does not offer Subscribe itself, hence the cast; a page that
                // is no event manager is passed over without a log line.
                if (auto* events = dynamic_cast<tbEventManager*>(page)) {
                    events->Subscribe(Events::kUpdate, tbDelegate(&game, hook.handler), &game);
                }
            }
            return;
        case tbGameMenuHookKind::kButton:
            if (GUI::tbIButton* button =
                    FindButton(gui, menuFile, hook.control, "its handler is not hooked")) {
                button->GetSelectedEvents()->Subscribe(Events::kUpdate, tbDelegate(&game, hook.handler),
                                                       &game);
            }
            return;
        case tbGameMenuHookKind::kLevelTiles:
            game.RegisterLevelTiles();
            return;
        case tbGameMenuHookKind::kDisabledButton:
            if (GUI::tbIButton* button = FindButton(gui, menuFile, hook.control, "it cannot be disabled")) {
                button->SetEnabled(0);
            }
            return;
    }
}

}  // namespace

void FillControllerCue(std::array<tbINode*, kControllerCueSlots>& slots, bool joystickPresent,
                       std::wstring_view menuFile) {
    // Clearing first matters on a refill: the pad table names only slots 0 to 21, so slots 22 to
    // 25 would otherwise keep pictures from the keyboard table.
    slots.fill(nullptr);
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::GetInstance();
    // Generic because the two tables are arrays of different lengths, 26 and 22, and so of
    // different types. Neither may be longer than kControllerCueSlots, as the slot index is not
    // checked.
    const auto fill = [&](const auto& cues) {
        for (std::size_t slot = 0; slot < cues.size(); ++slot) {
            const std::wstring name = L"RG5_" + std::wstring(cues[slot]) + L" Picture";
            GUI::tbIPicture* picture = gui->GetPicture(name);
            // The count is tested before instance 0 is taken, so a picture without instances is
            // treated like a missing one.
            if (picture == nullptr || picture->GetInstanceCount() == 0) {
                LogMissing(menuFile, "picture", name, "its controller-cue slots stay empty");
                continue;
            }
            slots[slot] = picture->GetInstance(0);
        }
    };
    if (joystickPresent) {
        fill(kPadCues);
    } else {
        fill(kKeyboardCues);
    }
}

// Returns 1 on every path, even when there is no GUI manager or the menu cannot be created;
// m_GameMenu being null tells the latter.
int tbGame::SetUpGameMenu() {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (gui == nullptr) {
        return 1;
    }
    const std::wstring menuFile = m_MenuFolder + std::wstring(kGameMenuFile);
    m_GameMenu = gui->CreateMenu(kGameMenuName, menuFile, L"", 0, this);
    if (m_GameMenu == nullptr) {
        return 1;
    }
    FindSwatches(*this, menuFile);
    const Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    // Without an input manager the keyboard cues are used.
    FillControllerCue(m_StuntPromptList, input != nullptr && input->IsJoystickPresent() == 1, menuFile);
    FindRacingGoalPages(*this, menuFile);
    // A negative mode turns into a huge unsigned number, so the one comparison below rejects it as
    // well as a mode past the table; such a mode gets only the hooks shared by all.
    const std::size_t mode = static_cast<std::size_t>(g_GameMode);
    if (mode < kModeMenuHooks.size()) {
        for (const tbGameMenuHook& hook : kModeMenuHooks[mode]) {
            Hook(*this, *gui, menuFile, hook);
        }
    }
    for (const tbGameMenuHook& hook : kEveryModeMenuHooks) {
        Hook(*this, *gui, menuFile, hook);
    }
    return 1;
}

}  // namespace Tamber
