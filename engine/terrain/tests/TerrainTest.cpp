/*
 * Runs a whole terrain against a null device: its instances, drawing, water passes, picking,
 * unloading and deletion. The fixture builds a flat terrain of four patches, and the tests act on
 * it by firing events at instances, as the engine would. A render event puts an instance on the
 * terrain's visible list and arms the manager; the manager's Render or water pass then draws the
 * list, and the statistics show what was done. Picks go through the ray and the result record held
 * by the root.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/terrain/tests/TerrainTestSupport.h"
#include "platform/gfx/NullDevice.h"
#include "platform/os/Fatal.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace terrain_test {
namespace {

using Tamber::tbInstance;
using Tamber::Terrain::tbTerrain;

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Session.CreateEye({0.0f, 500.0f, 0.0f}, {0.0f, 1.5707964f, 0.0f});
        // Flat ground at height 0 in 2 x 2 patches. The distances, heights and counts expected
        // below rest on this map.
        m_Terrain = m_Session.BuildTerrain(33, 33, [](int, int) { return Grey(0); });
        // A fatal failure in SetUp keeps the test body from running, so the tests may use
        // m_Terrain without checking it.
        ASSERT_NE(m_Terrain, nullptr);
        // Points at the manager's live counters: the tests read it again after each draw and see
        // the new totals.
        m_Statistics = m_Session.Manager()->GetStatistics();
    }

    // Entries of the manager's event manager answering `mask`.
    int ManagerEntries(std::uint32_t mask) const {
        const auto& entries = m_Session.Manager()->GetActiveEntries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [mask](const auto* entry) {
            return entry->GetEventMask() == mask;
        }));
    }
    // What the quad tree does with a visible instance.
    void See(int instance) const {
        m_Session.Instances()[static_cast<std::size_t>(instance)]->Fire(Tamber::Events::kRender);
    }

    // Declared before the session, which takes its address. Members are destroyed in reverse
    // order, so the device is still there while the session shuts the managers down.
    platform::gfx::NullDevice m_Device{640, 480};
    TerrainSession m_Session{&m_Device};
    // The fixture does not own it: Reset on the manager deletes it, after which this pointer must
    // not be used.
    tbTerrain* m_Terrain = nullptr;
    Tamber::Terrain::tbTerrainStatistics* m_Statistics = nullptr;
};

TEST_F(TerrainTest, EachPatchHasAnInstanceNamedByItsNumberWithThePatchBox) {
    ASSERT_EQ(m_Session.Instances().size(), 4u);
    EXPECT_EQ(m_Terrain->GetInstanceCount(), 4);
    EXPECT_EQ(m_Statistics->instancesTotal, 4);
    EXPECT_EQ(m_Statistics->terrainsTotal, 1);
    // The position in the list, the instance's name and the patch number are the same n, and later
    // tests pick patches by that index.
    for (int n = 0; n < 4; ++n) {
        tbInstance* instance = m_Session.Instances()[static_cast<std::size_t>(n)];
        EXPECT_EQ(instance, m_Terrain->GetInstance(n));
        EXPECT_EQ(instance->GetName(), std::to_wstring(n));
        ASSERT_EQ(instance->GetGroupCount(), 1);
        EXPECT_EQ(instance->GetGroup(0)->GetName(), std::to_wstring(n) + L" Group 0");
        ASSERT_EQ(instance->GetGroup(0)->GetElementCount(), 1);
        EXPECT_EQ(instance->GetGroup(0)->GetElement(0)->GetName(),
                  std::to_wstring(n) + L" Group 0 Element 0");
    }
    const platform::math::Box& box = m_Session.Instances()[3]->GetBoundingBox();
    EXPECT_EQ(box.min.x, 0.0f);
    EXPECT_EQ(box.max.x, 160.0f);
    EXPECT_EQ(box.min.z, 0.0f);
}

TEST_F(TerrainTest, SeveralVisibleInstancesScheduleOneDrawThatDrawsEachPatchOnce) {
    See(0);
    See(2);
    See(3);
    // The first instance seen arms the draw and the later ones just join the list. One entry per
    // instance would draw the list several times.
    EXPECT_EQ(ManagerEntries(Tamber::Events::kRender), 1);
    EXPECT_EQ(m_Terrain->GetVisibleInstances().size(), 3u);
    m_Session.Manager()->Render(0);
    EXPECT_EQ(m_Statistics->terrainsRendered, 1);
    EXPECT_EQ(m_Statistics->instancesRendered, 3);
    EXPECT_EQ(m_Statistics->renderCalls, 3);
    // 572 triangles is the finest level's strip, so all three patches are drawn in full detail.
    EXPECT_EQ(m_Statistics->trianglesRendered, 3 * 572);
    EXPECT_TRUE(m_Terrain->GetVisibleInstances().empty());
    EXPECT_EQ(ManagerEntries(Tamber::Events::kRender), 0);
}

TEST_F(TerrainTest, TheInstanceNamedNDrawsPatchN) {
    See(3);
    m_Session.Manager()->Render(0);
    // Room for two constants of four floats, read from register 12 on. The patch's texture offset
    // is in the fourth float of each, hence the indices 3 and 7.
    float offset[8] = {};
    m_Device.GetVertexShaderConstants(12, offset, 2);
    // Patch 3 is the second of the second row: 16 texels in from both edges.
    EXPECT_FLOAT_EQ(offset[3], 16.0f / 33.0f);
    EXPECT_FLOAT_EQ(offset[7], 16.0f / 33.0f);
}

TEST_F(TerrainTest, TheVisibleListSurvivesTheWaterPassesAndEmptiesAfterTheMainDraw) {
    See(1);
    See(2);
    EXPECT_EQ(ManagerEntries(Tamber::Events::kWaterReflectionPass), 1);
    EXPECT_EQ(ManagerEntries(Tamber::Events::kWaterRefractionPass), 1);
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    // Each water pass runs with its own flag raised on the root and lowered afterwards. The main
    // draw runs with both down, and that is the one that empties the list.
    root->SetWaterPassFlagB(1);
    m_Session.Manager()->RenderRefraction(0);
    root->SetWaterPassFlagB(0);
    root->SetWaterPassFlagA(1);
    m_Session.Manager()->RenderReflection(0);
    root->SetWaterPassFlagA(0);
    // Two patches in each of two passes make 4 calls, and the main draw adds 2 more.
    EXPECT_EQ(m_Statistics->renderCalls, 4);
    EXPECT_EQ(m_Terrain->GetVisibleInstances().size(), 2u);
    m_Session.Manager()->Render(0);
    EXPECT_EQ(m_Statistics->renderCalls, 6);
    EXPECT_TRUE(m_Terrain->GetVisibleInstances().empty());
    // The passes ran once: seen again next frame, they are armed again.
    EXPECT_EQ(ManagerEntries(Tamber::Events::kWaterReflectionPass), 0);
    See(1);
    EXPECT_EQ(ManagerEntries(Tamber::Events::kWaterReflectionPass), 1);
}

TEST_F(TerrainTest, AnInactiveTerrainOrManagerNeitherDrawsNorPicksNorArmsThePasses) {
    for (int inactive = 0; inactive < 2; ++inactive) {
        if (inactive == 0) {
            m_Terrain->SetActive(0);
        } else {
            // The terrain is switched on again so that the second round shows what the manager's
            // flag does by itself.
            m_Terrain->SetActive(1);
            m_Session.Manager()->SetActive(false);
        }
        See(0);
        EXPECT_TRUE(m_Terrain->GetVisibleInstances().empty()) << inactive;
        EXPECT_EQ(ManagerEntries(Tamber::Events::kRender), 0) << inactive;
        EXPECT_EQ(ManagerEntries(Tamber::Events::kWaterReflectionPass), 0) << inactive;
        Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        // Cleared in each round, so a hit of 0 cannot be left over from an earlier pick. The same
        // drop onto patch 3 does hit when everything is active.
        root->GetPickResult() = {};
        root->SetPickRay({5.0f, 50.0f, 5.0f}, {5.0f, -50.0f, 5.0f});
        m_Session.Instances()[3]->Fire(Tamber::Events::kPick);
        EXPECT_EQ(root->GetPickResult().hit, 0) << inactive;
    }
}

TEST_F(TerrainTest, AParkedElementIsNotDrawn) {
    tbInstance* instance = m_Session.Instances()[1];
    // An element moved this far down counts as parked. Its instance is still counted as rendered,
    // but no draw call is made for it.
    instance->GetGroup(0)->GetElement(0)->SetWorldPosition({0.0f, -100000.0f, 0.0f});
    See(1);
    m_Session.Manager()->Render(0);
    EXPECT_EQ(m_Statistics->instancesRendered, 1);
    EXPECT_EQ(m_Statistics->renderCalls, 0);
}

TEST_F(TerrainTest, DeletingAnInstanceOfAnotherTerrainIsFatal) {
    // It has the same name as the terrain's first instance, so the refusal shows that the lookup
    // goes by the object and not by its name.
    tbInstance stranger({}, L"0", {}, {1.0f, 1.0f, 1.0f}, 1);
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { m_Terrain->DeleteInstance(&stranger); }),
              "Unable to find instance to delete");
    EXPECT_EQ(m_Terrain->DeleteInstance(m_Session.Instances()[0]), 1);
    EXPECT_EQ(m_Terrain->GetInstanceCount(), 3);
    EXPECT_EQ(m_Statistics->instancesTotal, 3);
}

// A terrain that cannot be built draws nothing, finds no ground and holds
// nothing of a half-built one: neither mesh data nor the material's set-up.
TEST_F(TerrainTest, ATerrainWithoutItsMaterialOrOverARefusedMapHasNoGroupAndAnswersNothing) {
    // 16 x 16 texels hold no patch.
    m_Session.WriteMap("Small.tga", 16, 16, [](int, int) { return Grey(9); });
    struct Case {
        const wchar_t* name;
        const wchar_t* heightMap;
        const wchar_t* material;
        // How many warnings the creation adds: a missing material gives none, a refused map gives
        // one.
        int warnings;
    };
    for (const Case& c : {Case{L"No Material", L"Height1.tga", L"No Such Material", 0},
                          Case{L"Refused Map", L"Small.tga", L"Terrain Material", 1}}) {
        SCOPED_TRACE(platform::os::ToUtf8(c.name));
        // The counters run on from case to case, so each case compares with its own starting
        // values.
        const int warnings = platform::os::WarningCount();
        const int rays = m_Statistics->raysCollided;
        auto* bare = m_Session.Manager()->CreateTerrain(c.name, c.heightMap, c.material, L"Colour.tga",
                                                        L"Mask.tga", 0, nullptr);
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(platform::os::WarningCount(), warnings + c.warnings);
        EXPECT_EQ(bare->GetGroupCount(), 0);
        // The one left is the mesh data of the fixture's terrain; the failed build added nothing.
        EXPECT_EQ(m_Session.Manager()->GetTerrainMeshDataCount(), 1u);
        auto* events = dynamic_cast<Tamber::tbEventManager*>(bare);
        ASSERT_NE(events, nullptr);
        // This event makes queued subscriptions active. The list being empty afterwards shows that
        // none were waiting either.
        events->Fire(Tamber::Events::kApplyQueued);
        EXPECT_TRUE(events->GetActiveEntries().empty());
        float height = 7.0f;
        float slope = 3.0f;
        // Same answer as for a point off the terrain: the height is set to 0 and the slope keeps
        // its old value.
        EXPECT_EQ(bare->GetHeight(height, slope, 0.0f, 0.0f), 0);
        EXPECT_EQ(height, 0.0f);
        EXPECT_EQ(slope, 3.0f);
        std::vector<tbInstance*> instances;
        // The call reports success although it adds no instance, so a caller has to look at the
        // list and not at the return value.
        EXPECT_EQ(bare->CreateInstance({}, {}, instances), 1);
        EXPECT_TRUE(instances.empty());
        EXPECT_EQ(bare->Unload(), 0);
        Tamber::tbPickResult ray;
        // Filled with a false hit first, so the zeros below show that the record was cleared and
        // not just left alone.
        ray.hit = 1;
        ray.point = {1.0f, 2.0f, 3.0f};
        ray.distance = 4.0f;
        bare->IntersectRay(ray, {{0.0f, 50.0f, 0.0f}, {0.0f, -50.0f, 0.0f}});
        EXPECT_EQ(ray.hit, 0);
        EXPECT_EQ(ray.point.y, 0.0f);
        EXPECT_EQ(ray.distance, 0.0f);
        // A ray is counted even when there is no ground to test it against.
        EXPECT_EQ(m_Statistics->raysCollided, rays + 1);
        // The terrain stays registered under its name although it has no group.
        EXPECT_EQ(m_Session.Manager()->FindTerrain(c.name), bare);
        EXPECT_EQ(m_Session.Manager()->FindTerrain(L"Terrain"), m_Terrain);
    }
}

TEST_F(TerrainTest, UnloadKeepsTheHeightsAndTheDrawing) {
    EXPECT_EQ(m_Terrain->Unload(), 1);
    // Starts away from 0 so that the flat ground's height of 0 is seen to be written.
    float height = -1.0f;
    float slope = -1.0f;
    EXPECT_EQ(m_Terrain->GetHeight(height, slope, 1.0f, 1.0f), 1);
    EXPECT_EQ(height, 0.0f);
    See(0);
    m_Session.Manager()->Render(0);
    EXPECT_EQ(m_Statistics->renderCalls, 1);
}

TEST_F(TerrainTest, ResetDeletesTheTerrainsAndTheirMeshData) {
    EXPECT_EQ(m_Session.Manager()->GetTerrainMeshDataCount(), 1u);
    m_Session.Manager()->Reset(0);
    EXPECT_EQ(m_Session.Manager()->GetTerrainCount(), 0u);
    EXPECT_EQ(m_Session.Manager()->GetTerrainMeshDataCount(), 0u);
    EXPECT_EQ(m_Session.Manager()->FindTerrain(L"Terrain"), nullptr);
}

// The root's pick record holds the nearest hit of every entity asked: a
// terrain hit replaces only a farther one, a miss changes nothing, and "off
// the terrain" (2) is kept only over no hit.
TEST_F(TerrainTest, APickKeepsTheNearestHit) {
    struct Case {
        const char* name;
        Tamber::tbPickResult stored;
        platform::math::Vec3 start;
        platform::math::Vec3 end;
        int hit;
        float distance;
    };
    // The drop from y = 50 to the ground is 50 long. The stored distances of 5 and 500 lie on
    // either side of it, so the comparison is tried both ways.
    Tamber::tbPickResult nearMesh;
    nearMesh.hit = 1;
    nearMesh.distance = 5.0f;
    Tamber::tbPickResult farMesh = nearMesh;
    farMesh.distance = 500.0f;
    const Case cases[] = {
        {"a nearer mesh hit stays", nearMesh, {5, 50, 5}, {5, -50, 5}, 1, 5.0f},
        {"a farther mesh hit gives way", farMesh, {5, 50, 5}, {5, -50, 5}, 1, 50.0f},
        {"a first hit is stored", {}, {5, 50, 5}, {5, -50, 5}, 1, 50.0f},
        {"a miss keeps the hit", nearMesh, {5, 50, 5}, {5, 20, 5}, 1, 5.0f},
        {"a miss stores nothing", {}, {5, 50, 5}, {5, 20, 5}, 0, 0.0f},
        {"off the terrain over a hit", nearMesh, {-400, 50, 5}, {5, -50, 5}, 1, 5.0f},
        {"off the terrain over nothing", {}, {-400, 50, 5}, {5, -50, 5}, 2, 0.0f},
    };
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    for (const Case& c : cases) {
        // Overwrites the whole record, so no case sees the result of the one before. The two
        // misses end at y = 20, above the ground, and the two starts at x = -400 lie off the
        // terrain.
        root->SetPickResult(c.stored);
        root->SetPickRay(c.start, c.end);
        m_Session.Instances()[3]->Fire(Tamber::Events::kPick);
        EXPECT_EQ(root->GetPickResult().hit, c.hit) << c.name;
        EXPECT_EQ(root->GetPickResult().distance, c.distance) << c.name;
    }
    root->SetPickResult({});
    root->SetPickRay({5, 50, 5}, {5, -50, 5});
    m_Session.Instances()[3]->Fire(Tamber::Events::kPick);
    EXPECT_EQ(root->GetPickResult().point.y, 0.0f);
    EXPECT_EQ(root->GetPickResult().normal.y, 1.0f);
}

}  // namespace
}  // namespace terrain_test
