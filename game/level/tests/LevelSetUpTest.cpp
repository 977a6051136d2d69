#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraFlyThrough/ICameraFlyThrough.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Process/World.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/project/Project/Project.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/level/LevelSetUp.h"
#include "game/level/tests/ParkSession.h"

namespace {

using Tamber::tbGame;

struct ModeCase {
    const wchar_t* name;
    std::int32_t mode;
};

TEST(LevelSetUp, TheModeIsChosenByTheExactNameAndAnythingElseIsTheEditor) {
    const ModeCase cases[] = {
        {L"Campaign", 0}, {L"Racing", 1},    {L"FreeRide", 2},  {L"Editor", 3},
        {L"campaign", 3}, {L"Campaign ", 3}, {L"Free Ride", 3}, {L"", 3},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(Tamber::GameModeOf(c.name), c.mode) << std::wstring(c.name).size();
    }
}

struct LimitCase {
    std::int32_t mode;
    std::int32_t track;
    std::int32_t supports;
};

TEST(LevelSetUp, TheTrackAndSupportLimitsGoByMode) {
    const LimitCase cases[] = {{0, 30000, 10000}, {1, 30000, 10000}, {2, 10000, 200}, {3, 10000, 200}};
    for (const LimitCase& c : cases) {
        Tamber::SetTrackLimits(c.mode);
        EXPECT_EQ(Tamber::g_MaxTrackPieces, c.track) << c.mode;
        EXPECT_EQ(Tamber::g_MaxSupportPieces, c.supports) << c.mode;
    }
}

class LevelSetUpTest : public ::testing::Test {
protected:
    Tamber::Testing::tbGameSession session;
};

TEST_F(LevelSetUpTest, ACampaignOnLevel1SetsTheModeTheFolderAndTheRunsMeasures) {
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
    EXPECT_EQ(game->m_ParSpeed, 50.0f);
    EXPECT_EQ(game->m_TimeLimit, 90.0f) << "level 1's layout table";
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    session.Root()->GetClearColor(red, green, blue, alpha);
    EXPECT_EQ(red, 0.5f);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(LevelSetUpTest, FreeRideOpensAtLevel21WithTheSmallerLimits) {
    const tbGame* game = session.StartGame(L"Level1", L"FreeRide");
    EXPECT_EQ(game->m_TimeLimit, 150.0f) << "level 21's layout table";
    EXPECT_EQ(Tamber::g_GameMode, Tamber::kModeFreeRide);
    EXPECT_EQ(Tamber::g_LevelIndex, 21);
    EXPECT_EQ(Tamber::g_UnlockedLevels, 21);
    EXPECT_EQ(Tamber::g_MaxTrackPieces, 10000);
    EXPECT_EQ(Tamber::g_MaxSupportPieces, 200);
}

// In the editor; a riding mode starts its run with the ride camera.
TEST_F(LevelSetUpTest, TheFlyThroughCameraIsActiveAndMovesTheRideCameraWaits) {
    const tbGame* game = session.StartGame(L"Level1", L"Editor");
    Tamber::Camera::tbCameraManager* cameras = Tamber::Camera::tbCameraManager::GetInstance();
    ASSERT_NE(game->m_FreeCamera, nullptr);
    ASSERT_NE(game->m_RideCamera, nullptr);
    EXPECT_EQ(cameras->FindCamera(L"Camera 1"), game->m_FreeCamera);
    EXPECT_EQ(cameras->FindCamera(L"Camera 2"), game->m_RideCamera);
    EXPECT_EQ(cameras->GetActiveCamera(), game->m_FreeCamera);
    const auto* flyThrough = dynamic_cast<const Tamber::tbICameraFlyThrough*>(game->m_FreeCamera);
    ASSERT_NE(flyThrough, nullptr);
    EXPECT_EQ(flyThrough->IsEnabled(), 1);
    const platform::math::Vec3 position = game->m_FreeCamera->GetPosition();
    EXPECT_EQ(position.x, -150.0f);
    EXPECT_EQ(position.y, 100.0f);
    EXPECT_EQ(game->m_FreeCamera->GetRotation().x, std::numbers::pi_v<float> / 2.0f);
    EXPECT_EQ(game->m_FreeCamera->GetFarPlane(), 3400.0f);
    EXPECT_EQ(game->m_RideCamera->GetFarPlane(), 11400.0f);
    EXPECT_EQ(game->m_RideCamera->GetPosition().z, -100.0f);
}

TEST_F(LevelSetUpTest, TheWorldCarriesTheQuadTreeWhoseGroundPlaneAnswersGroundPicksAtSixty) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    Tamber::Tamber* root = session.Root();
    ASSERT_NE(game->m_World, nullptr);
    EXPECT_EQ(dynamic_cast<Tamber::tbEventManager*>(root->FindWorld(L"World 1")), game->m_World);
    EXPECT_EQ(Tamber::SPT::tbSPTManager::GetInstance()->FindQuadTree(L"QuadTree Level 1"), game->m_QuadTree);
    // One frame, so that the tree joins the world's events and culls.
    root->Update();
    Tamber::SPT::tbSPTManager::GetInstance()->Update(0);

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
    for (const PickCase& c : cases) {
        root->SetPickResult({});
        root->SetPickFilter(c.filter);
        root->SetPickRay({c.x, 500.0f, c.z}, {c.x, -500.0f, c.z});
        game->m_World->Fire(Tamber::Events::kPick);
        const Tamber::tbPickResult& result = root->GetPickResult();
        EXPECT_EQ(result.hit, c.hit) << c.x << " " << c.filter;
        if (c.hit == 1) {
            EXPECT_NEAR(result.point.y, 60.0f, 1.0e-3f);
            EXPECT_EQ(result.kind, 1);
        }
    }
}

// With the program's managers the level is Level1's park: the "Game Level"
// project builds "World 1" with its quad tree and terrain (so it was built
// first, as "Terrain" holds no terrain), "Terrain" adds its trees, and no
// ground plane or platform of the stand-in's own is made.
class ParkLevelTest : public ::testing::Test {
protected:
    Tamber::Testing::tbParkSession session;
};

TEST_F(ParkLevelTest, ACampaignBuildsLevel1sProjectsIntoWorldOneInPlaceOfTheFlatGround) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    EXPECT_EQ(Tamber::Terrain::TerrainHeightScale, 1.5f);
    auto* projects = Tamber::Project::tbProjectManager::GetInstance();
    EXPECT_EQ(projects->GetProjectCount(), 2u);
    const auto* level = dynamic_cast<const Tamber::Project::tbProject*>(projects->GetProject(L"Game Level"));
    ASSERT_NE(level, nullptr);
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
    Tamber::tbIStaticMesh* platform = meshes->FindStaticMesh(L"TSInconc");
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(platform->GetInstanceCount(), 1);
    EXPECT_EQ(platform->GetInstance(0)->GetName(), L"Station Platform");
    const platform::math::Vec3 deck = platform->GetInstance(0)->GetPosition();
    EXPECT_EQ(deck.x, 8.0f);
    EXPECT_EQ(deck.y, 82.0f);
    EXPECT_EQ(deck.z, 57.5f);
    const auto* trees = Tamber::ProceduralGardens::tbIProceduralGardensManager::GetInstance();
    ASSERT_NE(trees->FindBranch(L"SmallTree"), nullptr);
    EXPECT_EQ(trees->FindBranch(L"SmallTree")->GetInstanceCount(), 3);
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
        float lowest;
        float highest;
    };
    const PickCase cases[] = {{8.0f, 40.0f, 1, 60.0f, 60.0f},
                              {200.0f, 160.0f, 1, 60.0f, 60.0f},
                              {-880.0f, -880.0f, 1, 61.0f, 400.0f},
                              {1400.0f, 0.0f, 0, 0.0f, 0.0f}};
    for (const PickCase& c : cases) {
        root->SetPickResult({});
        root->SetPickFilter(Tamber::kPickAnyKind);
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
