#include <fmt/xchar.h>

#include <algorithm>
#include <cstddef>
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
    std::size_t index = 0;
    const Spline::tbCrossSectionDesc* current = nullptr;
    const Spline::tbCrossSectionDesc* next = nullptr;

    explicit CrossSectionCursor(std::span<const Spline::tbCrossSectionDesc* const> all)
        : sections(all), current(all.front()), next(all.front()) {}

    // Moves on once when the next section applies at `fraction` of the loft
    // and answers the blend towards the next one.
    float Advance(float fraction) {
        if (next == nullptr) {
            return 0.0f;
        }
        if (next->position <= fraction) {
            current = next;
            ++index;
            next = index < sections.size() ? sections[index] : nullptr;
        }
        if (next == nullptr) {
            return 0.0f;
        }
        const float span = next->position - current->position;
        // Two sections at one position: the shape is the current one's until
        // the cursor moves on at the next ring.
        return span > 0.0f ? (fraction - current->position) / span : 0.0f;
    }
};

void AppendTriangles(tbLoftMeshData::tbLODPart& level, int first, int second, int third, int fourth) {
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
        level->indices.assign(static_cast<std::size_t>(3 * triangles), 0);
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
    const tbISpline& firstProfile = *desc.crossSections.front()->spline;
    const int profileNodes = firstProfile.GetNodeCount();
    const int ringPoints = SplinePointCount(firstProfile);
    const float firstFactor = desc.levels.front()->stepFactor;
    const int windowPoints = WindowPointCount(SplinePointCount(path), desc);
    const int rings = RingCount(windowPoints, firstFactor);
    if (fullBuild) {
        AllocatePart(part, rings, ringPoints, windowPoints);
    }

    int ring = 0;
    int vertex = 0;
    CrossSectionCursor cursor(desc.crossSections);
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
            const tbISpline& profile = *cursor.current->spline;
            const tbSplineStep& frame = *pathNode->GetStep(j);
            const pm::Vec3 frameOrigin = pm::TransformCoord(pm::Vec3{}, frame.matrix);
            int point = 0;
            for (int c = 0; c + 1 < profileNodes; ++c) {
                const tbISplineNode* profileNode = profile.GetNode(c);
                const int profileSteps = profileNode->GetStepCount() - (c == profileNodes - 2 ? 0 : 1);
                if (step != -1 && j < step) {
                    vertex += profileSteps;
                    continue;
                }
                const tbISplineNode* nextNode =
                    cursor.next != nullptr ? cursor.next->spline->GetNode(c) : nullptr;
                for (int t = 0; t < profileSteps; ++t) {
                    const tbSplineStep& shape = *profileNode->GetStep(t);
                    pm::Vec3 shapePoint = shape.position;
                    pm::Vec3 shapeUp = shape.up;
                    if (nextNode != nullptr) {
                        const tbSplineStep& nextShape = *nextNode->GetStep(t);
                        shapePoint = pm::Lerp(shapePoint, nextShape.position, blend);
                        shapeUp = pm::Lerp(shapeUp, nextShape.up, blend);
                    }
                    tbStaticMeshVertex out;
                    const pm::Vec3 position = desc.orient != 0 ? pm::TransformCoord(shapePoint, frame.matrix)
                                                               : shapePoint + frameOrigin;
                    out.position = {position.x, position.y, position.z, 0.0f};
                    out.normal = pm::Normalize(pm::TransformCoord(shapeUp, frame.matrix) - frameOrigin);
                    out.tangent = frame.forward;
                    out.binormal = pm::Normalize(pm::Cross(out.normal, out.tangent));
                    const float across = ringPoints > 1
                                             ? static_cast<float>(point) / static_cast<float>(ringPoints - 1)
                                             : 0.0f;
                    float u = 0.0f;
                    float v = 0.0f;
                    if (desc.textureMode == 1) {
                        u = alongLoft;
                        v = across;
                    } else if (desc.textureMode == 2) {
                        u = across;
                        v = frame.distance;
                    } else {
                        u = (position.x + 1280.0f) / 2560.0f;
                        v = (position.z + 1280.0f) / 2560.0f;
                    }
                    out.uv = {u * desc.uScale + desc.uOffset, v * desc.vScale + desc.vOffset};
                    if (vertex < part.vertexCount) {
                        part.vertices[static_cast<std::size_t>(vertex)] = out;
                    }
                    ++vertex;
                    if (fullBuild && ring < rings - 1 && point < ringPoints - 1) {
                        const bool ringStart = c == 0 && t == 0;
                        for (std::size_t i = 0; i < part.levels.size(); ++i) {
                            tbLODPart& level = *part.levels[i];
                            if (ringStart) {
                                level.currentRing = level.nextRing;
                            }
                            if (ring != level.currentRing) {
                                continue;
                            }
                            if (ringStart) {
                                if (i == 0) {
                                    level.nextRing = ring + 1;
                                } else {
                                    const float ratio = desc.levels[i]->stepFactor / firstFactor;
                                    level.accumulator = level.accumulator + ratio;
                                    const int advance = TruncateToInt(level.accumulator);
                                    level.accumulator = level.accumulator - static_cast<float>(advance);
                                    level.nextRing = ring + advance;
                                    // The last ring is never left out.
                                    if (rings - level.nextRing - 1 <
                                        TruncateToInt(ratio + level.accumulator)) {
                                        level.nextRing = rings - 1;
                                    }
                                }
                            }
                            AppendTriangles(
                                level, ring * ringPoints + point, level.nextRing * ringPoints + point,
                                ring * ringPoints + point + 1, level.nextRing * ringPoints + point + 1);
                        }
                    }
                    ++point;
                }
            }
            if (step != -1 && j >= step) {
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
