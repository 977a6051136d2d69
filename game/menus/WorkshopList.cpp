// The Workshop page: its list of shared coasters, the download of the chosen
// one through the store, and the hand-over to the track-image loader.

#include <cmath>
#include <cstddef>
#include <map>
#include <string>

#include "engine/framework/Steam/SteamSession.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/List/IList.h"
#include "engine/input/InputManager/IInputManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/menus/MenuPages.h"
#include "game/menus/MenuSteps.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/os/Text.h"
#include "platform/store/Client.h"
#include "platform/store/Dispatch.h"

namespace Tamber {

// The call waited for, on the store it was made of, and every entry's answer.
class tbGame::tbWorkshopDownload {
public:
    explicit tbWorkshopDownload(platform::store::Client& client) : store(&client), call(client) {}

    // Kept so that a later request can tell whether the store has changed since `call` was built
    // on it.
    platform::store::Client* store;
    platform::store::PendingCall<platform::store::UGCDownloaded> call;
    // Keyed by the entry's index in m_WorkshopEntryList; a second answer for an index replaces the
    // first.
    std::map<int, platform::store::UGCDownloaded> results;
};

// Deleting needs the complete class, so this is defined after it.
void tbGame::tbWorkshopDownloadRelease::operator()(tbWorkshopDownload* download) const {
    delete download;
}

namespace {

GUI::tbIList* WorkshopList() {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    return gui != nullptr ? gui->GetList(kWorkshopList) : nullptr;
}

// Whether `level` is a level of the mode whose group is open: the Workshop's
// completion may go there.
bool IsOpenLevel(const tbGame& game, int level) {
    const auto& groups = game.m_ObjectiveGroupList;
    // Levels count from 1 and index the list directly, so a list of 31 groups reaches level 30.
    // Testing for less than 1 first keeps a negative level from becoming a huge index in the cast.
    if (level < 1 || level > game.m_LevelCount || static_cast<std::size_t>(level) >= groups.size()) {
        return false;
    }
    const tbGame::tbObjectiveGroup* group = groups[static_cast<std::size_t>(level)].get();
    return group != nullptr && group->locked == 0;
}

}  // namespace

int ChosenListIndex(float scroll, float value) {
    // The fraction is dropped, not rounded: a scroll of 3 and a value of 1.75 give 4.75, which
    // chooses 4.
    return static_cast<int>(std::trunc(scroll + value));
}

int ChosenWorkshopIndex() {
    const GUI::tbIList* list = WorkshopList();
    // The result is not checked against the number of entries; callers do that before they index
    // with it.
    return list != nullptr ? ChosenListIndex(list->GetScroll(), list->GetValue()) : -1;
}

void FillWorkshopList(tbGame& game) {
    GUI::tbIList* list = WorkshopList();
    if (list == nullptr) {
        return;
    }
    const tbWorkshopEntryList& entries = game.m_WorkshopEntryList;
    // The counts are compared first, so the loop asks only for items the list has. It stops at the
    // first name that differs, and the same names in another order also count as different.
    bool same = list->GetItemCount() == static_cast<int>(entries.size());
    for (std::size_t i = 0; same && i < entries.size(); ++i) {
        same = list->GetItem(static_cast<int>(i)) == entries[i].name;
    }
    if (same) {
        return;
    }
    list->ClearItems();
    for (const tbWorkshopEntry& entry : entries) {
        list->AddItem(entry.name);
    }
}

void DownloadChosenWorkshopEntry(tbGame& game) {
    const int index = ChosenWorkshopIndex();
    // Covers a missing list (-1) and a choice beyond the last entry, as with an empty list, where
    // index 0 is already too large.
    if (index < 0 || static_cast<std::size_t>(index) >= game.m_WorkshopEntryList.size()) {
        return;
    }
    platform::store::Client* store = Framework::GetSteamRemoteStorage();
    if (store == nullptr) {
        return;
    }
    const tbWorkshopEntry& entry = game.m_WorkshopEntryList[static_cast<std::size_t>(index)];
    // The local store shares the Workshop's files where they lie.
    store->ShareFile(entry.contentHandle, entry.path);
    // The file is shared under this handle before the download asks for it. A result of 0 means
    // that no call was started, so the record of earlier answers is left alone.
    const platform::store::CallHandle call = store->UGCDownload(entry.contentHandle);
    if (call == 0) {
        return;
    }
    // The record is reused while the store is the same, which keeps the earlier answers. Another
    // store needs a new record, because a pending call belongs to the client it was built with.
    if (game.m_WorkshopDownload == nullptr || game.m_WorkshopDownload->store != store) {
        game.m_WorkshopDownload.reset(new tbGame::tbWorkshopDownload(*store));
    }
    // The callback holds a reference to the game, so it must not outlive it; the record that keeps
    // the call is itself a member of the game.
    game.m_WorkshopDownload->call.Bind(call,
                                       [&game](const platform::store::UGCDownloaded& result, bool ioFailure) {
                                           game.OnWorkshopDownloaded(result, ioFailure);
                                       });
}

int tbGame::RequestWorkshopDownload(std::uintptr_t /*argument*/) {
    // The hook may run on every tick of a selection, but only the first one starts a download.
    if (FirstTickOfSelection(m_DownloadSelectionFrame)) {
        DownloadChosenWorkshopEntry(*this);
    }
    return 1;
}

int tbGame::OnWorkshopDownloaded(const platform::store::UGCDownloaded& result, bool ioFailure) {
    // A download the store could not complete has nothing to load either.
    if (ioFailure || result.result != platform::store::Result::Ok) {
        return 1;
    }
    // A campaign level whose group is open is entered; a locked or out-of-range level, or any
    // other mode, takes the other branch.
    if (g_GameMode == kModeCampaign && IsOpenLevel(*this, m_HighlightedLevel)) {
        GoToLevel(static_cast<std::uintptr_t>(m_HighlightedLevel));
    } else {
        ClearZiruzur();
    }
    const int index = ChosenWorkshopIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= m_WorkshopEntryList.size()) {
        return 1;
    }
    m_SelectedWorkshopEntry = index;
    // The record exists only once a download has been requested, so it is tested before the answer
    // is kept.
    if (m_WorkshopDownload != nullptr) {
        m_WorkshopDownload->results[index] = result;
    }
    m_WorkshopTrackPath = platform::os::FromUtf8(result.fileName);
    return 1;
}

void tbGame::UpdateWorkshopDownloadButton() {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    GUI::tbIButton* button = gui != nullptr ? gui->GetButton(kWorkshopDownloadButton) : nullptr;
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const bool pad = input != nullptr && input->IsJoystickPresent() == 1;
    const int level = m_HighlightedLevel;
    // With a joystick, or without a valid level, the button keeps the state it has.
    if (button == nullptr || pad || level < 1 ||
        static_cast<std::size_t>(level) >= m_ObjectiveGroupList.size()) {
        return;
    }
    const tbObjectiveGroup* group = m_ObjectiveGroupList[static_cast<std::size_t>(level)].get();
    // A level without a group counts as locked, so the button is disabled for it too.
    button->SetEnabled(group != nullptr && group->locked == 0 ? 1 : 0);
}

}  // namespace Tamber
