/*
 * Passes the spline itself as path to the free placement function.
 */
#include "engine/spline/Distribution/EntityDistribution.h"
#include "engine/spline/Spline/Spline.h"

namespace Tamber {

int tbSpline::DistributeEntities(const tbDistributeEntityDesc& desc, std::vector<tbINode*>& entities) {
    // Unqualified, the name would find this two-argument member and fail to compile.
    return ::Tamber::DistributeEntities(*this, desc, entities);
}

}  // namespace Tamber
