#pragma once

#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber::GUI {

// A screen-space textured quad with any number of instances, each holding
// elements of one quad. Instance positions and scales are given in the GUI's
// design space of 1280 x 1024 units (origin top left, y down) and kept in
// back-buffer pixels. An instance that receives Events::kRender only queues
// itself; the picture draws its queue in the GUI manager's pass after the
// scene, once for each stereo eye.
class tbIPicture : public tbIMesh {};

}  // namespace Tamber::GUI
