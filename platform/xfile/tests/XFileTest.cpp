/*
 * Loads well-formed .x sample files and compares the resulting scene value by value with what they
 * are expected to hold. The scene is a set of flat arrays joined by indices: frames name their
 * parent, children and meshes by position, and faces do the same for vertices, normals and
 * materials. Order is therefore part of the contract, and the tests compare whole index lists.
 * Small helpers turn face lists and matrices into plain vectors, so that one comparison covers a
 * complete structure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xfile/XFile.h"

namespace {

using platform::xfile::XFaceList;
using platform::xfile::XScene;

// Ends in a slash because Load appends the bare file name to it.
const std::string kData = std::string(WHIRLCREST_TEST_SOURCE_DIR) + "/data/";

// Uses EXPECT because the ASSERT macros return without a value and cannot be used in a function
// that returns a scene. After a failed load the test therefore carries on with whatever the scene
// holds, and the ASSERT_EQ checks on sizes stop it before elements are indexed.
XScene Load(const std::string& file) {
    XScene scene;
    std::string error;
    EXPECT_TRUE(platform::xfile::LoadText(kData + file, scene, error)) << error;
    return scene;
}

// Unpacks the shared index array into one vector per face. Comparing nested vectors checks where
// each face begins and ends as well as its indices, which a comparison of the raw index array
// would miss.
std::vector<std::vector<std::uint32_t>> Faces(const XFaceList& list) {
    std::vector<std::vector<std::uint32_t>> faces;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const auto face = list.Face(i);
        faces.emplace_back(face.begin(), face.end());
    }
    return faces;
}

// Lists the matrix row by row, so elements 12 to 14 of the result are the first three of the last
// row.
std::vector<float> Flat(const platform::math::Matrix& m) {
    std::vector<float> values;
    for (const auto& row : m.m) {
        values.insert(values.end(), std::begin(row), std::end(row));
    }
    return values;
}

// Builds the layout Flat returns, with the offset in the last row, as suits row vectors multiplied
// from the left. Translation(0, 0, 0) is the identity.
std::vector<float> Translation(float x, float y, float z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

TEST(XFile, CubeKeepsVertexOrderFaceListsAndMaterials) {
    const XScene scene = Load("cube.x");
    ASSERT_EQ(scene.meshes.size(), 1u);
    EXPECT_TRUE(scene.frames.empty());
    // The file has no frames, so its mesh is reachable through looseMeshes alone.
    EXPECT_EQ(scene.looseMeshes, (std::vector<std::size_t>{0}));
    const auto& mesh = scene.meshes[0];
    EXPECT_EQ(mesh.name, "Cube");
    EXPECT_EQ(mesh.line, 26u);

    // Positions must stay in file order, since faces, texture coordinates and skin data refer to
    // vertices by index. Reordering or merging them would break those references.
    const float corners[8][3] = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                                 {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
    ASSERT_EQ(mesh.positions.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(mesh.positions[i].x, corners[i][0]) << i;
        EXPECT_EQ(mesh.positions[i].y, corners[i][1]) << i;
        EXPECT_EQ(mesh.positions[i].z, corners[i][2]) << i;
    }
    // The quads stay quads with their winding untouched; splitting them is left to TriangulateFan.
    EXPECT_EQ(Faces(mesh.faces),
              (std::vector<std::vector<std::uint32_t>>{
                  {0, 1, 2, 3}, {7, 6, 5, 4}, {4, 5, 1, 0}, {3, 2, 6, 7}, {1, 5, 6, 2}, {4, 0, 3, 7}}));

    // Normals have their own index lists, separate from the positions. Face 2 uses normal 2 at all
    // its corners, and its vertices 4, 5, 1 and 0 all have x = -1, which agrees with the normal's
    // x of -1. Face 5 lies at y = -1 in the same way.
    ASSERT_EQ(mesh.normals.size(), 6u);
    EXPECT_EQ(mesh.normals[2].x, -1.0f);
    EXPECT_EQ(mesh.normals[5].y, -1.0f);
    EXPECT_EQ(Faces(mesh.normalFaces),
              (std::vector<std::vector<std::uint32_t>>{
                  {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 5, 5, 5}}));

    ASSERT_EQ(mesh.textureCoords.size(), 8u);
    EXPECT_EQ(mesh.textureCoords[0].x, 0.0f);
    EXPECT_EQ(mesh.textureCoords[0].y, 1.0f);
    EXPECT_EQ(mesh.textureCoords[6].x, 0.875f);
    EXPECT_EQ(mesh.textureCoords[6].y, 0.125f);

    // One entry per face, indexing `materials`: faces 0, 3 and 5 are Painted and the rest Chrome.
    EXPECT_EQ(mesh.faceMaterials, (std::vector<std::uint32_t>{0, 1, 1, 0, 1, 0}));
    ASSERT_EQ(mesh.materials.size(), 2u);
    const auto& painted = mesh.materials[0];
    EXPECT_EQ(painted.name, "Painted");
    EXPECT_EQ(painted.diffuse.x, 1.0f);
    EXPECT_EQ(painted.diffuse.y, 0.5f);
    EXPECT_EQ(painted.diffuse.z, 0.25f);
    EXPECT_EQ(painted.diffuse.w, 1.0f);
    EXPECT_EQ(painted.power, 12.5f);
    EXPECT_EQ(painted.specular.x, 0.1f);
    EXPECT_EQ(painted.specular.z, 0.3f);
    EXPECT_EQ(painted.emissive.z, 0.05f);
    // The literal stands for two backslashes in a row. The parsed name keeps both, so code that
    // opens the texture has to cope with the doubled separator.
    EXPECT_EQ(painted.textures, (std::vector<std::string>{"Textures\\\\painted.tga"}));
    const auto& chrome = mesh.materials[1];
    EXPECT_EQ(chrome.name, "Chrome");
    EXPECT_EQ(chrome.diffuse.w, 0.5f);
    EXPECT_EQ(chrome.power, 64.0f);
    EXPECT_EQ(chrome.textures, (std::vector<std::string>{"chrome.dds"}));

    EXPECT_FALSE(mesh.skinHeader.has_value());
    EXPECT_TRUE(mesh.skinWeights.empty());
    EXPECT_FALSE(mesh.declData.has_value());
}

TEST(XFile, QuadsAreOfferedAsTriangleFans) {
    const XScene scene = Load("cube.x");
    const auto triangles = platform::xfile::TriangulateFan(scene.meshes[0].faces);
    // A face of n corners gives n - 2 triangles, so six quads make 12 triangles and 36 indices.
    // Each triangle starts at the face's first corner: 7, 6, 5, 4 becomes 7, 6, 5 and 7, 5, 4.
    // `faces` names the source face of each triangle, through which its material can still be
    // found.
    ASSERT_EQ(triangles.indices.size(), 36u);
    EXPECT_EQ(std::vector<std::uint32_t>(triangles.indices.begin(), triangles.indices.begin() + 12),
              (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 7, 6, 5, 7, 5, 4}));
    EXPECT_EQ(triangles.faces, (std::vector<std::uint32_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));

    XFaceList mixed;
    // Face i covers the indices from offsets[i] up to, but not including, offsets[i + 1], so there
    // is one more offset than there are faces. Here the second face runs from 3 to 8: five corners
    // and three triangles, all starting at vertex 10.
    mixed.offsets = {0, 3, 8};
    mixed.indices = {4, 5, 6, 10, 11, 12, 13, 14};
    const auto fan = platform::xfile::TriangulateFan(mixed);
    EXPECT_EQ(fan.indices, (std::vector<std::uint32_t>{4, 5, 6, 10, 11, 12, 10, 12, 13, 10, 13, 14}));
    EXPECT_EQ(fan.faces, (std::vector<std::uint32_t>{0, 1, 1, 1}));
    EXPECT_TRUE(platform::xfile::TriangulateFan(XFaceList{}).indices.empty());
}

TEST(XFile, FrameHierarchyKeepsNestingTransformsAndMeshes) {
    const XScene scene = Load("hierarchy.x");
    // Frames are stored depth first, a parent ahead of its children: Root, Arm, Hand (inside Arm),
    // then Leg. The indices tested below depend on this order.
    ASSERT_EQ(scene.frames.size(), 4u);
    const auto& root = scene.frames[0];
    const auto& arm = scene.frames[1];
    const auto& hand = scene.frames[2];
    const auto& leg = scene.frames[3];
    EXPECT_EQ(root.name, "Root");
    EXPECT_EQ(arm.name, "Arm");
    EXPECT_EQ(hand.name, "Hand");
    EXPECT_EQ(leg.name, "Leg");

    EXPECT_FALSE(root.parent.has_value());
    EXPECT_EQ(arm.parent, 0u);
    EXPECT_EQ(hand.parent, 1u);
    EXPECT_EQ(leg.parent, 0u);
    EXPECT_EQ(root.children, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(arm.children, (std::vector<std::size_t>{2}));
    EXPECT_TRUE(hand.children.empty());

    // Transforms stay relative to the parent. Root's offset of 10, 20, 30 does not turn up in Arm
    // or Hand, so a caller who needs world positions has to multiply along the parent chain.
    EXPECT_EQ(Flat(root.transform), Translation(10, 20, 30));
    EXPECT_EQ(Flat(arm.transform), (std::vector<float>{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 2.5f, 0, 1}));
    EXPECT_EQ(Flat(hand.transform), (std::vector<float>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 1, 0, 1}));
    // A frame without FrameTransformMatrix stands where its parent is.
    EXPECT_EQ(Flat(leg.transform), Translation(0, 0, 0));

    ASSERT_EQ(scene.meshes.size(), 2u);
    EXPECT_EQ(scene.meshes[0].name, "Palm");
    EXPECT_EQ(scene.meshes[1].name, "Foot");
    EXPECT_EQ(hand.meshes, (std::vector<std::size_t>{0}));
    // Leg refers to a mesh written after it at file level.
    EXPECT_EQ(leg.meshes, (std::vector<std::size_t>{1}));
    EXPECT_TRUE(root.meshes.empty());
    // Foot is listed both here and under Leg, since a reference does not take a mesh off the file
    // level. Code that walks both lists meets it twice. Palm is written inside Hand and is not
    // loose.
    EXPECT_EQ(scene.looseMeshes, (std::vector<std::size_t>{1}));
    EXPECT_EQ(Faces(scene.meshes[1].faces), (std::vector<std::vector<std::uint32_t>>{{0, 1, 2, 3}}));

    EXPECT_EQ(platform::xfile::FindFrame(scene, "Hand"), 2u);
    EXPECT_EQ(platform::xfile::FindFrame(scene, "Leg"), 3u);
    // Frame names are matched with regard to case, and a miss gives an empty optional instead of
    // an index.
    EXPECT_FALSE(platform::xfile::FindFrame(scene, "hand").has_value());
}

TEST(XFile, SkinWeightsOfTwoBones) {
    const XScene scene = Load("skinned.x");
    ASSERT_EQ(scene.meshes.size(), 1u);
    const auto& mesh = scene.meshes[0];
    ASSERT_TRUE(mesh.skinHeader.has_value());
    EXPECT_EQ(mesh.skinHeader->maxWeightsPerVertex, 2);
    EXPECT_EQ(mesh.skinHeader->maxWeightsPerFace, 4);
    EXPECT_EQ(mesh.skinHeader->boneCount, 2);

    ASSERT_EQ(mesh.skinWeights.size(), 2u);
    const auto& hip = mesh.skinWeights[0];
    EXPECT_EQ(hip.boneName, "Hip");
    // `vertices` and `weights` run in parallel. Vertices 2 and 3 appear under both bones with 0.5
    // each, so the weights of each vertex add up to 1.
    EXPECT_EQ(hip.vertices, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(hip.weights, (std::vector<float>{1.0f, 1.0f, 0.5f, 0.5f}));
    EXPECT_EQ(Flat(hip.offset), Translation(0, -4, 0));
    const auto& knee = mesh.skinWeights[1];
    EXPECT_EQ(knee.boneName, "Knee");
    EXPECT_EQ(knee.vertices, (std::vector<std::uint32_t>{2, 3, 4, 5}));
    EXPECT_EQ(knee.weights, (std::vector<float>{0.5f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(Flat(knee.offset), Translation(0, -2, 0));
    // Weights are tied to the skeleton by name alone, so each bone name has to match a frame.
    for (const auto& bone : mesh.skinWeights) {
        EXPECT_TRUE(platform::xfile::FindFrame(scene, bone.boneName).has_value()) << bone.boneName;
    }

    ASSERT_TRUE(mesh.duplication.has_value());
    EXPECT_EQ(mesh.duplication->originalVertexCount, 5u);
    // Maps the six vertices to five original ones: vertex 5 repeats original vertex 3.
    EXPECT_EQ(mesh.duplication->indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 3}));

    ASSERT_TRUE(mesh.declData.has_value());
    ASSERT_EQ(mesh.declData->elements.size(), 1u);
    EXPECT_EQ(mesh.declData->elements[0].type, 2u);
    EXPECT_EQ(mesh.declData->elements[0].usage, 6u);
    // Six vertices at three 32-bit words each. The words are raw bits, not converted numbers:
    // 0x3F800000 is the float 1.0.
    ASSERT_EQ(mesh.declData->words.size(), 18u);
    EXPECT_EQ(mesh.declData->words[0], 0x3F800000u);
    EXPECT_EQ(mesh.declData->words[1], 0u);

    ASSERT_EQ(scene.frames.size(), 3u);
    EXPECT_EQ(scene.frames[0].meshes, (std::vector<std::size_t>{0}));
    EXPECT_EQ(Flat(scene.frames[2].transform), Translation(0, -2, 0));
}

}  // namespace
