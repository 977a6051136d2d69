#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/InputManager.h"
#include "game/core/Game.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "main/application/Application.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Switches.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The last frame of the whole program on a real GL context: the main menu's
// request for (Level1, Campaign) posted on the first frame, as its Campaign
// button posts it, then frames of the game. With `hideTrack` every piece of
// the built track is hidden once the game runs.
std::vector<std::uint32_t> LastFrameOfTheOpening(bool hideTrack) {
    const application_test::ScopedTestHome home;
    const std::filesystem::path frame =
        platform::os::SaveFolder() / platform::framework::Framework::LastFrameFileName();
    const std::string width = std::to_string(kWidth);
    const std::string height = std::to_string(kHeight);
    const char* arguments[] = {"whirlcrest",     "-quitafterframe", "8",       "-windowed",
                               "-width",         width.c_str(),     "-height", height.c_str(),
                               "-dumplastframe", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    bool requested = false;
    joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)].update = [&requested, hideTrack] {
        Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        if (!requested) {
            requested = true;
            root->SetNextProcess(L"Game", Tamber::tbProcessArguments{{}, {L"Level1", L"Campaign"}, {}});
            root->SetChangeRequest(1);
        }
        if (auto* game = dynamic_cast<Tamber::tbGame*>(root->FindProcess(L"Game Instance"));
            game && hideTrack) {
            for (Tamber::tbTrackPiece* piece : game->m_TrackPieceList) {
                piece->loftInstance->SetEnabled(0);
                for (const auto& entity : piece->entities) {
                    for (Tamber::tbINode* copy : entity->instances) {
                        copy->SetEnabled(0);
                    }
                }
            }
        }
        return Tamber::Input::tbInputManager::GetInstance()->Update(0);
    };
    int result = -1;
    {
        Tamber::tbApplication application(std::move(joins));
        result = application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    EXPECT_EQ(result, 0);
    std::string error;
    const auto bytes = platform::os::ReadWholeFile(frame, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    platform::image::Image image;
    if (!bytes || !platform::image::DecodeImage(*bytes, frame.string(), image, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    const std::vector<std::uint8_t>& texels = image.At(0, 0).bytes;
    std::vector<std::uint32_t> pixels(texels.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint32_t>(texels[4 * i]) |
                    static_cast<std::uint32_t>(texels[4 * i + 1]) << 8 |
                    static_cast<std::uint32_t>(texels[4 * i + 2]) << 16 | 0xFF000000u;
    }
    return pixels;
}

// The opening track stands over the ground plane: hiding its pieces changes
// a good part of the picture, and the ground shows around it. The frame is
// kept as OpeningTrack.png in the test's output.
TEST(OpeningTrackGl, TheCampaignOpensOnItsOpeningTrackOverTheGroundPlane) {
    // Without the eye's adaptation, so that the picture does not depend on
    // how far the exposure has come in a few frames.
    setenv("WHIRLCREST_HDR", "0", 1);
    const std::vector<std::uint32_t> shown = LastFrameOfTheOpening(false);
    const std::vector<std::uint32_t> hidden = LastFrameOfTheOpening(true);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(hidden.size(), shown.size());
    std::size_t trackPixels = 0;
    std::size_t greenPixels = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        trackPixels += shown[i] != hidden[i] ? 1 : 0;
        const std::uint32_t red = (hidden[i] >> 16) & 0xFF;
        const std::uint32_t green = (hidden[i] >> 8) & 0xFF;
        greenPixels += green > red + 16 ? 1 : 0;
    }
    const std::filesystem::path output = std::filesystem::path(WHIRLCREST_TEST_HOME) / "OpeningTrack.png";
    std::string error;
    EXPECT_TRUE(platform::image::WritePng(output, kWidth, kHeight, shown, error)) << error;
    unsetenv("WHIRLCREST_HDR");
    EXPECT_GT(trackPixels, shown.size() / 400) << "the track covers too little of " << output;
    EXPECT_GT(greenPixels, shown.size() / 10) << "no ground in " << output;
}

}  // namespace
