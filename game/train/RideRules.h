#pragma once

#include <optional>
#include <span>

#include "platform/math/Types.h"

namespace Tamber {

struct tbTrackPiece;

// Miles per hour to feet per second.
inline constexpr float kMphToFeetPerSecond = 1.4666667f;

// Where the train stands on the built track when its speed is ruled.
struct tbRideSituation {
    // The built track in riding order.
    std::span<tbTrackPiece* const> pieces;
    // The pieces under the front of the train and under its last car.
    int index = 0;
    int lastCarIndex = 0;
    // The front's distance into its piece's spline.
    float distance = 0.0f;
    // The piece the station brake acts on.
    int stationIndex = 0;
    // In the "Kids" level the brake starts later.
    bool kidsLevel = false;
    bool editor = false;
    bool freeRide = false;
    // The launch boost's reference (the level's par speed) and the run's top speed so far.
    float parSpeed = 0.0f;
    float topSpeed = 0.0f;
};

// The station brake: on the station piece, short of where the train stops,
// the speed falls by 4 a frame step down to 3. True in `braking` when it acts.
float ApplyStationBrake(float speed, float frameScale, const tbRideSituation& at, bool& braking);
// The rules of the piece under the front (index above 0): brakes,
// accelerators, day-night sections.
float ApplyPieceRules(float speed, float frameScale, const tbRideSituation& at);
// The park's light over a day-night section: the water plane raised, its
// reflection's bump stronger, its refraction off and the sky left out of
// its reflection while night falls inside the section; all back on its
// last piece.
struct tbParkLight {
    float waterHeight = 30.0f;
    float reflectionBumpScale = 0.025f;
    int refractionOn = 1;
    bool skyReflected = true;

    bool operator==(const tbParkLight&) const = default;
};
// What the front's place asks of the light: night on a day-night piece
// past the section's first that does not end it, once the front is into
// it; day on the piece that ends the section; nothing elsewhere.
std::optional<tbParkLight> DayNightLightAt(const tbRideSituation& at);

// The lift pieces pull the train at 30 at least.
float ApplyLift(float speed, const tbRideSituation& at);
// The front or the last car is on a lift piece.
bool IsOnLift(const tbRideSituation& at);
// On the first pieces the train gains 2 a frame step until its top speed
// reaches the reference.
float ApplyLaunchBoost(float speed, float frameScale, const tbRideSituation& at);
// The style the player lays track in while flying: brake 4 slows to 20,
// accelerator 2 speeds up to 150.
float ApplyBuildingStyle(float speed, float frameScale, int trackStyle);

// The run's three G values from the first car's move over one frame.
struct tbGForces {
    float vertical = 0.0f;
    float lateral = 0.0f;
    float acceleration = 0.0f;
};
// The car went from the pose (`previousPosition`, `previousDirection`,
// `previousUp`) to `position`, where it faces `direction` with `up`, at
// `speed` (mph) after `previousSpeed`; `gravity` is the root's.
tbGForces ComputeGForces(const platform::math::Vec3& previousPosition,
                         const platform::math::Vec3& previousDirection,
                         const platform::math::Vec3& previousUp, const platform::math::Vec3& position,
                         const platform::math::Vec3& direction, const platform::math::Vec3& up, float speed,
                         float previousSpeed, float gravity);

// What the score is multiplied by at the results: up to 4 for time left of
// the limit, 1 with none left.
float TimeBonus(float timeLimit, float rideTime);

}  // namespace Tamber
