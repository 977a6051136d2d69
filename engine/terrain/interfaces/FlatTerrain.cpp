/*
 * Answers picks on flat ground by finding where the segment crosses y = 0.
 */
#include "engine/terrain/interfaces/ITerrain.h"

namespace Tamber::Terrain {

tbPickResult& tbFlatTerrain::IntersectRay(tbPickResult& result, const tbPickRay& segment) {
    result = tbPickResult{};
    const platform::math::Vec3& start = segment.start;
    const platform::math::Vec3& end = segment.end;
    const bool reachesGround = (start.y >= 0.0f && end.y <= 0.0f) || (start.y <= 0.0f && end.y >= 0.0f);
    if (!reachesGround) {
        return result;
    }
    // A segment lying in the ground meets it at its start.
    const float drop = start.y - end.y;
    // After the test above, a zero drop means both ends are at 0, where dividing would give 0 / 0.
    // From 10 to -30, along is 10 / 40 = 0.25.
    const float along = drop == 0.0f ? 0.0f : start.y / drop;
    result.hit = 1;
    result.point = {start.x + along * (end.x - start.x), 0.0f, start.z + along * (end.z - start.z)};
    result.normal = {0.0f, 1.0f, 0.0f};
    return result;
}

}  // namespace Tamber::Terrain
