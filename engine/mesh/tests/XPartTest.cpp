/*
 * Checks the reading of .x text meshes at two levels: first the reader alone on a byte buffer,
 * then the static mesh data that the mesh manager builds from files or numbered resources. Both
 * levels use the text kTwoMeshes, so the expected seven vertices, nine indices and three texture
 * names follow from one source. The XPartLoadTest fixture writes that text to scratch storage and
 * asks a session on a recording device for the data. The last tests turn to missing or bad input
 * and to what may remain after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mesh/StaticMeshData/StaticMeshDataPlatform.h"
#include "engine/mesh/StaticMeshData/XPart.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"
#include "platform/os/Text.h"

namespace mesh_test {
namespace {

using Tamber::tbMeshPartDesc;
using Tamber::Mesh::tbStaticMeshDataPlatform;

// Two meshes: a triangle in a frame moved by (10, 0, 0) inside a frame moved
// by (0, 20, 0), and a loose quad; two textured materials and an untextured one.
constexpr char kTwoMeshes[] = R"(xof 0302txt 0032
Frame Outer {
 FrameTransformMatrix {
  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,20.0,0.0,1.0;;
 }
 Frame Inner {
  FrameTransformMatrix {
   1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,10.0,0.0,0.0,1.0;;
  }
  Mesh Triangle {
   3;
   0.0;0.0;0.0;,
   0.0;1.0;0.0;,
   1.0;0.0;0.0;;
   1;
   3;0,1,2;;
   MeshTextureCoords {
    3;
    0.0;1.0;,
    0.0;0.0;,
    1.0;1.0;;
   }
   MeshMaterialList {
    2;
    1;
    0;;
    Material {
     1.0;1.0;1.0;1.0;;
     0.0;
     0.0;0.0;0.0;;
     0.0;0.0;0.0;;
     TextureFilename {
      "Textures\rock.tga";
     }
    }
    Material {
     1.0;1.0;1.0;1.0;;
     0.0;
     0.0;0.0;0.0;;
     0.0;0.0;0.0;;
    }
   }
  }
 }
}
Mesh Quad {
 4;
 -1.0;1.0;5.0;,
 1.0;1.0;5.0;,
 1.0;-1.0;5.0;,
 -1.0;-1.0;5.0;;
 1;
 4;0,1,2,3;;
 MeshMaterialList {
  1;
  1;
  0;;
  Material {
   1.0;1.0;1.0;1.0;;
   0.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
   TextureFilename {
    "Textures\grass.dds";
   }
  }
 }
}
)";

// Copies the characters one to one and stops at the string's size, so no terminating zero reaches
// the reader.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The triangle's two frames add up to a move of (10, 20, 0), so its vertex (0, 1, 0) ends at y =
// 21 and (1, 0, 0) at x = 11. The quad lies in no frame, so vertices 3 to 6 stay as written. These
// small whole numbers have exact float forms, which is why plain equality works.
TEST(XPartTest, ReadsEveryMeshInFileOrderPlacedByItsCombinedFrameMatrix) {
    Tamber::Mesh::tbXPart part;
    std::string error;
    ASSERT_TRUE(Tamber::Mesh::ReadXPart(Bytes(kTwoMeshes), "two.x", part, error)) << error;
    ASSERT_EQ(part.geometry.vertices.size(), 7u);
    const auto& v = part.geometry.vertices;
    EXPECT_EQ(v[0].position.x, 10.0f);
    EXPECT_EQ(v[0].position.y, 20.0f);
    EXPECT_EQ(v[1].position.y, 21.0f);
    EXPECT_EQ(v[2].position.x, 11.0f);
    EXPECT_EQ(v[1].uv.y, 0.0f);
    EXPECT_EQ(v[2].uv.x, 1.0f);
    EXPECT_EQ(v[3].position.x, -1.0f);
    EXPECT_EQ(v[3].position.z, 5.0f);
    // The quad is cut into the fan (0, 1, 2), (0, 2, 3) after the triangle's three.
    EXPECT_EQ(part.geometry.indices, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
    // Names are listed per material across both meshes: the untextured one holds its place with an
    // empty name, so the quad's own material 0 lands at position 2.
    EXPECT_EQ(part.textureNames,
              (std::vector<std::wstring>{L"Textures\\rock.tga", L"", L"Textures\\grass.dds"}));
}

class XPartLoadTest : public ::testing::Test {
protected:
    XPartLoadTest() : m_Session(&m_Device) {}

    // The pointers refer into `parts`, so they are collected once that vector is full, and they
    // hold only until this method returns. Each part gets the same resource id. The result is null
    // if the manager returns null or data of another type.
    tbStaticMeshDataPlatform* Create(const std::vector<std::wstring>& files, int resourceId = -1) {
        std::vector<tbMeshPartDesc> parts;
        parts.reserve(files.size());
        for (const std::wstring& file : files) {
            parts.push_back({file, {}, resourceId});
        }
        std::vector<const tbMeshPartDesc*> pointers;
        pointers.reserve(parts.size());
        for (const tbMeshPartDesc& part : parts) {
            pointers.push_back(&part);
        }
        return dynamic_cast<tbStaticMeshDataPlatform*>(
            m_Session.Meshes()->CreateStaticMeshData(L"X MD", pointers, nullptr, 0.0f, 0, nullptr));
    }

    // m_Session is built with the address of m_Device, so the device must stay declared before it:
    // members are built in this order and destroyed in reverse.
    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session;
};

TEST_F(XPartLoadTest, AnXPartKeepsItsRecentredVerticesInFileOrderAndItsTextureNames) {
    m_Data.WriteText("Models/Two.x", kTwoMeshes);
    tbStaticMeshDataPlatform* data = Create({L"Models\\Two.x"});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPartVertexCount(0), 7);
    EXPECT_EQ(data->GetPartTriangleCount(0, 0), 3);
    // Box (-1, -1, 0) to (11, 21, 5): centre (5, 10, 2.5).
    EXPECT_EQ(data->GetPartCentre(0)->y, 10.0f);
    // The box centre is taken off each vertex: the first, placed at (10, 20, 0), becomes (5, 10,
    // -2.5), and the last, at (-1, -1, 5), becomes (-6, -11, 2.5).
    const Tamber::Mesh::tbStaticMeshVertex* vertices = data->GetPartVertices(0);
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(vertices[0].position.x, 5.0f);
    EXPECT_EQ(vertices[0].position.y, 10.0f);
    EXPECT_EQ(vertices[6].position.z, 2.5f);
    EXPECT_EQ(data->GetPartIndices(0)[8], 6);
    EXPECT_EQ(data->GetPartTextureNames(0).front(), L"Textures\\rock.tga");
    EXPECT_EQ(data->GetPartTextureNames(0).back(), L"Textures\\grass.dds");
}

TEST_F(XPartLoadTest, AMeshWhoseFirstPartIsAnXFileReadsEveryPartAsOne) {
    m_Data.WriteText("Models/Two.x", kTwoMeshes);
    // The second name has no ".x" but is read by the .x reader all the same.
    m_Data.WriteText("Models/Plain", kTwoMeshes);
    tbStaticMeshDataPlatform* data = Create({L"Models\\Two.x", L"Models\\Plain"});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPartVertexCount(1), 7);
}

// No file called Anything.x is written, so the seven vertices can come only from resource 12.
TEST_F(XPartLoadTest, AnXPartComesFromTheMeshesResourceOfItsId) {
    m_Data.WriteText("Resources/Meshes/12", kTwoMeshes);
    tbStaticMeshDataPlatform* data = Create({L"Anything.x"}, 12);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPartVertexCount(0), 7);
    EXPECT_EQ(data->IsDrawable(), 1);
}

TEST_F(XPartLoadTest, AMissingMeshesResourceLeavesTheDataUndrawableWithoutAReport) {
    tbStaticMeshDataPlatform* data = Create({L"Anything.x"}, 13);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->IsDrawable(), 0);
    EXPECT_EQ(data->GetPartVertexCount(0), 0);
}

TEST_F(XPartLoadTest, BadOrMissingXFilesAreFatalWithTheMeshTextAndLeaveNothingListed) {
    // The face names vertex 7 while the mesh has only vertices 0 to 2.
    m_Data.WriteText("Models/Bad.x", "xof 0302txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; }\n");
    m_Data.WriteText("Models/Two.x", kTwoMeshes);
    // The failing name stands second, behind a good part, so the message must name the part that
    // failed and not the first one, and the data already begun must not stay findable.
    for (const wchar_t* name : {L"Models\\Bad.x", L"Models\\Missing.x"}) {
        const std::string message = platform::os::CaptureFatalMessage([&] {
            Create({L"Models\\Two.x", name});
        });
        EXPECT_EQ(message, "Mesh did not load: " + platform::os::ToUtf8(name) + "\n");
        EXPECT_EQ(m_Session.Meshes()->FindStaticMeshData(L"X MD"), nullptr);
    }
}

}  // namespace
}  // namespace mesh_test
