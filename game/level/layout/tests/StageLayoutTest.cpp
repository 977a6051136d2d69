/*
 * Checks how the text of a stage table becomes a tbStageLayout, and how the tokens and numbers in
 * it are read. Table() joins four section texts into a full table, ParseStageLayout turns it into
 * rows, and ExpectRow compares the row fields that differ by section. Short inline tables cover
 * the header and the failures, which end in a fatal error. The last two tests skip the parser and
 * call the LayoutText readers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/level/layout/LayoutText.h"
#include "game/level/layout/StageLayout.h"
#include "game/level/layout/tests/LayoutTestSupport.h"
#include "platform/os/Fatal.h"

namespace {

using namespace Tamber::Layout;

// Table angles are in degrees, row rotations in radians. The rotation checks compare exactly, so
// the factor and the product stay in single precision.
constexpr float kRadiansPerDegree = 0.017453292f;

// Launch speed 70, start flag 0, the sections given, time limit 90, stars
// 3000, 4000, 5000.
std::string Table(std::string_view tracks, std::string_view blocks, std::string_view objectives,
                  std::string_view placements) {
    // The order is fixed, since nothing in the text names a section: each one opens with its own
    // row count. An empty string for a section would make the next number pass for its count.
    return "70\r\n0\r\n" + std::string(tracks) + std::string(blocks) + std::string(objectives) +
           std::string(placements) + "90\r\n3000\t4000\t5000\r\n";
}

// A track row is twelve tokens: name, preset, rail style, then three numbers each for position,
// rotation and scale. Lower-case "steel" is not a listed style and takes the default, 0.
const std::string kThreeTracks =
    "3\r\n"
    "StationEntranceS1\tStationEntrance\tSteel\t52.5\t49.2\t90.5\t-106.5\t0\t0\t1.0\t1.0\t1.0\r\n"
    "SeamonsterArrow Arrow\tNA\t\t1\t2\t3\t0\t0\t0\t1\t1\t1\r\n"
    "Drop\tDropTurn100Reverse\tsteel\t4\t5\t6\t90\t45\t-180\t2\t2\t2\r\n";
const std::string kOneBlock = "1\r\nBlock1\tPyramid\tDynamic\t7\t8\t9\t0\t0\t0\t1\t1\t1\r\n";
const std::string kTwoObjectives =
    "2\r\n"
    "Gem01\tGem\t\t-215.199\t52.9228\t9.9905\t0\t0\t0\t1\t1\t1\r\n"
    "Gem02\tBronzeGem\t0\t0\t0\t0\t0\t0\t1\t1\t1\r\n";
const std::string kTwoPlacements =
    "2\r\n"
    "CastleWall01\t\t\t0\t0\t120\t-60\t0\t0\t1\t1\t1\t\t\r\n"
    "GameBooth1\t1\t2\t3\t0\t0\t0\t1\t1\t1\r\n";

// A field that a row's section does not fill is expected to be -1: tracks fill preset, style and
// supportConfig, blocks detail and physics, objectives detail, placements none of these.
void ExpectRow(const Tamber::tbStage& row, const std::wstring& name, int kind, int preset, int style,
               int supportConfig, int detail, int physics) {
    EXPECT_EQ(row.name, name);
    EXPECT_EQ(row.kind, kind) << std::string(name.begin(), name.end());
    EXPECT_EQ(row.preset, preset);
    EXPECT_EQ(row.style, style);
    EXPECT_EQ(row.supportConfig, supportConfig);
    EXPECT_EQ(row.detail, detail);
    EXPECT_EQ(row.physics, physics);
}

TEST(StageLayoutTest, EverySectionReadsIntoRowsOfItsKind) {
    const tbStageLayout layout =
        ParseStageLayout(Table(kThreeTracks, kOneBlock, kTwoObjectives, kTwoPlacements), "test", false);
    EXPECT_EQ(layout.launchSpeed, 70);
    EXPECT_FALSE(layout.startFlag);
    EXPECT_EQ(layout.timeLimit, 90);
    EXPECT_EQ(layout.starScores, (std::array<int, 3>{3000, 4000, 5000}));
    // Rows follow table order: 3 tracks, 1 block, 2 objectives and 2 placements make 8. A wrong
    // count ends the test here, because the checks below index up to 7.
    ASSERT_EQ(layout.rows.size(), 8u);
    ExpectRow(*layout.rows[0], L"StationEntranceS1", 0, 60, 0, 0, -1, -1);
    layout_test::ExpectExactly(layout.rows[0]->position, {52.5f, 49.2f, 90.5f});
    EXPECT_EQ(layout.rows[0]->rotation.x, -106.5f * kRadiansPerDegree);
    // A blank inside the first field shifts the row: "Arrow" is read as its preset.
    ExpectRow(*layout.rows[1], L"SeamonsterArrow", 6, 0, 0, 0, -1, -1);
    layout_test::ExpectExactly(layout.rows[1]->position, {1.0f, 2.0f, 3.0f});
    ExpectRow(*layout.rows[2], L"Drop", 0, 21, 0, 16, -1, -1);
    EXPECT_EQ(layout.rows[2]->rotation.x, 90.0f * kRadiansPerDegree);
    EXPECT_EQ(layout.rows[2]->rotation.y, 45.0f * kRadiansPerDegree);
    EXPECT_EQ(layout.rows[2]->rotation.z, -180.0f * kRadiansPerDegree);
    layout_test::ExpectExactly(layout.rows[2]->scale, {2.0f, 2.0f, 2.0f});
    ExpectRow(*layout.rows[3], L"Block1", 1, -1, -1, -1, 8, 2);
    ExpectRow(*layout.rows[4], L"Gem01", 7, -1, -1, -1, 7, -1);
    layout_test::ExpectExactly(layout.rows[4]->position, {-215.199f, 52.9228f, 9.9905f});
    ExpectRow(*layout.rows[5], L"Gem02", 2, -1, -1, -1, 7, -1);
    // Two empty fields and two trailing tabs give no tokens.
    ExpectRow(*layout.rows[6], L"CastleWall01", 3, -1, -1, -1, -1, -1);
    layout_test::ExpectExactly(layout.rows[6]->position, {0.0f, 0.0f, 120.0f});
    EXPECT_EQ(layout.rows[6]->rotation.x, -60.0f * kRadiansPerDegree);
    ExpectRow(*layout.rows[7], L"GameBooth1", 3, -1, -1, -1, -1, -1);
}

TEST(StageLayoutTest, FreeRideKeepsTheLastTrackRowAndThePlacementsAndReadsTheSameHeader) {
    const std::string text = Table(kThreeTracks, kOneBlock, kTwoObjectives, kTwoPlacements);
    const tbStageLayout campaign = ParseStageLayout(text, "test", false);
    const tbStageLayout freeRide = ParseStageLayout(text, "test", true);
    // One track and two placements remain. The dropped rows must still be read through, or the
    // time limit and stars behind them would come out wrong.
    ASSERT_EQ(freeRide.rows.size(), 3u);
    EXPECT_EQ(freeRide.rows[0]->name, L"Drop");
    EXPECT_EQ(freeRide.rows[1]->name, L"CastleWall01");
    EXPECT_EQ(freeRide.rows[2]->name, L"GameBooth1");
    EXPECT_EQ(freeRide.launchSpeed, campaign.launchSpeed);
    EXPECT_EQ(freeRide.timeLimit, campaign.timeLimit);
    EXPECT_EQ(freeRide.starScores, campaign.starScores);
}

TEST(StageLayoutTest, HeaderValuesReadAsTheTablesWriteThem) {
    struct Case {
        std::string text;
        bool startFlag;
        int launchSpeed;
        int timeLimit;
    };
    // Ten tokens make the shortest full table: speed, flag, four row counts, time limit and three
    // stars. The -4 in the last case is a track count and gives no rows.
    const Case cases[] = {
        {"0 0 0 0 0 0 0 0 0 0", false, 0, 0},
        {"35 1 0 0 0 0 120 1 2 3", true, 35, 120},
        // Only exactly 1 sets the flag; integers take their leading number.
        {"90.7 2 0 0 0 0 +60x 1 2 3", false, 90, 60},
        // A stray byte after the last star score is ignored, as is a missing line break.
        {"50 0 0 0 0 0 75 1 2 3\x1a", false, 50, 75},
        {"50 0 -4 0 0 0 75 1 2 3 extra tokens", false, 50, 75},
    };
    for (const Case& c : cases) {
        const tbStageLayout layout = ParseStageLayout(c.text, "test", false);
        EXPECT_EQ(layout.startFlag, c.startFlag) << c.text;
        EXPECT_EQ(layout.launchSpeed, c.launchSpeed) << c.text;
        EXPECT_EQ(layout.timeLimit, c.timeLimit) << c.text;
        EXPECT_TRUE(layout.rows.empty()) << c.text;
    }
}

TEST(StageLayoutTest, AMissingOrOverlongTokenIsTheScanErrorWithTheTableAndOffsetLogged) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const std::string longName(150, 'x');
    // For a missing token the offset is the end of the text, so 33 and 25 are the lengths of the
    // first two. For an overlong token it is the token's start: 11, just after "70 0 0 0 1 ".
    const Case cases[] = {
        {"70 0 1 Piece Straight Steel 1 2 3", "at byte 33"},
        {"70 0 0 0 0 0 90 3000 4000", "at byte 25"},
        {"", "at byte 0"},
        {"70 0 0 0 1 " + longName + " Gem 1 2 3 0 0 0 1 1 1 0 90 1 2 3", "longer than 99 bytes at byte 11"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const std::string fatal =
            platform::os::CaptureFatalMessage([&] { ParseStageLayout(c.text, "MI 240", false); });
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(fatal.find("Scan Resource Error"), std::string::npos) << c.text;
        EXPECT_NE(log.find("MI 240"), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

TEST(LayoutTextTest, NumbersReadTheirLongestLeadingNumberWithoutTheLocale) {
    struct Case {
        std::string_view token;
        int integer;
        double real;
    };
    // The integer reading of "1e2x" stops at the "e" and gives 1, while the real one takes the
    // exponent and gives 100. Integers out of range clamp to the nearest limit; a real that
    // overflows, such as 1e999, reads as 0.
    const Case cases[] = {
        {"42", 42, 42.0},
        {"-7", -7, -7.0},
        {"+5", 5, 5.0},
        {"3.7", 3, 3.7},
        {"1e2x", 1, 100.0},
        {"abc", 0, 0.0},
        {"-", 0, 0.0},
        {"+-3", 0, 0.0},
        {".5", 0, 0.5},
        {"99999999999", 2147483647, 99999999999.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
        {"1e999", 1, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingInt(c.token), c.integer) << c.token;
        EXPECT_EQ(LeadingDouble(c.token), c.real) << c.token;
    }
    EXPECT_EQ(LeadingFloat("52.9228"), 52.9228f);
}

TEST(LayoutTextTest, TokensAreSplitByBlanksTabsAndLineEndsOnly) {
    tbLayoutTokens tokens("\t a\t\tb\r\nc,d\v  ");
    std::vector<std::string> read;
    std::string_view token;
    while (tokens.Next(token) == tbLayoutTokens::tbRead::Token) {
        read.emplace_back(token);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"a", "b", "c,d\v"}));
    // 14 is the full length of the text: the last call to Next passes the two trailing blanks
    // before it reports that no token is left.
    EXPECT_EQ(tokens.Offset(), 14u);
}

}  // namespace
