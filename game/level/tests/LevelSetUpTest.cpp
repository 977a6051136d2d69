/*
 * Starts games through a test session and checks what the level set-up leaves behind: mode and
 * limits, cameras, world and quad tree, opening track pieces, camera flight and the order of the
 * set-up's operations. The mode string chooses between the riding modes and the editor, and the
 * expectations branch on that choice. A plain session yields a flat ground plane at height 60,
 * while the park session builds Level1's projects with real terrain. Results are read from the
 * game object, from globals and from singleton managers, so a session has to be alive and started
 * before they are queried.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraFlyThrough/ICameraFlyThrough.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Process/World.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/project/Project/Project.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/level/LevelSetUp.h"
#include "game/level/TrackSetUp.h"
#include "game/level/tests/ParkSession.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/os/Fatal.h"

namespace {

using Tamber::tbGame;

// One row of the name table: the string handed to GameModeOf and the number it must return, 3
// being the editor and also the fallback.
struct ModeCase {
    const wchar_t* name;
    std::int32_t mode;
};

TEST(LevelSetUp, TheModeIsChosenByTheExactNameAndAnythingElseIsTheEditor) {
    // The second row holds near misses: a changed case, a trailing space, an inner space and the
    // empty string. They all give 3, so the match neither trims nor folds case, and an unknown
    // name is not an error.
    const ModeCase cases[] = {
        {L"Campaign", 0}, {L"Racing", 1},    {L"FreeRide", 2},  {L"Editor", 3},
        {L"campaign", 3}, {L"Campaign ", 3}, {L"Free Ride", 3}, {L"", 3},
    };
    for (const ModeCase& c : cases) {
        // A failure prints the name's length, which makes a trailing space visible: L"Campaign "
        // shows as 9 where L"Campaign" shows as 8.
        EXPECT_EQ(Tamber::GameModeOf(c.name), c.mode) << std::wstring(c.name).size();
    }
}

// GoogleTest constructs the fixture anew for each test, so a session is not shared between tests.
// The Tamber:: globals are not part of it, so a test that depends on their earlier value sets it
// itself.
class LevelSetUpTest : public ::testing::Test {
protected:
    Tamber::Testing::tbGameSession session;
};

TEST_F(LevelSetUpTest, ACampaignOnLevel1SetsTheModeTheFolderAndTheRunsMeasures) {
    // Raised before the start so that the 0 expected below proves the set-up clears the flag,
    // rather than finding it clear already.
    Tamber::g_SuppressScoring = 1;
    const tbGame* game = session.StartGame(L"Level1", L"Campaign");
    EXPECT_EQ(Tamber::g_GameMode, Tamber::kModeCampaign);
    EXPECT_EQ(Tamber::g_SuppressScoring, 0);
    EXPECT_EQ(Tamber::g_LevelIndex, 1);
    EXPECT_EQ(Tamber::g_UnlockedLevels, 1);
    EXPECT_EQ(Tamber::g_MaxTrackPieces, 30000);
    EXPECT_EQ(game->m_LevelFolder, L"Level1");
    EXPECT_EQ(game->m_MenuFolder, L"GameMenu/");
    EXPECT_EQ(game->m_DetailLevel, 4);
    EXPECT_TRUE(game->m_UseEnvironmentMaps && game->m_UseLensFlares && game->m_UseAnimatedChain);
    EXPECT_EQ(game->m_ParSpeed, 70.0f) << "level 1's layout table";
    EXPECT_EQ(game->m_TimeLimit, 90.0f) << "level 1's layout table";
    EXPECT_EQ(game->m_LevelCount, 30);
    // The four start at 0, which differs from the 0.5 and 1.0 expected, so a call that wrote
    // nothing would fail the checks.
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    session.Root()->GetClearColor(red, green, blue, alpha);
    EXPECT_EQ(red, 0.5f);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(LevelSetUpTest, FreeRideOpensAtLevel21WithTheSmallerLimits) {
    // The folder is still Level1, yet the mode moves the level index to 21 and brings other
    // measures: 80 and 120 where the campaign on the same folder has 70 and 90.
    const tbGame* game = session.StartGame(L"Level1", L"FreeRide");
    EXPECT_EQ(game->m_ParSpeed, 80.0f);
    EXPECT_EQ(game->m_TimeLimit, 120.0f);
    EXPECT_EQ(Tamber::g_GameMode, Tamber::kModeFreeRide);
    EXPECT_EQ(Tamber::g_LevelIndex, 21);
    EXPECT_EQ(Tamber::g_UnlockedLevels, 21);
    // A third of the campaign's 30000.
    EXPECT_EQ(Tamber::g_MaxTrackPieces, 10000);
    EXPECT_EQ(Tamber::g_MaxSupportPieces, 200);
}

// In the editor the fly-through camera is active, its own movement off; a
// riding mode starts its run with the ride camera.
TEST_F(LevelSetUpTest, TheFlyThroughCameraIsActiveAndStillTheRideCameraWaits) {
    const tbGame* game = session.StartGame(L"Level1", L"Editor");
    Tamber::Camera::tbCameraManager* cameras = Tamber::Camera::tbCameraManager::GetInstance();
    // The two null checks are assertions because the lines below dereference both cameras; a mere
    // expectation would carry on into a crash.
    ASSERT_NE(game->m_FreeCamera, nullptr);
    ASSERT_NE(game->m_RideCamera, nullptr);
    EXPECT_EQ(cameras->FindCamera(L"Camera 1"), game->m_FreeCamera);
    EXPECT_EQ(cameras->FindCamera(L"Camera 2"), game->m_RideCamera);
    EXPECT_EQ(cameras->GetActiveCamera(), game->m_FreeCamera);
    // IsEnabled belongs to the fly-through interface, not to the plain camera pointer the game
    // keeps, hence the cast. A null result would mean another kind of camera was created.
    const auto* flyThrough = dynamic_cast<const Tamber::tbICameraFlyThrough*>(game->m_FreeCamera);
    ASSERT_NE(flyThrough, nullptr);
    // Being the active camera and being enabled are separate states: the view comes from this
    // camera while its own movement stays off.
    EXPECT_EQ(flyThrough->IsEnabled(), 0);
    EXPECT_EQ(game->m_FreeCamera->GetFarPlane(), 3400.0f);
    // 60 degrees in radians. The comparison is exact, so the set-up has to arrive at the very same
    // float.
    EXPECT_EQ(game->m_FreeCamera->GetFieldOfView(), std::numbers::pi_v<float> / 3.0f);
    EXPECT_EQ(game->m_RideCamera->GetFarPlane(), 11400.0f);
    EXPECT_EQ(game->m_RideCamera->GetPosition().z, -100.0f);
}

TEST_F(LevelSetUpTest, TheWorldCarriesTheQuadTreeWhoseGroundPlaneAnswersGroundPicksAtSixty) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    Tamber::Tamber* root = session.Root();
    ASSERT_NE(game->m_World, nullptr);
    // The root hands the world out under another type, so it is cast to the event manager type
    // before the pointers are compared. Equality shows that the game and the root hold one and the
    // same world.
    EXPECT_EQ(dynamic_cast<Tamber::tbEventManager*>(root->FindWorld(L"World 1")), game->m_World);
    EXPECT_EQ(Tamber::SPT::tbSPTManager::GetInstance()->FindQuadTree(L"QuadTree Level 1"), game->m_QuadTree);
    // One frame, so that the tree joins the world's events and culls.
    root->Update();
    Tamber::SPT::tbSPTManager::GetInstance()->Update(0);

    // A spot on the ground, the kind filter to pick with and the expected hit, 1 or 0.
    struct PickCase {
        float x;
        float z;
        int filter;
        int hit;
    };
    // The ground is the kind the support placement asks for; its edge is
    // 4060 feet out.
    const PickCase cases[] = {{60.0f, 50.0f, 1, 1},
                              {300.0f, -200.0f, Tamber::kPickAnyKind, 1},
                              {60.0f, 50.0f, 0, 0},
                              {4100.0f, 0.0f, 1, 0}};
    // The third case repeats the first one's spot with filter 0, so its miss can come from the
    // filter alone. The fourth asks for the right kind but at x 4100, 40 feet past the edge.
    for (const PickCase& c : cases) {
        // The result lives in the root and outlasts a pick, so it is emptied first; otherwise a
        // miss could still show the hit of the case before.
        root->SetPickResult({});
        root->SetPickFilter(c.filter);
        // The ray runs straight down from 500 to -500 at one x and z, so it crosses the ground at
        // 60 and the hit's y is the ground height itself.
        root->SetPickRay({c.x, 500.0f, c.z}, {c.x, -500.0f, c.z});
        game->m_World->Fire(Tamber::Events::kPick);
        const Tamber::tbPickResult& result = root->GetPickResult();
        EXPECT_EQ(result.hit, c.hit) << c.x << " " << c.filter;
        // After a miss the point and kind carry no meaning, so they are checked for hits alone.
        if (c.hit == 1) {
            EXPECT_NEAR(result.point.y, 60.0f, 1.0e-3f);
            EXPECT_EQ(result.kind, 1);
        }
    }
}

// With the program's managers the level is Level1's park: the "Game Level"
// project builds "World 1" with its quad tree and terrain (so it was built
// first, as "Terrain" holds no terrain), "Terrain" adds its trees, the
// objectives follow, and no ground plane or platform of the flat world's
// own is made.
class ParkLevelTest : public ::testing::Test {
protected:
    Tamber::Testing::tbParkSession session;
};

TEST_F(ParkLevelTest, ACampaignBuildsLevel1sProjectsIntoWorldOneInPlaceOfTheFlatGround) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    EXPECT_EQ(Tamber::Terrain::TerrainHeightScale, 1.5f);
    auto* projects = Tamber::Project::tbProjectManager::GetInstance();
    EXPECT_EQ(projects->GetProjectCount(), 3u) << "with the objectives";
    const auto* level = dynamic_cast<const Tamber::Project::tbProject*>(projects->GetProject(L"Game Level"));
    ASSERT_NE(level, nullptr);
    // The vegetation flag tells the two projects apart: off here and on for "Terrain", which is
    // the one that brings the trees.
    EXPECT_FALSE(level->IsVegetationEnabled());
    const auto* terrainProject =
        dynamic_cast<const Tamber::Project::tbProject*>(projects->GetProject(L"Terrain"));
    ASSERT_NE(terrainProject, nullptr);
    EXPECT_TRUE(terrainProject->IsVegetationEnabled());

    ASSERT_NE(game->m_World, nullptr);
    EXPECT_EQ(dynamic_cast<Tamber::tbEventManager*>(session.Root()->FindWorld(L"World 1")), game->m_World);
    EXPECT_EQ(Tamber::SPT::tbSPTManager::GetInstance()->FindQuadTree(L"QuadTree Level 1"), game->m_QuadTree);
    ASSERT_NE(game->m_Terrain, nullptr);
    EXPECT_EQ(Tamber::Terrain::tbTerrainManager::GetInstance()->FindTerrain(L"Terrain"), game->m_Terrain);

    auto* meshes = Tamber::Mesh::tbMeshManager::GetInstance();
    EXPECT_EQ(meshes->FindStaticMesh(L"Ground Plane"), nullptr);
    EXPECT_EQ(meshes->FindStaticMesh(L"Station Platform"), nullptr);
    // Meshes are looked up by mesh name, not by instance name. The park's platform is the mesh
    // "TSInconc" whose single instance is called "Station Platform", which is why the lookup of
    // that name just above finds nothing.
    Tamber::tbIStaticMesh* platform = meshes->FindStaticMesh(L"TSInconc");
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(platform->GetInstanceCount(), 1);
    EXPECT_EQ(platform->GetInstance(0)->GetName(), L"Station Platform");
    // The station stands at Campaign level 1's exit, the West one.
    const platform::math::Vec3 deck = platform->GetInstance(0)->GetPosition();
    EXPECT_EQ(deck.x, 58.5f);
    EXPECT_EQ(deck.y, 63.0f);
    EXPECT_EQ(deck.z, 48.0f);
    const auto* trees = Tamber::ProceduralGardens::tbIProceduralGardensManager::GetInstance();
    // Asserted first because the count on the next line goes through the same pointer.
    ASSERT_NE(trees->FindBranch(L"SmallTree"), nullptr);
    EXPECT_EQ(trees->FindBranch(L"SmallTree")->GetInstanceCount(), 20);
    EXPECT_FALSE(game->m_TrackPieceList.empty()) << "the opening pieces";
}

// Picks through the world reach the terrain: flat at 60 under the station
// and its opening pieces, higher on the hills, nothing past the edge 1280
// feet out.
TEST_F(ParkLevelTest, TheWorldsPicksFindTheTerrainFlatAtSixtyUnderTheStation) {
    tbGame* game = session.StartGame(L"Level1", L"FreeRide");
    Tamber::Tamber* root = session.Root();
    root->Update();
    Tamber::SPT::tbSPTManager::GetInstance()->Update(0);
    struct PickCase {
        float x;
        float z;
        int hit;
        // The picked height must lie between lowest and highest, widened by 0.001 at both ends.
        // Equal bounds demand flat ground, as the two 60 to 60 rows do; the bounds of an expected
        // miss are not read.
        float lowest;
        float highest;
    };
    const PickCase cases[] = {{8.0f, 40.0f, 1, 60.0f, 60.0f},
                              {200.0f, 160.0f, 1, 60.0f, 60.0f},
                              {-880.0f, -880.0f, 1, 61.0f, 400.0f},
                              {1400.0f, 0.0f, 0, 0.0f, 0.0f}};
    // The hill at (-880, -880) is held merely to 61 to 400, enough to show that it rises above the
    // flat 60. At x 1400 the ray passes 120 feet beyond the edge and must miss.
    for (const PickCase& c : cases) {
        root->SetPickResult({});
        root->SetPickFilter(Tamber::kPickAnyKind);
        // Starting at 700 keeps the ray's origin above the highest ground the table allows, 400.
        root->SetPickRay({c.x, 700.0f, c.z}, {c.x, -200.0f, c.z});
        game->m_World->Fire(Tamber::Events::kPick);
        const Tamber::tbPickResult& result = root->GetPickResult();
        EXPECT_EQ(result.hit, c.hit) << c.x << " " << c.z;
        if (c.hit == 1) {
            EXPECT_GE(result.point.y, c.lowest - 1.0e-3f) << c.x << " " << c.z;
            EXPECT_LE(result.point.y, c.highest + 1.0e-3f) << c.x << " " << c.z;
        }
    }
}

}  // namespace

namespace {

using Tamber::tbTrackPiece;

// The spline's parameter runs from 0 at the piece's start to 1 at its end, so 0 gives the point
// where the piece begins.
platform::math::Vec3 StartOf(const tbTrackPiece& piece) {
    return piece.spline->Evaluate(0.0f).position;
}

// A piece counts as hidden when its loft instance and all instances of its entities are disabled;
// the first enabled one settles it as visible. With no entities the loft decides alone. The loft
// instance must not be null.
bool IsHidden(const tbTrackPiece& piece) {
    if (piece.loftInstance->GetEnabled() != 0) {
        return false;
    }
    for (const auto& entity : piece.entities) {
        for (const Tamber::tbINode* instance : entity->instances) {
            if (instance->GetEnabled() != 0) {
                return false;
            }
        }
    }
    return true;
}

// A missing mode is treated differently from an unknown one: a wrong name falls back to the
// editor, while no name at all ends in the fatal report.
TEST_F(LevelSetUpTest, ADescriptionWithoutTheModeIsTheFatalGameParameterIsInvalid) {
    const std::string message = platform::os::CaptureFatalMessage([this] {
        // The strings hold the level folder and nothing after it for the mode.
        const Tamber::tbDescGame desc(L"Game Instance", Tamber::tbProcessArguments{{}, {L"Level1"}, {}});
        session.Root()->CreateProcess(L"Game", desc, 0, session.Root()->GetEventManager());
    });
    EXPECT_EQ(message, "Game Parameter Is Invalid");
}

// Where a first opening piece laid at (x, y, z) with `yaw` starts.
platform::math::Vec3 StartAt(tbGame& game, const platform::math::Vec3& position, float yaw) {
    const Tamber::tbPlacement placement(position, {yaw, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // The expected start is measured on a real piece instead of being taken from the position,
    // because a piece's spline need not begin at its placement. The piece joins the end of the
    // track for a moment.
    tbTrackPiece* reference = game.AddTrackPiece(L"Reference Piece", 0, 0, false, &placement, false);
    const platform::math::Vec3 start = StartOf(*reference);
    // Removes the reference piece again so that the track list is as the caller left it. The start
    // was copied by value before this, so nothing reads the piece afterwards.
    game.RemoveLastTrackPiece();
    return start;
}

// Compares axis by axis within 0.001. A failure is reported at these lines, not at the caller's,
// so the caller has to be found from the test's name.
void ExpectSameStart(const platform::math::Vec3& start, const platform::math::Vec3& expected) {
    EXPECT_NEAR(start.x, expected.x, 1.0e-3f);
    EXPECT_NEAR(start.y, expected.y, 1.0e-3f);
    EXPECT_NEAR(start.z, expected.z, 1.0e-3f);
}

// A set of opening places with the position and yaw, in radians, at which its West piece is
// expected.
struct OpeningCase {
    Tamber::tbOpeningPlaces places;
    platform::math::Vec3 west;
    float westYaw;
};

constexpr float kThreeHalvesPi = 1.5f * std::numbers::pi_v<float>;

// The riding modes lay four pairs at the level's places and keep only the
// West pair on the track; the buffer lies hidden off the track.
TEST(LevelSetUp, TheRidingModesLayEveryOpeningPairAndKeepWestAndWest2OnTheTrack) {
    // Three halves of pi is 270 degrees, and the yaw of the kids' places is about -106.5 degrees.
    const OpeningCase cases[] = {
        {Tamber::tbOpeningPlaces::kDefault, {59.632f, 82.5f, 48.016f}, kThreeHalvesPi},
        {Tamber::tbOpeningPlaces::kKids, {-124.0f, 49.2f, 38.25f}, -1.85877562f},
        {Tamber::tbOpeningPlaces::kBoardwalk, {103.0f, 82.5f, 16.0f}, kThreeHalvesPi},
    };
    // One session serves a mode and its three cases share that game, so the track has to be
    // cleared between them.
    for (const wchar_t* mode : {L"Campaign", L"Racing", L"FreeRide"}) {
        Tamber::Testing::tbGameSession own;
        tbGame* game = own.StartGame(L"Level1", mode);
        for (const OpeningCase& c : cases) {
            // Laid anew: the park scenery at the end of the set-up puts the
            // level's own exit first (FreeRide's is North).
            game->DestroyAllTrack();
            Tamber::LayOpeningPieces(*game, c.places);
            // The first kOpeningDirections slots hold the first piece of each direction, and the
            // second piece of a direction sits kOpeningDirections further on. This is a reference
            // to the game's own array, so it shows the pieces just laid.
            const auto& pieces = game->m_OpeningPieces;
            for (const auto& piece : pieces) {
                EXPECT_NE(piece, nullptr) << static_cast<int>(c.places);
            }
            ASSERT_NE(pieces[tbGame::kOpeningWest], nullptr);
            // The whole list is compared, so an extra piece, a missing one or West2 ahead of West
            // would fail. The opening array holds the pieces through smart pointers, while the
            // track list refers to them by raw pointer.
            EXPECT_EQ(
                game->m_TrackPieceList,
                (std::vector<tbTrackPiece*>{pieces[tbGame::kOpeningWest].get(),
                                            pieces[tbGame::kOpeningDirections + tbGame::kOpeningWest].get()}))
                << static_cast<int>(c.places);
            // With two pieces on the track, 1 is the index of the second, West2.
            EXPECT_EQ(game->m_SelectedTrackPiece, 1);
            ASSERT_NE(game->m_LinkBufferPiece, nullptr);
            EXPECT_TRUE(IsHidden(*game->m_LinkBufferPiece)) << static_cast<int>(c.places);
            EXPECT_EQ(game->m_LinkBufferPiece->styleIndex, 3);
            EXPECT_EQ(pieces[tbGame::kOpeningNorth]->styleIndex, 0);
            // The two pieces of a pair differ in preset: 0 for the first and 1 for the second.
            EXPECT_EQ(pieces[tbGame::kOpeningNorth]->presetIndex, 0);
            EXPECT_EQ(pieces[tbGame::kOpeningDirections + tbGame::kOpeningNorth]->presetIndex, 1);
            // StartAt adds a piece to the track and removes it, so this comes after the checks on
            // the list and the selection.
            ExpectSameStart(StartOf(*pieces[tbGame::kOpeningWest]), StartAt(*game, c.west, c.westYaw));
            // West2 continues West.
            const platform::math::Vec3 westEnd =
                pieces[tbGame::kOpeningWest]->spline->Evaluate(1.0f).position;
            ExpectSameStart(StartOf(*pieces[tbGame::kOpeningDirections + tbGame::kOpeningWest]), westEnd);
        }
    }
}

// The editor lays the one West piece, at the default place on every level,
// and starts with the fly-through camera, the physics paused and no page.
TEST(LevelSetUp, TheEditorLaysOnlyTheWestPieceAndWaitsWithCamera1AndThePhysicsPaused) {
    Tamber::Testing::tbGameSession own;
    // The trailing space is deliberate: the name matches no mode and so selects the editor, which
    // the assertion confirms before anything else is checked.
    tbGame* game = own.StartGame(L"Level1", L"Campaign ");
    ASSERT_EQ(Tamber::g_GameMode, Tamber::kModeEditor);
    EXPECT_EQ(Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera(), game->m_FreeCamera);
    EXPECT_TRUE(Tamber::Physics::tbPhysicsManager::GetInstance()->IsPaused());
    EXPECT_FALSE(game->m_RideActive);
    // Computed once from the default place and used for all three, since the editor is expected to
    // ignore the places it is given.
    const platform::math::Vec3 expected = StartAt(*game, {59.632f, 82.5f, 48.016f}, kThreeHalvesPi);
    for (const auto places : {Tamber::tbOpeningPlaces::kDefault, Tamber::tbOpeningPlaces::kKids,
                              Tamber::tbOpeningPlaces::kBoardwalk}) {
        // The default round examines the piece the game's start laid by itself; the other two
        // clear the track and lay it again.
        if (places != Tamber::tbOpeningPlaces::kDefault) {
            game->DestroyAllTrack();
            Tamber::LayOpeningPieces(*game, places);
        }
        const auto& pieces = game->m_OpeningPieces;
        ASSERT_NE(pieces[tbGame::kOpeningWest], nullptr);
        EXPECT_EQ(game->m_TrackPieceList, (std::vector<tbTrackPiece*>{pieces[tbGame::kOpeningWest].get()}));
        ExpectSameStart(StartOf(*pieces[tbGame::kOpeningWest]), expected);
        for (std::size_t column = 0; column < pieces.size(); ++column) {
            // Both sides must agree, so a slot is null exactly when it is not West. This covers
            // the second pieces too, West2 among them.
            EXPECT_EQ(pieces[column] == nullptr, column != tbGame::kOpeningWest) << column;
        }
        EXPECT_EQ(game->m_LinkBufferPiece, nullptr);
    }
}

TEST_F(LevelSetUpTest, TheStereoPopupsShowFortyAndTenWhateverTheRootsValues) {
    // Set before the start, because the game takes them over while starting. They arrive
    // crosswise: A's 5.0 becomes the convergence and B's 0.3 the eye separation, while the shown
    // numbers stay at 40 and 10.
    session.Root()->SetStereoParamA(5.0f);
    session.Root()->SetStereoParamB(0.3f);
    const tbGame* game = session.StartGame(L"Level1", L"Racing");
    EXPECT_EQ(game->m_StereoEyeSeparationShown, 40);
    EXPECT_EQ(game->m_StereoConvergenceShown, 10);
    EXPECT_EQ(game->m_StereoEyeSeparation, 0.3f);
    EXPECT_EQ(game->m_StereoConvergence, 5.0f);
}

// The mode to start, whether the ride camera or the free camera is flown, the key the flight
// begins at and the total number of keys.
struct FlightCase {
    const wchar_t* mode;
    bool rideCamera;
    int firstKey;
    int keys;
};

// Each mode flies its camera from its first key, about three seconds,
// ending above the station; the ride waits meanwhile.
TEST(LevelSetUp, TheOpeningFlightFliesTheModesCameraFromItsKeyForThreeSecondsToAboveTheStation) {
    const FlightCase cases[] = {
        {L"Campaign", true, 16, 35},
        {L"Racing", true, 20, 39},
        {L"FreeRide", true, 16, 35},
        {L"Editor", false, 20, 35},
    };
    for (const FlightCase& c : cases) {
        Tamber::Testing::tbGameSession own;
        // The third argument is given here alone; the other tests leave it at its default.
        const tbGame* game = own.StartGame(L"Level1", c.mode, true);
        Tamber::tbAnimationInstance* flight = game->m_OpeningAnimation;
        ASSERT_NE(flight, nullptr) << c.mode;
        ASSERT_NE(own.Root()->FindAnimation(L"Opening Camera Animation"), nullptr);
        EXPECT_EQ(flight->GetName(), L"Opening Camera Animation Instance");
        Tamber::tbICamera* camera = c.rideCamera ? game->m_RideCamera : game->m_FreeCamera;
        EXPECT_EQ(flight->GetTarget(), camera) << c.mode;
        EXPECT_EQ(Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera(), camera) << c.mode;
        EXPECT_EQ(flight->GetFrameCount(), c.keys) << c.mode;
        // Checked before the first update, so the flight already stands at its first key when the
        // start returns.
        EXPECT_EQ(flight->GetFrame(), static_cast<float>(c.firstKey)) << c.mode;
        EXPECT_EQ(flight->IsPlaying(), 1);
        // The camera as the flight left it on the frame before its end; the
        // ride's cameras take over on the last.
        int frames = 0;
        platform::math::Vec3 flown;
        // The position is read ahead of each update, so after the loop it is the one from before
        // the update that ended the flight. The limit of 200 stops a flight that never ends from
        // hanging the test; the longest should take about 90.
        while (flight->IsPlaying() != 0 && frames < 200) {
            flown = camera->GetPosition();
            own.Root()->Update();
            ++frames;
            // Compared after the update, so the flag has to drop in the very frame in which the
            // flight stops.
            EXPECT_EQ(game->m_OpeningCameraRunning, flight->IsPlaying() != 0)
                << c.mode << " frame " << frames;
            EXPECT_TRUE(game->m_IntroPagesUp) << c.mode << " frame " << frames;
        }
        // Five updates a key: three seconds from key 16 or 20 of the riding
        // modes' flights, a little less from key 20 of the editor's.
        const int expected = 5 * (c.keys - 1 - c.firstKey);
        // The last key is the count less one. Campaign and FreeRide give 5 * (35 - 1 - 16) = 90
        // updates, Racing 5 * (39 - 1 - 20) = 90 and the editor 5 * (35 - 1 - 20) = 70, with one
        // update either way allowed.
        EXPECT_GE(frames, expected - 1) << c.mode;
        EXPECT_LE(frames, expected + 1) << c.mode;
        EXPECT_NEAR(flown.x, 40.0f, 2.0f) << c.mode;
        EXPECT_NEAR(flown.y, 160.0f, 2.0f) << c.mode;
        EXPECT_NEAR(flown.z, -70.0f, 2.0f) << c.mode;
    }
}

}  // namespace

namespace {

// What the set-up does, in order, with the terrain's height scale as each
// project starts.
class SetUpRecorder {
public:
    // The observer captures this object's address, so the recorder has to be constructed before
    // the game starts and must stay where it is; copying is deleted for that reason.
    SetUpRecorder() {
        Tamber::SetLevelSetUpObserver([this](std::wstring_view operation) {
            // The name arrives as a view, so it is copied into a string that outlives the call.
            operations.emplace_back(operation);
            heightScales.push_back(Tamber::Terrain::TerrainHeightScale);
        });
    }
    // Replaces the observer with an empty one; left in place, it would write into a destroyed
    // recorder at the next set-up.
    ~SetUpRecorder() { Tamber::SetLevelSetUpObserver({}); }
    SetUpRecorder(const SetUpRecorder&) = delete;
    SetUpRecorder& operator=(const SetUpRecorder&) = delete;

    std::vector<std::wstring> operations;
    // Grows together with operations, so the same index in both describes the same moment.
    std::vector<float> heightScales;
};

TEST_F(ParkLevelTest, TheHeightScaleIsSetBeforeTheFirstProjectAndTheHudBeforeTheStage) {
    SetUpRecorder recorder;
    session.StartGame(L"Level1", L"Campaign");
    EXPECT_EQ(
        recorder.operations,
        (std::vector<std::wstring>{L"project Game Level", L"built Game Level", L"project Terrain",
                                   L"built Terrain", L"project Objectives", L"built Objectives", L"BuildHud",
                                   L"LoadStage", L"BuildRadar", L"BuildReport", L"LoadProfile"}));
    // Calling front on an empty vector is undefined, so an empty recording has to stop the test
    // here.
    ASSERT_FALSE(recorder.heightScales.empty());
    // The first entry is "project Game Level", recorded as that project starts, so the scale was
    // already 1.5 by then.
    EXPECT_EQ(recorder.heightScales.front(), 1.5f);
}

// The editor leaves the objectives out and keeps no page, the physics
// paused and "Camera 1" active.
TEST_F(ParkLevelTest, TheEditorOnLevel1BuildsTwoProjectsAndEndsWithCamera1AndThePhysicsPaused) {
    SetUpRecorder recorder;
    const tbGame* game = session.StartGame(L"Level1", L"Editor");
    // A project leaves two entries, its start and its completion, so starts fall on even indices.
    // In the campaign index 4 is "project Objectives"; BuildHud there shows that the editor
    // skipped it. If the recording is too short, at throws and the test fails.
    EXPECT_EQ(recorder.operations.at(0), L"project Game Level");
    EXPECT_EQ(recorder.operations.at(2), L"project Terrain");
    EXPECT_EQ(recorder.operations.at(4), L"BuildHud");
    EXPECT_EQ(game->m_ObjectivesProject, nullptr);
    EXPECT_EQ(Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera(), game->m_FreeCamera);
    EXPECT_TRUE(Tamber::Physics::tbPhysicsManager::GetInstance()->IsPaused());
    EXPECT_EQ(game->m_TrackPieceList.size(), 1u);
    ASSERT_NE(game->m_Terrain, nullptr);
    EXPECT_EQ(game->m_StationMaterialNames.size(), 20u);
}

// A level folder without its "Game Level" file leaves no world to ride in.
TEST_F(ParkLevelTest, ALevelWithoutAGameLevelSceneStopsThroughTheFatalReportNamingTheFile) {
    // The mode is a valid one, so the folder alone causes the stop. The expected message shows
    // that the scene file is looked for as Base.ttl inside the level's folder.
    const std::string message =
        platform::os::CaptureFatalMessage([this] { session.StartGame(L"Nowhere", L"Campaign"); });
    EXPECT_EQ(message, "The level's scene project \"Nowhere/Base.ttl\" holds no scene");
}

}  // namespace
