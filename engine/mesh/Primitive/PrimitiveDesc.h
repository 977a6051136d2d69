#pragma once

#include <string>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveDescs.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIEventManager;

// Asks for a "tbPrimitive": its name, the frame of the whole primitive
// (position; yaw, pitch and roll), its own copies of the part descriptions
// in order (the shape and level records they point to are not copied and
// must outlive the primitive) and the event manager whose pick pass finds
// the ground (may be null; it must outlive the primitive).
struct tbDescPrimitive : tbDesc<tbDescPrimitive> {
    tbDescPrimitive(std::wstring name, const platform::math::Vec3& position,
                    const platform::math::Vec3& rotation,
                    const std::vector<const Mesh::tbPrimitiveDesc*>& descs, tbIEventManager* groundEvents);
    tbDescPrimitive(std::wstring name, const platform::math::Vec3& position,
                    const platform::math::Vec3& rotation, const Mesh::tbPrimitiveDesc& desc,
                    tbIEventManager* groundEvents);

    platform::math::Vec3 position;
    platform::math::Vec3 rotation;
    std::vector<Mesh::tbPrimitiveDesc> descs;
    tbIEventManager* groundEvents = nullptr;
};

}  // namespace Tamber
