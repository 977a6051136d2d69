#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/profile/ProfilePath.h"
#include "game/profile/file/ProfileFile.h"
#include "main/application/Application.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "main/application/tests/VirtualController.h"
#include "platform/framework/Switches.h"
#include "platform/os/Fatal.h"
#include "platform/os/Log.h"

namespace {

constexpr int kFrames = 60;
constexpr std::uint32_t kSeed = 45;

struct AuditCase {
    const wchar_t* mode;
    int gameMode;
    int level;
    bool controller;
};

// What one run logged and saw.
struct AuditRun {
    int exitCode = -1;
    std::string fatal;
    std::vector<std::string> warnings;
    int framesWithGame = 0;
    int levelSeen = 0;
    int joystickSeen = -1;
    // In the editor: each launch-station mesh and flare billboard the game
    // hides that the park lacks, or whose copies still show.
    std::string launchStation;
};

// The editor starts from an empty park: it hides the launch station, which
// the park must hold for it to hide (it looks the names up without a word).
std::string LaunchStationProblems() {
    const Tamber::tbIMeshManager* meshes = Tamber::tbIMeshManager::GetInstance();
    std::string problems;
    auto check = [&problems](const Tamber::tbIEntity* entity, std::string_view name) {
        if (entity == nullptr || entity->GetInstanceCount() == 0) {
            problems += std::string(name) + " missing; ";
            return;
        }
        for (int i = 0; i < entity->GetInstanceCount(); ++i) {
            if (entity->GetInstance(i)->GetEnabled() != 0) {
                problems += std::string(name) + " shown; ";
                return;
            }
        }
    };
    for (const char* name : {"TSLauncharch", "TSLaunchasph", "TSLaunchbrk", "TSLaunchlb", "TSLaunchmtl",
                             "TSLaunchrail", "TSLaunchstco"}) {
        const std::string narrow = name;
        check(meshes->FindStaticMesh(std::wstring(narrow.begin(), narrow.end())), name);
    }
    check(meshes->FindBillboard(L"TSLaunchLF"), "TSLaunchLF");
    return problems;
}

// A returning player's profile that stands on `level` with the levels up to
// it open, so that the level set-up starts there as it would for that player.
void WriteProfileOn(int mode, int level) {
    Tamber::tbProfileRecord record;
    record.levelIndex = level;
    record.unlockedLevels = level;
    record.levels.resize(static_cast<std::size_t>(level) + 1);
    for (Tamber::tbProfileRecord::tbLevel& group : record.levels) {
        group.locked = 0;
    }
    const std::filesystem::path path = Tamber::ProfileFilePath(mode);
    std::filesystem::create_directories(path.parent_path());
    const std::vector<std::uint8_t> bytes = Tamber::EncodeProfile(record);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

// The program in process at 64 x 48, started in `c.mode` on `c.level`, for
// the set-up and kFrames frames at the constant frame time, with the
// warnings and any fatal report captured.
AuditRun RunAudit(const AuditCase& c) {
    const application_test::ScopedTestHome home;
    const std::unique_ptr<application_test::VirtualController> pad =
        application_test::ControllerIf(c.controller);
    AuditRun run;
    WriteProfileOn(c.gameMode, c.level);
    platform::os::ResetWarningsForTests();
    platform::os::WarningSink previous = platform::os::SetWarningSink(
        [&run](std::string_view message) { run.warnings.emplace_back(message); });

    auto seen = std::make_shared<AuditRun>();
    const int level = c.level;
    Tamber::tbApplicationJoins joins =
        application_test::JoinsStartingTheGame(L"Level1", c.mode, [seen, level] {
            auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            if (game == nullptr) {
                return;
            }
            if (seen->framesWithGame++ == 0) {
                Tamber::SeedRand(kSeed);
                // FreeRide opens on its own level whatever the profile says:
                // its level tiles take the player to the others.
                if (Tamber::g_LevelIndex != level) {
                    game->GoToLevel(static_cast<std::uintptr_t>(level));
                }
            }
            seen->levelSeen = Tamber::g_LevelIndex;
            seen->joystickSeen = Tamber::Input::tbInputManager::GetInstance()->IsJoystickPresent();
            if (Tamber::g_GameMode == Tamber::kModeEditor) {
                seen->launchStation = LaunchStationProblems();
            }
        });

    const std::vector<std::string> switches = {"whirlcrest",
                                               "-quitafterframe",
                                               std::to_string(kFrames + 2),
                                               "-windowed",
                                               "-width",
                                               "64",
                                               "-height",
                                               "48",
                                               "-constantframetime",
                                               "0.0333333",
                                               "-noerrormsgboxes"};
    std::vector<const char*> arguments;
    arguments.reserve(switches.size());
    for (const std::string& item : switches) {
        arguments.push_back(item.c_str());
    }
    platform::framework::SetCommandLine(static_cast<int>(arguments.size()), arguments.data());
    {
        const platform::os::ScopedFatalCapture capture;
        try {
            Tamber::tbApplication application(std::move(joins));
            run.exitCode = application.Run();
        } catch (const platform::os::FatalReported& report) {
            run.fatal = report.Caption() + ": " + report.Message();
        }
    }
    platform::framework::SetCommandLine(0, nullptr);
    platform::os::SetWarningSink(std::move(previous));
    run.framesWithGame = seen->framesWithGame;
    run.levelSeen = seen->levelSeen;
    run.joystickSeen = seen->joystickSeen;
    run.launchStation = seen->launchStation;
    return run;
}

// The machine's and the build's, not the data set's: the test runs without
// a sound card, and under the sanitizers the heap takes no tuning.
bool IsAboutTheMachine(std::string_view warning) {
    return warning.starts_with("No sound device could be opened") ||
           warning.starts_with("The sound device refused a context") ||
           warning.starts_with("The heap cannot be told to keep freed memory");
}

// The text between `open` and the next quote after it, from `from` on, or
// nothing; `from` moves past it.
std::optional<std::string> QuotedAfter(const std::string& text, std::string_view open, std::size_t& from) {
    const std::size_t at = text.find(open, from);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t begin = at + open.size();
    const std::size_t end = text.find('"', begin);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    from = end + 1;
    return text.substr(begin, end - begin);
}

// The models of the "Objectives" project (the token kinds, their glows, the
// help arrow and the crate), by name, from its source in the data set.
std::set<std::string> ObjectivesProjectModels() {
    std::ifstream file(std::filesystem::path(WHIRLCREST_TEST_DATA_DIR) / "Scenes" / "Common" /
                       "Objectives.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    std::size_t from = 0;
    while (const std::optional<std::string> name = QuotedAfter(text, "<Model name=\"", from)) {
        names.insert(*name);
    }
    return names;
}

// The editor loads no "Objectives" project: the layout rows made of its
// meshes are the one thing it may miss, each named once.
bool IsEditorsTokenMesh(const std::string& warning, const std::set<std::string>& objectivesModels) {
    constexpr std::string_view kMissing = "No mesh \"";
    if (!warning.starts_with(kMissing)) {
        return false;
    }
    std::size_t from = 0;
    const std::optional<std::string> mesh = QuotedAfter(warning, kMissing, from);
    return mesh && std::string_view(warning).substr(from).starts_with(" in the loaded scene: ") &&
           objectivesModels.count(*mesh) != 0;
}

void PrintTo(const AuditCase& c, std::ostream* out) {
    const std::wstring mode = c.mode;
    *out << std::string(mode.begin(), mode.end()) << " on level " << c.level
         << (c.controller ? " with a game controller" : " with keyboard and mouse");
}

class ContentAudit : public testing::TestWithParam<AuditCase> {};

// Each mode, with and without a game controller, sets up the level and runs
// kFrames frames without a fatal report (a page, texture or font that does
// not load is one) and without a warning of a missing page, element,
// texture, mesh or sound; the editor finds the launch station it hides.
TEST_P(ContentAudit, SetsUpAndRunsWithoutAMissingName) {
    const AuditCase& c = GetParam();
    const AuditRun run = RunAudit(c);
    EXPECT_EQ(run.fatal, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GE(run.framesWithGame, kFrames);
    EXPECT_EQ(run.levelSeen, c.level);
    EXPECT_EQ(run.joystickSeen, c.controller ? 1 : 0);
    EXPECT_EQ(run.launchStation, "");
    const bool editor = std::wstring_view(c.mode) == L"Editor";
    const std::set<std::string> objectivesModels = ObjectivesProjectModels();
    ASSERT_FALSE(objectivesModels.empty());
    std::string unexpected;
    for (const std::string& warning : run.warnings) {
        if (!IsAboutTheMachine(warning) && !(editor && IsEditorsTokenMesh(warning, objectivesModels))) {
            unexpected += warning + "\n";
        }
    }
    EXPECT_EQ(unexpected, "");
}

std::vector<AuditCase> AllCases() {
    std::vector<AuditCase> cases;
    // Racing has 11 levels: its audit stops at its last.
    const struct {
        const wchar_t* name;
        int number;
        int lastLevel;
    } modes[] = {{L"Campaign", Tamber::kModeCampaign, 30},
                 {L"Racing", Tamber::kModeRacing, 11},
                 {L"FreeRide", Tamber::kModeFreeRide, 30},
                 {L"Editor", Tamber::kModeEditor, 30}};
    for (const auto& mode : modes) {
        for (bool controller : {false, true}) {
            for (int level : {1, 2, 5, 11, 21, 30}) {
                if (level <= mode.lastLevel) {
                    cases.push_back({mode.name, mode.number, level, controller});
                }
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ModesLevelsAndControllers, ContentAudit, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<AuditCase>& info) {
                             const std::wstring mode = info.param.mode;
                             return std::string(mode.begin(), mode.end()) + "Level" +
                                    std::to_string(info.param.level) +
                                    (info.param.controller ? "WithController" : "WithKeyboard");
                         });

}  // namespace
