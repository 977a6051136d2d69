/*
 * Exercises static meshes on a recording device, from creation and instancing to batching, level
 * choice, material changes and deletion. A test writes part files, builds a mesh through the
 * session's mesh manager and creates instances. DrawFrame then fires the render event at the
 * instances, which queues them, and runs the manager's pass, which turns the queue into device
 * calls. Assertions read those calls as text, together with the statistics block that the meshes
 * share. A last test covers the group description that meshes are built from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Process/IProcess.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"

namespace mesh_test {
namespace {

using Tamber::tbInstance;
using Tamber::tbMeshGroupDesc;
using Tamber::tbMeshLODDescription;
using Tamber::tbProjectModel;
using Tamber::Mesh::tbMeshStatistics;
using Tamber::Mesh::tbStaticMesh;

// The device comes before the session in the member list because the session is built on its
// address and must be gone before it. The two part files differ in vertex and triangle count, so a
// recorded draw call reveals which of them was drawn.
class StaticMeshTest : public ::testing::Test {
protected:
    StaticMeshTest() : m_Session(&m_Device) {
        m_Data.WritePart("Models/Quad.stm", Quad(-1, -1, 1, 1));
        m_Data.WritePart("Models/Tri.stm", [] {
            Tamber::Mesh::tbPartGeometry tri = Quad(-1, -1, 1, 1);
            // Without its last vertex and with three indices, the quad becomes one triangle: 3
            // vertices and 1 primitive in a draw call instead of 4 and 2.
            tri.vertices.pop_back();
            tri.indices = {0, 1, 2};
            return tri;
        }());
        m_White = CreateWhiteMaterial(L"White");
    }

    tbStaticMesh* Mesh(const std::wstring& name, const std::vector<std::wstring>& parts,
                       const tbProjectModel* model = nullptr, const std::wstring& material = L"White") {
        // The cast yields null if the manager returns no mesh, which is why some tests assert the
        // pointer before using it.
        return dynamic_cast<tbStaticMesh*>(
            m_Session.Meshes()->CreateStaticMeshFromFiles(name, parts, material, model, 0, nullptr));
    }
    // What the quad tree does for a visible instance, then the manager's passes.
    void DrawFrame(const std::vector<tbInstance*>& instances) {
        for (tbInstance* instance : instances) {
            instance->Fire(Tamber::Events::kRender);
        }
        // Cleared after the events and before the pass, so that the recorded calls are those of
        // this pass and not of loading or earlier frames.
        m_Device.ClearCalls();
        m_Session.Meshes()->Render(0);
    }
    // The last four numbers of a recorded call are the first vertex, the vertex count, the first
    // index and the triangle count. A single quad therefore ends in "0 4 0 2".
    std::vector<std::string> Draws() const { return m_Device.CallsStartingWith("DrawIndexedPrimitive"); }
    tbMeshStatistics::tbBlock& Counters() {
        return m_Session.Meshes()->GetStatistics()->Block(tbMeshStatistics::kStatic);
    }

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session;
    // Kept so that tests can compare a group's material by pointer.
    Tamber::Material::tbIMaterial* m_White = nullptr;
};

TEST_F(StaticMeshTest, AMeshFromOneFileHasOneGroupWithOneLevelNamedAfterIt) {
    tbStaticMesh* mesh = Mesh(L"Gem", {L"Models\\Quad.stm"});
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetMeshGroupCount(), 1);
    auto* group = dynamic_cast<tbStaticMesh::tbMeshGroup*>(mesh->GetMeshGroup(0));
    ASSERT_EQ(group->GetLevels().size(), 1u);
    // The level's mesh data is registered under the mesh name, the group index and " MD", here
    // "Gem", 0 and " MD".
    EXPECT_EQ(group->GetLevels()[0], m_Session.Meshes()->FindStaticMeshData(L"Gem0 MD"));
    EXPECT_EQ(group->GetMaterial(), m_White);
    EXPECT_EQ(group->GetGroupFlag(), 1);
    // Zero means that no distance limit applies.
    EXPECT_EQ(mesh->GetDrawDistance(), 0.0f);
    // What the entity offers the layers below meshes.
    const Tamber::tbIEntity* entity = mesh;
    EXPECT_EQ(entity->GetModelBlock(), group->GetMeshData()->GetModelBlock());
}

TEST_F(StaticMeshTest, InstancesGetOneElementPerPartNamedAfterTheirGroup) {
    m_Data.WritePart("Models/Right.stm", Quad(4, 0, 6, 2));
    tbStaticMesh* mesh = Mesh(L"Pair", {L"Models\\Quad.stm", L"Models\\Right.stm"});
    // Three elements are asked for although the mesh has two parts, so the parts have to repeat.
    tbInstance* instance = mesh->CreateInstance(L"First", {10, 0, 0}, {2, 2, 2}, {}, 3);
    ASSERT_EQ(instance->GetGroupCount(), 1);
    const Tamber::tbGroup* group = instance->GetGroup(0);
    EXPECT_EQ(group->GetName(), L"First Group 0");
    ASSERT_EQ(group->GetElementCount(), 3);
    EXPECT_EQ(group->GetElement(2)->GetName(), L"First Group 0 Element 2");
    // Element 1 shows part 1, centred at (5, 1) and scaled by 2.
    EXPECT_EQ(group->GetElement(1)->GetWorldPosition().x, 20.0f);
    EXPECT_EQ(group->GetElement(1)->GetWorldPosition().y, 2.0f);
    // Element 2 shows part 0 again. That part is centred on its own origin, so the element stays
    // at the instance's x of 10.
    EXPECT_EQ(group->GetElement(2)->GetWorldPosition().x, 10.0f);
    EXPECT_EQ(Counters().instancesTotal, 1);

    EXPECT_EQ(mesh->FindInstance(L"First"), instance);
    // The lookup distinguishes upper and lower case.
    EXPECT_EQ(mesh->FindInstance(L"first"), nullptr);
    EXPECT_EQ(mesh->DeleteInstance(instance), 1);
    EXPECT_EQ(mesh->GetInstanceCount(), 0);
    EXPECT_EQ(Counters().instancesTotal, 0);
}

TEST_F(StaticMeshTest, DeletingAnInstanceOfAnotherMeshIsFatal) {
    tbStaticMesh* a = Mesh(L"A", {L"Models\\Quad.stm"});
    tbStaticMesh* b = Mesh(L"B", {L"Models\\Quad.stm"});
    tbInstance* ofB = b->CreateInstance(L"I", {}, {1, 1, 1}, {}, 0);
    // The helper runs the call and returns the fatal message as text, so the test can go on and
    // check that mesh B still has its instance.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { a->DeleteInstance(ofB); }),
              "Unable to find instance to delete");
    EXPECT_EQ(b->GetInstanceCount(), 1);
}

// One row of the batching test: the element count going in, and the draw calls and constant
// uploads expected in order. An element has 4 vertices, 6 indices and 2 triangles and takes 4
// constants. The first batch of 14 elements thus covers 56 vertices and 28 triangles with 56
// constants, and the next one starts at vertex 56 and index 84. Of 21 elements, 14 and 1 use up
// the 15 copies, and the remaining 6 start again at vertex 0.
struct CopiesCase {
    // Used as the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    int elements;
    std::vector<std::string> draws;
    std::vector<std::string> instanceUploads;
    int triangles;
};

// Elements of three quad parts in five copies (fifteen elements' geometry).
const CopiesCase kCopiesCases[] = {
    {"FifteenDrawAsFourteenThenOne",
     15,
     {"DrawIndexedPrimitive 4 0 0 56 0 28", "DrawIndexedPrimitive 4 0 56 4 84 2"},
     {"SetVertexShaderConstants g_matInstances 56", "SetVertexShaderConstants g_matInstances 4"},
     30},
    // A batch never runs past the copies: it starts again at the first.
    {"TwentyOneStartAgainAtTheFirstCopy",
     21,
     {"DrawIndexedPrimitive 4 0 0 56 0 28", "DrawIndexedPrimitive 4 0 56 4 84 2",
      "DrawIndexedPrimitive 4 0 0 24 0 12"},
     {"SetVertexShaderConstants g_matInstances 56", "SetVertexShaderConstants g_matInstances 4",
      "SetVertexShaderConstants g_matInstances 24"},
     42},
};

class StaticMeshCopiesTest : public StaticMeshTest, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(StaticMeshCopiesTest, BatchesHoldFourteenElementsAndEndWithTheCopies) {
    const CopiesCase& c = GetParam();
    for (const char* part : {"Models/P0.stm", "Models/P1.stm", "Models/P2.stm"}) {
        // The parts share one shape on purpose: the vertex and index offsets of a batch then
        // follow from the element count alone.
        m_Data.WritePart(part, Quad(-1, -1, 1, 1));
    }
    tbProjectModel model;
    // Three parts times five copies make the 15 elements after which a batch has to end.
    model.batchCopies = 5;
    tbStaticMesh* mesh = Mesh(L"Train", {L"Models\\P0.stm", L"Models\\P1.stm", L"Models\\P2.stm"}, &model);
    tbInstance* instance = mesh->CreateInstance(L"Cars", {}, {1, 1, 1}, {}, c.elements);
    DrawFrame({instance});
    EXPECT_EQ(Draws(), c.draws);
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants g_matInstances"), c.instanceUploads);
    EXPECT_EQ(Counters().renderCalls, static_cast<int>(c.draws.size()));
    EXPECT_EQ(Counters().trianglesRendered, c.triangles);
    // The instance counts once, however many batches its elements are split into.
    EXPECT_EQ(Counters().instancesRendered, 1);
}

INSTANTIATE_TEST_SUITE_P(Trains, StaticMeshCopiesTest, ::testing::ValuesIn(kCopiesCases),
                         [](const ::testing::TestParamInfo<CopiesCase>& info) { return info.param.name; });

TEST_F(StaticMeshTest, OnePartInstancesDrawOneCallEachAndHiddenElementsAreSkipped) {
    tbStaticMesh* mesh = Mesh(L"Post", {L"Models\\Quad.stm"});
    std::vector<tbInstance*> instances;
    instances.reserve(30);
    for (int i = 0; i < 30; ++i) {
        // Asking for 0 elements still gives a one-part mesh something to draw: the 30 instances
        // produce 30 calls.
        instances.push_back(mesh->CreateInstance(L"Post " + std::to_wstring(i), {static_cast<float>(i), 0, 0},
                                                 {1, 1, 1}, {}, 0));
    }
    DrawFrame(instances);
    EXPECT_EQ(Draws().size(), 30u);

    instances[3]->SetPosition({3.0f, -100000.0f, 0.0f});
    // The events are fired at the hidden instance too, so it is the mesh that leaves it out.
    DrawFrame(instances);
    EXPECT_EQ(Draws().size(), 29u);
    // The queue empties after the pass: nothing draws without a new request.
    m_Device.ClearCalls();
    m_Session.Meshes()->Render(0);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(StaticMeshTest, AHiddenElementEndsAMultiPartInstanceButNotAOnePartOne) {
    m_Data.WritePart("Models/Right.stm", Quad(4, 0, 6, 2));
    tbStaticMesh* pair = Mesh(L"Pair", {L"Models\\Quad.stm", L"Models\\Right.stm"});
    // Four elements over two parts. Elements 2 and 3 stay enabled, yet they don't draw either,
    // because the walk over a multi-part instance stops at the disabled element 1.
    tbInstance* two = pair->CreateInstance(L"Two", {}, {1, 1, 1}, {}, 4);
    two->GetGroup(0)->GetElement(1)->SetEnabled(0);
    DrawFrame({two});
    // Only element 0 drew.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 4 0 2"}));

    tbStaticMesh* single = Mesh(L"Single", {L"Models\\Quad.stm"});
    // With one part, the disabled element is merely skipped: elements 0 and 2 draw, two calls in
    // all.
    tbInstance* one = single->CreateInstance(L"One", {}, {1, 1, 1}, {}, 3);
    one->GetGroup(0)->GetElement(1)->SetEnabled(0);
    DrawFrame({one});
    EXPECT_EQ(Draws().size(), 2u);
}

TEST_F(StaticMeshTest, EachInstanceDrawsTheLevelWhoseDistanceItHasPassedLast) {
    tbMeshGroupDesc group(L"Models\\Quad.stm", L"White", nullptr);
    // The constructor has already made the level at distance 0, so this adds the second one, which
    // takes over from 50 onwards.
    group.lods.push_back(tbMeshLODDescription(50.0f, {L"Models\\Tri.stm"}));
    auto* mesh = dynamic_cast<tbStaticMesh*>(
        m_Session.Meshes()->CreateStaticMeshFromGroups(L"Tree", {group}, 0, nullptr));
    ASSERT_NE(mesh, nullptr);
    // The instances lie along z from the origin where this camera is created, so their z values
    // are their distances.
    Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {}, {}, 1.0f, 1000.0f, 1.0f, 1.0f, 0,
                                                                 nullptr);
    tbInstance* near = mesh->CreateInstance(L"Near", {0, 0, 30}, {1, 1, 1}, {}, 0);
    // Exactly on the limit, which counts as passed: the instance draws the triangle and not the
    // quad.
    tbInstance* edge = mesh->CreateInstance(L"Edge", {0, 0, 50}, {1, 1, 1}, {}, 0);
    tbInstance* far = mesh->CreateInstance(L"Far", {0, 0, 80}, {1, 1, 1}, {}, 0);
    DrawFrame({near, edge, far});
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 4 0 2",
                                                 "DrawIndexedPrimitive 4 0 0 3 0 1",
                                                 "DrawIndexedPrimitive 4 0 0 3 0 1"}));
    // The level is bound again only when it changes.
    EXPECT_EQ(m_Device.CallsStartingWith("SetIndices").size(), 2u);
}

TEST_F(StaticMeshTest, AMeshWhoseMaterialIsMissingHasNoGroupAndNeverDraws) {
    tbStaticMesh* mesh = Mesh(L"Orphan", {L"Models\\Quad.stm"}, nullptr, L"No Such Material");
    // The mesh itself is still created. It merely has no group, so code that holds it must cope
    // with a group count of 0 and a null model block.
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetMeshGroupCount(), 0);
    EXPECT_EQ(mesh->GetModelBlock(), nullptr);
    EXPECT_EQ(m_Session.Meshes()->FindStaticMeshData(L"Orphan0 MD"), nullptr);
    // Creating and firing an instance of such a mesh has to work and simply draw nothing.
    tbInstance* instance = mesh->CreateInstance(L"I", {}, {1, 1, 1}, {}, 0);
    DrawFrame({instance});
    EXPECT_TRUE(Draws().empty());
}

TEST_F(StaticMeshTest, SetMaterialChangesNothingForAnUnknownNameAndSwapsTheHandlersForAKnownOne) {
    tbStaticMesh* mesh = Mesh(L"Sign", {L"Models\\Quad.stm"});
    // Counts the active event entries that lead to one material. The cast to const void* gives the
    // address of the complete object, so pointers held through different base classes can be
    // compared.
    auto entriesFor = [&](const void* material) {
        int count = 0;
        for (const Tamber::tbEventEntry* entry : mesh->GetActiveEntries()) {
            count += dynamic_cast<const void*>(entry->GetTarget()) == material ? 1 : 0;
        }
        return count;
    };
    const void* white = dynamic_cast<const void*>(m_White);
    ASSERT_EQ(entriesFor(white), 2);
    // Remembered so that the swap can be shown to replace entries rather than add or drop some.
    const std::size_t entries = mesh->GetActiveEntries().size();

    // A return of 0 reports the unknown name, and the old material and its entries stay in place.
    EXPECT_EQ(mesh->SetMaterial(L"Nothing"), 0);
    EXPECT_EQ(mesh->GetMeshGroup(0)->GetMaterial(), m_White);
    EXPECT_EQ(entriesFor(white), 2);

    Tamber::Material::tbIMaterial* red = CreateWhiteMaterial(L"Red");
    EXPECT_EQ(mesh->SetMaterial(L"Red"), 1);
    EXPECT_EQ(mesh->GetMeshGroup(0)->GetMaterial(), red);
    // None of the old material's entries may remain, or it would still be called when the mesh
    // draws.
    EXPECT_EQ(entriesFor(white), 0);
    EXPECT_EQ(mesh->GetActiveEntries().size(), entries);
    // In the place of the old ones: after the two shadow shaders.
    EXPECT_EQ(dynamic_cast<const void*>(mesh->GetActiveEntries()[2]->GetTarget()),
              dynamic_cast<const void*>(red));
    EXPECT_EQ(dynamic_cast<const void*>(mesh->GetActiveEntries()[3]->GetTarget()),
              dynamic_cast<const void*>(red));
}

TEST_F(StaticMeshTest, DeletingAMeshDeletesItsMeshDataAndUncountsItsInstances) {
    tbStaticMesh* mesh = Mesh(L"Gone", {L"Models\\Quad.stm"});
    mesh->CreateInstance(L"I", {}, {1, 1, 1}, {}, 0);
    mesh->CreateInstance(L"J", {}, {1, 1, 1}, {}, 0);
    ASSERT_EQ(Counters().instancesTotal, 2);
    // The two instances are not deleted beforehand. Deleting the mesh has to take them out of the
    // shared count itself.
    m_Session.Meshes()->DeleteStaticMesh(mesh, 0);
    EXPECT_EQ(m_Session.Meshes()->FindStaticMeshData(L"Gone0 MD"), nullptr);
    EXPECT_EQ(Counters().instancesTotal, 0);
    EXPECT_EQ(Counters().total, 0);
}

TEST_F(StaticMeshTest, ADrawDistanceCullsFarInstancesAndZeroTurnsTheLimitOff) {
    tbStaticMesh* mesh = Mesh(L"Bush", {L"Models\\Quad.stm"});
    Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {}, {}, 1.0f, 1000.0f, 1.0f, 1.0f, 0,
                                                                 nullptr);
    tbInstance* near = mesh->CreateInstance(L"Near", {0, 0, 10}, {1, 1, 1}, {}, 0);
    tbInstance* far = mesh->CreateInstance(L"Far", {0, 0, 100}, {1, 1, 1}, {}, 0);
    // Set after the instances were created, and it applies to them all the same: 10 lies within
    // the limit of 50, 100 beyond it.
    mesh->SetDrawDistance(50.0f);
    DrawFrame({near, far});
    EXPECT_EQ(Draws().size(), 1u);
    // If zero were taken as a real distance, both instances would vanish instead of both being
    // drawn.
    mesh->SetDrawDistance(0.0f);
    DrawFrame({near, far});
    EXPECT_EQ(Draws().size(), 2u);
}

}  // namespace
}  // namespace mesh_test

namespace mesh_test {
namespace {

TEST(MeshGroupDescTest, AGroupFromOneFileOrAListHasOneLevelAtDistanceZero) {
    const Tamber::tbMeshGroupDesc one(L"Models\\A.stm", L"Stone", nullptr);
    ASSERT_EQ(one.lods.size(), 1u);
    EXPECT_EQ(one.lods[0].distance, 0.0f);
    EXPECT_EQ(one.lods[0].partFiles, (std::vector<std::wstring>{L"Models\\A.stm"}));
    EXPECT_EQ(one.material, L"Stone");
    // The vector type is spelled out because a bare list of two literals could also be read as the
    // iterator pair of a std::wstring constructor.
    const Tamber::tbMeshGroupDesc list(std::vector<std::wstring>{L"Models\\A.stm", L"Models\\B.stm"},
                                       L"Stone", nullptr);
    ASSERT_EQ(list.lods.size(), 1u);
    EXPECT_EQ(list.lods[0].partFiles.size(), 2u);
    EXPECT_EQ(list.lods[0].partFiles[1], L"Models\\B.stm");
}

}  // namespace
}  // namespace mesh_test
