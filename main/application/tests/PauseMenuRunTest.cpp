#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LightManager/LightManager.h"
#include "game/core/Game.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Resources.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The pause menu's panel texture (GameMenu/Pause/PausePanel.tga).
constexpr std::uint32_t kPanelColour = 0x3066C0u;

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

// The summed channels of the frame's left and right edge columns, outside
// every piece of the menu.
int EdgeBrightness(const std::vector<std::uint32_t>& pixels) {
    int sum = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x : {0, 1, kWidth - 2, kWidth - 1}) {
            const std::uint32_t pixel =
                pixels[(static_cast<std::size_t>(y) * kWidth) + static_cast<std::size_t>(x)];
            sum += Channel(pixel, 16) + Channel(pixel, 8) + Channel(pixel, 0);
        }
    }
    return sum;
}

// FreeRide's last frame after a few frames of the level, the opening flight
// stopped at once; with `pause` the pause menu opens on the third frame, and
// its panel has slid home by the last.
std::vector<std::uint32_t> LastFrame(bool pause, std::vector<float>* sceneCentre = nullptr) {
    const application_test::ScopedTestHome home;
    auto frames = std::make_shared<int>(0);
    return application_test::RunToLastFrame(
        {"-quitafterframe", "14", "-windowed", "-width", std::to_string(kWidth), "-height",
         std::to_string(kHeight), "-constantframetime", "0.0333333", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"FreeRide", [frames, pause, sceneCentre] {
            auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            if (game == nullptr) {
                return;
            }
            ++*frames;
            if (*frames == 1 && game->m_OpeningAnimation != nullptr) {
                game->m_OpeningAnimation->Stop();
            }
            if (pause && *frames == 3) {
                game->OpenPauseMenu();
            }
            // What the HDR chain was handed last frame, at the screen's centre.
            Tamber::Light::tbHDRPlatform* hdr =
                Tamber::Light::tbLightManager::GetInstance()->GetHDRPlatform();
            if (sceneCentre != nullptr && hdr != nullptr && hdr->GetSceneTexture() != nullptr) {
                platform::gfx::Device* device = Tamber::ITamberPlatform::GetInstance()->GetDevice();
                device->ReadPixelsFloat(hdr->GetSceneTexture()->Level(0),
                                        {kWidth / 2, kHeight / 2, kWidth / 2 + 1, kHeight / 2 + 1},
                                        *sceneCentre);
            }
        }));
}

// The menu's pieces are drawn after the scene has gone through the HDR
// chain: the panel shows its texture's own colour, while the menu's middle
// grey darkens the frozen scene around it.
TEST(PauseMenuRun, ThePanelShowsItsTexturesColourOverTheDarkenedScene) {
    const std::vector<std::uint32_t> riding = LastFrame(false);
    std::vector<float> sceneCentre;
    const std::vector<std::uint32_t> paused = LastFrame(true, &sceneCentre);
    ASSERT_EQ(riding.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(paused.size(), riding.size());
    const std::uint32_t centre = paused[(static_cast<std::size_t>(kHeight / 2) * kWidth) + (kWidth / 2)];
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(Channel(centre, shift), Channel(kPanelColour, shift), 2) << std::hex << centre;
    }
    // The panel never reached the chain's scene: it was drawn after it.
    ASSERT_GE(sceneCentre.size(), 3u);
    const float panel[3] = {0x30 / 255.0f, 0x66 / 255.0f, 0xC0 / 255.0f};
    float distance = 0.0f;
    for (std::size_t k = 0; k < 3; ++k) {
        distance += std::fabs(sceneCentre[k] - panel[k]);
    }
    EXPECT_GT(distance, 0.1f) << sceneCentre[0] << " " << sceneCentre[1] << " " << sceneCentre[2];
    const int before = EdgeBrightness(riding);
    const int after = EdgeBrightness(paused);
    EXPECT_GT(before, 0);
    // The menu's middle grey takes the bloom off the frozen scene.
    EXPECT_LT(after * 5, before * 4) << "the scene behind the menu is darkened: " << after << " of "
                                     << before;
}

}  // namespace
