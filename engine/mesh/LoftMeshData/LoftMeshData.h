#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshData/BuiltMeshData.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbISpline;
struct tbDescLoftMeshData;
}  // namespace Tamber

namespace Tamber::Mesh {

// One part of loft mesh data at one level of detail: besides its full
// triangle count and indices, the triangles to draw (the visible-step limit)
// and the sweep's working values.
class tbLoftLODPart : public tbBuiltLODPart {
public:
    int drawTriangleCount = 0;
    float accumulator = 0.0f;
    int writePosition = 0;
    int currentRing = 0;
    int nextRing = 0;
};

// One part of loft mesh data: besides its swept vertices and bounds, its own
// copy of its description and its level parts.
class tbLoftPart : public tbBuiltMeshPart {
public:
    tbLoftPart(const tbLoftDesc& desc, int partValueA) : tbBuiltMeshPart(partValueA), desc(desc) {}

    // The record an invalid part of data without parts reads.
    static const tbLoftPart& Empty();

    tbLoftDesc desc;
    platform::math::Vec3 vector;
    int word = -1;
    std::vector<std::unique_ptr<tbLoftLODPart>> levels;
};

// The portable loft mesh data: the parts, the sweep and the level records;
// the platform class makes the device buffers.
class tbLoftMeshData : public tbBuiltMeshData<tbILoftMeshData, tbLoftPart, &tbLoftPart::levels> {
public:
    using tbLODPart = tbLoftLODPart;
    using tbLoftMeshDataBasePart = tbLoftPart;

    // A null Desc, or one of another kind, is the fatal "LoftMeshData
    // constructor error". One part per description; nothing is swept yet.
    explicit tbLoftMeshData(const tbIParameters* desc);
    // ReleaseLevels, then the parts go.
    ~tbLoftMeshData() override;

    int BuildLODs(int flags, int step) override;
    int SetVisibleSteps(int steps) override;
    int GetVisibleSteps() const override { return m_VisibleSteps; }
    int GetPartDrawTriangleCount(int part, int level) const override;

    // Copies the part's vector (zero) into `out` and returns it; the first
    // part's for an invalid index.
    platform::math::Vec3& GetPartVector(platform::math::Vec3& out, int part) const;
    tbISpline* GetPathSpline() const { return m_PathSpline; }
    int GetTotalVertexCount() const { return m_TotalVertices; }
    const tbLoftMeshDataBasePart& GetPart(int part) const { return *m_Parts[static_cast<std::size_t>(part)]; }

    // Fires Events::kShutdown on its own event manager, then frees every level
    // part and every level record. Returns 1.
    int ReleaseLevels();

protected:
    // Recomputes the data's and the parts' boxes over their vertices; loft
    // parts keep their path coordinates, so every centre is 0.
    void CentreParts();

    const std::vector<std::unique_ptr<tbLoftMeshDataBasePart>>& Parts() const { return m_Parts; }

private:
    explicit tbLoftMeshData(const tbDescLoftMeshData& desc);
    // The sweep of one part (see BuildLODs); a full build allocates the
    // part's vertices and level parts first.
    void SweepPart(tbLoftMeshDataBasePart& part, bool fullBuild, int step);
    void AllocatePart(tbLoftMeshDataBasePart& part, int rings, int ringPoints, int windowPoints);

    tbISpline* m_PathSpline = nullptr;
    int m_TotalVertices = 0;
    int m_VisibleSteps = 0;
};

}  // namespace Tamber::Mesh
