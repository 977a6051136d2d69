/*
 * Gives access to the loaded parts of one level of detail and supplies the portable buffer hooks.
 * The part accessors share one rule: without parts they return null or an empty list, and an
 * invalid index falls back to part 0. The hooks accept their data and store nothing, while Render
 * leaves the work to the handlers of kRender.
 */
#include "engine/mesh/StaticMeshData/StaticMeshData.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/mesh/StaticMeshData/StaticMeshDataDesc.h"

namespace Tamber::Mesh {

// Delegating lets RequireDesc check the pointer before any field of the description is read.
tbStaticMeshData::tbStaticMeshData(const tbIParameters* desc)
    : tbStaticMeshData(RequireDesc<tbDescStaticMeshData>(desc, L"StaticMeshData constructor error")) {}

tbStaticMeshData::tbStaticMeshData(const tbDescStaticMeshData& desc)
    : tbPartMeshData(desc, desc.parts, desc.model, desc.lodDistance) {}

const tbStaticMeshVertex* tbStaticMeshData::GetPartVertices(int part) const {
    if (Parts().empty()) {
        return nullptr;
    }
    const auto& vertices = Parts()[Valid(part) ? part : 0]->kept.vertices;
    // An empty vector's data() may be non-null, so the null that callers test for is returned
    // explicitly.
    return vertices.empty() ? nullptr : vertices.data();
}

const std::uint16_t* tbStaticMeshData::GetPartIndices(int part) const {
    if (Parts().empty()) {
        return nullptr;
    }
    const auto& indices = Parts()[Valid(part) ? part : 0]->kept.indices;
    return indices.empty() ? nullptr : indices.data();
}

const std::vector<std::wstring>& tbStaticMeshData::GetPartTextureNames(int part) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<std::wstring> kNone;
    if (Parts().empty()) {
        return kNone;
    }
    return Parts()[Valid(part) ? part : 0]->textureNames;
}

int tbStaticMeshData::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

bool tbStaticMeshData::CreateBuffers(std::span<const tbStaticMeshVertex>, std::span<const std::uint16_t>) {
    return true;
}

bool tbStaticMeshData::CreateCellBuffer(int, std::span<const tbStaticMeshVertex>) {
    return true;
}

}  // namespace Tamber::Mesh
