#pragma once

#include <span>
#include <string>

#include "engine/mesh/Loft/LoftDescs.h"

namespace Tamber {
class tbISpline;
}

namespace Tamber::Mesh {

// Why the sweep cannot build the descriptions of one loft group along
// `path` into buffers of `copies` copies addressed by 16-bit indices: every
// description needs at least one cross section, all cross sections of a
// description profiles of at least two nodes with the first one's node count
// and per-node step counts (the sweep reads the next profile with the
// current one's indices), every description the same number (at least one)
// of levels with positive step factors, and copies x vertices at most 65536.
// The answer is a phrase naming the description at fault, or empty when the
// descriptions are sound.
std::wstring FindLoftDescProblem(std::span<const tbLoftDesc* const> descs, const tbISpline& path, int copies);

}  // namespace Tamber::Mesh
