/*
 * Checks how achievement tables are read, both from the data file that ships with the game and
 * from short texts written in the tests. A row is one line of three tab-separated fields: API
 * name, display name and description. Both entry points return an optional table and fill an error
 * string passed by reference, so a test looks at the optional first and then at the rows or the
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Paths.h"
#include "platform/store/AchievementTable.h"

using platform::store::ParseAchievementTable;

TEST(AchievementTable, TheShippedTableNamesTheGamesFifteenAchievements) {
    const auto path = platform::os::ResolveDataPath(L"Store/Achievements.txt");
    ASSERT_TRUE(path.ok) << path.error;
    std::string error;
    const auto table = platform::store::ReadAchievementTable(path.path, error);
    ASSERT_TRUE(table.has_value()) << error;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ACH_LOOP", "Loop"},
        {"ACH_BARRELROLL", "Barrel Roll"},
        {"ACH_BOTTLEOPENER", "Bottle Opener"},
        {"ACH_LOCKPICKMASTER", "Lock Pick Master"},
        {"ACH_GOLDSTAR", "Gold Star"},
        {"ACH_RINGMASTER", "Ring Master"},
        {"ACH_TREASUREHUNTER", "Treasure Hunter"},
        {"ACH_JOYRIDE", "Joy Ride"},
        {"ACH_COMPLETIONIST", "Completionist"},
        {"ACH_OUTSIDER", "Outsider"},
        {"ACH_DROPTHATSHIP", "Drop that Ship!"},
        {"ACH_HIGHSCORER", "High Scorer!"},
        {"ACH_LINKAGE", "Linkage"},
        {"ACH_ENGINEER", "Engineer"},
        {"ACH_PERFECTIONIST", "Perfectionist"},
    };
    // The sizes must agree before the loop, which uses one index for both lists; the assertion
    // ends the test rather than let it read past the shorter one.
    ASSERT_EQ(table->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*table)[i].apiName, expected[i].first);
        EXPECT_EQ((*table)[i].displayName, expected[i].second);
        EXPECT_FALSE((*table)[i].description.empty()) << expected[i].first;
    }
}

TEST(AchievementTable, CommentsBlankLinesAndWindowsLineEndsAreAccepted) {
    std::string error;
    // Four lines go in and two rows come out. The last row still has its second tab, so its
    // description counts as present but empty, which is allowed.
    const auto table =
        ParseAchievementTable("# head\r\n\r\nA\tFirst\tThe first.\r\nB\tSecond\t\n", "t.txt", error);
    ASSERT_TRUE(table.has_value()) << error;
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ((*table)[0].description, "The first.");
    EXPECT_EQ((*table)[1].apiName, "B");
    EXPECT_EQ((*table)[1].description, "");
}

TEST(AchievementTable, ABadLineFailsTheTableNamingFileAndLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"A\tFirst\tx\n\nB\tSecond\n", "\"t.txt\": line 3: expected 3 tab-separated fields"},
        {"A\tOne\tTwo\tThree\n", "line 1: expected 3"},
        {"\tName\tText\n", "line 1: the API name must be 1 to 127 bytes"},
        {std::string(128, 'A') + "\tName\tText\n", "the API name must be 1 to 127 bytes"},
        {"A\t" + std::string(128, 'n') + "\tText\n", "the display name is longer than 127 bytes"},
        {"A\tName\t" + std::string(256, 'd') + "\n", "the description is longer than 255 bytes"},
        {"A\tName\tText\n# x\nA\tAgain\tText\n", "line 3: the API name \"A\" is defined twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseAchievementTable(c.text, "t.txt", error).has_value()) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
