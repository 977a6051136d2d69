#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "game/core/Game.h"
#include "game/track/Supports/SupportPiece.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "main/application/tests/ParkViewSupport.h"
#include "platform/gfx/Device.h"
#include "platform/image/ImageFiles.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace {

namespace pm = platform::math;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The fixed eye: over the track side of the station, looking north across
// its deck at the lit lamp, the terrain beyond.
const pm::Vec3 kEye{90.0f, 96.0f, 20.0f};
const pm::Vec3 kEyeRotation{0.0f, 0.35f, 0.0f};

using application_test::Blue;
using application_test::Green;
using application_test::Red;

// What the view shows besides the two projects' park: the track, its
// supports and the train; and the trees and grass, whose sizes and sway are
// drawn at random.
void HideAllButTheParksProps(const Tamber::tbGame& game) {
    application_test::HideTrackTrainAndVegetation(game);
    application_test::HideSupports(game);
}

// What the run leaves behind: the eye's view and projection of the last
// frame and the device's count of draws with a fallback shader.
struct ViewOfThePark {
    pm::Matrix viewProjection;
    int fallbackDraws = -1;
    bool gameRan = false;
};

// The whole program on a real GL context: the editor's game on Level1 (its
// fly-through camera keeps still without input), the eye held fixed every
// frame, eight frames two seconds apart so that the eye has adapted.
std::vector<std::uint32_t> LastFrameOfThePark(ViewOfThePark& view) {
    const application_test::ScopedTestHome home;
    auto seen = std::make_shared<ViewOfThePark>();
    std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", "8", "-windowed", "-width", std::to_string(kWidth), "-height",
         std::to_string(kHeight), "-constantframetime", "2", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"Editor", [seen] {
            Tamber::Tamber* root = Tamber::Tamber::GetInstance();
            const auto* game = dynamic_cast<const Tamber::tbGame*>(root->FindProcess(L"Game Instance"));
            if (game == nullptr) {
                return;
            }
            HideAllButTheParksProps(*game);
            Tamber::tbICamera* eye = Tamber::tbICameraManager::GetInstance()->GetActiveCamera();
            eye->SetPosition(kEye);
            eye->SetRotation(kEyeRotation);
            seen->viewProjection = eye->GetViewMatrix() * eye->GetProjectionMatrix();
            seen->fallbackDraws = Tamber::ITamberPlatform::GetInstance()->GetDevice()->FallbackDrawCount();
            seen->gameRan = true;
        }));
    view = *seen;
    return pixels;
}

// Where a point of the world lands in the frame.
struct Pixel {
    int x;
    int y;
};
Pixel Project(const pm::Matrix& viewProjection, const pm::Vec3& point) {
    const pm::Vec3 clip = pm::TransformCoord(point, viewProjection);
    return {static_cast<int>((clip.x + 1.0f) * 0.5f * kWidth),
            static_cast<int>((1.0f - clip.y) * 0.5f * kHeight)};
}

struct Expected {
    const char* what;
    pm::Vec3 point;
    bool (*looks)(std::uint32_t pixel);
};

bool LooksLikeGrass(std::uint32_t pixel) {
    return Green(pixel) > Red(pixel) + 16 && Green(pixel) > Blue(pixel) + 16;
}
// The concrete deck: grey, lit, and not the sky's clear colour.
bool LooksLikeConcrete(std::uint32_t pixel) {
    const int r = Red(pixel);
    const int g = Green(pixel);
    const int b = Blue(pixel);
    return std::abs(r - g) < 16 && std::abs(g - b) < 16 && r > 24 && (pixel & 0xFFFFFFu) != 0x7F7F7Fu;
}
// The lamps' slate-blue paint.
bool LooksLikeLampPaint(std::uint32_t pixel) {
    return Blue(pixel) > Red(pixel) + 20 && Blue(pixel) > Green(pixel) + 10;
}

// Level1's two projects, built into "World 1" by the level set-up, drawn
// from a fixed eye: the terrain's flat ground beyond the station, the
// platform's deck and the lit lamp's head show where they stand, and no
// draw fell back to the fixed-function shader. The frame is kept as
// Park.png in the test's output.
TEST(ParkGl, LevelOnesProjectsShowTheTerrainTheStationAndALampWhereTheyStand) {
    ViewOfThePark view;
    const std::vector<std::uint32_t> frame = LastFrameOfThePark(view);
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_TRUE(view.gameRan);
    std::string error;
    EXPECT_TRUE(platform::image::WritePng(std::filesystem::path(WHIRLCREST_TEST_HOME) / "Park.png", kWidth,
                                          kHeight, frame, error))
        << error;
    EXPECT_EQ(view.fallbackDraws, 0) << "a draw fell back to the fixed-function shader";
    const Expected expected[] = {
        {"the terrain beyond the station", {90.0f, 60.0f, 200.0f}, LooksLikeGrass},
        {"the terrain beyond its west end", {20.0f, 60.0f, 250.0f}, LooksLikeGrass},
        {"the platform's deck", {80.0f, 82.5f, 58.0f}, LooksLikeConcrete},
        {"the lit lamp's head", {120.2f, 10.0f + 82.5f, 62.0f}, LooksLikeLampPaint},
    };
    for (const Expected& e : expected) {
        const Pixel at = Project(view.viewProjection, e.point);
        ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << e.what << " is out of view";
        const std::uint32_t pixel =
            frame[static_cast<std::size_t>(at.y) * kWidth + static_cast<std::size_t>(at.x)];
        EXPECT_TRUE(e.looks(pixel)) << e.what << " at (" << at.x << ", " << at.y << ") is " << std::hex
                                    << pixel;
    }
    // Above the hills: the sky box's dusk, not the clear colour behind it.
    const std::uint32_t sky = frame[2 * kWidth + 2];
    EXPECT_TRUE(application_test::LooksLikeSky(sky)) << "the sky is " << std::hex << sky;
    EXPECT_NE(sky & 0xFFFFFFu, 0x7F7F7Fu) << "the clear colour shows through the sky";
}

}  // namespace
