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
#include "engine/core/Root/Tamber.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"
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

// The eye: south of level 1's gem line (x -230 to -140 at y 88, z 48) and
// above it, looking north down at it against the grass.
const pm::Vec3 kEye{-185.0f, 104.0f, -20.0f};
const pm::Vec3 kEyeRotation{0.0f, 0.3f, 0.0f};

using application_test::Blue;
using application_test::Green;
using application_test::Red;

// What a run leaves behind: the eye's last view and projection, where the
// line's gems were made, and the score before and after the run's frames.
struct ViewOfTheGems {
    pm::Matrix viewProjection;
    std::vector<pm::Vec3> formation;
    int gemsStanding = -1;
    int scoreAtStart = -1;
    int score = -1;
    // The score the collections should have added: 150 for each gem times
    // the multiplier the HUD showed when it was collected.
    int scoreOfCollections = 0;
    int multiplier = 1;
    bool gameRan = false;
};

Tamber::tbGame::tbToken* GemLine(const Tamber::tbGame& game) {
    for (const auto& objective : game.m_ObjectiveGroupList.at(1)->objectives) {
        if (objective->rowName == L"GemLine01") {
            return dynamic_cast<Tamber::tbGame::tbToken*>(objective->instances.front());
        }
    }
    return nullptr;
}

bool Standing(const Tamber::tbGame::tbToken& line, std::size_t k) {
    return line.tokenInstances[k]->GetEnabled() != 0 ||
           (k < line.glowInstances.size() && line.glowInstances[k]->GetEnabled() != 0);
}

// The whole program on a real GL context in Campaign on Level1, the eye
// held at kEye, the track, train and vegetation hidden. With `flyThrough`
// the ride train's first car is put on the line's first standing gem every
// frame, so that the guidance collects them one after another.
std::vector<std::uint32_t> LastFrameOfTheGems(bool flyThrough, ViewOfTheGems& view) {
    const application_test::ScopedTestHome home;
    auto seen = std::make_shared<ViewOfTheGems>();
    std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", "16", "-windowed", "-width", std::to_string(kWidth), "-height",
         std::to_string(kHeight), "-constantframetime", "2", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [seen, flyThrough] {
            auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            if (game == nullptr || game->m_TrainList.empty() || game->m_TrainList.front()->parts.empty()) {
                return;
            }
            const Tamber::tbGame::tbToken* line = GemLine(*game);
            if (line == nullptr) {
                return;
            }
            application_test::HideTrackTrainAndVegetation(*game);
            application_test::HideSupports(*game);
            Tamber::tbICameraManager::GetInstance()->SetActiveCamera(game->m_FreeCamera);
            Tamber::tbICamera* eye = game->m_FreeCamera;
            eye->SetPosition(kEye);
            eye->SetRotation(kEyeRotation);
            seen->viewProjection = eye->GetViewMatrix() * eye->GetProjectionMatrix();
            if (!seen->gameRan) {
                seen->gameRan = true;
                seen->gemsStanding = static_cast<int>(line->tokenInstances.size());
                seen->scoreAtStart = Tamber::g_Report.Score;
                for (const Tamber::tbInstance* gem : line->tokenInstances) {
                    seen->formation.push_back(gem->GetRestPosition());
                }
            }
            const int standingBefore = seen->gemsStanding;
            seen->gemsStanding = 0;
            for (std::size_t k = 0; k < line->tokenInstances.size(); ++k) {
                if (!Standing(*line, k)) {
                    continue;
                }
                if (flyThrough && seen->gemsStanding == 0) {
                    game->m_TrainList.front()->parts.front()->instance->SetPosition(
                        line->tokenInstances[k]->GetPosition());
                }
                ++seen->gemsStanding;
            }
            if (standingBefore > seen->gemsStanding) {
                seen->scoreOfCollections += (standingBefore - seen->gemsStanding) * 150 * seen->multiplier;
            }
            seen->score = Tamber::g_Report.Score;
            seen->multiplier = Tamber::g_Report.Multiplier;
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

// How far two pixels lie apart, over the three channels.
int Difference(std::uint32_t a, std::uint32_t b) {
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

void Keep(const std::vector<std::uint32_t>& frame, const char* name) {
    std::string error;
    EXPECT_TRUE(platform::image::WritePng(std::filesystem::path(WHIRLCREST_TEST_HOME) / name, kWidth, kHeight,
                                          frame, error))
        << error;
}

// Level 1's gem line stands at its formation points: the frame shows each
// of its ten gems (or the glow that stands in for it at the car's height)
// where it was made, and the same view after the ride train's car has flown
// through the line shows what lies behind them instead, while the ground
// between the gems is as it was. Every collected gem raised the score by
// 150 times the multiplier of the moment. The frames are kept as Gems.png
// and GemsCollected.png in the test's output.
TEST(GemsGl, LevelOnesGemLineShowsAtItsFormationPointsUntilTheTrainFliesThroughIt) {
    ViewOfTheGems standing;
    const std::vector<std::uint32_t> before = LastFrameOfTheGems(false, standing);
    ViewOfTheGems collected;
    const std::vector<std::uint32_t> after = LastFrameOfTheGems(true, collected);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(after.size(), before.size());
    ASSERT_TRUE(standing.gameRan);
    ASSERT_TRUE(collected.gameRan);
    Keep(before, "Gems.png");
    Keep(after, "GemsCollected.png");
    ASSERT_EQ(standing.formation.size(), 10u);
    ASSERT_EQ(collected.formation.size(), standing.formation.size());
    EXPECT_EQ(standing.gemsStanding, 10);
    EXPECT_EQ(standing.score, standing.scoreAtStart);
    EXPECT_EQ(collected.gemsStanding, 0);
    EXPECT_GE(collected.scoreOfCollections, 10 * 150);
    EXPECT_EQ(collected.score - collected.scoreAtStart, collected.scoreOfCollections);
    for (std::size_t k = 0; k < standing.formation.size(); ++k) {
        const Pixel at = Project(standing.viewProjection, standing.formation[k]);
        ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight)
            << "gem " << k << " is out of view";
        EXPECT_GT(Difference(At(before, at), At(after, at)), 60)
            << "gem " << k << " at (" << at.x << ", " << at.y << "): " << std::hex << At(before, at)
            << " then " << At(after, at);
        if (k + 1 < standing.formation.size()) {
            const Pixel gap =
                Project(standing.viewProjection, (standing.formation[k] + standing.formation[k + 1]) * 0.5f);
            EXPECT_LT(Difference(At(before, gap), At(after, gap)), 24)
                << "between gems " << k << " and " << k + 1 << ": " << std::hex << At(before, gap) << " then "
                << At(after, gap);
        }
    }
}

// What the run at the help arrow leaves behind: its eye's view, where the
// arrow stood and where level 1's first section starts.
struct ViewOfTheArrow {
    pm::Matrix viewProjection;
    pm::Vec3 arrow;
    pm::Vec3 sectionStart;
    int target = -2;
    bool arrowShown = false;
    bool gameRan = false;
};

// The whole program in Campaign on Level1 with the eye held 30 feet south of
// the help arrow and 20 above it, looking down at it against the grass; the
// track, train and vegetation hidden.
std::vector<std::uint32_t> LastFrameOfTheArrow(ViewOfTheArrow& view) {
    const application_test::ScopedTestHome home;
    auto seen = std::make_shared<ViewOfTheArrow>();
    std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", "8", "-windowed", "-width", std::to_string(kWidth), "-height",
         std::to_string(kHeight), "-constantframetime", "2", "-noerrormsgboxes"},
        application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [seen] {
            auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            if (game == nullptr || game->m_HelpArrow == nullptr) {
                return;
            }
            const auto* help =
                dynamic_cast<const Tamber::tbGame::tbArrow*>(game->m_HelpArrow->instances.front());
            const auto* section = dynamic_cast<const Tamber::tbGame::tbTrack*>(
                game->m_ObjectiveGroupList.at(1)->objectives.front()->instances.front());
            if (help == nullptr || help->arrowInstances.empty() || section == nullptr ||
                section->pieces.empty()) {
                return;
            }
            application_test::HideTrackTrainAndVegetation(*game);
            application_test::HideSupports(*game);
            seen->gameRan = true;
            seen->arrow = help->arrowInstances.front()->GetPosition();
            seen->arrowShown = help->arrowInstances.front()->GetEnabled() != 0;
            seen->sectionStart = section->pieces.front()->spline->GetNode(0)->GetPosition();
            seen->target = game->m_LinkTarget;
            Tamber::tbICameraManager::GetInstance()->SetActiveCamera(game->m_FreeCamera);
            Tamber::tbICamera* eye = game->m_FreeCamera;
            eye->SetPosition(seen->arrow + pm::Vec3{0.0f, 20.0f, -30.0f});
            eye->SetRotation({0.0f, 0.5880026f, 0.0f});
            seen->viewProjection = eye->GetViewMatrix() * eye->GetProjectionMatrix();
        }));
    view = *seen;
    return pixels;
}

// The help arrow's orange.
bool LooksLikeTheArrow(std::uint32_t pixel) {
    return Red(pixel) > Green(pixel) + 40 && Green(pixel) > Blue(pixel) + 20;
}

// In the first frames of level 1 the help arrow points at its first
// objective, the section "Piece01": it stands 30 feet over the section's
// start, and the frame shows its orange head there against the grass. The
// frame is kept as HelpArrow.png.
TEST(GemsGl, TheHelpArrowStandsOverLevelOnesFirstSection) {
    ViewOfTheArrow view;
    const std::vector<std::uint32_t> frame = LastFrameOfTheArrow(view);
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_TRUE(view.gameRan);
    Keep(frame, "HelpArrow.png");
    EXPECT_EQ(view.target, 0);
    EXPECT_TRUE(view.arrowShown);
    EXPECT_NEAR(view.arrow.x, view.sectionStart.x, 1e-3f);
    EXPECT_NEAR(view.arrow.y, view.sectionStart.y + 30.0f, 1e-3f);
    EXPECT_NEAR(view.arrow.z, view.sectionStart.z, 1e-3f);
    const Pixel head = Project(view.viewProjection, view.arrow + pm::Vec3{0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(head.x >= 0 && head.x < kWidth && head.y >= 0 && head.y < kHeight);
    EXPECT_TRUE(LooksLikeTheArrow(At(frame, head)))
        << "the arrow's head at (" << head.x << ", " << head.y << ") is " << std::hex << At(frame, head);
    const Pixel beside = Project(view.viewProjection, view.arrow + pm::Vec3{8.0f, 2.0f, 0.0f});
    EXPECT_FALSE(LooksLikeTheArrow(At(frame, beside)))
        << "beside the arrow at (" << beside.x << ", " << beside.y << ") is " << std::hex
        << At(frame, beside);
}

}  // namespace
