#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform::store {

// A request whose answer arrives later, on a RunCallbacks; 0 means no request was made.
using CallHandle = std::uint64_t;
// A leaderboard found or created by the store; 0 means none.
using BoardHandle = std::uint64_t;
// The rows of one leaderboard download, readable while its answer is being delivered.
using EntriesHandle = std::uint64_t;

// Outcome codes carried by answers. The numbers are the service's own.
enum class Result : int {
    Ok = 1,
    Fail = 2,
    NoConnection = 3,
    InvalidParam = 8,
    FileNotFound = 9,
    DiskFull = 54,
};

// How a board orders its scores.
enum class SortMethod : int {
    Ascending = 1,   // lower is better
    Descending = 2,  // higher is better
};

// How a board's scores are meant to be shown.
enum class DisplayType : int {
    Numeric = 1,
    TimeSeconds = 2,
    TimeMilliseconds = 3,
};

// What an upload does with the player's earlier score.
enum class UploadMethod : int {
    KeepBest = 1,
    ForceUpdate = 2,
};

// Which rows a download asks for.
enum class EntriesRequest : int {
    Global = 0,      // by global rank, ranks start at 1
    AroundUser = 1,  // ranks relative to the player's own
    Friends = 2,     // the player's friends and the player; the range is ignored
};

// Where the service's pop-up notifications would appear.
enum class NotificationPosition : int {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
};

// One row of a downloaded leaderboard.
struct LeaderboardEntry {
    std::uint64_t userId = 0;
    std::int32_t globalRank = 0;
    std::int32_t score = 0;
    std::int32_t detailsCount = 0;
    std::uint64_t contentHandle = 0;
};

// Callbacks: delivered to every subscriber of their kind.

// The answer to RequestCurrentStats.
struct StatsReceived {
    static constexpr int kId = 1101;
    std::uint64_t gameId = 0;
    Result result = Result::Ok;
    std::uint64_t userId = 0;
};

// The answer to StoreStats.
struct StatsStored {
    static constexpr int kId = 1102;
    std::uint64_t gameId = 0;
    Result result = Result::Ok;
};

// An achievement was stored as unlocked (maxProgress 0) or made progress.
struct AchievementStored {
    static constexpr int kId = 1103;
    std::uint64_t gameId = 0;
    std::string achievementName;
    std::uint32_t currentProgress = 0;
    std::uint32_t maxProgress = 0;
};

// A console trophy installation finished. The local store never sends it.
struct TrophiesInstalled {
    static constexpr int kId = 1112;
    std::uint64_t gameId = 0;
    Result result = Result::Ok;
    std::uint64_t requiredDiskSpace = 0;
};

// Call results: delivered only to the request they answer.

// The answer to FindOrCreateLeaderboard.
struct LeaderboardFound {
    static constexpr int kId = 1104;
    BoardHandle board = 0;
    bool found = false;
};

// The answer to DownloadLeaderboardEntries.
struct ScoresDownloaded {
    static constexpr int kId = 1105;
    BoardHandle board = 0;
    EntriesHandle entries = 0;
    int entryCount = 0;
};

// The answer to UploadLeaderboardScore.
struct ScoreUploaded {
    static constexpr int kId = 1106;
    bool success = false;
    BoardHandle board = 0;
    std::int32_t score = 0;
    bool scoreChanged = false;
    int globalRankNew = 0;
    int globalRankPrevious = 0;
};

// The answer to UGCDownload: the shared file's name (UTF-8, at most 259
// bytes), its size and its owner. Only a FileNotFound answer for a handle
// nothing was shared under leaves the other fields 0 and empty.
struct UGCDownloaded {
    static constexpr int kId = 1317;
    Result result = Result::Ok;
    std::uint64_t contentHandle = 0;
    std::uint32_t appId = 0;
    std::int32_t sizeInBytes = 0;
    std::string fileName;
    std::uint64_t ownerId = 0;
};

using Event = std::variant<StatsReceived, StatsStored, AchievementStored, TrophiesInstalled, LeaderboardFound,
                           ScoresDownloaded, ScoreUploaded, UGCDownloaded>;

// The kind number of an event, as its payload's kId.
int EventId(const Event& event);

}  // namespace platform::store
