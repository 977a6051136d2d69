/*
 * Answers queries about the loaded part records and supplies the default buffer hooks that Load
 * calls. A bad part index is handled in two ways: the vertex, index and record getters fall back
 * to part 0, or null when there are no parts, while the animation map setter and the bone queries
 * return 0.
 */
#include "engine/mesh/BonesMeshData/BonesMeshData.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataDesc.h"

namespace Tamber::Mesh {

tbBonesMeshData::tbBonesMeshData(const tbIParameters* desc)
    : tbBonesMeshData(RequireDesc<tbDescBonesMeshData>(desc, L"BonesMeshData constructor error")) {}

tbBonesMeshData::tbBonesMeshData(const tbDescBonesMeshData& desc)
    : tbPartMeshData(desc, desc.parts, desc.model, desc.lodDistance) {}

const tbSkinnedVertex* tbBonesMeshData::GetPartVertices(int part) const {
    if (Parts().empty()) {
        return nullptr;
    }
    // The pointer refers to the part's own vector, whose contents Load replaces, so fetch it again
    // after a load.
    const auto& vertices = Parts()[Valid(part) ? part : 0]->vertices;
    return vertices.empty() ? nullptr : vertices.data();
}

const std::uint16_t* tbBonesMeshData::GetPartIndices(int part) const {
    if (Parts().empty()) {
        return nullptr;
    }
    const auto& indices = Parts()[Valid(part) ? part : 0]->indices;
    return indices.empty() ? nullptr : indices.data();
}

int tbBonesMeshData::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbBonesMeshData::SetAnimationMap(int part, const tbBonesAnimationMap& map) {
    if (!Valid(part)) {
        return 0;
    }
    Parts()[part]->animationMap = map;
    return 1;
}

int tbBonesMeshData::GetPartBoneCount(int part) const {
    return Valid(part) ? Parts()[part]->boneCount : 0;
}

int tbBonesMeshData::GetPartBone(int part, int entry) const {
    if (!Valid(part)) {
        return 0;
    }
    const auto& map = Parts()[part]->boneMap;
    // A bad entry gives -1, unlike a bad part. With three map entries, 0 to 2 are accepted and 3
    // gives -1.
    return entry >= 0 && entry < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(entry)] : -1;
}

tbBonesMeshDataBasePart* tbBonesMeshData::GetPartRecord(int part) {
    if (Parts().empty()) {
        return nullptr;
    }
    return Parts()[Valid(part) ? part : 0].get();
}

// Returning true lets Load mark the data drawable without a device.
bool tbBonesMeshData::CreateBuffers(std::span<const tbSkinnedVertex>, std::span<const std::uint16_t>) {
    return true;
}

bool tbBonesMeshData::CreateCellBuffer(int, std::span<const tbSkinnedVertex>) {
    return true;
}

}  // namespace Tamber::Mesh
