/*
 * Makes trees from a three-level record and follows them from creation to the draw calls the
 * device records. The render event puts an instance in its tree's visible list, the manager's
 * Render draws that list and empties it, and the mesh manager's Render then draws the imposters,
 * so the order within a frame matters. The camera's distance decides the swap to an imposter and
 * which instances are left out. The last tests call DrawTreeBatches directly, with part sizes of
 * their own, and check how elements are split into batches.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/proceduralgardens/Branch/Branch.h"
#include "engine/proceduralgardens/tests/TreeRecordTestSupport.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;

// Adds two materials, an active camera and a tree record to the base fixture. The record belongs
// to the fixture, and the trees are made from a raw pointer to it.
class BranchTest : public Testing::VegetationTest {
protected:
    void SetUp() override {
        VegetationTest::SetUp();
        Material::tbMaterialManager* materials = Material::tbMaterialManager::GetInstance();
        // Both materials have to exist before a tree is made: with an unknown wood material a tree
        // ends up without mesh groups, as a test below shows.
        materials->CreateSimpleMaterial(L"Bark", L"Textures\\White.tga", L"Vegetation Vertex Shader",
                                        L"Vegetation Pixel Shader", 0, 0, 0, nullptr);
        materials->CreateSimpleMaterial(L"Leaves", L"Textures\\White.tga",
                                        L"Vegetation Billboard Vertex Shader",
                                        L"Vegetation Billboard Pixel Shader", 0, 0, 0, nullptr);
        m_Camera = Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {}, {}, 1.0f, 5000.0f, 1.0f,
                                                                        1.0f, 0, nullptr);
        Camera::tbCameraManager::GetInstance()->SetActiveCamera(m_Camera);
        m_Tree = Testing::MakeThreeLevelTree();
    }

    tbBranch* Grow(const std::wstring& name, const std::wstring& wood = L"Bark",
                   const std::wstring& leaves = L"Leaves") {
        // The 0 asks for the tree at once. With 1 the call returns null and the tree appears at
        // the root's next Update.
        return dynamic_cast<tbBranch*>(
            m_Manager->CreateBranch(name, m_Tree.get(), wood, leaves, nullptr, 0, nullptr));
    }

    // Puts the camera `distance` in front of the centre of the instance's box.
    void StandBefore(const tbInstance& instance, float distance) {
        // The offset runs along z alone from the centre of the box, so the distance does not
        // depend on where the instance's origin lies in it.
        const pm::Box& box = instance.GetBoundingBox();
        m_Camera->SetPosition((box.min + box.max) * 0.5f - pm::Vec3{0.0f, 0.0f, distance});
    }

    // One frame as the game draws it: the quad tree's visit, the vegetation,
    // then the meshes (where imposters draw).
    void DrawFrame(tbInstance& instance) {
        // The event has to come first, because Render draws only the instances already collected
        // in the visible list.
        instance.Fire(Events::kRender);
        m_Manager->Render();
        // Both passes write to one list of calls, so the count is taken between them: 3 calls here
        // and 5 after the meshes would mean 3 tree draws and 2 imposter draws.
        m_TreeDraws = m_Device.CallsStartingWith("DrawIndexedPrimitive").size();
        Mesh::tbMeshManager::GetInstance()->Render(0);
        m_ImposterDraws = m_Device.CallsStartingWith("DrawIndexedPrimitive").size() - m_TreeDraws;
        // Emptied for the next frame, whose first count would otherwise include the calls of this
        // one.
        m_Device.ClearCalls();
    }

    tbICamera* m_Camera = nullptr;
    std::unique_ptr<tbTreeRecord> m_Tree;
    std::size_t m_TreeDraws = 0;
    std::size_t m_ImposterDraws = 0;
};

TEST_F(BranchTest, ATreeMakesThreeLevelsOfWoodAndLeaves) {
    tbBranch* tree = Grow(L"Oak");
    ASSERT_NE(tree, nullptr);
    // One group is the wood and the other the leaves. Their mesh data share names such as Oak1 MD
    // and are told apart by the function that looks them up.
    ASSERT_EQ(tree->GetMeshGroupCount(), 2);
    for (int level = 1; level <= 3; ++level) {
        const std::wstring name = L"Oak" + std::to_wstring(level) + L" MD";
        EXPECT_NE(m_Manager->FindMeshDataBranch(name), nullptr) << level;
        EXPECT_NE(m_Manager->FindMeshDataLeaf(name), nullptr) << level;
    }
    EXPECT_EQ(m_Manager->GetStatistics().branchesTotal, 1);
    EXPECT_EQ(m_Manager->FindBranch(L"Oak"), tree);
}

TEST_F(BranchTest, ATreeIsCountedOnceWhenItIsMadeAndWhenItGoes) {
    // Bound to the manager's own counter, so each check below reads its current value.
    const std::int32_t& total = m_Manager->GetStatistics().branchesTotal;
    tbBranch* oak = Grow(L"Oak");
    EXPECT_EQ(Grow(L"Oak"), oak);
    EXPECT_EQ(total, 1) << "a duplicate name is the same tree";

    // With 1 as the sixth argument the tree is only queued, so there is no pointer to return yet.
    EXPECT_EQ(m_Manager->CreateBranch(L"Elm", m_Tree.get(), L"Bark", L"Leaves", nullptr, 1, nullptr),
              nullptr);
    EXPECT_EQ(total, 1) << "a deferred tree is not made yet";
    ::Tamber::Tamber::GetInstance()->Update();
    tbIBranch* elm = m_Manager->FindBranch(L"Elm");
    ASSERT_NE(elm, nullptr);
    EXPECT_EQ(total, 2);

    m_Manager->DeleteBranch(elm, 1);
    EXPECT_EQ(total, 2) << "a deferred deletion has not run yet";
    ::Tamber::Tamber::GetInstance()->Update();
    // From here on `elm` points to a deleted tree, so the check goes by name and not through the
    // pointer.
    EXPECT_EQ(m_Manager->FindBranch(L"Elm"), nullptr);
    EXPECT_EQ(total, 1);
    // Reset has to count down the trees it removes as well, here the Oak that is left.
    m_Manager->Reset();
    EXPECT_EQ(total, 0);
}

TEST_F(BranchTest, TheLevelCountsTheLevelsWhoseDistanceIsReached) {
    const tbBranch* oak = Grow(L"Oak");
    const tbBranch* perimeter = Grow(L"PerimeterTree");
    struct Case {
        float distance;
        int level;
    };
    // The result is how many of the distances 400 and 800 have been reached: 399 gives 0, 400
    // gives 1, 800 gives 2, and 5000 stays at 2 because there is no further level. Equality counts
    // as reached.
    for (const Case& c :
         {Case{399.0f, 0}, Case{400.0f, 1}, Case{799.0f, 1}, Case{800.0f, 2}, Case{5000.0f, 2}}) {
        // The first argument is the mesh group, 0 for the wood and 1 for the leaves.
        EXPECT_EQ(oak->ChooseLevel(0, c.distance), c.level) << c.distance;
        EXPECT_EQ(oak->ChooseLevel(1, c.distance), c.level) << c.distance;
        EXPECT_EQ(perimeter->ChooseLevel(0, c.distance), c.level) << "its wood follows the distance";
        EXPECT_EQ(perimeter->ChooseLevel(1, c.distance), 0) << "its leaves always draw the first level";
    }
    ::Tamber::Tamber::GetInstance()->SetShadowFlag(1);
    // A distance of 10 would give level 0, so the 2 comes from the flag alone. The flag sits on
    // the shared root object and is cleared right after, so that levels follow the distance again.
    EXPECT_EQ(oak->ChooseLevel(0, 10.0f), 2) << "the shadow pass draws the last level";
    ::Tamber::Tamber::GetInstance()->SetShadowFlag(0);
}

TEST_F(BranchTest, LargeTreeTwoSwapsToItsImposterBetween1600And1610) {
    tbBranch* tree = Grow(L"LargeTree2");
    ASSERT_NE(tree->GetImposter(), nullptr);
    EXPECT_EQ(Grow(L"LargeTree")->GetImposter(), nullptr);
    tbInstance* instance = tree->CreateInstance(L"Far", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    ASSERT_NE(instance->GetReference(), nullptr) << "its imposter instance";
    struct Case {
        float distance;
        bool mesh;
        bool imposter;
    };
    // The distances lie just before, inside and just after the band. Inside it both are drawn, so
    // the mesh does not go before the imposter has appeared.
    for (const Case& c :
         {Case{1599.0f, true, false}, Case{1605.0f, true, true}, Case{1611.0f, false, true}}) {
        StandBefore(*instance, c.distance);
        DrawFrame(*instance);
        EXPECT_EQ(m_TreeDraws > 0, c.mesh) << c.distance;
        EXPECT_EQ(m_ImposterDraws > 0, c.imposter) << c.distance;
    }
}

TEST_F(BranchTest, TheDrawDistanceLeavesOutInstancesBeyondIt) {
    tbBranch* tree = Grow(L"Oak");
    tree->SetDrawDistance(500.0f);
    // Seen from the origin the two positions lie at exactly 500 and 501, which shows that an
    // instance at the draw distance itself is still drawn.
    tbInstance* near = tree->CreateInstance(L"Near", {0.0f, 0.0f, 500.0f}, {1.0f, 1.0f, 1.0f}, {}, 1);
    tbInstance* far = tree->CreateInstance(L"Far", {0.0f, 0.0f, 501.0f}, {1.0f, 1.0f, 1.0f}, {}, 1);
    m_Camera->SetPosition({});
    near->Fire(Events::kRender);
    far->Fire(Events::kRender);
    EXPECT_EQ(tree->GetVisibleInstances(), std::vector<tbInstance*>{near});
    m_Manager->Render();
    EXPECT_TRUE(tree->GetVisibleInstances().empty()) << "drawn and forgotten";
    EXPECT_FALSE(m_Device.CallsStartingWith("DrawIndexedPrimitive").empty());
}

TEST_F(BranchTest, AnInstanceDeletedAfterItWasCollectedIsNotDrawn) {
    tbBranch* tree = Grow(L"Oak");
    tbInstance* instance = tree->CreateInstance(L"Gone", {0.0f, 0.0f, 50.0f}, {1.0f, 1.0f, 1.0f}, {}, 1);
    instance->Fire(Events::kRender);
    ASSERT_EQ(tree->GetVisibleInstances().size(), 1u);
    // The visible list holds plain pointers, so the deletion has to take the instance out of it;
    // Render would otherwise follow a pointer to a deleted object.
    tree->DeleteInstance(instance);
    EXPECT_TRUE(tree->GetVisibleInstances().empty());
    m_Manager->Render();
    EXPECT_TRUE(m_Device.CallsStartingWith("DrawIndexedPrimitive").empty());
    EXPECT_EQ(m_Manager->GetStatistics().branchInstancesTotal, 0);
}

TEST_F(BranchTest, ATreeWithoutItsWoodMaterialDrawsNothing) {
    tbBranch* tree = Grow(L"Bare", L"No Such Material");
    ASSERT_NE(tree, nullptr);
    // The leaf material is valid here, yet the missing wood material alone leaves the tree without
    // any group. The tree still exists and accepts instances, but they lead to no draw call.
    EXPECT_EQ(tree->GetMeshGroupCount(), 0);
    tbInstance* instance =
        tree->CreateInstance(L"Bare Instance", {0.0f, 0.0f, 50.0f}, {1.0f, 1.0f, 1.0f}, {}, 1);
    DrawFrame(*instance);
    EXPECT_EQ(m_TreeDraws, 0u);
    EXPECT_TRUE(tree->GetVisibleInstances().empty());
}

// An instance of `count` elements in one group.
std::unique_ptr<tbInstance> ElementRow(int count) {
    auto instance =
        std::make_unique<tbInstance>(pm::Vec3{}, L"Row", pm::Vec3{}, pm::Vec3{1.0f, 1.0f, 1.0f}, 1);
    tbGroup* group = instance->CreateGroup(L"Row Group 0");
    for (int k = 0; k < count; ++k) {
        // Element k stands at x = k, so the translation in a matrix tells which element it belongs
        // to.
        group->CreateElement(L"Row Element " + std::to_wstring(k), {static_cast<float>(k), 0.0f, 0.0f}, {},
                             {}, {});
    }
    // Brings the world positions up to date with the positions just given, before the row is
    // handed out.
    instance->UpdateElements();
    return instance;
}

using TreeBatchesTest = Testing::VegetationTest;

// Parts of 10 + index vertices and 4 triangles, three to a batch copy and
// ten copies: a batch holds 14 elements. Past the buffers' copies the
// elements start over at the first copy, so no batch reaches beyond the 30
// parts' 120 triangles the index list holds.
TEST_F(TreeBatchesTest, ElementsFillBatchesOfFourteenAndStartOverPastTheCopies) {
    // What one draw should cover: its number of elements, its start in the index list, the
    // vertices it touches and the element it begins with.
    struct Batch {
        int slots;
        int startIndex;
        int minVertex;
        int vertices;
        float firstElementX;
    };
    struct Case {
        int elements;
        std::vector<Batch> batches;
    };
    // Sizes of 10, 11 and 12 make 33 vertices per copy. Slots 0 to 13 take 4 * 33 + 10 + 11 = 153.
    // Slots 14 to 27 begin at part 2 and take 12 + 4 * 33 + 10 = 154. Slots 28 and 29 take 11 + 12
    // and end the ten copies. Of 40 elements the last ten begin again at slot 0, with element 30
    // first, and take 3 * 33 + 10 = 109.
    const Case cases[] = {
        {30,
         {{14, 0, 0, 153, 0.0f},
          {14, 3 * 4 * 14, 153, 154, 14.0f},
          {2, 3 * 4 * 28, 153 + 154, 11 + 12, 28.0f}}},
        {40,
         {{14, 0, 0, 153, 0.0f},
          {14, 3 * 4 * 14, 153, 154, 14.0f},
          {2, 3 * 4 * 28, 153 + 154, 11 + 12, 28.0f},
          {10, 0, 0, 3 * 33 + 10, 30.0f}}},
    };
    for (const Case& c : cases) {
        const auto instance = ElementRow(c.elements);
        std::vector<tbTreeBatch> batches;
        DrawTreeBatches(
            *instance->GetGroup(0), 3, 10,
            [](int part, int& vertices, int& triangles) {
                vertices = 10 + part;
                triangles = 4;
            },
            [&](const tbTreeBatch& batch) { batches.push_back(batch); });
        ASSERT_EQ(batches.size(), c.batches.size()) << c.elements;
        for (std::size_t b = 0; b < batches.size(); ++b) {
            const Batch& expected = c.batches[b];
            EXPECT_EQ(batches[b].slots, expected.slots) << c.elements << " elements, batch " << b;
            EXPECT_EQ(batches[b].triangles, 4 * expected.slots) << c.elements << " elements, batch " << b;
            EXPECT_EQ(batches[b].startIndex, expected.startIndex) << c.elements << " elements, batch " << b;
            EXPECT_EQ(batches[b].minVertex, expected.minVertex) << c.elements << " elements, batch " << b;
            EXPECT_EQ(batches[b].vertices, expected.vertices) << c.elements << " elements, batch " << b;
            // The start index divided by 3 is the first triangle. The batch at slot 28 comes
            // closest: 336 / 3 + 8 = 120, exactly the end of the list.
            EXPECT_LE(batches[b].startIndex / 3 + batches[b].triangles, 4 * 30) << c.elements << ", " << b;
            // Transposed: the translation stands in the last column.
            EXPECT_EQ(batches[b].matrices[0].m[0][3], expected.firstElementX) << c.elements << ", " << b;
            EXPECT_EQ(batches[b].matrices[0].m[3][0], 0.0f) << c.elements << ", " << b;
        }
    }
}

TEST_F(TreeBatchesTest, AParkedElementIsSkippedAndAOneCopyDataDrawsEachElement) {
    const auto instance = ElementRow(3);
    tbElement* parked = instance->GetGroup(0)->GetElement(1);
    parked->SetPosition({0.0f, -100000.0f, 0.0f});
    instance->UpdateElements();
    // Confirms that the parked height has reached the world position, so a missing draw below is
    // due to the skip and not to an outdated position.
    ASSERT_EQ(parked->GetWorldPosition().y, -100000.0f);
    std::vector<float> drawn;
    DrawTreeBatches(
        *instance->GetGroup(0), 1, 1,
        [](int, int& vertices, int& triangles) {
            vertices = 8;
            triangles = 2;
        },
        [&](const tbTreeBatch& batch) {
            // One part in one copy has room for a single element, so a batch closes after each and
            // the next begins again at index 0.
            EXPECT_EQ(batch.slots, 1);
            EXPECT_EQ(batch.startIndex, 0);
            drawn.push_back(batch.matrices[0].m[0][3]);
        });
    // Elements 0 and 2 remain in their order; the parked one would have shown up as 1.
    EXPECT_EQ(drawn, (std::vector<float>{0.0f, 2.0f}));
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
