#include <gtest/gtest.h>

#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/water/Water/IWater.h"
#include "engine/water/WaterManager/IWaterManager.h"
#include "engine/water/WaterRecord/WaterRecord.h"
#include "game/core/Game.h"
#include "game/level/SkyBox.h"
#include "game/level/tests/ParkSession.h"
#include "game/train/RideRules.h"

namespace {

// The sky's meshes drawn in the water's reflection, all of them or none.
int ReflectedSkyMeshes() {
    int reflected = 0;
    for (const Tamber::tbSkyPart& part : Tamber::kSkyParts) {
        const Tamber::tbIStaticMesh* sky = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(part.mesh);
        reflected += static_cast<const Tamber::tbIStaticGroup*>(sky->GetMeshGroup(0))->GetGroupValueB();
    }
    return reflected;
}

// On the park's lake: night raises the water, doubles its reflection's bump,
// turns its refraction off and takes the sky out of its reflection; day
// puts everything back.
TEST(ParkLight, NightRaisesTheLakeAndHidesTheSkyInItDayRestoresBoth) {
    Tamber::Testing::tbParkSession session;
    Tamber::tbGame* game = session.StartGame(L"Level1", L"Campaign");
    ASSERT_NE(game, nullptr);
    Tamber::Water::tbIWater* lake =
        Tamber::Water::tbIWaterManager::GetInstance()->FindWater(L"Water Level 1");
    ASSERT_NE(lake, nullptr);
    const Tamber::Water::tbWaterRecord& record = *lake->GetWaterData();
    EXPECT_EQ(ReflectedSkyMeshes(), 5);
    game->ApplyParkLight({45.5f, 0.05f, 0, false});
    EXPECT_FLOAT_EQ(record.height, 45.5f);
    EXPECT_FLOAT_EQ(record.reflectionBumpScale, 0.05f);
    EXPECT_EQ(record.refractionOn, 0);
    EXPECT_EQ(ReflectedSkyMeshes(), 0);
    game->ApplyParkLight(Tamber::tbParkLight{});
    EXPECT_FLOAT_EQ(record.height, 30.0f);
    EXPECT_FLOAT_EQ(record.reflectionBumpScale, 0.025f);
    EXPECT_EQ(record.refractionOn, 1);
    EXPECT_EQ(ReflectedSkyMeshes(), 5);
}

}  // namespace
