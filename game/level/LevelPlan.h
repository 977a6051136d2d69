#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelTable.h"

namespace Tamber {

// A scene project the level set-up creates, in creation order: its name,
// its file, the set-up step that creates it and whether it draws the game
// menu while it loads.
struct tbPlannedProject {
    std::wstring name;
    std::wstring file;
    int step = 0;
    bool loadingMenu = true;

    bool operator==(const tbPlannedProject&) const = default;
};

// Everything the level set-up decides from the menu's two strings.
struct tbLevelPlan {
    std::int32_t mode = 0;
    std::wstring levelFolder;
    // g_LevelIndex and g_UnlockedLevels.
    std::int32_t level = 1;
    float terrainHeightScale = 1.0f;
    // The "Game Level" project keeps its trees and grass.
    bool keepVegetation = false;
    std::vector<tbPlannedProject> projects;
    std::span<const std::wstring_view> stationMeshNames;
    bool stationProps = false;
    std::wstring_view shadowFile;
    tbOpeningPlaces openings = tbOpeningPlaces::kDefault;
};

// The game mode a menu names: "Campaign" 0, "Racing" 1, "FreeRide" 2, and
// anything else (case and blanks count) 3, the track editor.
std::int32_t GameModeOf(std::wstring_view name);

// The level set-up's decisions for the level folder and the mode name the
// menu passed (at full model detail: the folder is used as given).
tbLevelPlan PlanLevel(std::wstring_view folder, std::wstring_view modeName);

// The projects of `plan` that step `step` creates, in order.
std::vector<const tbPlannedProject*> ProjectsOfStep(const tbLevelPlan& plan, int step);

}  // namespace Tamber
