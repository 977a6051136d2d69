#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/mesh/PrimitiveMeshData/PrimitiveDescs.h"

namespace Tamber::Mesh {

// Most vertices per ring a cylinder may ask for.
inline constexpr int kMaxCylinderSegments = 1024;

// Why the cylinders of one part cannot be built, or empty when they can:
// every record present, 3 to kMaxCylinderSegments segments, join kinds 0 to
// 2, join indices -1 or another cylinder of the list (an attach join, kind 2,
// may rest on a later one: the build then runs twice so that it reads ends
// of the same build), every float finite (the end points included),
// a direction of non-zero length, and the part's 2 x segments per cylinder
// within what 16-bit indices reach. The answer is a phrase naming the
// cylinder by its index. Prebuilt track images pass each part's records here
// before anything of the image is kept.
std::wstring FindCylinderProblem(std::span<const tbCylinderDesc* const> cylinders);

// The same for the descriptions of one primitive group whose buffers hold
// `copies` copies of every part: a part whose first shape is a cylinder must
// hold only cylinders, each part's cylinders must pass FindCylinderProblem,
// and copies x the group's vertices must stay within the 16-bit index range.
// Parts whose first shape is no cylinder are not built and pass. The answer
// names the description at fault.
std::wstring FindPrimitiveDescProblem(std::span<const tbPrimitiveDesc* const> descs, int copies);

// The description's shapes as cylinders when its first shape is one (every
// shape then is read as a cylinder; a shape of another kind is null), else
// empty.
std::vector<const tbCylinderDesc*> CylindersOf(const tbPrimitiveDesc& desc);

}  // namespace Tamber::Mesh
