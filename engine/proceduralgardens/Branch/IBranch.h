#pragma once

#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber::ProceduralGardens {

// A placeable tree: its wood and (with a leaf material) its leaves at three
// levels of detail, drawn for the instances the quad tree finds visible.
class tbIBranch : public tbIMesh {};

}  // namespace Tamber::ProceduralGardens
