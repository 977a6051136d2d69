#pragma once

#include <cstdint>

#include "engine/input/Controller/ControllerVehicle.h"

namespace Tamber::Input {

// "tbControllerCar": drives its body like a car. The left stick's forward
// part is the throttle (reverse below 0), the right stick steers, harder
// the faster the car goes (all of it from 40 up); the camera rides along.
class tbControllerCar : public tbControllerVehicle {
public:
    // A null Desc, or one of another kind, is the fatal "Controller constructor error".
    explicit tbControllerCar(const tbIParameters* desc);

    // Nothing while disabled or without a body; else 0x100002 on its own
    // event manager, FollowCamera, then Drive.
    int Update(std::uintptr_t argument) override;

    // One step: throttle, the ground, steering, the body's turn, the
    // throttle's force and the drag.
    int Drive();
};

}  // namespace Tamber::Input
