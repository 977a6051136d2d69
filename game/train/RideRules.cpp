/*
 * Turns the train's speed and place on the track into a new speed, the light over day-night
 * sections, G values and a time bonus. The speed rules take a speed and return the changed one, so
 * the result of one can be fed into the next. Nothing is kept between calls: the place comes in
 * through tbRideSituation, whose pieces must not be null. Rates are multiplied by frameScale, caps
 * and floors are not.
 */
#include "game/train/RideRules.h"

#include <algorithm>
#include <cmath>

#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// Piece presets the rules know.
constexpr int kGrowingPreset = 2;
constexpr int kLiftPresetA = 4;
constexpr int kLiftPresetB = 33;
constexpr int kBrakePresetA = 25;
constexpr int kBrakePresetB = 52;
constexpr int kBoostPresetA = 43;
constexpr int kBoostPresetB = 49;
constexpr int kDayNightShort = 61;
constexpr int kDayNightNight = 73;
constexpr int kDayNightDay2 = 74;
constexpr int kDayNightLarge = 76;
// Track styles.
constexpr int kLiftStyle = 1;
constexpr int kAcceleratorStyle = 2;
constexpr int kBrakeStyle = 4;

constexpr float kStationBrakeEnd = 67.0f;
constexpr float kKidsStationBrakeStart = 30.0f;
constexpr float kStationBrakeRate = 4.0f;
constexpr float kStationCrawl = 3.0f;
constexpr float kTrackStyleRate = 0.75f;
constexpr float kBrakedSpeed = 20.0f;
constexpr float kAcceleratedSpeed = 150.0f;
constexpr float kLiftSpeed = 30.0f;
constexpr float kDayNightBrakeRate = 2.0f;
constexpr float kDayNightLeastSpeed = 10.0f;
constexpr float kDayNightExitSpeed = 60.0f;
constexpr float kBoostRate = 2.0f;
constexpr float kLeastParSpeed = 5.0f;
constexpr float kFreeRideParSpeed = 80.0f;
constexpr float kTimeBonusScale = 3.0f;

bool IsDayNight(const tbTrackPiece* piece) {
    const int preset = piece->presetIndex;
    return preset == kDayNightShort || preset == kDayNightNight || preset == kDayNightDay2 ||
           preset == kDayNightLarge;
}

bool IsLiftPiece(const tbRideSituation& at, int index) {
    // An index off either end of the track counts as no lift, so the last car's index needs no
    // check by the caller.
    if (index < 0 || static_cast<std::size_t>(index) >= at.pieces.size()) {
        return false;
    }
    const tbTrackPiece* piece = at.pieces[static_cast<std::size_t>(index)];
    return (piece->presetIndex == kLiftPresetA || piece->presetIndex == kLiftPresetB) &&
           piece->styleIndex == kLiftStyle;
}

// The cap on the first piece of a day-night section, by its preset.
float DayNightCap(int preset) {
    switch (preset) {
        case kDayNightDay2:
        case kDayNightLarge:
            return 70.0f;
        case kDayNightNight:
            return 50.0f;
        default:
            return 10.0f;
    }
}

// Needs an index of at least 1, since it reads the piece before; ApplyPieceRules sees to that. A
// section of a single piece counts as its own end.
float ApplyDayNight(float speed, float frameScale, const tbRideSituation& at) {
    const auto index = static_cast<std::size_t>(at.index);
    const tbTrackPiece* piece = at.pieces[index];
    const bool endsRun = index + 1 == at.pieces.size() || !IsDayNight(at.pieces[index + 1]);
    if (endsRun) {
        if (piece->presetIndex == kDayNightShort || piece->presetIndex == kDayNightNight) {
            // Gains 1 per unit of frameScale up to 60. A train already at 75 comes down to 60 in
            // one step.
            speed = std::min(speed + frameScale, kDayNightExitSpeed);
        }
        return speed;
    }
    const bool firstOfRun = !IsDayNight(at.pieces[index - 1]);
    if (firstOfRun && at.index > 1) {
        const float cap = DayNightCap(piece->presetIndex);
        // The cap is tested before the step, so with frameScale 1 and a cap of 50, a speed of 51
        // becomes 49. The short preset tests twice and brakes at double rate, from 20 to 16; from
        // 11 it reaches 9, which the floor below lifts to 10.
        if (speed > cap) {
            speed -= kDayNightBrakeRate * frameScale;
        }
        if (piece->presetIndex == kDayNightShort && speed > cap) {
            speed -= kDayNightBrakeRate * frameScale;
        }
    }
    return std::max(speed, kDayNightLeastSpeed);
}

// The G a turn of `angle` over `distance` at `feetPerSecond` adds.
float TurnG(float angle, float distance, float feetPerSecond, float standardG) {
    // A car that has hardly moved would give a radius near zero, and a straight move has none to
    // divide by; both count as no turn.
    if (std::fabs(distance) <= 0.001f || angle == 0.0f) {
        return 0.0f;
    }
    // Comes to distance divided by angle: 2 through 0.1 radians gives (2 / 0.05) * 0.5 = 20. The
    // angle's sign passes into the G, which keeps opposite turns apart.
    const float radius = (distance / (angle * 0.5f)) * 0.5f;
    return feetPerSecond * feetPerSecond / radius / standardG;
}

}  // namespace

float ApplyStationBrake(float speed, float frameScale, const tbRideSituation& at, bool& braking) {
    // Written on every call, so the caller's old value never survives. At frameScale 1 a speed of
    // 10 falls to 6 and then to 3, and a train slower than 3 is raised to 3.
    braking = at.index == at.stationIndex && (!at.kidsLevel || at.distance > kKidsStationBrakeStart) &&
              at.distance < kStationBrakeEnd;
    return braking ? std::max(speed - kStationBrakeRate * frameScale, kStationCrawl) : speed;
}

// The tests exclude each other by preset and style, so at most one rule changes the speed. Piece 0
// is kept out, which lets the day-night rule read the piece before.
float ApplyPieceRules(float speed, float frameScale, const tbRideSituation& at) {
    if (at.index <= 0 || static_cast<std::size_t>(at.index) >= at.pieces.size()) {
        return speed;
    }
    const tbTrackPiece* piece = at.pieces[static_cast<std::size_t>(at.index)];
    const int preset = piece->presetIndex;
    if (preset == kBrakePresetA || preset == kBrakePresetB ||
        (preset == kGrowingPreset && piece->styleIndex == kBrakeStyle)) {
        // The floor also works upwards: a train that comes in at 12 is set to 20.
        speed = std::max(speed - kTrackStyleRate * frameScale, kBrakedSpeed);
    }
    if (IsDayNight(piece)) {
        speed = ApplyDayNight(speed, frameScale, at);
    }
    if (preset == kBoostPresetA || preset == kBoostPresetB) {
        speed += kTrackStyleRate * frameScale;
    }
    if (preset == kGrowingPreset && piece->styleIndex == kAcceleratorStyle) {
        speed = std::min(speed + kTrackStyleRate * frameScale, kAcceleratedSpeed);
    }
    return speed;
}

bool IsOnLift(const tbRideSituation& at) {
    return IsLiftPiece(at, at.index) || IsLiftPiece(at, at.lastCarIndex);
}

// An empty result asks for no change. The section's end is tested before its first piece, so a
// section of one piece gets the default light, which is day.
std::optional<tbParkLight> DayNightLightAt(const tbRideSituation& at) {
    if (at.index <= 0 || static_cast<std::size_t>(at.index) >= at.pieces.size()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(at.index);
    const tbTrackPiece* piece = at.pieces[index];
    if (!IsDayNight(piece)) {
        return std::nullopt;
    }
    if (index + 1 == at.pieces.size() || !IsDayNight(at.pieces[index + 1])) {
        return tbParkLight{};
    }
    if (!IsDayNight(at.pieces[index - 1]) || at.distance <= 0.0f) {
        return std::nullopt;
    }
    constexpr float kNightWater = 45.0f;
    constexpr float kNightWaterLarge = 45.5f;
    return tbParkLight{piece->presetIndex == kDayNightLarge ? kNightWaterLarge : kNightWater, 0.05f, 0,
                       false};
}

float ApplyLift(float speed, const tbRideSituation& at) {
    // Jumps to 30 at once, without frameScale. As the last car counts too, the pull goes on after
    // the front has left the lift.
    return speed < kLiftSpeed && IsOnLift(at) ? kLiftSpeed : speed;
}

float ApplyLaunchBoost(float speed, float frameScale, const tbRideSituation& at) {
    if (!(at.index == 0 || (at.index == 1 && !at.editor))) {
        return speed;
    }
    // The floor of 5 gives a launch even where the par speed is 0. The test takes the top speed,
    // not the current one, so a train that slows down after reaching the reference gets no second
    // boost.
    const float reference = at.freeRide ? kFreeRideParSpeed : std::max(at.parSpeed, kLeastParSpeed);
    return at.topSpeed < reference ? speed + kBoostRate * frameScale : speed;
}

float ApplyBuildingStyle(float speed, float frameScale, int trackStyle) {
    if (trackStyle == kBrakeStyle) {
        return std::max(speed - kTrackStyleRate * frameScale, kBrakedSpeed);
    }
    if (trackStyle == kAcceleratorStyle) {
        return std::min(speed + kTrackStyleRate * frameScale, kAcceleratedSpeed);
    }
    return speed;
}

tbGForces ComputeGForces(const pm::Vec3& previousPosition, const pm::Vec3& previousDirection,
                         const pm::Vec3& previousUp, const pm::Vec3& position, const pm::Vec3& direction,
                         const pm::Vec3& up, float speed, float previousSpeed, float gravity) {
    // Seen from the previous pose, the new position has x to the side, y up and z ahead, so the
    // arctangents give the turn in heading and in pitch.
    const pm::Matrix view = pm::LookAtLH(previousPosition, previousPosition + previousDirection, previousUp);
    const pm::Vec3 moved = pm::TransformCoord(position, view);
    const float yaw = std::atan2(moved.x, moved.z);
    const float pitch = std::atan2(moved.y, std::sqrt(moved.x * moved.x + moved.z * moved.z));
    const float distance = pm::Length(moved);
    const float feetPerSecond = speed * kMphToFeetPerSecond;
    // 900 is 30 times 30 and goes with the factor 30 on the speed change below: both treat one
    // frame as a thirtieth of a second.
    const float standardG = gravity * 900.0f;
    const pm::Vec3 side = pm::Normalize(pm::Cross(up, direction));
    tbGForces g;
    g.vertical = up.y + TurnG(pitch, distance, feetPerSecond, standardG) + 0.005f;
    g.lateral = side.y + TurnG(yaw, distance, feetPerSecond, standardG) + 0.005f;
    g.acceleration =
        direction.y + (feetPerSecond - previousSpeed * kMphToFeetPerSecond) * 30.0f / standardG + 0.005f;
    return g;
}

float TimeBonus(float timeLimit, float rideTime) {
    // With a limit of 60 and a ride of 15 the bonus is 45 / 60 * 3 + 1 = 3.25. A limit of 0 leaves
    // nothing remaining, so it is never divided by.
    const float remaining = timeLimit - rideTime;
    return remaining > 0.0f ? remaining / timeLimit * kTimeBonusScale + 1.0f : 1.0f;
}

}  // namespace Tamber
