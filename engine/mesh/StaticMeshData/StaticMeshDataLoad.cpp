/*
 * Turns a mesh's list of parts into device buffers and per-part records. Load reads all the parts
 * into memory first, then recentres them, computes their normals and frames, and hands the
 * geometry to CreateBuffers, or in the scatter to the cell grid as well. The totals, bounds and
 * part fields are written only after that, so a part that yields no bytes leaves them as they
 * were. The first part's file name picks the reader for the whole list.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/mesh/MeshData/PartFileRead.h"
#include "engine/mesh/StaticMeshData/StaticMeshBuild.h"
#include "engine/mesh/StaticMeshData/StaticMeshData.h"
#include "engine/mesh/StaticMeshData/XPart.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::Mesh {
namespace {

// A part of a non-.x mesh keeps its geometry in memory after loading only when the model gives it
// exactly this value.
constexpr float kKeepPartValue = 105.0f;

// A part as read, before anything of it is kept.
struct LoadedPart {
    tbPartGeometry geometry;
    // Filled by the .x reader only; a part read through the file manager leaves it empty, and Load
    // then stores an empty list in the part.
    std::vector<std::wstring> textureNames;
};

LoadedPart ReadXFilePart(const std::vector<std::uint8_t>& bytes, const std::wstring& name) {
    tbXPart part;
    std::string error;
    if (!ReadXPart(bytes, platform::os::ToUtf8(name), part, error)) {
        RefusePart(L"Mesh did not load: ", name, error, true);
    }
    return {std::move(part.geometry), std::move(part.textureNames)};
}

LoadedPart ReadPartFileThroughFileManager(const std::wstring& name) {
    const std::vector<std::uint8_t> bytes = ReadPartFileBytes(name, L"Static Mesh did not load: ");
    LoadedPart part;
    std::string error;
    if (!ReadPartFile(bytes, part.geometry, error)) {
        RefusePart(L"Static Mesh did not load: ", name, error);
    }
    return part;
}

}  // namespace

// Returns 1 and marks the mesh drawable when the buffers were made, otherwise 0. The copy count,
// totals and part fields are stored in both cases once all the parts have been read.
int tbStaticMeshData::Load(int) {
    auto& parts = Parts();
    if (parts.empty()) {
        SetDrawable(0);
        return 0;
    }
    const bool xParts = NamesXFile(parts.front()->fileName);
    const wchar_t* refusal = xParts ? L"Mesh did not load: " : L"Static Mesh did not load: ";

    std::vector<LoadedPart> loaded;
    loaded.reserve(parts.size());
    int totalVertices = 0;
    int totalFaces = 0;
    for (const auto& part : parts) {
        if (xParts) {
            std::optional<std::vector<std::uint8_t>> bytes = ReadXPartBytes(*part);
            if (!bytes) {
                SetDrawable(0);
                return 0;
            }
            loaded.push_back(ReadXFilePart(*bytes, part->fileName));
        } else {
            loaded.push_back(ReadPartFileThroughFileManager(part->fileName));
        }
        totalVertices += static_cast<int>(loaded.back().geometry.vertices.size());
        totalFaces += static_cast<int>(loaded.back().geometry.indices.size() / 3);
        // Tested after each part is added, so exactly 65536 vertices still pass and 65537 are
        // refused. The sum matters, not the single part, because all the parts share one 16-bit
        // index buffer.
        if (totalVertices > kMaxIndexedVertices) {
            RefusePart(refusal, part->fileName,
                       fmt::format("the parts hold more than {} vertices", kMaxIndexedVertices));
        }
    }

    std::vector<platform::math::Box> boxes(parts.size());
    std::vector<platform::math::Vec3> centres(parts.size());
    platform::math::Box bounds = kEmptyMeshBox;
    std::vector<const tbPartGeometry*> geometries;
    for (std::size_t p = 0; p < loaded.size(); ++p) {
        centres[p] = RecentrePart(loaded[p].geometry, boxes[p], bounds);
        ComputeNormalsAndFrames(loaded[p].geometry);
        // These pointers stay valid because loaded is not resized again; the geometry must not be
        // moved out until the buffers are filled.
        geometries.push_back(&loaded[p].geometry);
    }
    bool created = false;
    int copies = 1;
    if (IsScatter()) {
        Grid().RequireIndexable(totalVertices);
        // The scatter has no shared vertex buffer, only the indices. This call has to come before
        // PlaceCells, because the device class releases its cell buffers at the start of
        // CreateBuffers.
        created = CreateBuffers({}, BuildCopyIndices(geometries, Grid().GetCopiesPerCell()));
        std::vector<std::vector<tbStaticMeshVertex>> framed;
        std::vector<tbScatterPart<tbStaticMeshVertex>> scattered;
        for (std::size_t p = 0; p < geometries.size(); ++p) {
            framed.push_back(WithTangents(geometries[p]->vertices));
        }
        // A second loop, so that framed has stopped growing before scattered is given its
        // elements.
        for (std::size_t p = 0; p < geometries.size(); ++p) {
            scattered.push_back({framed[p], centres[p]});
        }
        // PlaceCells stands left of the && and so runs even when the index buffer failed; the
        // result is true only if both succeeded.
        created = Grid().PlaceCells<tbStaticMeshVertex>(
                      scattered, GetScatterRanges(), bounds,
                      [this](int cell, const auto& placed) { return CreateCellBuffer(cell, placed); }) &&
                  created;
    } else {
        // The inner max keeps the upper limit at 1 or more, as std::clamp needs a range that is
        // not reversed. A setting of 0 becomes 1, and a setting above MaxCopiesFor comes down to
        // it.
        copies = std::clamp(Settings().batchCopies, 1, std::max(MaxCopiesFor(totalVertices), 1));
        created = CreateBuffers(FillCopies(geometries, copies), BuildCopyIndices(geometries, copies));
    }

    const tbProjectModel* model = GetModel();
    Settings().batchCopies = copies;
    m_TotalVertices = totalVertices;
    m_TotalFaces = totalFaces;
    m_Bounds = bounds;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        tbStaticMeshDataBasePart& part = *parts[p];
        part.vertexCount = static_cast<int>(loaded[p].geometry.vertices.size());
        part.triangleCount = static_cast<int>(loaded[p].geometry.indices.size() / 3);
        part.box = boxes[p];
        part.centre = centres[p];
        part.textureNames = std::move(loaded[p].textureNames);
        // An .x part is kept without asking the model. For the others the model may be null or
        // list fewer parts than the mesh, and such parts are not kept.
        const bool keep = xParts || (model != nullptr && p < model->parts.size() &&
                                     model->parts[p].value == kKeepPartValue);
        if (keep) {
            // Moving empties the loaded geometry, so the counts above are taken first.
            part.kept = std::move(loaded[p].geometry);
        }
    }
    SetDrawable(created ? 1 : 0);
    return created ? 1 : 0;
}

}  // namespace Tamber::Mesh
