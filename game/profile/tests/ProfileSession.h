#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/framework/Options/Options.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/profile/ApplicationOptions.h"
#include "game/profile/ProfilePath.h"
#include "platform/os/Files.h"

namespace Tamber::Testing {

// The application's options record as the profile sees it: a record of the
// test's own, with the writes of the options file counted.
class tbApplicationOptionsStandIn {
public:
    tbApplicationOptionsStandIn() {
        g_ApplicationOptions.getOptions = [this](Framework::tbOptions2& out) { out = options; };
        g_ApplicationOptions.setOptions = [this](const Framework::tbOptions2& in) { options = in; };
        g_ApplicationOptions.writeOptions = [this] {
            ++writes;
            return 1;
        };
    }
    ~tbApplicationOptionsStandIn() { g_ApplicationOptions = {}; }
    tbApplicationOptionsStandIn(const tbApplicationOptionsStandIn&) = delete;
    tbApplicationOptionsStandIn& operator=(const tbApplicationOptionsStandIn&) = delete;

    Framework::tbOptions2 options;
    int writes = 0;
};

// The framework manager with the store's calls the game makes recorded, and
// no connection behind them.
class tbRecordingFramework : public Framework::tbFrameworkManagerPlatform {
public:
    int UnlockAchievement(int index) override {
        achievements.push_back(index);
        return 1;
    }
    int UploadScore(int index, float score) override {
        uploads.emplace_back(index, score);
        return 1;
    }
    int RefreshLeaderboards() override {
        ++refreshes;
        return 1;
    }
    std::vector<int> achievements;
    std::vector<std::pair<int, float>> uploads;
    int refreshes = 0;
};

inline std::vector<std::uint8_t> ReadProfileBytes(std::int32_t mode) {
    std::string error;
    auto bytes = platform::os::ReadWholeFile(ProfileFilePath(mode), error);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// A game of `mode` in "Level1" in a session of its own (a tbGameSession, or
// one with the GUI), as each start of the program has: both go together.
template <class Session = tbGameSession>
class tbScopedGame {
public:
    explicit tbScopedGame(const std::wstring& mode) : m_Game(m_Session.StartGame(L"Level1", mode)) {}
    tbScopedGame(const tbScopedGame&) = delete;
    tbScopedGame& operator=(const tbScopedGame&) = delete;

    tbGame* operator->() const { return m_Game; }
    tbGame* Get() const { return m_Game; }
    Session& GetSession() { return m_Session; }

private:
    Session m_Session;
    tbGame* m_Game;
};

}  // namespace Tamber::Testing
