#pragma once

#include <array>
#include <span>
#include <string_view>

namespace Tamber {

// Where a level's opening track pieces lie (TrackSetUp.cpp holds the places).
enum class tbOpeningPlaces { kDefault, kKids, kBoardwalk };

// A scene project a level loads besides the "Game Level", "Terrain" and
// "Objectives" every level has: its name, its file (after the level folder
// and "/" when `inLevelFolder`), and the set-up step that creates it.
struct tbExtraProject {
    std::wstring_view name;
    std::wstring_view file;
    bool inLevelFolder;
    int step;
};

// What the level set-up does differently by level folder. A folder that
// matches no row takes the last one.
struct tbLevelClass {
    // Compared exactly, case included; empty in the last row.
    std::wstring_view folder;
    float terrainHeightScale;
    bool keepVegetation;
    std::wstring_view terrainFile;
    // The folder's own "<folder>/Rides.ttl" project.
    bool ownRides;
    std::span<const tbExtraProject> extraProjects;
    std::span<const std::wstring_view> stationMeshNames;
    // The station props, the gem glow materials and the castle door.
    bool stationProps;
    std::wstring_view shadowFile;
    tbOpeningPlaces openings;
};

inline constexpr std::array<std::wstring_view, 20> kStationMeshNames{{
    L"TSArch",   L"TSBrick",   L"TSControls", L"TSExrails",  L"TSFlrlattice", L"TSInasphalt", L"TSInconc",
    L"TSRails",  L"TSRidedrs", L"TSRoof",     L"TSRWStripe", L"TSSideconc",   L"TSSignage",   L"TSTurnstile",
    L"TSWdpost", L"TSWdshed",  L"TSYBStripe", L"TSBenchwd",  L"TSLightBulb",  L"TSMisc",
}};

inline constexpr std::array<std::wstring_view, 14> kCastleMeshNames{{
    L"CastleWall01",
    L"CastleTower03",
    L"CastleTSRailing01",
    L"CastleGround03",
    L"CastleGround02",
    L"CastleGround01",
    L"CastleFrontTower02",
    L"CastleFrontGate01",
    L"CastleFrontTower01",
    L"CastleFront01",
    L"CastleTSControls",
    L"Castle03",
    L"Castle02",
    L"Castle",
}};

inline constexpr std::array<std::wstring_view, 1> kBoardwalkStationMeshNames{{L"Station"}};

// In creation order: the ride parks after the folder's own rides, then the
// vegetation with the station props and the achievements.
inline constexpr std::array<tbExtraProject, 6> kKidsProjects{{
    {.name = L"Misc", .file = L"Misc/Rides.ttl", .inLevelFolder = false, .step = 19},
    {.name = L"Boardwalk", .file = L"Boardwalk/Rides.ttl", .inLevelFolder = false, .step = 19},
    {.name = L"SciFi", .file = L"SciFi/Rides.ttl", .inLevelFolder = false, .step = 19},
    {.name = L"HiOctane", .file = L"HiOctane/SkatePark.ttl", .inLevelFolder = false, .step = 19},
    {.name = L"Vegetation", .file = L"Vegetation.ttl", .inLevelFolder = true, .step = 21},
    {.name = L"Achievements", .file = L"Misc/Achievements.ttl", .inLevelFolder = false, .step = 22},
}};

inline constexpr std::array<tbExtraProject, 1> kTropicalProjects{{
    {.name = L"Misc", .file = L"Tropical/Misc.ttl", .inLevelFolder = false, .step = 20},
}};

inline constexpr std::wstring_view kDefaultTerrainFile = L"Misc/Terrain1.ttl";
inline constexpr std::wstring_view kTropicalShadowFile = L"shadow_1_LispSM_Tropical.dds";

inline constexpr std::array<tbLevelClass, 5> kLevelClasses{{
    {.folder = L"Level1",
     .terrainHeightScale = 1.5f,
     .keepVegetation = false,
     .terrainFile = kDefaultTerrainFile,
     .ownRides = false,
     .extraProjects = {},
     .stationMeshNames = kStationMeshNames,
     .stationProps = false,
     .shadowFile = kTropicalShadowFile,
     .openings = tbOpeningPlaces::kDefault},
    {.folder = L"Tropical",
     .terrainHeightScale = 1.5f,
     .keepVegetation = true,
     .terrainFile = kDefaultTerrainFile,
     .ownRides = false,
     .extraProjects = kTropicalProjects,
     .stationMeshNames = kStationMeshNames,
     .stationProps = false,
     .shadowFile = kTropicalShadowFile,
     .openings = tbOpeningPlaces::kDefault},
    {.folder = L"Kids",
     .terrainHeightScale = 1.0f,
     .keepVegetation = false,
     .terrainFile = L"Misc/TerrainKids.ttl",
     .ownRides = true,
     .extraProjects = kKidsProjects,
     .stationMeshNames = kCastleMeshNames,
     .stationProps = true,
     .shadowFile = L"shadow_1_LispSM_Kids.dds",
     .openings = tbOpeningPlaces::kKids},
    {.folder = L"Boardwalk",
     .terrainHeightScale = 1.0f,
     .keepVegetation = false,
     .terrainFile = kDefaultTerrainFile,
     .ownRides = true,
     .extraProjects = {},
     .stationMeshNames = kBoardwalkStationMeshNames,
     .stationProps = false,
     .shadowFile = kTropicalShadowFile,
     .openings = tbOpeningPlaces::kBoardwalk},
    {.folder = L"",
     .terrainHeightScale = 1.0f,
     .keepVegetation = false,
     .terrainFile = kDefaultTerrainFile,
     .ownRides = true,
     .extraProjects = {},
     .stationMeshNames = kStationMeshNames,
     .stationProps = false,
     .shadowFile = kTropicalShadowFile,
     .openings = tbOpeningPlaces::kDefault},
}};

}  // namespace Tamber
