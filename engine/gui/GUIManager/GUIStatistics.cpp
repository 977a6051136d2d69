/*
 * Clears the GUI counters and draws them as a column of debug text, one labelled line per counter.
 */
#include "engine/gui/GUIManager/GUIStatistics.h"

#include <fmt/xchar.h>

#include "engine/core/DebugText/DebugText.h"

namespace Tamber::GUI {

int tbGUIManager::tbGUIStatistics::Reset() {
    picturesRendered = 0;
    pictureInstancesRendered = 0;
    pictureRenderCalls = 0;
    pictureTrianglesRendered = 0;
    pictureRaysCollided = 0;
    pictureRayTriangleTests = 0;
    return 1;
}

// Reads the counters without changing them, so it has to run before Reset to show what was
// gathered.
int tbGUIManager::tbGUIStatistics::Print() {
    struct Line {
        const wchar_t* text;
        std::int32_t value;
    };
    // Each text needs its single {} because fmt::runtime skips the compile-time check of the
    // format.
    const Line lines[] = {
        {L"Pictures Total: {}", pictures},
        {L"Picture Instances Total: {}", pictureInstances},
        {L"Pictures Rendered : {}", picturesRendered},
        {L"Picture Instances Rendered: {}", pictureInstancesRendered},
        {L"Picture Render Calls: {}", pictureRenderCalls},
        {L"Picture Triangles Rendered: {}", pictureTrianglesRendered},
        {L"Picture Rays Collided: {}", pictureRaysCollided},
        {L"Picture Intersect Ray Triangle Tests: {}", pictureRayTriangleTests},
    };
    DrawDebugText(L"******************** GUI Statistics ********************", 50);
    // Lines are 20 apart, so the eight of them run from 260 to 400.
    int y = 260;
    for (const Line& line : lines) {
        DrawDebugText(fmt::format(fmt::runtime(line.text), line.value), y);
        y += 20;
    }
    return 1;
}

}  // namespace Tamber::GUI
