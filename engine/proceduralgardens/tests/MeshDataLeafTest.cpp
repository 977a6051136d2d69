/*
 * Builds leaf mesh data through the fixture's manager, then reads the vertex, index and position
 * buffers and the shader registers back and compares them with values worked out by hand. The
 * parts handed to the manager point at cluster lists that belong to the fixture, so a test can
 * edit a cluster after the build and see whether a rebuild picks the change up. Build switch and
 * shadow flag are shared state outside the mesh data: a test sets them before the call that reads
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeafDescs.h"
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeafPlatform.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace reg = platform::gfx::registers;

// Copies a whole buffer out as values of T. The element count is the byte size divided by
// sizeof(T), so T must match the buffer's element. A null Lock records a failure and returns the
// zero-filled vector, and Unlock runs just for a lock that succeeded, which leaves the buffer free
// for the next ReadBack.
template <class T, class Buffer>
std::vector<T> ReadBack(Buffer& buffer) {
    std::vector<T> values(buffer.ByteSize() / sizeof(T));
    const void* bytes = buffer.Lock();
    EXPECT_NE(bytes, nullptr) << "the buffer was left locked";
    if (bytes != nullptr) {
        std::memcpy(values.data(), bytes, values.size() * sizeof(T));
        buffer.Unlock();
    }
    return values;
}

tbLeafCluster Cluster(float x, float y, float z, float size, int variant) {
    tbLeafCluster cluster;
    cluster.position = {x, y, z};
    cluster.size = size;
    cluster.textureVariant = variant;
    return cluster;
}

class MeshDataLeafTest : public Testing::VegetationTest {
protected:
    // Makes one part per model, all under the same name. The cast gives null when the manager
    // returns null or another kind of mesh data.
    tbMeshDataLeafPlatform* Make(const std::wstring& name, const std::vector<const tbProjectModel*>& models) {
        std::vector<tbLeafPartDesc> parts;
        for (std::size_t i = 0; i < models.size(); ++i) {
            tbLeafPartDesc& part = parts.emplace_back();
            part.name = name;
            part.model = models[i];
            // Parts alternate between the two lists: one part gives 2 clusters, two parts give 2 +
            // 3 = 5. The part stores a pointer to the fixture's vector, so later edits to
            // m_Clusters can reach a rebuild.
            part.clusters = &m_Clusters[i % 2];
        }
        return dynamic_cast<tbMeshDataLeafPlatform*>(
            m_Manager->CreateMeshDataLeaf(name, parts, 1.0f, 0.0f, 0, nullptr));
    }

    std::vector<tbLeafCluster> m_Clusters[2] = {
        {Cluster(1.0f, 2.0f, 3.0f, 2.0f, 5), Cluster(0.0f, 5.0f, 0.0f, 1.0f, 6)},
        {Cluster(4.0f, 4.0f, 4.0f, 1.0f, 7), Cluster(4.0f, 6.0f, 4.0f, 1.0f, 8),
         Cluster(4.0f, 8.0f, 4.0f, 1.0f, 5)}};
    // A lambda called on the spot sets one field and leaves the model's other defaults alone;
    // m_Still keeps them all and serves as the part that does not sway.
    tbProjectModel m_Swaying = [] {
        tbProjectModel model;
        model.windFlag = 1;
        return model;
    }();
    tbProjectModel m_Still;
};

TEST_F(MeshDataLeafTest, AVariantFiveClustersCornersTakeBlockFivesPairsInOrder) {
    tbMeshDataLeafPlatform* data = Make(L"Block MD", {&m_Swaying});
    ASSERT_NE(data, nullptr);
    const std::vector<float> corners = ReadBack<float>(*data->GetCornerBuffer());
    // Two clusters of four corners make 8 vertices of 6 floats.
    ASSERT_EQ(corners.size(), 6u * 8u);
    const float* block = RenderState::tbIRenderStateManager::GetInstance()->GetParameterBlock(5);
    const float offsets[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
    for (std::size_t c = 0; c < 4; ++c) {
        // Steps over one corner's 6 floats: 0 and 1 hold the pair from the parameter block, 4 and
        // 5 the offset from the cluster's centre. Corner 2 starts at float 12 and takes block[4]
        // and block[5].
        const float* corner = &corners[6 * c];
        EXPECT_EQ(corner[0], block[2 * c]) << c;
        EXPECT_EQ(corner[1], block[2 * c + 1]) << c;
        EXPECT_EQ(corner[3], 1.0f);
        EXPECT_EQ(corner[4], offsets[c][0]) << "size 2 times the corner";
        EXPECT_EQ(corner[5], offsets[c][1]);
    }
    // The box includes half a cluster's size around its centre. The lowest x is the smaller of 1 -
    // 1 and 0 - 0.5, so -0.5; the highest y is the larger of 2 + 1 and 5 + 0.5, so 5.5.
    EXPECT_EQ(data->GetBoundingBox().min.x, -0.5f);
    EXPECT_EQ(data->GetBoundingBox().max.y, 5.5f);
}

TEST_F(MeshDataLeafTest, IndicesOverTwoPartsContinueAtFourTimesTheRunningCluster) {
    tbMeshDataLeafPlatform* data = Make(L"Two Parts MD", {&m_Swaying, &m_Swaying});
    ASSERT_EQ(data->GetIndexBuffer()->IndexType(), platform::gfx::IndexFormat::Index32);
    const std::vector<std::uint32_t> indices = ReadBack<std::uint32_t>(*data->GetIndexBuffer());
    ASSERT_EQ(indices.size(), 5u * 6u);
    for (std::uint32_t cluster = 0; cluster < 5; ++cluster) {
        // The count runs on across parts. Cluster 2 is the first of the second part, and its
        // indices are 8, 9, 10 and 8, 10, 11 instead of starting again at 0.
        const std::uint32_t v = 4 * cluster;
        const std::vector<std::uint32_t> expected = {v, v + 1, v + 2, v, v + 2, v + 3};
        const auto first = indices.begin() + static_cast<std::ptrdiff_t>(cluster) * 6;
        EXPECT_EQ(std::vector<std::uint32_t>(first, first + 6), expected) << cluster;
    }
    // The second part has three clusters: 3 * 4 vertices and 3 * 2 triangles.
    EXPECT_EQ(data->GetPartVertexCount(1), 12);
    EXPECT_EQ(data->GetPartTriangleCount(1, 0), 6);
}

TEST_F(MeshDataLeafTest, PositionsAreRewrittenOnlyWhileBuildingAndEveryPartSways) {
    struct Case {
        bool building;
        bool allSwaying;
        bool rewritten;
    };
    // The first case meets both conditions; the other two each drop one, so either condition alone
    // is shown to be too little.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    int n = 0;
    for (const Case& c : cases) {
        // The case before left this height at 9, and the lists are shared, so it goes back to 2
        // before the new data is built.
        m_Clusters[0][0].position.y = 2.0f;
        m_Manager->SetBuildEnabled(c.building ? 1 : 0);
        tbMeshDataLeafPlatform* data =
            Make(L"Rewrite MD " + std::to_wstring(n++), {&m_Swaying, c.allSwaying ? &m_Swaying : &m_Still});
        EXPECT_EQ(ReadBack<float>(*data->GetPositionBuffer())[1], 2.0f);
        m_Clusters[0][0].position.y = 9.0f;
        // The result is 1 in all three cases, rewritten or not, so it does not tell whether
        // positions changed. That is read from the buffer.
        EXPECT_EQ(data->RebuildIfReady(), 1);
        const std::vector<float> positions = ReadBack<float>(*data->GetPositionBuffer());
        EXPECT_EQ(positions[1], c.rewritten ? 9.0f : 2.0f) << n;
        // A position vertex takes 8 floats, so this is the y of the first cluster's fourth corner.
        EXPECT_EQ(positions[8 * 3 + 1], positions[1]) << "all four corners carry the cluster";
    }
}

TEST_F(MeshDataLeafTest, TheCameraRightAndFacingFlipInTheShadowPass) {
    auto* camera = Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {0.0f, 0.0f, -10.0f}, {},
                                                                        1.0f, 100.0f, 1.0f, 1.0f, 0, nullptr);
    Camera::tbCameraManager::GetInstance()->SetActiveCamera(camera);
    tbMeshDataLeafPlatform* data = Make(L"Facing MD", {&m_Swaying});
    // Reads one register of four floats back from the device.
    const auto registers = [this](int first) {
        float values[4] = {};
        m_Device.GetVertexShaderConstants(first, values, 1);
        return std::vector<float>(values, values + 4);
    };
    for (const int shadow : {0, 1}) {
        ::Tamber::Tamber::GetInstance()->SetShadowFlag(shadow);
        data->Render(0);
        const float sign = shadow == 1 ? -1.0f : 1.0f;
        // The camera has no rotation and looks along +z, so its right is +x, and the shadow pass
        // negates it. Where the negation turns a zero into -0.0 the comparison still holds, as the
        // two are equal floats.
        EXPECT_EQ(registers(reg::kCameraRight.first), (std::vector<float>{sign, 0.0f, 0.0f, 0.0f}));
        // The register holds a unit facing vector, not the eye at z = -10: (0, 0, -1) in the
        // normal pass and (0, 0, 1) in the shadow pass.
        EXPECT_EQ(registers(reg::kCameraPosition.first), (std::vector<float>{0.0f, 0.0f, -sign, 0.0f}));
        EXPECT_EQ(registers(reg::kCameraUp.first), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}));
        EXPECT_EQ(registers(reg::kBatchControl.first), (std::vector<float>{1.0f, 1.0f, 4.0f, 0.0f}));
        EXPECT_EQ(registers(20), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f})) << "no wind";
    }
    ::Tamber::Tamber::GetInstance()->SetShadowFlag(0);
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
