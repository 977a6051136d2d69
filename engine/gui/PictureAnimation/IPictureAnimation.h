#pragma once

#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber::GUI {

// A list of frame texture file names whose instances are placed on one
// picture shared by every picture animation, "PictureAnimations" (drawn with
// the material "PictureAnimations Material" when one exists). Every tbIMesh
// operation but CreateInstance passes to that picture, so it sees the
// instances of every picture animation.
class tbIPictureAnimation : public tbIMesh {};

}  // namespace Tamber::GUI
