/*
 * Keeps the player's stats and achievements as in-memory copies, and uses the database only to
 * load and store them. The load queued by RequestCurrentStats must succeed first: until then
 * statsReceived is false and the getters, setters and StoreStats refuse. Setters note their
 * changes in changedStats and unlockedSinceStore; StoreStats writes just those in one transaction,
 * saves the file and queues the answers.
 */
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/store/ClientState.h"

namespace platform::store {
namespace {

// Reads the player's stored stats and achievements into the client's copies.
bool LoadPlayer(Client::State& state) {
    detail::Statements& sql = state.database->Sql();
    const std::int64_t user = ToColumn(state.options.userId);
    // Both queries fill locals first, so a failure in either leaves the client's copies and
    // pending changes as they were.
    std::map<std::string, float, std::less<>> stats;
    {
        detail::Query query(sql.selectStats);
        query.Bind(1, user);
        while (query.Next()) {
            stats[query.Text(0)] = static_cast<float>(query.Real(1));
        }
        if (query.Failed()) {
            state.Warn(query.Error());
            return false;
        }
    }
    std::set<std::string, std::less<>> achieved;
    {
        detail::Query query(sql.selectAchievements);
        query.Bind(1, user);
        while (query.Next()) {
            achieved.insert(query.Text(0));
        }
        if (query.Failed()) {
            state.Warn(query.Error());
            return false;
        }
    }
    state.stats = std::move(stats);
    state.achieved = std::move(achieved);
    // Loading again replaces local values with the stored ones, so changes not yet stored are
    // dropped together with their marks.
    state.changedStats.clear();
    state.unlockedSinceStore.clear();
    state.statsReceived = true;
    return true;
}

// The stats table cannot hold NaN or the infinities: SQLite turns NaN into NULL, and infinity
// exceeds the column's range check. Either would fail the whole transaction.
bool IsStorable(float value) {
    return std::isfinite(value);
}

}  // namespace

bool Client::RequestCurrentStats() {
    m_state->Trace("RequestCurrentStats");
    if (!m_state->options.loggedOn) {
        return false;
    }
    State* state = m_state.get();
    // The event is queued as Ok; the load runs just before delivery and turns it into Fail if a
    // query fails. True from this method therefore says nothing yet about the load.
    m_state->QueueCallback(StatsReceived{m_state->GameId(), Result::Ok, m_state->options.userId},
                           [state](Event& event) {
                               if (!LoadPlayer(*state)) {
                                   std::get<StatsReceived>(event).result = Result::Fail;
                               }
                           });
    return true;
}

// A valid name that was never set reads as 0 and still returns true; on false, `value` is left
// alone.
bool Client::GetStat(std::string_view name, float& value) const {
    if (!m_state->statsReceived || !IsValidName(name)) {
        return false;
    }
    auto found = m_state->stats.find(name);
    value = found == m_state->stats.end() ? 0.0f : found->second;
    return true;
}

bool Client::SetStat(std::string_view name, float value) {
    m_state->Trace(fmt::format("SetStat {} {}", name, value));
    if (!m_state->statsReceived || !IsValidName(name)) {
        return false;
    }
    std::string key(name);
    m_state->stats[key] = value;
    m_state->changedStats.insert(std::move(key));
    return true;
}

bool Client::GetAchievement(std::string_view name, bool& achieved) const {
    if (!m_state->statsReceived || m_state->FindAchievement(name) == nullptr) {
        return false;
    }
    achieved = m_state->achieved.contains(name);
    return true;
}

bool Client::SetAchievement(std::string_view name) {
    m_state->Trace(fmt::format("SetAchievement {}", name));
    if (!m_state->statsReceived || m_state->FindAchievement(name) == nullptr) {
        return false;
    }
    // Only the first unlock is recorded, so setting an achievement twice, or one already loaded,
    // queues no second AchievementStored.
    if (m_state->achieved.emplace(name).second) {
        m_state->unlockedSinceStore.emplace_back(name);
    }
    return true;
}

std::string Client::GetAchievementDisplayAttribute(std::string_view name, std::string_view key) const {
    const AchievementDefinition* definition = m_state->FindAchievement(name);
    if (!m_state->statsReceived || definition == nullptr) {
        return {};
    }
    if (key == "name") {
        return definition->displayName;
    }
    if (key == "desc") {
        return definition->description;
    }
    if (key == "hidden") {
        return "0";
    }
    return {};
}

bool Client::StoreStats() {
    State& state = *m_state;
    state.Trace("StoreStats");
    if (!state.statsReceived) {
        return false;
    }
    detail::Statements& sql = state.database->Sql();
    const std::int64_t user = ToColumn(state.options.userId);
    Result result = Result::Ok;
    bool written = detail::Query(sql.begin).Run();
    // The loop header has no increment, because erasing a refused name already yields the next
    // one.
    for (auto name = state.changedStats.begin(); name != state.changedStats.end();) {
        float& value = state.stats[*name];
        if (!IsStorable(value)) {
            // The service refuses such a value and keeps the stored one.
            result = Result::InvalidParam;
            detail::Query stored(sql.selectStat);
            stored.Bind(1, user).Bind(2, *name);
            // With 12.5 stored and NaN set, the copy goes back to 12.5 and the name leaves
            // changedStats; a stat never stored goes back to 0.
            value = stored.Next() ? static_cast<float>(stored.Real(0)) : 0.0f;
            name = state.changedStats.erase(name);
            continue;
        }
        written = written &&
                  detail::Query(sql.upsertStat).Bind(1, user).Bind(2, *name).Bind(3, double{value}).Run();
        ++name;
    }
    for (const std::string& name : state.unlockedSinceStore) {
        written = written && detail::Query(sql.insertAchievement).Bind(1, user).Bind(2, name).Run();
    }
    const bool committed = written && detail::Query(sql.commit).Run();
    if (!committed) {
        detail::Query(sql.rollback).Run();
    }
    // The commit changes only the in-memory database; Save puts it on disk. If Save fails after
    // the commit, writing the same changes again does no harm, as the statements are an upsert and
    // an INSERT OR IGNORE.
    if (committed && state.Save()) {
        state.QueueCallback(StatsStored{state.GameId(), result});
        for (const std::string& name : state.unlockedSinceStore) {
            state.QueueCallback(AchievementStored{state.GameId(), name, 0, 0});
        }
        state.unlockedSinceStore.clear();
        state.changedStats.clear();
    } else {
        // The changes stay pending, so the next store writes them again.
        state.QueueCallback(StatsStored{state.GameId(), Result::Fail});
    }
    return true;
}

}  // namespace platform::store
