#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "game/core/Game.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "main/application/tests/ParkViewSupport.h"
#include "platform/gfx/Device.h"
#include "platform/image/ImageFiles.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace {

namespace pm = platform::math;

constexpr int kWidth = 480;
constexpr int kHeight = 360;

// The eye: west of the station, level with the arch's lintel, looking east
// through the arch along the platform.
const pm::Vec3 kEye{20.0f, 101.5f, 55.0f};
const pm::Vec3 kEyeRotation{1.5707964f, 0.0f, 0.0f};

using application_test::Blue;
using application_test::Green;
using application_test::Red;

struct ViewOfTheStation {
    pm::Matrix viewProjection;
    int fallbackDraws = -1;
    bool gameRan = false;
    // Where the arch's flares stood (the game's placement for the mode).
    std::vector<pm::Vec3> archFlares;
};

// The whole program on a real GL context in `mode` on Level1: the level
// set-up builds the scenery, the eye is the fly-through camera held at
// kEye, the track, train and vegetation are hidden (their sizes and sway
// are drawn at random).
std::vector<std::uint32_t> LastFrameOfTheStation(const wchar_t* mode, ViewOfTheStation& view) {
    const application_test::ScopedTestHome home;
    auto seen = std::make_shared<ViewOfTheStation>();
    std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", "6", "-windowed", "-width", std::to_string(kWidth), "-height",
         std::to_string(kHeight), "-constantframetime", "2", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", mode, [seen] {
            Tamber::Tamber* root = Tamber::Tamber::GetInstance();
            const auto* game = dynamic_cast<const Tamber::tbGame*>(root->FindProcess(L"Game Instance"));
            if (game == nullptr) {
                return;
            }
            application_test::HideTrackTrainAndVegetation(*game);
            application_test::HideSupports(*game);
            Tamber::tbICameraManager* cameras = Tamber::tbICameraManager::GetInstance();
            cameras->SetActiveCamera(game->m_FreeCamera);
            Tamber::tbICamera* eye = game->m_FreeCamera;
            eye->SetPosition(kEye);
            eye->SetRotation(kEyeRotation);
            seen->viewProjection = eye->GetViewMatrix() * eye->GetProjectionMatrix();
            seen->fallbackDraws = Tamber::ITamberPlatform::GetInstance()->GetDevice()->FallbackDrawCount();
            seen->archFlares.clear();
            if (const Tamber::tbIEntity* flares =
                    Tamber::tbIMeshManager::GetInstance()->FindBillboard(L"TSLF1")) {
                for (int i = 0; i < flares->GetInstanceCount(); ++i) {
                    seen->archFlares.push_back(flares->GetInstance(i)->GetPosition());
                }
            }
            seen->gameRan = true;
        }));
    view = *seen;
    return pixels;
}

struct Pixel {
    int x;
    int y;
};
Pixel Project(const pm::Matrix& viewProjection, const pm::Vec3& point) {
    const pm::Vec3 clip = pm::TransformCoord(point, viewProjection);
    return {static_cast<int>((clip.x + 1.0f) * 0.5f * kWidth),
            static_cast<int>((1.0f - clip.y) * 0.5f * kHeight)};
}
std::uint32_t At(const std::vector<std::uint32_t>& frame, Pixel at) {
    return frame[static_cast<std::size_t>(at.y) * kWidth + static_cast<std::size_t>(at.x)];
}
int Brightness(std::uint32_t pixel) {
    return Red(pixel) + Green(pixel) + Blue(pixel);
}
// Campaign level 1 and Racing from the same eye: the arch's cream stone in
// the middle of the view; Racing's dim look and lightmapped station darken
// it and light the arch's flares, which Campaign hides. No draw fell back to the
// fixed-function shader. The frames are kept as StationCampaign.png and
// StationRacing.png.
TEST(ParkSceneryGl, TheStationShowsInCampaignAndRacingLightsItsFlaresInTheDimLook) {
    ViewOfTheStation campaignView;
    ViewOfTheStation racingView;
    const std::vector<std::uint32_t> campaign = LastFrameOfTheStation(L"Campaign", campaignView);
    const std::vector<std::uint32_t> racing = LastFrameOfTheStation(L"Racing", racingView);
    ASSERT_EQ(campaign.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(racing.size(), campaign.size());
    ASSERT_TRUE(campaignView.gameRan && racingView.gameRan);
    const std::filesystem::path output = WHIRLCREST_TEST_HOME;
    std::string error;
    EXPECT_TRUE(platform::image::WritePng(output / "StationCampaign.png", kWidth, kHeight, campaign, error))
        << error;
    EXPECT_TRUE(platform::image::WritePng(output / "StationRacing.png", kWidth, kHeight, racing, error))
        << error;
    EXPECT_EQ(campaignView.fallbackDraws, 0) << "a Campaign draw fell back to the fixed-function shader";
    EXPECT_EQ(racingView.fallbackDraws, 0) << "a Racing draw fell back to the fixed-function shader";

    // The lintel's middle, at the West exit in both modes.
    const Pixel lintel = Project(campaignView.viewProjection, {57.5f, 101.5f, 55.25f});
    ASSERT_TRUE(lintel.x >= 0 && lintel.x < kWidth && lintel.y >= 0 && lintel.y < kHeight);
    const std::uint32_t stone = At(campaign, lintel);
    EXPECT_TRUE(Red(stone) > 120 && Red(stone) >= Green(stone) && Green(stone) >= Blue(stone))
        << "the arch's stone is " << std::hex << stone;

    EXPECT_LT(Brightness(At(racing, lintel)), Brightness(stone) * 7 / 10)
        << "Racing's dim look on the lightmapped station";

    ASSERT_EQ(racingView.archFlares.size(), 6u);
    int lit = 0;
    for (const pm::Vec3& flare : racingView.archFlares) {
        const Pixel at = Project(racingView.viewProjection, flare);
        if (at.x < 0 || at.x >= kWidth || at.y < 0 || at.y >= kHeight) {
            continue;
        }
        lit += Brightness(At(racing, at)) > Brightness(At(campaign, at)) + 60 ? 1 : 0;
    }
    EXPECT_GE(lit, 4) << "the arch's flares shine in Racing only";
}

}  // namespace
