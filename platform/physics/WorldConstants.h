#pragma once

#include "platform/math/Types.h"

namespace platform::physics {

// The world's tuning, in the engine's axes (y up). One step is always
// `stepSeconds` of simulated time, whatever the frame time.
struct WorldConstants {
    math::Vec3 gravity;
    float cfm = 0.0f;
    float erp = 0.0f;
    int quickStepIterations = 0;
    bool autoDisable = false;  // bodies at rest fall asleep
    int autoDisableAverageSamples = 0;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float maxAngularSpeed = 0.0f;
    float contactMaxCorrectingVelocity = 0.0f;
    float contactSurfaceLayer = 0.0f;
    float stepSeconds = 0.0f;
};

inline constexpr WorldConstants kWorldConstants{
    .gravity = {0.0f, -9.8f, 0.0f},
    .cfm = 0.00001f,
    .erp = 0.8f,
    .quickStepIterations = 20,
    .autoDisable = true,
    .autoDisableAverageSamples = 10,
    .linearDamping = 0.00001f,
    .angularDamping = 0.005f,
    .maxAngularSpeed = 200.0f,
    .contactMaxCorrectingVelocity = 0.1f,
    .contactSurfaceLayer = 0.001f,
    .stepSeconds = 0.05f,
};

}  // namespace platform::physics
