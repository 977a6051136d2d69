#pragma once

#include "platform/math/Types.h"

namespace Tamber {
class tbIEntity;
}
namespace Tamber::Material {
class tbTexturePlatform;
}

namespace Tamber::Mesh {

// Renders `tree` from `views` directions around the vertical axis into the
// slices of a volume texture of its own, of the width and height `texture`
// loaded (the imposter size) and `views` slices deep, and gives that volume
// to `texture`. Frame j looks at the tree from the angle 2 pi - 2 pi j /
// views, through an orthographic "Imposter Camera" as wide as 0.75 times the
// tree's largest horizontal extent and as high as its height; pixels the
// tree does not cover are transparent black. `size` grows to the largest
// horizontal extent (times 0.75) and height the sweep sees.
//
// The tree draws through its instance "Imposter Instance" (at the origin,
// scaled by the tree's name: 2 for "SmallTree", "MediumTree" and
// "PurpleTree", 1.5 for "MediumTree2", (1.5, 1.8, 1.5) for "PerimeterTree"),
// the mesh manager's passes and the vegetation's, with the imposter pass
// flag set. The active camera, the light direction, the render target,
// depth surface and viewport are as they were afterwards, and the instance
// is gone on every path.
//
// With WHIRLCREST_DEBUG_DUMPS=1 the volume is also saved as
// "ImposterTest_<n>.dds" (n counting the imposters made, from 1) in
// SaveFolder()/debug.
//
// Returns 1; 1 without touching anything for `views` 0 or less (the texture
// stays empty); 0, the texture left as it was, when the texture has no size,
// the tree covers nothing or the device refuses the targets.
int RenderImposters(Material::tbTexturePlatform& texture, tbIEntity& tree, int views,
                    platform::math::Vec2& size);

}  // namespace Tamber::Mesh
