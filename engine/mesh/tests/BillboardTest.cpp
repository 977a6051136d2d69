/*
 * Checks how billboards turn instances into recorded draw calls, without a real graphics device.
 * The fixture supplies a camera and one material, and the tests make billboards through the
 * session's mesh manager. An instance that receives the render event joins its billboard's draw
 * queue if it is enabled and near enough; the manager's pass then packs the visible elements into
 * batches, sets their shader constants, draws and empties the queue. A test of the queue itself
 * therefore has to look between the event and the pass. Results are read from the device's call
 * log, its constant registers and the shared counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Billboard/Billboard.h"
#include "engine/mesh/Billboard/BillboardPlatform.h"
#include "engine/mesh/BillboardMeshData/IBillboardMeshData.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"

namespace mesh_test {
namespace {

namespace pm = platform::math;
using Tamber::tbInstance;
using Tamber::Mesh::tbBillboard;
using Tamber::Mesh::tbMeshStatistics;

// Billboards on a recording device, seen by a camera at the origin.
class BillboardTest : public ::testing::Test {
protected:
    // The material has to exist before a test calls Make, because a billboard finds its material
    // by name and gets no mesh group when the name is unknown.
    void SetUp() override {
        Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {}, {}, 1.0f, 1000.0f, 1.0f,
                                                                     1.0f, 0, nullptr);
        m_Material = Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
            L"White", L"Textures\\White.tga", L"Billboard Vertex Shader Unlit",
            L"Billboard Pixel Shader Unlit", 0, 0, 0, nullptr);
    }

    tbBillboard* Make(const std::wstring& name, const Tamber::tbProjectModel* model = nullptr,
                      const std::wstring& material = L"White") {
        return dynamic_cast<tbBillboard*>(
            m_Session.Meshes()->CreateBillboard(name, material, model, 0, nullptr));
    }
    // Queues the instances as their scene would and runs the mesh
    // manager's passes; returns the draws made.
    std::vector<std::string> Draw(const std::vector<tbInstance*>& instances) {
        m_Device.ClearCalls();
        for (tbInstance* instance : instances) {
            // The event is kRender whichever pass the material selects: it only queues the
            // instance, and the draw itself waits for Render below.
            instance->Fire(Tamber::Events::kRender);
        }
        m_Session.Meshes()->Render(0);
        return m_Device.CallsStartingWith("DrawIndexedPrimitive");
    }
    // start and count are in registers of four floats, so reading one register gives its x, y, z
    // and w at indices 0 to 3.
    std::vector<float> VertexConstants(int start, int count) const {
        std::vector<float> values(static_cast<std::size_t>(4 * count));
        m_Device.GetVertexShaderConstants(start, values.data(), count);
        return values;
    }
    tbMeshStatistics::tbBlock& Counters() {
        return m_Session.Meshes()->GetStatistics()->Block(tbMeshStatistics::kBillboard);
    }

    // Members are built top down and destroyed in reverse. The session is given the device's
    // address, so the device has to be declared before it in order to outlive it.
    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session{&m_Device};
    Tamber::Material::tbIMaterial* m_Material = nullptr;
};

TEST_F(BillboardTest, WithoutADescTheConstructorIsFatal) {
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::Mesh::tbBillboardPlatform billboard(nullptr); }),
              "Billboard constructor error");
}

TEST_F(BillboardTest, ItsDataIsNamedAfterItAndItsOwnRenderRunsMaterialDataStatesAndDrawInThatOrder) {
    tbBillboard* billboard = Make(L"Sparks");
    ASSERT_NE(billboard, nullptr);
    ASSERT_EQ(billboard->GetMeshGroupCount(), 1);
    EXPECT_EQ(billboard->GetMeshGroup(0)->GetMaterial(), m_Material);
    EXPECT_EQ(billboard->GetMeshGroup(0)->GetMeshData(),
              m_Session.Meshes()->FindBillboardMeshData(L"Sparks MD"));
    EXPECT_EQ(Counters().total, 1);

    tbInstance* instance = billboard->CreateInstance(L"One", {0.0f, 0.0f, 10.0f}, {1, 1, 1}, {}, 0);
    Draw({instance});
    const std::vector<std::string>& calls = m_Device.Calls();
    auto first = [&](const std::string& prefix) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const std::string& c) { return c.starts_with(prefix); }) -
               calls.begin();
    };
    const auto shader = first("SetVertexShader");
    const auto declaration = first("SetVertexDeclaration");
    const auto constants = first("SetVertexShaderConstants g_v4World_Offset");
    const auto draw = first("DrawIndexedPrimitive");
    EXPECT_LT(shader, declaration);
    EXPECT_LT(declaration, constants);
    EXPECT_LT(constants, draw);
    // A call that was not made gets the index calls.size(). Requiring the draw to lie below that
    // proves it was made, and since the checks above put the other three before it, they were made
    // too.
    EXPECT_LT(draw, static_cast<long>(calls.size()));
    EXPECT_EQ(Tamber::RenderState::tbRenderStateManager::GetInstance()->GetCullMode(), 3);
}

// The last argument of CreateInstance is the wanted element count: 3 gives elements 0 to 2, while
// 0 still gives one element.
TEST_F(BillboardTest, InstancesGetNamedGroupsAndElementsAndAreCounted) {
    tbBillboard* billboard = Make(L"Sparks");
    tbInstance* instance = billboard->CreateInstance(L"Tree", {1.0f, 2.0f, 3.0f}, {2, 2, 2}, {}, 3);
    ASSERT_EQ(instance->GetGroupCount(), 1);
    const Tamber::tbGroup* group = instance->GetGroup(0);
    EXPECT_EQ(group->GetName(), L"Tree Group 0");
    ASSERT_EQ(group->GetElementCount(), 3);
    EXPECT_EQ(group->GetElement(2)->GetName(), L"Tree Group 0 Element 2");
    EXPECT_EQ(group->GetElement(0)->GetWorldPosition().y, 2.0f);
    EXPECT_EQ(billboard->CreateInstance(L"Bush", {}, {1, 1, 1}, {}, 0)->GetGroup(0)->GetElementCount(), 1);
    EXPECT_EQ(Counters().instancesTotal, 2);
    EXPECT_EQ(billboard->DeleteInstance(instance), 1);
    EXPECT_EQ(Counters().instancesTotal, 1);
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { billboard->DeleteInstance(instance); }),
              "Unable to find instance to delete");

    Tamber::tbProjectModel hidden;
    hidden.settingB = 1;
    EXPECT_EQ(Make(L"Hidden", &hidden)->CreateInstance(L"Off", {}, {1, 1, 1}, {}, 0)->GetEnabled(), 0);
}

// An instance's groups follow the billboard's mesh groups: with none of those it gets no group
// either, even though four elements are asked for, and the render event leads to no draw.
TEST_F(BillboardTest, WithoutItsMaterialABillboardHasNoGroupAndDrawsNothing) {
    tbBillboard* billboard = Make(L"Ghost", nullptr, L"Nowhere");
    ASSERT_NE(billboard, nullptr);
    EXPECT_EQ(billboard->GetMeshGroupCount(), 0);
    tbInstance* instance = billboard->CreateInstance(L"Ghost", {}, {1, 1, 1}, {}, 4);
    EXPECT_EQ(instance->GetGroupCount(), 0);
    EXPECT_TRUE(Draw({instance}).empty());
    EXPECT_TRUE(billboard->GetDrawQueue().empty());
}

TEST_F(BillboardTest, TheDrawDistanceQueuesAnInstanceWhenOneElementIsNearEnough) {
    // Camera and instance are both at the origin, so an element's z offset is also its distance
    // from the camera. A draw distance of 0 means no limit. With 100, two elements at 150 keep the
    // instance out, while one at exactly 100 lets it in, so the limit is inclusive.
    struct Case {
        float drawDistance;
        std::vector<float> elementDistances;
        bool queued;
    };
    for (const Case& c : {Case{0.0f, {150.0f, 150.0f}, true}, Case{100.0f, {150.0f, 150.0f}, false},
                          Case{100.0f, {150.0f, 100.0f}, true}}) {
        tbBillboard* billboard = Make(L"Far " + std::to_wstring(c.drawDistance) + L" " +
                                      std::to_wstring(c.elementDistances.back()));
        billboard->SetDrawDistance(c.drawDistance);
        tbInstance* instance = billboard->CreateInstance(L"Row", {}, {1, 1, 1}, {}, 2);
        for (int e = 0; e < 2; ++e) {
            instance->GetGroup(0)->GetElement(e)->SetLocalOffset({0.0f, 0.0f, c.elementDistances[e]});
        }
        instance->Fire(Tamber::Events::kRender);
        EXPECT_EQ(billboard->GetDrawQueue().size(), c.queued ? 1u : 0u) << c.drawDistance;
        m_Session.Meshes()->Render(0);
        EXPECT_TRUE(billboard->GetDrawQueue().empty());
    }
}

TEST_F(BillboardTest, TheMaterialChoosesThePass) {
    // Starting from Solid, each later case changes one value: destBlend 2 moves the draw to the
    // second render pass, and zEnable 0 moves it to the after-render pass.
    struct Case {
        const wchar_t* name;
        int destBlend;
        int zEnable;
        std::uint32_t pass;
    };
    for (const Case& c : {Case{L"Solid", 6, 1, Tamber::Events::kRender},
                          Case{L"Additive", 2, 1, Tamber::Events::kSecondRenderPass},
                          Case{L"Overlay", 6, 0, Tamber::Events::kAfterRender}}) {
        Tamber::Material::tbIMaterial* material =
            Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
                c.name, L"Textures\\White.tga", L"Billboard Vertex Shader Unlit",
                L"Billboard Pixel Shader Unlit", 0, 0, 0, nullptr);
        material->SetDestBlend(c.destBlend);
        material->SetZEnable(c.zEnable);
        tbBillboard* billboard = Make(c.name, nullptr, c.name);
        tbInstance* instance = billboard->CreateInstance(L"One", {0.0f, 0.0f, 10.0f}, {1, 1, 1}, {}, 0);
        EXPECT_EQ(Draw({instance}).size(), 1u) << c.pass;
        EXPECT_EQ(dynamic_cast<Tamber::tbEventEntry*>(billboard->GetDrawEntry())->GetEventMask(), c.pass);
    }
}

TEST_F(BillboardTest, BatchesHoldTenQuadsAndNeverPassTheEndOfTheCopies) {
    // A draw string lists primitive type, base vertex, lowest vertex, vertex count, first index
    // and triangle count. A quad takes 4 vertices, 6 indices and 2 triangles, so ten quads give 40
    // vertices and 20 triangles.
    struct Case {
        int copies;
        int elements;
        std::vector<std::string> draws;
    };
    // A batch is the smallest of ten, the quads left and the copies left before the end of the
    // buffers. With 16 copies, 17 quads split into 10 from copy 0, 6 from copy 10 (vertex 40,
    // index 60) and, after wrapping to copy 0, 1 more. With 4 copies, 9 quads split into 4, 4 and
    // 1.
    const std::vector<Case> cases = {
        {16, 11, {"DrawIndexedPrimitive 4 0 0 40 0 20", "DrawIndexedPrimitive 4 0 40 4 60 2"}},
        {16,
         17,
         {"DrawIndexedPrimitive 4 0 0 40 0 20", "DrawIndexedPrimitive 4 0 40 24 60 12",
          "DrawIndexedPrimitive 4 0 0 4 0 2"}},
        {4,
         9,
         {"DrawIndexedPrimitive 4 0 0 16 0 8", "DrawIndexedPrimitive 4 0 0 16 0 8",
          "DrawIndexedPrimitive 4 0 0 4 0 2"}},
        {1, 2, {"DrawIndexedPrimitive 4 0 0 4 0 2", "DrawIndexedPrimitive 4 0 0 4 0 2"}},
    };
    for (const Case& c : cases) {
        Tamber::tbProjectModel model;
        model.batchCopies = c.copies;
        tbBillboard* billboard = Make(L"Copies " + std::to_wstring(c.copies), &model);
        tbInstance* instance =
            billboard->CreateInstance(L"Many", {0.0f, 0.0f, 10.0f}, {1, 1, 1}, {}, c.elements);
        Counters().renderCalls = 0;
        EXPECT_EQ(Draw({instance}), c.draws) << c.copies << " copies, " << c.elements << " quads";
        EXPECT_EQ(Counters().renderCalls, static_cast<int>(c.draws.size()));
    }
}

TEST_F(BillboardTest, EachQuadsConstantsCarryItsPlaceWindSlotShapeAndValues) {
    Tamber::tbProjectModel model;
    model.batchCopies = 16;
    tbBillboard* billboard = Make(L"Sparks", &model);
    tbInstance* instance = billboard->CreateInstance(L"Three", {}, {1, 1, 1}, {}, 3);
    instance->SetDirection({1.0f, 0.0f, 0.0f});
    Tamber::tbGroup* group = instance->GetGroup(0);
    group->GetElement(0)->SetLocalOffset({0.0f, 0.0f, 10.0f});
    // An element this far down counts as hidden and takes no slot in the batch. The third element
    // therefore becomes the second quad, which is why its values are read at + 1 below.
    group->GetElement(1)->SetLocalOffset({0.0f, -100000.0f, 20.0f});
    Tamber::tbElement* last = group->GetElement(2);
    // Facing +x, the instance's local +x runs along world -z.
    last->SetLocalOffset({40.0f, 0.0f, 0.0f});
    last->SetLocalScale({3.0f, 5.0f, 1.0f});
    last->SetParam1(0.1f);
    last->SetParam2(0.2f);
    last->SetParam3(0.3f);
    last->SetParam4(0.4f);

    // The hidden element is left out; the one after it is still drawn.
    EXPECT_EQ(Draw({instance}), std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 8 0 4"});
    const pm::Vec3 world = last->GetWorldPosition();
    // The position, shape and value blocks start ten registers apart, at 36, 46 and 56, which
    // leaves one register per quad of a full batch.
    const std::vector<float> position = VertexConstants(36 + 1, 1);
    EXPECT_FLOAT_EQ(position[0], world.x);
    EXPECT_FLOAT_EQ(position[2], world.z);
    // z = -40 (the instance faces +x): (40 x 0.5) mod 18 = 2.
    EXPECT_FLOAT_EQ(world.z, -40.0f);
    EXPECT_EQ(position[3], 2.0f);
    const std::vector<float> shape = VertexConstants(46 + 1, 1);
    EXPECT_FLOAT_EQ(shape[0], 3.0f);
    EXPECT_FLOAT_EQ(shape[1], 5.0f);
    EXPECT_NEAR(shape[2], 0.5f * std::numbers::pi_v<float>, 1e-5f);
    EXPECT_EQ(shape[3], 1.0f);
    // Param4 goes into z and param3 into w, so the last two are swapped against their numbers.
    EXPECT_EQ(VertexConstants(56 + 1, 1), (std::vector<float>{0.1f, 0.2f, 0.4f, 0.3f}));
}

TEST_F(BillboardTest, OneFrameDrawsEveryQueuedInstanceThroughOnePassEntry) {
    tbBillboard* billboard = Make(L"Sparks");
    tbInstance* first = billboard->CreateInstance(L"A", {0.0f, 0.0f, 10.0f}, {1, 1, 1}, {}, 0);
    tbInstance* second = billboard->CreateInstance(L"B", {0.0f, 0.0f, 20.0f}, {1, 1, 1}, {}, 0);
    tbInstance* off = billboard->CreateInstance(L"C", {0.0f, 0.0f, 30.0f}, {1, 1, 1}, {}, 0);
    off->SetEnabled(0);
    EXPECT_EQ(Draw({first, second, off}).size(), 2u);
    EXPECT_EQ(Counters().rendered, 1);
    EXPECT_EQ(Counters().instancesRendered, 2);
    // Nothing queued, nothing drawn.
    EXPECT_TRUE(Draw({}).empty());
    // The counter went up once for the billboard, not once per instance. It stays at 1 after the
    // empty frame, so such a frame neither adds to it nor clears it.
    EXPECT_EQ(Counters().rendered, 1);
}

TEST_F(BillboardTest, FogIsOnBelowADrawDistanceOfTenThousand) {
    for (const auto& [distance, fog] : {std::pair{20000.0f, 0}, std::pair{5000.0f, 1}}) {
        tbBillboard* billboard = Make(L"Fog " + std::to_wstring(fog));
        billboard->SetDrawDistance(distance);
        // The quad at distance 10 is within both draw distances, so both cases draw, and the fog
        // state read afterwards is the one left by that draw.
        Draw({billboard->CreateInstance(L"One", {0.0f, 0.0f, 10.0f}, {1, 1, 1}, {}, 0)});
        EXPECT_EQ(Tamber::RenderState::tbRenderStateManager::GetInstance()->GetFogEnable(), fog) << distance;
    }
}

}  // namespace
}  // namespace mesh_test
