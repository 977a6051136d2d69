/*
 * Runs the whole program on Level1 with a W key press injected during the opening flight, and
 * checks how the game's pages react. A callback fills a shared record from the live game process
 * on each frame, and the expectations read that record after the program has ended. They bound how
 * soon the flight stops, which page follows it and whether the intro pages are down at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "game/core/Game.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/input/EventQueue.h"

namespace {

constexpr int kFrames = 60;
// Frames of the opening flight before the player holds W.
constexpr int kFlightFramesBeforeW = 10;

// What a run saw of the opening, frame by frame.
struct SeenOpening {
    int flightFramesWithW = 0;
    bool wPosted = false;
    bool intro1Shown = false;
    int intro2Frame = -1;
    int frame = 0;
    bool ridePagesUpAtEnd = true;
};

// The program started on Level1 in the campaign; the player holds W (the
// accelerate key with mouse look) from the tenth frame of the opening flight,
// through the program's own input queue.
TEST(IntroPagesRun, HoldingWInTheOpeningSkipsTheIntroPageAndShowsIntro2) {
    const application_test::ScopedTestHome home;
    // Empties the process-wide queue first, so events left by an earlier test do not reach this
    // run as input.
    platform::input::SyntheticEvents().TakeAll();
    auto seen = std::make_shared<SeenOpening>();
    const std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", std::to_string(kFrames), "-windowed", "-width", "160", "-height", "120",
         "-constantframetime", "0.0333333", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [seen] {
            auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            // Frames without a game and its menu are not counted, so frame 1 is the first that has
            // both.
            if (game == nullptr || game->m_GameMenu == nullptr) {
                return;
            }
            ++seen->frame;
            const bool flying =
                game->m_OpeningAnimation != nullptr && game->m_OpeningAnimation->IsPlaying() != 0;
            // Only the key press is posted, with no release, so W stays down. If the flight is
            // over by frame 10 nothing is posted and the ASSERT on wPosted ends the test.
            if (flying && seen->frame == kFlightFramesBeforeW) {
                platform::input::SyntheticEvents().PostKey('W', true);
                seen->wPosted = true;
            }
            // The posting frame counts as the first, so the limit of 4 leaves three more frames of
            // flight.
            if (flying && seen->wPosted) {
                ++seen->flightFramesWithW;
            }
            const Tamber::GUI::tbIPage* page = game->m_GameMenu->GetCurrentPage();
            const std::wstring name = page != nullptr ? page->GetName() : L"";
            seen->intro1Shown = seen->intro1Shown || name == L"GameMenu/Intro1/Intro1.xml";
            if (seen->intro2Frame < 0 && name == L"GameMenu/Intro2/Intro2.xml") {
                seen->intro2Frame = seen->frame;
            }
            seen->ridePagesUpAtEnd = game->m_IntroPagesUp;
        }));
    EXPECT_FALSE(pixels.empty());
    ASSERT_TRUE(seen->wPosted) << "the flight was playing at frame " << kFlightFramesBeforeW;
    EXPECT_LE(seen->flightFramesWithW, 4) << "the flight ends as soon as W is read";
    EXPECT_FALSE(seen->intro1Shown);
    // Frames 11 to 16 pass; a page that never came up leaves -1 and fails here.
    EXPECT_GT(seen->intro2Frame, kFlightFramesBeforeW);
    EXPECT_LE(seen->intro2Frame, kFlightFramesBeforeW + 6);
    EXPECT_FALSE(seen->ridePagesUpAtEnd);
}

}  // namespace
