#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/testing/TestManagers.h"
#include "game/level/layout/LayoutText.h"
#include "game/level/layout/ObjectiveTypeTable.h"
#include "game/level/layout/PlacementList.h"
#include "game/level/layout/PresetNameTable.h"
#include "game/level/layout/RailStyleTable.h"
#include "game/level/layout/StageLayout.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"

namespace {

using namespace Tamber::Layout;

const std::filesystem::path kData = WHIRLCREST_TEST_DATA_DIR;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The resource that holds level n's table.
int TableOfLevel(int level) {
    return level == 1 ? 236 : 236 + level;
}

// Level 1's ground, the height map at the level's scale of 1.5: the highest
// of the four texels around a point, so a row judged clear is clear however
// the terrain interpolates.
class ParkGround {
public:
    ParkGround() {
        std::string error;
        const auto bytes = platform::os::ReadWholeFile(kData / "Level1" / "Terrain" / "Height.tga", error);
        EXPECT_TRUE(bytes.has_value()) << error;
        EXPECT_TRUE(bytes && platform::image::DecodeImage(*bytes, "Height.tga", m_Map, error)) << error;
    }
    float Below(float x, float z) const {
        const platform::image::ImageLevel& level = m_Map.At(0, 0);
        const float column = (x + 1280.0f) / 10.0f;
        const float row = (z + 1280.0f) / 10.0f;
        int highest = 0;
        for (const float c : {std::floor(column), std::ceil(column)}) {
            for (const float r : {std::floor(row), std::ceil(row)}) {
                const int i = std::clamp(static_cast<int>(c), 0, level.width - 1);
                const int j = std::clamp(static_cast<int>(r), 0, level.height - 1);
                highest = std::max<int>(highest, level.bytes[static_cast<std::size_t>(j) * level.rowPitch +
                                                             static_cast<std::size_t>(i) * 4]);
            }
        }
        return static_cast<float>(highest) * 1.5f;
    }

private:
    platform::image::Image m_Map;
};

struct LevelDesign {
    int launchSpeed;
    int timeLimit;
    // The Campaign exit: 0 west, 1 north, 2 east, 3 south.
    int exit;
};

// Levels 1 to 30 as designed.
constexpr std::array<LevelDesign, 30> kLevels{{
    {70, 90, 0},  {60, 120, 0}, {75, 105, 2}, {50, 90, 1},  {90, 90, 1},  {70, 140, 3},
    {80, 120, 2}, {60, 120, 1}, {50, 90, 0},  {60, 90, 3},  {80, 100, 0}, {70, 60, 0},
    {50, 180, 2}, {50, 90, 1},  {70, 105, 0}, {35, 120, 2}, {65, 105, 2}, {65, 160, 2},
    {60, 75, 0},  {60, 120, 0}, {60, 150, 1}, {75, 105, 0}, {80, 150, 0}, {70, 120, 2},
    {70, 105, 0}, {70, 120, 3}, {75, 140, 1}, {45, 120, 0}, {70, 300, 3}, {60, 150, 1},
}};

// Where the opening track leaves the station by each exit, and its heading.
struct Exit {
    float x;
    float z;
    float yawDegrees;
};
constexpr std::array<Exit, 4> kExits{{
    {59.632f, 48.016f, 270.0f},
    {123.632f, 72.016f, 0.0f},
    {145.632f, 22.016f, 90.0f},
    {123.632f, 72.016f, 0.0f},
}};

template <class Table>
bool Lists(const Table& table, std::string_view name) {
    return std::any_of(table.begin(), table.end(), [&](const auto& row) { return row.name == name; });
}

// The placement rows the park has set pieces and rides for.
constexpr std::array<std::string_view, 12> kSetPieceRows{
    "FerrisWheel",  "SpaceShuttle", "Biplane",  "DayNightDay", "DayNightNight", "TropicalCastle", "Dino",
    "FerrisWheel2", "Condor",       "Carousel", "WM",          "Seamonster"};

bool IsSetPieceRow(std::string_view name) {
    return std::find(kSetPieceRows.begin(), kSetPieceRows.end(), name) != kSetPieceRows.end();
}

// The park's own physics objects, which lie on a section of their level's
// course (the park content test holds them there).
constexpr std::array<std::string_view, 1> kPhysicsRows{"BoulderObjective"};

bool IsPhysicsRow(std::string_view name) {
    return std::find(kPhysicsRows.begin(), kPhysicsRows.end(), name) != kPhysicsRows.end();
}

// Walks a table's tokens and fails on any preset, style or type name that is
// not in the reader's tables, on block rows of another shape or physics, on
// placement rows that are neither the park's set pieces and rides nor its
// physics objects (any other name would become a physics objective of no
// mesh), and on set pieces in levels 2 to 5.
void ExpectOnlyKnownNames(const std::string& text, const std::string& table, int level) {
    tbLayoutTokens tokens(text);
    std::string_view token;
    auto next = [&] {
        EXPECT_EQ(tokens.Next(token), tbLayoutTokens::tbRead::Token) << table;
        return token;
    };
    next();
    next();
    const int tracks = LeadingInt(next());
    for (int i = 0; i < tracks; ++i) {
        const std::string_view name = next();
        EXPECT_TRUE(Lists(kPresetNames, next())) << table << " " << name << " " << token;
        EXPECT_TRUE(Lists(kRailStyleNames, next())) << table << " " << name << " " << token;
        for (int k = 0; k < 9; ++k) {
            next();
        }
    }
    const int blocks = LeadingInt(next());
    for (int i = 0; i < blocks; ++i) {
        const std::string_view name = next();
        const std::string_view shape = next();
        const std::string_view physics = next();
        EXPECT_TRUE(shape == "Pyramid" || shape == "Block") << table << " " << name << " " << shape;
        EXPECT_TRUE(physics == "Static" || physics == "Dynamic") << table << " " << name << " " << physics;
        for (int k = 0; k < 9; ++k) {
            next();
        }
    }
    const int objectives = LeadingInt(next());
    for (int i = 0; i < objectives; ++i) {
        const std::string_view name = next();
        EXPECT_TRUE(Lists(kObjectiveTypes, next())) << table << " " << name << " " << token;
        for (int k = 0; k < 9; ++k) {
            next();
        }
    }
    const int placements = LeadingInt(next());
    for (int i = 0; i < placements; ++i) {
        const std::string_view name = next();
        EXPECT_TRUE(IsSetPieceRow(name) || IsPhysicsRow(name)) << table << " " << name;
        EXPECT_TRUE(!IsSetPieceRow(name) || level == 1 || level >= 6)
            << table << " " << name << ": set pieces stand in levels 6 and up";
        for (int k = 0; k < 9; ++k) {
            next();
        }
    }
}

TEST(ShippedLayoutTest, TheEmptySlotHoldsNothing) {
    const tbStageLayout layout =
        ParseStageLayout(ReadText(kData / "Resources" / "MI" / "237"), "MI 237", false);
    EXPECT_TRUE(layout.rows.empty());
    EXPECT_EQ(layout.launchSpeed, 0);
    EXPECT_EQ(layout.timeLimit, 0);
    EXPECT_EQ(layout.starScores, (std::array<int, 3>{}));
    EXPECT_FALSE(layout.startFlag);
}

TEST(ShippedLayoutTest, EveryLevelsTableKeepsTheDesignAndThePark) {
    constexpr int kBlockKind = 1;
    const ParkGround ground;
    for (int level = 1; level <= 30; ++level) {
        const std::string table = "MI " + std::to_string(TableOfLevel(level));
        const std::string text = ReadText(kData / "Resources" / "MI" / std::to_string(TableOfLevel(level)));
        ASSERT_FALSE(text.empty()) << table;
        ExpectOnlyKnownNames(text, table, level);
        const tbStageLayout layout = ParseStageLayout(text, table, false);
        const LevelDesign& design = kLevels[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(layout.launchSpeed, design.launchSpeed) << table;
        EXPECT_EQ(layout.timeLimit, design.timeLimit) << table;
        EXPECT_FALSE(layout.startFlag) << table;

        int tracks = 0;
        int collectables = 0;
        const Tamber::tbStage* lastTrack = nullptr;
        const Tamber::tbStage* castle = nullptr;
        for (const auto& row : layout.rows) {
            if (row->name == L"TropicalCastle") {
                castle = row.get();
            }
        }
        for (const auto& row : layout.rows) {
            const std::string name(row->name.begin(), row->name.end());
            EXPECT_LE(std::abs(row->position.x), 1000.0f) << table << " " << name;
            EXPECT_LE(std::abs(row->position.z), 1000.0f) << table << " " << name;
            const float below = ground.Below(row->position.x, row->position.z);
            // Blocks stand on the ground, placed by their centres.
            if (row->kind == kBlockKind) {
                EXPECT_GE(row->position.y, below) << table << " " << name;
                EXPECT_LE(row->position.y, below + 10.0f) << table << " " << name;
                continue;
            }
            if (row->kind == 3 && IsPhysicsRow(name)) {
                continue;
            }
            if (row->kind == 3) {
                // A set piece stands on the ground (the sea monster in the
                // lake, the condor's arms 35 over its foot).
                EXPECT_GE(row->position.y, below - 10.0f) << table << " " << name;
                EXPECT_LE(row->position.y, below + 40.0f) << table << " " << name;
                continue;
            }
            if (row->name == L"CastleFloor") {
                ASSERT_NE(castle, nullptr) << table << ": the castle floor lies in a castle";
                EXPECT_NEAR(row->position.y, castle->position.y + 2.0f, 0.01f) << table;
                EXPECT_EQ(row->position.x, castle->position.x) << table;
                EXPECT_EQ(row->position.z, castle->position.z) << table;
                ++tracks;
                continue;
            }
            EXPECT_GE(row->position.y, below + 10.0f) << table << " " << name;
            if (row->kind == 0) {
                ++tracks;
                lastTrack = row.get();
            } else {
                ++collectables;
            }
        }
        EXPECT_GE(tracks, 2) << table;
        EXPECT_LE(tracks, 6) << table;
        EXPECT_GE(collectables, 4) << table;
        EXPECT_LE(collectables, 12) << table;
        ASSERT_NE(lastTrack, nullptr) << table;
        EXPECT_EQ(lastTrack->preset, 60) << table << ": the station entrance comes last";
        const Exit& exit = kExits[static_cast<std::size_t>(design.exit)];
        EXPECT_EQ(lastTrack->position.y, 82.5f) << table;
        EXPECT_EQ(lastTrack->rotation.x, exit.yawDegrees * 0.017453292f) << table;
        const float along = std::sin(lastTrack->rotation.x) * (exit.x - lastTrack->position.x) +
                            std::cos(lastTrack->rotation.x) * (exit.z - lastTrack->position.z);
        const float aside = std::cos(lastTrack->rotation.x) * (exit.x - lastTrack->position.x) -
                            std::sin(lastTrack->rotation.x) * (exit.z - lastTrack->position.z);
        EXPECT_GE(along, 200.0f) << table << ": behind the station";
        EXPECT_LE(along, 400.0f) << table;
        EXPECT_NEAR(aside, 0.0f, 0.01f) << table << ": in line with the exit";

        const std::array<int, 3>& stars = layout.starScores;
        EXPECT_GT(stars[0], 0) << table;
        EXPECT_LT(stars[0], stars[1]) << table;
        EXPECT_LT(stars[1], stars[2]) << table;
        // What the rows score holds the stars: the park content test.
    }
}

TEST(ShippedLayoutTest, RacingsFifteenPadsStandAboveTheGround) {
    Tamber::Testing::tbTestManagers managers;
    Tamber::File::tbIFileManager* files = Tamber::File::tbIFileManager::GetInstance();
    std::FILE* stream = nullptr;
    files->Open((kData / "Level1" / "MI" / "PadAllSegments.mi").wstring(), &stream, 1, nullptr);
    ASSERT_NE(stream, nullptr);
    std::vector<std::unique_ptr<Tamber::tbPlacement>> pads;
    ReadPlacementStream(*files, stream, pads);
    files->Close(stream);
    ASSERT_EQ(pads.size(), 15u);
    const ParkGround ground;
    for (const auto& pad : pads) {
        EXPECT_GE(pad->position.y, ground.Below(pad->position.x, pad->position.z) + 10.0f);
        EXPECT_LE(std::abs(pad->position.x), 1000.0f);
        EXPECT_LE(std::abs(pad->position.z), 1000.0f);
    }
}

}  // namespace

namespace {

TEST(StageTableTest, AMissingTableLeavesTheLayoutAloneAndAFileReadsAsItsResource) {
    Tamber::Testing::tbTestManagers managers;
    tbStageLayout untouched;
    untouched.launchSpeed = -5;
    EXPECT_FALSE(ReadStageTable(L"", 9999, false, untouched));
    EXPECT_EQ(untouched.launchSpeed, -5);
    EXPECT_FALSE(ReadStageTable(L"MI/None.txt", -1, false, untouched));
    EXPECT_EQ(untouched.launchSpeed, -5);

    tbStageLayout fromResource;
    tbStageLayout fromFile;
    ASSERT_TRUE(ReadStageTable(L"", 236, false, fromResource));
    ASSERT_TRUE(ReadStageTable(StageTableName(236), -1, false, fromFile));
    EXPECT_EQ(fromResource.launchSpeed, 70);
    ASSERT_EQ(fromFile.rows.size(), fromResource.rows.size());
    for (std::size_t i = 0; i < fromFile.rows.size(); ++i) {
        EXPECT_EQ(fromFile.rows[i]->name, fromResource.rows[i]->name);
        EXPECT_EQ(fromFile.rows[i]->position.x, fromResource.rows[i]->position.x);
    }
}

}  // namespace
