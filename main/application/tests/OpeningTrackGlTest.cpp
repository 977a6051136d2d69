#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "game/core/Game.h"
#include "game/track/Supports/SupportPiece.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "main/application/tests/ParkViewSupport.h"
#include "platform/image/ImageFiles.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

using application_test::Blue;
using application_test::Green;
using application_test::Red;

// The track, the other directions' opening pieces, the supports, the train,
// and the park's trees and grass, which sway in winds drawn at random: the
// hidden frame shows the terrain, the station and the sky.
void HideTheTrack() {
    auto* game = dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
    if (game == nullptr) {
        return;
    }
    application_test::HideTrackTrainAndVegetation(*game);
    application_test::HideSupports(*game);
}

// The frames look at the ride's start: the opening camera flight is cut
// short as soon as the game runs (its first frame still shows the flight,
// which the ninth frame leaves far enough behind for the eye's adaptation).
void SkipTheOpeningFlight() {
    auto* game = dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
    if (game != nullptr && game->m_OpeningAnimation != nullptr) {
        game->m_OpeningAnimation->Stop();
    }
}

// The last frame of the whole program on a real GL context, with the HDR
// chain on or off: the main menu's request for (Level1, Campaign) posted on
// the first frame, as its Campaign button posts it, then frames of the game.
// Each frame counts two seconds for the framework, so that the eye has
// adapted to the game's light by the last one. With `hideTrack` every piece
// of the built track, every support and the train are hidden once the game runs.
// The park's trees draw their sizes at random from a clock seed: the runs
// start the game from one seed, so that they grow alike.
std::vector<std::uint32_t> LastFrameOfTheOpening(bool hdr, bool hideTrack) {
    setenv("WHIRLCREST_HDR", hdr ? "1" : "0", 1);
    const application_test::ScopedTestHome home;
    auto seeded = std::make_shared<bool>(false);
    std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", "9", "-windowed", "-width", std::to_string(kWidth), "-height",
         std::to_string(kHeight), "-constantframetime", "2", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [hideTrack, seeded] {
            if (!*seeded) {
                *seeded = true;
                Tamber::SeedRand(1);
            }
            SkipTheOpeningFlight();
            if (hideTrack) {
                HideTheTrack();
            }
        }));
    unsetenv("WHIRLCREST_HDR");
    return pixels;
}

struct Frames {
    std::vector<std::uint32_t> shown;
    std::vector<std::uint32_t> hidden;
};

Frames OpeningFrames(bool hdr) {
    Frames frames{LastFrameOfTheOpening(hdr, false), LastFrameOfTheOpening(hdr, true)};
    EXPECT_EQ(frames.shown.size(), static_cast<std::size_t>(kWidth * kHeight));
    EXPECT_EQ(frames.hidden.size(), frames.shown.size());
    return frames;
}

// The opening track stands over the park's green terrain under the dusk
// sky, with the HDR chain and without: hiding its pieces changes a good part
// of the picture, the ground shows green around it and the sky box shows
// above it. Once the eye has adapted, the chain shows the scene close to
// the colours it was drawn in. The frames are kept as OpeningTrack.png and
// OpeningTrackPlain.png in the test's output.
TEST(OpeningTrackGl, TheCampaignOpensOnItsOpeningTrackOverThePark) {
    const Frames chain = OpeningFrames(true);
    const Frames plain = OpeningFrames(false);
    ASSERT_FALSE(HasFailure());
    const std::filesystem::path output = WHIRLCREST_TEST_HOME;
    for (const auto& [frames, name] :
         {std::pair{&chain, "OpeningTrack.png"}, std::pair{&plain, "OpeningTrackPlain.png"}}) {
        std::string error;
        EXPECT_TRUE(platform::image::WritePng(output / name, kWidth, kHeight, frames->shown, error)) << error;
        std::size_t trackPixels = 0;
        std::size_t greenPixels = 0;
        for (std::size_t i = 0; i < frames->shown.size(); ++i) {
            const std::uint32_t pixel = frames->hidden[i];
            trackPixels += frames->shown[i] != pixel ? 1 : 0;
            greenPixels += Green(pixel) > Red(pixel) + 16 && Green(pixel) > Blue(pixel) + 16 ? 1 : 0;
        }
        EXPECT_GT(trackPixels, frames->shown.size() / 400) << "the track covers too little of " << name;
        EXPECT_GT(greenPixels, frames->shown.size() / 3) << "too little ground in " << name;
        // The top row is sky: the sky box's dusk.
        for (int x = 0; x < kWidth; x += 16) {
            const std::uint32_t sky = frames->hidden[static_cast<std::size_t>(x)];
            EXPECT_TRUE(application_test::LooksLikeSky(sky))
                << name << " at " << x << " is " << std::hex << sky;
        }
    }
    // The park's look keys the tone mapping to a middle grey of 1.5: the
    // adapted picture shifts a little (mostly in the shade) but stays the
    // scene it was drawn as.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < chain.hidden.size(); ++i) {
        const std::uint32_t a = chain.hidden[i];
        const std::uint32_t b = plain.hidden[i];
        differing += std::abs(Red(a) - Red(b)) > 24 || std::abs(Green(a) - Green(b)) > 24 ||
                             std::abs(Blue(a) - Blue(b)) > 24
                         ? 1
                         : 0;
    }
    EXPECT_LT(differing, chain.hidden.size() / 20) << "the HDR chain changes the adapted scene's colours";
}

}  // namespace
