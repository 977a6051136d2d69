#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIEventManager;
struct tbProjectModel;
}  // namespace Tamber

namespace Tamber::Mesh {

// A shape of a primitive part; its dynamic type names the shape.
class tbPrimitiveDataDesc {
public:
    virtual ~tbPrimitiveDataDesc() = default;
};

// A cylinder between two end rings. A new record is all zero. The geometry
// builder writes `startPoint` and `endPoint` back into the record, so
// descriptions hold it by reference and its owner keeps it alive, at one
// address, for as long as a primitive built from it exists.
class tbCylinderDesc : public tbPrimitiveDataDesc {
public:
    // How one end meets another cylinder of the same part.
    enum Join : std::int32_t {
        kFree = 0,
        // The end ring lies in the plane halfway between the two directions.
        kMitre = 1,
        // The end lies on the other cylinder's axis as the build placed it
        // (its end points are read); a part resting on a later cylinder is
        // built twice.
        kAttach = 2,
    };

    float radius = 0.0f;
    // Distance between the nominal end rings, centre -/+ direction x length / 2.
    float length = 0.0f;
    // Vertices per ring.
    std::int32_t segments = 0;
    platform::math::Vec3 centre;
    // Unit vector from the start end to the far end.
    platform::math::Vec3 direction;
    // 1: the far end is where a ray along `direction` meets the ground.
    std::uint8_t extendToHit = 0;
    std::int32_t startJoin = kFree;
    std::int32_t endJoin = kFree;
    // Index of the other cylinder in the part's shape list; -1 none.
    std::int32_t startJoinIndex = 0;
    std::int32_t endJoinIndex = 0;
    // Written by the build: the world positions of the end centres.
    platform::math::Vec3 startPoint;
    platform::math::Vec3 endPoint;
};

// One level of detail: the camera distance from which it is used (0 for the
// first) and the fraction of a part's triangles it keeps. The cylinder build
// makes every level whole, so only a detail of 1.0 builds.
class tbPrimitiveLODDesc {
public:
    tbPrimitiveLODDesc(std::wstring name, float distance, float detail)
        : name(std::move(name)), distance(distance), detail(detail) {}
    virtual ~tbPrimitiveLODDesc() = default;
    tbPrimitiveLODDesc(const tbPrimitiveLODDesc&) = default;
    tbPrimitiveLODDesc& operator=(const tbPrimitiveLODDesc&) = default;

    std::wstring name;
    float distance = 0.0f;
    float detail = 1.0f;
};

// One part of a primitive. Copying copies the name, the material name, the
// texture mode and the two lists of pointers: the shape and level records are
// never copied or deleted by the engine.
class tbPrimitiveDesc {
public:
    // Texture coordinates of the generated vertices.
    enum UvMode : std::int32_t {
        // u around the ring 0 to 1, v 0 at the start ring and 1 at the far one.
        kAroundAndAlong = 1,
        // As 1 with v running to the cylinder's length; any other value maps
        // the world position's x and z.
        kAroundAndLength = 2,
    };

    tbPrimitiveDesc(std::wstring name, std::vector<tbPrimitiveDataDesc*> shapes,
                    std::vector<const tbPrimitiveLODDesc*> lods, std::wstring material, std::int32_t uvMode)
        : name(std::move(name)),
          shapes(std::move(shapes)),
          lods(std::move(lods)),
          material(std::move(material)),
          uvMode(uvMode) {}
    virtual ~tbPrimitiveDesc() = default;
    tbPrimitiveDesc(const tbPrimitiveDesc&) = default;
    tbPrimitiveDesc& operator=(const tbPrimitiveDesc&) = default;

    std::wstring name;
    // The part's kind is that of its first shape.
    std::vector<tbPrimitiveDataDesc*> shapes;
    // First level first.
    std::vector<const tbPrimitiveLODDesc*> lods;
    std::wstring material;
    std::int32_t uvMode = 0;
};

}  // namespace Tamber::Mesh

namespace Tamber {

// Asks for a "tbPrimitiveMeshData": the frame of the whole primitive (the
// frame at `position` facing the direction of `rotation`, yaw, pitch and
// roll), the descriptions of one group (pointers, not owned: the mesh data
// copies them while it is made), the event manager whose pick pass finds the
// ground (may be null) and a scene model (may be null). The event manager,
// the model and the shape records must outlive the mesh data.
struct tbDescPrimitiveMeshData : tbDesc<tbDescPrimitiveMeshData> {
    tbDescPrimitiveMeshData(std::wstring name, const platform::math::Vec3& position,
                            const platform::math::Vec3& rotation,
                            std::vector<const Mesh::tbPrimitiveDesc*> descs, tbIEventManager* groundEvents,
                            const tbProjectModel* model)
        : tbDesc(std::move(name)),
          position(position),
          rotation(rotation),
          descs(std::move(descs)),
          groundEvents(groundEvents),
          model(model) {}

    platform::math::Vec3 position;
    platform::math::Vec3 rotation;
    std::vector<const Mesh::tbPrimitiveDesc*> descs;
    tbIEventManager* groundEvents = nullptr;
    const tbProjectModel* model = nullptr;
};

}  // namespace Tamber
