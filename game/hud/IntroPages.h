#pragma once

#include <optional>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber::Input {
struct tbInputState;
}

namespace Tamber::Hud {

// The opening sequence's rules, apart from the game so that they can be
// checked on their own: the skip of the opening flight, the camera's glide
// onto the ride and the pages each mode and level shows.

// Whether the player skips the opening flight this frame: accelerate, pause
// or Escape held, a new press of the mouse button, or, without a game
// controller, the Enter key down or pressed since it was last read.
bool SkipsOpening(const Input::tbInputState& state, bool joystick, bool enterKey);

// An angle difference brought into -pi .. pi.
float WrapAngle(float difference);

// Where the glide takes the camera: a position and yaw, pitch, roll.
struct tbCameraPose {
    platform::math::Vec3 position;
    platform::math::Vec3 angles;
};

// The goal of the glide from the anchor's position, direction and up: just
// ahead of and above the car with its own heading for ride camera view 0,
// else behind the anchor at the view angles taken in its frame (the ride's
// 40 ft up 4, the editor's 200 ft).
tbCameraPose GlideGoal(bool editor, int rideCameraView, const platform::math::Vec3& position,
                       const platform::math::Vec3& direction, const platform::math::Vec3& up);

// One frame of the glide: a tenth of the way on every axis and angle, the
// short way round. The glide has arrived once yaw and pitch are within 0.005
// of the goal and every position step is below 0.005; the roll never holds it.
struct tbGlideStep {
    tbCameraPose pose;
    bool arrived = false;
};
tbGlideStep StepGlide(const tbCameraPose& from, const tbCameraPose& goal);

// The mode's intro page (below the game menu's folder) at the end of the
// opening flight; the campaign's only while it has not been shown.
std::optional<std::wstring_view> IntroPageOf(int mode, bool introShown);

// The instruction page of `level` in `mode`, and the text "Intro3 Text2"
// takes first (empty: the page's own). None in the editor and on levels
// without one.
struct tbInstructionPage {
    std::wstring_view page;
    std::wstring_view text;
};
std::optional<tbInstructionPage> InstructionPageOf(int mode, int level, bool joystick);

// The ride cameras' start orientations (yaw, pitch, roll) for the station
// variant: the third-person camera's and the locked-target camera's.
platform::math::Vec3 ThirdPersonStart(int stationVariant, bool kids);
platform::math::Vec3 LockedTargetStart(int stationVariant, bool kids);

}  // namespace Tamber::Hud
