/*
 * Runs the whole program once for each game mode and checks that the opening flight gives way to
 * the right state. RunMode starts Level1 in the mode, samples the game process on each frame into
 * a shared record and returns a copy of it. The parameterised test compares that copy with the
 * mode's row in the table at the end, where the editor is the one mode that does not ride.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/gfx/Device.h"

namespace {

constexpr int kFrames = 200;

// What the runs saw of the game, frame by frame.
struct SeenGame {
    int framesWithGame = 0;
    // Both -1 values are outside what the test expects, so a game that never appeared, or a flight
    // that never ended, cannot pass as mode 0 or as zero fallback draws.
    int mode = -1;
    int flightFrames = 0;
    bool rideRunningAfterFlight = false;
    bool editorCameraAfterFlight = false;
    int fallbackDraws = -1;
};

SeenGame RunMode(const std::wstring& mode) {
    const application_test::ScopedTestHome home;
    auto seen = std::make_shared<SeenGame>();
    const std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", std::to_string(kFrames), "-windowed", "-width", "160", "-height", "120",
         "-constantframetime", "0.0333333", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", mode, [seen] {
            const auto* game = dynamic_cast<const Tamber::tbGame*>(
                Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            if (game == nullptr) {
                return;
            }
            ++seen->framesWithGame;
            seen->mode = Tamber::g_GameMode;
            const bool flying =
                game->m_OpeningAnimation != nullptr && game->m_OpeningAnimation->IsPlaying() != 0;
            // Flight frames are only counted. The fields below are overwritten on each other
            // frame, so what remains is the state of the last frame seen without a flight.
            if (flying) {
                ++seen->flightFrames;
                return;
            }
            seen->rideRunningAfterFlight = game->m_RideActive && !game->m_IntroPagesUp;
            seen->editorCameraAfterFlight =
                Tamber::tbICameraManager::GetInstance()->GetActiveCamera() == game->m_FreeCamera;
            seen->fallbackDraws = Tamber::ITamberPlatform::GetInstance()->GetDevice()->FallbackDrawCount();
        }));
    EXPECT_FALSE(pixels.empty()) << "the last frame of " << std::string(mode.begin(), mode.end());
    return *seen;
}

struct ModeCase {
    const wchar_t* mode;
    int gameMode;
    // One flag decides two expectations: a riding mode must have its ride running and must not use
    // the free camera, and the editor the reverse.
    bool rides;
};

class LevelModesRun : public testing::TestWithParam<ModeCase> {};

// Each mode the menu starts runs its 200 frames at the fixed frame time and
// ends with status 0: the opening flight shows for about three seconds,
// then the riding modes ride and the editor keeps its own camera; no draw
// falls back to the fixed-function shader.
TEST_P(LevelModesRun, FliesTheOpeningThenRidesOrEditsForTwoHundredFrames) {
    const ModeCase& c = GetParam();
    const SeenGame seen = RunMode(c.mode);
    // At least 191 of the 200 frames must have a game, which leaves nine for start-up.
    EXPECT_GT(seen.framesWithGame, kFrames - 10);
    EXPECT_EQ(seen.mode, c.gameMode);
    // At 0.0333333 seconds a frame, 65 to 95 frames are about 2.2 to 3.2 seconds of flight.
    EXPECT_GE(seen.flightFrames, 65);
    EXPECT_LE(seen.flightFrames, 95);
    EXPECT_EQ(seen.rideRunningAfterFlight, c.rides);
    EXPECT_EQ(seen.editorCameraAfterFlight, !c.rides);
    EXPECT_EQ(seen.fallbackDraws, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelModesRun,
                         testing::Values(ModeCase{L"Campaign", 0, true}, ModeCase{L"Racing", 1, true},
                                         ModeCase{L"FreeRide", 2, true}, ModeCase{L"Editor", 3, false}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             // The mode names are plain ASCII letters, so narrowing them character
                             // by character loses nothing and gives valid test name suffixes.
                             const std::wstring mode = info.param.mode;
                             return std::string(mode.begin(), mode.end());
                         });

}  // namespace
