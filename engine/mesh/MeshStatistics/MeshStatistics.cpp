/*
 * Draws a page of mesh counters as debug text and clears the per-frame ones. Labels and counters
 * meet in PrintBlock, which pairs them by position and returns the y below its last line, so that
 * Print can stack the blocks. The primitive block is neither printed nor cleared here.
 */
#include "engine/mesh/MeshStatistics/MeshStatistics.h"

#include <string>

#include <fmt/xchar.h>

#include "engine/core/DebugText/DebugText.h"

namespace Tamber::Mesh {
namespace {

// The eight lines of one kind's block, in print order.
struct BlockLines {
    // Each string takes one value, and its place must match the values array in PrintBlock; moving
    // a line in one without the other puts a number under the wrong label.
    const wchar_t* lines[8];
};

constexpr BlockLines kStaticLines = {{L"Static Meshs Total: {}", L"Static Mesh Instances Total: {}",
                                      L"Static Meshs Rendered : {}", L"Static Mesh Instances Rendered: {}",
                                      L"Static Mesh Render Calls: {}", L"Static Mesh Triangles Rendered: {}",
                                      L"Static Mesh Rays Collided: {}",
                                      L"Static Mesh Intersect Ray Triangle Tests: {}"}};
constexpr BlockLines kBillboardLines = {
    {L"Billboards Total: {}", L"Billboard Instances Total: {}", L"Billboards Rendered : {}",
     L"Billboard Instances Rendered: {}", L"Billboard Render Calls: {}", L"Billboard Triangles Rendered: {}",
     L"Billboard Rays Collided: {}", L"Billboard Intersect Ray Triangle Tests: {}"}};
constexpr BlockLines kLoftLines = {{L"Lofts Total: {}", L"Loft Instances Total: {}", L"Lofts Rendered : {}",
                                    L"Loft Instances Rendered: {}", L"Loft Render Calls: {}",
                                    L"Loft Triangles Rendered: {}", L"Loft Rays Collided: {}",
                                    L"Loft Intersect Ray Triangle Tests: {}"}};
constexpr BlockLines kBonesLines = {{L"Bones Total: {}", L"Bones Instances Total: {}", L"Bones Rendered : {}",
                                     L"Bones Instances Rendered: {}", L"Bones Render Calls: {}",
                                     L"Bones Triangles Rendered: {}", L"Bones Rays Collided: {}",
                                     L"Bones Intersect Ray Triangle Tests: {}"}};

// Leaves total, instancesTotal and lod as they are; Reset clears lod itself, for the loft block.
void ClearFrameCounters(tbMeshStatistics::tbBlock& block) {
    block.rendered = 0;
    block.instancesRendered = 0;
    block.renderCalls = 0;
    block.trianglesRendered = 0;
    block.rays = 0;
    block.rayTriangleTests = 0;
}

// Returns the y for whatever comes next: eight lines of 20 make 160, so a block started at 100
// returns 260.
int PrintBlock(const BlockLines& text, const tbMeshStatistics::tbBlock& block, int y) {
    const std::int32_t values[8] = {
        block.total,       block.instancesTotal,    block.rendered, block.instancesRendered,
        block.renderCalls, block.trianglesRendered, block.rays,     block.rayTriangleTests};
    for (int line = 0; line < 8; ++line) {
        // fmt checks format strings at compile time, and this one is picked at run time, so it has
        // to be wrapped in fmt::runtime.
        DrawDebugText(fmt::format(fmt::runtime(text.lines[line]), values[line]), y);
        y += 20;
    }
    return y;
}

}  // namespace

int tbMeshStatistics::Reset() {
    ClearFrameCounters(m_Blocks[kStatic]);
    ClearFrameCounters(m_Blocks[kBillboard]);
    ClearFrameCounters(m_Blocks[kLoft]);
    ClearFrameCounters(m_Blocks[kBones]);
    m_Blocks[kLoft].lod = {};
    return 1;
}

int tbMeshStatistics::Print() {
    DrawDebugText(L"******************** Mesh Statistics ********************", 50);
    int y = PrintBlock(kStaticLines, m_Blocks[kStatic], 100);
    y = PrintBlock(kBillboardLines, m_Blocks[kBillboard], y);
    y = PrintBlock(kLoftLines, m_Blocks[kLoft], y);
    const auto& lod = m_Blocks[kLoft].lod;
    // lod[0] is shown as level 1. The line goes at the y returned by the loft block, 580.
    DrawDebugText(fmt::format(L"LOD Count: 1 = {}, 2 = {}, 3 = {}, 4 = {}", lod[0], lod[1], lod[2], lod[3]),
                  y);
    // The level line did not move y on, so 20 is added here and the bones block starts at 600.
    PrintBlock(kBonesLines, m_Blocks[kBones], y + 20);
    return 1;
}

}  // namespace Tamber::Mesh
