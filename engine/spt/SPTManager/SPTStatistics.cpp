/*
 * Prints and zeroes the shared spatial-partition counters. Print walks a constant table that pairs
 * each counter with its height and text, so a further counter needs a table row and no new code.
 */
#include <fmt/xchar.h>

#include <string>
#include <utility>

#include "engine/core/DebugText/DebugText.h"
#include "engine/spt/SPTManager/SPTManager.h"

namespace Tamber::SPT {
namespace {

struct PageLine {
    int y;
    // A member pointer, so the table can be constant and still serve whichever counters object the
    // page holds.
    std::int32_t tbSPTCounters::*counter;
    const wchar_t* format;
};

constexpr PageLine kLines[] = {
    {.y = 100, .counter = &tbSPTCounters::treesCulled, .format = L"QuadTrees Culled: {}"},
    {.y = 120, .counter = &tbSPTCounters::cellsCulled, .format = L"QuadTree Cells Culled: {}"},
    {.y = 140, .counter = &tbSPTCounters::nodesCulled, .format = L"QuadTree Nodes Culled: {}"},
    {.y = 160, .counter = &tbSPTCounters::nodesRendered, .format = L"QuadTree Nodes Rendered: {}"},
    {.y = 180, .counter = &tbSPTCounters::raysCollided, .format = L"iQuadTree Rays Collided: {}"},
    {.y = 200,
     .counter = &tbSPTCounters::rayBoxTests,
     .format = L"QuadTree Intersect Ray BoundingBox Tests: {}"},
    {.y = 220, .counter = &tbSPTCounters::nodesCollided, .format = L"QuadTree Nodes Collided: {}"},
};

}  // namespace

tbSPTManager::tbSPTStatistics::tbSPTStatistics(std::shared_ptr<tbSPTCounters> counters)
    : m_Counters(std::move(counters)) {}

// Writes zeros into the shared object and keeps the pointer, so trees holding the same counters go
// on counting into what the page prints.
int tbSPTManager::tbSPTStatistics::Reset() {
    *m_Counters = {};
    return 1;
}

int tbSPTManager::tbSPTStatistics::Print() {
    DrawDebugText(L"******************** SPT Statistics ********************", 50);
    for (const PageLine& line : kLines) {
        // Every line fits the 200 characters the page allows.
        DrawDebugText(fmt::format(fmt::runtime(line.format), (*m_Counters).*line.counter), line.y);
    }
    return 1;
}

}  // namespace Tamber::SPT
