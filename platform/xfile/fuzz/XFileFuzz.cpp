/*
 * Exercises the text reader through ParseText and then walks the whole scene it returns. Sizes
 * that must agree between arrays are tested with Require, while indices are used directly so that
 * a bad one turns into an invalid read. The values read are added up only to give those reads a
 * use.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cmake/FuzzCheck.h"
#include "platform/xfile/XFile.h"

using wc_fuzz::Require;

namespace {

// Being volatile, the final store cannot be dropped, which keeps the sum and the reads behind it
// from being optimized away.
volatile float g_sink = 0.0f;

}  // namespace

// Feeds arbitrary bytes to the text .x reader; on success checks the record's
// promises and reads every index the way a mesh loader would, so an index out
// of range surfaces under AddressSanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::xfile::XScene scene;
    std::string error;
    if (!platform::xfile::ParseText(std::span<const std::uint8_t>(data, size), "fuzz.x", scene, error)) {
        // A rejected input must still yield a message that starts with the given file name and a
        // line.
        Require(error.rfind("fuzz.x: line ", 0) == 0);
        return 0;
    }
    float sum = 0.0f;
    for (const platform::xfile::XMesh& mesh : scene.meshes) {
        Require(mesh.textureCoords.empty() || mesh.textureCoords.size() == mesh.positions.size());
        Require(mesh.faceMaterials.empty() || mesh.faceMaterials.size() == mesh.faces.Count());
        const auto triangles = platform::xfile::TriangulateFan(mesh.faces);
        // Each triangle has three indices and one entry naming its source face: a quad gives 6
        // indices and 2 entries.
        Require(triangles.indices.size() == 3 * triangles.faces.size());
        for (const std::uint32_t index : triangles.indices) {
            sum += mesh.positions[index].x;
            if (!mesh.textureCoords.empty()) {
                sum += mesh.textureCoords[index].x;
            }
        }
        for (const std::uint32_t face : triangles.faces) {
            if (!mesh.faceMaterials.empty()) {
                sum += mesh.materials[mesh.faceMaterials[face]].power;
            }
        }
        if (!mesh.normals.empty() || mesh.normalFaces.Count() != 0) {
            const auto normalTriangles = platform::xfile::TriangulateFan(mesh.normalFaces);
            // Equal lengths let a loader pair position and normal corners by their place in the
            // two lists.
            Require(normalTriangles.indices.size() == triangles.indices.size());
            for (const std::uint32_t index : normalTriangles.indices) {
                sum += mesh.normals[index].y;
            }
        }
        for (const auto& skin : mesh.skinWeights) {
            Require(skin.vertices.size() == skin.weights.size());
            for (const std::uint32_t vertex : skin.vertices) {
                sum += mesh.positions[vertex].z;
            }
        }
        if (mesh.duplication) {
            Require(mesh.duplication->indices.size() == mesh.positions.size());
        }
    }
    for (const platform::xfile::XFrame& frame : scene.frames) {
        for (const std::size_t mesh : frame.meshes) {
            sum += static_cast<float>(scene.meshes[mesh].positions.size());
        }
        for (const std::size_t child : frame.children) {
            Require(scene.frames[child].parent.has_value());
        }
        if (frame.parent) {
            sum += scene.frames[*frame.parent].transform.m[3][3];
        }
        // Only a match is required, not this very frame, since names may repeat.
        Require(platform::xfile::FindFrame(scene, frame.name).has_value());
    }
    for (const std::size_t mesh : scene.looseMeshes) {
        sum += static_cast<float>(scene.meshes[mesh].faces.Count());
    }
    g_sink = sum;
    return 0;
}
