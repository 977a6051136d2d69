/*
 * Checks the resources a level's set-up makes: the static shadow map with its matrix, the textures
 * and objective meshes, and the props around the Kids station. The matrix, shadow file and prop
 * turning are tested as plain functions; the other tests start a game and look up by name what the
 * set-up left in the light, material and mesh managers. Warnings are counted in one place shared
 * by all tests, so tests that count them reset the counter first. Some tests call
 * CreateStaticShadow or PlaceKidsStationProps again by hand to see what a repeated call does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/light/Light/ILight.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/spt/QuadTree/QuadTree.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/level/LevelResources.h"
#include "game/level/ParkSceneryTables.h"
#include "game/level/tests/ParkSession.h"
#include "platform/image/Image.h"
#include "platform/image/ImageFiles.h"
#include "platform/math/Math.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace {

namespace pm = platform::math;
using Tamber::tbGame;

// The w of 1 lets the matrix's translation take effect. The result is not divided by its own w;
// the test below checks that w stays 1 at the origin.
pm::Vec4 ToShadowMap(const pm::Vec3& world, const pm::Matrix& shadow) {
    return pm::Transform(pm::Vec4{world.x, world.y, world.z, 1.0f}, shadow);
}

// A sun up and behind the park at (0, 500, 500): the eye 1500 ft out toward
// it looks at the origin, which lands in the middle of the map at the depth
// 1499/2999 of the 1-to-3000 ft range; the view's right is -x, 1280 ft of it
// the map's right edge, and its up (0, 1, -1)/sqrt 2 the top edge.
TEST(StaticShadow, TheSunsMatrixCentresTheOriginAndSpans2560FeetAcross) {
    // Only the sun's direction matters to the figures below: it lies about 707 ft from the origin,
    // yet the depths are measured from an eye 1500 ft out.
    const pm::Matrix shadow = Tamber::StaticShadowMatrix({0.0f, 500.0f, 500.0f});
    const pm::Vec4 origin = ToShadowMap({0.0f, 0.0f, 0.0f}, shadow);
    EXPECT_NEAR(origin.x, 0.5f, 1e-6f);
    EXPECT_NEAR(origin.y, 0.5f, 1e-6f);
    // The eye is 1500 ft from the origin and the near plane 1 ft from the eye, hence (1500 - 1) /
    // (3000 - 1), about 0.4998.
    EXPECT_NEAR(origin.z, 1499.0f / 2999.0f, 1e-6f);
    EXPECT_NEAR(origin.w, 1.0f, 1e-6f);
    const pm::Vec4 right = ToShadowMap({-1280.0f, 0.0f, 0.0f}, shadow);
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    // The up direction has equal parts in y and -z, so 1280 ft along it is about 905 ft in each.
    const float up = 1280.0f / std::numbers::sqrt2_v<float>;
    const pm::Vec4 top = ToShadowMap({0.0f, up, -up}, shadow);
    EXPECT_NEAR(top.x, 0.5f, 1e-4f);
    // The top edge is y = 0, since map coordinates grow downward; with y up, this would come out
    // as 1.
    EXPECT_NEAR(top.y, 0.0f, 1e-4f);
    // Toward the sun is nearer: 1000 ft of it takes 1000/2999 off the depth.
    const float toward = 1000.0f / std::numbers::sqrt2_v<float>;
    // The point is 1000 ft nearer to the eye, so its depth is (1499 - 1000) / 2999, about 0.166.
    EXPECT_NEAR(ToShadowMap({0.0f, toward, toward}, shadow).z, 499.0f / 2999.0f, 1e-5f);
}

// The match is exact, so "kids" and even an empty name fall back to the Tropical map.
TEST(StaticShadow, OnlyKidsHasAMapOfItsOwn) {
    EXPECT_STREQ(Tamber::StaticShadowFileOf(L"Kids"), L"shadow_1_LispSM_Kids.dds");
    for (const wchar_t* folder : {L"Level1", L"Tropical", L"Boardwalk", L"kids", L""}) {
        EXPECT_STREQ(Tamber::StaticShadowFileOf(folder), L"shadow_1_LispSM_Tropical.dds") << folder;
    }
}

// The data set's map reads as depth 1.0 (blue 255, green and red 0) with a
// full alpha on every texel: nothing lies in its shadow.
TEST(StaticShadow, TheTropicalMapIsAtDepthOneEverywhere) {
    std::string error;
    const auto bytes = platform::os::ReadWholeFile(
        std::filesystem::path(WHIRLCREST_TEST_DATA_DIR) / "shadow_1_LispSM_Tropical.dds", error);
    ASSERT_TRUE(bytes) << error;
    platform::image::Image image;
    ASSERT_TRUE(platform::image::DecodeDds(*bytes, "shadow_1_LispSM_Tropical.dds", image, error)) << error;
    // The byte offsets below hold only for this format, whose bytes lie in memory as blue, green,
    // red, alpha.
    ASSERT_EQ(image.format, platform::gfx::Format::A8R8G8B8);
    const platform::image::ImageLevel& level = image.At(0, 0);
    // With a width of 0 the loops would pass without looking at a single texel.
    ASSERT_GT(level.width, 0);
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            // Rows are rowPitch bytes apart, which may be more than 4 * width. Texel (3, 2), for
            // example, starts at 2 * rowPitch + 12.
            const std::size_t at = static_cast<std::size_t>(y) * level.rowPitch + std::size_t{4} * x;
            // ASSERT rather than EXPECT, so a wrong map reports its first bad texel and not one
            // failure for each.
            ASSERT_EQ(level.bytes[at], 0xFF) << x << " " << y;
            ASSERT_EQ(level.bytes[at + 1], 0x00) << x << " " << y;
            ASSERT_EQ(level.bytes[at + 2], 0x00) << x << " " << y;
            ASSERT_EQ(level.bytes[at + 3], 0xFF) << x << " " << y;
        }
    }
}

// Clears the shared warning counter on both sides of a test, so counts neither leak in from an
// earlier test nor out to a later one. The session is a member, so it is built before SetUp runs
// and destroyed after TearDown.
class LevelResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::os::ResetWarningsForTests(); }
    void TearDown() override { platform::os::ResetWarningsForTests(); }

    Tamber::Testing::tbGameSession session;
};

// Level1's scene makes the sun: the set-up's last step hands the level's map
// and the sun's matrix to the light manager.
TEST(StaticShadowOfThePark, TheSunHandsTheLevelsMapAndItsMatrixToTheLightManager) {
    // Uses the park session because the sun comes from the level's scene; in the plain game
    // session used below, "Sun" is not found.
    Tamber::Testing::tbParkSession session;
    session.StartGame(L"Level1", L"Campaign");
    auto* lights = Tamber::Light::tbLightManager::GetInstance();
    Tamber::Light::tbIDirectional* sun = lights->FindDirectional(L"Sun");
    ASSERT_NE(sun, nullptr);
    ASSERT_GT(sun->GetInstanceCount(), 0);
    // The cast gives null both when the texture is missing and when it is of another type, so the
    // one assertion covers both.
    const auto* map = dynamic_cast<const Tamber::Material::tbTexturePlatform*>(
        Tamber::Material::tbMaterialManager::GetInstance()->FindTexture(L"Static Shadow Depth Map"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetFileNames().front(), L"shadow_1_LispSM_Tropical.dds");
    EXPECT_GT(map->GetWidth(), 0);
    EXPECT_EQ(lights->GetStaticShadowMap(), map);
    // The matrix is rebuilt from the sun's first instance, where the set-up has put it, so no sun
    // position is written into the test.
    const pm::Matrix expected = Tamber::StaticShadowMatrix(sun->GetInstance(0)->GetPosition());
    const float* set = lights->GetShadowMatrixPointer();
    for (int i = 0; i < 16; ++i) {
        // Exact equality is right here: both matrices come from the same function and the same
        // position.
        EXPECT_EQ(set[i], (&expected.m[0][0])[i]) << i;
    }
}

// A level without "Sun" keeps no static map rather than one with no matrix,
// and says so once.
TEST_F(LevelResourcesTest, WithoutASunTheStaticMapIsLeftOutAndTheSunLoggedOnce) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    auto* lights = Tamber::Light::tbLightManager::GetInstance();
    ASSERT_EQ(lights->FindDirectional(L"Sun"), nullptr);
    EXPECT_EQ(lights->GetStaticShadowMap(), nullptr);
    // The set-up in StartGame has already logged the missing sun, so the two calls that follow
    // must add nothing to the count.
    const int before = platform::os::WarningCount();
    Tamber::CreateStaticShadow(*game);
    Tamber::CreateStaticShadow(*game);
    EXPECT_EQ(lights->GetStaticShadowMap(), nullptr);
    EXPECT_EQ(platform::os::WarningCount(), before) << "the set-up logged it already";
    // After the reset the message may appear again: the first call logs it and the second stays
    // silent, which makes exactly 1.
    platform::os::ResetWarningsForTests();
    Tamber::CreateStaticShadow(*game);
    Tamber::CreateStaticShadow(*game);
    EXPECT_EQ(platform::os::WarningCount(), 1);
}

TEST_F(LevelResourcesTest, TheLevelsTexturesAndObjectiveShapesAreMadeFromTheirSources) {
    session.StartGame(L"Level1", L"Campaign");
    auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
    // Walks the same table that names the textures and their resources, so a new entry is checked
    // without touching this test.
    for (const Tamber::tbResourceTexture& entry : Tamber::kResourceTextures) {
        const auto* texture =
            dynamic_cast<const Tamber::Material::tbTexturePlatform*>(materials->FindTexture(entry.name));
        ASSERT_NE(texture, nullptr) << std::wstring(entry.name);
        EXPECT_EQ(texture->GetResourceId(), entry.resource) << std::wstring(entry.name);
        EXPECT_GT(texture->GetWidth(), 0) << std::wstring(entry.name);
    }
    auto* meshes = Tamber::Mesh::tbMeshManager::GetInstance();
    Tamber::tbIStaticMesh* blocker = meshes->FindStaticMesh(L"SupportBlocker");
    ASSERT_NE(blocker, nullptr);
    // Compares pointers: the mesh must use the very material registered under that name, not an
    // equal one.
    EXPECT_EQ(blocker->GetMeshGroup(0)->GetMaterial(), materials->FindMaterial(L"Support Blocker Material"));
    Tamber::tbIStaticMesh* destructible = meshes->FindStaticMesh(L"DestructibleObjective");
    ASSERT_NE(destructible, nullptr);
    Tamber::Material::tbIMaterial* glow = materials->FindMaterial(L"Destructible Material");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(destructible->GetMeshGroup(0)->GetMaterial(), glow);
    EXPECT_EQ(glow->GetAlphaBlendEnable(), 1);
    EXPECT_EQ(glow->GetSrcBlend(), 5);
    EXPECT_EQ(glow->GetDestBlend(), 2);
    // These textures are registered under their file paths, so the lookup needs the exact spelling
    // with backslashes.
    for (const wchar_t* file : {L"Misc\\Textures\\destructible1.dds", L"Misc\\Textures\\destructible2.dds",
                                L"Misc\\Textures\\destructible3.dds"}) {
        const Tamber::Material::tbITexture* texture = materials->FindTexture(file);
        ASSERT_NE(texture, nullptr) << std::wstring(file);
        EXPECT_GT(texture->GetWidth(), 0) << std::wstring(file);
    }
    // Only "Kids" has the station props' door.
    EXPECT_EQ(meshes->FindStaticMesh(L"Station StreetLamp 1"), nullptr);
}

// Fixes one result of TurnStationProp as literal numbers. The props test below computes its
// expected places with the same function, so it could not notice an error in the turning itself.
TEST(StationProps, TheFirstStreetLampStandsWhereTheTurnedStationPutsIt) {
    const pm::Vec3 lamp = Tamber::TurnStationProp(Tamber::kKidsPropPositions[4],
                                                  -std::numbers::pi_v<float> / 3.0f, {0.0f, 0.0f, 120.0f});
    EXPECT_NEAR(lamp.x, -107.884f, 1e-3f);
    EXPECT_NEAR(lamp.y, 49.315f, 1e-5f);
    EXPECT_NEAR(lamp.z, 61.209f, 1e-3f);
}

// The props on the set-up's turned station, each filed in the quad tree,
// and the castle's door for the run flow.
class StationPropsTest : public LevelResourcesTest {
protected:
    // Registers a mesh under the name the prop code looks for. All of them share one box model,
    // since the tests look at names and instances and not at shapes.
    Tamber::tbIStaticMesh* Mesh(const wchar_t* name) {
        return Tamber::Mesh::tbMeshManager::GetInstance()->CreateStaticMesh(
            name, L"Models\\BoxUnit.stm", L"Support Blocker Material", nullptr, 0, nullptr);
    }
};

TEST_F(StationPropsTest, LampsBinsAndBenchesStandTurnedWithTheStationInTheQuadTree) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    Tamber::tbIStaticMesh* lamp = Mesh(L"StreetLamp");
    Tamber::tbIStaticMesh* bin = Mesh(L"TrashCan");
    Tamber::tbIStaticMesh* bench = Mesh(L"Bench");
    Tamber::tbIStaticMesh* door = Mesh(L"CastleDoor");
    // Two door instances exist, so the check on m_CastleDoor also shows which one is taken: the
    // one named exactly "CastleDoor".
    Tamber::tbInstance* castleDoor =
        door->CreateInstance(L"CastleDoor", {-90.0f, 50.0f, 20.0f}, {1, 1, 1}, {}, 0);
    door->CreateInstance(L"CastleDoor 2", {0.0f, 50.0f, 0.0f}, {1, 1, 1}, {}, 0);
    // Drops the warnings of the set-up, so the count at the end belongs to PlaceKidsStationProps
    // alone.
    platform::os::ResetWarningsForTests();
    // Called by hand because the game runs "Level1", whose set-up places no station props.
    Tamber::PlaceKidsStationProps(*game);

    const auto* tree = dynamic_cast<const Tamber::SPT::tbQuadTree*>(game->m_QuadTree);
    ASSERT_NE(tree, nullptr);
    // One kind of prop: its mesh, the start of its instance names, how many there are, and where
    // its places begin in kKidsPropPositions.
    struct PropCase {
        Tamber::tbIStaticMesh* mesh;
        const wchar_t* prefix;
        int count;
        std::size_t first;
    };
    // The ranges follow one another in the table: lamps take 4 to 9, bins 10 to 13 and benches 14
    // to 16.
    const PropCase cases[] = {{lamp, L"Station StreetLamp ", 6, 4},
                              {bin, L"Station TrashCan ", 4, 10},
                              {bench, L"Station Bench ", 3, 14}};
    // The props' own angle plus the station's turn: 0.7584 - 1.0472 = -0.2888 radians.
    const float yaw = 0.75838047f - std::numbers::pi_v<float> / 3.0f;
    for (const PropCase& c : cases) {
        // The count must be right before the loop asks for instances by index.
        ASSERT_EQ(c.mesh->GetInstanceCount(), c.count) << std::wstring(c.prefix);
        for (int i = 0; i < c.count; ++i) {
            Tamber::tbInstance* prop = c.mesh->GetInstance(i);
            // Names count from 1 while instances count from 0, so instance 0 of the lamps is
            // "Station StreetLamp 1".
            const std::wstring name = c.prefix + std::to_wstring(i + 1);
            EXPECT_EQ(prop->GetName(), name);
            const pm::Vec3 want =
                Tamber::TurnStationProp(Tamber::kKidsPropPositions[c.first + i],
                                        -std::numbers::pi_v<float> / 3.0f, {0.0f, 0.0f, 120.0f});
            EXPECT_EQ(prop->GetPosition().x, want.x) << std::wstring(name);
            EXPECT_EQ(prop->GetPosition().z, want.z) << std::wstring(name);
            EXPECT_NEAR(prop->GetRestRotation().x, yaw, 1e-6f) << std::wstring(name);
            EXPECT_EQ(prop->GetRestRotation().y, 0.0f);
            EXPECT_EQ(prop->GetScale().x, 1.0f);
            // A prop that was created but never filed in the quad tree would have no cell.
            EXPECT_NE(tree->GetItemCell(prop), nullptr) << std::wstring(name);
        }
    }
    // Repeats the angle as a plain number, so a slip in the sum above would show.
    EXPECT_NEAR(lamp->GetInstance(0)->GetRestRotation().x, -0.2888f, 1e-4f);
    EXPECT_EQ(game->m_CastleDoor, castleDoor);
    // No vegetation manager holds "SmallTree": the trees are left out, once.
    EXPECT_EQ(platform::os::WarningCount(), 1);
}

TEST_F(StationPropsTest, WithoutTheCastleDoorTheRunFlowGetsNoneAndTheNameIsLoggedOnce) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    Mesh(L"StreetLamp");
    Mesh(L"TrashCan");
    Mesh(L"Bench");
    // The door's mesh exists but has no instance, so what is missing here is the instance and not
    // the mesh.
    Mesh(L"CastleDoor");
    platform::os::ResetWarningsForTests();
    Tamber::PlaceKidsStationProps(*game);
    EXPECT_EQ(game->m_CastleDoor, nullptr) << "the door mesh has no instance";
    const int afterFirst = platform::os::WarningCount();
    EXPECT_EQ(afterFirst, 2) << "the trees and the door";
    // Each missing name is logged only the first time, so a second placing leaves the count at 2.
    Tamber::PlaceKidsStationProps(*game);
    EXPECT_EQ(platform::os::WarningCount(), afterFirst);
}

}  // namespace
