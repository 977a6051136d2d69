#pragma once

namespace Tamber::ProceduralGardens {

// Calls `visit(index)` for the samples of a member whose ring frames the
// device reads: from 0 in strides of `step` over `count` samples, the last
// stride shortened to land on the last sample. Returns how many were
// visited.
template <class Visit>
int ForEachFrameSample(int count, int step, Visit visit) {
    const int last = count - 1;
    int visited = 0;
    for (int index = 0; index < count;) {
        visit(index);
        ++visited;
        int stride = step < 1 ? 1 : step;
        if (index + stride > last && index != last) {
            stride = last - index;
        }
        index += stride;
    }
    return visited;
}

}  // namespace Tamber::ProceduralGardens
