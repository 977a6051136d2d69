#include <algorithm>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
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

int tbStaticMesh::Pick(std::uintptr_t argument) {
    PickInstance(*reinterpret_cast<tbInstance*>(argument));
    return 1;
}

void tbStaticMesh::PickInstance(tbInstance& instance) {
    Tamber* root = Tamber::GetInstance();
    const pm::Vec3 start = root->GetPickRay().start;
    const pm::Vec3 end = root->GetPickRay().end;
    if (instance.GetEnabled() == 0) {
        return;
    }
    const int filter = root->GetPickFilter();
    if (filter != kPickAnyKind && filter != instance.GetPickKind()) {
        return;
    }
    tbMeshStatistics* statistics = tbMeshManager::Statistics();
    if (statistics != nullptr) {
        ++statistics->Block(tbMeshStatistics::kStatic).rays;
    }
    const float length = pm::Length(end - start);
    const pm::Vec3 direction = pm::Normalize(end - start);
    float best = kNoHit;
    tbPickResult local;

    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        tbGroup* group = instance.GetGroup(static_cast<int>(g));
        const std::vector<tbIStaticMeshData*>& levels = m_Groups[g]->GetLevels();
        if (group == nullptr || levels.empty()) {
            continue;
        }
        // Picking reads a coarser level than drawing.
        const tbIStaticMeshData* data = levels[std::max(static_cast<int>(levels.size()) - 2, 0)];
        const int parts = data->GetPartCount();
        if (parts == 0) {
            continue;
        }
        for (int e = 0; e < group->GetElementCount(); ++e) {
            tbElement* element = group->GetElement(e);
            const float height = element->GetWorldPosition().y;
            if (element->GetEnabled() == 0 || height == kHiddenHeight || height == kUnpickableHeight) {
                continue;
            }
            const int part = e % parts;
            const tbStaticMeshVertex* vertices = data->GetPartVertices(part);
            const std::uint16_t* indices = data->GetPartIndices(part);
            // A part that kept no geometry has nothing to pick against.
            if (vertices == nullptr || indices == nullptr) {
                continue;
            }
            const pm::Matrix& world = element->GetWorldMatrix();
            const int triangles = data->GetPartTriangleCount(part, 0);
            for (int t = 0; t < triangles; ++t) {
                const pm::Vec3 a = pm::TransformCoord(Position(vertices[indices[3 * t]]), world);
                const pm::Vec3 b = pm::TransformCoord(Position(vertices[indices[3 * t + 1]]), world);
                const pm::Vec3 c = pm::TransformCoord(Position(vertices[indices[3 * t + 2]]), world);
                if (statistics != nullptr) {
                    ++statistics->Block(tbMeshStatistics::kStatic).rayTriangleTests;
                }
                float u = 0.0f;
                float v = 0.0f;
                float t0 = 0.0f;
                if (!pm::IntersectTri(a, b, c, start, direction, u, v, t0)) {
                    continue;
                }
                const pm::Vec3 normal = pm::Normalize(pm::Cross(pm::Normalize(b - a), pm::Normalize(c - a)));
                if (pm::Dot(normal, direction) < 0.0f && t0 <= length && t0 < best) {
                    best = t0;
                    local.hit = 1;
                    local.point = a + (b - a) * u + (c - a) * v;
                    local.normal = normal;
                    local.entity = static_cast<tbIStaticMesh*>(this);
                    local.instance = &instance;
                    local.element = element;
                    local.part = part;
                    local.distance = t0;
                }
            }
        }
    }
    local.kind = instance.GetPickKind();
    tbPickResult& current = root->GetPickResult();
    if (current.hit != 0) {
        if (local.hit != 0 && local.distance <= current.distance) {
            current = local;
        }
    } else {
        current = local;
    }
}

}  // namespace Tamber::Mesh
