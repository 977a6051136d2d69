#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/AchievementTable.h"
#include "platform/store/Client.h"
#include "platform/store/Database.h"

namespace platform::store {

// Names of stats, achievements and boards: 1 to 127 bytes, as the service allows.
inline bool IsValidName(std::string_view name) {
    return !name.empty() && name.size() <= 127;
}

// The database keeps 64-bit user ids in SQLite's signed integers.
inline std::int64_t ToColumn(std::uint64_t id) {
    return std::bit_cast<std::int64_t>(id);
}
inline std::uint64_t FromColumn(std::int64_t value) {
    return std::bit_cast<std::uint64_t>(value);
}

struct Client::State {
    StartOptions options;
    std::unique_ptr<detail::Database> database;
    std::vector<AchievementDefinition> achievements;
    NotificationPosition notificationPosition = NotificationPosition::BottomRight;
    std::function<void(int, std::string_view)> warningHook;
    std::function<void(std::string_view)> trace;

    // The client's copies of the player's stats and achievements.
    bool statsReceived = false;
    std::map<std::string, float, std::less<>> stats;
    std::set<std::string, std::less<>> changedStats;
    std::set<std::string, std::less<>> achieved;
    std::vector<std::string> unlockedSinceStore;

    // Answers waiting for RunCallbacks. `prepare` runs just before delivery.
    struct Queued {
        CallHandle call = 0;  // 0 for a callback
        bool ioFailure = false;
        Event event;
        std::function<void(Event&)> prepare;
    };
    std::vector<Queued> queue;
    CallHandle nextCall = 1;

    struct Listener {
        int eventId = 0;
        std::shared_ptr<const std::function<void(const Event&)>> handler;
    };
    std::map<std::uint64_t, Listener> listeners;  // by token, in subscription order
    std::uint64_t nextToken = 1;

    struct CallResult {
        int eventId = 0;
        std::function<void(const Event&, bool)> handler;
    };
    std::map<CallHandle, CallResult> callResults;

    struct Download {
        std::vector<LeaderboardEntry> rows;
        std::vector<std::vector<std::int32_t>> details;
    };
    std::map<EntriesHandle, Download> downloads;
    // Shared content by handle.
    std::map<std::uint64_t, std::filesystem::path> sharedFiles;
    EntriesHandle nextEntries = 1;
    bool dispatching = false;

    std::uint64_t GameId() const { return options.appId & 0xFFFFFFu; }
    void Trace(std::string_view line) const;
    void Warn(std::string_view text) const;
    // Saves the database; a failure is warned about and returned as false.
    bool Save();
    void QueueCallback(Event event, std::function<void(Event&)> prepare = {});
    CallHandle QueueCallResult(Event event, bool ioFailure = false);
    const AchievementDefinition* FindAchievement(std::string_view name) const;
};

}  // namespace platform::store
