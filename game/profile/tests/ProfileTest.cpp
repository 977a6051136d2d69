/*
 * Checks how a game's profile is loaded at a level start and written by a save, by running games
 * in the test session. A typical test encodes a record or lets a game save, alters or cuts the
 * bytes on disk, then starts another game. Construction of tbScopedGame starts the level and reads
 * the profile, so a file must be in place before the game that should load it. Results are read
 * from the level globals, the game's options and objective groups, the stderr text and the file
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/core/GameGlobals.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/profile/file/ProfileFile.h"
#include "game/profile/tests/ProfileSession.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Log.h"

namespace {

// Where level record `group`'s best score lies in a profile.
constexpr std::size_t BestScoreOffset(std::size_t group) {
    // A level record takes five bytes after a 118-byte header: the locked flag, then the score in
    // 32 bits. Group 3's record starts at 118 + 15 = 133, so its score is at 134.
    return 118 + 5 * group + 1;
}

using Tamber::EncodeProfile;
using Tamber::ProfileFilePath;
using Tamber::tbGame;
using Tamber::tbProfileRecord;
using Tamber::Testing::ReadProfileBytes;
using Tamber::Testing::tbApplicationOptionsStandIn;
using Tamber::Testing::tbScopedGame;

constexpr std::int32_t kCampaign = Tamber::kModeCampaign;
constexpr std::int32_t kRacing = Tamber::kModeRacing;
constexpr std::int32_t kFreeRide = Tamber::kModeFreeRide;

// An array can be compared as a whole and is printed by element when an EXPECT_EQ fails. The
// comparison is exact, without a tolerance.
std::array<float, 3> Rgb(const platform::math::Vec3& colour) {
    return {colour.x, colour.y, colour.z};
}

// The lines of a level start's output that speak of the profile at `path`.
int LinesNaming(const std::string& output, const std::filesystem::path& path) {
    int lines = 0;
    std::size_t start = 0;
    while (start < output.size()) {
        // The last line may lack a newline: find then gives npos, which min turns into the length
        // of the text, and the step past it ends the loop. Empty output counts 0.
        const std::size_t end = std::min(output.find('\n', start), output.size());
        // A line counts once however often it names the path, and longer paths that begin with it
        // match too. A warning naming both a file and its ".bad" copy therefore counts 1, and
        // passing a folder counts the lines about files inside it.
        lines += output.substr(start, end - start).find(path.string()) != std::string::npos ? 1 : 0;
        start = end + 1;
    }
    return lines;
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A profile left by an earlier test would be loaded by the next campaign start and hide
        // the defaults. Tests below also count warning lines, so the log's warning state is reset
        // with it.
        std::filesystem::remove_all(ProfileFilePath(kCampaign).parent_path());
        platform::os::ResetWarningsForTests();
    }

    static void WriteProfile(std::int32_t mode, const std::vector<std::uint8_t>& bytes) {
        std::string error;
        // ASSERT_TRUE returns from this helper only. After a failed write the calling test is
        // marked as failed but still runs on.
        ASSERT_TRUE(platform::os::WriteFileAtomically(ProfileFilePath(mode), bytes, error)) << error;
    }

    // A campaign player's record for a game's groups.
    static tbProfileRecord Player(const tbGame& game) {
        tbProfileRecord record;
        for (std::size_t i = 0; i < game.m_ObjectiveGroupList.size(); ++i) {
            // Groups 0 to 8 are open, which agrees with the 8 unlocked levels below. Scores differ
            // by group, 300 for group 3, so a record read from the wrong place shows up.
            record.levels.push_back(
                {static_cast<std::uint8_t>(i < 9 ? 0 : 1), static_cast<std::int32_t>(100 * i)});
        }
        // The colours and the axis setting differ from a fresh player's, whose rails and ties are
        // 1, 0, 0 and whose axis is inverted, so a loaded profile can be told from the defaults.
        record.railColour = {0.0f, 0.5f, 1.0f};
        record.tieColour = {0.25f, 0.25f, 0.25f};
        record.sfxVolume = 0.6f;
        record.musicVolume = 0.2f;
        record.invertYAxis = 0;
        record.reservedValues[2] = 42;
        record.levelIndex = 5;
        record.unlockedLevels = 8;
        return record;
    }

    static void ExpectGroups(const tbGame& game, const tbProfileRecord& record) {
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(game.m_ObjectiveGroupList.size(), record.levels.size());
        for (std::size_t i = 0; i < record.levels.size(); ++i) {
            EXPECT_EQ(game.m_ObjectiveGroupList[i]->locked, record.levels[i].locked) << i;
            EXPECT_EQ(game.m_ObjectiveGroupList[i]->bestScore, record.levels[i].bestScore) << i;
        }
    }
};

TEST_F(ProfileTest, AFreshPlayerHasTheDefaultsAndTheApplicationsFourOptions) {
    // Declared before the game for two reasons: the start already asks it for the options, and
    // reverse destruction keeps it alive until the game is gone, since its callbacks hold a
    // pointer to it.
    tbApplicationOptionsStandIn application;
    application.options.controlSensitivity = 0.7f;
    application.options.trees = 0;
    application.options.wind = 0;
    application.options.music = 0;
    testing::internal::CaptureStderr();
    tbScopedGame<> game(L"Campaign");
    const std::string output = testing::internal::GetCapturedStderr();
    ASSERT_NE(game.Get(), nullptr);
    EXPECT_EQ(Tamber::g_LevelIndex, 1);
    EXPECT_EQ(Tamber::g_UnlockedLevels, 1);
    const tbGame::tbOptions& options = game->m_Options;
    EXPECT_EQ(Rgb(options.RailColour), (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Rgb(options.SupportColour), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Rgb(options.TieColour), (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(options.ControlSensitivity, 0.7f);
    EXPECT_EQ(options.TreesOn, 0);
    EXPECT_EQ(options.WindOn, 0);
    EXPECT_EQ(options.MusicOn, 0);
    EXPECT_EQ(options.InvertYAxis, 1);
    EXPECT_EQ(game->m_ObjectiveGroupList[0]->locked, 0);
    EXPECT_EQ(game->m_ObjectiveGroupList[1]->locked, 0) << "the first level is open";
    EXPECT_EQ(game->m_ObjectiveGroupList[2]->locked, 1);
    // Having no profile is the normal state of a new player, so the start must log nothing about
    // the folder.
    EXPECT_EQ(LinesNaming(output, ProfileFilePath(kCampaign).parent_path()), 0) << output;
}

// The two sizes differ by one five-byte record: 118 + 31 * 5 + 2000 = 2273 and 118 + 32 * 5 + 2000
// = 2278. The 2000 bytes after the level records are the same in both modes.
TEST_F(ProfileTest, TheCampaignSavesItsThirtyOneGroupsAndRacingItsThirtyTwo) {
    for (const auto& [mode, name, size] :
         {std::tuple{kCampaign, L"Campaign", 2273U}, std::tuple{kRacing, L"Racing", 2278U}}) {
        tbScopedGame<> game(name);
        ASSERT_NE(game.Get(), nullptr);
        game->m_ObjectiveGroupList[3]->bestScore = 1234;
        game->SaveProfile();
        const std::vector<std::uint8_t> bytes = ReadProfileBytes(mode);
        ASSERT_EQ(bytes.size(), size);
        // The count field reads 80 in both modes although 31 or 32 records are stored, so the
        // file's size cannot be worked out from it.
        EXPECT_EQ(platform::os::GetU32(bytes.data() + 114), 80U);
        EXPECT_EQ(platform::os::GetU32(bytes.data() + BestScoreOffset(3)), 1234U);
        EXPECT_EQ(bytes[118 + 5 * 3], game->m_ObjectiveGroupList[3]->locked);
    }
    EXPECT_EQ(ProfileFilePath(kCampaign).filename(), "WCR_Profile1.wzq");
    EXPECT_EQ(ProfileFilePath(kRacing).filename(), "WCQProfile.wcr");
    EXPECT_EQ(ProfileFilePath(kFreeRide).filename(), "WCR_Profile1fr.wzq");
    EXPECT_EQ(ProfileFilePath(Tamber::kModeEditor).filename(), "WCQProfile.wzv");
    EXPECT_EQ(ProfileFilePath(kCampaign).parent_path(), platform::os::SaveFolder() / "Quenfield/WCR/Profile");
}

// A saved profile comes back whole at the next level start, but for the
// four options, which the application's record holds, with or without a file.
TEST_F(ProfileTest, ASavedProfileLoadsAtTheNextStartAndTheApplicationsOptionsWin) {
    tbApplicationOptionsStandIn application;
    tbProfileRecord saved;
    {
        // This game is needed for its number of groups. It ends with the block, before the second
        // game starts and loads the file.
        tbScopedGame<> game(L"Campaign");
        saved = Player(*game.Get());
        saved.controlSensitivity = 0.9f;
        saved.treesOn = 0;
        WriteProfile(kCampaign, EncodeProfile(saved));
    }
    // The file holds sensitivity 0.9 with trees off, the application 0.15 with trees on. The two
    // disagree, so the values found after the start show which source won.
    application.options.controlSensitivity = 0.15f;
    application.options.trees = 1;
    application.options.wind = 0;
    application.options.music = 0;
    testing::internal::CaptureStderr();
    tbScopedGame<> game(L"Campaign");
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Tamber::g_LevelIndex, 5);
    EXPECT_EQ(Tamber::g_UnlockedLevels, 8);
    ExpectGroups(*game.Get(), saved);
    const tbGame::tbOptions& options = game->m_Options;
    EXPECT_EQ(Rgb(options.RailColour), (std::array<float, 3>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(Rgb(options.TieColour), (std::array<float, 3>{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(options.SfxVolume, 0.6f);
    EXPECT_EQ(options.MusicVolume, 0.2f);
    EXPECT_EQ(options.InvertYAxis, 0);
    EXPECT_EQ(options.ReservedValues[2], 42);
    EXPECT_EQ(options.ControlSensitivity, 0.15f);
    EXPECT_EQ(options.TreesOn, 1);
    EXPECT_EQ(options.WindOn, 0);
    EXPECT_EQ(options.MusicOn, 0);
    EXPECT_EQ(LinesNaming(output, ProfileFilePath(kCampaign).parent_path()), 0) << output;
}

TEST_F(ProfileTest, FreeRideOpensOnLevelTwentyOneWhateverItsFileHolds) {
    tbProfileRecord record;
    record.levelIndex = 5;
    record.unlockedLevels = 8;
    record.levels.resize(31);
    // Both modes get the same bytes. Free ride ignores the stored 5 and 8 while the campaign takes
    // them, so the mode decides and not the contents.
    WriteProfile(kFreeRide, EncodeProfile(record));
    WriteProfile(kCampaign, EncodeProfile(record));
    {
        tbScopedGame<> game(L"FreeRide");
        EXPECT_EQ(Tamber::g_LevelIndex, 21);
        EXPECT_EQ(Tamber::g_UnlockedLevels, 21);
    }
    tbScopedGame<> game(L"Campaign");
    EXPECT_EQ(Tamber::g_LevelIndex, 5);
    EXPECT_EQ(Tamber::g_UnlockedLevels, 8);
}

// Saving pushes the four shared options into the application's record and
// writes the options file, so quitting from the level keeps them.
TEST_F(ProfileTest, SavingWritesTheSharedOptionsIntoTheApplicationsRecordAndFile) {
    tbApplicationOptionsStandIn application;
    // setOptions replaces the whole record. A save must therefore start from the application's
    // current options and change its four fields; building a new record would lose this 33.
    application.options.stereoValueA = 33.0f;
    tbScopedGame<> game(L"Racing");
    game->m_Options.ControlSensitivity = 0.55f;
    game->m_Options.TreesOn = 0;
    game->m_Options.WindOn = 0;
    game->m_Options.MusicOn = 0;
    game->SaveProfile();
    EXPECT_EQ(application.options.controlSensitivity, 0.55f);
    EXPECT_EQ(application.options.trees, 0);
    EXPECT_EQ(application.options.wind, 0);
    EXPECT_EQ(application.options.music, 0);
    EXPECT_EQ(application.options.stereoValueA, 33.0f);
    EXPECT_EQ(application.writes, 1);
    EXPECT_FALSE(std::filesystem::exists(ProfileFilePath(kCampaign))) << "each mode has its own file";
    EXPECT_TRUE(std::filesystem::exists(ProfileFilePath(kRacing)));
}

// However a saved profile is cut short, the game starts as a fresh player's,
// warns once naming the file and where it ends, and keeps it as ".bad".
TEST_F(ProfileTest, ATruncatedProfileIsSetAsideAndTheDefaultsStay) {
    std::vector<std::uint8_t> whole;
    {
        tbScopedGame<> game(L"Campaign");
        whole = EncodeProfile(Player(*game.Get()));
    }
    const std::filesystem::path path = ProfileFilePath(kCampaign);
    // The cuts fall at the edges of the layout: an empty file, one byte, just before the level at
    // 106, one byte short of the header, the header alone, inside record 16 (200 - 118 = 82 bytes
    // in), and 272, one byte short of the last record.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{105}, std::size_t{117},
                                   std::size_t{118}, std::size_t{200}, std::size_t{118 + 5 * 31 - 1}}) {
        // A copy kept from the previous size would otherwise satisfy the checks on the ".bad"
        // file.
        std::filesystem::remove(path.string() + ".bad");
        WriteProfile(kCampaign,
                     std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(size)));
        testing::internal::CaptureStderr();
        tbScopedGame<> game(L"Campaign");
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LinesNaming(output, path), 1) << size << output;
        // The comma ends the number, so a message about byte 105 or 117 cannot pass for byte 1.
        EXPECT_NE(
            output.find("\"" + path.string() + "\": the profile ends at byte " + std::to_string(size) + ","),
            std::string::npos)
            << output;
        EXPECT_NE(output.find("it is kept as \"" + path.string() + ".bad\""), std::string::npos) << output;
        EXPECT_EQ(Tamber::g_LevelIndex, 1);
        EXPECT_EQ(Tamber::g_UnlockedLevels, 1);
        EXPECT_EQ(Rgb(game->m_Options.RailColour), (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
        EXPECT_EQ(game->m_ObjectiveGroupList[2]->locked, 1);
        // At size 200 the colours and record 3, with its score of 300, are still complete in the
        // file. Finding 0 here shows that a cut file is rejected as a whole instead of being
        // applied up to the cut.
        EXPECT_EQ(game->m_ObjectiveGroupList[3]->bestScore, 0);
        EXPECT_FALSE(std::filesystem::exists(path));
        std::string error;
        const auto kept = platform::os::ReadWholeFile(path.string() + ".bad", error);
        ASSERT_TRUE(kept.has_value()) << error;
        EXPECT_EQ(kept->size(), size);
    }
}

// In a whole file a colour that is not a number takes its default, a level
// past the mode's is clamped and a negative count reads no level records.
TEST_F(ProfileTest, ANanColourLevel999AndANegativeCountTakeDefaultsOrClamps) {
    std::vector<std::uint8_t> bytes;
    tbProfileRecord record;
    {
        tbScopedGame<> game(L"Campaign");
        record = Player(*game.Get());
        bytes = EncodeProfile(record);
    }
    // The rail colour starts at byte 4 with four bytes a channel, so this is its green at offset
    // 8, as the warning says.
    platform::os::PutFloat(bytes.data() + 4 + 4, std::numeric_limits<float>::quiet_NaN());
    platform::os::PutU32(bytes.data() + 106, 999);
    // The count becomes 0xFFFFFFFF, which is -1 when read as signed. Taken as unsigned it would
    // ask for records far past the end of the file.
    platform::os::PutU32(bytes.data() + 114, static_cast<std::uint32_t>(-1));
    WriteProfile(kCampaign, bytes);
    testing::internal::CaptureStderr();
    tbScopedGame<> game(L"Campaign");
    const std::string output = testing::internal::GetCapturedStderr();
    // One line is for the colour and one for the level; the negative count adds none.
    EXPECT_EQ(LinesNaming(output, ProfileFilePath(kCampaign)), 2) << output;
    EXPECT_NE(output.find("offset 8: the rail colour's green nan is not 0 to 1; the default 0 is used"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("offset 106: the level 999 is not 1 to 30; 30 is used"), std::string::npos)
        << output;
    // Only the bad channel falls back. Red stays at the file's 0 although the default rail red is
    // 1, and blue keeps its 1.
    EXPECT_EQ(Rgb(game->m_Options.RailColour), (std::array<float, 3>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Tamber::g_LevelIndex, 30);
    EXPECT_EQ(Tamber::g_UnlockedLevels, 8);
    EXPECT_EQ(game->m_ObjectiveGroupList[3]->bestScore, 0) << "no level record was read";
    EXPECT_TRUE(std::filesystem::exists(ProfileFilePath(kCampaign))) << "a whole file is kept";
}

// A save that cannot be written keeps the profile there was and says so once.
TEST_F(ProfileTest, AFailedWriteKeepsTheOldFileAndLogsOneError) {
    tbScopedGame<> game(L"Campaign");
    game->SaveProfile();
    const std::vector<std::uint8_t> before = ReadProfileBytes(kCampaign);
    ASSERT_FALSE(before.empty());
    // The temporary file's name is taken by a folder, so the write fails.
    const std::filesystem::path path = ProfileFilePath(kCampaign);
    std::filesystem::create_directory(path.string() + ".tmp");
    // The score and the level now differ from the saved ones, so a file equal to the earlier bytes
    // proves that the failed save left it alone.
    game->m_ObjectiveGroupList[4]->bestScore = 777;
    Tamber::g_LevelIndex = 4;
    testing::internal::CaptureStderr();
    game->SaveProfile();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadProfileBytes(kCampaign), before);
    // The output must begin with the error and hold no second one, so nothing else is logged
    // before it.
    EXPECT_EQ(output.find("error: "), 0U) << output;
    EXPECT_EQ(output.find("error: ", 1), std::string::npos) << output;
    EXPECT_NE(output.find(path.string() + ".tmp"), std::string::npos) << output;
    EXPECT_NE(output.find("the profile was not saved"), std::string::npos) << output;
    std::filesystem::remove(path.string() + ".tmp");
    // Once the folder is gone the same game can save again: a failure does not stop later saves,
    // and level 4 reaches offset 106.
    game->SaveProfile();
    EXPECT_EQ(platform::os::GetU32(ReadProfileBytes(kCampaign).data() + 106), 4U);
}

// Resuming from the pause menu saves what the Options page changed.
TEST_F(ProfileTest, ResumingAfterThePauseMenuSavesTheProfile) {
    tbApplicationOptionsStandIn application;
    tbScopedGame<> game(L"Campaign");
    game->m_Options.RailColour = {0.0f, 1.0f, 0.0f};
    game->m_Options.ControlSensitivity = 0.45f;
    // Set by hand in place of the Options page, so that the next resume has a change to save.
    game->m_OptionsChanged = true;
    game->OnResume(0);
    const std::vector<std::uint8_t> bytes = ReadProfileBytes(kCampaign);
    ASSERT_EQ(bytes.size(), 2273U);
    EXPECT_EQ(platform::os::GetFloat(bytes.data() + 8), 1.0f);
    EXPECT_EQ(application.options.controlSensitivity, 0.45f);
    EXPECT_EQ(application.writes, 1);
    // With the file deleted, a second save would bring it back. The first resume must therefore
    // use up the pending change.
    std::filesystem::remove(ProfileFilePath(kCampaign));
    game->OnResume(0);
    EXPECT_FALSE(std::filesystem::exists(ProfileFilePath(kCampaign))) << "only after the pause menu";
}

}  // namespace
