/*
 * Owns the connection to the store and offers the game plain functions to use it.
 * StartSteamSession opens the client and passes it to CreateSteamSession, which builds the stats
 * and leaderboard objects on top of it. The game then calls SteamRunFrame every frame and the
 * other functions as needed, all of which accept a null session.
 */
#include "engine/framework/Steam/SteamSession.h"

#include <string>

#include "engine/framework/Steam/SteamMessages.h"
#include "platform/os/Log.h"

namespace Tamber::Framework {
namespace {

// Not owned: it points at the client of the session created last.
platform::store::Client* g_remoteStorage = nullptr;

}  // namespace

CSteamSession::CSteamSession(std::unique_ptr<platform::store::Client> client) : m_client(std::move(client)) {}

CSteamSession::~CSteamSession() {
    // Both objects hold a plain pointer to the client, so they go while it still exists.
    m_statsAndAchievements.reset();
    m_leaderboards.reset();
    // Another session may have published its storage since. If A is created, then B, destroying A
    // leaves B's pointer in place.
    if (g_remoteStorage == m_remoteStorage) {
        g_remoteStorage = nullptr;
    }
}

std::unique_ptr<CSteamSession> CreateSteamSession(std::unique_ptr<platform::store::Client> client) {
    auto session = std::make_unique<CSteamSession>(std::move(client));
    // The client must not be null, as it is dereferenced from here on.
    platform::store::Client& store = session->Client();
    if (store.LoggedOn()) {
        session->m_userId = store.UserId();
    }
    session->m_statsAndAchievements = std::make_unique<CStatsAndAchievements>(store);
    session->m_leaderboards = std::make_unique<CLeaderboards>(store);
    session->m_remoteStorage = &store;
    g_remoteStorage = &store;
    session->m_fileCount = store.RemoteFileCount();
    // When the quota cannot be read, both figures are set to zero, so no half-filled value
    // remains.
    if (!store.RemoteQuota(session->m_quotaTotal, session->m_quotaAvailable)) {
        session->m_quotaTotal = 0;
        session->m_quotaAvailable = 0;
    }
    return session;
}

std::unique_ptr<CSteamSession> StartSteamSession(const platform::store::StartOptions& options) {
    std::string error;
    std::unique_ptr<platform::store::Client> client = platform::store::Start(options, error);
    if (client == nullptr) {
        SteamDebugMessage("SteamAPI_Init() failed\n");
        platform::os::DebugOutput(error);
        platform::os::LogWarningOnce("SteamAPI_Init",
                                     "Steam must be running to play this game (SteamAPI_Init() failed).");
        return nullptr;
    }
    // Installed before the record is built, so that warnings raised during that work reach the
    // debug output too.
    client->SetWarningHook(SteamWarningHook);
    client->SetNotificationPosition(platform::store::NotificationPosition::TopRight);
    return CreateSteamSession(std::move(client));
}

void SteamWarningHook(int, std::string_view text) {
    platform::os::DebugOutput(text);
}

platform::store::Client* GetSteamRemoteStorage() {
    return g_remoteStorage;
}

void SteamRunFrame(CSteamSession* session) {
    if (session == nullptr) {
        return;
    }
    // Callbacks go first: stats that arrive now let RunFrame send the queued unlocks in the same
    // frame. The leaderboards have no step of their own and advance through their call results.
    session->Client().RunCallbacks();
    session->m_statsAndAchievements->RunFrame();
}

int SteamUnlockAchievement(CSteamSession* session, int index) {
    if (session != nullptr) {
        session->m_statsAndAchievements->UnlockAchievement(index);
    }
    // The result is 1 with or without a session, so it does not tell the caller whether anything
    // was queued.
    return 1;
}

int SteamSetStat(CSteamSession* session, int index, float value) {
    if (session != nullptr) {
        session->m_statsAndAchievements->SetStat(index, value);
    }
    return 1;
}

int SteamSetAchievements(CSteamSession* session, std::vector<tbSteamAchievement>* table) {
    if (session != nullptr) {
        session->m_statsAndAchievements->SetAchievements(table);
    }
    return 1;
}

int SteamSetStats(CSteamSession* session, std::vector<tbSteamStat>* table) {
    if (session != nullptr) {
        session->m_statsAndAchievements->SetStats(table);
    }
    return 1;
}

int SteamRefreshLeaderboards(CSteamSession* session) {
    if (session != nullptr) {
        // This is what starts the score downloads; SteamSetLeaderboards only starts the search for
        // handles. Boards still without a handle are passed over.
        session->m_leaderboards->ClearDownloadFlags();
    }
    return 1;
}

int SteamUploadScore(CSteamSession* session, int index, float score) {
    if (session != nullptr) {
        session->m_leaderboards->UploadScore(index, score);
    }
    return 1;
}

int SteamSetLeaderboards(CSteamSession* session, std::vector<tbSteamLeaderboard>* table) {
    if (session != nullptr) {
        // The session keeps the pointer, not a copy, so the table has to stay alive until it is
        // replaced or the session ends.
        session->m_leaderboards->SetLeaderboards(table);
    }
    return 1;
}

}  // namespace Tamber::Framework
