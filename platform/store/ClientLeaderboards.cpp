/*
 * Implements the leaderboard requests over the SQL statements of the state's database. Each
 * request writes a trace line, returns 0 when logged off, and otherwise does its database work at
 * once and queues the outcome for RunCallbacks to deliver. Bad arguments and unknown boards give a
 * negative or empty answer, while the I/O failure flag reports database trouble. A download's rows
 * wait in `downloads` under an entries handle, from which GetDownloadedLeaderboardEntry copies
 * them during delivery.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "platform/store/ClientState.h"

namespace platform::store {
namespace {

constexpr size_t kMaxDetails = 64;

struct Board {
    std::string name;
    bool descending = true;
};

std::optional<Board> FindBoard(Client::State& state, BoardHandle handle) {
    detail::Query query(state.database->Sql().selectBoardById);
    query.Bind(1, ToColumn(handle));
    if (!query.Next()) {
        return std::nullopt;
    }
    return Board{query.Text(0), query.Int(1) == static_cast<int>(SortMethod::Descending)};
}

// 1 + the rows ranked above a score uploaded as `sequence`; ties go to the earlier upload.
std::optional<int> RankOf(Client::State& state, BoardHandle board, bool descending, std::int64_t score,
                          std::int64_t sequence) {
    detail::Statements& sql = state.database->Sql();
    detail::Query query(descending ? sql.countBetterDescending : sql.countBetterAscending);
    query.Bind(1, ToColumn(board)).Bind(2, score).Bind(3, sequence);
    if (!query.Next()) {
        return std::nullopt;
    }
    // Ranks start at 1: three better rows make rank 4. The limit keeps a huge count from
    // overflowing int.
    return static_cast<int>(std::min<std::int64_t>(query.Int(0) + 1, std::numeric_limits<int>::max()));
}

// Packs each detail into four bytes, lowest byte first, whatever the machine's byte order: 258
// becomes 2, 1, 0, 0. DecodeDetails must read the same layout.
std::vector<std::uint8_t> EncodeDetails(std::span<const std::int32_t> details) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(details.size() * 4);
    for (std::int32_t detail : details) {
        const auto value = static_cast<std::uint32_t>(detail);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    return bytes;
}

std::vector<std::int32_t> DecodeDetails(std::span<const std::uint8_t> bytes) {
    std::vector<std::int32_t> details;
    // Stops at the last whole group of four, so 10 bytes give 2 details, and at 64 details however
    // long the blob is.
    for (size_t at = 0; at + 4 <= bytes.size() && details.size() < kMaxDetails; at += 4) {
        const std::uint32_t value = std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                                    std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
        details.push_back(static_cast<std::int32_t>(value));
    }
    return details;
}

// Appends the rows of `query` (user, score, details, rank) to `download`.
bool ReadRows(detail::Query& query, Client::State::Download& download) {
    while (query.Next()) {
        LeaderboardEntry entry;
        entry.userId = FromColumn(query.Int(0));
        entry.score = static_cast<std::int32_t>(query.Int(1));
        std::vector<std::int32_t> details = DecodeDetails(query.Blob(2));
        entry.globalRank = static_cast<std::int32_t>(std::min<std::int64_t>(query.Int(3), INT32_MAX));
        entry.detailsCount = static_cast<std::int32_t>(details.size());
        // `rows` and `details` must grow together, because GetDownloadedLeaderboardEntry uses one
        // index for both.
        download.rows.push_back(entry);
        download.details.push_back(std::move(details));
    }
    // The loop also ends on an error, so this tells a complete read from one cut short.
    return !query.Failed();
}

}  // namespace

CallHandle Client::FindOrCreateLeaderboard(std::string_view name, SortMethod sort, DisplayType display) {
    State& state = *m_state;
    state.Trace(fmt::format("FindOrCreateLeaderboard {}", name));
    if (!state.options.loggedOn) {
        return 0;
    }
    const bool validSort = sort == SortMethod::Ascending || sort == SortMethod::Descending;
    const bool validDisplay = display == DisplayType::Numeric || display == DisplayType::TimeSeconds ||
                              display == DisplayType::TimeMilliseconds;
    if (!IsValidName(name) || !validSort || !validDisplay) {
        return state.QueueCallResult(LeaderboardFound{0, false});
    }
    detail::Statements& sql = state.database->Sql();
    std::int64_t id = 0;
    {
        detail::Query query(sql.selectBoardByName);
        query.Bind(1, name);
        if (query.Next()) {
            id = query.Int(0);
        } else if (query.Failed()) {
            // Without this check a failed lookup would look like a missing board and go on to
            // insert one.
            return state.QueueCallResult(LeaderboardFound{0, false}, true);
        }
    }
    if (id == 0) {
        detail::Query insert(sql.insertBoard);
        insert.Bind(1, name)
            .Bind(2, std::int64_t{static_cast<int>(sort)})
            .Bind(3, std::int64_t{static_cast<int>(display)});
        if (insert.Next()) {
            id = insert.Int(0);
        }
        // The new board counts only if the insert gave a nonzero id, ran through and was saved;
        // the save is not tried after a failed insert.
        if (!insert.Run() || id == 0 || !state.Save()) {
            return state.QueueCallResult(LeaderboardFound{0, false}, true);
        }
    }
    return state.QueueCallResult(LeaderboardFound{FromColumn(id), true});
}

std::string Client::GetLeaderboardName(BoardHandle board) const {
    auto found = FindBoard(*m_state, board);
    return found ? found->name : std::string();
}

CallHandle Client::UploadLeaderboardScore(BoardHandle board, UploadMethod method, std::int32_t score,
                                          std::span<const std::int32_t> details) {
    State& state = *m_state;
    state.Trace(fmt::format("UploadLeaderboardScore {} {}", board, score));
    if (!state.options.loggedOn) {
        return 0;
    }
    ScoreUploaded answer{false, board, score, false, 0, 0};
    const auto target = FindBoard(state, board);
    const bool validMethod = method == UploadMethod::KeepBest || method == UploadMethod::ForceUpdate;
    if (!target || !validMethod || details.size() > kMaxDetails) {
        return state.QueueCallResult(answer);
    }
    detail::Statements& sql = state.database->Sql();
    const std::int64_t user = ToColumn(state.options.userId);
    std::optional<std::int64_t> oldScore;
    std::int64_t oldSequence = 0;
    {
        detail::Query query(sql.selectScore);
        query.Bind(1, ToColumn(board)).Bind(2, user);
        if (query.Next()) {
            oldScore = query.Int(0);
            oldSequence = query.Int(1);
        }
    }
    if (oldScore) {
        // Ranked before the write: afterwards the player's own better row could be counted above
        // the old score and make this rank one too large.
        answer.globalRankPrevious =
            RankOf(state, board, target->descending, *oldScore, oldSequence).value_or(0);
    }
    // An equal score is not better, so keep-best leaves the earlier row and its place among ties.
    // On an ascending board 90 beats 100; on a descending one it does not.
    const bool better = !oldScore || (target->descending ? score > *oldScore : score < *oldScore);
    std::int64_t sequence = oldSequence;
    if (method == UploadMethod::ForceUpdate || better) {
        detail::Query next(sql.nextSequence);
        next.Bind(1, ToColumn(board));
        if (!next.Next()) {
            return state.QueueCallResult(answer, true);
        }
        // A written score takes a newly queried sequence, the tie-breaker RankOf uses; an
        // unchanged row keeps its old one.
        sequence = next.Int(0);
        const std::vector<std::uint8_t> blob = EncodeDetails(details);
        const bool written = detail::Query(sql.upsertScore)
                                 .Bind(1, ToColumn(board))
                                 .Bind(2, user)
                                 .Bind(3, std::int64_t{score})
                                 .Bind(4, sequence)
                                 .BindBlob(5, blob)
                                 .Run();
        if (!written || !state.Save()) {
            return state.QueueCallResult(answer, true);
        }
        answer.scoreChanged = true;
    }
    // `*oldScore` is set whenever it is read: without an old score `better` is true, so the write
    // above either set scoreChanged or returned.
    const std::int64_t kept = answer.scoreChanged ? score : *oldScore;
    answer.globalRankNew = RankOf(state, board, target->descending, kept, sequence).value_or(0);
    answer.success = true;
    return state.QueueCallResult(answer);
}

CallHandle Client::DownloadLeaderboardEntries(BoardHandle board, EntriesRequest request, int start, int end) {
    State& state = *m_state;
    state.Trace(
        fmt::format("DownloadLeaderboardEntries {} {} {} {}", board, static_cast<int>(request), start, end));
    if (!state.options.loggedOn) {
        return 0;
    }
    const auto target = FindBoard(state, board);
    if (!target) {
        return state.QueueCallResult(ScoresDownloaded{board, 0, 0});
    }
    detail::Statements& sql = state.database->Sql();
    const std::int64_t user = ToColumn(state.options.userId);
    State::Download download;
    bool ok = true;
    const auto readRange = [&](std::int64_t first, std::int64_t last) {
        // Ranks below 1 do not exist, so the range is cut to start there; a range that ends before
        // its start leaves no rows and is no error.
        first = std::max<std::int64_t>(first, 1);
        if (last < first) {
            return;
        }
        detail::Query query(target->descending ? sql.rankRangeDescending : sql.rankRangeAscending);
        query.Bind(1, ToColumn(board)).Bind(2, first).Bind(3, last);
        ok = ReadRows(query, download);
    };
    if (request == EntriesRequest::Global) {
        readRange(start, end);
    } else {
        // The player's own row serves both remaining cases: it is the whole Friends answer,
        // whatever `start` and `end` are, and it supplies the rank that AroundUser counts from.
        State::Download own;
        {
            detail::Query query(target->descending ? sql.userRowDescending : sql.userRowAscending);
            query.Bind(1, ToColumn(board)).Bind(2, user);
            ok = ReadRows(query, own);
        }
        if (request == EntriesRequest::Friends) {
            // The local player has no friends but themself.
            download = std::move(own);
        } else if (request == EntriesRequest::AroundUser && !own.rows.empty()) {
            // The offsets are added in 64 bits so extreme values cannot overflow. With rank 3, -4
            // to 2 gives -1 to 5, which readRange cuts to 1 to 5.
            const std::int64_t rank = own.rows.front().globalRank;
            readRange(rank + start, rank + end);
        }
    }
    if (!ok) {
        return state.QueueCallResult(ScoresDownloaded{board, 0, 0}, true);
    }
    // Also reached with no rows, such as AroundUser for a player without a score: the answer then
    // has an entries handle and a count of 0.
    const EntriesHandle entries = state.nextEntries++;
    const int count = static_cast<int>(download.rows.size());
    state.downloads[entries] = std::move(download);
    return state.QueueCallResult(ScoresDownloaded{board, entries, count});
}

bool Client::GetDownloadedLeaderboardEntry(EntriesHandle entries, int index, LeaderboardEntry& entry,
                                           std::span<std::int32_t> details) const {
    auto found = m_state->downloads.find(entries);
    if (found == m_state->downloads.end() || index < 0 ||
        static_cast<size_t>(index) >= found->second.rows.size()) {
        return false;
    }
    entry = found->second.rows[static_cast<size_t>(index)];
    const std::vector<std::int32_t>& stored = found->second.details[static_cast<size_t>(index)];
    // Copies no more than fits; `entry.detailsCount` still tells the stored number, so 5 stored
    // details and room for 2 give 2 copied and a count of 5.
    std::copy_n(stored.begin(), std::min(stored.size(), details.size()), details.begin());
    return true;
}

}  // namespace platform::store
