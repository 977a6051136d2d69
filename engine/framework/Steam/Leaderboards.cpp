/*
 * Keeps the caller's leaderboard table filled from the store through two chains of asynchronous
 * calls. One chain looks up a handle for each board by name, the next request starting when the
 * last is answered. The other, started by ClearDownloadFlags, fetches global and friends' rows for
 * one board at a time and moves on once both answers are in. Handing over a table starts only the
 * search; downloads and uploads need the handles it stores.
 */
#include "engine/framework/Steam/Leaderboards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/framework/Steam/SteamMessages.h"
#include "platform/os/Log.h"

namespace Tamber::Framework {

using namespace platform::store;

namespace {

// Used both in the download requests and as the cap on copying. It must not exceed the ten slots
// of Entries, whose operator[] does not check the index.
constexpr int kEntriesKept = 10;

}  // namespace

CLeaderboards::CLeaderboards(Client& client)
    : m_client(&client),
      m_callResultFind(client),
      m_callResultUpload(client),
      m_callResultGlobalDownload(client),
      m_callResultFriendsDownload(client) {
    // No table is set yet, so this returns at once; the search really starts from SetLeaderboards.
    FindNextLeaderboard();
}

void CLeaderboards::SetLeaderboards(std::vector<tbSteamLeaderboard>* table) {
    m_leaderboards = table;
    // With a search already under way this does nothing; that search's answer is then matched
    // against the new table and carries the chain on.
    FindNextLeaderboard();
}

void CLeaderboards::FindNextLeaderboard() {
    if (m_finding || m_leaderboards == nullptr || m_leaderboards->empty()) {
        return;
    }
    auto board = std::find_if(m_leaderboards->begin(), m_leaderboards->end(),
                              [](const tbSteamLeaderboard& b) { return b.handle == 0; });
    if (board == m_leaderboards->end()) {
        return;
    }
    // Descending puts the highest score first, so the "best" that UploadScore keeps is the highest
    // one.
    const CallHandle call =
        m_client->FindOrCreateLeaderboard(board->name, SortMethod::Descending, DisplayType::Numeric);
    // A zero call handle means nothing was started: the flag stays clear, so a later call can try
    // again.
    if (call != 0) {
        m_callResultFind.Bind(call, [this](const LeaderboardFound& found, bool ioFailure) {
            OnFindLeaderboard(found, ioFailure);
        });
        m_finding = true;
    }
}

void CLeaderboards::OnFindLeaderboard(const LeaderboardFound& found, bool ioFailure) {
    // Cleared first, because FindNextLeaderboard at the end refuses to start while it is set.
    m_finding = false;
    // A failed search ends the chain until the table is handed over again.
    if (!found.found || ioFailure || m_leaderboards == nullptr) {
        return;
    }
    // The answer is matched by name and not by a remembered position, so it still lands correctly
    // if the table was replaced in the meantime.
    const std::string name = m_client->GetLeaderboardName(found.board);
    auto board = std::find_if(m_leaderboards->begin(), m_leaderboards->end(),
                              [&](const tbSteamLeaderboard& b) { return b.name == name; });
    if (board != m_leaderboards->end()) {
        board->handle = found.board;
    }
    FindNextLeaderboard();
}

void CLeaderboards::DownloadNextScores() {
    if (IsDownloading() || m_leaderboards == nullptr) {
        return;
    }
    auto board = std::find_if(m_leaderboards->begin(), m_leaderboards->end(),
                              [](const tbSteamLeaderboard& b) { return b.handle != 0 && !b.downloaded; });
    if (board == m_leaderboards->end()) {
        return;
    }
    // Set when the request goes out, not when rows arrive, so the next pass goes on to another
    // board.
    board->downloaded = true;
    // Both answers use this index to find their board, so it must stay unchanged until the two
    // downloads have ended.
    m_downloadIndex = static_cast<int>(board - m_leaderboards->begin());
    m_callResultGlobalDownload.Bind(
        m_client->DownloadLeaderboardEntries(board->handle, EntriesRequest::Global, 0, kEntriesKept),
        [this](const ScoresDownloaded& downloaded, bool ioFailure) {
            OnGlobalScoresDownloaded(downloaded, ioFailure);
        });
    m_globalDownloading = true;
    m_globalIOFailure = false;
    m_callResultFriendsDownload.Bind(
        m_client->DownloadLeaderboardEntries(board->handle, EntriesRequest::Friends, 0, kEntriesKept),
        [this](const ScoresDownloaded& downloaded, bool ioFailure) {
            OnFriendScoresDownloaded(downloaded, ioFailure);
        });
    m_friendsDownloading = true;
    m_friendsIOFailure = false;
}

// The member pointer selects the global or the friends' array, so both answers share one copy
// loop. With 14 rows reported, 10 are copied; with 3, only the first three slots are written.
void CLeaderboards::CopyEntries(const ScoresDownloaded& downloaded, Entries tbSteamLeaderboard::*entries) {
    if (m_leaderboards == nullptr ||
        !IsTableIndex("DownloadNextScores", "leaderboard", m_downloadIndex, m_leaderboards->size())) {
        return;
    }
    Entries& target = (*m_leaderboards)[static_cast<std::size_t>(m_downloadIndex)].*entries;
    const int count = std::min(downloaded.entryCount, kEntriesKept);
    for (int i = 0; i < count; ++i) {
        m_client->GetDownloadedLeaderboardEntry(downloaded.entries, i, target[static_cast<std::size_t>(i)]);
    }
}

void CLeaderboards::OnGlobalScoresDownloaded(const ScoresDownloaded& downloaded, bool ioFailure) {
    m_globalDownloading = false;
    m_globalIOFailure = ioFailure;
    CopyEntries(downloaded, &tbSteamLeaderboard::global);
    // While the friends' answer is outstanding this returns at once. Whichever of the two answers
    // comes second starts the next board.
    DownloadNextScores();
}

void CLeaderboards::OnFriendScoresDownloaded(const ScoresDownloaded& downloaded, bool ioFailure) {
    m_friendsDownloading = false;
    m_friendsIOFailure = ioFailure;
    CopyEntries(downloaded, &tbSteamLeaderboard::friends);
    DownloadNextScores();
}

void CLeaderboards::ClearDownloadFlags() {
    if (m_leaderboards == nullptr) {
        return;
    }
    for (tbSteamLeaderboard& board : *m_leaderboards) {
        board.downloaded = false;
    }
    // If a download is running this does nothing yet; its second answer resumes the chain, which
    // then finds the cleared flags.
    DownloadNextScores();
}

void CLeaderboards::UploadScore(int index, float score) {
    if (!IsTableIndex("UploadScore", "leaderboard", index,
                      m_leaderboards != nullptr ? m_leaderboards->size() : 0)) {
        return;
    }
    const tbSteamLeaderboard& board = (*m_leaderboards)[static_cast<std::size_t>(index)];
    if (board.handle == 0) {
        return;
    }
    // Clamping leaves a NaN unchanged, and converting it to an integer is undefined, so it has to
    // be stopped here.
    if (std::isnan(score)) {
        platform::os::LogWarningOnce("UploadScore NaN", "UploadScore: the score is not a number; ignored");
        return;
    }
    // Converting a float beyond the int range is undefined: clamp first, then truncate toward zero.
    constexpr float kLow = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    // The integer maximum 2147483647 would round up to 2^31 as a float and overflow the cast. With
    // this limit 3e9 becomes 2147483520, while 1234.9 becomes 1234 and -2.7 becomes -2.
    constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
    const auto value = static_cast<std::int32_t>(std::clamp(score, kLow, kHigh));
    m_callResultUpload.Bind(m_client->UploadLeaderboardScore(board.handle, UploadMethod::KeepBest, value, {}),
                            [](const ScoreUploaded&, bool) {});
}

}  // namespace Tamber::Framework
