#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "platform/math/Types.h"

namespace Tamber::Hud {

// One number of the results report: its name, the report field it shows by
// address (an int field, or the float one), and where its instance stands:
// on the 1280 x 1024 virtual screen for the flat numbers, relative to its
// wing collection for the three-dimensional ones.
struct tbReportNumber {
    std::wstring_view name;
    std::int32_t tbGame::tbReport::*intField = nullptr;
    float tbGame::tbReport::*floatField = nullptr;
    platform::math::Vec3 position;
    platform::math::Vec3 scale{4.0f, 7.0f, 1.0f};
};

using tbReport = tbGame::tbReport;

// Racing: flat numbers on the report page.
inline constexpr std::array<tbReportNumber, 9> kRacingReport{{
    {.name = L"TrackLength", .intField = &tbReport::TrackLength, .position = {480.0f, 200.0f, 0.0f}},
    {.name = L"TopSpeed", .intField = &tbReport::TopSpeedWhole, .position = {480.0f, 250.0f, 0.0f}},
    {.name = L"TopVerticalGs", .intField = &tbReport::TopVerticalGWhole, .position = {480.0f, 300.0f, 0.0f}},
    // The name keeps its trailing blank, as the report page's files know it.
    {.name = L"TopAccelerationGs ",
     .intField = &tbReport::TopAccelerationGWhole,
     .position = {480.0f, 350.0f, 0.0f}},
    {.name = L"TopLateralGs", .intField = &tbReport::TopLateralGWhole, .position = {480.0f, 400.0f, 0.0f}},
    {.name = L"Smoothness", .intField = &tbReport::Smoothness, .position = {480.0f, 450.0f, 0.0f}},
    {.name = L"Nausia", .intField = &tbReport::Nausea, .position = {480.0f, 500.0f, 0.0f}},
    {.name = L"TotalAchievements", .intField = &tbReport::ObjectivesHit, .position = {480.0f, 550.0f, 0.0f}},
    {.name = L"Score", .intField = &tbReport::Score, .position = {480.0f, 600.0f, 0.0f}},
}};

// The editor: the same page, one column further right, and no score.
inline constexpr std::array<tbReportNumber, 8> kEditorReport{{
    {.name = L"TrackLength", .intField = &tbReport::TrackLength, .position = {790.0f, 255.0f, 0.0f}},
    {.name = L"TopSpeed", .intField = &tbReport::TopSpeedWhole, .position = {790.0f, 325.0f, 0.0f}},
    {.name = L"TopVerticalGs", .intField = &tbReport::TopVerticalGWhole, .position = {790.0f, 395.0f, 0.0f}},
    {.name = L"TopLateralGs", .intField = &tbReport::TopLateralGWhole, .position = {790.0f, 465.0f, 0.0f}},
    {.name = L"TopAccelerationGs ",
     .intField = &tbReport::TopAccelerationGWhole,
     .position = {790.0f, 535.0f, 0.0f}},
    {.name = L"Smoothness", .intField = &tbReport::Smoothness, .position = {790.0f, 605.0f, 0.0f}},
    {.name = L"Nausia", .intField = &tbReport::Nausea, .position = {790.0f, 675.0f, 0.0f}},
    {.name = L"TotalAchievements", .intField = &tbReport::ObjectivesHit, .position = {790.0f, 745.0f, 0.0f}},
}};

// Campaign and FreeRide: the status wing's numbers.
inline constexpr std::array<tbReportNumber, 4> kStatusWing{{
    {.name = L"Stunts", .intField = &tbReport::Stunts, .position = {70.0f, 19.0f, -51.0f}},
    {.name = L"TrackLength", .intField = &tbReport::TrackLength, .position = {70.0f, 7.0f, -51.0f}},
    {.name = L"ObjectsBroken", .intField = &tbReport::ObjectsBroken, .position = {70.0f, -5.0f, -51.0f}},
    {.name = L"TopSpeed", .intField = &tbReport::TopSpeedWhole, .position = {68.0f, -18.5f, -51.0f}},
}};

// The campaign's score wing: the score, the time against par, the time
// bonus and the final score.
inline constexpr std::array<tbReportNumber, 7> kCampaignScoreWing{{
    {.name = L"Score", .intField = &tbReport::Score, .position = {-83.0f, 0.0f, -51.0f}},
    {.name = L"TimeMinutes", .intField = &tbReport::TimeMinutes, .position = {-84.0f, -6.0f, -51.0f}},
    {.name = L"TimeSeconds", .intField = &tbReport::TimeSeconds, .position = {-79.0f, -6.0f, -51.0f}},
    {.name = L"ParMinutes", .intField = &tbReport::ParMinutes, .position = {-84.5f, -12.0f, -51.0f}},
    {.name = L"ParSeconds", .intField = &tbReport::ParSeconds, .position = {-79.5f, -12.0f, -51.0f}},
    {.name = L"Multiplier", .floatField = &tbReport::TimeBonus, .position = {-66.0f, -18.0f, -51.0f}},
    {.name = L"FinalScore",
     .intField = &tbReport::FinalScore,
     .position = {-85.0f, -31.0f, -51.0f},
     .scale = {5.0f, 8.0f, 1.0f}},
}};

// FreeRide's score wing: the top G values and the time instead of the score.
inline constexpr std::array<tbReportNumber, 5> kFreeRideScoreWing{{
    {.name = L"HUD VGs", .intField = &tbReport::TopVerticalGWhole, .position = {-80.0f, 19.0f, -51.0f}},
    {.name = L"HUD LGs", .intField = &tbReport::TopLateralGWhole, .position = {-80.0f, 7.0f, -51.0f}},
    {.name = L"HUD AGs", .intField = &tbReport::TopAccelerationGWhole, .position = {-80.0f, -5.0f, -51.0f}},
    {.name = L"TimeMinutes", .intField = &tbReport::TimeMinutes, .position = {-80.0f, -18.5f, -51.0f}},
    {.name = L"TimeSeconds", .intField = &tbReport::TimeSeconds, .position = {-75.0f, -18.5f, -51.0f}},
}};

inline constexpr std::wstring_view kReportPage = L"Report/Report.xml";
inline constexpr std::wstring_view kStatusWingCollection = L"ResultsStatusWingCollection";
inline constexpr std::wstring_view kScoreWingCollection = L"ResultsScoreWingCollection";

}  // namespace Tamber::Hud
