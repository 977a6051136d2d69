#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber::Hud {

// The coaching a run gets from what lies ahead on the level's course, worked
// out from the situation alone so the level rules can be checked without a
// game menu. The game shows what these steps ask for.

// What the prompts read of the frame.
struct tbPromptSituation {
    int level = 0;
    // The next objective's two names; null when no objective is left.
    const std::wstring* name = nullptr;
    const std::wstring* secondName = nullptr;
    // Track is being laid behind the flying train.
    bool laying = false;
    // The glider flies straight (a jump).
    bool straightFlight = false;
    float energy = 0.0f;
    // A game controller is present: the pad forms of the texts.
    bool joystick = false;
    // The vertical-control input is held.
    bool verticalHeld = false;
    float frameDelta = 0.0f;
};

// The run's prompt state, which the run reset re-arms.
struct tbPromptState {
    std::uint8_t jumpHintPending = 1;
    std::uint8_t loopHintPending = 1;
    std::int32_t tutorialStep = 0;
    float tutorialTimer = 0.0f;
};

// One thing to show this frame. A box is a short text in the hint box with
// its background at x `x`, `width` wide; a page is a hint page that takes
// over the game menu until input `selectInput` (0 A or Enter, 1 B, 3 Y) is
// pressed, its text broken at `lineLength` characters; a target speed is the
// popup's mph.
struct tbPrompt {
    enum class tbKind { Box, Page, TargetSpeed };
    tbKind kind = tbKind::Box;
    std::wstring_view text;
    float x = 0.0f;
    float width = 0.0f;
    int selectInput = -1;
    int lineLength = 0;
    int speed = 0;

    bool operator==(const tbPrompt&) const = default;
};

// The level's triggers for the next objective, in the order they are tested;
// steps the lesson of level 5 and clears the hint flags of pages shown. None
// when no objective is left.
std::vector<tbPrompt> LevelPrompts(const tbPromptSituation& situation, tbPromptState& state);

// The turn-around box once the lead car is more than 1400 ft out in x or z.
bool IsOutsideThePark(const platform::math::Vec3& position);
inline constexpr std::wstring_view kTurnAroundText = L"***** Turn Around! *****";
inline constexpr float kTurnAroundX = 495.0f;
inline constexpr float kTurnAroundWidth = 290.0f;

// One frame of a pending stunt goal's countdown (`kind` 0 to 12) or of the
// "Missed!" and "Completed" displays (`kind` negative), while `timer` is
// above 0.
struct tbStuntGoalStep {
    enum class tbShow { Nothing, HidePage, Missed, Count };
    tbShow show = tbShow::Nothing;
    // With Count: the goal's text with the whole seconds left.
    std::wstring text;
};
tbStuntGoalStep StepStuntGoal(std::int32_t& kind, float& timer, float frameDelta);
inline constexpr std::wstring_view kMissedText = L"Missed!";
inline constexpr float kMissedSeconds = 3.0f;

}  // namespace Tamber::Hud
