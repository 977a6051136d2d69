#include "engine/mesh/LoftMeshData/LoftMeshData.h"

#include <algorithm>

#include "engine/core/Node/RequireDesc.h"
#include "engine/mesh/LoftMeshData/LoftRingCounts.h"
#include "engine/spline/Spline/ISpline.h"

namespace Tamber::Mesh {

tbLoftMeshData::tbLoftMeshData(const tbIParameters* desc)
    : tbLoftMeshData(RequireDesc<tbDescLoftMeshData>(desc, L"LoftMeshData constructor error")) {}

tbLoftMeshData::tbLoftMeshData(const tbDescLoftMeshData& desc)
    : tbProcess(&desc),
      m_PathSpline(desc.pathSpline),
      m_Settings(tbPartMeshSettings::FromModel(desc.model)),
      m_Model(desc.model) {
    const int partValue = desc.model != nullptr ? desc.model->partValue : 0;
    for (const tbLoftDesc* loftDesc : desc.descs) {
        if (loftDesc != nullptr) {
            m_Parts.push_back(std::make_unique<tbLoftMeshDataBasePart>(*loftDesc, partValue));
        }
    }
    m_VisibleSteps = m_PathSpline != nullptr ? m_PathSpline->GetTotalStepCount() - 1 : 0;
}

tbLoftMeshData::~tbLoftMeshData() {
    ReleaseLevels();
}

int tbLoftMeshData::ReleaseLevels() {
    Fire(256);
    for (const auto& part : m_Parts) {
        part->levels.clear();
    }
    m_LODs.clear();
    return 1;
}

const tbLoftMeshData::tbLoftMeshDataBasePart* tbLoftMeshData::PartOrFirst(int part) const {
    static const tbLoftMeshDataBasePart kNoPart(
        tbLoftDesc(L"", {}, {}, L"", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1), 0);
    if (m_Parts.empty()) {
        return &kNoPart;
    }
    return m_Parts[static_cast<std::size_t>(Valid(part) ? part : 0)].get();
}

int tbLoftMeshData::GetPartVertexCount(int part) const {
    return Valid(part) ? m_Parts[static_cast<std::size_t>(part)]->vertexCount : 0;
}

int tbLoftMeshData::GetPartTriangleCount(int part, int level) const {
    if (!Valid(part)) {
        return 0;
    }
    const auto& levels = m_Parts[static_cast<std::size_t>(part)]->levels;
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        return 0;
    }
    return levels[static_cast<std::size_t>(level)]->triangleCount;
}

int tbLoftMeshData::GetPartDrawTriangleCount(int part, int level) const {
    if (!Valid(part)) {
        return 0;
    }
    const auto& levels = m_Parts[static_cast<std::size_t>(part)]->levels;
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        return 0;
    }
    return levels[static_cast<std::size_t>(level)]->drawTriangleCount;
}

const platform::math::Box* tbLoftMeshData::GetPartBoundingBox(int part) const {
    return &PartOrFirst(part)->box;
}

const platform::math::Vec3* tbLoftMeshData::GetPartCentre(int part) const {
    return &PartOrFirst(part)->centre;
}

int tbLoftMeshData::GetPartOffset(platform::math::Vec3& out, int) const {
    out = {};
    return 1;
}

platform::math::Vec3& tbLoftMeshData::GetPartVector(platform::math::Vec3& out, int part) const {
    out = PartOrFirst(part)->vector;
    return out;
}

int tbLoftMeshData::GetPartValueA(int part) const {
    return Valid(part) ? m_Parts[static_cast<std::size_t>(part)]->partValueA : 0;
}

int tbLoftMeshData::SetPartValueA(int part, int value) {
    if (!Valid(part)) {
        return 0;
    }
    m_Parts[static_cast<std::size_t>(part)]->partValueA = value;
    return 1;
}

float tbLoftMeshData::GetPartValueB(int part) const {
    return Valid(part) ? m_Parts[static_cast<std::size_t>(part)]->partValueB : 0.0f;
}

int tbLoftMeshData::SetPartValueB(int part, float value) {
    if (!Valid(part)) {
        return 0;
    }
    m_Parts[static_cast<std::size_t>(part)]->partValueB = value;
    return 1;
}

float tbLoftMeshData::GetPartValueC(int part) const {
    return Valid(part) ? m_Parts[static_cast<std::size_t>(part)]->partValueC : 0.0f;
}

int tbLoftMeshData::SetPartValueC(int part, float value) {
    if (!Valid(part)) {
        return 0;
    }
    m_Parts[static_cast<std::size_t>(part)]->partValueC = value;
    return 1;
}

int tbLoftMeshData::SelectLOD(int) {
    return 1;
}

int tbLoftMeshData::SetUserIndex(int index) {
    m_UserIndex = index;
    return 1;
}

int tbLoftMeshData::SetLODLimit(int limit) {
    m_LODLimit = limit;
    return 1;
}

const tbStaticMeshVertex* tbLoftMeshData::GetPartVertices(int part) const {
    const auto& vertices = PartOrFirst(part)->vertices;
    return vertices.empty() ? nullptr : vertices.data();
}

const std::uint16_t* tbLoftMeshData::GetPartIndices(int part, int level) const {
    const tbLoftMeshDataBasePart* chosen = PartOrFirst(part);
    if (chosen->levels.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(chosen->levels.size()) - 1;
    if (!Valid(part) || level < 0 || level > last) {
        level = last;
    }
    const auto& indices = chosen->levels[static_cast<std::size_t>(level)]->indices;
    return indices.empty() ? nullptr : indices.data();
}

int tbLoftMeshData::SetVisibleSteps(int steps) {
    m_VisibleSteps = steps;
    if (m_PathSpline == nullptr) {
        return 1;
    }
    const int pathPoints = SplinePointCount(*m_PathSpline);
    for (const auto& part : m_Parts) {
        const tbLoftDesc& desc = part->desc;
        if (desc.crossSections.empty() || desc.crossSections.front()->spline == nullptr) {
            continue;
        }
        const int ringPoints = SplinePointCount(*desc.crossSections.front()->spline);
        const int shown = std::min(steps + 1, WindowPointCount(pathPoints, desc));
        for (std::size_t level = 0; level < part->levels.size() && level < desc.levels.size(); ++level) {
            tbLODPart& lodPart = *part->levels[level];
            const int rings = RingCount(shown, desc.levels[level]->stepFactor);
            lodPart.drawTriangleCount =
                std::clamp(2 * (rings - 1) * (ringPoints - 1), 0, lodPart.triangleCount);
        }
    }
    return 1;
}

}  // namespace Tamber::Mesh
