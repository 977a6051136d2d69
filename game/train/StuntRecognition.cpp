/*
 * Recognises stunts from the train's angles and the player's input, scores and counts them, and
 * picks the pictures that prompt for one. At each step RecogniseStunts runs four recognisers, each
 * with its own tbStunt that holds a state, the last angles and the turn summed so far. A
 * recogniser drops back to state 0 when its controls are let go, and reports a kind once the sum
 * reaches 315 degrees. The kind then indexes kStuntRules for points, text, stat and achievements.
 */
#include "game/train/StuntRecognition.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/input/InputManager/InputState.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// A stunt is complete when the train has turned through 315 degrees.
constexpr float kStuntTurn = 7.0f * kPi / 4.0f;
constexpr float kHeld = 0.5f;
// The stick must stay this close to straight for loops and corkscrews.
constexpr float kStraight = 0.3f;
constexpr int kButton3 = 3;
// Stats and achievements by their index in the game's tables.
constexpr int kStatNumLoops = 11;
constexpr int kStatCorkscrews = 12;
constexpr int kStatOutsideStunts = 14;
constexpr int kAchievementLoop = 0;
constexpr int kAchievementBarrelRoll = 1;
constexpr int kAchievementBottleOpener = 2;
constexpr int kAchievementRingmaster = 5;
constexpr int kAchievementOutsider = 9;
constexpr float kRingmasterLoops = 50.0f;
constexpr float kBottleOpenerCorkscrews = 15.0f;
constexpr float kOutsiderStunts = 100.0f;

// Shared by the outside stunts, which thus count towards one stat and one achievement. WithPoints
// fills in the points and text on a copy.
constexpr tbStuntRule kOutsideRule = {
    .stat = kStatOutsideStunts, .statAchievement = kAchievementOutsider, .statThreshold = kOutsiderStunts};

tbStuntRule WithPoints(tbStuntRule rule, std::int32_t points, const char* format) {
    rule.basePoints = points;
    rule.popupFormat = format;
    return rule;
}

// Indexed by stunt kind, so the rows must keep the order of the kinds. Each text must take exactly
// one integer, because AwardStunt passes only the score.
const std::array<tbStuntRule, kStuntCount> kStuntRules = {{
    {.basePoints = 300,
     .popupFormat = "Loop! %d Points!",
     .stat = kStatNumLoops,
     .statAchievement = kAchievementRingmaster,
     .statThreshold = kRingmasterLoops,
     .achievement = kAchievementLoop},
    {.basePoints = 300,
     .popupFormat = "Right Corkscrew! %d Points!",
     .stat = kStatCorkscrews,
     .statAchievement = kAchievementBottleOpener,
     .statThreshold = kBottleOpenerCorkscrews},
    {.basePoints = 300, .popupFormat = "Left Corkscrew! %d Points!"},
    {.basePoints = 100, .popupFormat = "Barrel Roll! %d Points!", .achievement = kAchievementBarrelRoll},
    WithPoints(kOutsideRule, 500, "Outside Loop! %d Points!"),
    {.basePoints = 500, .popupFormat = "Incline Loop! %d Points!"},
    WithPoints(kOutsideRule, 700, "Outside Incline Loop! %d Points!"),
    WithPoints(kOutsideRule, 500, "Outside Right Corkscrew! %d Points!"),
    WithPoints(kOutsideRule, 500, "Outside Left Corkscrew! %d Points!"),
    {.basePoints = 700, .popupFormat = "Climbing Barrel Roll! %d Points!"},
    {.basePoints = 1000, .popupFormat = "Diving Barrel Roll! %d Points!"},
    {.basePoints = 300, .popupFormat = "Helix! %d Points!"},
    {.basePoints = 500, .popupFormat = "Tall Helix! %d Points!"},
}};

// One correction each way: consecutive angles never differ by more than 2 pi.
float Wrap(float d) {
    // A step across zero would otherwise look like almost a full turn: from 6.2 to 0.1 is -6.1,
    // which becomes about 0.18.
    if (d > kPi) {
        d -= kTwoPi;
    }
    if (d < -kPi) {
        d += kTwoPi;
    }
    return d;
}

// Taking the current angles as the last ones makes the first step add nothing.
void Start(tbGame::tbStunt& stunt, int state, const pm::Vec3& angles) {
    stunt.state = state;
    stunt.lastAngles = angles;
    stunt.turnSum = {};
}

// State 1 is the stick held above 0.5, which ends as an outside stunt, and state 2 the stick held
// below -0.5. Either trigger, or a stick too far to the side, ends the attempt.
int Loop(tbGame::tbStunt& stunt, const pm::Vec3& angles, const tbStuntInput& in) {
    if (!(std::fabs(in.y) > kHeld && std::fabs(in.x) < kStraight && !in.rightTrigger && !in.leftTrigger)) {
        stunt.state = 0;
        return -1;
    }
    const float roll = angles.z;
    // A loop can start only while the roll is within 78.75 degrees of upright; 25/16 pi is 281.25
    // degrees, the same limit on the other side. Once started, it goes on at any roll.
    if (roll < 7.0f * kPi / 16.0f || roll > 25.0f * kPi / 16.0f) {
        if (in.y > kHeld && stunt.state != 1) {
            Start(stunt, 1, angles);
        } else if (in.y < -kHeld && stunt.state != 2) {
            Start(stunt, 2, angles);
        }
    }
    if (stunt.state == 0) {
        return -1;
    }
    // Upright or upside down the loop turns the nose; banked, the heading.
    if (roll < kPi / 16.0f || roll > 31.0f * kPi / 16.0f ||
        (roll > 15.0f * kPi / 16.0f && roll < 17.0f * kPi / 16.0f)) {
        // These bands reach 11.25 degrees to each side of upright and of upside down. Steps are
        // summed without their sign, so turning back adds to the sum too.
        stunt.turnSum.y += std::fabs(Wrap(angles.y - stunt.lastAngles.y));
    } else {
        stunt.turnSum.x += std::fabs(Wrap(angles.x - stunt.lastAngles.x));
    }
    // All the angles are kept up to date, whichever sum was fed, so that a change of band does not
    // add an old difference at once.
    stunt.lastAngles = angles;
    // The two sums are not added together: 200 degrees of pitch and 200 of heading complete
    // nothing.
    if (stunt.turnSum.x < kStuntTurn && stunt.turnSum.y < kStuntTurn) {
        return -1;
    }
    // Pitch decides the kind, so the incline loops are those completed by heading alone.
    const bool pitched = stunt.turnSum.y >= kStuntTurn;
    const int kind = stunt.state == 2 ? (pitched ? kStuntLoop : kStuntInclineLoop)
                                      : (pitched ? kStuntOutsideLoop : kStuntOutsideInclineLoop);
    stunt.state = 0;
    return kind;
}

int Corkscrew(tbGame::tbStunt& stunt, const pm::Vec3& angles, const tbStuntInput& in) {
    // Exactly one trigger must be held. Together with the stick limit this means one of the four
    // variants below always matches.
    if (!(std::fabs(in.y) > kHeld && std::fabs(in.x) < kStraight && in.rightTrigger != in.leftTrigger)) {
        stunt.state = 0;
        return -1;
    }
    int variant = 0;
    if (in.rightTrigger && in.y > kHeld) {
        variant = 1;
    } else if (in.rightTrigger && in.y < -kHeld) {
        variant = 2;
    } else if (in.leftTrigger && in.y > kHeld) {
        variant = 3;
    } else if (in.leftTrigger && in.y < -kHeld) {
        variant = 4;
    }
    // A change of trigger or of stick direction starts the count again from zero.
    if (variant != stunt.state) {
        Start(stunt, variant, angles);
    }
    stunt.turnSum.z += std::fabs(Wrap(angles.z - stunt.lastAngles.z));
    stunt.lastAngles.z = angles.z;
    if (stunt.turnSum.z < kStuntTurn) {
        return -1;
    }
    // Indexed by the state: 1 and 2 are the right trigger with the stick above and below the
    // middle, 3 and 4 the left. The stick above the middle gives the outside kinds.
    static constexpr std::array<int, 5> kKinds = {kStuntOutsideLeftCorkscrew, kStuntOutsideRightCorkscrew,
                                                  kStuntRightCorkscrew, kStuntOutsideLeftCorkscrew,
                                                  kStuntLeftCorkscrew};
    const int kind = kKinds.at(static_cast<std::size_t>(stunt.state));
    stunt.state = 0;
    return kind;
}

// The barrel roll's start for one trigger: `plain`, `diving` and
// `climbing` are that trigger's three states.
void StartBarrelRoll(tbGame::tbStunt& stunt, const pm::Vec3& angles, int plain, int diving, int climbing) {
    // A roll already running on this trigger keeps its sum and state; a change to the other
    // trigger starts anew.
    if (stunt.state == plain || stunt.state == diving || stunt.state == climbing) {
        return;
    }
    const float steep = std::fabs(angles.y);
    int state = diving;
    // Steep means a pitch between 67.5 and 112.5 degrees, up to 22.5 from vertical. A positive
    // steep pitch starts a dive, a negative one a climb, and anything flatter a plain roll.
    if (steep >= 5.0f * kPi / 8.0f || steep <= 3.0f * kPi / 8.0f) {
        state = plain;
    } else if (angles.y <= 0.0f) {
        state = climbing;
    }
    Start(stunt, state, angles);
}

int BarrelRoll(tbGame::tbStunt& stunt, const pm::Vec3& angles, const tbStuntInput& in) {
    // The stick must be near the middle unless button 3 is held, which allows a roll at any stick
    // position.
    if (!((in.rightTrigger || in.leftTrigger) && (std::fabs(in.y) < kHeld || in.button3))) {
        stunt.state = 0;
        return -1;
    }
    if (in.rightTrigger) {
        StartBarrelRoll(stunt, angles, 1, 2, 3);
    }
    if (in.leftTrigger) {
        StartBarrelRoll(stunt, angles, 4, 5, 6);
    }
    const float pitch = angles.y;
    const bool level = pitch >= 5.0f * kPi / 8.0f || pitch <= 3.0f * kPi / 8.0f;
    const bool levelClimb = pitch <= -5.0f * kPi / 8.0f || pitch >= -3.0f * kPi / 8.0f;
    // A dive or climb that flattens out becomes a plain roll for good, since StartBarrelRoll does
    // not touch a running state. The steep kinds must therefore stay steep to the end: a dive that
    // levels halfway pays 100 and not 1000. The sum is kept.
    if ((stunt.state == 2 || stunt.state == 5) && level) {
        stunt.state = stunt.state == 2 ? 1 : 4;
    } else if ((stunt.state == 3 || stunt.state == 6) && levelClimb) {
        stunt.state = stunt.state == 3 ? 1 : 4;
    }
    stunt.turnSum.z += std::fabs(Wrap(angles.z - stunt.lastAngles.z));
    stunt.lastAngles.z = angles.z;
    if (stunt.turnSum.z < kStuntTurn) {
        return -1;
    }
    // Stands for states 3 and 6, the climbs; the other states replace it below.
    int kind = kStuntClimbingBarrelRoll;
    if (stunt.state == 1 || stunt.state == 4) {
        kind = kStuntBarrelRoll;
    } else if (stunt.state == 2 || stunt.state == 5) {
        kind = kStuntDivingBarrelRoll;
    }
    stunt.state = 0;
    return kind;
}

int Helix(tbGame::tbStunt& stunt, const pm::Vec3& angles, const tbStuntInput& in) {
    if (!(in.button3 && std::fabs(in.x) > kHeld && !in.rightTrigger && !in.leftTrigger)) {
        stunt.state = 0;
        return -1;
    }
    if (stunt.state == 0) {
        Start(stunt, 1, angles);
    }
    stunt.turnSum.x += std::fabs(Wrap(angles.x - stunt.lastAngles.x));
    stunt.lastAngles = angles;
    if (stunt.turnSum.x < kStuntTurn) {
        return -1;
    }
    stunt.state = 0;
    // Only the pitch at the completing step counts: 45 degrees or more, up or down, makes the
    // helix a tall one.
    return std::fabs(angles.y) >= kPi / 4.0f ? kStuntTallHelix : kStuntHelix;
}

// Pictures of the joystick prompt by their place in m_StuntPromptList.
constexpr int kDown = 1;
// Each pressed direction is the first of four pictures in a row, so kLeft plus frame 0 to 3 gives
// 5 to 8. The frame tables below must not go past that.
constexpr int kLeft = 5;
constexpr int kLeftUnpressed = 9;
constexpr int kRight = 10;
constexpr int kRightUnpressed = 14;
constexpr int kStickUnpressed = 15;
constexpr int kUp = 16;
constexpr int kY1 = 20;
constexpr int kY2 = 21;
// Added to the kind when the vertical axis is inverted: kind 3 shows picture 16 instead of 3.
constexpr int kKeyboardMirror = 13;

// The frame of a cycle whose frames end at `ends`; past the last the time
// starts again at the first.
template <std::size_t N>
int CycleFrame(const std::array<float, N>& ends, float& time) {
    // The ends must rise. With 0.2, 0.25, 0.3 and 0.8, a time of 0.27 gives frame 2, and 0.8 sets
    // the time to 0 and gives frame 0. The time is not advanced here, so the caller has to do it.
    for (std::size_t f = 0; f < N; ++f) {
        if (time < ends[f]) {
            return static_cast<int>(f);
        }
    }
    time = 0.0f;
    return 0;
}

}  // namespace

const tbStuntRule& StuntRule(int kind) {
    // A kind outside the table, such as the recognisers' -1, throws here instead of reading past
    // the end.
    return kStuntRules.at(static_cast<std::size_t>(kind));
}

tbStuntInput StuntInputOf(const Input::tbInputState& state) {
    return {.x = state.Axes[0],
            .y = state.Axes[1],
            .button3 = state.Buttons[kButton3] != 0,
            .rightTrigger = state.RightTrigger != 0.0f,
            .leftTrigger = state.LeftTrigger != 0.0f};
}

pm::Vec3 StuntAngles(const pm::Vec3& direction, const pm::Vec3& up) {
    pm::Vec3 angles;
    VectorsToAngles(angles, direction, up);
    // Heading and roll are brought to 0 up to 2 pi, as the roll limits in Loop expect. Pitch keeps
    // its sign, because the barrel roll tells a dive from a climb by it.
    if (angles.x < 0.0f) {
        angles.x += kTwoPi;
    }
    if (angles.z < 0.0f) {
        angles.z += kTwoPi;
    }
    return angles;
}

std::vector<int> RecogniseStunts(const tbStuntRecognisers& recognisers, const pm::Vec3& angles,
                                 const tbStuntInput& input) {
    std::vector<int> completed;
    // All four run at every step, even when one completes, so that each can follow or drop its own
    // attempt. More than one kind can come back: with button 3 held, a corkscrew and a barrel roll
    // can run side by side.
    for (const int kind :
         {Loop(recognisers.loop, angles, input), Corkscrew(recognisers.corkscrew, angles, input),
          BarrelRoll(recognisers.barrelRoll, angles, input), Helix(recognisers.helix, angles, input)}) {
        if (kind >= 0) {
            completed.push_back(kind);
        }
    }
    return completed;
}

tbStuntAward AwardStunt(int kind, int pendingGoal, float goalTime, int multiplier) {
    const tbStuntRule& rule = StuntRule(kind);
    tbStuntAward award;
    std::int32_t points = rule.basePoints;
    // The goal doubles the points only while it has time left. A loop as the goal with multiplier
    // 2 gives 300 * 2 * 2 = 1200.
    if (goalTime > 0.0f && pendingGoal == kind) {
        points *= 2;
        award.goalCompleted = true;
    }
    award.score = points * multiplier;
    // The popup's buffer holds 200 characters.
    std::array<char, 200> text{};
    std::snprintf(text.data(), text.size(), rule.popupFormat, award.score);
    award.message = text.data();
    return award;
}

void CountStunt(int kind, std::vector<Framework::tbSteamStat>* stats,
                const std::function<void(int stat, float value)>& setStat,
                const std::function<void(int achievement)>& unlock) {
    const tbStuntRule& rule = StuntRule(kind);
    // With no stats, or a list too short, counting is skipped but the stunt's own achievement
    // below is still unlocked.
    if (rule.stat >= 0 && stats != nullptr && static_cast<std::size_t>(rule.stat) < stats->size()) {
        float& value = (*stats)[static_cast<std::size_t>(rule.stat)].value;
        value += 1.0f;
        setStat(rule.stat, value);
        // Stays true after the threshold is reached, so unlock is called again for each further
        // stunt and has to accept repeats.
        if (value >= rule.statThreshold) {
            unlock(rule.statAchievement);
        }
    }
    if (rule.achievement >= 0) {
        unlock(rule.achievement);
    }
}

tbStuntPrompt StuntPromptFor(int pendingGoal, bool joystick, bool invertY, float& time) {
    tbStuntPrompt prompt;
    // Without a goal all pictures are hidden, and the time is left as it was.
    if (pendingGoal < 0) {
        prompt.hideCount = static_cast<int>(joystick ? kJoystickPromptCount : kStuntPromptCount);
        return prompt;
    }
    if (!joystick) {
        prompt.hideCount = static_cast<int>(kStuntPromptCount);
        prompt.shown = {pendingGoal + (invertY ? kKeyboardMirror : 0)};
        return prompt;
    }
    // Hiding starts at 1, so picture 0 is not among those hidden for the joystick.
    prompt.hideFrom = 1;
    prompt.hideCount = static_cast<int>(kJoystickPromptCount) - 1;
    // An inverted axis swaps the two runs of stick pictures; the choices below need not look at it
    // again.
    const int down = invertY ? kUp : kDown;
    const int up = invertY ? kDown : kUp;
    static constexpr std::array<float, 4> kFourFrames = {0.2f, 0.25f, 0.3f, 0.8f};
    static constexpr std::array<float, 8> kTwoPhases = {0.2f, 0.25f, 0.3f, 0.35f, 0.85f, 0.9f, 0.95f, 1.45f};
    std::vector<int>& shown = prompt.shown;
    switch (pendingGoal) {
        case kStuntLoop:
        case kStuntOutsideLoop:
            shown = {kLeftUnpressed, kRightUnpressed,
                     (pendingGoal == kStuntLoop ? down : up) + CycleFrame(kFourFrames, time)};
            break;
        case kStuntRightCorkscrew:
        case kStuntOutsideRightCorkscrew: {
            // One frame number drives both pictures, so stick and trigger move together.
            const int f = CycleFrame(kFourFrames, time);
            shown = {kLeftUnpressed, (pendingGoal == kStuntRightCorkscrew ? down : up) + f, kRight + f};
            break;
        }
        case kStuntLeftCorkscrew:
        case kStuntOutsideLeftCorkscrew: {
            const int f = CycleFrame(kFourFrames, time);
            shown = {kRightUnpressed, (pendingGoal == kStuntLeftCorkscrew ? down : up) + f, kLeft + f};
            break;
        }
        case kStuntBarrelRoll:
            shown = {kLeftUnpressed, kStickUnpressed, kRight + CycleFrame(kFourFrames, time)};
            break;
        case kStuntInclineLoop:
        case kStuntOutsideInclineLoop: {
            const int f = CycleFrame(kTwoPhases, time);
            shown = {kLeftUnpressed};
            // Frames 0 to 3 press the trigger with the stick at rest. Frames 4 to 7 hold the
            // trigger at its last picture and move the stick, so frame 6 shows the stick's third
            // picture.
            if (f < 4) {
                shown.insert(shown.end(), {kRight + f, kStickUnpressed});
            } else {
                shown.insert(shown.end(),
                             {kRight + 3, (pendingGoal == kStuntInclineLoop ? down : up) + f - 4});
            }
            break;
        }
        case kStuntClimbingBarrelRoll:
        case kStuntDivingBarrelRoll: {
            const int f = CycleFrame(kFourFrames, time);
            // The button has only two pictures, so each stands for two of the four frames.
            shown = {kLeftUnpressed, kStickUnpressed, kRight + f, f < 2 ? kY1 : kY2};
            break;
        }
        default:
            shown = {kLeftUnpressed, kRightUnpressed, kStickUnpressed};
            break;
    }
    return prompt;
}

}  // namespace Tamber
