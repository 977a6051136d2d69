#include "engine/mesh/MeshData/BuiltMeshData.h"

#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

void Grow(pm::Box& box, const pm::Vec3& point) {
    box.min = pm::Minimize(box.min, point);
    box.max = pm::Maximize(box.max, point);
}

}  // namespace

void BoundPart(tbBuiltMeshPart& part, pm::Box& whole) {
    // Both boxes grow in locals: through the part they would be stored and
    // read back at every vertex.
    pm::Box box = kEmptyMeshBox;
    pm::Box all = whole;
    for (const tbStaticMeshVertex& vertex : part.vertices) {
        const pm::Vec3 position{vertex.position.x, vertex.position.y, vertex.position.z};
        Grow(box, position);
        Grow(all, position);
    }
    part.box = box;
    whole = all;
}

}  // namespace Tamber::Mesh
