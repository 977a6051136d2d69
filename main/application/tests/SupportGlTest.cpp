#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "game/core/Game.h"
#include "game/track/Supports/SupportPiece.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "main/application/tests/ParkViewSupport.h"
#include "platform/image/ImageFiles.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace {

namespace pm = platform::math;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The support stands over the park's flat ground at 60, its origin 30 feet
// up, under a placement 4.2 feet higher, as under a piece laid there; the
// eye looks north at it level with its middle, 100 feet away.
constexpr float kGround = 60.0f;
const pm::Vec3 kOrigin{200.0f, kGround + 30.0f, 160.0f};
const pm::Vec3 kEye{200.0f, kGround + 15.0f, 60.0f};
const pm::Vec3 kEyeRotation{0.0f, 0.0f, 0.0f};

struct SupportRun {
    std::vector<std::uint32_t> pixels;
    pm::Matrix viewProjection;
    // The lowest leg's far end, where it met the ground.
    float footHeight = 0.0f;
    bool placed = false;
};

// The whole program on a real GL context, the editor's game on Level1: on
// its first frame a type-0 support is placed at kOrigin, shown or hidden,
// and the eye is held fixed every frame; eight frames two seconds apart.
SupportRun RunWithTheSupport(bool shown) {
    const application_test::ScopedTestHome home;
    auto seen = std::make_shared<SupportRun>();
    seen->pixels = application_test::RunToLastFrame(
        {"-quitafterframe", "8", "-windowed", "-width", std::to_string(kWidth), "-height",
         std::to_string(kHeight), "-constantframetime", "2", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"Editor", [seen, shown] {
            auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            if (game == nullptr) {
                return;
            }
            if (!seen->placed) {
                seen->placed = true;
                const Tamber::tbPlacement place(kOrigin + pm::Vec3{0.0f, 4.2f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                                {1.0f, 1.0f, 1.0f});
                game->AddSupportPiece(L"Shown", 0, &place, nullptr, false);
                const Tamber::tbSupportPiece& support = *game->m_SupportPieceList.back();
                seen->footHeight = kOrigin.y;
                for (const auto& cylinder : support.fitted->cylinders) {
                    if (cylinder->extendToHit != 0) {
                        const float end =
                            cylinder->centre.y + cylinder->direction.y * cylinder->length / 2.0f;
                        seen->footHeight = std::min(seen->footHeight, kOrigin.y + end);
                    }
                }
                support.instance->SetEnabled(shown ? 1 : 0);
            }
            application_test::HideTrackTrainAndVegetation(*game);
            Tamber::tbICamera* eye = Tamber::tbICameraManager::GetInstance()->GetActiveCamera();
            eye->SetPosition(kEye);
            eye->SetRotation(kEyeRotation);
            seen->viewProjection = eye->GetViewMatrix() * eye->GetProjectionMatrix();
        }));
    return *seen;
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

std::size_t At(int x, int y) {
    return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
}

// A support placed 30 feet over the park's flat ground reaches down to it:
// every pixel of its upright between its origin and the ground is drawn by
// the support (the frame without it shows something else there), and well
// to either side the two frames agree. The frame is kept as Support.png in
// the test's output.
TEST(SupportGl, ASupportThirtyFeetOverTheGroundFillsThePixelsDownToIt) {
    const SupportRun with = RunWithTheSupport(true);
    const SupportRun without = RunWithTheSupport(false);
    ASSERT_TRUE(with.placed);
    ASSERT_EQ(with.pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(without.pixels.size(), with.pixels.size());
    std::string error;
    EXPECT_TRUE(platform::image::WritePng(std::filesystem::path(WHIRLCREST_TEST_HOME) / "Support.png", kWidth,
                                          kHeight, with.pixels, error))
        << error;
    // Its leg met the ground plane.
    EXPECT_NEAR(with.footHeight, kGround, 1e-3f);
    const Pixel top = Project(with.viewProjection, kOrigin);
    const Pixel foot = Project(with.viewProjection, {kOrigin.x, kGround, kOrigin.z});
    ASSERT_TRUE(top.x >= 0 && top.x < kWidth && top.y >= 0 && foot.y < kHeight)
        << top.x << " " << top.y << " " << foot.y;
    // Far enough apart to say the column is filled, not touched.
    ASSERT_GT(foot.y - top.y, 40);
    // One pixel in from either end: the ends themselves may round off.
    int filled = 0;
    for (int y = top.y + 1; y < foot.y; ++y) {
        const bool differs = with.pixels[At(top.x, y)] != without.pixels[At(top.x, y)];
        EXPECT_TRUE(differs) << "the support leaves a gap at row " << y;
        filled += differs ? 1 : 0;
    }
    EXPECT_EQ(filled, foot.y - top.y - 1);
    // Twenty feet to either side at the support's distance: untouched.
    for (const float side : {-20.0f, 20.0f}) {
        const Pixel beside = Project(with.viewProjection, kOrigin + pm::Vec3{side, -15.0f, 0.0f});
        ASSERT_TRUE(beside.x >= 0 && beside.x < kWidth);
        for (int y = top.y + 1; y < foot.y; ++y) {
            EXPECT_EQ(with.pixels[At(beside.x, y)], without.pixels[At(beside.x, y)])
                << side << " feet aside at row " << y;
        }
    }
}

}  // namespace
