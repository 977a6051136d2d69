#include <fmt/xchar.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Helpers/FatalError.h"
#include "engine/mesh/LoftMeshData/LoftDescCheck.h"
#include "engine/mesh/LoftMeshData/LoftMeshData.h"
#include "engine/mesh/LoftMeshData/LoftRingCounts.h"
#include "engine/spline/Spline/ISpline.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Where the profile sweep stands across the loft: the cross section that
// applies and the next one it blends towards (none after the last).
struct CrossSectionCursor {
    std::span<const Spline::tbCrossSectionDesc* const> sections;
    std::size_t current = 0;
    // sections.size() after the last.
    std::size_t next = 0;

    explicit CrossSectionCursor(std::span<const Spline::tbCrossSectionDesc* const> all) : sections(all) {}

    bool HasNext() const { return next < sections.size(); }

    // Moves on once when the next section applies at `fraction` of the loft
    // and answers the blend towards the next one.
    float Advance(float fraction) {
        if (!HasNext()) {
            return 0.0f;
        }
        if (sections[next]->position <= fraction) {
            current = next;
            ++next;
        }
        if (!HasNext()) {
            return 0.0f;
        }
        const float from = sections[current]->position;
        const float span = sections[next]->position - from;
        // Two sections at one position: the shape is the current one's until
        // the cursor moves on at the next ring.
        return span > 0.0f ? (fraction - from) / span : 0.0f;
    }
};

// One point of a profile as the sweep reads it.
struct ShapePoint {
    pm::Vec3 position;
    pm::Vec3 up;
};

// A cross section's profile in ring order: every node's steps but the last
// (the last segment's all), read once per sweep instead of once per ring.
struct RingShape {
    std::vector<ShapePoint> points;
    // Whether the first point is the first node's: only then do the levels
    // move on to their next ring (a first node of one step adds no point).
    bool startsAtFirstNode = false;
};

RingShape ReadRingShape(const tbISpline& profile) {
    RingShape shape;
    const int nodes = profile.GetNodeCount();
    for (int c = 0; c + 1 < nodes; ++c) {
        const tbISplineNode* node = profile.GetNode(c);
        const int steps = node->GetStepCount() - (c == nodes - 2 ? 0 : 1);
        if (c == 0) {
            shape.startsAtFirstNode = steps > 0;
        }
        for (int t = 0; t < steps; ++t) {
            const tbSplineStep& step = *node->GetStep(t);
            shape.points.push_back({step.position, step.up});
        }
    }
    return shape;
}

// The ring shapes of a description's cross sections, each read the first
// time a ring needs it: a rebuild from one step reads only the ones there.
class RingShapes {
public:
    explicit RingShapes(std::span<const Spline::tbCrossSectionDesc* const> sections)
        : m_Sections(sections), m_Shapes(sections.size()) {}

    const RingShape& operator[](std::size_t section) {
        std::optional<RingShape>& shape = m_Shapes[section];
        if (!shape) {
            shape = ReadRingShape(*m_Sections[section]->spline);
        }
        return *shape;
    }

private:
    std::span<const Spline::tbCrossSectionDesc* const> m_Sections;
    std::vector<std::optional<RingShape>> m_Shapes;
};

// Where one ring lies: its path step, the step frame's origin and the
// ring's place along the loft.
struct RingFrame {
    const tbSplineStep& step;
    pm::Vec3 origin;
    float alongLoft;
};

// The vertex of the (blended) profile point at `across` of the ring.
tbStaticMeshVertex SweptVertex(const tbLoftDesc& desc, const RingFrame& ring, const ShapePoint& shape,
                               float across) {
    const pm::Matrix& matrix = ring.step.matrix;
    tbStaticMeshVertex out;
    const pm::Vec3 position =
        desc.orient != 0 ? pm::TransformCoord(shape.position, matrix) : shape.position + ring.origin;
    out.position = {position.x, position.y, position.z, 0.0f};
    out.normal = pm::Normalize(pm::TransformCoord(shape.up, matrix) - ring.origin);
    out.tangent = ring.step.forward;
    out.binormal = pm::Normalize(pm::Cross(out.normal, out.tangent));
    float u = 0.0f;
    float v = 0.0f;
    if (desc.textureMode == 1) {
        u = ring.alongLoft;
        v = across;
    } else if (desc.textureMode == 2) {
        u = across;
        v = ring.step.distance;
    } else {
        u = (position.x + 1280.0f) / 2560.0f;
        v = (position.z + 1280.0f) / 2560.0f;
    }
    out.uv = {u * desc.uScale + desc.uOffset, v * desc.vScale + desc.vOffset};
    return out;
}

void AppendTriangles(tbLoftLODPart& level, int first, int second, int third, int fourth) {
    // A walk that yields more rings than were counted writes nothing past
    // the list; the closing check reports it.
    if (level.writePosition + 6 > static_cast<int>(level.indices.size())) {
        level.writePosition += 6;
        return;
    }
    std::uint16_t* out = level.indices.data() + level.writePosition;
    out[0] = static_cast<std::uint16_t>(first);
    out[1] = static_cast<std::uint16_t>(second);
    out[2] = static_cast<std::uint16_t>(third);
    out[3] = static_cast<std::uint16_t>(third);
    out[4] = static_cast<std::uint16_t>(second);
    out[5] = static_cast<std::uint16_t>(fourth);
    level.writePosition += 6;
}

// Appends, at every level whose current ring is `ring`, the triangles
// joining its first `joined` points to the level's next ring; with `movesOn`
// each level first moves on to its next ring.
void JoinRing(tbLoftPart& part, int ring, int rings, int ringPoints, int joined, bool movesOn) {
    if (joined <= 0) {
        return;
    }
    const tbLoftDesc& desc = part.desc;
    const float firstFactor = desc.levels.front()->stepFactor;
    for (std::size_t i = 0; i < part.levels.size(); ++i) {
        tbLoftLODPart& level = *part.levels[i];
        if (movesOn) {
            level.currentRing = level.nextRing;
        }
        if (ring != level.currentRing) {
            continue;
        }
        if (movesOn) {
            if (i == 0) {
                level.nextRing = ring + 1;
            } else {
                const float ratio = desc.levels[i]->stepFactor / firstFactor;
                level.accumulator = level.accumulator + ratio;
                const int advance = TruncateToInt(level.accumulator);
                level.accumulator = level.accumulator - static_cast<float>(advance);
                level.nextRing = ring + advance;
                // The last ring is never left out.
                if (rings - level.nextRing - 1 < TruncateToInt(ratio + level.accumulator)) {
                    level.nextRing = rings - 1;
                }
            }
        }
        for (int point = 0; point < joined; ++point) {
            AppendTriangles(level, ring * ringPoints + point, level.nextRing * ringPoints + point,
                            ring * ringPoints + point + 1, level.nextRing * ringPoints + point + 1);
        }
    }
}

}  // namespace

int tbLoftMeshData::BuildLODs(int flags, int step) {
    if (m_PathSpline == nullptr) {
        return 1;
    }
    const bool fullBuild = (flags & 1) == 0;
    if (fullBuild) {
        std::vector<const tbLoftDesc*> descs;
        for (const auto& part : m_Parts) {
            descs.push_back(&part->desc);
        }
        const std::wstring problem = FindLoftDescProblem(descs, *m_PathSpline, m_Settings.batchCopies);
        if (!problem.empty()) {
            ShowFatalError(fmt::format(L"Loft mesh data \"{}\": {}", GetName(), problem));
        }
        m_TotalVertices = 0;
        m_LODs.clear();
    }
    for (const auto& part : m_Parts) {
        SweepPart(*part, fullBuild, step);
    }
    return 1;
}

void tbLoftMeshData::AllocatePart(tbLoftMeshDataBasePart& part, int rings, int ringPoints, int windowPoints) {
    const tbLoftDesc& desc = part.desc;
    part.vertexCount = rings * ringPoints;
    part.vertices.assign(static_cast<std::size_t>(part.vertexCount), tbStaticMeshVertex{});
    m_TotalVertices += part.vertexCount;
    part.levels.clear();
    for (std::size_t i = 0; i < desc.levels.size(); ++i) {
        const int levelRings = i == 0 ? rings : RingCount(windowPoints, desc.levels[i]->stepFactor);
        const int triangles = std::max(2 * (levelRings - 1) * (ringPoints - 1), 0);
        auto level = std::make_unique<tbLODPart>();
        level->triangleCount = triangles;
        level->drawTriangleCount = triangles;
        level->indices.assign(std::size_t{3} * triangles, 0);
        part.levels.push_back(std::move(level));
        if (m_LODs.size() < i + 1) {
            auto record = std::make_unique<tbLOD>();
            record->distance = desc.levels[i]->distance;
            m_LODs.push_back(std::move(record));
        }
        m_LODs[i]->triangleCount += triangles;
    }
}

void tbLoftMeshData::SweepPart(tbLoftMeshDataBasePart& part, bool fullBuild, int step) {
    const tbLoftDesc& desc = part.desc;
    if (desc.crossSections.empty()) {
        return;
    }
    const tbISpline& path = *m_PathSpline;
    const int ringPoints = SplinePointCount(*desc.crossSections.front()->spline);
    const float firstFactor = desc.levels.front()->stepFactor;
    const int windowPoints = WindowPointCount(SplinePointCount(path), desc);
    const int rings = RingCount(windowPoints, firstFactor);
    if (fullBuild) {
        AllocatePart(part, rings, ringPoints, windowPoints);
    }

    int ring = 0;
    int vertex = 0;
    CrossSectionCursor cursor(desc.crossSections);
    RingShapes shapes(desc.crossSections);
    float accumulator = 1.0f / firstFactor;
    const int segments = path.GetNodeCount() - 1;
    for (int segment = 0; segment < segments; ++segment) {
        tbISplineNode* pathNode = path.GetNode(segment);
        const bool lastSegment = segment == segments - 1;
        const int steps = pathNode->GetStepCount() - (lastSegment ? 0 : 1);
        const int windowFirst = WindowFirstStep(steps, desc);
        const int windowEnd = WindowEndStep(steps, desc);
        for (int j = 0; j < steps; ++j) {
            if (j < windowFirst || j >= windowEnd) {
                continue;
            }
            if (!(lastSegment && j == steps - 1)) {
                accumulator = accumulator - 1.0f / firstFactor;
                if (accumulator > 0.0f) {
                    continue;
                }
                accumulator = accumulator + 1.0f;
            }
            const float alongLoft =
                rings > 1 ? static_cast<float>(ring) / static_cast<float>(rings - 1) : 0.0f;
            const float blend = cursor.Advance(alongLoft);
            // The rings before a rebuild's step stay as they are.
            if (step != -1 && j < step) {
                vertex += ringPoints;
                ++ring;
                continue;
            }
            const tbSplineStep& frame = *pathNode->GetStep(j);
            const RingFrame at{frame, pm::TransformCoord(pm::Vec3{}, frame.matrix), alongLoft};
            const RingShape& shape = shapes[cursor.current];
            const RingShape* next = cursor.HasNext() ? &shapes[cursor.next] : nullptr;
            const int points = static_cast<int>(shape.points.size());
            for (int point = 0; point < points; ++point) {
                ShapePoint blended = shape.points[static_cast<std::size_t>(point)];
                // A profile changed since the build's check may lack the point.
                if (next != nullptr && point < static_cast<int>(next->points.size())) {
                    const ShapePoint& towards = next->points[static_cast<std::size_t>(point)];
                    blended.position = pm::Lerp(blended.position, towards.position, blend);
                    blended.up = pm::Lerp(blended.up, towards.up, blend);
                }
                const float across =
                    ringPoints > 1 ? static_cast<float>(point) / static_cast<float>(ringPoints - 1) : 0.0f;
                if (vertex + point < part.vertexCount) {
                    part.vertices[static_cast<std::size_t>(vertex) + point] =
                        SweptVertex(desc, at, blended, across);
                }
            }
            vertex += points;
            if (fullBuild && ring < rings - 1) {
                JoinRing(part, ring, rings, ringPoints, std::min(points, ringPoints - 1),
                         shape.startsAtFirstNode);
            }
            if (step != -1) {
                return;
            }
            ++ring;
        }
        if (step != -1) {
            return;
        }
    }
    if (vertex != part.vertexCount) {
        ShowFatalError(L"Vertices don't match in LoftMeshData");
    }
    for (const auto& level : part.levels) {
        if (level->writePosition != 3 * level->triangleCount) {
            ShowFatalError(L"Indices don't match in LoftMeshData");
        }
    }
    if (ring != rings) {
        ShowFatalError(L"Steps don't match in LoftMeshData");
    }
}

}  // namespace Tamber::Mesh
