#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/Game.h"
#include "platform/math/Types.h"

namespace Tamber {

// The four station exits. m_OpeningPieces keeps its own column order (North,
// West, East, South); these tables translate between the two.
enum class tbStationExit : std::uint8_t { West = 0, North = 1, East = 2, South = 3 };

inline constexpr std::array<tbGame::tbOpeningDirection, 4> kOpeningColumnOfExit = {
    tbGame::kOpeningWest, tbGame::kOpeningNorth, tbGame::kOpeningEast, tbGame::kOpeningSouth};

// The order the eight opening pieces are disabled in: each direction's piece,
// then its continuation.
inline constexpr std::array<tbGame::tbOpeningDirection, 4> kDisablingOrder = {
    tbGame::kOpeningNorth, tbGame::kOpeningEast, tbGame::kOpeningSouth, tbGame::kOpeningWest};

// The exit of each Campaign level (index: level number; 0 and levels past 30
// are not Campaign levels and take the fallback rule).
inline constexpr std::array<std::int8_t, 31> kCampaignExit = {
    -1, -1, 0, 2, 1, 1, 3, 2, 1, 0, 3,  // levels 1 to 10
    0,  0,  2, 1, 0, 2, 2, 2, 0, 0,     // 11 to 20
    1,  0,  0, 2, 0, 3, 1, 0, 3, 1,     // 21 to 30
};

// The station exit of a mode and level: Campaign from its table, every
// unlisted level (only level 1) (level - 1) modulo 3; FreeRide North; Racing
// and the editor West.
int StationExitOf(std::int32_t mode, std::int32_t level);

// Where the station meshes and their flares go for each exit: the yaw and
// offset of the meshes, then of the flares.
struct tbLaunchArea {
    float stationYaw;
    platform::math::Vec3 stationOffset;
    float flareYaw;
    platform::math::Vec3 flareOffset;
};

inline constexpr float kHalfPi = 1.57079633f;
inline constexpr float kPiF = 3.14159265f;

inline constexpr std::array<tbLaunchArea, 4> kLaunchAreas = {{
    {kHalfPi, {0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},               // West
    {kPiF, {65.0f, 0.0f, 25.0f}, kHalfPi, {75.5f, 0.0f, 131.5f}},          // North
    {3.0f * kHalfPi, {88.0f, 0.0f, -26.0f}, kPiF, {205.0f, 0.0f, 70.0f}},  // East
    {kHalfPi, {0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},               // South
}};

// Instance 0 of each station mesh stands here, plus the exit's offset.
inline constexpr platform::math::Vec3 kStationOrigin{58.5f, 63.0f, 48.0f};

// The station props of "Kids" for each exit: the turn (none for North), the
// move after it and the turn angle the props' direction starts from.
struct tbKidsPropPlacement {
    bool turned;
    float yaw;
    platform::math::Vec3 move;
    float turnAngle;
};

inline constexpr std::array<tbKidsPropPlacement, 4> kKidsPropPlacements = {{
    {true, -1.0471976f, {0.0f, 0.0f, 120.0f}, -1.0471976f},
    {false, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f},
    {true, 2.0943952f, {-210.0f, 0.0f, -25.0f}, 2.0943952f},
    {true, kPiF, {-220.0f, 0.0f, 90.0f}, kPiF},
}};

// The props' yaw beyond the turn angle.
inline constexpr float kKidsPropYaw = 0.75838047f;

// The seventeen prop places of the "Kids" station, in prop order.
inline constexpr std::array<platform::math::Vec3, 17> kKidsPropPositions = {{
    {-95.094f, 50.028f, 65.124f},
    {-127.448f, 50.028f, 27.293f},
    {-75.320f, 50.028f, 47.721f},
    {-111.337f, 50.028f, 10.276f},
    {-104.857f, 49.315f, 64.035f},
    {-93.639f, 49.315f, 53.408f},
    {-82.045f, 49.315f, 42.424f},
    {-71.370f, 49.315f, 32.310f},
    {-132.390f, 49.315f, 41.683f},
    {-100.685f, 49.315f, 11.647f},
    {-109.369f, 49.315f, 68.200f},
    {-66.243f, 49.315f, 27.344f},
    {-140.236f, 49.315f, 50.343f},
    {-83.997f, 49.315f, -2.935f},
    {-99.381f, 49.315f, 58.856f},
    {-87.795f, 49.315f, 47.880f},
    {-76.658f, 49.315f, 37.329f},
}};

// The station's static meshes of a level folder, in list order.
inline constexpr std::array<std::wstring_view, 20> kStationMeshNames = {
    L"TSArch",   L"TSBrick",   L"TSControls", L"TSExrails",  L"TSFlrlattice", L"TSInasphalt", L"TSInconc",
    L"TSRails",  L"TSRidedrs", L"TSRoof",     L"TSRWStripe", L"TSSideconc",   L"TSSignage",   L"TSTurnstile",
    L"TSWdpost", L"TSWdshed",  L"TSYBStripe", L"TSBenchwd",  L"TSLightBulb",  L"TSMisc",
};
inline constexpr std::array<std::wstring_view, 14> kKidsStationMeshNames = {
    L"CastleWall01",       L"CastleTower03",  L"CastleTSRailing01",  L"CastleGround03",
    L"CastleGround02",     L"CastleGround01", L"CastleFrontTower02", L"CastleFrontGate01",
    L"CastleFrontTower01", L"CastleFront01",  L"CastleTSControls",   L"Castle03",
    L"Castle02",           L"Castle",
};

// The garden trees whose rest positions are recorded, in recording order.
inline constexpr std::array<std::wstring_view, 9> kRecordedGardenTrees = {
    L"SmallTree",    L"LargeTree", L"PerimeterTree",   L"MediumTree", L"MediumTree2",
    L"YellowFlower", L"RedFlower", L"SmallGreenPlant", L"PurpleTree",
};

// Where a level tree table's names are looked up, in lookup order.
inline constexpr std::array<std::wstring_view, 6> kLevelTreeLookup = {
    L"SmallTree", L"PurpleTree", L"MediumTree", L"MediumTree2", L"LargeTree", L"PerimeterTree",
};

inline constexpr std::array<std::wstring_view, 5> kStreetFurniture = {L"RailsColor", L"Hydrant",
                                                                      L"StreetLamp", L"Bench", L"TrashCan"};

// The station flares, then the castle's.
inline constexpr std::array<std::wstring_view, 3> kStationFlares = {L"TSLaunchLF", L"TSLF1", L"TSLF2"};
inline constexpr std::array<std::wstring_view, 4> kCastleFlares = {L"CastleLFBlue", L"CastleLFRed",
                                                                   L"CastleLFOrange", L"CastleLFYellow"};

// The perimeter trees Racing and the editor leave out.
inline constexpr int kFirstPerimeterTree = 1506;
inline constexpr int kPerimeterTreeCount = 13;

// Campaign hides the launch flares from this index on.
inline constexpr int kCampaignLaunchFlares = 32;

}  // namespace Tamber
