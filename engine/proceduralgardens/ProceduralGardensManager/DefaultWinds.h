/*
 * Supplies the numbers CreateDefaultWinds turns into wind description keys. The swirl is built key
 * by key from a speed list, a few shared rates and a fixed yaw step, while the two random
 * descriptions get just bounds and a key count, which are handed to AddRandomKeys. These values
 * are read when the default winds are made, at Initialize and again at each Reset.
 */
#pragma once

#include <array>

namespace Tamber::ProceduralGardens {

// The speeds of the swirl's eighteen velocity keys: up from 5 to 23 and back.
inline constexpr std::array<float, 18> kSwirlSpeeds = {5.0f,  7.0f,  9.0f,  11.0f, 13.0f, 15.0f,
                                                       17.0f, 19.0f, 21.0f, 23.0f, 21.0f, 19.0f,
                                                       17.0f, 15.0f, 13.0f, 11.0f, 9.0f,  7.0f};
// Every swirl key's turn rate, easing rate and hold.
inline constexpr float kSwirlTurnRate = 0.0349065f;
inline constexpr float kSwirlEasingRate = 0.05f;
inline constexpr float kSwirlHold = 2.0f;
// The swirl's direction keys turn by 20 degrees each.
inline constexpr int kSwirlDirectionCount = 18;
// Radians: key k points at k * 0.34906587, so keys 0 to 17 cover 0 to 340 degrees. An eighteenth
// step would reach 360 and repeat the first heading.
inline constexpr float kSwirlYawStep = 0.34906587f;

// The bounds AddRandomKeys draws a random velocity description's keys from.
struct tbRandomKeyBounds {
    float minimumSpeed, maximumSpeed;
    float minimumEasingRate, maximumEasingRate;
    float minimumTurnRate, maximumTurnRate;
    float minimumHold, maximumHold;
    int count;
};
// Easing and turn rate have equal minimum and maximum, which leaves speed and hold to vary from
// key to key. The speed range is symmetric, so keys can come out negative.
inline constexpr tbRandomKeyBounds kRandom1Bounds = {.minimumSpeed = -35.0f,
                                                     .maximumSpeed = 35.0f,
                                                     .minimumEasingRate = 0.01f,
                                                     .maximumEasingRate = 0.01f,
                                                     .minimumTurnRate = 0.0349065f,
                                                     .maximumTurnRate = 0.0349065f,
                                                     .minimumHold = 0.0f,
                                                     .maximumHold = 2.0f,
                                                     .count = 100};
// Just the speed varies here, within a much narrower range than in kRandom1Bounds, and the hold is
// pinned to 0.
inline constexpr tbRandomKeyBounds kRandom2Bounds = {.minimumSpeed = -2.0f,
                                                     .maximumSpeed = 2.0f,
                                                     .minimumEasingRate = 0.05f,
                                                     .maximumEasingRate = 0.05f,
                                                     .minimumTurnRate = 0.0349065f,
                                                     .maximumTurnRate = 0.0349065f,
                                                     .minimumHold = 0.0f,
                                                     .maximumHold = 0.0f,
                                                     .count = 100};

}  // namespace Tamber::ProceduralGardens
