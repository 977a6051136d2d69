/*
 * Flattens the meshes of a text .x scene into one vertex list and one index list. PlaceMeshes
 * works out where each mesh is used and with which matrix; ReadXPart then appends the meshes one
 * after another, shifting their indices. Normals and tangents are left zero here.
 */
#include "engine/mesh/StaticMeshData/XPart.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/math/Math.h"
#include "platform/os/Text.h"
#include "platform/xfile/XFile.h"

namespace Tamber::Mesh {

namespace pm = platform::math;
namespace px = platform::xfile;

namespace {

// One use of a mesh, as an index into the scene's meshes; a mesh named by two frames has two of
// these.
struct MeshPlacement {
    std::size_t mesh;
    pm::Matrix matrix;
};

// Every use of a mesh (a frame may also name a mesh written elsewhere), in
// the order of the meshes in the file, each with its combined frame matrix.
std::vector<MeshPlacement> PlaceMeshes(const px::XScene& scene) {
    // Indexed like scene.frames, so a frame's parent number finds the parent's matrix directly.
    std::vector<pm::Matrix> combined(scene.frames.size());
    std::vector<MeshPlacement> placements;
    for (std::size_t f = 0; f < scene.frames.size(); ++f) {
        const px::XFrame& frame = scene.frames[f];
        // Frames come before their children, so the parent's is ready.
        combined[f] = frame.parent ? pm::Multiply(frame.transform, combined[*frame.parent]) : frame.transform;
        for (std::size_t mesh : frame.meshes) {
            placements.push_back({mesh, combined[f]});
        }
    }
    // Meshes outside any frame have no transform to apply.
    for (std::size_t mesh : scene.looseMeshes) {
        placements.push_back({mesh, pm::Identity()});
    }
    std::stable_sort(placements.begin(), placements.end(),
                     [&](const MeshPlacement& a, const MeshPlacement& b) {
                         return scene.meshes[a.mesh].line < scene.meshes[b.mesh].line;
                     });
    return placements;
}

}  // namespace

bool ReadXPart(std::span<const std::uint8_t> bytes, std::string_view name, tbXPart& out, std::string& error) {
    px::XScene scene;
    if (!px::ParseText(bytes, name, scene, error)) {
        return false;
    }
    // Built aside and moved to the caller at the end, which is what leaves the output untouched on
    // failure.
    tbXPart part;
    for (const MeshPlacement& placement : PlaceMeshes(scene)) {
        const px::XMesh& mesh = scene.meshes[placement.mesh];
        // Each mesh counts its indices from 0, so they are shifted by the vertices already
        // gathered: after a mesh of 8 vertices, index 0 becomes 8.
        const std::size_t base = part.geometry.vertices.size();
        // Checked before adding. A total of exactly 65536 passes, and its highest index, 65535,
        // still fits the 16-bit cast below.
        if (base + mesh.positions.size() > static_cast<std::size_t>(kMaxIndexedVertices)) {
            error = fmt::format("{}: line {}: more than {} vertices", name, mesh.line, kMaxIndexedVertices);
            return false;
        }
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
            tbStaticMeshVertex vertex{};
            const pm::Vec3 position = pm::TransformCoord(mesh.positions[v], placement.matrix);
            vertex.position = {position.x, position.y, position.z, 0.0f};
            // Coordinates are looked up by vertex number, so a list that is not empty has to hold
            // one for each position.
            if (!mesh.textureCoords.empty()) {
                vertex.uv = mesh.textureCoords[v];
            }
            part.geometry.vertices.push_back(vertex);
        }
        // With a base of 8, the four-cornered face 0 1 2 3 becomes 8 9 10 and 8 10 11.
        for (std::uint32_t index : px::TriangulateFan(mesh.faces).indices) {
            part.geometry.indices.push_back(static_cast<std::uint16_t>(base + index));
        }
        for (const px::XMaterial& material : mesh.materials) {
            part.textureNames.push_back(material.textures.empty()
                                            ? std::wstring()
                                            : platform::os::FromUtf8(material.textures.front()));
        }
    }
    out = std::move(part);
    return true;
}

}  // namespace Tamber::Mesh
