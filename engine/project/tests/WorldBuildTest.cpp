/*
 * Builds worlds from small scene files and reads the outcome back from the manager singletons: the
 * quad tree count, the light named Sun, the terrain, the water and the light colour held by the
 * render states. Each test writes its file, creates a project on it and then calls BuildWorld, in
 * that order. The environment reaches the render states only through the world's render event, so
 * tests that check it go through LightRedAfterRender.
 */
#include <gtest/gtest.h>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/World.h"
#include "engine/core/Root/Tamber.h"
#include "engine/light/Light/ILight.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/project/tests/WorldTestSupport.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "engine/water/Water/IWater.h"
#include "engine/water/WaterManager/WaterManager.h"

namespace project_test {
namespace {

namespace P = Tamber::Project;

class WorldBuildTest : public testing::Test {
protected:
    // Fires the world's render event and answers the light colour the
    // render states then hold.
    float LightRedAfterRender(Tamber::tbIWorld* world) {
        // LoadEnvironment hangs on this event, so the colour read on the next line is stale until
        // it has fired.
        dynamic_cast<Tamber::tbEventManager*>(world)->Fire(Tamber::Events::kRender);
        return Tamber::RenderState::tbRenderStateManager::GetInstance()->GetLightColor().x;
    }

    // googletest makes a new fixture object for each test, so the managers and the data root start
    // afresh and the counts below are not raised by an earlier test.
    WorldSession m_Session;
};

TEST_F(WorldBuildTest, TheFirstBuildMakesQuadTreeSunTerrainWaterAndTheEnvironmentsLoading) {
    // The red of 0.25 differs from the render states' default of 1, so the last check can pass
    // only if the environment was loaded. 0.25 is exact in binary, which allows the plain
    // equality.
    m_Session.Write("Park.ttl", *MakeParkFile(0.25f, 1));
    P::tbProject* park = m_Session.Create(L"Game Level", L"Park.ttl");
    Tamber::tbIWorld* world = park->BuildWorld(L"World 1", L"");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Tamber::SPT::tbSPTManager::GetInstance()->GetQuadTreeCount(), 1u);
    Tamber::Light::tbIDirectional* sun =
        Tamber::Light::tbLightManager::GetInstance()->FindDirectional(L"Sun");
    ASSERT_NE(sun, nullptr);
    ASSERT_EQ(sun->GetInstanceCount(), 1);
    EXPECT_EQ(sun->GetInstance(0)->GetPosition().y, 1000.0f);
    EXPECT_EQ(sun->GetInstance(0)->GetUp().z, 1.0f);
    Tamber::Terrain::tbITerrain* terrain =
        Tamber::Terrain::tbTerrainManager::GetInstance()->FindTerrain(L"Terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_GT(terrain->GetInstanceCount(), 0);
    Tamber::Water::tbIWater* water =
        Tamber::Water::tbWaterManager::GetInstance()->FindWater(L"Water Level 1");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->GetWaterData(), park->GetWater());
    EXPECT_EQ(LightRedAfterRender(world), 0.25f);
}

// Two projects build a world of the same name. Their reds differ, 0.25 against 0.75, so the last
// check tells whose environment is in force.
TEST_F(WorldBuildTest, ASecondBuildOfTheWorldMakesNoSecondSunTerrainWaterOrEnvironment) {
    m_Session.Write("Park.ttl", *MakeParkFile(0.25f, 1));
    m_Session.Write("More.ttl", *MakeParkFile(0.75f, 1));
    P::tbProject* park = m_Session.Create(L"Game Level", L"Park.ttl");
    P::tbProject* more = m_Session.Create(L"Terrain", L"More.ttl");
    Tamber::tbIWorld* world = park->BuildWorld(L"World 1", L"");
    // The patch count is taken before the second build and compared afterwards, so the test does
    // not depend on how many patches the terrain is cut into.
    const int patches =
        Tamber::Terrain::tbTerrainManager::GetInstance()->FindTerrain(L"Terrain")->GetInstanceCount();
    EXPECT_EQ(more->BuildWorld(L"World 1", L""), world);
    EXPECT_EQ(Tamber::SPT::tbSPTManager::GetInstance()->GetQuadTreeCount(), 1u);
    EXPECT_EQ(Tamber::Light::tbLightManager::GetInstance()->FindDirectional(L"Sun")->GetInstanceCount(), 1);
    EXPECT_EQ(Tamber::Terrain::tbTerrainManager::GetInstance()->FindTerrain(L"Terrain")->GetInstanceCount(),
              patches);
    EXPECT_EQ(Tamber::Water::tbWaterManager::GetInstance()->FindWater(L"Water Level 1")->GetWaterData(),
              park->GetWater());
    EXPECT_EQ(LightRedAfterRender(world), 0.25f) << "only the first project's environment loads";
}

TEST_F(WorldBuildTest, WaterOnlyForAnEnabledRecordAndTerrainOnlyWhenTheSceneNamesOne) {
    auto file = MakeParkFile(0.25f, 0);
    // Only the first map name is emptied; the other maps and the textures stay, so a missing first
    // name alone is enough to leave the terrain out.
    file->scenes[0]->terrain.maps[0].clear();
    m_Session.Write("Dry.ttl", *file);
    m_Session.Create(L"Dry", L"Dry.ttl")->BuildWorld(L"World 1", L"");
    EXPECT_EQ(Tamber::Water::tbWaterManager::GetInstance()->FindWater(L"Water Level 1"), nullptr);
    EXPECT_EQ(Tamber::Terrain::tbTerrainManager::GetInstance()->FindTerrain(L"Terrain"), nullptr);
}

TEST_F(WorldBuildTest, DisableTerrainBuildsTheWorldWithoutOne) {
    m_Session.Write("Park.ttl", *MakeParkFile(0.25f, 1));
    P::tbProject* park = m_Session.Create(L"Game Level", L"Park.ttl");
    // This has to come before BuildWorld. The scene still names its maps, so the missing terrain
    // is due to this call alone.
    park->DisableTerrain();
    park->BuildWorld(L"World 1", L"");
    EXPECT_EQ(Tamber::Terrain::tbTerrainManager::GetInstance()->FindTerrain(L"Terrain"), nullptr);
}

}  // namespace
}  // namespace project_test
