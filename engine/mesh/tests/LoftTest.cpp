/*
 * Exercises lofts from creation through drawing, picking and rebuilding, on a device whose calls
 * are read back as text. The fixture supplies a world of managers, a path, a flat profile and four
 * levels of detail; the tests sweep these into lofts, place instances and compare draw calls,
 * counters, render states and pick results. Drawing takes two stages: an event fired on each
 * instance queues it, then the mesh manager's pass issues the device calls. Expected draw texts
 * follow from the fixture's geometry, which gives a part 50 vertices and 72 triangles at full
 * detail, so changing the path or profile changes those numbers too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Loft/Loft.h"
#include "engine/mesh/LoftMeshData/LoftMeshDataPlatform.h"
#include "engine/mesh/tests/LoftTestSupport.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"

namespace loft_test {
namespace {

using mesh_test::PickSegment;

using Tamber::tbILoft;
using Tamber::tbInstance;
using Tamber::Mesh::tbLoft;
using Tamber::Mesh::tbMeshStatistics;

// A loft world on a recording device with a camera at the origin looking
// along +z, a material "White" and a path "Path" of one 10-step segment
// along +z from -9 to 9 (rings 2 apart).
class LoftTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_World.MakeMaterial(L"White");
        m_World.MakeMaterial(L"Other");
        m_Camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Camera", {0, 0, 0}, {0, 0, 0}, 1.0f, 10000.0f, 1.0f, 1.0f, 0, nullptr);
        // Ten steps give ten rings, and the nine gaps between them cover the 18 units from -9 to
        // 9.
        m_Path = m_World.MakeStraightPath(L"Path", {0, 0, -9}, {0, 0, 9}, 1, 10);
        // Two nodes of five steps give (2 - 1) x (5 - 1) + 1 = 5 points across a strip 4 wide.
        // With ten rings a part has 10 x 5 = 50 vertices and 9 x 4 x 2 = 72 triangles.
        m_Profile = m_World.MakeFlatProfile(L"Profile", 2, 5, 2.0f);
        // The levels start at distances 0, 1000, 1500 and 2000, one for each factor.
        m_Levels = m_Records.Levels({1.0f, 2.0f, 3.0f, 4.0f});
    }

    // One section at position 0 serves the whole path, and the shared level list keeps every
    // description made here at the same level count, which a loft requires of its descriptions.
    tbLoftDesc Desc(const std::wstring& name, const std::wstring& material) {
        return MakeDesc(name, {m_Records.Section(m_Profile, 0.0f)}, m_Levels, material);
    }
    // The path is passed by name, so a test can name a spline that does not exist. The
    // descriptions are passed as pointers and must outlive the call; a result of another type
    // comes back as null.
    tbLoft* MakeLoft(const std::wstring& name, const std::vector<const tbLoftDesc*>& descs,
                     const std::wstring& path = L"Path") {
        return dynamic_cast<tbLoft*>(m_World.Meshes().CreateLoftFromDescs(name, path, descs, 0, nullptr));
    }
    // This block belongs to the manager's shared statistics and is returned by reference, so a
    // test can reset a field or compare with a value it read earlier.
    tbMeshStatistics::tbBlock& Counters() {
        return Tamber::Mesh::tbMeshManager::Statistics()->Block(tbMeshStatistics::kLoft);
    }
    // Queues the instances as the spatial partition would and draws the
    // mesh manager's passes; returns the draws made.
    std::vector<std::string> Draw(const std::vector<tbInstance*>& instances) {
        // Dropping earlier calls first lets a test also ask the device for constants set during
        // this draw alone.
        m_Device.ClearCalls();
        for (tbInstance* instance : instances) {
            instance->Fire(Tamber::Events::kRender);
        }
        m_World.Meshes().Render(0);
        return m_Device.CallsStartingWith("DrawIndexedPrimitive");
    }

    // Declared before the world, which takes its address and shuts the managers down in its
    // destructor: members are destroyed in reverse order, so the device outlives that shutdown.
    platform::gfx::testing::RecordingDevice m_Device;
    LoftWorld m_World{&m_Device};
    LoftRecords m_Records;
    Tamber::tbICamera* m_Camera = nullptr;
    Tamber::tbSpline* m_Path = nullptr;
    Tamber::tbSpline* m_Profile = nullptr;
    std::vector<const tbLoftLODDesc*> m_Levels;
};

TEST_F(LoftTest, DescriptionsSharingAMaterialShareAGroupNamedAfterTheFirst) {
    const tbLoftDesc a = Desc(L"A", L"White");
    const tbLoftDesc b = Desc(L"B", L"Other");
    const tbLoftDesc c = Desc(L"C", L"White");
    tbLoft* aba = MakeLoft(L"ABA", {&a, &b, &c});
    ASSERT_EQ(aba->GetMeshGroupCount(), 2);
    EXPECT_EQ(aba->GetMeshGroup(0)->GetMeshData(), m_World.Meshes().FindLoftMeshData(L"ABA 0 MD"));
    EXPECT_EQ(aba->GetMeshGroup(1)->GetMeshData(), m_World.Meshes().FindLoftMeshData(L"ABA 1 MD"));
    // The two White descriptions are not neighbours in the list, yet they become two parts of one
    // group.
    EXPECT_EQ(aba->GetMeshGroup(0)->GetMeshData()->GetPartCount(), 2);
    EXPECT_EQ(aba->GetMeshGroup(0)->GetMaterial()->GetName(), L"White");
    // Here the second group begins at description 2, so its data is named with 2 and not with its
    // group index 1. The first loft cannot show the difference, as both numbers are 1 there.
    tbLoft* aab = MakeLoft(L"AAB", {&a, &c, &b});
    ASSERT_EQ(aab->GetMeshGroupCount(), 2);
    EXPECT_NE(m_World.Meshes().FindLoftMeshData(L"AAB 0 MD"), nullptr);
    EXPECT_NE(m_World.Meshes().FindLoftMeshData(L"AAB 2 MD"), nullptr);
    // The loft takes its mesh data with it.
    m_World.Meshes().DeleteLoft(aab, 0);
    EXPECT_EQ(m_World.Meshes().FindLoftMeshData(L"AAB 0 MD"), nullptr);
    EXPECT_EQ(m_World.Meshes().FindLoftMeshData(L"AAB 2 MD"), nullptr);
}

TEST_F(LoftTest, ALoftWithoutItsSplineQueuesDrawsAndPicksNothing) {
    const tbLoftDesc a = Desc(L"A", L"White");
    tbLoft* loft = MakeLoft(L"Lost", {&a}, L"No Such Spline");
    ASSERT_NE(loft, nullptr);
    // A missing path is not fatal: the loft exists but has no groups, and so its instances have
    // none either.
    EXPECT_EQ(loft->GetMeshGroupCount(), 0);
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 5}, {1, 1, 1}, {}, 0);
    EXPECT_EQ(instance->GetGroupCount(), 0);
    EXPECT_TRUE(Draw({instance}).empty());
    EXPECT_TRUE(loft->GetRenderQueue().empty());
    // An unchanged ray count shows that the pick gave up before casting a ray at the loft, rather
    // than casting one and missing.
    const int rays = Counters().rays;
    EXPECT_EQ(PickSegment(instance, {0, 10, 5}, {0, -10, 5}).hit, 0);
    EXPECT_EQ(Counters().rays, rays);
}

TEST_F(LoftTest, InstancesHoldAnElementPerPartOrTheMinimumCount) {
    const tbLoftDesc a = Desc(L"A", L"White");
    const tbLoftDesc b = Desc(L"B", L"White");
    tbLoft* loft = MakeLoft(L"Two", {&a, &b});
    const int before = Counters().instancesTotal;
    // The last argument is a minimum: two parts would need two elements, but five are asked for.
    // Passing 0, as other tests do, leaves one element per part.
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 5}, {1, 1, 1}, {}, 5);
    EXPECT_EQ(Counters().instancesTotal, before + 1);
    EXPECT_EQ(instance->GetPickKind(), 0);
    ASSERT_EQ(instance->GetGroupCount(), 1);
    const Tamber::tbGroup* group = instance->GetGroup(0);
    EXPECT_EQ(group->GetName(), L"I Group 0");
    ASSERT_EQ(group->GetElementCount(), 5);
    EXPECT_EQ(group->GetElement(4)->GetName(), L"I Group 0 Element 4");
    // Every element carries the instance's frame: the loft's own coordinates
    // moved to the instance.
    EXPECT_NEAR(group->GetElement(3)->GetWorldMatrix().m[3][2], 5.0f, 1e-5f);
    EXPECT_EQ(loft->FindInstance(L"I"), instance);
    EXPECT_EQ(loft->DeleteInstance(instance), 1);
    EXPECT_EQ(Counters().instancesTotal, before);
    // The loft no longer lists the instance, so a second delete ends in a fatal error instead of
    // returning 0.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { loft->DeleteInstance(instance); }),
              "Unable to find instance to delete");
}

TEST_F(LoftTest, TheLevelFollowsTheCameraDistanceUpToTheLimit) {
    const tbLoftDesc a = Desc(L"A", L"White");
    tbLoft* loft = MakeLoft(L"L", {&a});
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    struct Case {
        float distance;
        // The highest level allowed, or -1 for no cap.
        int limit;
        int level;
    };
    // A level begins exactly at its distance: 999 still gives level 0, while 1000 gives level 1.
    // At 5000 the distance alone gives level 3, and a limit of 1 brings that down to 1.
    const std::vector<Case> cases = {{0.0f, -1, 0},    {999.0f, -1, 0},  {1000.0f, -1, 1}, {1200.0f, -1, 1},
                                     {1500.0f, -1, 2}, {1999.0f, -1, 2}, {2000.0f, -1, 3}, {5000.0f, -1, 3},
                                     {5000.0f, 1, 1},  {1200.0f, 0, 0}};
    auto* data = dynamic_cast<Tamber::tbILoftMeshData*>(loft->GetMeshGroup(0)->GetMeshData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The instance stays at the origin, so moving the camera back along z makes the distance
        // equal to the case's value.
        m_Camera->SetPosition({0, 0, -c.distance});
        data->SetLODLimit(c.limit);
        // Cleared for each case, so that the counts below come from this one draw.
        Counters().lod = {};
        const std::vector<std::string> draws = Draw({instance});
        ASSERT_EQ(draws.size(), 1u);
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(Counters().lod[static_cast<std::size_t>(level)], level == c.level ? 1 : 0) << level;
        }
        // Coarser levels change the triangle count alone. The 50 vertices are shared by all
        // levels, and the start index stays 0 because each level has an index buffer of its own.
        const int triangles = data->GetPartTriangleCount(0, c.level);
        EXPECT_EQ(draws[0], "DrawIndexedPrimitive 4 0 0 50 0 " + std::to_string(triangles));
    }
}

TEST_F(LoftTest, OnePartPerCopyDrawsEveryElementAloneAndThreePartsDrawInOneCall) {
    const tbLoftDesc a = Desc(L"A", L"White");
    tbLoft* single = MakeLoft(L"Single", {&a});
    // With one part, the three elements are three copies of the strip, each drawn by its own call
    // with one matrix of four registers.
    tbInstance* three = single->CreateInstance(L"Three", {0, 0, 0}, {1, 1, 1}, {}, 3);
    EXPECT_EQ(Draw({three}), std::vector<std::string>(3, "DrawIndexedPrimitive 4 0 0 50 0 72"));
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants g_matInstances"),
              std::vector<std::string>(3, "SetVertexShaderConstants g_matInstances 4"));

    const tbLoftDesc b = Desc(L"B", L"White");
    const tbLoftDesc c = Desc(L"C", L"White");
    tbLoft* parts = MakeLoft(L"Parts", {&a, &b, &c});
    // Three parts give three elements. They fit in one call of 3 x 50 vertices and 3 x 72
    // triangles, with 3 x 4 registers of matrices.
    tbInstance* instance = parts->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    EXPECT_EQ(Draw({instance}), std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 150 0 216"});
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants g_matInstances"),
              std::vector<std::string>{"SetVertexShaderConstants g_matInstances 12"});

    // Cut by the visible steps, each part is a draw of its own: it draws the
    // triangles shown and the next starts after its full list.
    parts->SetVisibleSteps(3);
    // Three visible steps leave 3 x 4 x 2 = 24 triangles per part. The start index still moves by
    // a full list of 72 x 3 = 216, and the first vertex by 50. The matrices sent grow from one to
    // three, so each draw has those of the parts before it as well as its own.
    EXPECT_EQ(Draw({instance}), (std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 50 0 24",
                                                          "DrawIndexedPrimitive 4 0 50 50 216 24",
                                                          "DrawIndexedPrimitive 4 0 100 50 432 24"}));
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants g_matInstances"),
              (std::vector<std::string>{"SetVertexShaderConstants g_matInstances 4",
                                        "SetVertexShaderConstants g_matInstances 8",
                                        "SetVertexShaderConstants g_matInstances 12"}));
}

TEST_F(LoftTest, HiddenElementsAreSkippedAndEndAMultiPartInstance) {
    const tbLoftDesc a = Desc(L"A", L"White");
    const tbLoftDesc b = Desc(L"B", L"White");
    tbLoft* loft = MakeLoft(L"L", {&a, &b});
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    // An element at this height is left out of drawing. The pick test below uses -10000, which
    // stops picking but not drawing, so the two heights are not interchangeable.
    instance->GetGroup(0)->GetElement(1)->SetWorldPosition({0.0f, -100000.0f, 0.0f});
    // The first part alone: the batch stops at the hidden second element.
    EXPECT_EQ(Draw({instance}), std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 50 0 72"});
}

TEST_F(LoftTest, TheFirstGroupsConstantGoesToRegisterThree) {
    const tbLoftDesc a = Desc(L"A", L"White");
    tbLoft* loft = MakeLoft(L"L", {&a});
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    // This draw, made before the loft has a constant, gives the baseline count of the material's
    // own sets.
    Draw({instance});
    // The material sets c3 itself; the loft adds its set only with a constant.
    const std::size_t materialSets =
        m_Device.CallsStartingWith("SetVertexShaderConstants g_vTextureConstant ").size();
    dynamic_cast<Tamber::tbILoftGroup*>(loft->GetMeshGroup(0))->SetShaderConstant(1.0f, 0.5f, 0.25f, 1.0f);
    Draw({instance});
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants g_vTextureConstant ").size(),
              materialSets + 1);
    const std::vector<std::string>& calls = m_Device.Calls();
    const auto draw = std::find_if(calls.begin(), calls.end(),
                                   [](const std::string& call) { return call.starts_with("DrawIndexed"); });
    ASSERT_NE(draw, calls.end());
    // The loft's set has to follow the material's, or the material would overwrite register 3. It
    // is found two calls before the draw, with one other call in between.
    EXPECT_EQ(*(draw - 2), "SetVertexShaderConstants g_vTextureConstant 1");
    float constant[4] = {};
    m_Device.GetVertexShaderConstants(3, constant, 1);
    EXPECT_EQ(constant[1], 0.5f);
}

TEST_F(LoftTest, DrawDistanceShadowRangeAndFog) {
    const tbLoftDesc a = Desc(L"A", L"White");
    tbLoft* loft = MakeLoft(L"L", {&a});
    // The two instances stand one unit either side of 700. Each strip reaches 9 units both ways,
    // so the far one begins at 692; that it is still dropped below shows that its nearest end does
    // not decide the range.
    tbInstance* near = loft->CreateInstance(L"Near", {0, 0, 699}, {1, 1, 1}, {}, 0);
    tbInstance* far = loft->CreateInstance(L"Far", {0, 0, 701}, {1, 1, 1}, {}, 0);
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    EXPECT_EQ(Draw({near, far}).size(), 2u);
    EXPECT_EQ(states->GetFogEnable(), 1);

    // The shadow pass has a shorter range, which ends between 699 and 701, and uses cull mode 2
    // where the normal pass ends with 3.
    Tamber::Tamber::GetInstance()->SetShadowFlag(1);
    EXPECT_EQ(Draw({near, far}).size(), 1u);
    EXPECT_EQ(states->GetCullMode(), 2);
    // The flag lives on the shared root, so it is cleared before the draw distance is tested;
    // otherwise the shadow range would still drop the far instance.
    Tamber::Tamber::GetInstance()->SetShadowFlag(0);

    loft->SetDrawDistance(700.0f);
    EXPECT_EQ(Draw({near, far}).size(), 1u);
    // This is beyond the camera's far plane of 10000, so the plane has to be raised for the draw.
    // Fog, on at the default distance, is off here.
    loft->SetDrawDistance(20000.0f);
    EXPECT_EQ(Draw({near, far}).size(), 2u);
    EXPECT_EQ(states->GetFogEnable(), 0);
    EXPECT_EQ(states->GetCullMode(), 3);
    // The far plane is raised only while the loft draws.
    EXPECT_EQ(m_Camera->GetFarPlane(), 10000.0f);
}

TEST_F(LoftTest, PicksHitFrontFacesOverTheWholeLengthWhateverTheVisibleSteps) {
    const tbLoftDesc a = Desc(L"A", L"White");
    tbLoft* loft = MakeLoft(L"L", {&a});
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    // One step shows only the stretch from z = -9 to -7, while the picks below aim at z = 8, where
    // nothing is drawn.
    loft->SetVisibleSteps(1);
    const Tamber::tbPickResult& hit = PickSegment(instance, {0.5f, 20.0f, 8.0f}, {0.5f, -20.0f, 8.0f});
    ASSERT_EQ(hit.hit, 1);
    EXPECT_NEAR(hit.distance, 20.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 8.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    // The entity is an untyped pointer, so the loft is first converted to its interface: the
    // address of a base can differ from that of the whole object, and a direct cast to void could
    // then compare unequal.
    EXPECT_EQ(hit.entity, static_cast<void*>(static_cast<tbILoft*>(loft)));
    EXPECT_EQ(hit.instance, instance);
    EXPECT_EQ(hit.part, 0);
    EXPECT_EQ(hit.kind, 0);
    // From below the strip faces away: nothing.
    EXPECT_EQ(PickSegment(instance, {0.5f, -20.0f, 8.0f}, {0.5f, 20.0f, 8.0f}).hit, 0);
    // A segment that ends short of the strip misses; one that just reaches it hits.
    EXPECT_EQ(PickSegment(instance, {0.5f, 20.0f, 8.0f}, {0.5f, 0.001f, 8.0f}).hit, 0);
    // The strip lies at y = 0, so this segment passes it by 0.001 where the one before stopped
    // 0.001 above it.
    EXPECT_EQ(PickSegment(instance, {0.5f, 20.0f, 8.0f}, {0.5f, -0.001f, 8.0f}).hit, 1);
    // An unpickable element is drawn but never hit.
    instance->GetGroup(0)->GetElement(0)->SetWorldPosition({0.0f, -10000.0f, 0.0f});
    EXPECT_EQ(PickSegment(instance, {0.5f, 20.0f, 8.0f}, {0.5f, -20.0f, 8.0f}).hit, 0);
}

TEST_F(LoftTest, ARebuildFollowsTheMovedPathAndReplacesTheElements) {
    const tbLoftDesc a = Desc(L"A", L"White");
    tbLoft* loft = MakeLoft(L"L", {&a});
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    for (int node = 0; node < m_Path->GetNodeCount(); ++node) {
        Tamber::tbISplineNode* n = m_Path->GetNode(node);
        n->SetPosition(n->GetPosition() + pm::Vec3{0.0f, 5.0f, 0.0f});
    }
    // The bounds are brought up to date with the moved nodes before the loft sweeps the path
    // again.
    m_Path->ComputeBounds();
    // A step of -1 rebuilds the whole length instead of starting from a given step.
    EXPECT_EQ(loft->Rebuild(-1), 1);
    // The element is fetched again through the instance, which stays valid across the rebuild. A
    // minimum of 5 shows that the old box at height 0 was not merged into the new one.
    EXPECT_NEAR(instance->GetGroup(0)->GetElement(0)->GetBoundingBox().min.y, 5.0f, 1e-4f);
    EXPECT_NEAR(instance->GetBoundingBox().max.y, 5.0f, 1e-4f);
    EXPECT_EQ(PickSegment(instance, {0.5f, 20.0f, 0.0f}, {0.5f, -20.0f, 0.0f}).hit, 1);
    // The root keeps the result of the latest pick. The segment starts at y = 20 and the strip now
    // lies at 5, hence 15.
    EXPECT_NEAR(Tamber::Tamber::GetInstance()->GetPickResult().distance, 15.0f, 1e-4f);
}

TEST_F(LoftTest, BuildErrorsNameTheirCause) {
    const tbLoftDesc missing = Desc(L"A", L"No Such Material");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { MakeLoft(L"M", {&missing}); }),
              "Loft material not found: No Such Material\n");
    // An empty section list leaves nothing to sweep, and the message names both the loft and the
    // description.
    const tbLoftDesc bare = MakeDesc(L"Bare", {}, m_Levels, L"White");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { MakeLoft(L"B", {&bare}); }),
              "Loft \"B\": description \"Bare\" has no cross section");
    const tbLoftDesc fewer =
        MakeDesc(L"Fewer", {m_Records.Section(m_Profile, 0.0f)}, {m_Levels[0]}, L"White");
    const tbLoftDesc full = Desc(L"Full", L"White");
    // The first description sets the level count that the others must match, so the order of this
    // list decides which name comes first in the message.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] {
                  MakeLoft(L"F", {&full, &fewer});
              }),
              "Loft \"F\": description \"Fewer\" has 1 levels of detail where \"Full\" has 4");
    // The process is chosen by its name string, so the compiler cannot catch a description of the
    // wrong type; the loft's constructor rejects it at run time.
    const Tamber::tbDescSpline notALoft(L"X");
    EXPECT_EQ(platform::os::CaptureFatalMessage(
                  [&] { Tamber::Tamber::GetInstance()->CreateProcess(L"tbLoft", notALoft, 0); }),
              "Loft constructor error");
}

}  // namespace
}  // namespace loft_test
