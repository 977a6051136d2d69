/*
 * Checks cylinder descriptions and answers with a phrase for the first fault it meets, or an empty
 * string, which callers read as a pass. For a group, each description's shapes become a cylinder
 * list, the list is checked record by record and then as a whole, and its vertices join a running
 * total held against the budget of the group. The checks only read the records and keep no state
 * between calls.
 */
#include "engine/mesh/PrimitiveMeshData/PrimitiveDescCheck.h"

#include <fmt/xchar.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/mesh/MeshData/VertexBudget.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace {

namespace pm = platform::math;

// Shorter directions cannot be normalised reliably.
constexpr float kMinDirectionLength = 1e-6f;

bool Finite(const pm::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool AllFinite(const tbCylinderDesc& cylinder) {
    if (!std::isfinite(cylinder.radius) || !std::isfinite(cylinder.length)) {
        return false;
    }
    for (const pm::Vec3* v :
         {&cylinder.centre, &cylinder.direction, &cylinder.startPoint, &cylinder.endPoint}) {
        if (!Finite(*v)) {
            return false;
        }
    }
    return true;
}

// The kind is checked even when the link is -1, and the link even when the kind is kFree. With 3
// cylinders and self 1, links -1, 0 and 2 pass, while 1 (itself) and 3 (past the end) fail.
std::wstring FindJoinProblem(const wchar_t* end, std::int32_t kind, std::int32_t link, std::size_t self,
                             std::size_t count) {
    if (kind < tbCylinderDesc::kFree || kind > tbCylinderDesc::kAttach) {
        return fmt::format(L"cylinder {} has {} join kind {}", self, end, kind);
    }
    if (link == -1) {
        return {};
    }
    if (link < 0 || static_cast<std::size_t>(link) >= count || static_cast<std::size_t>(link) == self) {
        return fmt::format(L"cylinder {} has {} join index {} of {} cylinders", self, end, link, count);
    }
    return {};
}

std::wstring FindOneCylinderProblem(const tbCylinderDesc& cylinder, std::size_t self, std::size_t count) {
    if (cylinder.segments < 3 || cylinder.segments > kMaxCylinderSegments) {
        return fmt::format(L"cylinder {} has {} segments, not 3 to {}", self, cylinder.segments,
                           kMaxCylinderSegments);
    }
    if (!AllFinite(cylinder)) {
        return fmt::format(L"cylinder {} has a value that is not a finite number", self);
    }
    // Written as a negated >= so that a NaN length fails too; a plain < would let it through.
    if (!(pm::Length(cylinder.direction) >= kMinDirectionLength)) {
        return fmt::format(L"cylinder {} has no direction", self);
    }
    std::wstring problem =
        FindJoinProblem(L"start", cylinder.startJoin, cylinder.startJoinIndex, self, count);
    if (problem.empty()) {
        problem = FindJoinProblem(L"end", cylinder.endJoin, cylinder.endJoinIndex, self, count);
    }
    return problem;
}

// Two end rings of `segments` vertices each, so cylinders of 8 and 12 segments give 16 + 24 = 40.
// Dereferences every pointer, so call it only on a list that has passed the null check.
std::int64_t VertexCount(std::span<const tbCylinderDesc* const> cylinders) {
    std::int64_t vertices = 0;
    for (const tbCylinderDesc* cylinder : cylinders) {
        vertices += 2 * static_cast<std::int64_t>(cylinder->segments);
    }
    return vertices;
}

}  // namespace

std::wstring FindCylinderProblem(std::span<const tbCylinderDesc* const> cylinders) {
    for (std::size_t i = 0; i < cylinders.size(); ++i) {
        if (cylinders[i] == nullptr) {
            return fmt::format(L"shape {} is not a cylinder", i);
        }
        std::wstring problem = FindOneCylinderProblem(*cylinders[i], i, cylinders.size());
        if (!problem.empty()) {
            return problem;
        }
    }
    // Summed only after the loop, when every pointer is known to be non-null and every segment
    // count is in range. An empty list gives 0 and passes.
    const std::int64_t vertices = VertexCount(cylinders);
    if (vertices > kMaxIndexedVertices) {
        return fmt::format(L"the cylinders make {} vertices, more than 16-bit indices reach", vertices);
    }
    return {};
}

std::vector<const tbCylinderDesc*> CylindersOf(const tbPrimitiveDesc& desc) {
    std::vector<const tbCylinderDesc*> cylinders;
    if (desc.shapes.empty() || dynamic_cast<const tbCylinderDesc*>(desc.shapes.front()) == nullptr) {
        return cylinders;
    }
    // A shape of another kind stays in the list as null rather than being dropped, so positions
    // still match the shape list that the join indices refer to, and FindCylinderProblem can
    // report it.
    for (const tbPrimitiveDataDesc* shape : desc.shapes) {
        cylinders.push_back(dynamic_cast<const tbCylinderDesc*>(shape));
    }
    return cylinders;
}

std::wstring FindPrimitiveDescProblem(std::span<const tbPrimitiveDesc* const> descs, int copies) {
    std::int64_t vertices = 0;
    for (const tbPrimitiveDesc* desc : descs) {
        if (desc == nullptr) {
            continue;
        }
        const std::vector<const tbCylinderDesc*> cylinders = CylindersOf(*desc);
        const std::wstring problem = FindCylinderProblem(cylinders);
        if (!problem.empty()) {
            return fmt::format(L"description \"{}\": {}", desc->name, problem);
        }
        // The total runs across descriptions and is tested after each one, so the name passed on
        // is that of the part reached at that point: two parts of 200 vertices are tested as 200,
        // then 400.
        vertices += VertexCount(cylinders);
        if (std::wstring budget = VertexBudgetProblem(desc->name, vertices, copies); !budget.empty()) {
            return budget;
        }
    }
    return {};
}

}  // namespace Tamber::Mesh
