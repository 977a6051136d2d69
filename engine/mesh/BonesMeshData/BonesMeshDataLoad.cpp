/*
 * Loads the mesh parts and publishes them in the part records. Files are first read into a local
 * list, where the vertex total is checked and tangent frames are computed. From that list come the
 * index buffer and either batched vertex copies or scatter cells, which go to the virtual buffer
 * hooks. The list is moved into the records last, because building the buffers still needs its
 * contents.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/mesh/BonesMeshData/BonesMeshData.h"
#include "engine/mesh/BonesMeshData/BonesPartFile.h"
#include "engine/mesh/MeshData/PartFileRead.h"
#include "engine/mesh/StaticMeshData/StaticMeshBuild.h"
#include "engine/mesh/StaticMeshData/XPart.h"
#include "platform/math/Math.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::Mesh {
namespace {

constexpr wchar_t kPartRefusal[] = L"Bones Mesh did not load: ";
constexpr wchar_t kXRefusal[] = L"Mesh did not load: ";

tbBonesPartFile ReadPartThroughFileManager(const std::wstring& name) {
    const std::vector<std::uint8_t> bytes = ReadPartFileBytes(name, kPartRefusal);
    tbBonesPartFile part;
    std::string error;
    if (!ReadBonesPartFile(bytes, part, error)) {
        RefusePart(kPartRefusal, name, error);
    }
    std::string missing;
    if (!BindBonesToFrames(part, missing)) {
        // The fatal text does not say which bone or file is at fault, so both go to the debug
        // output first.
        platform::os::DebugOutput(fmt::format("{}: bone \"{}\"", platform::os::ToUtf8(name), missing));
        ShowFatalError(L"Bone name not found in frame heirarchy");
    }
    return part;
}

// An ".x" part: its vertices without bones. Nothing when its "Meshes"
// resource is missing (the data then does not draw); a data file that cannot
// be read or parsed is fatal.
std::optional<tbBonesPartFile> ReadXFilePart(const tbMeshDataPart& part) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadXPartBytes(part);
    if (!bytes) {
        return std::nullopt;
    }
    std::string error;
    tbXPart x;
    if (!ReadXPart(*bytes, platform::os::ToUtf8(part.fileName), x, error)) {
        RefusePart(kXRefusal, part.fileName, error);
    }
    tbBonesPartFile read;
    read.indices = std::move(x.geometry.indices);
    read.vertices.reserve(x.geometry.vertices.size());
    for (const tbStaticMeshVertex& vertex : x.geometry.vertices) {
        tbSkinnedVertex skinned;
        // The w of 0 is a placeholder that BuildCopies overwrites in its copies. Bones, bone map
        // and skeleton are not filled in for such a part.
        skinned.position = {vertex.position.x, vertex.position.y, vertex.position.z, 0.0f};
        skinned.normal = vertex.normal;
        skinned.uv = vertex.uv;
        read.vertices.push_back(skinned);
    }
    return read;
}

// An empty list returns kEmptyMeshBox unchanged.
platform::math::Box BoxOf(const std::vector<tbSkinnedVertex>& vertices) {
    platform::math::Box box = kEmptyMeshBox;
    for (const tbSkinnedVertex& vertex : vertices) {
        const platform::math::Vec3 p{vertex.position.x, vertex.position.y, vertex.position.z};
        box.min = platform::math::Minimize(box.min, p);
        box.max = platform::math::Maximize(box.max, p);
    }
    return box;
}

// Every copy of every part one after another: copy k of part p gets the
// instance slot ((p + k x parts) mod 14) + 1 in w; its indices address its
// own vertices. Null `vertices` collects the indices alone.
void BuildCopies(const std::vector<tbBonesPartFile>& parts, int copies,
                 std::vector<tbSkinnedVertex>* vertices, std::vector<std::uint16_t>& indices) {
    const int partCount = static_cast<int>(parts.size());
    int base = 0;
    for (int k = 0; k < copies; ++k) {
        for (int p = 0; p < partCount; ++p) {
            // With 3 parts, part 1 of copy 5 gets (1 + 15) mod 14 + 1 = 3. Slots start at 1 and
            // repeat after 14 part copies.
            const float slot = static_cast<float>((p + k * partCount) % kBatchSlots + 1);
            // Iterates by value, so the slot goes into the copy and the loaded vertices, which
            // later become the part's own, keep their w.
            for (tbSkinnedVertex vertex : parts[p].vertices) {
                vertex.position.w = slot;
                if (vertices != nullptr) {
                    vertices->push_back(vertex);
                }
            }
            for (std::uint16_t index : parts[p].indices) {
                // For parts of 100 and 50 vertices, part 1 of copy 1 has base 250, so its index 7
                // becomes 257. The cast to 16 bits relies on the caller having limited the number
                // of copies.
                indices.push_back(static_cast<std::uint16_t>(index + base));
            }
            // Advances by the part's size and not by the length of the output, so it also works
            // when no vertices are collected.
            base += static_cast<int>(parts[p].vertices.size());
        }
    }
}

}  // namespace

int tbBonesMeshData::OpenMeshFile(const std::wstring& name, std::FILE** handle) {
    return OpenPartFile(name, handle);
}

int tbBonesMeshData::Load(int) {
    auto& parts = Parts();
    if (parts.empty()) {
        SetDrawable(0);
        return 0;
    }
    const bool xParts = NamesXFile(parts.front()->fileName);
    std::vector<tbBonesPartFile> loaded;
    loaded.reserve(parts.size());
    int vertexTotal = 0;
    int triangleTotal = 0;
    for (const auto& part : parts) {
        if (xParts) {
            std::optional<tbBonesPartFile> read = ReadXFilePart(*part);
            if (!read) {
                // The part records are still untouched here, as everything read so far sits in the
                // local list.
                SetDrawable(0);
                return 0;
            }
            loaded.push_back(std::move(*read));
        } else {
            loaded.push_back(ReadPartThroughFileManager(part->fileName));
        }
        vertexTotal += static_cast<int>(loaded.back().vertices.size());
        triangleTotal += static_cast<int>(loaded.back().indices.size() / 3);
        // Tested after each part, so loading stops at the one that crosses the limit: 40,000 and
        // then 30,000 vertices are refused at the second part. Beyond 65,536 a 16-bit index could
        // not reach every vertex.
        if (vertexTotal > kMaxIndexedVertices) {
            RefusePart(xParts ? kXRefusal : kPartRefusal, part->fileName,
                       fmt::format("the parts hold more than {} vertices", kMaxIndexedVertices));
        }
    }
    // Done before any copying, so batch copies, scattered copies and the stored parts all carry
    // the tangent frame.
    for (tbBonesPartFile& part : loaded) {
        for (tbSkinnedVertex& vertex : part.vertices) {
            ComputeSkinnedTangentFrame(vertex);
        }
    }
    platform::math::Box bounds = kEmptyMeshBox;
    std::vector<std::uint16_t> indices;
    bool created = false;
    int copies = 1;
    if (IsScatter()) {
        // Has to come before BuildCopies, which narrows the indices of one cell's copies to 16
        // bits.
        Grid().RequireIndexable(vertexTotal);
        BuildCopies(loaded, Grid().GetCopiesPerCell(), nullptr, indices);
        created = CreateBuffers({}, indices);
        // Skinned parts are not recentred: each is placed about the origin.
        std::vector<tbScatterPart<tbSkinnedVertex>> scattered;
        scattered.reserve(loaded.size());
        for (const tbBonesPartFile& part : loaded) {
            scattered.push_back({part.vertices, {}});
        }
        // The placement stands left of the &&, so it runs even when CreateBuffers returned false;
        // both must succeed for the data to be drawable. It also fills bounds.
        created = Grid().PlaceCells<tbSkinnedVertex>(
                      scattered, GetScatterRanges(), bounds,
                      [this](int cell, const auto& placed) { return CreateCellBuffer(cell, placed); }) &&
                  created;
    } else {
        // The inner max keeps the upper limit at 1 or more, as std::clamp needs a limit no lower
        // than its minimum. A request of 0 becomes 1, and a request of 20 where 6 fit becomes 6.
        copies = std::clamp(Settings().batchCopies, 1, std::max(MaxCopiesFor(vertexTotal), 1));
        std::vector<tbSkinnedVertex> vertices;
        BuildCopies(loaded, copies, &vertices, indices);
        created = CreateBuffers(vertices, indices);
    }

    // Writes back the number actually built, which is 1 in scatter mode. The totals below count a
    // single set: parts of 100 and 50 vertices give 150, however many copies exist.
    Settings().batchCopies = copies;
    m_VertexTotal = vertexTotal;
    m_TriangleTotal = triangleTotal;
    // Entry p of the list belongs to part p, since one was added per part in order. Counts and box
    // are taken before the moves below empty the source vectors.
    for (std::size_t p = 0; p < parts.size(); ++p) {
        tbBonesMeshDataBasePart& part = *parts[p];
        tbBonesPartFile& read = loaded[p];
        part.vertexCount = static_cast<int>(read.vertices.size());
        part.triangleCount = static_cast<int>(read.indices.size() / 3);
        part.box = BoxOf(read.vertices);
        // In scatter mode bounds already covers the placed copies; merging the unplaced boxes
        // would wrongly stretch it toward the origin.
        if (!IsScatter()) {
            bounds.min = platform::math::Minimize(bounds.min, part.box.min);
            bounds.max = platform::math::Maximize(bounds.max, part.box.max);
        }
        part.centre = {};
        part.boneCount = static_cast<int>(read.bones.size());
        part.vertices = std::move(read.vertices);
        part.indices = std::move(read.indices);
        part.bones = std::move(read.bones);
        part.boneMap = std::move(read.boneMap);
        part.skeleton = std::move(read.skeleton);
        // Searched after the skeleton has moved, so the lookup runs on the record's own frames.
        part.attachment = FindBonesFrame(part.skeleton.Root(), "WEAPON_R");
    }
    m_Bounds = bounds;
    SetDrawable(created ? 1 : 0);
    return created ? 1 : 0;
}

}  // namespace Tamber::Mesh
