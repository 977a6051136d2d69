#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/Types.h"

namespace platform::store {

// Which service stands behind the client.
enum class Backend {
    Local,    // stats, achievements and boards in an SQLite file in the save folder
    Offline,  // no service: Start always fails, for the game's no-connection path
};

inline constexpr std::uint64_t kLocalUserId = 0x0110000100A1B2C3ull;
inline constexpr std::uint32_t kLocalAppId = 0x2F4D1u;

struct StartOptions {
    Backend backend = Backend::Local;
    // The database; empty means DefaultDatabasePath().
    std::filesystem::path database;
    // The achievement definitions; empty means the data set's "Store/Achievements.txt".
    std::filesystem::path achievementTable;
    std::uint64_t userId = kLocalUserId;
    std::uint32_t appId = kLocalAppId;
    // A client that is not logged on refuses every request (for the retry paths).
    bool loggedOn = true;
    // The player's display name (UTF-8), as the friends list would show it.
    std::string personaName = "Player";
};

// SaveFolder()/Store/LocalStore.sqlite.
std::filesystem::path DefaultDatabasePath();

// One connection to the store. Every request that has an answer queues it, and
// the answer is delivered by the next RunCallbacks, never inside the request;
// answers queued while RunCallbacks delivers wait for the following one.
// Subscriptions and pending calls (Dispatch.h) must go before their client.
// Everything runs on one thread.
class Client {
public:
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Utilities.
    std::uint32_t AppId() const;
    void SetNotificationPosition(NotificationPosition position);
    NotificationPosition GetNotificationPosition() const;
    // Receives the store's warnings (a failed save, say); without a hook they go to DebugOutput.
    void SetWarningHook(std::function<void(int severity, std::string_view text)> hook);
    // Receives one line per request made of the client, in order ("SetAchievement ACH_LOOP").
    void SetTrace(std::function<void(std::string_view line)> trace);

    // The player.
    bool LoggedOn() const;
    std::uint64_t UserId() const;
    // The display name of `userId`: the player's own while logged on, empty
    // for every other user (the local store knows no one else).
    std::string PersonaName(std::uint64_t userId) const;

    // Stats and achievements. The values below are the client's copies: they
    // exist once a StatsReceived answered RequestCurrentStats, change with the
    // setters and reach the database with StoreStats. Names are 1 to 127 bytes.

    // Queues a StatsReceived; false when not logged on.
    bool RequestCurrentStats();
    // False before the stats arrived or for a bad name; a stat never set reads 0.
    bool GetStat(std::string_view name, float& value) const;
    bool SetStat(std::string_view name, float value);
    // False before the stats arrived or for an achievement the table does not define.
    bool GetAchievement(std::string_view name, bool& achieved) const;
    bool SetAchievement(std::string_view name);
    // The table's "name" and "desc" of an achievement ("hidden" is "0"); empty
    // for anything else or before the stats arrived.
    std::string GetAchievementDisplayAttribute(std::string_view name, std::string_view key) const;
    // Writes the changed stats and unlocked achievements and queues a
    // StatsStored (InvalidParam when a stat was not a finite float: those go
    // back to their stored values; Fail when the database could not be saved),
    // then an AchievementStored per newly stored achievement. False before the stats arrived.
    bool StoreStats();

    // Leaderboards. Every request returns 0 only when not logged on.

    // Answers with LeaderboardFound; a new board is created with the given
    // order and display. Names are 1 to 127 bytes.
    CallHandle FindOrCreateLeaderboard(std::string_view name, SortMethod sort, DisplayType display);
    // The board's name, empty for an unknown handle.
    std::string GetLeaderboardName(BoardHandle board) const;
    // Answers with ScoreUploaded. Keep-best keeps the better of the old and new
    // score by the board's order. At most 64 details.
    CallHandle UploadLeaderboardScore(BoardHandle board, UploadMethod method, std::int32_t score,
                                      std::span<const std::int32_t> details);
    // Answers with ScoresDownloaded, the rows in rank order; the range is inclusive.
    CallHandle DownloadLeaderboardEntries(BoardHandle board, EntriesRequest request, int start, int end);
    // Row `index` of a download, only while its ScoresDownloaded is being
    // delivered; copies up to details.size() details. False for a bad handle or index.
    bool GetDownloadedLeaderboardEntry(EntriesHandle entries, int index, LeaderboardEntry& entry,
                                       std::span<std::int32_t> details = {}) const;

    // Remote storage: the files in the store's "Remote" folder beside the database.
    int RemoteFileCount() const;
    // False when the quota cannot be given (then both are 0).
    bool RemoteQuota(std::uint64_t& total, std::uint64_t& available) const;

    // Shared content (the Workshop). The local store shares files where they
    // lie: SharedFile offers `file` under `contentHandle` (a later call for
    // the same handle replaces it), and UGCDownload answers with
    // UGCDownloaded: Ok with the file's name and size, FileNotFound for a
    // handle nothing is shared under, and an I/O failure when the file can
    // no longer be read or is larger than 2 GiB. Returns 0 only when not
    // logged on.
    void ShareFile(std::uint64_t contentHandle, const std::filesystem::path& file);
    CallHandle UGCDownload(std::uint64_t contentHandle);

    // Delivers every answer queued before this call, in order.
    void RunCallbacks();

    // The plumbing of Subscription and PendingCall (Dispatch.h).
    std::uint64_t AddListener(int eventId, std::function<void(const Event&)> listener);
    void RemoveListener(std::uint64_t token);
    void RegisterCallResult(CallHandle call, int eventId,
                            std::function<void(const Event&, bool ioFailure)> handler);
    void UnregisterCallResult(CallHandle call);

    struct State;

private:
    explicit Client(std::unique_ptr<State> state);
    friend std::unique_ptr<Client> Start(const StartOptions& options, std::string& error);

    std::unique_ptr<State> m_state;
};

// Connects to the chosen backend. On failure returns null and sets `error`
// (naming the file for a database or table that cannot be read); the offline
// backend always fails. A failed start leaves every file as it was.
std::unique_ptr<Client> Start(const StartOptions& options, std::string& error);

}  // namespace platform::store
