/*
 * Checks how wide names with either slash and any letter case are turned into real paths below a
 * root folder. The fixture builds a small tree with mixed-case names, and the tests compare the
 * resolved path, or the refusal and its message, against it. Resource lookup and the save folder
 * are checked on the same kind of temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cmake/TestFolder.h"
#include "platform/os/Paths.h"

namespace fs = std::filesystem;
using platform::os::ResolveUnder;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = wc_test::FreshTempFolder("wc-paths");
        fs::create_directories(root / "Textures" / "BumpData");
        std::ofstream(root / "Textures" / "Grass.TGA") << "x";
    }
    fs::path root;
};

TEST_F(PathsTest, ResolvesNamesAsTheDataFilesSpellThem) {
    struct Case {
        const wchar_t* name;
        fs::path expected;
    };
    // Parts that exist take the spelling on disk, and parts that do not keep the spelling given:
    // "missing\Deeper\x.bin" only has its slashes turned. Leading and doubled slashes and "."
    // parts drop out.
    const Case cases[] = {
        {L"Textures\\Grass.TGA", "Textures/Grass.TGA"},
        {L"textures/grass.tga", "Textures/Grass.TGA"},
        {L"TEXTURES\\BUMPDATA", "Textures/BumpData"},
        {L"\\Textures\\grass.tga", "Textures/Grass.TGA"},
        {L"/textures//grass.tga", "Textures/Grass.TGA"},
        {L"Textures/./Grass.tga", "Textures/Grass.TGA"},
        {L"Textures\\New File.dds", "Textures/New File.dds"},
        {L"missing\\Deeper\\x.bin", "missing/Deeper/x.bin"},
    };
    for (const Case& c : cases) {
        auto result = ResolveUnder(root, c.name);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.path, root / c.expected);
    }
}

TEST_F(PathsTest, RefusesNamesThatLeaveTheRootAndNamesThem) {
    // The last name would land back inside the root, so a ".." part is refused wherever it leads.
    // "c:relative" shows that a drive prefix is refused even without a slash after it.
    const wchar_t* refused[] = {L"..\\secret", L"Textures/../../etc/passwd", L"C:\\Windows\\win.ini",
                                L"c:relative", L"Textures\\..\\Grass.tga"};
    for (const wchar_t* name : refused) {
        auto result = ResolveUnder(root, name);
        EXPECT_FALSE(result.ok) << "accepted " << fs::path(name).string();
        EXPECT_NE(result.error.find(fs::path(name).string()), std::string::npos) << result.error;
    }
}

TEST_F(PathsTest, AnAbsoluteNameStaysInsideTheRoot) {
    auto result = ResolveUnder(root, L"/etc/passwd");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.path, root / "etc" / "passwd");
}

TEST_F(PathsTest, ResourcesAreFilesUnderTheirTypeFolder) {
    platform::os::SetDataRoot(root);
    fs::create_directories(root / "Resources" / "MI");
    std::ofstream(root / "Resources" / "MI" / "101") << "table";
    // The lower-case type must still find the folder "MI".
    auto result = platform::os::ResolveResource(L"mi", L"101");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.path, root / "Resources" / "MI" / "101");
    EXPECT_FALSE(platform::os::ResolveResource(L"MI", L"..\\..\\x").ok);
}

TEST(SaveFolder, FollowsTheHomeOverride) {
    const fs::path home = wc_test::FreshTempFolder("wc-save-folder") / "home";
    setenv("WHIRLCREST_HOME", home.c_str(), 1);
    // The test does not create "home" itself, so the folder check below shows that this call did.
    EXPECT_EQ(platform::os::SaveFolder(), home);
    EXPECT_TRUE(fs::is_directory(home));
}
