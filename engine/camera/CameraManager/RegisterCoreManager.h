#pragma once

namespace Tamber::Camera {

// Hands the camera manager to the root as its core camera manager: the root
// initialises, unloads, resets and shuts it down in its core order and
// subscribes its Update to the root's update Events::kUpdate. Call it
// before TamberInitDirectX, on the root that will be initialised.
void RegisterCoreManager();

}  // namespace Tamber::Camera
