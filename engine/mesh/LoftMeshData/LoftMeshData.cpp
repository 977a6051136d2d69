/*
 * Holds the portable loft mesh data outside the sweep: construction from the Desc, release of the
 * levels and the limit on visible steps. Construction only copies the descriptions into parts;
 * vertices and levels exist after a full BuildLODs. SetVisibleSteps then changes how many
 * triangles are drawn and leaves vertices and indices alone. A full build restores the full draw
 * counts, so a limit has to be set again after it.
 */
#include "engine/mesh/LoftMeshData/LoftMeshData.h"

#include <algorithm>

#include "engine/core/Node/RequireDesc.h"
#include "engine/mesh/LoftMeshData/LoftRingCounts.h"
#include "engine/spline/Spline/ISpline.h"

namespace Tamber::Mesh {

tbLoftMeshData::tbLoftMeshData(const tbIParameters* desc)
    : tbLoftMeshData(RequireDesc<tbDescLoftMeshData>(desc, L"LoftMeshData constructor error")) {}

tbLoftMeshData::tbLoftMeshData(const tbDescLoftMeshData& desc)
    : tbBuiltMeshData(desc, desc.model), m_PathSpline(desc.pathSpline) {
    const int partValue = desc.model != nullptr ? desc.model->partValue : 0;
    for (const tbLoftDesc* loftDesc : desc.descs) {
        // Null descriptions get no part, so part indices count only the others.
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
    // Fired before anything is cleared, so that handlers still find the level parts and records.
    // During destruction the platform class has already released its buffers by now.
    Fire(Events::kShutdown);
    for (const auto& part : m_Parts) {
        part->levels.clear();
    }
    m_LODs.clear();
    return 1;
}

const tbLoftPart& tbLoftPart::Empty() {
    static const tbLoftPart kNoPart(tbLoftDesc(L"", {}, {}, L"", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1), 0);
    return kNoPart;
}

int tbLoftMeshData::GetPartDrawTriangleCount(int part, int level) const {
    const tbLODPart* levelPart = LevelPart(part, level);
    return levelPart != nullptr ? levelPart->drawTriangleCount : 0;
}

platform::math::Vec3& tbLoftMeshData::GetPartVector(platform::math::Vec3& out, int part) const {
    out = PartOrFirst(part)->vector;
    return out;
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
        // A number of steps spans one more point than steps, and the window may hold fewer.
        const int shown = std::min(steps + 1, WindowPointCount(pathPoints, desc));
        for (std::size_t level = 0; level < part->levels.size() && level < desc.levels.size(); ++level) {
            tbLODPart& lodPart = *part->levels[level];
            const int rings = RingCount(shown, desc.levels[level]->stepFactor);
            // Triangles are stored ring by ring, so a shorter count shows the start of the loft.
            // With 8 steps, factor 2 and 5 points per ring, 9 points give 5 rings and 2 x 4 x 4 =
            // 32 triangles. Zero steps leave one ring and draw nothing.
            lodPart.drawTriangleCount =
                std::clamp(2 * (rings - 1) * (ringPoints - 1), 0, lodPart.triangleCount);
        }
    }
    return 1;
}

}  // namespace Tamber::Mesh
