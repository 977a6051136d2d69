/*
 * Draws only a fixed heading as debug text, gathers no figures and returns 1.
 */
#include "engine/project/ProjectManager/ProjectStatistics.h"

#include "engine/core/DebugText/DebugText.h"

namespace Tamber::Project {

int tbProjectStatistics::Print() {
    DrawDebugText(L"******************** Project Statistics ********************", 50);
    return 1;
}

}  // namespace Tamber::Project
