/*
 * Checks the plan that PlanLevel draws up from a folder name and a mode name alone, with no game
 * started. The folder decides the projects, terrain scale, station meshes, shadow file and
 * openings; the mode name decides the mode number, the starting level and whether the objectives
 * are loaded. ProjectsOfStep then picks out of a finished plan the projects that belong to one
 * loading step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/LevelPlan.h"

namespace {

using Tamber::tbLevelPlan;
using Tamber::tbOpeningPlaces;
using Tamber::tbPlannedProject;

// Keeps the plan's order, so comparing the result with a list also checks the order of loading.
std::vector<std::wstring> Names(const tbLevelPlan& plan) {
    std::vector<std::wstring> names;
    for (const tbPlannedProject& project : plan.projects) {
        names.push_back(project.name);
    }
    return names;
}

// The expected plan for one folder. The station meshes are checked by their number and first name
// only, not by the whole list.
struct FolderCase {
    const wchar_t* folder;
    float heightScale;
    bool keepVegetation;
    std::vector<tbPlannedProject> projects;
    std::size_t stationMeshes;
    const wchar_t* firstStationMesh;
    bool stationProps;
    const wchar_t* shadowFile;
    tbOpeningPlaces openings;
};

// Each project row gives name, file, loading step and a flag that is false for Terrain alone.
// Several projects may share a step, as the five at 19 in "Kids" do. Unlike the four named
// folders, "kids" has its own name built into the paths, giving kids/Base.ttl and kids/Rides.ttl.
TEST(LevelPlan, EachFolderLoadsItsProjectsInOrderWithItsScaleStationShadowAndOpenings) {
    const FolderCase cases[] = {
        {L"Level1",
         1.5f,
         false,
         {{L"Game Level", L"Level1/Base.ttl", 12, true},
          {L"Terrain", L"Misc/Terrain1.ttl", 17, false},
          {L"Objectives", L"Common/Objectives.ttl", 18, true}},
         20,
         L"TSArch",
         false,
         L"shadow_1_LispSM_Tropical.dds",
         tbOpeningPlaces::kDefault},
        {L"Tropical",
         1.5f,
         true,
         {{L"Game Level", L"Tropical/Base.ttl", 12, true},
          {L"Terrain", L"Misc/Terrain1.ttl", 17, false},
          {L"Objectives", L"Common/Objectives.ttl", 18, true},
          {L"Misc", L"Tropical/Misc.ttl", 20, true}},
         20,
         L"TSArch",
         false,
         L"shadow_1_LispSM_Tropical.dds",
         tbOpeningPlaces::kDefault},
        {L"Kids",
         1.0f,
         false,
         {{L"Game Level", L"Kids/Base.ttl", 12, true},
          {L"Terrain", L"Misc/TerrainKids.ttl", 17, false},
          {L"Objectives", L"Common/Objectives.ttl", 18, true},
          {L"Rides", L"Kids/Rides.ttl", 19, true},
          {L"Misc", L"Misc/Rides.ttl", 19, true},
          {L"Boardwalk", L"Boardwalk/Rides.ttl", 19, true},
          {L"SciFi", L"SciFi/Rides.ttl", 19, true},
          {L"HiOctane", L"HiOctane/SkatePark.ttl", 19, true},
          {L"Vegetation", L"Kids/Vegetation.ttl", 21, true},
          {L"Achievements", L"Misc/Achievements.ttl", 22, true}},
         14,
         L"CastleWall01",
         true,
         L"shadow_1_LispSM_Kids.dds",
         tbOpeningPlaces::kKids},
        {L"Boardwalk",
         1.0f,
         false,
         {{L"Game Level", L"Boardwalk/Base.ttl", 12, true},
          {L"Terrain", L"Misc/Terrain1.ttl", 17, false},
          {L"Objectives", L"Common/Objectives.ttl", 18, true},
          {L"Rides", L"Boardwalk/Rides.ttl", 19, true}},
         1,
         L"Station",
         false,
         L"shadow_1_LispSM_Tropical.dds",
         tbOpeningPlaces::kBoardwalk},
        // Any other folder, even one differing only in case, takes the last column.
        {L"kids",
         1.0f,
         false,
         {{L"Game Level", L"kids/Base.ttl", 12, true},
          {L"Terrain", L"Misc/Terrain1.ttl", 17, false},
          {L"Objectives", L"Common/Objectives.ttl", 18, true},
          {L"Rides", L"kids/Rides.ttl", 19, true}},
         20,
         L"TSArch",
         false,
         L"shadow_1_LispSM_Tropical.dds",
         tbOpeningPlaces::kDefault},
    };
    for (const FolderCase& c : cases) {
        // "Campaign" is an exact mode name, so the Objectives project is part of every expected
        // list here.
        const tbLevelPlan plan = Tamber::PlanLevel(c.folder, L"Campaign");
        EXPECT_EQ(plan.levelFolder, c.folder);
        EXPECT_EQ(plan.terrainHeightScale, c.heightScale) << c.folder;
        EXPECT_EQ(plan.keepVegetation, c.keepVegetation) << c.folder;
        // Compares whole vectors: a missing, extra or reordered project fails just as a wrong
        // field does.
        EXPECT_EQ(plan.projects, c.projects) << c.folder;
        // Must stop the test on a mismatch, because front() on an empty list is undefined; the
        // expected counts are all at least 1.
        ASSERT_EQ(plan.stationMeshNames.size(), c.stationMeshes) << c.folder;
        EXPECT_EQ(plan.stationMeshNames.front(), c.firstStationMesh) << c.folder;
        EXPECT_EQ(plan.stationProps, c.stationProps) << c.folder;
        EXPECT_EQ(plan.shadowFile, c.shadowFile) << c.folder;
        EXPECT_EQ(plan.openings, c.openings) << c.folder;
    }
}

// The expected outcome for one mode name; objectives tells whether a project named "Objectives" is
// in the plan.
struct ModeCase {
    const wchar_t* name;
    std::int32_t mode;
    std::int32_t level;
    bool objectives;
};

// The mode is the exact name: a blank or a lower-case letter makes the editor.
TEST(LevelPlan, TheModeNameChoosesTheModeTheLevelNumberAndTheObjectives) {
    // The three exact names give modes 0, 1 and 2, and FreeRide alone starts at level 21. The
    // rest, the empty name included, give mode 3 at level 1 without objectives.
    const ModeCase cases[] = {
        {L"Campaign", 0, 1, true},   {L"Racing", 1, 1, true},     {L"FreeRide", 2, 21, true},
        {L"campaign", 3, 1, false},  {L"Campaign ", 3, 1, false}, {L"Editor", 3, 1, false},
        {L"Free Ride", 3, 1, false}, {L"", 3, 1, false},
    };
    for (const ModeCase& c : cases) {
        const tbLevelPlan plan = Tamber::PlanLevel(L"Level1", c.name);
        // Messages print the name's length, which tells "Campaign" (8) from "Campaign " with its
        // blank (9).
        const std::wstring name = c.name;
        EXPECT_EQ(plan.mode, c.mode) << name.size();
        EXPECT_EQ(plan.level, c.level) << name.size();
        const std::vector<std::wstring> names = Names(plan);
        EXPECT_EQ(std::find(names.begin(), names.end(), L"Objectives") != names.end(), c.objectives)
            << name.size();
    }
}

// The trailing blank in the mode name makes this the editor. "Kids" has ten projects in Campaign,
// and dropping Objectives leaves nine with their order unchanged.
TEST(LevelPlan, KidsInTheEditorLoadsNineProjectsWithoutTheObjectives) {
    const tbLevelPlan plan = Tamber::PlanLevel(L"Kids", L"Campaign ");
    EXPECT_EQ(plan.mode, 3);
    EXPECT_EQ(Names(plan),
              (std::vector<std::wstring>{L"Game Level", L"Terrain", L"Rides", L"Misc", L"Boardwalk", L"SciFi",
                                         L"HiOctane", L"Vegetation", L"Achievements"}));
    const auto rides = Tamber::ProjectsOfStep(plan, 19);
    // The size has to be settled before front() and back() are used. The order within the step is
    // the plan's: Rides first, HiOctane last.
    ASSERT_EQ(rides.size(), 5u);
    EXPECT_EQ(rides.front()->name, L"Rides");
    EXPECT_EQ(rides.back()->file, L"HiOctane/SkatePark.ttl");
    // Objectives was the only project at step 18, so the step is now empty rather than an error.
    EXPECT_TRUE(Tamber::ProjectsOfStep(plan, 18).empty());
}

}  // namespace
