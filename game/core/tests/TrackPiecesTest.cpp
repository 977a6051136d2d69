/*
 * Starts real games in different modes and checks the track they hold: where the opening pieces
 * lie, how AddTrackPiece lays, checks and selects a piece, and how AppendTrackPiece grows one
 * behind a moving glider node. The first fixture owns one session at a time, and Start has to run
 * before Root or any game access. The second fixture puts a glider at the track's end and moves it
 * frame by frame. Tests read results back through spline nodes, spline steps, markers and the
 * game's piece lists. The track length in the global report is forced by some tests and set back
 * to 0 afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/core/Node/INode.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/track/tests/TrackTestSupport.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
using Tamber::tbTrackPiece;
namespace pm = platform::math;

constexpr float kPi = std::numbers::pi_v<float>;

pm::Vec3 NodePosition(const tbTrackPiece& piece, int node) {
    return piece.spline->GetNode(node)->GetPosition();
}
pm::Vec3 NodeRotation(const tbTrackPiece& piece, int node) {
    return piece.spline->GetNode(node)->GetNodeRotation();
}

// Each game gets a session of its own, as the application resets the root
// between two games.
class TrackPiecesTest : public ::testing::Test {
protected:
    tbGame* Start(const wchar_t* mode) {
        // The old session has to be gone before the new one is built. Assigning the make_unique
        // result alone would construct the second session while the first still lives.
        m_Session.reset();
        m_Session = std::make_unique<Tamber::Testing::tbGameSession>();
        return m_Session->StartGame(L"Level1", mode);
    }
    // Valid only after Start, since the session pointer is null until then.
    Tamber::Tamber* Root() const { return m_Session->Root(); }

private:
    std::unique_ptr<Tamber::Testing::tbGameSession> m_Session;
};

// The West opening lies at (59.632, 82.5, 48.016) facing -x (yaw 3 pi / 2):
// the straight laid behind it without a placement ends 100 feet further
// along -x.
TEST_F(TrackPiecesTest, APieceWithoutAPlacementContinuesTheTracksEnd) {
    tbGame* game = Start(L"Campaign");
    ASSERT_EQ(game->m_TrackPieceList.size(), 2u);
    EXPECT_EQ(game->m_SelectedTrackPiece, 1);
    const tbTrackPiece& west = *game->m_TrackPieceList[0];
    const tbTrackPiece& west2 = *game->m_TrackPieceList[1];
    EXPECT_EQ(game->m_OpeningPieces[tbGame::kOpeningWest].get(), &west);
    // A node's position is its absolute place. This piece runs 84 feet from x = 143.632 to 59.632,
    // and the next starts at that same end and runs 100 feet to x = -40.368.
    EXPECT_TRUE(NearVector(NodePosition(west, 0), {143.632f, 82.5f, 48.016f}, 1e-3f));
    EXPECT_TRUE(NearVector(NodePosition(west, 1), {59.632f, 82.5f, 48.016f}, 1e-3f));
    EXPECT_TRUE(NearVector(NodePosition(west2, 0), {59.632f, 82.5f, 48.016f}, 1e-3f));
    EXPECT_TRUE(NearVector(NodePosition(west2, 1), {-40.368f, 82.5f, 48.016f}, 1e-3f));
    // The x component of a rotation is the yaw, so the straight keeps the heading of the piece
    // before it.
    EXPECT_FLOAT_EQ(NodeRotation(west2, 1).x, 1.5f * kPi);
    EXPECT_EQ(west2.spline->GetName(), L"Track Piece Opening West2 Segement 0 Spline");
    EXPECT_EQ(west2.markerArrow->GetName(), L"Track Piece Opening West2 Segement 0 NodeArrow");
    // The campaign game also holds a link buffer piece outside the track list, built but with its
    // loft disabled. The editor game in the next test has none.
    ASSERT_NE(game->m_LinkBufferPiece, nullptr);
    EXPECT_EQ(game->m_LinkBufferPiece->styleIndex, 3);
    EXPECT_EQ(game->m_LinkBufferPiece->loftInstance->GetEnabled(), 0);
}

TEST_F(TrackPiecesTest, TheEditorOpensWithTheWestPieceAlone) {
    tbGame* game = Start(L"Editor");
    ASSERT_EQ(game->m_TrackPieceList.size(), 1u);
    EXPECT_EQ(game->m_OpeningPieces[tbGame::kOpeningWest].get(), game->m_TrackPieceList[0]);
    EXPECT_EQ(game->m_LinkBufferPiece, nullptr);
    // The editor shows the selected marker and the arrow of a new piece.
    EXPECT_EQ(game->m_TrackPieceList[0]->markerSelected->GetEnabled(), 1);
    EXPECT_EQ(game->m_TrackPieceList[0]->markerNormal->GetEnabled(), 0);
}

// The loop laid at a pitched, rolled place: its two segments meet, both take
// the place's yaw and pitch, and only the first node takes its roll.
TEST_F(TrackPiecesTest, EverySegmentOfAPresetStandsInTheFrameOfThePiecesStart) {
    tbGame* game = Start(L"Campaign");
    // The second vector is yaw, pitch and roll, so the piece's start is turned by 0.25, pitched by
    // -0.5 and rolled by 0.3.
    const tbPlacement place({0.0f, 300.0f, 0.0f}, {0.25f, -0.5f, 0.3f}, {1.0f, 1.0f, 1.0f});
    // Preset 13 adds two segments in one call, taking the list from 2 to 4, and the call returns
    // the last of them. The first has to be fetched from the list.
    tbTrackPiece* last = game->AddTrackPiece(L"Loop", 13, 0, false, &place, false);
    ASSERT_EQ(game->m_TrackPieceList.size(), 4u);
    ASSERT_EQ(last, game->m_TrackPieceList[3]);
    tbTrackPiece* firstPiece = game->m_TrackPieceList[2];
    const tbTrackPiece& first = *firstPiece;
    EXPECT_TRUE(NearVector(NodePosition(*last, 0), NodePosition(first, 1), 1e-4f));
    EXPECT_TRUE(NearVector(NodePosition(first, 0), {0.0f, 300.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(NearVector(NodeRotation(first, 0), {0.25f, -0.5f, 0.3f}, 1e-6f));
    // The shared node adds its own half turn to the place's yaw, 3.14159 + 0.25, and keeps the
    // pitch. Its roll is the preset's 3.14159 without the place's 0.3.
    EXPECT_TRUE(NearVector(NodeRotation(first, 1), {3.14159f + 0.25f, -0.5f, 3.14159f}, 1e-5f));
    EXPECT_TRUE(NearVector(NodeRotation(*last, 0), {3.14159f + 0.25f, -0.5f, 3.14159f}, 1e-5f));
    EXPECT_TRUE(NearVector(NodeRotation(*last, 1), {0.25f, -0.5f, 0.0f}, 1e-6f));
    // The first segment replaced the selection, the second joined it.
    EXPECT_EQ(game->m_SelectTrackPieceList, (std::vector<tbTrackPiece*>{firstPiece, last}));
    EXPECT_EQ(game->m_SelectedTrackPiece, 3);
}

TEST_F(TrackPiecesTest, TheDropTurnIsMirroredInRacingAndTheEditorOnly) {
    const tbPlacement place({0.0f, 500.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f});
    // Racing also raises the shape by 10 feet.
    struct Case {
        const wchar_t* mode;
        bool mirrored;
        float lift;
    };
    for (const Case c : {Case{L"Campaign", false, 0.0f}, Case{L"Racing", true, 10.0f},
                         Case{L"FreeRide", false, 0.0f}, Case{L"Editor", true, 0.0f}}) {
        tbGame* game = Start(c.mode);
        // The returned piece is the preset's last segment, so its node 0 is the joint in the
        // middle of the shape and not the placement itself.
        const tbTrackPiece* piece = game->AddTrackPiece(L"Drop", 21, 0, false, &place, false);
        ASSERT_NE(piece, nullptr);
        const pm::Vec3 middle = NodePosition(*piece, 0);
        const pm::Vec3 end = NodePosition(*piece, 1);
        if (c.mirrored) {
            // Measured from the start height of 500, the mirrored joint lies 40 feet down and the
            // end 100 feet down. Racing therefore expects 470 and 410, the editor 460 and 400.
            EXPECT_TRUE(NearVector(middle, {-75.0f, 460.0f + c.lift, 50.0f}, 1e-3f))
                << "mirrored " << c.mirrored;
            EXPECT_TRUE(NearVector(end, {-100.0f, 400.0f + c.lift, -70.0f}, 1e-3f));
            EXPECT_FLOAT_EQ(NodeRotation(*piece, 0).x, 4.1015f);
        } else {
            // The plain shape differs in more than the sign of x and yaw: its joint lies 70 feet
            // above the start and its end 10 feet above, both 110 feet higher than in the editor.
            EXPECT_TRUE(NearVector(middle, {75.0f, 570.0f, 50.0f}, 1e-3f)) << "mirrored " << c.mirrored;
            EXPECT_TRUE(NearVector(end, {100.0f, 510.0f, -70.0f}, 1e-3f));
            EXPECT_FLOAT_EQ(NodeRotation(*piece, 0).x, -4.1015f);
        }
    }
}

TEST_F(TrackPiecesTest, ANodeBelowTheGroundIsLiftedToItWithItsMarker) {
    tbGame* game = Start(L"Campaign");
    const tbPlacement low({0.0f, 10.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f});
    const tbTrackPiece* piece = game->AddTrackPiece(L"Low", 1, 0, false, &low, false);
    // Both nodes were asked for at height 10 and come back at 60, with x and z unchanged. With no
    // rotation the straight runs 100 feet along +z.
    EXPECT_TRUE(SameVector(NodePosition(*piece, 0), {0.0f, 60.0f, 0.0f}));
    EXPECT_TRUE(SameVector(NodePosition(*piece, 1), {0.0f, 60.0f, 100.0f}));
    EXPECT_TRUE(SameVector(piece->markerNormal->GetPosition(), {0.0f, 60.0f, 100.0f}));
    EXPECT_TRUE(SameVector(piece->markerArrow->GetPosition(), {0.0f, 60.0f, 100.0f}));
}

// The editor's limit refuses a checked piece once the track is as long as
// the limit; the riding modes lay on.
TEST_F(TrackPiecesTest, TheTrackLimitRefusesACheckedPieceInTheEditorOnly) {
    struct Case {
        const wchar_t* mode;
        int length;
        bool built;
    };
    // The limit takes effect on equality: 10000 is refused and 9999 still builds. The campaign
    // builds even at three times the limit.
    for (const Case c :
         {Case{L"Editor", 10000, false}, Case{L"Editor", 9999, true}, Case{L"Campaign", 30000, true}}) {
        tbGame* game = Start(c.mode);
        const std::size_t before = game->m_TrackPieceList.size();
        Tamber::g_Report.TrackLength = c.length;
        // The fourth argument asks for the limit check, and a null placement continues the track's
        // end. A refusal shows as a null result and an unchanged list.
        const tbTrackPiece* piece = game->AddTrackPiece(L"Checked", 1, 0, true, nullptr, false);
        EXPECT_EQ(piece != nullptr, c.built) << c.length;
        EXPECT_EQ(game->m_TrackPieceList.size(), before + (c.built ? 1 : 0)) << c.length;
        // The report is a global, so the forced length is put back before the next game starts.
        Tamber::g_Report.TrackLength = 0;
    }
}

TEST_F(TrackPiecesTest, RemovingTheLastPieceSelectsTheOneBeforeAndKeepsAnObjectivesPiece) {
    tbGame* game = Start(L"Campaign");
    tbTrackPiece* laid = game->AddTrackPiece(L"Laid", 1, 0, false, nullptr, false);
    // The last argument marks the piece as an objective's. Removing it takes it off the track
    // without deleting it, which is why its flag can be read afterwards and the test deletes it at
    // the end.
    tbTrackPiece* kept = game->AddTrackPiece(L"Kept", 1, 0, false, nullptr, true);
    ASSERT_EQ(game->m_TrackPieceList.size(), 4u);
    game->RemoveLastTrackPiece();
    EXPECT_EQ(game->m_TrackPieceList.back(), laid);
    EXPECT_EQ(kept->objectivePiece, true);
    game->RemoveLastTrackPiece();
    ASSERT_EQ(game->m_TrackPieceList.size(), 2u);
    EXPECT_EQ(game->m_SelectTrackPieceList, (std::vector<tbTrackPiece*>{game->m_TrackPieceList[1]}));
    EXPECT_EQ(game->m_SelectedTrackPiece, 1);
    // The support follower's splines shrink along with the track, one for each of the two pieces
    // left.
    EXPECT_EQ(game->m_SupportPlacementFollower->GetSplines().size(), 2u);
    // The opening pieces leave the track but stay built: their array owns
    // them and deletes them at teardown.
    game->RemoveLastTrackPiece();
    // This second call finds a single piece and leaves it, so the track never drops below one.
    game->RemoveLastTrackPiece();
    ASSERT_EQ(game->m_TrackPieceList.size(), 1u);
    EXPECT_NE(game->m_OpeningPieces[tbGame::kOpeningDirections + tbGame::kOpeningWest], nullptr);
    delete kept;
    Root()->Update();
}

// The growing piece under a glider moving `speed` feet a frame, from the end
// of the opening pair along -x.
class TrackGrowthTest : public TrackPiecesTest {
protected:
    // Call it after each Start, because the node is created on that session's root.
    void Fly(tbGame* game) {
        head = Root()->CreateNode(L"Test Glider");
        const tbTrackPiece& end = *game->m_TrackPieceList.back();
        start = NodePosition(end, 1);
        head->SetPosition(start);
        head->SetDirection({-1.0f, 0.0f, 0.0f});
        head->SetUp({0.0f, 1.0f, 0.0f});
        game->m_GliderNode = head;
        game->m_TrainFlying = true;
        // A growth step of 100 means the current piece is full, so the first AppendTrackPiece
        // begins a new one instead of extending the opening piece.
        game->m_GrowthStep = 100;
        game->m_LastGrowthPoint = start;
    }
    // The glider is moved before the track grows, as the step is taken from its present position.
    // The distance adds up across calls, so a second call flies on from where the first stopped.
    void Frames(tbGame* game, float speed, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            travelled += speed;
            head->SetPosition({start.x - travelled, start.y, start.z});
            game->AppendTrackPiece();
        }
    }

    Tamber::tbINode* head = nullptr;
    pm::Vec3 start;
    float travelled = 0.0f;
};

TEST_F(TrackGrowthTest, AStepIsWrittenAfterMoreThanAFootAndAPieceEveryHundredSteps) {
    struct Case {
        float speed;
        int growthAfterNineFrames;
    };
    // A new piece starts counting at 1 and each written step adds one. At 0.5 feet a frame the
    // distance passes one foot on frames 3, 6 and 9, giving 1 + 3 = 4. At 1.5 or 40 feet each
    // frame writes one step, giving 1 + 9 = 10.
    for (const Case c : {Case{0.5f, 4}, Case{1.5f, 10}, Case{40.0f, 10}}) {
        tbGame* game = Start(L"Campaign");
        Fly(game);
        // The fixture outlives the loop's games, so the distance of the previous case has to be
        // cleared.
        travelled = 0.0f;
        Frames(game, c.speed, 9);
        ASSERT_EQ(game->m_TrackPieceList.size(), 3u);
        EXPECT_EQ(game->m_GrowthStep, c.growthAfterNineFrames) << c.speed;
        const tbTrackPiece& growing = *game->m_TrackPieceList.back();
        EXPECT_EQ(growing.presetIndex, 2);
        EXPECT_TRUE(NearVector(growing.spline->GetStep(0)->position, start, 1e-3f));
        // The step at the growth index is the open end of the piece and stands where the glider is
        // after the last frame.
        EXPECT_TRUE(NearVector(growing.spline->GetStep(game->m_GrowthStep)->position,
                               {start.x - travelled, start.y, start.z}, 1e-3f));
    }
}

TEST_F(TrackGrowthTest, TheNextPieceStartsAtTheFinishedPiecesLastStep) {
    tbGame* game = Start(L"Campaign");
    Fly(game);
    // Counting from 1, 99 writing frames bring the step to 100 and fill the piece without starting
    // another. Step 99 then lies 99 * 40 = 3960 feet along.
    Frames(game, 40.0f, 99);
    ASSERT_EQ(game->m_GrowthStep, 100);
    const tbTrackPiece& finished = *game->m_TrackPieceList.back();
    const pm::Vec3 lastStep = finished.spline->GetStep(99)->position;
    EXPECT_TRUE(NearVector(lastStep, {start.x - 99 * 40.0f, start.y, start.z}, 1e-2f));
    EXPECT_TRUE(NearVector(finished.markerNormal->GetPosition(), lastStep, 1e-3f));
    EXPECT_TRUE(NearVector(NodePosition(finished, 1), lastStep, 1e-3f));
    Frames(game, 40.0f, 1);
    ASSERT_EQ(game->m_TrackPieceList.size(), 4u);
    // The new piece starts at 3960 feet, where the old one ended, although the glider is already
    // at 4000. Starting at the glider would leave a gap.
    EXPECT_TRUE(NearVector(game->m_TrackPieceList.back()->spline->GetStep(0)->position, lastStep, 1e-3f));
    // The counter numbers grown pieces and leaves out the two opening ones, so it reads 2 while
    // the list holds 4.
    EXPECT_EQ(game->m_TrackPieceCounter, 2);
    EXPECT_EQ(game->m_TrackPieceList.back()->spline->GetName(), L"Track Piece 2 Segement 0 Spline");
}

// At the editor's limit no piece starts and the finished one stays as it was.
TEST_F(TrackGrowthTest, ARefusedPieceLeavesTheFinishedOneIntact) {
    tbGame* game = Start(L"Editor");
    Fly(game);
    Frames(game, 40.0f, 99);
    ASSERT_EQ(game->m_GrowthStep, 100);
    const std::size_t pieces = game->m_TrackPieceList.size();
    const tbTrackPiece& finished = *game->m_TrackPieceList.back();
    const float length = finished.spline->GetLength();
    const pm::Vec3 lastStep = finished.spline->GetStep(99)->position;
    // The length is forced only once the piece is full, so that the piece itself could still
    // begin. The limit is compared with the track's length, not with the number of pieces.
    Tamber::g_Report.TrackLength = Tamber::g_MaxTrackPieces;
    // Several frames show that repeated refusals neither move the last steps nor advance the step
    // count past 100.
    Frames(game, 40.0f, 3);
    Tamber::g_Report.TrackLength = 0;
    EXPECT_EQ(game->m_TrackPieceList.size(), pieces);
    EXPECT_EQ(game->m_GrowthStep, 100);
    EXPECT_EQ(finished.spline->GetLength(), length);
    EXPECT_TRUE(SameVector(finished.spline->GetStep(99)->position, lastStep));
    EXPECT_TRUE(SameVector(finished.spline->GetStep(100)->position, lastStep));
}

}  // namespace
