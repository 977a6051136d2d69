#pragma once

#include <array>
#include <vector>

#include "engine/framework/Steam/SteamTables.h"
#include "platform/store/Client.h"
#include "platform/store/Dispatch.h"

namespace Tamber::Framework {

// Finds the boards of the table one at a time, downloads their top ten
// global and friends' entries one board at a time, and uploads scores. The
// table belongs to the caller and must outlive this object (or be replaced);
// this object must go before its client.
class CLeaderboards {
public:
    explicit CLeaderboards(platform::store::Client& client);
    CLeaderboards(const CLeaderboards&) = delete;
    CLeaderboards& operator=(const CLeaderboards&) = delete;

    // Hands over the table and starts finding its boards.
    void SetLeaderboards(std::vector<tbSteamLeaderboard>* table);

    // Asks for the first board without a handle, unless a search is under way.
    void FindNextLeaderboard();
    void OnFindLeaderboard(const platform::store::LeaderboardFound& found, bool ioFailure);

    // Downloads the first found board not yet downloaded, unless a download is under way.
    void DownloadNextScores();
    // Copy at most ten of the downloaded rows into the board being downloaded.
    void OnGlobalScoresDownloaded(const platform::store::ScoresDownloaded& downloaded, bool ioFailure);
    void OnFriendScoresDownloaded(const platform::store::ScoresDownloaded& downloaded, bool ioFailure);

    // Marks every board not downloaded and downloads them all again.
    void ClearDownloadFlags();

    // Uploads the score, truncated toward zero, keeping the player's best.
    // Does nothing for a board without a handle; an index outside the table,
    // or a score that is not a number, is logged and ignored. Scores beyond
    // the 32-bit range are clamped to it.
    void UploadScore(int index, float score);

    bool IsFinding() const { return m_finding; }
    bool IsDownloading() const { return m_globalDownloading || m_friendsDownloading; }
    bool GlobalIOFailure() const { return m_globalIOFailure; }
    bool FriendsIOFailure() const { return m_friendsIOFailure; }

private:
    using Entries = std::array<platform::store::LeaderboardEntry, 10>;
    void CopyEntries(const platform::store::ScoresDownloaded& downloaded,
                     Entries tbSteamLeaderboard::*entries);

    platform::store::Client* m_client;
    platform::store::PendingCall<platform::store::LeaderboardFound> m_callResultFind;
    platform::store::PendingCall<platform::store::ScoreUploaded> m_callResultUpload;
    platform::store::PendingCall<platform::store::ScoresDownloaded> m_callResultGlobalDownload;
    platform::store::PendingCall<platform::store::ScoresDownloaded> m_callResultFriendsDownload;
    bool m_finding = false;
    std::vector<tbSteamLeaderboard>* m_leaderboards = nullptr;
    bool m_globalIOFailure = false;
    bool m_friendsIOFailure = false;
    bool m_globalDownloading = false;
    bool m_friendsDownloading = false;
    int m_downloadIndex = 0;
};

}  // namespace Tamber::Framework
