/*
 * Checks the descriptions of one loft group before a full sweep, so that bad input ends in a
 * message naming the description instead of reads outside a profile. For each description the
 * profiles are checked first, then the levels, and only then are its vertices counted, because the
 * count reads the first cross section and the first level. The first problem found is returned,
 * and an empty string means there is none.
 */
#include "engine/mesh/LoftMeshData/LoftDescCheck.h"

#include <fmt/xchar.h>

#include <cmath>
#include <cstdint>

#include "engine/mesh/LoftMeshData/LoftRingCounts.h"
#include "engine/mesh/MeshData/VertexBudget.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "engine/spline/Spline/ISpline.h"

namespace Tamber::Mesh {

namespace {

// Whether two profiles have the same node count and the same step count at
// every node whose segment the sweep reads.
bool SameShape(const tbISpline& a, const tbISpline& b) {
    // Equal totals would not be enough: the sweep blends point by point, so profiles must match
    // segment by segment. The last node starts no segment, so its step count is not compared.
    if (a.GetNodeCount() != b.GetNodeCount()) {
        return false;
    }
    for (int node = 0; node + 1 < a.GetNodeCount(); ++node) {
        if (a.GetNode(node)->GetStepCount() != b.GetNode(node)->GetStepCount()) {
            return false;
        }
    }
    return true;
}

std::wstring FindProfileProblem(const tbLoftDesc& desc) {
    if (desc.crossSections.empty()) {
        return fmt::format(L"description \"{}\" has no cross section", desc.name);
    }
    const tbISpline* first = nullptr;
    for (const Spline::tbCrossSectionDesc* section : desc.crossSections) {
        // Fewer than two nodes leave no segment, and so no ring point to sweep.
        if (section == nullptr || section->spline == nullptr || section->spline->GetNodeCount() < 2) {
            return fmt::format(L"a cross section of description \"{}\" has no profile of two nodes or more",
                               desc.name);
        }
        // The first profile is the reference; the later ones are compared with it and not with
        // their neighbours.
        if (first == nullptr) {
            first = section->spline;
        } else if (!SameShape(*first, *section->spline)) {
            return fmt::format(
                L"cross section \"{}\" of description \"{}\" has other node or step counts than the first",
                section->name, desc.name);
        }
    }
    return {};
}

std::wstring FindLevelProblem(const tbLoftDesc& desc, const tbLoftDesc& groupFirst) {
    if (desc.levels.empty()) {
        return fmt::format(L"description \"{}\" has no level of detail", desc.name);
    }
    for (const tbLoftLODDesc* level : desc.levels) {
        // The sweep divides by the step factor. NaN would pass the comparison with zero, so
        // finiteness is tested separately.
        if (level == nullptr || !std::isfinite(level->stepFactor) || level->stepFactor <= 0.0f) {
            return fmt::format(L"a level of detail of description \"{}\" has no positive step factor",
                               desc.name);
        }
    }
    // The parts of a group share one level record per level index, so their level counts have to
    // agree.
    if (desc.levels.size() != groupFirst.levels.size()) {
        return fmt::format(L"description \"{}\" has {} levels of detail where \"{}\" has {}", desc.name,
                           desc.levels.size(), groupFirst.name, groupFirst.levels.size());
    }
    return {};
}

}  // namespace

std::wstring FindLoftDescProblem(std::span<const tbLoftDesc* const> descs, const tbISpline& path,
                                 int copies) {
    const int pathPoints = SplinePointCount(path);
    std::int64_t vertices = 0;
    const tbLoftDesc* groupFirst = nullptr;
    for (const tbLoftDesc* desc : descs) {
        // Null entries are skipped, so the reference for the level count is the first description
        // that is not null. A list of nulls has no problem to report.
        if (desc == nullptr) {
            continue;
        }
        if (groupFirst == nullptr) {
            groupFirst = desc;
        }
        std::wstring problem = FindProfileProblem(*desc);
        if (problem.empty()) {
            problem = FindLevelProblem(*desc, *groupFirst);
        }
        if (!problem.empty()) {
            return problem;
        }
        // Only the finest level decides the vertex count; coarser levels index the same vertices
        // and skip rings.
        const int rings = RingCount(WindowPointCount(pathPoints, *desc), desc->levels.front()->stepFactor);
        vertices += static_cast<std::int64_t>(rings) * SplinePointCount(*desc->crossSections.front()->spline);
        // The total runs over the whole group, so the description named is the one that crosses
        // the limit. With 2 copies, 20000 vertices and then 15000 more make 70000, and the second
        // is reported.
        if (std::wstring budget = VertexBudgetProblem(desc->name, vertices, copies); !budget.empty()) {
            return budget;
        }
    }
    return {};
}

}  // namespace Tamber::Mesh
