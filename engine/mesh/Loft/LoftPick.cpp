#include <algorithm>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Loft/Loft.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Elements at these heights are not picked: hidden, and drawn but unpickable.
constexpr float kHiddenHeight = -100000.0f;
constexpr float kUnpickableHeight = -10000.0f;
constexpr float kNoHit = 100000.0f;

pm::Vec3 Position(const tbStaticMeshVertex& vertex) {
    return {vertex.position.x, vertex.position.y, vertex.position.z};
}

}  // namespace

int tbLoft::Pick(std::uintptr_t argument) {
    PickInstance(*reinterpret_cast<tbInstance*>(argument));
    return 1;
}

void tbLoft::PickInstance(tbInstance& instance) {
    // A loft without groups (its path spline was missing) is never hit.
    if (m_Groups.empty() || instance.GetEnabled() == 0) {
        return;
    }
    Tamber* root = Tamber::GetInstance();
    const int filter = root->GetPickFilter();
    if (filter != kPickAnyKind && filter != instance.GetPickKind()) {
        return;
    }
    tbMeshStatistics* statistics = tbMeshManager::Statistics();
    tbMeshStatistics::tbBlock* counters =
        statistics != nullptr ? &statistics->Block(tbMeshStatistics::kLoft) : nullptr;
    if (counters != nullptr) {
        ++counters->rays;
    }
    const pm::Vec3 start = root->GetPickRay().start;
    const pm::Vec3 end = root->GetPickRay().end;
    const pm::Vec3 direction = pm::Normalize(end - start);
    const float length = pm::Length(end - start);
    float best = kNoHit;
    tbPickResult candidate;

    const int groups = std::min(instance.GetGroupCount(), static_cast<int>(m_Groups.size()));
    for (int g = 0; g < groups; ++g) {
        const tbGroup* group = instance.GetGroup(g);
        const tbILoftMeshData& data = *m_Groups[static_cast<std::size_t>(g)]->GetLoftMeshData();
        const int parts = data.GetPartCount();
        if (parts == 0) {
            continue;
        }
        // The second-coarsest level, over the full length.
        const int level = std::max(data.GetLODCount() - 2, 0);
        for (int k = 0; k < group->GetElementCount(); ++k) {
            tbElement* element = group->GetElement(k);
            const float height = element->GetWorldPosition().y;
            if (element->GetEnabled() == 0 || height == kHiddenHeight || height == kUnpickableHeight) {
                continue;
            }
            const int part = k % parts;
            const tbStaticMeshVertex* vertices = data.GetPartVertices(part);
            const std::uint16_t* indices = data.GetPartIndices(part, level);
            if (vertices == nullptr || indices == nullptr) {
                continue;
            }
            const pm::Matrix& world = element->GetWorldMatrix();
            const int triangles = data.GetPartTriangleCount(part, level);
            for (int t = 0; t < triangles; ++t) {
                const pm::Vec3 a = pm::TransformCoord(Position(vertices[indices[3 * t]]), world);
                const pm::Vec3 b = pm::TransformCoord(Position(vertices[indices[3 * t + 1]]), world);
                const pm::Vec3 c = pm::TransformCoord(Position(vertices[indices[3 * t + 2]]), world);
                if (counters != nullptr) {
                    ++counters->rayTriangleTests;
                }
                float u = 0.0f;
                float v = 0.0f;
                float distance = 0.0f;
                if (!pm::IntersectTri(a, b, c, start, direction, u, v, distance)) {
                    continue;
                }
                const pm::Vec3 normal = pm::Normalize(pm::Cross(pm::Normalize(b - a), pm::Normalize(c - a)));
                if (pm::Dot(normal, direction) < 0.0f && distance <= length && distance < best) {
                    best = distance;
                    candidate.hit = 1;
                    candidate.point = a + (b - a) * u + (c - a) * v;
                    candidate.normal = normal;
                    candidate.entity = static_cast<tbILoft*>(this);
                    candidate.instance = &instance;
                    candidate.element = element;
                    candidate.part = part;
                    candidate.distance = distance;
                }
            }
        }
    }
    candidate.kind = instance.GetPickKind();
    const tbPickResult& current = root->GetPickResult();
    if (current.hit == 1 && (candidate.hit == 0 || candidate.distance > current.distance)) {
        return;
    }
    root->SetPickResult(candidate);
}

}  // namespace Tamber::Mesh
