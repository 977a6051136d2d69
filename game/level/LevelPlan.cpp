/*
 * Turns the menu's folder and mode strings into a plan of plain values and creates nothing itself.
 * The folder picks a row of settings from a table, the mode string picks the game mode, and
 * together they decide the list of scene projects. Each project carries the set-up step that
 * creates it, and the set-up later asks for them one step at a time.
 */
#include "game/level/LevelPlan.h"

#include "game/core/GameGlobals.h"

namespace Tamber {
namespace {

// FreeRide opens every level.
constexpr std::int32_t kFreeRideLevel = 21;

const tbLevelClass& LevelClassOf(std::wstring_view folder) {
    for (const tbLevelClass& row : kLevelClasses) {
        if (row.folder == folder) {
            return row;
        }
    }
    // An unknown folder takes the last row, so the table must not be empty. PlanLevel still keeps
    // the name it was given: "Foo" would get the last row's terrain file but "Foo/Base.ttl" as its
    // level file.
    return kLevelClasses.back();
}

}  // namespace

std::int32_t GameModeOf(std::wstring_view name) {
    if (name == L"Campaign") {
        return kModeCampaign;
    }
    if (name == L"Racing") {
        return kModeRacing;
    }
    if (name == L"FreeRide") {
        return kModeFreeRide;
    }
    return kModeEditor;
}

tbLevelPlan PlanLevel(std::wstring_view folder, std::wstring_view modeName) {
    const tbLevelClass& row = LevelClassOf(folder);
    tbLevelPlan plan;
    plan.mode = GameModeOf(modeName);
    plan.levelFolder = folder;
    plan.level = plan.mode == kModeFreeRide ? kFreeRideLevel : 1;
    plan.terrainHeightScale = row.terrainHeightScale;
    plan.keepVegetation = row.keepVegetation;
    plan.stationMeshNames = row.stationMeshNames;
    plan.stationProps = row.stationProps;
    plan.shadowFile = row.shadowFile;
    plan.openings = row.openings;

    const std::wstring prefix = plan.levelFolder + L"/";
    // The set-up takes the first project of step 12 without checking for an empty list, so this
    // entry must stay unconditional and ahead of any other entry of that step.
    plan.projects.push_back({L"Game Level", prefix + L"Base.ttl", 12, true});
    plan.projects.push_back({L"Terrain", std::wstring(row.terrainFile), 17, false});
    if (IsRidingMode(plan.mode)) {
        plan.projects.push_back({L"Objectives", L"Common/Objectives.ttl", 18, true});
    }
    if (row.ownRides) {
        plan.projects.push_back({L"Rides", prefix + L"Rides.ttl", 19, true});
    }
    for (const tbExtraProject& extra : row.extraProjects) {
        std::wstring file =
            extra.inLevelFolder ? prefix + std::wstring(extra.file) : std::wstring(extra.file);
        plan.projects.push_back({std::wstring(extra.name), std::move(file), extra.step, true});
    }
    return plan;
}

std::vector<const tbPlannedProject*> ProjectsOfStep(const tbLevelPlan& plan, int step) {
    std::vector<const tbPlannedProject*> projects;
    for (const tbPlannedProject& project : plan.projects) {
        if (project.step == step) {
            // The pointers lead into plan.projects, so they hold only while the plan lives and its
            // list is unchanged.
            projects.push_back(&project);
        }
    }
    return projects;
}

}  // namespace Tamber
