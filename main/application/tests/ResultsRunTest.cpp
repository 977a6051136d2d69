#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Root/Tamber.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 256;
// The frame on which the results come up, as when the train has come back
// to the station.
constexpr int kArrivalFrame = 3;

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

// The campaign's last frame `framesAfter` frames after the results came up
// on Level 1, the opening flight stopped at once.
std::vector<std::uint32_t> LastFrame(int framesAfter) {
    const application_test::ScopedTestHome home;
    auto frames = std::make_shared<int>(0);
    const std::string quit = std::to_string(kArrivalFrame + framesAfter);
    return application_test::RunToLastFrame(
        {"-quitafterframe", quit, "-windowed", "-width", std::to_string(kWidth), "-height",
         std::to_string(kHeight), "-constantframetime", "0.0333333", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [frames] {
            auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            if (game == nullptr) {
                return;
            }
            ++*frames;
            if (*frames == 1 && game->m_OpeningAnimation != nullptr) {
                game->m_OpeningAnimation->Stop();
            }
            if (*frames == kArrivalFrame) {
                Tamber::g_Report.Score = 1234;
                game->ShowResults();
            }
        }));
}

struct tbWingPixels {
    int scoreWing = 0;
    int statusWing = 0;
};

// Pixels of the two wings' feathers: the score wing's deep blue on the left
// half of the screen, the status wing's teal on the right half.
tbWingPixels CountWingPixels(const std::vector<std::uint32_t>& pixels) {
    tbWingPixels counts;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t pixel =
                pixels[(static_cast<std::size_t>(y) * kWidth) + static_cast<std::size_t>(x)];
            const int r = Channel(pixel, 16);
            const int g = Channel(pixel, 8);
            const int b = Channel(pixel, 0);
            if (x < kWidth / 2 && b > r + 50 && b > g + 25) {
                ++counts.scoreWing;
            }
            if (x >= kWidth / 2 && g > r + 40 && b > r + 40 && std::abs(g - b) < 20) {
                ++counts.statusWing;
            }
        }
    }
    return counts;
}

// The run flow's results over the frozen park: two frames after they came
// up the wings are still on their way in, off the screen; forty frames
// later both stand in front of the menu camera.
TEST(ResultsRun, TheWingsSlideInOverTheFrozenPark) {
    const std::vector<std::uint32_t> early = LastFrame(2);
    const std::vector<std::uint32_t> late = LastFrame(40);
    ASSERT_EQ(early.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(late.size(), early.size());
    const tbWingPixels before = CountWingPixels(early);
    const tbWingPixels after = CountWingPixels(late);
    EXPECT_GT(after.scoreWing, 1000);
    EXPECT_GT(after.statusWing, 1000);
    EXPECT_LT(before.scoreWing * 10, after.scoreWing) << before.scoreWing << " of " << after.scoreWing;
    EXPECT_LT(before.statusWing * 10, after.statusWing) << before.statusWing << " of " << after.statusWing;
}

}  // namespace
