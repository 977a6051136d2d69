/*
 * Fills the description from which a primitive is built, either from a list of part descriptions
 * or from a single one.
 */
#include "engine/mesh/Primitive/PrimitiveDesc.h"

#include <utility>

namespace Tamber {

tbDescPrimitive::tbDescPrimitive(std::wstring name, const platform::math::Vec3& position,
                                 const platform::math::Vec3& rotation,
                                 const std::vector<const Mesh::tbPrimitiveDesc*>& source,
                                 tbIEventManager* groundEvents)
    : tbDesc(std::move(name)), position(position), rotation(rotation), groundEvents(groundEvents) {
    // Reserves for the full list, though null entries are skipped below.
    descs.reserve(source.size());
    for (const Mesh::tbPrimitiveDesc* desc : source) {
        // A null entry is dropped and leaves no gap, so the parts after it move down: {a, null, b}
        // gives descs {a, b}, with b at index 1.
        if (desc != nullptr) {
            descs.push_back(*desc);
        }
    }
}

tbDescPrimitive::tbDescPrimitive(std::wstring name, const platform::math::Vec3& position,
                                 const platform::math::Vec3& rotation, const Mesh::tbPrimitiveDesc& desc,
                                 tbIEventManager* groundEvents)
    : tbDesc(std::move(name)),
      position(position),
      rotation(rotation),
      descs{desc},
      groundEvents(groundEvents) {}

}  // namespace Tamber
