#pragma once

#include <array>
#include <numbers>
#include <string_view>

namespace Tamber::Hud {

// The intro page of each game mode (0 Campaign, 1 Racing, 2 FreeRide, 3 the
// editor), below the game menu's folder.
inline constexpr std::array<std::wstring_view, 4> kIntroPages{{
    L"Intro1/Intro1.xml",
    L"RacingIntro1/RacingIntro1.xml",
    L"Intro1/FreeRideIntro1.xml",
    L"Intro1/EditorIntro1.xml",
}};

// The instruction page of a level number in Campaign and Racing, with the
// text "Intro3 Text2" takes first where one is given (the pad form, then the
// keyboard form).
struct tbInstructionRow {
    int level;
    std::wstring_view page;
    std::wstring_view padText;
    std::wstring_view keyboardText;
};

inline constexpr std::array<tbInstructionRow, 6> kInstructionPages{{
    {.level = 1, .page = L"Intro2/Intro2.xml", .padText = L"", .keyboardText = L""},
    {.level = 2,
     .page = L"Intro3/Intro3.xml",
     .padText =
         L"Large Colored Gems are Stunt Gems!  These will ask you to perform a specific stunt; complete "
         L"the stunt for a Score BONUS!",
     .keyboardText = L"Large Colored Gems are Stunt Gems!  These will ask you to perform a specific stunt; "
                     L"complete the stunt for a Score BONUS!"},
    {.level = 3,
     .page = L"Intro3/Intro3.xml",
     .padText = L"Notice the ENERGY bar on the bottom of your screen.  Collecting Gems fills it up!  Without "
                L"Energy, you cannot Accelerate or Brake!",
     .keyboardText = L"Notice the ENERGY bar on the bottom of your screen.  Collecting Gems fills it up!  "
                     L"Without Energy, you cannot Accelerate or Brake!"},
    {.level = 4,
     .page = L"Intro3/Intro3.xml",
     .padText = L"Pay attention to your Speed.  Remember: You need Energy to Accelerate and Brake!",
     .keyboardText = L"Pay attention to your Speed.  Remember: You need Energy to Accelerate and Brake!"},
    {.level = 5,
     .page = L"Intro3/Intro3.xml",
     .padText =
         L"Some Gems are aligned vertically!  Holding &  locks your Ziruzurs vertical direction; making it "
         L"easier to climb or dive!",
     .keyboardText =
         L"Some Gems are aligned vertically!  Holding Ctrl locks your Ziruzurs vertical direction; "
         L"making it easier to climb or dive!"},
    {.level = 12,
     .page = L"Intro3/Intro3.xml",
     .padText = L"Destroy only the Boulders in this level!  All the Rides and Buildings are Indestructible!",
     .keyboardText = L"Destroy only the Boulders in this level!  All the Rides and Buildings are "
                     L"Indestructible!"},
}};

// FreeRide's instruction page, the same on every level.
inline constexpr std::wstring_view kFreeRideInstructions = L"InstructionsTurn/InstructionsTurn.xml";

// The ride cameras' start yaws by station variant (0 West, 1 North, 2 East,
// 3 South): on "Kids" the yaws of that level's opening pieces.
struct tbStationYaws {
    float thirdPersonKids;
    float thirdPerson;
    float lockedTargetKids;
};

inline constexpr std::array<tbStationYaws, 4> kStationYaws{{
    {.thirdPersonKids = -1.85877562f,
     .thirdPerson = 3.0f * std::numbers::pi_v<float> / 2.0f,
     .lockedTargetKids = -2.46964097f},
    {.thirdPersonKids = -0.811578095f,
     .thirdPerson = std::numbers::pi_v<float>,
     .lockedTargetKids = -1.42244327f},
    {.thirdPersonKids = -5.00036812f,
     .thirdPerson = std::numbers::pi_v<float> / 2.0f,
     .lockedTargetKids = -5.61123371f},
    {.thirdPersonKids = -3.95317078f,
     .thirdPerson = std::numbers::pi_v<float>,
     .lockedTargetKids = -4.56403589f},
}};

// The locked-target camera's start yaw on every level but "Kids".
inline constexpr float kLockedTargetYaw = 2.45619440f;

}  // namespace Tamber::Hud
