/*
 * Loads stored track images into a running editor game and checks the pieces, supports, circuit,
 * names and train ride that result. An image gets in by one of two ways: a request left in the
 * game's Workshop fields, which the next frame picks up, or a direct call of BuildTrackImage with
 * an image made in memory. A load adds to the track already there, so the tests note the sizes
 * first and count from them. Requests that must be refused are checked by the sizes and flags
 * staying as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/core/Element/Instance.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/trackimage/TrackImageFile/TrackImageFile.h"
#include "game/trackimage/tests/TrackImageSamples.h"
#include "platform/os/Files.h"

namespace {

namespace fs = std::filesystem;
namespace pm = platform::math;
using Tamber::tbGame;

// Games in the editor, the mode the Workshop's tracks are edited in.
class PrebuiltTrackTest : public ::testing::Test {
protected:
    // A global that outlives the game. A load sets it to 1, so without the reset one test would
    // pass it on to the next.
    void SetUp() override { Tamber::g_SuppressScoring = 0; }
    void TearDown() override { Tamber::g_SuppressScoring = 0; }

    void RunFrames(int frames) const {
        for (int i = 0; i < frames; ++i) {
            session.Root()->Update();
            session.Root()->Render();
        }
    }
    // The entry of the data set's sample, as the Workshop page selects it.
    int SampleEntry() const {
        // Searched by name because the position depends on what else the list holds. -1 means the
        // sample is not there.
        for (std::size_t i = 0; i < game->m_WorkshopEntryList.size(); ++i) {
            if (game->m_WorkshopEntryList[i].name == L"Sample.wcr") {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Every name the game's track and supports carry.
    std::vector<std::wstring> Names() const {
        // Four names for each piece and three for each support, put in one list so that a clash
        // between different kinds of object shows too.
        std::vector<std::wstring> names;
        for (const Tamber::tbTrackPiece* piece : game->m_TrackPieceList) {
            names.push_back(piece->spline->GetName());
            names.push_back(piece->loftInstance->GetName());
            names.push_back(piece->markerNormal->GetName());
            names.push_back(piece->markerArrow->GetName());
        }
        for (const std::unique_ptr<Tamber::tbSupportPiece>& support : game->m_SupportPieceList) {
            names.push_back(support->instance->GetName());
            names.push_back(support->markerNormal->GetName());
            names.push_back(support->markerLocked->GetName());
        }
        return names;
    }

    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Editor");
};

TEST_F(PrebuiltTrackTest, TheSampleLoadsAsAClosedCircuitWithItsGrownPieceAndSupportsAndRidesUnscored) {
    const std::size_t pieces = game->m_TrackPieceList.size();
    const std::size_t supports = game->m_SupportPieceList.size();
    // Stops here when the sample is missing, since -1 as the selected entry would make the later
    // counts fail without saying why.
    ASSERT_GE(SampleEntry(), 0);
    // The entry and the path together form the request; the test of refused requests shows that a
    // path without a selected entry builds nothing.
    game->m_SelectedWorkshopEntry = SampleEntry();
    game->m_WorkshopTrackPath = L"Sample.wcr";
    RunFrames(1);
    // An emptied path means that the request was consumed, so later frames do not load the image
    // again.
    EXPECT_TRUE(game->m_WorkshopTrackPath.empty());
    // An ASSERT, because the lines below index the pieces up to pieces + 4.
    ASSERT_EQ(game->m_TrackPieceList.size(), pieces + 5);
    EXPECT_EQ(game->m_SupportPieceList.size(), supports + 3);
    EXPECT_TRUE(game->m_CircuitClosed);
    EXPECT_TRUE(game->m_PrebuiltTrackLoaded);
    EXPECT_EQ(Tamber::g_SuppressScoring, 1);
    EXPECT_EQ(game->m_SelectedTrackPiece, static_cast<int>(pieces + 4));
    // The grown piece keeps its stored steps: it ends where its 100th step does.
    const Tamber::tbTrackPiece& grown = *game->m_TrackPieceList[pieces + 2];
    EXPECT_EQ(grown.presetIndex, Tamber::kFreeFormPreset);
    // Steps count from 0, so number 99 is the hundredth and last.
    EXPECT_FLOAT_EQ(grown.spline->GetLength(), grown.spline->GetStep(99)->distance);
    EXPECT_NEAR(grown.spline->GetLength(), 84.0f, 0.5f);
    // The circuit ends where the opening piece starts.
    const Tamber::tbISpline& last = *game->m_TrackPieceList.back()->spline;
    const pm::Vec3 end = last.GetNode(last.GetNodeCount() - 1)->GetPosition();
    const pm::Vec3 start = game->m_TrackPieceList.front()->spline->GetNode(0)->GetPosition();
    // Compared in x and z, with a thousandth of a foot left for rounding.
    EXPECT_NEAR(end.x, start.x, 1e-3f);
    EXPECT_NEAR(end.z, start.z, 1e-3f);
    // The train rides every loaded piece, runs off the last one onto the
    // opening piece and stops at the station there, in one piece, and
    // nothing scores.
    const int lastIndex = static_cast<int>(game->m_TrackPieceList.size()) - 1;
    const Tamber::tbTrain& train = *game->m_TrainList.front();
    const Tamber::tbIFollowSpline& follower = *train.follower;
    // The follower must loop, or the train would end its ride at the last piece instead of running
    // on to piece 0.
    EXPECT_TRUE(follower.IsLooping());
    std::set<int> ridden;
    bool wrapped = false;
    int previous = follower.GetSplineIndex();
    // The frame limit keeps a train that never stops from hanging the test. States are compared by
    // their order: kTrainStopped or a later one ends the loop, and a crash state fails the ASSERT
    // inside it.
    for (int frame = 0; frame < 1500 && train.state < Tamber::kTrainStopped; ++frame) {
        RunFrames(1);
        // Being on piece 0 proves nothing by itself; the step from the last index straight to 0 is
        // what shows that the train went round.
        wrapped = wrapped || (previous == lastIndex && follower.GetSplineIndex() == 0);
        previous = follower.GetSplineIndex();
        ridden.insert(previous);
        ASSERT_LT(train.state, Tamber::kTrainCrashRequested);
    }
    // The set holds each index once however many frames were spent on it, so equal sizes mean that
    // no piece was skipped.
    EXPECT_EQ(ridden.size(), game->m_TrackPieceList.size());
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(train.state, Tamber::kTrainStopped);
    EXPECT_EQ(follower.GetSplineIndex(), 0);
    EXPECT_FLOAT_EQ(follower.GetDistance(), 77.0f);
    EXPECT_FALSE(follower.HasReachedEnd());
    EXPECT_EQ(Tamber::g_Report.Score, 0);
}

// An open image laid after a closed circuit opens that circuit first: the
// image keeps its own end, and the train no longer runs round.
TEST_F(PrebuiltTrackTest, AnOpenImageAfterAClosedOneKeepsItsEndAndStopsTheTrainGoingRound) {
    game->m_SelectedWorkshopEntry = SampleEntry();
    game->m_WorkshopTrackPath = L"Sample.wcr";
    // Loads the closed sample first, so that the image built below has a circuit to open.
    RunFrames(1);
    ASSERT_TRUE(game->m_CircuitClosed);
    Tamber::tbTrackImage image = trackimage_test::MakeSampleImage();
    image.circuitClosed = false;
    game->BuildTrackImage(image);
    EXPECT_FALSE(game->m_CircuitClosed);
    EXPECT_FALSE(game->m_TrainList.front()->follower->IsLooping());
    const Tamber::tbISpline& last = *game->m_TrackPieceList.back()->spline;
    // The stored end lies at z = 84 + 99 = 183. Closing the circuit would have moved it to the
    // track's start.
    EXPECT_FLOAT_EQ(last.GetNode(last.GetNodeCount() - 1)->GetPosition().z, 84.0f + 99.0f);
    EXPECT_FLOAT_EQ(last.GetLength(), 99.0f);
}

TEST_F(PrebuiltTrackTest, TwoRequestsInOneFrameLoadOneImageAFrameUnderNamesOfTheirOwn) {
    const std::size_t pieces = game->m_TrackPieceList.size();
    game->m_SelectedWorkshopEntry = SampleEntry();
    // A second request by number beside the one by path. The frame serves the number first and
    // sets it back to -1, while the path waits for the next frame.
    game->m_WorkshopTrackNumber = 7;
    game->m_WorkshopTrackPath = L"Sample.wcr";
    RunFrames(1);
    EXPECT_EQ(game->m_TrackPieceList.size(), pieces + 5);
    EXPECT_EQ(game->m_WorkshopTrackNumber, -1);
    EXPECT_FALSE(game->m_WorkshopTrackPath.empty());
    RunFrames(1);
    EXPECT_EQ(game->m_TrackPieceList.size(), pieces + 10);
    EXPECT_TRUE(game->m_WorkshopTrackPath.empty());
    const std::vector<std::wstring> names = Names();
    // A set drops duplicates, so equal sizes mean that no two objects share a name after both
    // loads.
    EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()).size(), names.size());
    for (std::size_t i = pieces; i < game->m_TrackPieceList.size(); ++i) {
        // Two nodes in each show that neither load put its nodes on a spline of the other.
        EXPECT_EQ(game->m_TrackPieceList[i]->spline->GetNodeCount(), 2);
    }
}

// A new run on the same level takes the image's track off down to the
// editor's opening piece and lets the look-ahead see the level again.
TEST_F(PrebuiltTrackTest, ANewRunClearsTheLoadedImage) {
    const std::size_t pieces = game->m_TrackPieceList.size();
    game->m_SelectedWorkshopEntry = SampleEntry();
    game->m_WorkshopTrackPath = L"Sample.wcr";
    RunFrames(1);
    ASSERT_TRUE(game->m_PrebuiltTrackLoaded);
    // Makes sure that there is something to clear, as the count of 1 below would otherwise prove
    // little.
    ASSERT_GT(game->m_TrackPieceList.size(), pieces);
    game->ClearZiruzur();
    EXPECT_FALSE(game->m_PrebuiltTrackLoaded);
    EXPECT_FALSE(game->m_CircuitClosed);
    // Clearing also lifts the closed circuit and the ban on scoring, so a loaded image leaves no
    // state behind for the new run.
    EXPECT_EQ(game->m_TrackPieceList.size(), 1u);
    EXPECT_EQ(Tamber::g_SuppressScoring, 0);
}

TEST_F(PrebuiltTrackTest, NoSelectedEntryOrANameOutsideTheWorkshopReadsAndBuildsNothing) {
    const std::size_t pieces = game->m_TrackPieceList.size();
    // Asked for while no entry has been selected.
    game->m_WorkshopTrackPath = L"Sample.wcr";
    RunFrames(1);
    // One past the last entry, the smallest index that is out of range.
    game->m_SelectedWorkshopEntry = static_cast<int>(game->m_WorkshopEntryList.size());
    game->m_WorkshopTrackPath = L"Sample.wcr";
    RunFrames(1);
    // With a valid entry selected in each round, the name alone is at fault: a path through the
    // parent folder, an absolute path and a file of another type.
    for (const wchar_t* name : {L"../Workshop/Sample.wcr", L"/tmp/Sample.wcr", L"Sample.xml"}) {
        game->m_SelectedWorkshopEntry = SampleEntry();
        game->m_WorkshopTrackPath = name;
        RunFrames(1);
    }
    // Checked once after the five requests, since none of them may add a piece.
    EXPECT_EQ(game->m_TrackPieceList.size(), pieces);
    EXPECT_FALSE(game->m_PrebuiltTrackLoaded);
    EXPECT_EQ(Tamber::g_SuppressScoring, 0);
}

TEST_F(PrebuiltTrackTest, AHostileImageIsRefusedAndChangesNothing) {
    const fs::path folder = wc_test::FreshTempFolder("prebuilt-hostile");
    // Starts from a valid image and changes a single byte, so the refusal can be put down to that
    // byte.
    std::vector<std::uint8_t> bytes = Tamber::WriteTrackImage(trackimage_test::MakeSampleImage());
    // The first piece's preset, at 8 + 96: 88 lies past the presets.
    bytes[104] = 88;
    std::string error;
    ASSERT_TRUE(platform::os::WriteFileAtomically(folder / "Hostile.wcr", bytes, error)) << error;
    const std::vector<fs::path> folders = {folder};
    // Replaces the game's list with this folder's one file, which makes 0 the index to select.
    game->m_WorkshopEntryList = Tamber::ListWorkshopEntries(folders);
    ASSERT_EQ(game->m_WorkshopEntryList.size(), 1u);
    const std::size_t pieces = game->m_TrackPieceList.size();
    const std::size_t supports = game->m_SupportPieceList.size();
    game->m_SelectedWorkshopEntry = 0;
    game->m_WorkshopTrackPath = L"Hostile.wcr";
    RunFrames(1);
    // The bad preset must be found before building starts, or some pieces or supports would
    // remain.
    EXPECT_EQ(game->m_TrackPieceList.size(), pieces);
    EXPECT_EQ(game->m_SupportPieceList.size(), supports);
    EXPECT_FALSE(game->m_CircuitClosed);
    EXPECT_FALSE(game->m_PrebuiltTrackLoaded);
    fs::remove_all(folder);
}

TEST_F(PrebuiltTrackTest, AnImageOfNoPiecesSetsOnlyTheTrackState) {
    const std::size_t pieces = game->m_TrackPieceList.size();
    // No pieces, but the closed flag is set, so the flag alone must not make the train loop.
    Tamber::tbTrackImage image;
    image.circuitClosed = true;
    image.cursorDistance = 12.0f;
    game->BuildTrackImage(image);
    EXPECT_EQ(game->m_TrackPieceList.size(), pieces);
    // The editor's one opening piece is no circuit to close.
    ASSERT_EQ(pieces, 1u);
    EXPECT_FALSE(game->m_CircuitClosed);
    EXPECT_FALSE(game->m_TrainList.front()->follower->IsLooping());
    // The track state is applied even though there was nothing to build.
    EXPECT_TRUE(game->m_ResultsShown);
    EXPECT_EQ(game->m_SupportPlacementFollower->GetSplineIndex(), 0);
}

TEST_F(PrebuiltTrackTest, AHiddenGrownPieceHasMarkersAndASplineButNoLoftShownAndTheLastSupportIsSelected) {
    const std::size_t pieces = game->m_TrackPieceList.size();
    Tamber::tbTrackImage image = trackimage_test::MakeSampleImage();
    // Open: closing would join the hidden piece's end to the track's start.
    image.circuitClosed = false;
    // A copy of the sample's support, moved to x = 20 so that the checks on the position below can
    // tell it from the first.
    image.supports.push_back(image.supports.front());
    image.supports.back().position.x = 20.0f;
    game->BuildTrackImage(image);
    ASSERT_EQ(game->m_TrackPieceList.size(), pieces + 2);
    const Tamber::tbTrackPiece& preset = *game->m_TrackPieceList[pieces];
    const Tamber::tbTrackPiece& hidden = *game->m_TrackPieceList[pieces + 1];
    // The visible piece is the control: it shows that lofts are enabled by default here and that
    // hiding affects just the other piece.
    EXPECT_NE(preset.loftInstance->GetEnabled(), 0);
    EXPECT_EQ(hidden.loftInstance->GetEnabled(), 0);
    // The entities themselves may exist, but none may have placed an instance.
    for (const auto& entity : hidden.entities) {
        EXPECT_TRUE(entity->instances.empty());
    }
    ASSERT_NE(hidden.markerNormal, nullptr);
    // The stored steps stand: the length is step 99's distance and the
    // markers stand on that step.
    EXPECT_FLOAT_EQ(hidden.spline->GetLength(), 99.0f);
    // The hidden piece starts at z = 84 and its last step is 99 feet along, so its marker stands
    // at 183, and so does its end node.
    EXPECT_FLOAT_EQ(hidden.markerNormal->GetPosition().z, 84.0f + 99.0f);
    const Tamber::tbISplineNode& end = *hidden.spline->GetNode(1);
    EXPECT_FLOAT_EQ(end.GetPosition().z, 84.0f + 99.0f);
    // Guards the size() - 2 below, which would wrap round to a huge index with fewer than two
    // supports.
    ASSERT_GE(game->m_SupportPieceList.size(), 2u);
    const Tamber::tbSupportPiece& first = *game->m_SupportPieceList[game->m_SupportPieceList.size() - 2];
    const Tamber::tbSupportPiece& last = *game->m_SupportPieceList.back();
    // Adding the second support has to deselect the first, so that the selection list holds one
    // entry.
    EXPECT_EQ(first.selectionState, 0);
    EXPECT_EQ(last.selectionState, 1);
    EXPECT_EQ(game->m_SelectSupportPieceList,
              (std::vector<Tamber::tbSupportPiece*>{game->m_SupportPieceList.back().get()}));
    // An ASSERT, since the next checks read the first cylinder.
    ASSERT_EQ(last.fitted->cylinders.size(), 3u);
    EXPECT_EQ(last.fitted->cylinders[0]->length, 4.0f);
    EXPECT_EQ(last.type, 7);
    // The primitive stands 4.2 below the marker along the up vector: the
    // build writes the leg's top back at the origin's height plus half its length.
    const pm::Vec3 top = last.fitted->cylinders[0]->startPoint;
    EXPECT_NEAR(top.x, 20.0f, 1e-4f);
    EXPECT_NEAR(top.z, 30.0f, 1e-4f);
    // The origin is at 20 - 4.2 = 15.8 and half the length of 4 is 2, so the leg's end lies at
    // 17.8 or 13.8. The absolute value accepts either side.
    EXPECT_NEAR(std::fabs(top.y - (20.0f - 4.2f)), 2.0f, 1e-4f);
}

}  // namespace
