#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Process/Process.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveDescs.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Math.h"

namespace primitive_test {

namespace pm = platform::math;
using Tamber::Mesh::tbCylinderDesc;
using Tamber::Mesh::tbPrimitiveDataDesc;
using Tamber::Mesh::tbPrimitiveDesc;
using Tamber::Mesh::tbPrimitiveLODDesc;

// The shape and level records primitives point to, owned by the test as the
// game owns its support records.
struct PrimitiveRecords {
    std::vector<std::unique_ptr<tbPrimitiveDataDesc>> shapes;
    std::vector<std::unique_ptr<tbPrimitiveLODDesc>> levels;

    // A free cylinder from `from` to `to`.
    tbCylinderDesc* Cylinder(const pm::Vec3& from, const pm::Vec3& to, float radius = 0.5f,
                             int segments = 8) {
        auto cylinder = std::make_unique<tbCylinderDesc>();
        cylinder->radius = radius;
        cylinder->length = pm::Length(to - from);
        cylinder->segments = segments;
        cylinder->centre = (from + to) * 0.5f;
        cylinder->direction = pm::Normalize(to - from);
        cylinder->startJoinIndex = -1;
        cylinder->endJoinIndex = -1;
        tbCylinderDesc* made = cylinder.get();
        shapes.push_back(std::move(cylinder));
        return made;
    }
    const tbPrimitiveLODDesc* Level(float distance, float detail = 1.0f) {
        levels.push_back(std::make_unique<tbPrimitiveLODDesc>(L"Level " + std::to_wstring(levels.size()),
                                                              distance, detail));
        return levels.back().get();
    }
    // Texture mode 2, one level at 0 of detail 1 unless given.
    tbPrimitiveDesc Desc(const std::wstring& name, std::vector<tbPrimitiveDataDesc*> parts,
                         const std::wstring& material = L"White",
                         std::vector<const tbPrimitiveLODDesc*> lods = {}, int uvMode = 2) {
        if (lods.empty()) {
            lods.push_back(Level(0.0f));
        }
        return tbPrimitiveDesc(name, std::move(parts), std::move(lods), material, uvMode);
    }
};

inline pm::Vec3 PositionOf(const Tamber::Mesh::tbStaticMeshVertex& vertex) {
    return {vertex.position.x, vertex.position.y, vertex.position.z};
}

// A ground of pick kind 1: a horizontal plane at `height` that answers the
// pick pass (Events::kPick) of its event manager as a terrain would, for
// segments that cross it going down.
class FlatGround : public Tamber::tbProcess {
public:
    FlatGround(Tamber::tbIEventManager& events, float height) : m_Height(height) {
        events.Subscribe(Tamber::Events::kPick, Tamber::MakeDelegate(this, &FlatGround::Pick), this);
        events.Fire(Tamber::Events::kApplyQueued);
    }
    int Pick(std::uintptr_t) {
        Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        ++picks;
        lastFilter = root->GetPickFilter();
        const pm::Vec3 start = root->GetPickRay().start;
        const pm::Vec3 end = root->GetPickRay().end;
        lastStart = start;
        lastEnd = end;
        if (lastFilter != 1 || start.y < m_Height || end.y > m_Height) {
            return 1;
        }
        const float t = (start.y - m_Height) / (start.y - end.y);
        Tamber::tbPickResult result;
        result.hit = 1;
        result.point = start + (end - start) * t;
        result.normal = {0.0f, 1.0f, 0.0f};
        result.kind = 1;
        result.distance = pm::Length(end - start) * t;
        root->SetPickResult(result);
        return 1;
    }

    int picks = 0;
    int lastFilter = 0;
    pm::Vec3 lastStart;
    pm::Vec3 lastEnd;

private:
    float m_Height;
};

}  // namespace primitive_test
