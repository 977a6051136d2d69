#pragma once

#include <cstdint>

#include "platform/math/Types.h"

namespace Tamber {

class tbIInstance;
class tbIElement;

// The pick segment: start and end in world space.
struct tbPickRay {
    platform::math::Vec3 start;
    platform::math::Vec3 end;
};

// What the entity that answers a pick leaves in the root. A value-initialised
// record is the cleared one.
struct tbPickResult {
    // 0 nothing hit, 1 hit, 2 the terrain's answer for a segment outside it.
    std::int32_t hit = 0;
    platform::math::Vec3 point;
    platform::math::Vec3 normal;
    // The pick kind of the instance hit (see the pick filter).
    std::int32_t kind = 0;
    // The mesh (or other entity) that answered, through its own interface.
    void* entity = nullptr;
    tbIInstance* instance = nullptr;
    tbIElement* element = nullptr;
    // The element's index modulo its mesh data's part count.
    std::int32_t part = 0;
    float distance = 0.0f;
};

// The pick filter that lets every kind answer.
inline constexpr int kPickAnyKind = 3;

}  // namespace Tamber
