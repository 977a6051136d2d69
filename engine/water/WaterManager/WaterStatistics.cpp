/*
 * Prints a fixed heading as the water's page of the debug overlay.
 */
#include "engine/water/WaterManager/WaterStatistics.h"

#include "engine/core/DebugText/DebugText.h"

namespace Tamber::Water {

int tbWaterStatistics::Print() {
    DrawDebugText(L"******************** Water Statistics ********************", 50);
    return 1;
}

}  // namespace Tamber::Water
