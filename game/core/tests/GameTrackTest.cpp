/*
 * Checks the game's bookkeeping of its track: which records teardown deletes and in what order,
 * how splines reach the placement follower, how the track length is reported and how high the
 * ground is. The tests put pieces of their own into the game's lists and then call one step
 * directly or delete the game. The track list holds plain pointers and teardown deletes the laid
 * pieces it finds there. A test that owns its pieces through unique_ptr therefore empties the list
 * before it ends, while the session and its game are still alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace {

using Tamber::tbGame;

// A track piece or preset that writes its deletion into a log.
template <class Record>
class Logged : public Record {
public:
    Logged(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}
    // The override needs a virtual destructor in the record, and that is what lets a delete
    // through a base pointer reach this line.
    ~Logged() override { m_Log.push_back(m_Name); }
    Logged(const Logged&) = delete;
    Logged& operator=(const Logged&) = delete;

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};
using LoggedPiece = Logged<Tamber::tbTrackPiece>;

class GameTrackTest : public ::testing::Test {
protected:
    // Hands out a bare pointer. The piece must go into one of the game's owners or its track list,
    // where teardown deletes it.
    Tamber::tbTrackPiece* Piece(const std::string& name) { return new LoggedPiece(name, log); }

    // Declared before the session, so that pieces deleted while the session shuts down can still
    // write here.
    std::vector<std::string> log;
    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
};

TEST_F(GameTrackTest, TeardownDeletesEveryRecordOnceTheOpeningPiecesLastAndKeepsTheObjectivesPieces) {
    // Lives on the stack, so teardown must not delete it; the flag set next marks it as one to
    // leave alone. Its own log entry comes at the end of the test, after the comparison.
    LoggedPiece kept("objective", log);
    kept.objectivePiece = true;
    game->m_LinkBufferPiece.reset(Piece("buffer"));
    game->m_OpeningPieces[tbGame::kOpeningNorth].reset(Piece("north"));
    game->m_OpeningPieces[tbGame::kOpeningWest].reset(Piece("west"));
    game->m_OpeningPieces[tbGame::kOpeningDirections + tbGame::kOpeningWest].reset(Piece("west2"));
    // The two west pieces stand both here and in their owner, so a teardown that deleted from each
    // place would delete them twice.
    game->m_TrackPieceList = {game->m_OpeningPieces[tbGame::kOpeningWest].get(),
                              game->m_OpeningPieces[tbGame::kOpeningDirections + tbGame::kOpeningWest].get(),
                              Piece("laid 1"), &kept, Piece("laid 2")};
    // A third place that repeats a pointer: "laid 2" is selected as well as laid, and must still
    // be deleted once.
    game->m_SelectTrackPieceList = {game->m_TrackPieceList.back()};
    game->m_TrackPresetList.push_back(std::make_unique<Logged<Tamber::tbTrackPreset>>("preset 0", log));
    game->m_TrackPresetList.push_back(std::make_unique<Logged<Tamber::tbTrackPreset>>("preset 1", log));

    session.Root()->SetPaused(true);
    session.Root()->DeleteProcess(game, 0);
    // The laid pieces go in list order, passing over the west pieces and the objective's. The
    // opening pieces follow in the order of their slots, then the presets.
    EXPECT_EQ(log, (std::vector<std::string>{"buffer", "laid 1", "laid 2", "north", "west", "west2",
                                             "preset 0", "preset 1"}));
    // The pause was set before the deletion, so the game's teardown has to withdraw it.
    EXPECT_FALSE(session.Root()->IsPauseRequested());
}

TEST_F(GameTrackTest, TheSplinesOfTheBuiltTrackGoToThePlacementFollowerInRidingOrder) {
    Tamber::tbISplineManager* splines = Tamber::tbSplineManager::GetInstance();
    std::vector<Tamber::tbISpline*> made;
    std::vector<std::unique_ptr<Tamber::tbTrackPiece>> pieces;
    for (int i = 0; i < 3; ++i) {
        made.push_back(
            splines->CreateSpline(L"Piece " + std::to_wstring(i) + L" Spline", {}, {}, 0, nullptr));
        pieces.push_back(std::make_unique<Tamber::tbTrackPiece>());
        pieces.back()->spline = made.back();
    }
    game->m_SupportPlacementFollower =
        splines->CreateFollowSpline(L"Follower", {}, {}, 0, 0.0f, 0.0f, 0, nullptr);
    // Deliberately not the order of creation, so a follower filled in that order would fail.
    game->m_TrackPieceList = {pieces[2].get(), pieces[0].get(), pieces[1].get()};
    game->HandOverTrackSplines();
    EXPECT_EQ(game->m_SupportPlacementFollower->GetSplines(),
              (std::vector<Tamber::tbISpline*>{made[2], made[0], made[1]}));
    // The pieces are destroyed at the end of this test, before the game, which must not find them
    // in its list.
    game->m_TrackPieceList.clear();
}

TEST_F(GameTrackTest, TheTutorialStepTakesTheTrackLengthInWholeFeet) {
    Tamber::tbISplineManager* splines = Tamber::tbSplineManager::GetInstance();
    std::vector<std::unique_ptr<Tamber::tbTrackPiece>> pieces;
    // Only the test's pieces count: the opening pair leaves the track.
    game->m_TrackPieceList.clear();
    for (const float length : {100.75f, 0.5f, 49.5f}) {
        pieces.push_back(std::make_unique<Tamber::tbTrackPiece>());
        pieces.back()->spline = splines->CreateSpline(L"Piece " + std::to_wstring(pieces.size()) + L" Spline",
                                                      {}, {}, 0, nullptr);
        pieces.back()->spline->SetLength(length);
        game->m_TrackPieceList.push_back(pieces.back().get());
    }
    game->UpdateTutorialPrompts();
    // 100.75 + 0.5 + 49.5 is 150.75, cut to 150. Cutting each piece first would give 100 + 0 + 49
    // = 149, so the sum has to be taken before the cut.
    EXPECT_EQ(Tamber::g_Report.TrackLength, 150);
    game->m_TrackPieceList.pop_back();
    game->UpdateTutorialPrompts();
    // The length is summed afresh at each step: without the last piece it is 101.25, cut to 101.
    EXPECT_EQ(Tamber::g_Report.TrackLength, 101);
    game->m_TrackPieceList.clear();
}

// Ground where x is below 100, none beyond.
class HalfTerrain final : public Tamber::Terrain::tbITerrain {
public:
    int CreateInstance(const platform::math::Vec3&, const platform::math::Vec3&,
                       std::vector<Tamber::tbInstance*>&) override {
        return 1;
    }
    int GetInstanceCount() const override { return 0; }
    Tamber::tbInstance* GetInstance(int) const override { return nullptr; }
    Tamber::tbPickResult& IntersectRay(Tamber::tbPickResult& result, const Tamber::tbPickRay&) override {
        return result;
    }
    // The return value tells whether there is ground. Heights rise with z, so that a caller
    // passing the wrong coordinate gets a wrong height.
    int GetHeight(float& height, float& slope, float x, float z) const override {
        if (x >= 100.0f) {
            height = 0.0f;
            return 0;
        }
        height = 20.0f + z;
        slope = 0.0f;
        return 1;
    }
    int GetGroupCount() const override { return 0; }
    const Tamber::Terrain::tbITerrainGroup* GetGroup(int) const override { return nullptr; }
    int SetActive(int) override { return 1; }
    int IsActive() const override { return 1; }
    int Unload() override { return 0; }
};

TEST_F(GameTrackTest, TheGroundIsFlatAtSixtyWithoutTerrainAndFiveAboveATerrainWhereItHasOne) {
    EXPECT_EQ(game->GetGroundHeight(-5000.0f, 1000.0f, 123.0f), 60.0f);
    HalfTerrain terrain;
    game->m_Terrain = &terrain;
    // 20 + 3 is 23, and 5 more makes 28. The next line gives 20 - 20 + 5 = 5, and the middle
    // argument, 1000 or -1000, makes no difference.
    EXPECT_EQ(game->GetGroundHeight(10.0f, 1000.0f, 3.0f), 28.0f);
    EXPECT_EQ(game->GetGroundHeight(10.0f, -1000.0f, -20.0f), 5.0f);
    // x = 100 is the first place without ground. The terrain writes a height of 0 there, so -1
    // shows that its return value was heeded.
    EXPECT_EQ(game->GetGroundHeight(100.0f, 0.0f, 3.0f), -1.0f);
    // The terrain is a local and the game outlives it, so the pointer must not stay behind.
    game->m_Terrain = nullptr;
}

}  // namespace
