/*
 * Holds the fixed data behind two kinds of tutorial prompt: the speeds to aim for by level and
 * objective, and the texts of the stunt goal countdown. TargetSpeeds walks the whole speed table
 * and returns a prompt for each row whose level, name and condition match, so the order of rows
 * there carries no meaning. StepStuntGoal uses the goal kind as an index into the text table, so
 * there the position is the meaning: kind 3 reads "Create Barrel Roll! %d". The names and texts
 * are views of string literals, which live as long as the program.
 */
#pragma once

#include <array>
#include <string_view>

namespace Tamber::Hud {

// The target speeds the popup shows before jumps and climbs: on `level`,
// while the next objective is `name`, `mph` when `when` holds.
struct tbTargetSpeed {
    // Laying is tested against the situation's laying flag, filled from m_TrainFlying, and
    // Straight against the glider's straight-flight state. Always needs neither.
    enum class tbWhen { Always, Laying, Straight };
    // LevelPrompts sends levels 2, 3 and 5 to functions of their own, so a row for one of those
    // would not be read.
    int level;
    // Compared whole and by case with the next objective's name, so spellings such as "L9Jumpend1"
    // have to stay as the objective has them.
    std::wstring_view name;
    int mph;
    tbWhen when;
};

using tbWhen = tbTargetSpeed::tbWhen;

// The size must follow the rows: one row too many does not compile, while one too few leaves a
// zeroed entry at the end with level 0 and an empty name. No level and name pair occurs twice, so
// a frame gets at most one speed from here.
inline constexpr std::array<tbTargetSpeed, 45> kTargetSpeeds{{
    {.level = 4, .name = L"L4Climb1", .mph = 60, .when = tbWhen::Laying},
    {.level = 4, .name = L"L4Climb2", .mph = 70, .when = tbWhen::Laying},
    {.level = 4, .name = L"L4JumpStart1", .mph = 65, .when = tbWhen::Laying},
    {.level = 6, .name = L"L6Loop", .mph = 70, .when = tbWhen::Laying},
    {.level = 7, .name = L"L7UTurn1", .mph = 105, .when = tbWhen::Laying},
    {.level = 7, .name = L"L7JumpStart2", .mph = 60, .when = tbWhen::Always},
    {.level = 8, .name = L"L8Climb1", .mph = 70, .when = tbWhen::Laying},
    {.level = 8, .name = L"L8JumpStart1", .mph = 90, .when = tbWhen::Laying},
    {.level = 8, .name = L"L8ClimbTurn1", .mph = 70, .when = tbWhen::Always},
    {.level = 9, .name = L"L9Climb1", .mph = 70, .when = tbWhen::Laying},
    {.level = 9, .name = L"L9Jumpend1", .mph = 65, .when = tbWhen::Laying},
    {.level = 9, .name = L"L9Cannon3", .mph = 75, .when = tbWhen::Laying},
    {.level = 10, .name = L"L10Loop65", .mph = 70, .when = tbWhen::Laying},
    {.level = 10, .name = L"L10JStart1", .mph = 60, .when = tbWhen::Laying},
    {.level = 10, .name = L"L10JStart2", .mph = 70, .when = tbWhen::Laying},
    {.level = 14, .name = L"L14JumpStartS1", .mph = 70, .when = tbWhen::Laying},
    {.level = 14, .name = L"L14JumpStartS3", .mph = 100, .when = tbWhen::Always},
    {.level = 14, .name = L"L14JumpStartS6", .mph = 70, .when = tbWhen::Laying},
    {.level = 15, .name = L"L15StraightUp", .mph = 80, .when = tbWhen::Laying},
    {.level = 15, .name = L"L15JumpCliff01", .mph = 30, .when = tbWhen::Always},
    {.level = 16, .name = L"L16JumpStart1", .mph = 60, .when = tbWhen::Always},
    {.level = 16, .name = L"L16LineUp1", .mph = 70, .when = tbWhen::Always},
    {.level = 17, .name = L"L17Skatepark", .mph = 50, .when = tbWhen::Laying},
    {.level = 17, .name = L"L17CliffJump1", .mph = 70, .when = tbWhen::Always},
    {.level = 18, .name = L"L18CobraRoll", .mph = 70, .when = tbWhen::Always},
    {.level = 20, .name = L"L20Jump1", .mph = 80, .when = tbWhen::Laying},
    {.level = 22, .name = L"L22Climb1001", .mph = 75, .when = tbWhen::Always},
    {.level = 22, .name = L"L22InvertedBatWing1", .mph = 85, .when = tbWhen::Always},
    {.level = 23, .name = L"L23JumpStart1", .mph = 80, .when = tbWhen::Laying},
    {.level = 23, .name = L"L23JumpStart2", .mph = 90, .when = tbWhen::Always},
    {.level = 24, .name = L"L24JumpStart1", .mph = 90, .when = tbWhen::Laying},
    {.level = 24, .name = L"L24JumpEnd1", .mph = 70, .when = tbWhen::Straight},
    {.level = 24, .name = L"L24JumpStart2", .mph = 70, .when = tbWhen::Laying},
    {.level = 26, .name = L"L26JumpStart1", .mph = 70, .when = tbWhen::Laying},
    {.level = 26, .name = L"L26JumpStart2", .mph = 70, .when = tbWhen::Laying},
    {.level = 26, .name = L"L26ClimbTurn1", .mph = 70, .when = tbWhen::Laying},
    {.level = 26, .name = L"L26JumpStart3", .mph = 85, .when = tbWhen::Always},
    {.level = 27, .name = L"L27JumpStart1", .mph = 70, .when = tbWhen::Always},
    {.level = 27, .name = L"L27ClimbTurn1", .mph = 70, .when = tbWhen::Always},
    {.level = 28, .name = L"L28JumpStart1", .mph = 65, .when = tbWhen::Laying},
    {.level = 29, .name = L"L29CobraRoll1", .mph = 90, .when = tbWhen::Laying},
    {.level = 30, .name = L"L30JumpStart1", .mph = 85, .when = tbWhen::Always},
    {.level = 30, .name = L"L30JumpStart3", .mph = 90, .when = tbWhen::Laying},
    {.level = 30, .name = L"L30JumpStart5", .mph = 90, .when = tbWhen::Laying},
    {.level = 30, .name = L"L30JumpStart6", .mph = 80, .when = tbWhen::Laying},
}};

// The pending stunt goal's text by goal kind; "%d" stands for the seconds left.
inline constexpr std::array<std::wstring_view, 13> kStuntGoalFormats{{
    L"Create Loop! %d",
    L"Create Right Corkscrew! %d",
    L"Create Left Corkscrew! %d",
    L"Create Barrel Roll! %d",
    L"Create Outside Loop! %d",
    L"Create Incline Loop! %d",
    L"Create Outside Incline Loop! %d",
    L"Create Outside Right Corkscrew! %d",
    L"Create Outside Left Corkscrew! %d",
    L"Create Climbing Barrel Roll! %d",
    L"Create Diving Barrel Roll! %d",
    L"Create Helix! %d",
    L"Create Tall Helix! %d",
}};

}  // namespace Tamber::Hud
