/*
 * Builds the first level from the real data files and checks the result from end to end. Two
 * projects are created and built in the level's order into one world, and the test then asks the
 * terrain, water, physics, audio, light, mesh and garden managers for what should now exist. The
 * link between them is naming: a placed object's name, with a suffix and two numbers, finds its
 * physics body. The expected names and counts therefore belong to the data files and change with
 * them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/audio/Sound/ISound.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/project/Project/Project.h"
#include "engine/project/tests/WorldTestSupport.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/terrain/interfaces/TerrainHeightScale.h"
#include "engine/water/Water/IWater.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "engine/water/WaterRecord/WaterRecord.h"

namespace project_test {
namespace {

namespace P = Tamber::Project;

// Answers the instance only when the model is placed exactly once. An unknown model, one never
// placed and one placed several times all give null, so a caller's null check also checks the
// count.
Tamber::tbInstance* PlacedInstance(const wchar_t* model) {
    Tamber::tbIStaticMesh* mesh = Tamber::Mesh::tbMeshManager::GetInstance()->FindStaticMesh(model);
    return mesh != nullptr && mesh->GetInstanceCount() == 1 ? mesh->GetInstance(0) : nullptr;
}

// The level set-up's order: Level1's "Game Level" (without vegetation) makes
// "World 1" with its terrain and water, the "Terrain" project then adds its
// scene to it.
TEST(ParkBuildTest, TheDataSetsLevelOneProjectsBuildTheParkIntoWorldOne) {
    WorldSession session;
    // A global that outlives the session, so it is set before both builds and put back to 1 after
    // them, before other tests can see it.
    Tamber::Terrain::TerrainHeightScale = 1.5f;
    P::tbProject* level = session.Create(L"Game Level", L"Level1/Base.ttl");
    ASSERT_EQ(level->GetSceneCount(), 1);
    // Has to come before the build, which skips trees and trunks when vegetation is off.
    level->DisableVegetation();
    Tamber::tbIWorld* world = level->BuildWorld(L"World 1", L"");
    // The second project must be given the existing world; a new one would split the park in two.
    EXPECT_EQ(session.Create(L"Terrain", L"Misc/Terrain1.ttl")->BuildWorld(L"World 1", L""), world);
    Tamber::Terrain::TerrainHeightScale = 1.0f;
    EXPECT_NE(Tamber::Terrain::tbTerrainManager::GetInstance()->FindTerrain(L"Terrain"), nullptr);
    Tamber::Water::tbIWater* lake = Tamber::Water::tbWaterManager::GetInstance()->FindWater(L"Water Level 1");
    ASSERT_NE(lake, nullptr);
    // The lake's far plane fogs to the ground's colour, in whole bytes; a
    // record without one fogs to black at the horizon.
    const platform::math::Vec4 fog = level->GetEnvironmentColourB();
    const std::array<float, 3>& lakeFog = lake->GetWaterData()->fogColour;
    // Reads x, y and z as three consecutive floats and leaves w out, as the lake's fog has three
    // parts.
    for (int c = 0; c < 3; ++c) {
        // Truncated, not rounded: a part of 0.5 gives 127.5 and is stored as 127.
        EXPECT_EQ(lakeFog[static_cast<std::size_t>(c)], std::trunc((&fog.x)[c] * 255.0f)) << c;
    }

    auto* physics = Tamber::Physics::tbPhysicsManager::GetInstance();
    Tamber::tbInstance* platform = PlacedInstance(L"TSInconc");
    ASSERT_NE(platform, nullptr);
    // The model is called TSInconc but its placement is called Station Platform, and the physics
    // mesh below follows the placement.
    EXPECT_EQ(platform->GetName(), L"Station Platform");
    EXPECT_NE(physics->FindMesh(L"Station Platform PhysicsMesh 0 0"), nullptr);
    Tamber::Audio::tbISound* hum =
        Tamber::Audio::tbIAudioManager::PeekInstance()->FindSound(L"Level1\\Audio\\PlatformHum.wav");
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum->GetInstanceCount(), 1);

    ASSERT_NE(physics->FindBox(L"Station Lamp PhysicsBox 0 0"), nullptr);
    // The lamp must stay fixed, in contrast to the trash can further down, which can be knocked
    // about.
    EXPECT_FALSE(physics->FindBox(L"Station Lamp PhysicsBox 0 0")->IsDynamic());
    Tamber::tbInstance* litLamp = PlacedInstance(L"LitLamp");
    ASSERT_NE(litLamp, nullptr);
    // The light's name starts with that of the mesh element it belongs to, so the name is read
    // from the placed lamp and not written out.
    const std::wstring bulb = litLamp->GetGroup(0)->GetElement(0)->GetName() + L" Light 2";
    EXPECT_NE(Tamber::Light::tbLightManager::GetInstance()->FindPoint(bulb), nullptr);

    Tamber::tbInstance* hydrant = PlacedInstance(L"Hydrant");
    ASSERT_NE(hydrant, nullptr);
    auto* barrel = physics->FindCylinder(L"Station Hydrant PhysicsCylinder 0 0");
    ASSERT_NE(barrel, nullptr);
    // The cylinder is sized from the element's bounding box: half the width in x for the radius,
    // the full height in y for the length. A box 0.5 wide and 1 high gives radius 0.25 and length
    // 1.
    const platform::math::Box& bounds = hydrant->GetGroup(0)->GetElement(0)->GetBoundingBox();
    EXPECT_FLOAT_EQ(barrel->GetSize().radius, (bounds.max.x - bounds.min.x) * 0.5f);
    EXPECT_FLOAT_EQ(barrel->GetSize().length, bounds.max.y - bounds.min.y);

    auto* can = physics->FindBox(L"Station Trash Can PhysicsBox 0 0");
    ASSERT_NE(can, nullptr);
    EXPECT_TRUE(can->IsDynamic());
    EXPECT_EQ(can->GetCollisionPacket()->references.size(), 1u) << "the litter's emitter";

    // The terrain project's trees with their trunks (one under each of the
    // 20 small, 5 medium, 2 second medium, 2 large and 2 purple trees), and
    // the grass.
    auto* trees = Tamber::ProceduralGardens::tbIProceduralGardensManager::GetInstance();
    ASSERT_NE(trees->FindBranch(L"SmallTree"), nullptr);
    EXPECT_EQ(trees->FindBranch(L"SmallTree")->GetInstanceCount(), 20);
    ASSERT_NE(trees->FindBranch(L"PerimeterTree"), nullptr);
    EXPECT_EQ(trees->FindBranch(L"PerimeterTree")->GetInstanceCount(), 14);
    ASSERT_NE(trees->FindBranch(L"LargeTree2"), nullptr);
    EXPECT_EQ(trees->FindBranch(L"LargeTree2")->GetInstanceCount(), 3);
    // One trunk mesh serves all five groups listed above: 20 + 5 + 2 + 2 + 2 = 31. The perimeter
    // trees and the second large trees add none.
    EXPECT_EQ(Tamber::Mesh::tbMeshManager::GetInstance()->FindStaticMesh(L"Trunk1")->GetInstanceCount(), 31);
    ASSERT_NE(Tamber::Mesh::tbMeshManager::GetInstance()->FindBillboard(L"Grass"), nullptr);
    EXPECT_EQ(Tamber::Mesh::tbMeshManager::GetInstance()->FindBillboard(L"Grass")->GetInstanceCount(), 16);
}

}  // namespace
}  // namespace project_test
