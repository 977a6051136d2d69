/*
 * Keeps an ordered list of splines with their numbers. Each entry is allocated separately, so a
 * pointer from GetSplineGroup stays valid when a later AddSpline makes the vector grow.
 */
#include "engine/spline/SplineSet/SplineSet.h"

#include <cstddef>

#include "engine/core/Node/RequireDesc.h"

namespace Tamber {

tbSplineSet::tbSplineSet(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescSplineSet>(desc, L"SplineSet constructor error")) {}

tbSplineSet::~tbSplineSet() {
    Fire(Events::kShutdown);
}

int tbSplineSet::AddSpline(tbISpline* spline, float value) {
    m_Groups.push_back(std::make_unique<tbSplineGroup>(spline, value));
    return 1;
}

tbISplineGroup* tbSplineSet::GetSplineGroup(int index) const {
    return m_Groups[static_cast<std::size_t>(index)].get();
}

}  // namespace Tamber
