/*
 * Drives the editing of laid track through UpdateTrackSelection, each call standing for one frame:
 * a test selects a piece, writes axes and buttons into the input record, makes the call and reads
 * markers, nodes and tangents back. A piece's marker goes with its node 1, where node 0 of the
 * next piece also lies, so one move has to reach two splines. Axis 0 slides the selected piece,
 * and axis 1 changes its height while button 9 is held. Supports on a reshaped piece have to
 * follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"

namespace {

namespace pm = platform::math;
using Tamber::tbGame;
using Tamber::tbTrackPiece;

// The editor with the Workshop's sample laid, between runs, the stick read
// from the test's input record.
class TrackEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < game->m_WorkshopEntryList.size(); ++i) {
            if (game->m_WorkshopEntryList[i].name == L"Sample.wcr") {
                game->m_SelectedWorkshopEntry = static_cast<int>(i);
            }
        }
        game->m_WorkshopTrackPath = L"Sample.wcr";
        // The entry and path must be set before this update, as the sample's six pieces are
        // expected straight after it.
        session.Root()->Update();
        ASSERT_EQ(game->m_TrackPieceList.size(), 6u);
        // An active ride blocks every move, so the tests that move pieces need it off.
        game->m_RideActive = false;
        // Past the opening sequence.
        game->m_IntroPagesUp = false;
        state = Tamber::Input::tbIInputManager::GetInstance()->GetState(0);
        state->Reset();
        // The amounts expected per call, such as 0.1 of arrow scale or 5 feet for an axis at 5,
        // are those of a frame scale of 1.
        ASSERT_FLOAT_EQ(session.Root()->GetFrameScale(), 1.0f);
    }
    // The flag is a global and outlives the fixture, so it is put back to 0 for the next test.
    void TearDown() override { Tamber::g_SuppressScoring = 0; }

    tbTrackPiece& Piece(std::size_t index) const { return *game->m_TrackPieceList.at(index); }
    static pm::Vec3 Marker(const tbTrackPiece& piece) { return piece.markerNormal->GetPosition(); }
    static pm::Vec3 Node(const tbTrackPiece& piece, int node) {
        return piece.spline->GetNode(node)->GetPosition();
    }
    void SelectOnly(tbTrackPiece& piece) const { game->SelectTrackPiece(&piece, true); }
    bool LetGo(const tbTrackPiece& piece) const {
        return std::find(game->m_UnselectTrackPieceList.begin(), game->m_UnselectTrackPieceList.end(),
                         &piece) != game->m_UnselectTrackPieceList.end();
    }

    // Must stay declared before game, whose initialiser calls it: members are initialised in order
    // of declaration.
    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Editor");
    Tamber::Input::tbInputState* state = nullptr;
};

TEST_F(TrackEditingTest, ASelectedArrowGrowsToHalfAndALetGoOneShrinksAndLeavesTheListAtATenth) {
    tbTrackPiece& last = Piece(5);
    EXPECT_FLOAT_EQ(last.markerArrow->GetScale().x, 0.01f);
    // Each call adds 0.1 to the starting 0.01; from 0.41 the sum would be 0.51 and is held at 0.5.
    const std::vector<float> grown = {0.11f, 0.21f, 0.31f, 0.41f, 0.5f, 0.5f};
    for (const float scale : grown) {
        game->UpdateTrackSelection();
        EXPECT_NEAR(last.markerArrow->GetScale().x, scale, 1e-5f);
    }
    EXPECT_EQ(last.markerNormal->GetEnabled(), 0);
    EXPECT_NE(last.markerSelected->GetEnabled(), 0);
    EXPECT_NE(last.markerArrow->GetEnabled(), 0);
    SelectOnly(Piece(4));
    ASSERT_TRUE(LetGo(last));
    // Three steps of 0.1 down from 0.5 leave 0.2, still above the tenth at which the piece leaves
    // the list.
    for (int frame = 0; frame < 3; ++frame) {
        game->UpdateTrackSelection();
    }
    EXPECT_TRUE(LetGo(last));
    EXPECT_NEAR(last.markerArrow->GetScale().x, 0.2f, 1e-5f);
    // The markers have swapped back already, while the arrow is still shrinking and the piece is
    // still listed.
    EXPECT_NE(last.markerNormal->GetEnabled(), 0);
    EXPECT_EQ(last.markerSelected->GetEnabled(), 0);
    game->UpdateTrackSelection();
    game->UpdateTrackSelection();
    EXPECT_FALSE(LetGo(last));
    EXPECT_FLOAT_EQ(last.markerArrow->GetScale().x, 0.1f);
}

TEST_F(TrackEditingTest, ALockedPieceShowsItsLockedMarker) {
    tbTrackPiece& piece = Piece(3);
    SelectOnly(piece);
    piece.selectionState = 2;
    game->UpdateTrackSelection();
    EXPECT_EQ(piece.markerSelected->GetEnabled(), 0);
    EXPECT_NE(piece.markerLocked->GetEnabled(), 0);
}

TEST_F(TrackEditingTest, WithBothAxesAtZeroOrDuringARunNothingMoves) {
    SelectOnly(Piece(5));
    const pm::Vec3 before = Marker(Piece(5));
    // The first call has zero axes and no ride, the second a pushed axis during a ride; both are
    // held against the same starting position.
    game->UpdateTrackSelection();
    game->m_RideActive = true;
    state->Axes[0] = 1.0f;
    game->UpdateTrackSelection();
    EXPECT_EQ(Marker(Piece(5)).x, before.x);
    EXPECT_EQ(Marker(Piece(5)).z, before.z);
}

TEST_F(TrackEditingTest, TheFirstPieceNeverMoves) {
    SelectOnly(Piece(0));
    const pm::Vec3 before = Marker(Piece(0));
    state->Axes[0] = 1.0f;
    state->Axes[1] = 1.0f;
    game->UpdateTrackSelection();
    // With the button held the same axes ask for a change of height, so both ways of moving are
    // tried on the first piece.
    state->Buttons[9] = 1;
    game->UpdateTrackSelection();
    EXPECT_EQ(Marker(Piece(0)).x, before.x);
    EXPECT_EQ(Marker(Piece(0)).y, before.y);
    EXPECT_EQ(Marker(Piece(0)).z, before.z);
}

TEST_F(TrackEditingTest, LoweringStopsOnTheGroundAndLiftingTheLastNodeRetunesOnlyItsTangents) {
    tbTrackPiece& last = Piece(5);
    SelectOnly(last);
    state->Buttons[9] = 1;
    // Far more than the marker's height, so the drop has to be cut off at the ground.
    state->Axes[1] = -1000.0f;
    game->UpdateTrackSelection();
    const pm::Vec3 low = Marker(last);
    EXPECT_FLOAT_EQ(low.y, game->GetGroundHeight(low.x, low.y, low.z));
    state->Axes[1] = 30.0f;
    game->UpdateTrackSelection();
    const pm::Vec3 p = Marker(last);
    EXPECT_FLOAT_EQ(p.y, low.y + 30.0f);
    EXPECT_EQ(last.markerArrow->GetPosition().y, p.y);
    // The tangents follow the straight distance between this marker and the one before: 90 feet
    // apart would give 60 for each.
    const float d = pm::Length(p - Marker(Piece(4)));
    EXPECT_FLOAT_EQ(last.spline->GetNode(0)->GetOutTangentLength(), 2.0f * d / 3.0f);
    EXPECT_FLOAT_EQ(last.spline->GetNode(1)->GetInTangentLength(), 2.0f * d / 3.0f);
    EXPECT_FLOAT_EQ(Node(last, 1).y, p.y);
}

TEST_F(TrackEditingTest, MovingAnInnerNodeReshapesBothNeighboursWithoutRetuningTangents) {
    tbTrackPiece& inner = Piece(2);
    tbTrackPiece& next = Piece(3);
    SelectOnly(inner);
    const float tangent = inner.spline->GetNode(0)->GetOutTangentLength();
    // Taken before the move: a changed length shows that the next piece's curve was rebuilt, not
    // just its start node shifted.
    const float length = next.spline->GetLength();
    state->Buttons[9] = 1;
    state->Axes[1] = 10.0f;
    game->UpdateTrackSelection();
    const pm::Vec3 p = Marker(inner);
    EXPECT_FLOAT_EQ(Node(inner, 1).y, p.y);
    EXPECT_FLOAT_EQ(Node(next, 0).y, p.y);
    EXPECT_EQ(inner.spline->GetNode(0)->GetOutTangentLength(), tangent);
    EXPECT_NE(next.spline->GetLength(), length);
    // Sliding moves it across the ground plane of the view.
    state->Buttons[9] = 0;
    // Still at 10 from the lift; left so, it would add to the slide and spoil the 5 feet expected
    // below.
    state->Axes[1] = 0.0f;
    state->Axes[0] = 5.0f;
    game->UpdateTrackSelection();
    EXPECT_FLOAT_EQ(Marker(inner).y, p.y);
    // Only the distance is compared, since the direction of the slide depends on the view.
    EXPECT_NEAR(pm::Length(Marker(inner) - p), 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Node(next, 0).x, Marker(inner).x);
}

// The sample's supports stand on its grown piece: lifting the node it starts
// from lifts the track under them, and they follow, legs and all.
TEST_F(TrackEditingTest, ReshapingAPieceReseatsTheSupportsStandingOnIt) {
    ASSERT_GE(game->m_SupportPieceList.size(), 3u);
    // Index 3 below makes sure that this support rides the piece starting at the end node of piece
    // 2, the one lifted here.
    const Tamber::tbSupportPiece& support = *game->m_SupportPieceList[game->m_SupportPieceList.size() - 3];
    ASSERT_EQ(support.followSpline->GetSplineIndex(), 3);
    const pm::Vec3 marker = support.markerNormal->GetPosition();
    const pm::Vec3 top = support.fitted->cylinders.front()->startPoint;
    SelectOnly(Piece(2));
    state->Buttons[9] = 1;
    state->Axes[1] = 10.0f;
    game->UpdateTrackSelection();
    const pm::Vec3 moved = support.markerNormal->GetPosition();
    EXPECT_GT(moved.y, marker.y + 1.0f);
    // The far end of the piece stays where it was, so a support between the ends rises by only
    // part of the 10 feet.
    EXPECT_LT(moved.y, marker.y + 10.0f);
    // The primitive stands 4.2 below the marker again and is built there.
    const pm::Vec3 raised = support.fitted->cylinders.front()->startPoint;
    // The lifted start tilts the track, so the 4.2 is measured along the marker's own up and can
    // shift x and z too.
    const pm::Vec3 origin = moved - support.markerNormal->GetUp() * 4.2f;
    EXPECT_GT(raised.y, top.y + 1.0f);
    EXPECT_NEAR(raised.x, origin.x, 1e-3f);
    EXPECT_NEAR(raised.y, origin.y, 1e-3f);
    EXPECT_NEAR(raised.z, origin.z, 1e-3f);
}

}  // namespace
