/*
 * Checks ray picking against static mesh instances by firing the pick event at them, without
 * drawing anything. Pick stores the ray, the filter and an empty result on the session's root, the
 * instances test themselves against that shared state, and the winner is read back from the same
 * place. The tests cover which hit is kept, what is passed over, and which kinds of mesh file
 * leave triangles to test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace mesh_test {
namespace {

using Tamber::tbInstance;
using Tamber::Mesh::tbMeshStatistics;
using Tamber::Mesh::tbStaticMesh;

// A square of side 2 in the x-y plane facing -z.
constexpr char kSquare[] = R"(xof 0302txt 0032
Mesh Square {
 4;
 -1.0;1.0;0.0;,
 1.0;1.0;0.0;,
 1.0;-1.0;0.0;,
 -1.0;-1.0;0.0;;
 2;
 3;0,1,2;,
 3;0,2,3;;
}
)";

// The device is declared before the session because the session is constructed with its address
// and has to be destroyed first.
class StaticMeshPickTest : public ::testing::Test {
protected:
    StaticMeshPickTest() : m_Session(&m_Device) {
        m_Data.WriteText("Models/Square.x", kSquare);
        CreateWhiteMaterial(L"White");
        m_Mesh = dynamic_cast<tbStaticMesh*>(m_Session.Meshes()->CreateStaticMesh(
            L"Wall", L"Models\\Square.x", L"White", nullptr, 0, nullptr));
    }

    // What a caller of the pick test does: ray, filter, cleared result, then
    // Events::kPick on every candidate instance.
    const Tamber::tbPickResult& Pick(const platform::math::Vec3& start, const platform::math::Vec3& end,
                                     std::initializer_list<tbInstance*> instances, int filter = 3) {
        Tamber::Tamber* root = m_Session.Root();
        root->SetPickRay(start, end);
        root->SetPickFilter(filter);
        // A result left by an earlier pick would otherwise show up as a hit when the new ray
        // misses.
        root->SetPickResult({});
        for (tbInstance* instance : instances) {
            instance->Fire(Tamber::Events::kPick);
        }
        // The reference is to the root's own record, so the next call to Pick overwrites what an
        // earlier caller still holds.
        return root->GetPickResult();
    }

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session;
    tbStaticMesh* m_Mesh = nullptr;
};

TEST_F(StaticMeshPickTest, ARayHitsTheNearestInstanceWhateverTheOrderOfTheTests) {
    tbInstance* far = m_Mesh->CreateInstance(L"Far", {0, 0, 20}, {1, 1, 1}, {}, 0);
    tbInstance* near = m_Mesh->CreateInstance(L"Near", {0, 0, 10}, {1, 1, 1}, {}, 0);
    // The far instance is tested first, so the near one has to replace a hit that is already
    // recorded.
    const Tamber::tbPickResult& hit = Pick({0.5f, 0.25f, -5.0f}, {0.5f, 0.25f, 100.0f}, {far, near});
    EXPECT_EQ(hit.hit, 1);
    EXPECT_EQ(hit.instance, near);
    EXPECT_EQ(hit.element, near->GetGroup(0)->GetElement(0));
    EXPECT_EQ(hit.entity, static_cast<Tamber::tbIStaticMesh*>(m_Mesh));
    // The ray starts at z = -5 and meets the near square at z = 10, a distance of 15.
    EXPECT_FLOAT_EQ(hit.distance, 15.0f);
    EXPECT_FLOAT_EQ(hit.point.x, 0.5f);
    EXPECT_FLOAT_EQ(hit.point.y, 0.25f);
    EXPECT_FLOAT_EQ(hit.point.z, 10.0f);
    EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);
    EXPECT_EQ(hit.kind, 3);
    const auto& counters = m_Session.Meshes()->GetStatistics()->Block(tbMeshStatistics::kStatic);
    EXPECT_EQ(counters.rays, 2);
    // Both instances are tested in full, two triangles each.
    EXPECT_EQ(counters.rayTriangleTests, 4);
}

TEST_F(StaticMeshPickTest, BackFacesFarHitsAndUnpickableElementsAreIgnored) {
    tbInstance* wall = m_Mesh->CreateInstance(L"Wall", {0, 0, 10}, {1, 1, 1}, {}, 0);
    // The ray comes from behind, travelling towards -z, and the square faces -z.
    EXPECT_EQ(Pick({0, 0, 30}, {0, 0, -30}, {wall}).hit, 0);
    // This ray ends at z = 4, short of the wall at z = 10.
    EXPECT_EQ(Pick({0, 0, -5}, {0, 0, 4}, {wall}).hit, 0);
    // The front of the wall lies on this ray, but filter 2 doesn't accept the kind the instance
    // starts with.
    EXPECT_EQ(Pick({0, 0, -5}, {0, 0, 30}, {wall}, 2).hit, 0);
    wall->SetPickKind(2);
    EXPECT_EQ(Pick({0, 0, -5}, {0, 0, 30}, {wall}, 2).hit, 1);
    for (float height : {-10000.0f, -100000.0f}) {
        // Moved in the record only: its triangles still lie on the ray.
        wall->GetGroup(0)->GetElement(0)->SetWorldPosition({0.0f, height, 10.0f});
        EXPECT_EQ(Pick({0, 0, -5}, {0, 0, 30}, {wall}, 2).hit, 0) << height;
    }
}

TEST_F(StaticMeshPickTest, APartFileKeepsNothingToPickUnlessItsModelAsksForIt) {
    // The same quad as a part file: the first mesh is created without a model, the second with one
    // that lists the file among its parts.
    m_Data.WritePart("Models/Square.stm", Quad(-1, -1, 1, 1));
    auto* plain =
        m_Session.Meshes()->CreateStaticMesh(L"Plain", L"Models\\Square.stm", L"White", nullptr, 0, nullptr);
    tbInstance* one = plain->CreateInstance(L"One", {0, 0, 10}, {1, 1, 1}, {}, 0);
    EXPECT_EQ(Pick({0, 0, -5}, {0, 0, 30}, {one}).hit, 0);

    Tamber::tbProjectModel model;
    model.parts.push_back({L"Models\\Square.stm", {}, 105.0f});
    auto* kept =
        m_Session.Meshes()->CreateStaticMesh(L"Kept", L"Models\\Square.stm", L"White", &model, 0, nullptr);
    tbInstance* two = kept->CreateInstance(L"Two", {0, 0, 10}, {1, 1, 1}, {}, 0);
    EXPECT_EQ(Pick({0, 0, -5}, {0, 0, 30}, {two}).hit, 1);
}

}  // namespace
}  // namespace mesh_test
