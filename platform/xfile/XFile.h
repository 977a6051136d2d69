#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace platform::xfile {

// Records of a text .x mesh file, kept exactly as written: vertex order, face
// lists, names and matrices are those of the file. Nothing is converted
// (no change of handedness, no vertex splitting, no optimisation). Names and
// file names are the file's 8-bit text, unchanged (a texture path keeps its
// backslashes as written).

// Polygons in file order. Face i has the corners indices[offsets[i]] up to
// indices[offsets[i + 1]]; every face has at least three corners.
struct XFaceList {
    std::vector<std::uint32_t> offsets;  // face count + 1 entries, or none for no faces
    std::vector<std::uint32_t> indices;

    std::size_t Count() const { return offsets.empty() ? 0 : offsets.size() - 1; }
    std::span<const std::uint32_t> Face(std::size_t face) const {
        return std::span<const std::uint32_t>(indices).subspan(offsets[face],
                                                               offsets[face + 1] - offsets[face]);
    }
};

// A face list cut into triangles, three indices each, every polygon as the fan
// (0, i, i + 1); `faces` names the polygon each triangle came from.
struct XTriangles {
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> faces;
};

struct XMaterial {
    std::string name;                   // empty for an unnamed material
    platform::math::Vec4 diffuse;       // face colour r, g, b, a
    float power = 0.0f;                 // specular exponent
    platform::math::Vec3 specular;      // r, g, b
    platform::math::Vec3 emissive;      // r, g, b
    std::vector<std::string> textures;  // TextureFilename entries in file order; usually none or one
};

struct XSkinMeshHeader {
    std::uint16_t maxWeightsPerVertex = 0;
    std::uint16_t maxWeightsPerFace = 0;
    std::uint16_t boneCount = 0;
};

// The influence of one bone: `vertices[i]` gets `weights[i]`; `offset` takes a
// mesh vertex into the bone's space.
struct XSkinWeights {
    std::string boneName;  // the name of the frame that moves the bone
    std::vector<std::uint32_t> vertices;
    std::vector<float> weights;
    platform::math::Matrix offset;
};

// Vertex i is a copy of original vertex indices[i].
struct XVertexDuplication {
    std::uint32_t originalVertexCount = 0;
    std::vector<std::uint32_t> indices;  // one per vertex
};

// One element of a vertex declaration as the format numbers it: data type
// (0 float1 ... 16 float16x4), tessellation method, usage and usage index.
struct XVertexElement {
    std::uint32_t type = 0;
    std::uint32_t method = 0;
    std::uint32_t usage = 0;
    std::uint32_t usageIndex = 0;
};

// Extra per-vertex data: for each vertex in order, the elements in order,
// packed into 32-bit words (floats as their bit patterns).
struct XDeclData {
    std::vector<XVertexElement> elements;
    std::vector<std::uint32_t> words;  // vertex count x the declaration's size in words
};

struct XMesh {
    std::string name;        // empty for an unnamed mesh
    std::uint32_t line = 0;  // line of the file where the mesh begins

    std::vector<platform::math::Vec3> positions;
    XFaceList faces;  // indices into positions

    // Empty without MeshNormals. normalFaces has the same faces, corner for
    // corner, with indices into normals.
    std::vector<platform::math::Vec3> normals;
    XFaceList normalFaces;

    std::vector<platform::math::Vec2> textureCoords;  // empty, or one per position

    // Empty without MeshMaterialList; otherwise one index into `materials` per
    // face (a list that gives one index for all faces is spread over them).
    std::vector<std::uint32_t> faceMaterials;
    std::vector<XMaterial> materials;  // referenced materials are copied in

    std::optional<XSkinMeshHeader> skinHeader;
    std::vector<XSkinWeights> skinWeights;  // file order
    std::optional<XVertexDuplication> duplication;
    std::optional<XDeclData> declData;
};

struct XFrame {
    std::string name;  // empty for an unnamed frame
    std::uint32_t line = 0;
    platform::math::Matrix transform;   // relative to the parent; identity without FrameTransformMatrix
    std::optional<std::size_t> parent;  // index into XScene::frames; none for a root
    std::vector<std::size_t> children;  // indices into XScene::frames, file order
    std::vector<std::size_t> meshes;    // indices into XScene::meshes, file order
};

struct XScene {
    // Every frame, depth first in file order: a frame comes before its
    // children, and each child's subtree before the next child.
    std::vector<XFrame> frames;
    std::vector<XMesh> meshes;             // every mesh in file order
    std::vector<std::size_t> looseMeshes;  // meshes written outside any frame
};

// Parses a text .x file ("xof 0302txt 0032", also version 0303 and 64-bit
// floats "0064") from `bytes`. Known templates are Frame,
// FrameTransformMatrix, Mesh, MeshNormals, MeshTextureCoords,
// MeshMaterialList, Material, TextureFilename, SkinWeights, XSkinMeshHeader,
// VertexDuplicationIndices and DeclData; template declarations and any other
// object are skipped. ',' and ';' both separate values. Every count and index
// is checked against the data: a list shorter or longer than its count, an
// index past its list, a face of fewer than three corners, a normal face list
// that does not match the faces, texture coordinates or duplication indices
// not one per vertex, a material list whose materials differ in number from
// its count, a DeclData whose size does not fit the vertices, SkinWeights
// differing in number from the XSkinMeshHeader, a number that is not finite
// ("1.#QNAN0", "inf"), all fail the file. A frame's "{ name }" may name a mesh
// anywhere in the file; a material list's "{ name }" names a material written
// before it. On success fills `out` and returns true. On failure returns false, leaves
// `out` untouched and sets `error` to "<name>: line <n>: <what is wrong>";
// binary and compressed files fail this way too.
bool ParseText(std::span<const std::uint8_t> bytes, std::string_view name, XScene& out, std::string& error);

// Reads the file at `path` whole and parses it as ParseText does, naming the
// file by its path in messages.
bool LoadText(const std::filesystem::path& path, XScene& out, std::string& error);

// The fan triangulation of `faces`, face after face.
XTriangles TriangulateFan(const XFaceList& faces);

// The first frame named `name`, depth first; none when no frame has the name.
std::optional<std::size_t> FindFrame(const XScene& scene, std::string_view name);

}  // namespace platform::xfile
