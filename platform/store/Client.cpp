/*
 * Starts the local store client and carries its answers from the request that queued them to the
 * handlers that want them. Requests append to the queue in State through QueueCallback or
 * QueueCallResult; RunCallbacks later takes the whole queue and gives each event either to the
 * listeners for its id or to the one handler registered for its call handle. Start has to succeed
 * first, since it fills the State the client works on: options, achievement definitions and the
 * open database.
 */
#include <system_error>

#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/store/ClientState.h"

namespace platform::store {
namespace {

constexpr std::uint64_t kRemoteQuotaBytes = 100ull * 1024 * 1024;

std::filesystem::path RemoteFolder(const std::filesystem::path& database) {
    return database.parent_path() / "Remote";
}

}  // namespace

int EventId(const Event& event) {
    return std::visit([](const auto& payload) { return std::decay_t<decltype(payload)>::kId; }, event);
}

std::filesystem::path DefaultDatabasePath() {
    return platform::os::SaveFolder() / "Store" / "LocalStore.sqlite";
}

std::unique_ptr<Client> Start(const StartOptions& options, std::string& error) {
    if (options.backend == Backend::Offline) {
        error = "the offline store has no service to connect to";
        return nullptr;
    }
    auto state = std::make_unique<Client::State>();
    state->options = options;
    if (state->options.database.empty()) {
        state->options.database = DefaultDatabasePath();
    }
    if (state->options.achievementTable.empty()) {
        const platform::os::PathResult table = platform::os::ResolveDataPath(L"Store/Achievements.txt");
        if (!table.ok) {
            error = table.error;
            return nullptr;
        }
        state->options.achievementTable = table.path;
    }
    // The table is read before the database is opened, so a bad table ends the start without
    // touching the database.
    auto achievements = ReadAchievementTable(state->options.achievementTable, error);
    if (!achievements) {
        return nullptr;
    }
    state->achievements = std::move(*achievements);
    state->database = detail::Database::Open(state->options.database, error);
    if (!state->database) {
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it; Start can, as a friend.
    return std::unique_ptr<Client>(new Client(std::move(state)));
}

Client::Client(std::unique_ptr<State> state) : m_state(std::move(state)) {}

Client::~Client() = default;

std::uint32_t Client::AppId() const {
    return m_state->options.appId;
}

void Client::SetNotificationPosition(NotificationPosition position) {
    m_state->notificationPosition = position;
}

NotificationPosition Client::GetNotificationPosition() const {
    return m_state->notificationPosition;
}

void Client::SetWarningHook(std::function<void(int severity, std::string_view text)> hook) {
    m_state->warningHook = std::move(hook);
}

void Client::SetTrace(std::function<void(std::string_view line)> trace) {
    m_state->trace = std::move(trace);
}

bool Client::LoggedOn() const {
    return m_state->options.loggedOn;
}

std::uint64_t Client::UserId() const {
    return m_state->options.loggedOn ? m_state->options.userId : 0;
}

int Client::RemoteFileCount() const {
    std::error_code error;
    int count = 0;
    // With the error_code overload a missing folder gives an empty range instead of an exception,
    // so the count is 0. Subfolders are not entered.
    for (const auto& entry :
         std::filesystem::directory_iterator(RemoteFolder(m_state->options.database), error)) {
        if (entry.is_regular_file(error)) {
            ++count;
        }
    }
    return count;
}

bool Client::RemoteQuota(std::uint64_t& total, std::uint64_t& available) const {
    total = 0;
    available = 0;
    std::error_code error;
    std::uint64_t used = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(RemoteFolder(m_state->options.database), error)) {
        if (entry.is_regular_file(error)) {
            used += entry.file_size(error);
        }
    }
    total = kRemoteQuotaBytes;
    // The test keeps the unsigned subtraction from wrapping: 30 MiB used leaves 70 MiB, 120 MiB
    // used leaves 0.
    available = used < total ? total - used : 0;
    return true;
}

void Client::RunCallbacks() {
    State& state = *m_state;
    // A handler that calls RunCallbacks gets an immediate return, so deliveries never nest.
    if (state.dispatching) {
        return;
    }
    state.dispatching = true;
    std::vector<State::Queued> batch;
    // Emptying the queue first lets handlers queue new answers without disturbing this loop.
    batch.swap(state.queue);
    std::vector<EntriesHandle> delivered;
    for (State::Queued& queued : batch) {
        // Runs just before delivery, so the event can be changed to fit the state at that moment
        // and not at queueing.
        if (queued.prepare) {
            queued.prepare(queued.event);
        }
        if (const auto* download = std::get_if<ScoresDownloaded>(&queued.event);
            download && download->entries != 0) {
            delivered.push_back(download->entries);
        }
        const int id = EventId(queued.event);
        if (queued.call == 0) {
            // A handler may subscribe or unsubscribe: walk a snapshot, skip the removed.
            std::vector<std::uint64_t> tokens;
            for (const auto& [token, listener] : state.listeners) {
                if (listener.eventId == id) {
                    tokens.push_back(token);
                }
            }
            for (std::uint64_t token : tokens) {
                auto found = state.listeners.find(token);
                if (found != state.listeners.end()) {
                    // Copying the shared pointer keeps the function alive if the handler removes
                    // its own listener while it runs.
                    const auto handler = found->second.handler;
                    (*handler)(queued.event);
                }
            }
        } else {
            auto found = state.callResults.find(queued.call);
            // An answer with no registered handler is dropped; one whose event id differs is
            // dropped too and leaves the registration in place.
            if (found != state.callResults.end() && found->second.eventId == id) {
                // Moved out and erased before the call: a call result is delivered once, and the
                // handler may change `callResults` without destroying itself.
                const auto handler = std::move(found->second.handler);
                state.callResults.erase(found);
                handler(queued.event, queued.ioFailure);
            }
        }
    }
    // A download's rows are readable only while its answer is delivered.
    for (EntriesHandle entries : delivered) {
        state.downloads.erase(entries);
    }
    state.dispatching = false;
}

std::uint64_t Client::AddListener(int eventId, std::function<void(const Event&)> listener) {
    const std::uint64_t token = m_state->nextToken++;
    m_state->listeners[token] = {
        eventId, std::make_shared<const std::function<void(const Event&)>>(std::move(listener))};
    return token;
}

void Client::RemoveListener(std::uint64_t token) {
    m_state->listeners.erase(token);
}

void Client::RegisterCallResult(CallHandle call, int eventId,
                                std::function<void(const Event&, bool ioFailure)> handler) {
    // Handle 0 is what a refused request returns, and in the queue it marks a broadcast, so it can
    // have no call result.
    if (call != 0) {
        m_state->callResults[call] = {eventId, std::move(handler)};
    }
}

void Client::UnregisterCallResult(CallHandle call) {
    m_state->callResults.erase(call);
}

void Client::State::Trace(std::string_view line) const {
    if (trace) {
        trace(line);
    }
}

void Client::State::Warn(std::string_view text) const {
    if (warningHook) {
        warningHook(1, text);
    } else {
        platform::os::DebugOutput(text);
    }
}

bool Client::State::Save() {
    std::string error;
    if (database->Save(error)) {
        return true;
    }
    Warn(error);
    return false;
}

// Call 0 sends the event down the listener path of RunCallbacks.
void Client::State::QueueCallback(Event event, std::function<void(Event&)> prepare) {
    queue.push_back({0, false, std::move(event), std::move(prepare)});
}

// The handle comes back before any delivery, so the caller has until the next RunCallbacks to
// register its handler.
CallHandle Client::State::QueueCallResult(Event event, bool ioFailure) {
    const CallHandle call = nextCall++;
    queue.push_back({call, ioFailure, std::move(event), {}});
    return call;
}

// The pointer refers into `achievements` and holds only while that vector is unchanged.
const AchievementDefinition* Client::State::FindAchievement(std::string_view name) const {
    for (const AchievementDefinition& definition : achievements) {
        if (definition.apiName == name) {
            return &definition;
        }
    }
    return nullptr;
}

}  // namespace platform::store
