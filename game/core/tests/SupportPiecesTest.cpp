#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/track/tests/TrackTestSupport.h"
#include "platform/math/Math.h"
#include "platform/os/Fatal.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
using Tamber::tbSupportPiece;
using Tamber::Mesh::tbCylinderDesc;
namespace pm = platform::math;

constexpr float kGround = 60.0f;

// Where the far end of a fitted cylinder stands, above the support's origin.
float FarEndHeight(const tbCylinderDesc& cylinder) {
    return cylinder.centre.y + cylinder.direction.y * cylinder.length / 2.0f;
}

class SupportPiecesTest : public ::testing::Test {
protected:
    tbGame* Start(const wchar_t* mode) {
        m_Session.reset();
        m_Session = std::make_unique<Tamber::Testing::tbGameSession>();
        return m_Session->StartGame(L"Level1", mode);
    }

private:
    std::unique_ptr<Tamber::Testing::tbGameSession> m_Session;
};

// The opening pair runs 184 feet along -x from x = 143.632 at 82.5 feet:
// a support every 30 feet of it, whose markers ride the track. Each stands
// under the cursor (5 above the track) dropped twice by 4.2, at 79.1, and
// its legs reach the ground plane at 60.
TEST_F(SupportPiecesTest, TheOpeningTrackStandsOnSupportsEveryThirtyFeet) {
    tbGame* game = Start(L"Campaign");
    ASSERT_EQ(game->m_SupportPieceList.size(), 6u);
    for (std::size_t i = 0; i < game->m_SupportPieceList.size(); ++i) {
        SCOPED_TRACE(i);
        const tbSupportPiece& support = *game->m_SupportPieceList[i];
        const float x = 143.632f - 30.0f * static_cast<float>(i + 1);
        EXPECT_TRUE(NearVector(support.markerNormal->GetPosition(), {x, 82.5f, 48.016f}, 1e-3f));
        EXPECT_EQ(support.markerNormal->GetName(),
                  L"Support Piece " + std::to_wstring(i + 1) + L" NodeNormal");
        EXPECT_EQ(support.instance->GetName(), L"Support Piece " + std::to_wstring(i + 1) + L" Instance");
        EXPECT_EQ(support.placementTime, -1.0f);
        EXPECT_EQ(support.followSpline->GetSplines().size(), 2u);
        int legs = 0;
        for (const auto& cylinder : support.fitted->cylinders) {
            if (cylinder->extendToHit != 0) {
                EXPECT_NEAR(79.1f + FarEndHeight(*cylinder), kGround, 1e-3f);
                ++legs;
            }
        }
        EXPECT_GT(legs, 0);
    }
    // Each new support was selected alone: the last is one of the level's
    // sections', placed after the opening's.
    ASSERT_EQ(game->m_SelectSupportPieceList.size(), 1u);
    EXPECT_EQ(game->m_SelectSupportPieceList.front()->selectionState, 1);
    for (const auto& support : game->m_SupportPieceList) {
        EXPECT_EQ(support->selectionState, 0);
        EXPECT_EQ(std::count(game->m_UnselectSupportPieceList.begin(), game->m_UnselectSupportPieceList.end(),
                             support.get()),
                  1);
    }
    // A new piece hands its track to the supports' markers.
    game->AddTrackPiece(L"Laid", 1, 0, false, nullptr, false);
    EXPECT_EQ(game->m_SupportPieceList[0]->followSpline->GetSplines().size(), 3u);
}

TEST_F(SupportPiecesTest, TheEditorOpensWithoutSupports) {
    const tbGame* game = Start(L"Editor");
    EXPECT_TRUE(game->m_SupportPieceList.empty());
}

// A support under a placement 34.2 feet over the ground: its origin is 4.2
// lower, 30 over the ground.
TEST_F(SupportPiecesTest, ASupportUnderAPlacementReachesTheGroundWithItsRepeatedBracing) {
    struct Case {
        int type;
        float originHeight;
        std::size_t cylinders;
    };
    // Type 15 repeats 3 of 7 every 20 feet past 21, type 16 8 of 21, type
    // 19 8 of 20 past 30.
    for (const Case c : {Case{0, 30.0f, 1}, Case{15, 30.0f, 7}, Case{15, 41.0f, 10}, Case{16, 61.0f, 37},
                         Case{19, 61.0f, 28}}) {
        SCOPED_TRACE(c.type);
        tbGame* game = Start(L"Campaign");
        const std::size_t before = game->m_SupportPieceList.size();
        const pm::Vec3 origin{200.0f, kGround + c.originHeight, 300.0f};
        const tbPlacement place(origin + pm::Vec3{0.0f, 4.2f, 0.0f}, {0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        EXPECT_EQ(platform::os::CaptureFatalMessage(
                      [&] { game->AddSupportPiece(L"Placed", c.type, &place, nullptr, true); }),
                  "");
        ASSERT_EQ(game->m_SupportPieceList.size(), before + 1);
        const tbSupportPiece& support = *game->m_SupportPieceList.back();
        EXPECT_EQ(support.type, c.type);
        EXPECT_GE(support.placementTime, 0.0f);
        EXPECT_EQ(support.fitted->cylinders.size(), c.cylinders);
        for (const auto& cylinder : support.fitted->cylinders) {
            if (cylinder->extendToHit != 0) {
                EXPECT_NEAR(FarEndHeight(*cylinder), -c.originHeight, 1e-3f);
            }
        }
        if (c.type == 15) {
            // The stub, listed first, rests on the cross bar 1 foot down.
            EXPECT_TRUE(NearVector(support.fitted->cylinders[0]->endPoint,
                                   origin - pm::Vec3{0.0f, 1.0f, 0.0f}, 1e-3f));
        }
    }
}

// The selection lists hold every support placed, the level's sections'
// too, whose last stays the selected one.
TEST_F(SupportPiecesTest, DeletingASupportTakesItOutOfEveryList) {
    tbGame* game = Start(L"Campaign");
    ASSERT_EQ(game->m_SupportPieceList.size(), 6u);
    ASSERT_EQ(game->m_SelectSupportPieceList.size(), 1u);
    tbSupportPiece* middle = game->m_SupportPieceList[2].get();
    tbSupportPiece* selected = game->m_SelectSupportPieceList.front();
    const std::size_t unselected = game->m_UnselectSupportPieceList.size();
    game->DeleteSupportPiece(middle);
    EXPECT_EQ(game->m_SupportPieceList.size(), 5u);
    EXPECT_EQ(game->m_SelectedSupportPiece, 4);
    EXPECT_EQ(game->m_UnselectSupportPieceList.size(), unselected - 1);
    EXPECT_EQ(
        std::count(game->m_UnselectSupportPieceList.begin(), game->m_UnselectSupportPieceList.end(), middle),
        0);
    tbSupportPiece* last = game->m_SupportPieceList[4].get();
    game->DeleteSupportPiece(last);
    EXPECT_EQ(game->m_SupportPieceList.size(), 4u);
    EXPECT_EQ(game->m_SelectedSupportPiece, 3);
    EXPECT_EQ(game->m_UnselectSupportPieceList.size(), unselected - 2);
    ASSERT_EQ(game->m_SelectSupportPieceList.size(), 1u);
    EXPECT_EQ(game->m_SelectSupportPieceList.front(), selected);
    for (const auto& support : game->m_SupportPieceList) {
        EXPECT_NE(support.get(), middle);
        EXPECT_NE(support.get(), last);
    }
}

// A straight, level 400-foot section along +z from (200, 90, 100), 30 feet
// over the ground plane, away from the opening track. Tangents a third of
// its length keep its steps evenly spaced.
Tamber::tbISpline* StraightSection() {
    constexpr float kThird = 400.0f / 3.0f;
    Tamber::tbISpline* spline =
        Tamber::tbISplineManager::GetInstance()->CreateSpline(L"Straight Spline", {}, {}, 0, nullptr);
    for (const float z : {100.0f, 500.0f}) {
        spline->AddNode(z == 100.0f ? L"0" : L"1", {200.0f, 90.0f, z}, {0.0f, 0.0f, 0.0f}, 200, kThird,
                        kThird, 0.0f, 0.0f, 0, nullptr);
    }
    spline->ComputeBounds();
    return spline;
}

// Along the straight section: configuration 0's steps of 5, 30, 70, 107,
// 70 and 25 feet, then one past the end; configuration 12 places its first
// where the cursor starts and every 33 feet after, until its steps wrap to
// the 0-foot first again; without a configuration, one every 30 feet, each
// of the low level group.
TEST_F(SupportPiecesTest, ASupportConfigurationPlacesItsStepsAlongTheTrack) {
    struct Case {
        int config;
        std::vector<float> distances;
    };
    const std::vector<Case> cases = {
        {0, {5.0f, 35.0f, 105.0f, 212.0f, 282.0f, 307.0f}},
        {12,
         {0.0f, 33.0f, 66.0f, 99.0f, 132.0f, 165.0f, 198.0f, 231.0f, 264.0f, 297.0f, 330.0f, 363.0f, 396.0f}},
        {-1,
         {30.0f, 60.0f, 90.0f, 120.0f, 150.0f, 180.0f, 210.0f, 240.0f, 270.0f, 300.0f, 330.0f, 360.0f,
          390.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        tbGame* game = Start(L"Editor");
        Tamber::tbISpline* straight = StraightSection();
        ASSERT_NEAR(straight->GetLength(), 400.0f, 1e-2f);
        ASSERT_TRUE(game->m_SupportPieceList.empty());
        game->BuildSupportsAlong({straight}, c.config);
        ASSERT_EQ(game->m_SupportPieceList.size(), c.distances.size());
        for (std::size_t i = 0; i < c.distances.size(); ++i) {
            SCOPED_TRACE(i);
            const tbSupportPiece& support = *game->m_SupportPieceList[i];
            EXPECT_TRUE(NearVector(support.markerNormal->GetPosition(),
                                   {200.0f, 90.0f, 100.0f + c.distances[i]}, 2e-2f));
            if (c.config == -1) {
                const std::vector<int>& low = game->m_SupportGroupList[0]->types;
                EXPECT_NE(std::find(low.begin(), low.end(), support.type), low.end()) << support.type;
            }
        }
        if (c.config == 0) {
            EXPECT_EQ(game->m_SupportPieceList[0]->type, 9);
            EXPECT_EQ(game->m_SupportPieceList[2]->type, 8);
        }
        if (c.config == 12) {
            EXPECT_EQ(game->m_SupportPieceList[0]->type, 15);
            EXPECT_EQ(game->m_SupportPieceList[2]->type, 11);
        }
    }
}

}  // namespace
