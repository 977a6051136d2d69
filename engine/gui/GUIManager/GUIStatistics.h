#pragma once

#include <cstdint>

#include "engine/core/Statistics/IStatistics.h"
#include "engine/gui/GUIManager/GUIManager.h"

namespace Tamber::GUI {

// The GUI's statistics page, "******************** GUI Statistics
// ********************". Reset clears the per-frame counters (from
// picturesRendered on); pictures and pictureInstances count what is alive.
class tbGUIManager::tbGUIStatistics : public tbIStatistics {
public:
    int Reset() override;
    int Print() override;

    std::int32_t pictures = 0;
    std::int32_t pictureInstances = 0;
    std::int32_t picturesRendered = 0;
    std::int32_t pictureInstancesRendered = 0;
    std::int32_t pictureRenderCalls = 0;
    std::int32_t pictureTrianglesRendered = 0;
    // Kept for a pick statistic; nothing raises them.
    std::int32_t pictureRaysCollided = 0;
    std::int32_t pictureRayTriangleTests = 0;
};

}  // namespace Tamber::GUI
