/*
 * Drives primitives built from cylinder part descriptions against a recording device and checks
 * what reaches it. Make hands the descriptions to the mesh manager, which sorts them into groups
 * by material; an instance of the result then holds one element per part or more. Draw fires
 * kRender on instances, which only queues them, and then runs passes on the mesh manager, which do
 * the drawing. The device keeps its calls as text, so the tests compare strings such as those
 * DrawCall builds. The shape records are owned by m_Records, and the descriptions point into them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Primitive/Primitive.h"
#include "engine/mesh/Primitive/PrimitiveDesc.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshDataPlatform.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/mesh/tests/PrimitiveTestSupport.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"

namespace primitive_test {
namespace {

using mesh_test::PickSegment;

using Tamber::tbInstance;
using Tamber::tbIPrimitive;
using Tamber::tbIPrimitiveGroup;
using Tamber::Mesh::tbMeshManager;
using Tamber::Mesh::tbMeshStatistics;
using Tamber::Mesh::tbPrimitive;
using Tamber::Mesh::tbPrimitiveMeshDataPlatform;

// A support of eight-sided cylinders (16 vertices and 16 triangles each) on
// a recording device, with a camera at the origin whose far plane is 10000
// and the materials "White" and "Other".
class PrimitiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The materials are created before any test calls Make, because descriptions name their
        // material and a group whose material cannot be found is not built.
        mesh_test::CreateWhiteMaterial(L"White");
        mesh_test::CreateWhiteMaterial(L"Other");
        m_Camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Camera", {0, 0, 0}, {0, 0, 0}, 1.0f, 10000.0f, 1.0f, 1.0f, 0, nullptr);
    }

    // A part of one vertical cylinder of radius 0.5 from (x, 0, 0) to (x, 10, 0).
    tbPrimitiveDesc Leg(const std::wstring& name, float x, const std::wstring& material = L"White") {
        return m_Records.Desc(name, {m_Records.Cylinder({x, 0, 0}, {x, 10, 0})}, material);
    }
    // Gives null when the manager's result is not a tbPrimitive. The position belongs to the
    // primitive and adds to each instance's own, so a primitive at x 100 with an instance at 0
    // stands at 100.
    tbPrimitive* Make(const std::wstring& name, const std::vector<const tbPrimitiveDesc*>& descs,
                      const pm::Vec3& position = {}) {
        return dynamic_cast<tbPrimitive*>(
            Meshes().CreatePrimitiveFromDescs(name, position, {}, descs, nullptr, 0, nullptr));
    }
    // `count` legs 2 apart in one material: parts of one group.
    tbPrimitive* MakeLegs(const std::wstring& name, int count) {
        // The descriptions are kept in a member so that they outlast this call. The next call
        // discards them.
        m_Parts.clear();
        for (int i = 0; i < count; ++i) {
            m_Parts.push_back(Leg(L"Leg " + std::to_wstring(i), 2.0f * static_cast<float>(i)));
        }
        // Addresses are taken only once m_Parts has its full size. Taking them in the loop above
        // would leave dangling pointers whenever push_back moved the vector's storage.
        std::vector<const tbPrimitiveDesc*> descs;
        for (const tbPrimitiveDesc& part : m_Parts) {
            descs.push_back(&part);
        }
        return Make(name, descs);
    }
    tbMeshManager& Meshes() const { return *m_Session.Meshes(); }
    // Returns a reference to the live block, so each call reads the current counts. They add up
    // over draws and over all primitives of the manager.
    tbMeshStatistics::tbBlock& Counters() const {
        return tbMeshManager::Statistics()->Block(tbMeshStatistics::kPrimitive);
    }
    // Queues the instances as the spatial partition would and fires `passes`
    // on the mesh manager (its whole render by default); returns the draws.
    std::vector<std::string> Draw(const std::vector<tbInstance*>& instances,
                                  const std::vector<std::uint32_t>& passes = {}) {
        // Dropping earlier calls makes the result cover this draw alone, while the counters in the
        // statistics block keep adding up.
        m_Device.ClearCalls();
        // Firing kRender on an instance only queues it. With an empty list nothing new is queued,
        // and the passes below draw whatever earlier calls left waiting.
        for (tbInstance* instance : instances) {
            instance->Fire(Tamber::Events::kRender);
        }
        if (passes.empty()) {
            Meshes().Render(0);
        }
        for (std::uint32_t pass : passes) {
            Meshes().Fire(pass);
        }
        return m_Device.CallsStartingWith("DrawIndexedPrimitive");
    }
    // Builds the text the device records for one indexed draw. The start counts indices and not
    // triangles: a batch that follows 14 cylinders of 16 triangles starts at 14 * 16 * 3 = 672.
    static std::string DrawCall(int minVertex, int vertices, int startIndex, int triangles) {
        std::ostringstream out;
        out << "DrawIndexedPrimitive 4 0 " << minVertex << " " << vertices << " " << startIndex << " "
            << triangles;
        return out.str();
    }

    // Declared before the session, which takes its address. Members are destroyed in reverse
    // order, so the device outlives the session that uses it.
    platform::gfx::testing::RecordingDevice m_Device;
    mesh_test::MeshSession m_Session{&m_Device};
    PrimitiveRecords m_Records;
    std::vector<tbPrimitiveDesc> m_Parts;
    Tamber::tbICamera* m_Camera = nullptr;
};

// A and C share "White" and land in group 0 with two parts, although B stands between them. B
// alone makes group 1.
TEST_F(PrimitiveTest, DescriptionsSharingAMaterialShareAGroupNamedAfterTheFirst) {
    const tbPrimitiveDesc a = Leg(L"A", 0.0f);
    const tbPrimitiveDesc b = Leg(L"B", 2.0f, L"Other");
    const tbPrimitiveDesc c = Leg(L"C", 4.0f);
    tbPrimitive* primitive = Make(L"Support 1", {&a, &b, &c});
    ASSERT_NE(primitive, nullptr);
    EXPECT_EQ(Meshes().FindPrimitive(L"Support 1"), static_cast<tbIPrimitive*>(primitive));
    ASSERT_EQ(primitive->GetMeshGroupCount(), 2);
    // GetMeshGroup returns a more general type, so the cast is needed to reach the mesh data, the
    // material and the group flags.
    auto* first = dynamic_cast<tbIPrimitiveGroup*>(primitive->GetMeshGroup(0));
    auto* second = dynamic_cast<tbIPrimitiveGroup*>(primitive->GetMeshGroup(1));
    EXPECT_EQ(first->GetMeshData()->GetName(), L"Support 1 0 MD");
    EXPECT_EQ(first->GetMeshData()->GetPartCount(), 2);
    EXPECT_EQ(second->GetMeshData()->GetName(), L"Support 1 1 MD");
    EXPECT_EQ(second->GetMeshData()->GetPartCount(), 1);
    EXPECT_EQ(first->GetMaterial()->GetName(), L"White");
    EXPECT_EQ(second->GetMaterial()->GetName(), L"Other");
    EXPECT_NE(Meshes().FindPrimitiveMeshData(L"Support 1 0 MD"), nullptr);
    EXPECT_EQ(first->GetGroupFlagA() + first->GetGroupFlagB() + first->GetGroupFlagC(), 0);
    EXPECT_EQ(first->SetGroupFlagA(1), 1);
    EXPECT_EQ(first->GetGroupFlagA(), 1);
    EXPECT_EQ(Counters().total, 1);

    // The mesh data goes with the primitive.
    Meshes().DeletePrimitive(primitive, 0);
    EXPECT_EQ(Meshes().FindPrimitive(L"Support 1"), nullptr);
    EXPECT_EQ(Meshes().FindPrimitiveMeshData(L"Support 1 0 MD"), nullptr);
    EXPECT_EQ(Meshes().FindPrimitiveMeshData(L"Support 1 1 MD"), nullptr);
    EXPECT_EQ(Counters().total, 0);
}

// The last argument of CreateInstance is a minimum: 3 over a single part gives three elements, and
// 0 over two parts still gives two.
TEST_F(PrimitiveTest, InstancesHoldAnElementPerPartOrTheMinimumCount) {
    const tbPrimitiveDesc a = Leg(L"A", 0.0f);
    tbPrimitive* single = Make(L"Single", {&a});
    // The part runs from y 0 to 10, so its centre is at 5 and the scale of 2 puts the elements at
    // y 10.
    tbInstance* three = single->CreateInstance(L"Three", {0, 0, 0}, {2, 2, 2}, {}, 3);
    ASSERT_EQ(three->GetGroupCount(), 1);
    EXPECT_EQ(three->GetGroup(0)->GetName(), L"Three Group 0");
    ASSERT_EQ(three->GetGroup(0)->GetElementCount(), 3);
    EXPECT_EQ(three->GetGroup(0)->GetElement(2)->GetName(), L"Three Group 0 Element 2");
    EXPECT_EQ(three->GetPickKind(), 0);
    // Each element stands at the part's centre times the scale.
    EXPECT_NEAR(three->GetGroup(0)->GetElement(1)->GetWorldPosition().y, 10.0f, 1e-4f);

    tbPrimitive* pair = MakeLegs(L"Pair", 2);
    tbInstance* two = pair->CreateInstance(L"Two", {0, 0, 0}, {1, 1, 1}, {}, 0);
    ASSERT_EQ(two->GetGroup(0)->GetElementCount(), 2);
    EXPECT_NEAR(two->GetGroup(0)->GetElement(1)->GetWorldPosition().x, 2.0f, 1e-4f);
    // Leg 0 stands at x 0 and leg 1 at x 2, each with radius 0.5, so the box runs from -0.5 to
    // 2.5.
    EXPECT_NEAR(two->GetBoundingBox().min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(two->GetBoundingBox().max.x, 2.5f, 1e-4f);
    EXPECT_NEAR(two->GetBoundingBox().max.y, 10.0f, 1e-4f);
    // The count spans both primitives: "Three" belongs to one and "Two" to the other.
    EXPECT_EQ(Counters().instancesTotal, 2);

    EXPECT_EQ(pair->FindInstance(L"Two"), two);
    EXPECT_EQ(pair->DeleteInstance(two), 1);
    EXPECT_EQ(Counters().instancesTotal, 1);
    // "Three" is an instance of the other primitive, so the search through this one's instances
    // fails and ends in a fatal message, which is captured here.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { pair->DeleteInstance(three); }),
              "Unable to find instance to delete");
}

// The two drawing modes depend on how many parts one copy of the geometry holds. With one part,
// each element gets its own draw and its own matrix of 4 constants. With several, up to 14
// elements share a draw and their matrices are sent together.
TEST_F(PrimitiveTest, OnePartPerCopyDrawsEveryElementAloneAndManyPartsDrawFourteenAtATime) {
    const tbPrimitiveDesc a = Leg(L"A", 0.0f);
    tbInstance* three = Make(L"Single", {&a})->CreateInstance(L"Three", {0, 0, 0}, {1, 1, 1}, {}, 3);
    EXPECT_EQ(Draw({three}), std::vector<std::string>(3, DrawCall(0, 16, 0, 16)));
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants g_matInstances"),
              std::vector<std::string>(3, "SetVertexShaderConstants g_matInstances 4"));

    // Twenty parts in one copy: elements 0 to 13, then 14 to 19 after them.
    tbInstance* twenty = MakeLegs(L"Twenty", 20)->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    // The first batch takes 14 * 16 = 224 vertices and as many triangles. The remaining 6 elements
    // take 96 of each, starting at vertex 224 and index 672.
    EXPECT_EQ(Draw({twenty}),
              (std::vector<std::string>{DrawCall(0, 224, 0, 224), DrawCall(224, 96, 672, 96)}));
    // Four constants per element give 14 * 4 = 56 for the first batch and 6 * 4 = 24 for the
    // second.
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants g_matInstances"),
              (std::vector<std::string>{"SetVertexShaderConstants g_matInstances 56",
                                        "SetVertexShaderConstants g_matInstances 24"}));
    // The counters hold both draws of this test: 3 calls for the single elements and 2 batches.
    // The triangles are 3 * 16 = 48 plus 20 * 16 = 320.
    EXPECT_EQ(Counters().renderCalls, 5);
    EXPECT_EQ(Counters().trianglesRendered, 3 * 16 + 320);
}

// Forty elements over twenty parts in one copy: every batch stays inside the
// copies the buffers hold, the second pass over the parts starting again at
// the first vertex and index.
TEST_F(PrimitiveTest, ABatchNeverPassesTheEndOfTheCopies) {
    tbPrimitive* primitive = MakeLegs(L"Twenty", 20);
    tbInstance* forty = primitive->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 40);
    const std::vector<std::string> draws = Draw({forty});
    // One copy holds 20 * 16 = 320 vertices. The second twenty elements therefore start again at
    // vertex 0; carrying on from 320 would read past the buffer.
    EXPECT_EQ(draws, (std::vector<std::string>{DrawCall(0, 224, 0, 224), DrawCall(224, 96, 672, 96),
                                               DrawCall(0, 224, 0, 224), DrawCall(224, 96, 672, 96)}));
    const auto* data =
        dynamic_cast<const tbPrimitiveMeshDataPlatform*>(primitive->GetMeshGroup(0)->GetMeshData());
    // The limits come from the real buffers, so the check does not rest on the expected strings
    // above. A vertex counts as 60 bytes and an index as 2, so the last batch ends at (224 + 96) *
    // 60 = 19200 vertex bytes and (672 + 288) * 2 = 1920 index bytes.
    const std::size_t indexBytes = data->GetBuffers().GetIndexBuffer(0)->ByteSize();
    const std::size_t vertexBytes = data->GetBuffers().GetVertexBuffer()->ByteSize();
    for (const std::string& draw : draws) {
        // Cuts off the fixed start of the recorded text, which leaves the four numbers to be
        // parsed in the order DrawCall writes them.
        std::istringstream in(draw.substr(std::string("DrawIndexedPrimitive 4 0 ").size()));
        std::size_t minVertex = 0;
        std::size_t vertices = 0;
        std::size_t start = 0;
        std::size_t triangles = 0;
        in >> minVertex >> vertices >> start >> triangles;
        EXPECT_LE((minVertex + vertices) * 60, vertexBytes) << draw;
        EXPECT_LE((start + 3 * triangles) * 2, indexBytes) << draw;
    }
}

TEST_F(PrimitiveTest, HiddenElementsAreSkippedAndEndAnInstanceOfSeveralParts) {
    tbInstance* pair = MakeLegs(L"Pair", 2)->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    // With several parts, the first hidden element ends the whole instance: element 1 is still in
    // place, yet nothing is drawn.
    pair->GetGroup(0)->GetElement(0)->SetWorldPosition({0.0f, -100000.0f, 0.0f});
    EXPECT_TRUE(Draw({pair}).empty());

    const tbPrimitiveDesc a = Leg(L"A", 0.0f);
    tbInstance* three = Make(L"Single", {&a})->CreateInstance(L"Three", {0, 0, 0}, {1, 1, 1}, {}, 3);
    // With one part per copy, only the hidden element is left out. Elements 0 and 2 are still
    // drawn, although the hidden one lies between them.
    three->GetGroup(0)->GetElement(1)->SetWorldPosition({0.0f, -100000.0f, 0.0f});
    EXPECT_EQ(Draw({three}).size(), 2u);
    three->SetEnabled(0);
    EXPECT_TRUE(Draw({three}).empty());
}

TEST_F(PrimitiveTest, TheMaterialChoosesTheMainPassAndTheGroupFlagsTheWaterPasses) {
    // These two settings choose the pass. A destination blend of 2 moves a group to
    // kSecondRenderPass, switching the depth test off moves it to kAfterRender, and the plain
    // white material draws in kRender.
    mesh_test::CreateWhiteMaterial(L"Additive")->SetDestBlend(2);
    mesh_test::CreateWhiteMaterial(L"Overlay")->SetZEnable(0);
    const tbPrimitiveDesc white = Leg(L"W", 0.0f);
    const tbPrimitiveDesc additive = Leg(L"A", 0.0f, L"Additive");
    const tbPrimitiveDesc overlay = Leg(L"O", 0.0f, L"Overlay");
    tbInstance* z = Make(L"Z", {&white})->CreateInstance(L"I", {}, {1, 1, 1}, {}, 0);
    tbInstance* add = Make(L"Add", {&additive})->CreateInstance(L"I", {}, {1, 1, 1}, {}, 0);
    tbInstance* over = Make(L"Over", {&overlay})->CreateInstance(L"I", {}, {1, 1, 1}, {}, 0);
    using Tamber::Events::kAfterRender;
    using Tamber::Events::kRender;
    using Tamber::Events::kSecondRenderPass;
    // The instance is queued here, but both passes are the wrong ones for its material. It must
    // stay queued, because the next line queues nothing and still expects one draw.
    EXPECT_EQ(Draw({z}, {kSecondRenderPass, kAfterRender}).size(), 0u);
    EXPECT_EQ(Draw({}, {kRender}).size(), 1u);
    EXPECT_EQ(Draw({add}, {kRender, kAfterRender}).size(), 0u);
    EXPECT_EQ(Draw({}, {kSecondRenderPass}).size(), 1u);
    EXPECT_EQ(Draw({over}, {kRender, kSecondRenderPass}).size(), 0u);
    EXPECT_EQ(Draw({}, {kAfterRender}).size(), 1u);
    // A pass runs once per arming.
    EXPECT_EQ(Draw({}).size(), 0u);

    // Flag B draws in the reflection pass and C in the refraction pass; while
    // a water pass is on the queue waits for the main pass.
    tbPrimitive* water = Make(L"Water", {&white});
    tbInstance* wet = water->CreateInstance(L"I", {}, {1, 1, 1}, {}, 0);
    // Both group flags are still 0, so neither water pass draws the group.
    EXPECT_EQ(
        Draw({wet}, {Tamber::Events::kWaterReflectionPass, Tamber::Events::kWaterRefractionPass}).size(), 0u);
    // The main pass empties the queue, so that the size checked below counts only the instance
    // queued after the flags are set.
    Draw({}, {kRender});
    auto* group = dynamic_cast<tbIPrimitiveGroup*>(water->GetMeshGroup(0));
    group->SetGroupFlagB(1);
    group->SetGroupFlagC(1);
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    // Draw is not used here, since it clears the recorded calls each time and leaves no room to
    // switch the root's flags between passes. Clearing once lets the final count cover all three
    // passes.
    m_Device.ClearCalls();
    wet->Fire(Tamber::Events::kRender);
    root->SetWaterPassFlagA(1);
    Meshes().RenderReflection(0);
    root->SetWaterPassFlagA(0);
    root->SetWaterPassFlagB(1);
    Meshes().RenderRefraction(0);
    root->SetWaterPassFlagB(0);
    // The two water passes have drawn the instance but left it queued; otherwise the main pass
    // would have nothing to draw.
    EXPECT_EQ(water->GetDrawQueue().size(), 1u);
    Meshes().Fire(kRender);
    // One draw each from the reflection, the refraction and the main pass. Only the main pass then
    // empties the queue.
    EXPECT_EQ(m_Device.CallsStartingWith("DrawIndexedPrimitive").size(), 3u);
    EXPECT_TRUE(water->GetDrawQueue().empty());
    EXPECT_EQ(water->GetQueued(), 0);
}

TEST_F(PrimitiveTest, DrawDistanceShadowRangeCullingAndFog) {
    const tbPrimitiveDesc a = Leg(L"A", 0.0f);
    tbPrimitive* primitive = Make(L"P", {&a});
    // The part's centre is at y 5, so the elements are sqrt(600 * 600 + 25) = 600.02 and sqrt(800
    // * 800 + 25) = 800.02 from the camera at the origin.
    tbInstance* near = primitive->CreateInstance(L"Near", {0, 0, 600}, {1, 1, 1}, {}, 0);
    tbInstance* far = primitive->CreateInstance(L"Far", {0, 0, 800}, {1, 1, 1}, {}, 0);
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    EXPECT_EQ(Draw({near, far}).size(), 2u);
    EXPECT_EQ(states->GetFogEnable(), 1);
    EXPECT_EQ(states->GetCullMode(), 3);
    EXPECT_EQ(Counters().instancesRendered, 2);

    // The first element of "Near" is 600.02 from the camera.
    primitive->SetDrawDistance(601.0f);
    EXPECT_EQ(Draw({near, far}).size(), 1u);
    EXPECT_EQ(primitive->GetDrawDistance(), 601.0f);
    primitive->SetDrawDistance(500.0f);
    EXPECT_EQ(Draw({near, far}).size(), 0u);

    // A draw distance beyond the camera's far plane of 10000 draws with fog off. The far plane
    // must read 10000 again once the draw is over.
    primitive->SetDrawDistance(20000.0f);
    EXPECT_EQ(Draw({near, far}).size(), 2u);
    EXPECT_EQ(states->GetFogEnable(), 0);
    EXPECT_EQ(m_Camera->GetFarPlane(), 10000.0f);

    // The shadow pass leaves out instances beyond 700 and culls clockwise, as
    // does the water's first pass.
    root->SetShadowFlag(1);
    EXPECT_EQ(Draw({near, far}).size(), 1u);
    EXPECT_EQ(states->GetCullMode(), 2);
    root->SetShadowFlag(0);
    // The cull mode follows the root's flags as they stand when the group's states are applied.
    // After each change of a flag the states are applied again, without a draw, before the mode is
    // read.
    primitive->ApplyGroupStates(0);
    states->ApplyStates(0);
    EXPECT_EQ(states->GetCullMode(), 3);
    root->SetWaterPassFlagA(1);
    primitive->ApplyGroupStates(0);
    states->ApplyStates(0);
    EXPECT_EQ(states->GetCullMode(), 2);
    root->SetWaterPassFlagA(0);
    // The second water flag keeps the ordinary cull mode 3; only the shadow flag and the first
    // water flag change it to 2.
    root->SetWaterPassFlagB(1);
    primitive->ApplyGroupStates(0);
    states->ApplyStates(0);
    EXPECT_EQ(states->GetCullMode(), 3);
    root->SetWaterPassFlagB(0);
}

// The cylinder's triangles face outwards; a pick counts a triangle whose
// e2 x e1 opposes the ray, so a ray through a support meets its far wall
// from inside.
TEST_F(PrimitiveTest, PicksFollowTheFilterTheFacingAndTheRaysLength) {
    tbCylinderDesc* square = m_Records.Cylinder({0, 0, 0}, {0, 10, 0}, 0.5f, 4);
    const tbPrimitiveDesc desc = m_Records.Desc(L"Square", {square});
    tbPrimitive* primitive = Make(L"P", {&desc});
    tbInstance* instance = primitive->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    // Four sides between (0.5, 0) (0, 0.5) (-0.5, 0) (0, -0.5) in x and z.
    const pm::Vec3 from{10, 5, 10};
    const pm::Vec3 to{-10, 5, -10};
    const float middle = std::sqrt(200.0f);
    const Tamber::tbPickResult& hit = PickSegment(instance, from, to);
    ASSERT_EQ(hit.hit, 1);
    // From (10, 10) to the axis in x and z is sqrt(200) = 14.142. The far wall joins (-0.5, 0) and
    // (0, -0.5), so the ray crosses it at (-0.25, -0.25), another 0.354 on, for 14.496 in all.
    EXPECT_NEAR(hit.distance, middle + 0.25f * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(hit.point.x, -0.25f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -0.25f, 1e-4f);
    // The far wall faces away from the ray's start, but the normal reported points back towards
    // it.
    EXPECT_GT(pm::Dot(hit.normal, pm::Vec3{1, 0, 1}), 0.0f);
    // The entity is compared as a void pointer, so the cast goes through the interface first. With
    // several bases, the address of tbPrimitive itself may differ from that of its tbIPrimitive
    // part.
    EXPECT_EQ(hit.entity, static_cast<void*>(static_cast<tbIPrimitive*>(primitive)));
    EXPECT_EQ(hit.instance, instance);
    EXPECT_EQ(hit.element, instance->GetGroup(0)->GetElement(0));
    EXPECT_EQ(hit.part, 0);
    EXPECT_EQ(hit.kind, 0);
    EXPECT_EQ(Counters().rays, 1);
    // Four sides of two triangles each: a single ray is tested against all 8.
    EXPECT_EQ(Counters().rayTriangleTests, 8);

    // Ending at the axis, the ray meets only the near wall, from outside.
    EXPECT_EQ(PickSegment(instance, from, {0, 5, 0}).hit, 0);
    // Other pick kinds are not asked.
    EXPECT_EQ(PickSegment(instance, from, to, 1).hit, 0);
    instance->SetPickKind(1);
    EXPECT_EQ(PickSegment(instance, from, to, 1).hit, 1);
    EXPECT_EQ(Tamber::Tamber::GetInstance()->GetPickResult().kind, 1);

    // A stored hit that is nearer stays; one at the same distance is replaced.
    const float exact = PickSegment(instance, from, to, 1).distance;
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    Tamber::tbPickResult stored;
    // The stored hit at 5 is nearer than the wall at about 14.5 and names no instance, so an
    // instance that is still null proves it was kept.
    stored.hit = 1;
    stored.distance = 5.0f;
    root->SetPickResult(stored);
    // Firing kPick directly works with the ray and the filter left from the last PickSegment, and
    // with the result just stored.
    instance->Fire(Tamber::Events::kPick);
    EXPECT_EQ(root->GetPickResult().instance, nullptr);
    // At exactly the same distance the later hit wins, so the comparison has to let equal
    // distances through.
    stored.distance = exact;
    root->SetPickResult(stored);
    instance->Fire(Tamber::Events::kPick);
    EXPECT_EQ(root->GetPickResult().instance, instance);

    // Unpickable and disabled elements and instances are never hit.
    instance->GetGroup(0)->GetElement(0)->SetWorldPosition({0.0f, -10000.0f, 0.0f});
    EXPECT_EQ(PickSegment(instance, from, to).hit, 0);
    instance->SetEnabled(0);
    EXPECT_EQ(PickSegment(instance, from, to).hit, 0);
}

TEST_F(PrimitiveTest, ARebuildFollowsTheMovedRecordsAndReplacesTheElements) {
    tbCylinderDesc* leg = m_Records.Cylinder({0, 0, 0}, {0, 10, 0});
    const tbPrimitiveDesc desc = m_Records.Desc(L"Leg", {leg});
    tbPrimitive* primitive = Make(L"P", {&desc}, {100, 0, 0});
    tbInstance* instance = primitive->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    // The primitive's x of 100 plus the instance's 0, less the radius of 0.5, gives 99.5.
    EXPECT_NEAR(instance->GetBoundingBox().min.x, 99.5f, 1e-4f);
    // The support's points move up by 5; the records change in place.
    leg->centre = leg->centre + pm::Vec3{0, 5, 0};
    // Only the centre was moved. The rebuild works out the end points again from centre, direction
    // and length: centre 10 and length 10 give 5 to 15, and the new start is written back into the
    // record.
    EXPECT_EQ(primitive->Rebuild(), 1);
    EXPECT_NEAR(instance->GetBoundingBox().min.y, 5.0f, 1e-4f);
    EXPECT_NEAR(instance->GetBoundingBox().max.y, 15.0f, 1e-4f);
    EXPECT_NEAR(instance->GetGroup(0)->GetElement(0)->GetWorldPosition().y, 10.0f, 1e-4f);
    EXPECT_NEAR(leg->startPoint.y, 5.0f, 1e-4f);
    // The ray runs at y 14, above the old top of 10, so a hit shows that picking uses the rebuilt
    // geometry too.
    EXPECT_EQ(PickSegment(instance, {110, 14, 10}, {90, 14, -10}).hit, 1);
}

TEST_F(PrimitiveTest, AMissingMaterialStopsTheConstructionAtItsGroup) {
    const tbPrimitiveDesc a = Leg(L"A", 0.0f);
    const tbPrimitiveDesc missing = Leg(L"B", 2.0f, L"No Such Material");
    const tbPrimitiveDesc c = Leg(L"C", 4.0f, L"Other");
    tbPrimitive* primitive = Make(L"P", {&a, &missing, &c});
    ASSERT_NE(primitive, nullptr);
    // "White" was built before the failure and stays. The group of C is never reached, although
    // its material exists.
    EXPECT_EQ(primitive->GetMeshGroupCount(), 1);
    EXPECT_EQ(Meshes().FindPrimitiveMeshData(L"P 2 MD"), nullptr);
    tbInstance* instance = primitive->CreateInstance(L"I", {}, {1, 1, 1}, {}, 0);
    // The finished first group is not drawn either: an instance of an incomplete primitive does
    // not even enter the queue.
    EXPECT_TRUE(Draw({instance}).empty());
    EXPECT_TRUE(primitive->GetDrawQueue().empty());

    // A description of the wrong type reaches the constructor through the process factory, which
    // cannot check it at compile time. The constructor reports it as fatal.
    const Tamber::tbDescPrimitiveMeshData notAPrimitive(L"X", {}, {}, {}, nullptr, nullptr);
    EXPECT_EQ(platform::os::CaptureFatalMessage(
                  [&] { Tamber::Tamber::GetInstance()->CreateProcess(L"tbPrimitive", notAPrimitive, 0); }),
              "Primitive constructor error");
}

}  // namespace
}  // namespace primitive_test
