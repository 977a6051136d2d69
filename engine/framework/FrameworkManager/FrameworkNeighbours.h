#pragma once

#include <functional>

namespace Tamber::Framework {

// What the frame render and the device callbacks call in other managers.
// The application fills these from the managers it has (an unset one is a
// manager not built yet and is skipped), and tests install recorders.
struct tbFrameworkNeighbours {
    // The light manager's HDR object: the scene's begin and its
    // post-processing into the back buffer.
    std::function<int()> hdrBeginScene;
    std::function<int()> hdrRender;
    // Device objects that follow a device change.
    std::function<int()> hdrCreateDeviceObjects;
    std::function<int()> hdrReleaseDeviceObjects;
    std::function<int()> createShadowTargets;
    std::function<int()> releaseShadowTargets;
    // The passes that run again before the second stereo eye.
    std::function<int()> sptUpdate;
    std::function<int()> waterUpdate;
    // The GUI's overlay after the scene (once per eye, also without stereo).
    std::function<int()> guiPostRender;
};

void SetFrameworkNeighbours(tbFrameworkNeighbours neighbours);

// Calls a neighbour when it is there.
inline void CallNeighbour(const std::function<int()>& neighbour) {
    if (neighbour) {
        neighbour();
    }
}
const tbFrameworkNeighbours& GetFrameworkNeighbours();

}  // namespace Tamber::Framework
