// The player's profile: read once at level set-up, written when a run
// finishes, when the player moves on and when play resumes from the pause
// menu.
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/framework/Options/OptionsFile.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelSetUp.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/profile/ApplicationOptions.h"
#include "game/profile/ProfilePath.h"
#include "game/profile/file/ProfileFile.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace Tamber {

// An empty std::function tests false, so each call through this record is guarded by a check of
// the members it needs.
tbApplicationOptionsLink g_ApplicationOptions;

namespace {

constexpr std::int32_t kFreeRideLevel = 21;

std::array<float, 3> ToArray(const platform::math::Vec3& colour) {
    return {colour.x, colour.y, colour.z};
}

platform::math::Vec3 ToVec3(const std::array<float, 3>& colour) {
    return {colour[0], colour[1], colour[2]};
}

// A profile that cannot be used keeps nothing from being overwritten unseen:
// it moves aside, and the warning says where to.
void SetAside(const std::filesystem::path& path, const std::string& why) {
    // The suffix goes after the whole name, so "WCR_Profile1.wzq" becomes "WCR_Profile1.wzq.bad"
    // in the same folder.
    const std::filesystem::path aside = path.string() + ".bad";
    std::error_code error;
    // The error_code overload reports failure without throwing, so level set-up goes on and the
    // warning tells which of the two outcomes happened.
    std::filesystem::rename(path, aside, error);
    const std::string where =
        error ? fmt::format("; it could not be set aside as \"{}\": {}", aside.string(), error.message())
              : fmt::format("; it is kept as \"{}\"", aside.string());
    platform::os::LogWarningOnce(why, why + where);
}

// Serves two callers: SaveProfile encodes the result, and LoadProfile hands it to DecodeProfile as
// the fallback, where the length of `levels` tells the decoder how many objective groups exist.
tbProfileRecord RecordOf(const tbGame& game) {
    const tbGame::tbOptions& options = game.m_Options;
    tbProfileRecord record;
    record.railColour = ToArray(options.RailColour);
    record.supportColour = ToArray(options.SupportColour);
    record.tieColour = ToArray(options.TieColour);
    record.controlSensitivity = options.ControlSensitivity;
    record.sfxVolume = options.SfxVolume;
    record.musicVolume = options.MusicVolume;
    record.treesOn = options.TreesOn;
    record.windOn = options.WindOn;
    record.invertYAxis = options.InvertYAxis;
    record.musicOn = options.MusicOn;
    record.reservedFlags = options.ReservedFlags;
    record.reservedValues = options.ReservedValues;
    record.levelIndex = g_LevelIndex;
    record.unlockedLevels = g_UnlockedLevels;
    // One entry per group in list order, locked or not, because TakeRecord matches entries to
    // groups by index alone.
    for (const auto& group : game.m_ObjectiveGroupList) {
        record.levels.push_back({group->locked, group->bestScore});
    }
    return record;
}

// The inverse of RecordOf. A field added to one must be added to the other, or it is saved without
// being restored.
void TakeRecord(tbGame& game, const tbProfileRecord& record) {
    tbGame::tbOptions& options = game.m_Options;
    options.RailColour = ToVec3(record.railColour);
    options.SupportColour = ToVec3(record.supportColour);
    options.TieColour = ToVec3(record.tieColour);
    options.ControlSensitivity = record.controlSensitivity;
    options.SfxVolume = record.sfxVolume;
    options.MusicVolume = record.musicVolume;
    options.TreesOn = record.treesOn;
    options.WindOn = record.windOn;
    options.InvertYAxis = record.invertYAxis;
    options.MusicOn = record.musicOn;
    options.ReservedFlags = record.reservedFlags;
    options.ReservedValues = record.reservedValues;
    g_LevelIndex = record.levelIndex;
    g_UnlockedLevels = record.unlockedLevels;
    // Both bounds guard the indexing. Groups past the end of the record keep their present lock
    // and score.
    for (std::size_t i = 0; i < game.m_ObjectiveGroupList.size() && i < record.levels.size(); ++i) {
        game.m_ObjectiveGroupList[i]->locked = record.levels[i].locked;
        game.m_ObjectiveGroupList[i]->bestScore = record.levels[i].bestScore;
    }
}

}  // namespace

std::string_view ProfileFileName(std::int32_t mode) {
    switch (mode) {
        case kModeCampaign:
            return "WCR_Profile1.wzq";
        case kModeRacing:
            return "WCQProfile.wcr";
        case kModeFreeRide:
            return "WCR_Profile1fr.wzq";
        default:
            return "WCQProfile.wzv";
    }
}

std::filesystem::path ProfileFilePath(std::int32_t mode) {
    return Framework::OptionsFilePath().parent_path() / ProfileFileName(mode);
}

// Later steps override earlier ones: default options, then the file, then the free ride level,
// then the application's four options. Returns 1 even when the profile could not be used.
int tbGame::LoadProfile() {
    NotifyLevelSetUp(L"LoadProfile");
    // Comes before RecordOf below, so the fallback carries default options rather than those of an
    // earlier level. The level globals and the groups are not reset here and keep their values if
    // no file is used.
    m_Options = tbOptions{};
    const std::filesystem::path path = ProfileFilePath(g_GameMode);
    std::error_code missing;
    // With the error_code overload a failed query gives false, so it is treated as a missing
    // profile and the defaults stay.
    if (std::filesystem::exists(path, missing)) {
        std::string error;
        if (const auto bytes = platform::os::ReadWholeFile(path, error)) {
            const tbProfileDecoded decoded =
                DecodeProfile(*bytes, RecordOf(*this), m_LevelCount, path.string());
            if (decoded.used) {
                TakeRecord(*this, decoded.record);
                // A used profile can still carry messages, one per value that was replaced or
                // clamped. The text is also the key, so different problems are logged separately.
                for (const std::string& message : decoded.messages) {
                    platform::os::LogWarningOnce(message, message);
                }
            } else {
                // A refused decode holds exactly one message, which is why front() may be called
                // without a check.
                SetAside(path, decoded.messages.front());
            }
        } else {
            // An unreadable file is moved too, so that the next SaveProfile does not write over
            // it.
            SetAside(path, error + "; the profile is not used");
        }
    }
    // Done after the file is taken, so a stored level has no effect in this mode.
    if (g_GameMode == kModeFreeRide) {
        g_LevelIndex = kFreeRideLevel;
        g_UnlockedLevels = kFreeRideLevel;
    }
    // The application's record holds these four for every mode.
    if (g_ApplicationOptions.getOptions) {
        Framework::tbOptions2 application;
        g_ApplicationOptions.getOptions(application);
        m_Options.ControlSensitivity = application.controlSensitivity;
        m_Options.MusicOn = application.music;
        m_Options.WindOn = application.wind;
        m_Options.TreesOn = application.trees;
    }
    return 1;
}

// Stores the four shared options with the application first, then the whole profile for the
// current mode. Returns 1 even if a write fails; the failure shows only in the log.
int tbGame::SaveProfile() {
    if (g_ApplicationOptions.getOptions && g_ApplicationOptions.setOptions) {
        Framework::tbOptions2 application;
        // The record is fetched before it is changed so that the application's other options go
        // back through setOptions as they were.
        g_ApplicationOptions.getOptions(application);
        application.controlSensitivity = m_Options.ControlSensitivity;
        application.music = m_Options.MusicOn;
        application.wind = m_Options.WindOn;
        application.trees = m_Options.TreesOn;
        g_ApplicationOptions.setOptions(application);
        // Written now, so that quitting from the level keeps them.
        if (g_ApplicationOptions.writeOptions) {
            g_ApplicationOptions.writeOptions();
        }
    }
    const std::filesystem::path path = ProfileFilePath(g_GameMode);
    std::string error;
    if (!platform::os::WriteFileAtomically(path, EncodeProfile(RecordOf(*this)), error)) {
        platform::os::DebugOutput(fmt::format("error: {}; the profile was not saved", error));
    }
    return 1;
}

}  // namespace Tamber
