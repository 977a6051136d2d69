/*
 * Reads a mesh and the objects nested in it into one XMesh. Vertices and faces come first, because
 * the nested objects are checked against their numbers; ParseMesh then passes each known child to
 * its own method. Those methods share one order: class id, start of the data, values as the file
 * lays them out, then children. A mesh joins the scene only after every check has passed. Named
 * materials also go into a map, through which later material lists resolve their references.
 */
#include <fmt/format.h>

#include <array>

#include "platform/xfile/XFileParser.h"

namespace platform::xfile {
namespace {

// Bytes of each vertex-declaration data type, by the format's numbering.
constexpr std::array<std::uint32_t, 17> kDeclTypeBytes = {4, 8, 12, 16, 4, 4, 4, 8, 4,
                                                          4, 8, 4,  8,  4, 4, 4, 8};

}  // namespace

// Returns the mesh's index in m_scene.meshes, which stays right when that vector grows, as a
// pointer would not.
std::size_t Parser::ParseMesh(const ObjectHead& head) {
    XMesh mesh;
    mesh.name = head.name;
    mesh.line = head.line;
    SkipClassId();
    BeginData();

    // The number given to ReadCount matches the fewest values one entry takes: three coordinates
    // for a vertex, and four for a face, which is its corner count and at least three corners.
    const std::uint32_t vertexCount = ReadCount("vertex", 3);
    ReadList(mesh.positions, "vertex", vertexCount, [&](std::uint32_t) { return ReadVec3("vertex"); });
    const std::uint32_t faceCount = ReadCount("face", 4);
    // Null because there is no earlier face list to match; ParseMeshNormals passes the mesh's own
    // faces here.
    ReadFaces(mesh.faces, faceCount, vertexCount, "vertex", nullptr);

    bool hasNormals = false;
    bool hasTextureCoords = false;
    bool hasMaterials = false;
    bool hasSkinHeader = false;
    bool hasDuplication = false;
    bool hasDeclData = false;
    // The returned line is kept for the failure that can only be seen once all children have been
    // read.
    const std::uint32_t closeLine = ReadChildren(
        head,
        [&](const ObjectHead& child) {
            // Each kind of child that fills a single field has its own flag, so a repeat fails
            // instead of overwriting or extending the first. SkinWeights has no flag because there
            // is one for each bone.
            const auto once = [&](bool& seen) {
                if (seen) {
                    Fail(child.line,
                         fmt::format("mesh {} has a second {}", QuotedName(head.name), child.type));
                }
                seen = true;
            };
            if (child.type == "MeshNormals") {
                once(hasNormals);
                ParseMeshNormals(child, mesh);
            } else if (child.type == "MeshTextureCoords") {
                once(hasTextureCoords);
                ParseMeshTextureCoords(child, mesh);
            } else if (child.type == "MeshMaterialList") {
                once(hasMaterials);
                ParseMeshMaterialList(child, mesh);
            } else if (child.type == "XSkinMeshHeader") {
                once(hasSkinHeader);
                mesh.skinHeader = ParseSkinMeshHeader(child);
            } else if (child.type == "SkinWeights") {
                mesh.skinWeights.push_back(ParseSkinWeights(child, mesh));
            } else if (child.type == "VertexDuplicationIndices") {
                once(hasDuplication);
                mesh.duplication = ParseVertexDuplicationIndices(child, mesh);
            } else if (child.type == "DeclData") {
                once(hasDeclData);
                mesh.declData = ParseDeclData(child, mesh);
            } else {
                // Declines the child without having read any of its data.
                return false;
            }
            return true;
        },
        [](const Reference&) {});

    // Compared only now because the header may stand before, between or after the SkinWeights. A
    // header announcing 3 bones with two SkinWeights fails; without a header, any number is
    // accepted.
    if (mesh.skinHeader && mesh.skinHeader->boneCount != mesh.skinWeights.size()) {
        Fail(closeLine,
             fmt::format("the XSkinMeshHeader of mesh {} announces {} bones but the mesh has {} SkinWeights",
                         QuotedName(head.name), mesh.skinHeader->boneCount, mesh.skinWeights.size()));
    }
    const std::size_t index = m_scene.meshes.size();
    // Must come before the move below, which takes the name out of `mesh`. When two meshes share a
    // name, the map points to the later one, but both stay in the scene. Unnamed meshes get no
    // entry.
    if (!mesh.name.empty()) {
        m_namedMeshes.insert_or_assign(mesh.name, index);
    }
    m_scene.meshes.push_back(std::move(mesh));
    return index;
}

void Parser::ParseMeshNormals(const ObjectHead& head, XMesh& mesh) {
    SkipClassId();
    BeginData();
    const std::uint32_t normalCount = ReadCount("normal", 3);
    ReadList(mesh.normals, "normal", normalCount, [&](std::uint32_t) { return ReadVec3("normal"); });
    const std::uint32_t faceCount = ReadCount("normal face", 4);
    // The number of normals is free, but the faces must pair up one to one. Checking before the
    // faces are read keeps m_valueLine at the count the message is about.
    if (faceCount != mesh.faces.Count()) {
        Fail(m_valueLine,
             fmt::format("MeshNormals has {} faces but the mesh has {}", faceCount, mesh.faces.Count()));
    }
    // Corners index the normals here, so normalCount is the bound instead of the vertex count.
    ReadFaces(mesh.normalFaces, faceCount, normalCount, "normal", &mesh.faces);
    SkipChildren(head);
}

void Parser::ParseMeshTextureCoords(const ObjectHead& head, XMesh& mesh) {
    SkipClassId();
    BeginData();
    const std::uint32_t count = ReadCount("texture coordinate", 2);
    // Coordinates are matched to vertices by position alone, so the two lists must have equal
    // length.
    if (count != mesh.positions.size()) {
        Fail(m_valueLine, fmt::format("MeshTextureCoords has {} entries but the mesh has {} vertices", count,
                                      mesh.positions.size()));
    }
    ReadList(mesh.textureCoords, "texture coordinate", count,
             [&](std::uint32_t) { return ReadVec2("texture coordinate"); });
    SkipChildren(head);
}

void Parser::ParseMeshMaterialList(const ObjectHead& head, XMesh& mesh) {
    SkipClassId();
    BeginData();
    const std::uint32_t materialCount = ReadCount("material", 1);
    const std::uint32_t indexCount = ReadCount("face material", 1);
    const std::size_t faceCount = mesh.faces.Count();
    // One index for a mesh of many faces gives them all that material.
    if (indexCount != faceCount && !(indexCount == 1 && faceCount > 0)) {
        Fail(m_valueLine,
             fmt::format("MeshMaterialList gives {} face materials for {} faces", indexCount, faceCount));
    }
    std::vector<std::uint32_t> faceMaterials;
    ReadList(faceMaterials, "face material", indexCount, [&](std::uint32_t face) {
        const std::uint32_t material = ReadUint("face material");
        // The materials themselves follow later in the file, so the index is checked against the
        // announced count. The check after the children makes that count equal to the real number,
        // which is what keeps each index inside `materials`.
        if (material >= materialCount) {
            Fail(m_valueLine, fmt::format("face {} uses material {}, but the material count is {}", face,
                                          material, materialCount));
        }
        return material;
    });
    // Spreads a single index over the mesh: index 2 for five faces becomes 2 2 2 2 2. A full list
    // already has the right size and stays as it is. The test for empty is needed because back()
    // may not be called on an empty vector.
    faceMaterials.resize(faceCount, faceMaterials.empty() ? 0 : faceMaterials.back());

    std::vector<XMaterial> materials;
    const std::uint32_t closeLine = ReadChildren(
        head,
        [&](const ObjectHead& child) {
            if (child.type != "Material") {
                return false;
            }
            // Materials written in place and those named by reference are appended to the same
            // list in file order, since the face indices count both kinds alike.
            materials.push_back(ParseMaterial(child));
            return true;
        },
        [&](const Reference& reference) {
            // Resolved at once, so the material must already have been read, whether at the top of
            // the file or inside an earlier mesh's list; ParseMaterial records both.
            const auto found = m_namedMaterials.find(reference.name);
            if (found == m_namedMaterials.end()) {
                Fail(reference.line,
                     fmt::format("the material list refers to '{}', which is no material defined "
                                 "before it",
                                 reference.name));
            }
            // A copy, so each mesh owns its materials and a later material of the same name does
            // not change this one.
            materials.push_back(found->second);
        });
    if (materials.size() != materialCount) {
        Fail(closeLine, fmt::format("MeshMaterialList announces {} materials but holds {}", materialCount,
                                    materials.size()));
    }
    mesh.faceMaterials = std::move(faceMaterials);
    mesh.materials = std::move(materials);
}

XMaterial Parser::ParseMaterial(const ObjectHead& head) {
    XMaterial material;
    material.name = head.name;
    SkipClassId();
    BeginData();
    material.diffuse = ReadVec4("material face colour");
    material.power = ReadFloat("material power");
    material.specular = ReadVec3("material specular colour");
    material.emissive = ReadVec3("material emissive colour");
    ReadChildren(
        head,
        [&](const ObjectHead& child) {
            // Some exporters capitalise the N.
            if (child.type != "TextureFilename" && child.type != "TextureFileName") {
                return false;
            }
            material.textures.push_back(ParseTextureFilename(child));
            return true;
        },
        [](const Reference&) {});
    // Recorded after the children so that the stored copy includes the textures. A repeated name
    // replaces the entry for later references only.
    if (!material.name.empty()) {
        m_namedMaterials.insert_or_assign(material.name, material);
    }
    return material;
}

std::string Parser::ParseTextureFilename(const ObjectHead& head) {
    SkipClassId();
    BeginData();
    std::string name = ReadString("texture file name");
    SkipChildren(head);
    return name;
}

// The three values are read in file order. The bone count is not checked here, because ParseMesh
// can compare it only after it has seen all SkinWeights.
XSkinMeshHeader Parser::ParseSkinMeshHeader(const ObjectHead& head) {
    SkipClassId();
    BeginData();
    XSkinMeshHeader header;
    header.maxWeightsPerVertex = ReadWord("largest weight count per vertex");
    header.maxWeightsPerFace = ReadWord("largest weight count per face");
    header.boneCount = ReadWord("bone count");
    SkipChildren(head);
    return header;
}

// The file holds all vertex indices first and then all weights, with one count for both. With
// count 2 and the values 7, 9, 0.25, 1.0, vertex 7 gets 0.25 and vertex 9 gets 1.0. The bone name
// is kept as text; no frame is looked up here.
XSkinWeights Parser::ParseSkinWeights(const ObjectHead& head, const XMesh& mesh) {
    SkipClassId();
    BeginData();
    XSkinWeights skin;
    skin.boneName = ReadString("bone name");
    const std::uint32_t count = ReadCount("skin weight", 2);
    ReadList(skin.vertices, "skin weight vertex", count, [&](std::uint32_t) {
        const std::uint32_t vertex = ReadUint("skin weight vertex");
        if (vertex >= mesh.positions.size()) {
            Fail(m_valueLine,
                 fmt::format("the skin weights of bone '{}' name vertex {}, but the vertex count is {}",
                             skin.boneName, vertex, mesh.positions.size()));
        }
        return vertex;
    });
    ReadList(skin.weights, "skin weight", count, [&](std::uint32_t) { return ReadFloat("skin weight"); });
    skin.offset = ReadMatrix("bone offset matrix");
    SkipChildren(head);
    return skin;
}

XVertexDuplication Parser::ParseVertexDuplicationIndices(const ObjectHead& head, const XMesh& mesh) {
    SkipClassId();
    BeginData();
    XVertexDuplication duplication;
    const std::uint32_t count = ReadCount("duplication index", 1);
    if (count != mesh.positions.size()) {
        Fail(m_valueLine, fmt::format("VertexDuplicationIndices has {} entries but the mesh has {} vertices",
                                      count, mesh.positions.size()));
    }
    duplication.originalVertexCount = ReadUint("original vertex count");
    // Equal counts are allowed and leave room for a mesh without duplicates; more originals than
    // vertices cannot be.
    if (duplication.originalVertexCount > count) {
        Fail(m_valueLine, fmt::format("VertexDuplicationIndices names {} original vertices of only {}",
                                      duplication.originalVertexCount, count));
    }
    // With 4 vertices and 3 originals, the list 0 1 2 0 makes vertex 3 a copy of original 0. An
    // entry of 3 would fail, as originals are numbered from 0.
    ReadList(duplication.indices, "duplication index", count, [&](std::uint32_t vertex) {
        const std::uint32_t original = ReadUint("duplication index");
        if (original >= duplication.originalVertexCount) {
            Fail(m_valueLine,
                 fmt::format("vertex {} duplicates vertex {}, but the original vertex count is {}", vertex,
                             original, duplication.originalVertexCount));
        }
        return original;
    });
    SkipChildren(head);
    return duplication;
}

XDeclData Parser::ParseDeclData(const ObjectHead& head, const XMesh& mesh) {
    SkipClassId();
    BeginData();
    XDeclData decl;
    const std::uint32_t elementCount = ReadCount("declaration element", 4);
    // Sums the size of one vertex over all elements. It has 64 bits so that the product with the
    // vertex count below is not cut to 32.
    std::uint64_t vertexBytes = 0;
    ReadList(decl.elements, "declaration element", elementCount, [&](std::uint32_t index) {
        XVertexElement element;
        element.type = ReadUint("declaration type");
        // Has to precede the table lookup below, which uses the type as its index.
        if (element.type >= kDeclTypeBytes.size()) {
            Fail(m_valueLine,
                 fmt::format("declaration element {} has the unknown type {}", index, element.type));
        }
        element.method = ReadUint("declaration method");
        element.usage = ReadUint("declaration usage");
        element.usageIndex = ReadUint("declaration usage index");
        vertexBytes += kDeclTypeBytes[element.type];
        return element;
    });
    const std::uint32_t wordCount = ReadCount("declaration word", 1);
    // The division is exact because every size in the table is a multiple of 4. Elements of types
    // 2 and 1 take 12 + 8 = 20 bytes, or 5 words, so 24 vertices need 120 words. Without elements
    // the word count must be 0.
    const std::uint64_t needed = vertexBytes / 4 * mesh.positions.size();
    if (wordCount != needed) {
        Fail(m_valueLine, fmt::format("DeclData has {} words but {} vertices of {} bytes need {}", wordCount,
                                      mesh.positions.size(), vertexBytes, needed));
    }
    ReadList(decl.words, "declaration word", wordCount,
             [&](std::uint32_t) { return ReadUint("declaration word"); });
    SkipChildren(head);
    return decl;
}

}  // namespace platform::xfile
