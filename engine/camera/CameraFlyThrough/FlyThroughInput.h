#pragma once

#include <functional>

namespace Tamber::Camera {

// What the fly-through camera reads of the input manager's controller-state
// block 0: the second and third axis values (mouse look, each -1..1) and the
// two trigger values (non-zero while held).
struct tbFlyThroughInput {
    float secondAxis = 0.0f;
    float thirdAxis = 0.0f;
    float firstTrigger = 0.0f;
    float secondTrigger = 0.0f;
};

using tbFlyThroughInputSource = std::function<tbFlyThroughInput()>;

// Installs where fly-through cameras read their controls; the input manager
// installs itself here. An empty source (the default, while there is no input
// manager) reads all zero.
void SetFlyThroughInputSource(tbFlyThroughInputSource source);

// The current controls from the installed source.
tbFlyThroughInput ReadFlyThroughInput();

}  // namespace Tamber::Camera
