#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshData.h"

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Node/RequireDesc.h"

namespace Tamber::Mesh {

tbPrimitiveMeshData::tbPrimitiveMeshData(const tbIParameters* desc)
    : tbPrimitiveMeshData(
          RequireDesc<tbDescPrimitiveMeshData>(desc, L"PrimitiveMeshData constructor error")) {}

tbPrimitiveMeshData::tbPrimitiveMeshData(const tbDescPrimitiveMeshData& desc)
    : tbProcess(&desc),
      m_Position(desc.position),
      m_Rotation(desc.rotation),
      m_GroundEvents(desc.groundEvents),
      m_Settings(tbPartMeshSettings::FromModel(desc.model)),
      m_Model(desc.model) {
    const int partValue = desc.model != nullptr ? desc.model->partValue : 0;
    for (const tbPrimitiveDesc* partDesc : desc.descs) {
        if (partDesc != nullptr) {
            m_Parts.push_back(std::make_unique<tbPrimitiveMeshDataBasePart>(*partDesc, partValue));
        }
    }
}

tbPrimitiveMeshData::~tbPrimitiveMeshData() {
    Fire(Events::kShutdown);
}

const tbPrimitiveMeshData::tbPrimitiveMeshDataBasePart& tbPrimitiveMeshData::PartOrFirst(int part) const {
    static const tbPrimitiveMeshDataBasePart kNoPart(tbPrimitiveDesc(L"", {}, {}, L"", 0), 0);
    if (m_Parts.empty()) {
        return kNoPart;
    }
    return *m_Parts[static_cast<std::size_t>(Valid(part) ? part : 0)];
}

int tbPrimitiveMeshData::GetPartVertexCount(int part) const {
    return Valid(part) ? m_Parts[static_cast<std::size_t>(part)]->vertexCount : 0;
}

int tbPrimitiveMeshData::GetPartTriangleCount(int part, int level) const {
    if (!Valid(part)) {
        return 0;
    }
    const auto& levels = m_Parts[static_cast<std::size_t>(part)]->lodParts;
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        return 0;
    }
    return levels[static_cast<std::size_t>(level)]->triangleCount;
}

int tbPrimitiveMeshData::GetPartOffset(platform::math::Vec3& out, int) const {
    out = {};
    return 1;
}

int tbPrimitiveMeshData::GetPartValueA(int part) const {
    return Valid(part) ? m_Parts[static_cast<std::size_t>(part)]->partValueA : 0;
}

int tbPrimitiveMeshData::SetPartValueA(int part, int value) {
    if (!Valid(part)) {
        return 0;
    }
    m_Parts[static_cast<std::size_t>(part)]->partValueA = value;
    return 1;
}

float tbPrimitiveMeshData::GetPartValueB(int part) const {
    return Valid(part) ? m_Parts[static_cast<std::size_t>(part)]->partValueB : 0.0f;
}

int tbPrimitiveMeshData::SetPartValueB(int part, float value) {
    if (!Valid(part)) {
        return 0;
    }
    m_Parts[static_cast<std::size_t>(part)]->partValueB = value;
    return 1;
}

float tbPrimitiveMeshData::GetPartValueC(int part) const {
    return Valid(part) ? m_Parts[static_cast<std::size_t>(part)]->partValueC : 0.0f;
}

int tbPrimitiveMeshData::SetPartValueC(int part, float value) {
    if (!Valid(part)) {
        return 0;
    }
    m_Parts[static_cast<std::size_t>(part)]->partValueC = value;
    return 1;
}

int tbPrimitiveMeshData::SelectLOD(int) {
    return 1;
}

int tbPrimitiveMeshData::SetUserIndex(int index) {
    m_UserIndex = index;
    return 1;
}

int tbPrimitiveMeshData::SetLODLimit(int limit) {
    m_LODLimit = limit;
    return 1;
}

const tbStaticMeshVertex* tbPrimitiveMeshData::GetPartVertices(int part) const {
    const auto& vertices = PartOrFirst(part).vertices;
    return vertices.empty() ? nullptr : vertices.data();
}

const std::uint16_t* tbPrimitiveMeshData::GetPartIndices(int part, int level) const {
    const tbPrimitiveMeshDataBasePart& chosen = PartOrFirst(part);
    if (chosen.lodParts.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(chosen.lodParts.size()) - 1;
    if (!Valid(part) || level < 0 || level > last) {
        level = last;
    }
    const auto& indices = chosen.lodParts[static_cast<std::size_t>(level)]->indices;
    return indices.empty() ? nullptr : indices.data();
}

int tbPrimitiveMeshData::SetPosition(const platform::math::Vec3& position) {
    m_Position = position;
    return 1;
}

int tbPrimitiveMeshData::SetRotation(const platform::math::Vec3& yawPitchRoll) {
    m_Rotation = yawPitchRoll;
    return 1;
}

}  // namespace Tamber::Mesh
