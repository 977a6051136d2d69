#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Bones/IBones.h"
#include "engine/mesh/BonesMeshData/BonesPartFile.h"
#include "engine/mesh/Mesh/MeshDescs.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"
#include "engine/mesh/tests/BonesTestSupport.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace mesh_test {
namespace {

namespace pm = platform::math;
using Tamber::tbIBones;
using Tamber::tbInstance;
using Tamber::tbMeshGroupDesc;
using Tamber::tbMeshLODDescription;
using Tamber::Mesh::tbMeshStatistics;

// The two-bone skin's skeleton with a 2 x 2 square at depth `z` (x -1 to 1,
// y 0 to 2) instead of its triangle, facing +z as the pick reckons it.
Tamber::Mesh::tbBonesPartFile Square(float z) {
    Tamber::Mesh::tbBonesPartFile skin = bones_test::TwoBoneSkin();
    skin.vertices.resize(4);
    const pm::Vec3 corners[] = {{-1.0f, 0.0f, z}, {-1.0f, 2.0f, z}, {1.0f, 2.0f, z}, {1.0f, 0.0f, z}};
    for (std::size_t v = 0; v < 4; ++v) {
        skin.vertices[v].position = {corners[v].x, corners[v].y, corners[v].z, 0.0f};
        skin.vertices[v].blendIndices = {};
        skin.vertices[v].blendWeights = {1.0f, 0.0f, 0.0f};
    }
    skin.indices = {0, 1, 2, 0, 2, 3};
    return skin;
}

class BonesPickTest : public ::testing::Test {
protected:
    BonesPickTest() : m_Session(&m_Device) {
        CreateWhiteMaterial(L"White");
        const float depths[] = {0.0f, -2.0f, -4.0f};
        for (int level = 0; level < 3; ++level) {
            m_Data.WriteBytes("Skins/Level" + std::to_string(level) + ".skn",
                              Tamber::Mesh::WriteBonesPartFile(Square(depths[level])));
        }
    }

    // A skinned mesh of one group with `levels` levels (level i: the square
    // at depth -2 i) and one instance at (5, 0, 0).
    tbInstance* MakeInstance(int levels) {
        tbMeshGroupDesc group;
        group.material = L"White";
        for (int level = 0; level < levels; ++level) {
            group.lods.push_back(tbMeshLODDescription(100.0f * static_cast<float>(level),
                                                      {L"Skins\\Level" + std::to_wstring(level) + L".skn"}));
        }
        const std::wstring name = L"Squares " + std::to_wstring(m_Made++);
        m_Mesh = m_Session.Meshes()->CreateBonesFromGroups(name, {group}, 0, nullptr);
        EXPECT_NE(m_Mesh, nullptr);
        return m_Mesh->CreateInstance(name + L" 1", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 1);
    }

    static tbMeshStatistics::tbBlock& Counters() {
        return Tamber::Mesh::tbMeshManager::Statistics()->Block(tbMeshStatistics::kBones);
    }

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session;
    tbIBones* m_Mesh = nullptr;
    int m_Made = 0;
};

// The ray from z = 10 meets the square of the level the pick reads: the
// second-coarsest, or the only one.
TEST_F(BonesPickTest, APickMeetsTheSecondCoarsestLevelPlacedByTheElement) {
    struct Case {
        int levels;
        float distance;
    };
    const Case cases[] = {{1, 10.0f}, {2, 10.0f}, {3, 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        tbInstance* instance = MakeInstance(c.levels);
        Counters() = {};
        const Tamber::tbPickResult& hit = PickSegment(instance, {5.5f, 1.0f, 10.0f}, {5.5f, 1.0f, -10.0f});
        ASSERT_EQ(hit.hit, 1);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.x, 5.5f, 1e-4f);
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.point.z, 10.0f - c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
        EXPECT_EQ(hit.entity, static_cast<void*>(m_Mesh));
        EXPECT_EQ(hit.instance, instance);
        EXPECT_EQ(hit.element, instance->GetGroup(0)->GetElement(0));
        EXPECT_EQ(hit.part, 0);
        EXPECT_EQ(Counters().rays, 1);
        EXPECT_EQ(Counters().rayTriangleTests, 2);
    }
}

TEST_F(BonesPickTest, PicksFollowTheFacingTheFilterTheLengthAndTheHiddenMarkers) {
    tbInstance* instance = MakeInstance(1);
    const pm::Vec3 front{5.5f, 1.0f, 10.0f};
    const pm::Vec3 back{5.5f, 1.0f, -10.0f};
    // Only front faces answer; a ray that stops short meets nothing; the
    // square without the element's offset is not there.
    EXPECT_EQ(PickSegment(instance, back, front).hit, 0);
    EXPECT_EQ(PickSegment(instance, front, {5.5f, 1.0f, 1.0f}).hit, 0);
    EXPECT_EQ(PickSegment(instance, {0.5f, 1.0f, 10.0f}, {0.5f, 1.0f, -10.0f}).hit, 0);
    // Other pick kinds are not asked.
    EXPECT_EQ(PickSegment(instance, front, back, 1).hit, 0);
    instance->SetPickKind(1);
    EXPECT_EQ(PickSegment(instance, front, back, 1).kind, 1);

    // Hidden, unpickable and disabled elements and instances are never hit.
    Tamber::tbElement* element = instance->GetGroup(0)->GetElement(0);
    for (float height : {-10000.0f, -100000.0f}) {
        element->SetWorldPosition({5.0f, height, 0.0f});
        EXPECT_EQ(PickSegment(instance, front, back).hit, 0) << height;
    }
    element->SetWorldPosition({5.0f, 0.0f, 0.0f});
    element->SetEnabled(0);
    EXPECT_EQ(PickSegment(instance, front, back).hit, 0);
    element->SetEnabled(1);
    instance->SetEnabled(0);
    EXPECT_EQ(PickSegment(instance, front, back).hit, 0);
}

}  // namespace
}  // namespace mesh_test
