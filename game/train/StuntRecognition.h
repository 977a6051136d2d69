#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/framework/Steam/SteamTables.h"
#include "game/core/Game.h"
#include "platform/math/Types.h"

namespace Tamber {

namespace Input {
struct tbInputState;
}

// The thirteen stunts by the index the stunt goals use.
enum tbStuntKind : std::int32_t {
    kStuntLoop = 0,
    kStuntRightCorkscrew = 1,
    kStuntLeftCorkscrew = 2,
    kStuntBarrelRoll = 3,
    kStuntOutsideLoop = 4,
    kStuntInclineLoop = 5,
    kStuntOutsideInclineLoop = 6,
    kStuntOutsideRightCorkscrew = 7,
    kStuntOutsideLeftCorkscrew = 8,
    kStuntClimbingBarrelRoll = 9,
    kStuntDivingBarrelRoll = 10,
    kStuntHelix = 11,
    kStuntTallHelix = 12,
    kStuntCount = 13,
};

// What a completed stunt is worth and counts towards. A stat of -1 counts
// nothing; its achievement unlocks once the stat has reached the threshold.
struct tbStuntRule {
    std::int32_t basePoints = 0;
    const char* popupFormat = "";
    std::int32_t stat = -1;
    std::int32_t statAchievement = -1;
    float statThreshold = 0.0f;
    // Unlocked on every completion; -1 none.
    std::int32_t achievement = -1;
};

const tbStuntRule& StuntRule(int kind);

// The stunt inputs of one input record: the stick, button 3 and the triggers.
struct tbStuntInput {
    float x = 0.0f;
    float y = 0.0f;
    bool button3 = false;
    bool rightTrigger = false;
    bool leftTrigger = false;
};
tbStuntInput StuntInputOf(const Input::tbInputState& state);

// (yaw, pitch, roll) of a part facing `direction` with `up`: yaw and roll
// in [0, 2 pi), pitch positive nose down.
platform::math::Vec3 StuntAngles(const platform::math::Vec3& direction, const platform::math::Vec3& up);

// The four recognisers in the order they run.
struct tbStuntRecognisers {
    tbGame::tbStunt& loop;
    tbGame::tbStunt& corkscrew;
    tbGame::tbStunt& barrelRoll;
    tbGame::tbStunt& helix;
};

// One frame of the four recognisers at `angles` (as StuntAngles gives them)
// with `input` held. The stunts completed this frame, in recogniser order;
// each completing recogniser is idle again.
std::vector<int> RecogniseStunts(const tbStuntRecognisers& recognisers, const platform::math::Vec3& angles,
                                 const tbStuntInput& input);

// A stunt's award: its points (doubled when it is the open goal's stunt)
// times the multiplier, and the popup's message.
struct tbStuntAward {
    std::int32_t score = 0;
    bool goalCompleted = false;
    std::string message;
};
tbStuntAward AwardStunt(int kind, int pendingGoal, float goalTime, int multiplier);

// Adds the stunt to its stat in `stats` (when the table holds it), sends the
// new value through `setStat` and unlocks through `unlock` what the stunt
// earns.
void CountStunt(int kind, std::vector<Framework::tbSteamStat>* stats,
                const std::function<void(int stat, float value)>& setStat,
                const std::function<void(int achievement)>& unlock);

// The pictures of m_StuntPromptList the goal prompt shows for `pendingGoal`
// (-1: none), after `time` has been brought into its cycle (it restarts at
// the cycle's end). With a joystick the first picture keeps whatever state
// it has: it is neither in `shown` nor hidden.
struct tbStuntPrompt {
    std::vector<int> shown;
    // How many pictures, from the first (the second with a joystick and a
    // goal), are hidden before `shown` are shown.
    int hideFrom = 0;
    int hideCount = 0;
};
tbStuntPrompt StuntPromptFor(int pendingGoal, bool joystick, bool invertY, float& time);

// The prompt pictures: 26 for the keyboard, the first 22 for a joystick.
inline constexpr std::size_t kStuntPromptCount = 26;
inline constexpr std::size_t kJoystickPromptCount = 22;

}  // namespace Tamber
