#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/core/tests/GameSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
namespace pm = platform::math;

constexpr const wchar_t* kWhite = L"Objective Reset White";

class ObjectiveResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        Tamber::Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
            kWhite, L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0, nullptr);
    }

    // Appends `objective` to group `slot` with the placement of its row.
    void Add(int slot, tbGame::tbObjective* objective, const pm::Vec3& at) {
        tbGame::tbObjectiveGroup& group = *game->m_ObjectiveGroupList.at(static_cast<std::size_t>(slot));
        group.objectives.emplace_back(objective);
        group.placements.push_back(std::make_unique<tbPlacement>(at, pm::Vec3{}, pm::Vec3{1.0f, 1.0f, 1.0f}));
    }
    // The level's castle, built hidden as the set pieces are: its ground
    // stands where the scene put it.
    void AddCastle(int slot, const pm::Vec3& ground) {
        Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->CreateStaticMeshFromFiles(
            L"CastleGround " + std::to_wstring(slot), {L"Models\\BoxUnit.stm"}, kWhite, nullptr, 0, nullptr);
        Tamber::tbInstance* instance = mesh->CreateInstance(L"CastleGround #0", ground, {1, 1, 1}, {}, 0);
        game->m_QuadTree->InsertNode(instance);
        auto castle = std::make_unique<tbGame::tbObjectiveInstance>(
            instance, std::vector<Tamber::Physics::tbIPhysics*>{}, nullptr);
        Add(slot, new tbGame::tbObjective(L"Castle", {castle.get()}, 1, 1500, 500, 50, 0, slot), {});
        game->m_ObjectiveInstanceList.push_back(std::move(castle));
    }

    Tamber::Testing::tbGameSession session;
    tbGame* game = nullptr;
};

// The castle's floor section is laid 1.75 along z from the castle of its
// own level, wherever its row puts it; a level without a castle lays it on
// its row, whatever castle another level has.
TEST_F(ObjectiveResetTest, TheCastleFloorStandsOnItsOwnLevelsCastleElseOnItsRow) {
    ASSERT_EQ(Tamber::g_LevelIndex, 1);
    const pm::Vec3 row{5.0f, 90.0f, 7.0f};
    AddCastle(2, {-300.0f, 40.0f, 300.0f});
    tbGame::tbObjective* floor = game->BuildTrackObjective(false, L"CastleFloor", 34, 0, 0);
    Add(1, floor, row);
    auto* track = dynamic_cast<tbGame::tbTrack*>(floor->instances.front());
    ASSERT_NE(track, nullptr);
    game->ResetObjectives(0);
    ASSERT_FALSE(track->pieces.empty());
    EXPECT_EQ(track->placement.position.x, row.x);
    EXPECT_EQ(track->placement.position.y, row.y);
    EXPECT_EQ(track->placement.position.z, row.z) << "another level's castle is not this level's";

    AddCastle(1, {40.0f, 12.0f, -30.0f});
    game->ResetObjectives(0);
    ASSERT_FALSE(track->pieces.empty());
    EXPECT_EQ(track->placement.position.x, 40.0f);
    EXPECT_EQ(track->placement.position.y, 12.0f);
    EXPECT_EQ(track->placement.position.z, -30.0f + 1.75f);
}

}  // namespace
