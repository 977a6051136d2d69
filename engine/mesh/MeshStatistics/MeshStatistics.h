#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::Mesh {

// The mesh manager's statistics page: one block of counters per mesh kind.
// The manager's kinds keep the totals as meshes and instances come and go;
// draw and pick code count per frame.
class tbMeshStatistics : public tbIStatistics {
public:
    enum Kind { kStatic, kBillboard, kLoft, kPrimitive, kBones, kKindCount };

    struct tbBlock {
        std::int32_t total = 0;
        std::int32_t instancesTotal = 0;
        std::int32_t rendered = 0;
        std::int32_t instancesRendered = 0;
        std::int32_t renderCalls = 0;
        std::int32_t trianglesRendered = 0;
        std::int32_t rays = 0;
        std::int32_t rayTriangleTests = 0;
        std::array<std::int32_t, 4> lod = {};
    };

    // Zeroes the six per-frame counters of the static, billboard, loft and
    // bones blocks and the loft block's level counters; the totals and the
    // primitive block stay. Returns 1.
    int Reset() override;
    // Draws the heading at y 50 and 33 lines from y 100, 20 apart. Returns 1.
    int Print() override;

    tbBlock& Block(Kind kind) { return m_Blocks[kind]; }
    const tbBlock& Block(Kind kind) const { return m_Blocks[kind]; }

private:
    std::array<tbBlock, kKindCount> m_Blocks;
};

}  // namespace Tamber::Mesh
