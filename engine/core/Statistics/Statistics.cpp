/*
 * Prints a heading-only page by drawing its text at y 50.
 */
#include "engine/core/DebugText/DebugText.h"
#include "engine/core/Statistics/IStatistics.h"

namespace Tamber {

int tbHeadingStatistics::Print() {
    DrawDebugText(m_Heading, 50);
    return 1;
}

}  // namespace Tamber
