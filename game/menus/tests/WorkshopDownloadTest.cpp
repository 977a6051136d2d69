/*
 * Drives the Workshop download button from its selection to the loaded track, against a store
 * started on a fresh temporary database. The fixture's Start builds the store client, then the
 * connection that owns it, then the menu session with its pause menu open. Tests fire the button's
 * selected events, read the resulting requests back from the trace, and run the client's callbacks
 * to let the answer arrive. Others skip the store and hand a finished answer straight to the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/framework/Steam/SteamSession.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/List/IList.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/tests/MenuSession.h"
#include "platform/store/Client.h"
#include "platform/store/Types.h"

namespace {

using menus_test::kAction;
using menus_test::tbMenuSession;
namespace GUI = Tamber::GUI;
namespace store = platform::store;

// A game in `mode` with the pause menu open, over a store of its own whose
// every request is traced.
class WorkshopDownloadTest : public ::testing::Test {
protected:
    void Start(const std::wstring& mode) {
        store::StartOptions options;
        options.database = wc_test::FreshTempFolder("wc-menus-tests") / "store.sqlite";
        std::string error;
        std::unique_ptr<store::Client> client = store::Start(options, error);
        ASSERT_NE(client, nullptr) << error;
        // The trace is set while the client is still at hand, before it moves into the connection.
        // The lambda keeps a pointer to the fixture, whose trace member is declared before the
        // connection and so outlives it.
        client->SetTrace([this](std::string_view line) { trace.emplace_back(line); });
        connection = Tamber::Framework::CreateSteamSession(std::move(client));
        session = std::make_unique<tbMenuSession>(mode);
        session->OpenPauseMenu();
        list = GUI::tbIGUIManager::GetInstance()->GetList(L"WorkshopList");
        ASSERT_NE(list, nullptr);
    }
    // Undoes Start in reverse, so the game goes while the store connection still exists. Resetting
    // a null pointer does nothing, which covers a Start that stopped early.
    void TearDown() override {
        session.reset();
        connection.reset();
    }
    // Returns the sample's index in the game's entry list, or -1 when it is absent, so callers
    // check for a value of at least 0 first.
    int SampleEntry() const {
        const auto& entries = session->game->m_WorkshopEntryList;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name == L"Sample.wcr") {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int Downloads() const {
        int count = 0;
        for (const std::string& line : trace) {
            // Searching backwards from position 0 can match only at the start of the line, so a
            // line that mentions the name further on does not count. The trace is not cleared, so
            // the total runs from Start.
            count += line.rfind("UGCDownload", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    // One tick of "WorkshopDownload"'s selected state, as its page gives it.
    void SelectDownloadButton() const {
        GUI::tbIButton* button = GUI::tbIGUIManager::GetInstance()->GetButton(L"WorkshopDownload");
        ASSERT_NE(button, nullptr);
        button->SetState(2);
        button->GetSelectedEvents()->Fire(Tamber::Events::kApplyQueuedAndUpdate);
    }

    std::vector<std::string> trace;
    std::unique_ptr<Tamber::Framework::CSteamSession> connection;
    std::unique_ptr<tbMenuSession> session;
    GUI::tbIList* list = nullptr;
};

TEST_F(WorkshopDownloadTest, TheListShowsTheEntriesFileNames) {
    Start(L"Editor");
    const auto& entries = session->game->m_WorkshopEntryList;
    ASSERT_FALSE(entries.empty()) << "the data set has its sample";
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(list->GetItem(static_cast<int>(i)), entries[i].name);
    }
}

TEST_F(WorkshopDownloadTest, ChoosingWorkshopDownloadWithoutAPadLoadsTheSampleAfterTheNextRunCallbacks) {
    Start(L"Editor");
    Tamber::tbGame& game = *session->game;
    const int sample = SampleEntry();
    ASSERT_GE(sample, 0);
    list->SetScroll(0.0f);
    list->SetValue(static_cast<float>(sample));
    // The piece count before the download is the baseline for both later checks: unchanged before
    // the answer, larger after the load.
    const std::size_t pieces = game.m_TrackPieceList.size();

    // Three ticks with no root update between them stand for one held selection.
    SelectDownloadButton();
    SelectDownloadButton();
    SelectDownloadButton();
    EXPECT_EQ(Downloads(), 1) << "one request for one selection";
    EXPECT_EQ(game.m_SelectedWorkshopEntry, -1) << "the answer comes later";
    session->Root()->Update();
    EXPECT_EQ(game.m_TrackPieceList.size(), pieces) << "nothing before the store answers";

    // The callbacks record the chosen entry and its path; the track pieces are checked only after
    // one more root update.
    connection->Client().RunCallbacks();
    EXPECT_EQ(game.m_SelectedWorkshopEntry, sample);
    EXPECT_EQ(game.m_WorkshopTrackPath, L"Sample.wcr");
    session->Root()->Update();
    EXPECT_TRUE(game.m_PrebuiltTrackLoaded);
    EXPECT_GT(game.m_TrackPieceList.size(), pieces);
    EXPECT_EQ(Tamber::g_SuppressScoring, 1) << "the loaded coaster rides unscored";
}

TEST_F(WorkshopDownloadTest, AListPositionOfMinusOneHalfChoosesTheFirstEntry) {
    Start(L"Editor");
    list->SetScroll(0.0f);
    // Scroll 0 plus -0.5 is truncated towards zero, giving index 0 and not -1, so the newest trace
    // line must carry the first entry's handle.
    list->SetValue(-0.5f);
    ASSERT_EQ(Tamber::ChosenWorkshopIndex(), 0) << "the list keeps the position it is given";
    SelectDownloadButton();
    ASSERT_EQ(Downloads(), 1);
    EXPECT_EQ(trace.back(),
              "UGCDownload " + std::to_string(session->game->m_WorkshopEntryList.at(0).contentHandle));
}

TEST_F(WorkshopDownloadTest, AnEmptyListRequestsNothing) {
    Start(L"Editor");
    // Only the game's entries are emptied. The button and a direct request for index 0 must both
    // find nothing to ask for.
    session->game->m_WorkshopEntryList.clear();
    SelectDownloadButton();
    session->game->RequestWorkshopDownload(0);
    EXPECT_EQ(Downloads(), 0);
    connection->Client().RunCallbacks();
    EXPECT_EQ(session->game->m_SelectedWorkshopEntry, -1);
}

TEST_F(WorkshopDownloadTest, AnIoFailureOrAFailedDownloadChangesNothing) {
    Start(L"Editor");
    Tamber::tbGame& game = *session->game;
    list->SetScroll(0.0f);
    list->SetValue(0.0f);
    // The flag starts out true, so that a wrongly cleared coaster would show.
    game.m_PrebuiltTrackLoaded = true;
    const std::size_t pieces = game.m_TrackPieceList.size();
    store::UGCDownloaded answer;
    answer.fileName = "Sample.wcr";
    // The two failures are tried apart: first the failure flag with the result left as
    // constructed, then the flag lowered and the result set to FileNotFound.
    game.OnWorkshopDownloaded(answer, true);
    answer.result = store::Result::FileNotFound;
    game.OnWorkshopDownloaded(answer, false);
    EXPECT_EQ(game.m_SelectedWorkshopEntry, -1);
    EXPECT_TRUE(game.m_WorkshopTrackPath.empty());
    EXPECT_TRUE(game.m_PrebuiltTrackLoaded) << "the coaster is not cleared";
    EXPECT_EQ(game.m_TrackPieceList.size(), pieces);
}

TEST_F(WorkshopDownloadTest, SpaceOnTheEditorsPausePageOpensTheList) {
    Start(L"Editor");
    ASSERT_EQ(session->Current(), session->Page(L"GameMenu/Pause/EditorPause.xml"));
    session->Press(kAction);
    session->Root()->Update();
    session->Root()->Update();
    EXPECT_EQ(session->Current(), session->Page(L"GameMenu/Workshop/Workshop.xml"));
}

TEST_F(WorkshopDownloadTest, InCampaignTheCompletionGoesOnlyToAnOpenHighlightedLevel) {
    Start(L"Campaign");
    Tamber::tbGame& game = *session->game;
    list->SetScroll(0.0f);
    list->SetValue(0.0f);
    store::UGCDownloaded answer;
    answer.fileName = "Sample.wcr";
    // No tile highlighted, a locked level, one beyond the groups: the coaster is cleared.
    for (int level : {0, 2, 999, -3}) {
        game.m_HighlightedLevel = level;
        // The previous round cleared the flag, so it is raised again for each level.
        game.m_PrebuiltTrackLoaded = true;
        game.OnWorkshopDownloaded(answer, false);
        EXPECT_FALSE(game.m_PrebuiltTrackLoaded) << level;
        EXPECT_EQ(game.m_SelectedWorkshopEntry, 0);
    }
}

}  // namespace
