/*
 * Writes, replaces and reads files in temporary folders to pin down what an atomic write promises.
 * The new bytes go to the target's name plus ".tmp" and then take the target's place, so a failure
 * at either stage must leave what stood there before. Failures come back as false or an empty
 * optional, with a message that holds the file's name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cmake/TestFolder.h"
#include "platform/os/Files.h"

namespace fs = std::filesystem;

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const fs::path folder = wc_test::FreshTempFolder("wc-files-atomic");
    const fs::path file = folder / "nested" / "save.bin";
    std::string error;
    const std::uint8_t first[] = {1, 2, 3};
    ASSERT_TRUE(platform::os::WriteFileAtomically(file, first, error)) << error;
    // Shorter than the first write, so a leftover third byte would show up in the comparison
    // below.
    const std::uint8_t second[] = {9, 8};
    ASSERT_TRUE(platform::os::WriteFileAtomically(file, second, error)) << error;

    auto read = platform::os::ReadWholeFile(file, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, (std::vector<std::uint8_t>{9, 8}));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST(Files, AFailedWriteKeepsTheOldFile) {
    const fs::path folder = wc_test::FreshTempFolder("wc-files-failed");
    const fs::path file = folder / "save.bin";
    // The unnamed stream closes at the end of this statement, so the old content is written out
    // before the failing write is tried.
    std::ofstream(file) << "old";
    // A directory where the temporary file must go makes the write fail.
    fs::create_directories(file.string() + ".tmp");
    std::string error;
    const std::uint8_t bytes[] = {1};
    EXPECT_FALSE(platform::os::WriteFileAtomically(file, bytes, error));
    EXPECT_NE(error.find("save.bin"), std::string::npos) << error;
    std::string content;
    std::ifstream(file) >> content;
    EXPECT_EQ(content, "old");
}

TEST(Files, AFailedRenameLeavesNoTemporaryBehind) {
    // A folder, with something in it, where the file must go: the temporary
    // file is written, then cannot replace it.
    const fs::path folder = wc_test::FreshTempFolder("wc-files-rename");
    const fs::path file = folder / "save.bin";
    fs::create_directories(file / "inside");
    std::string error;
    const std::uint8_t bytes[] = {1, 2};
    EXPECT_FALSE(platform::os::WriteFileAtomically(file, bytes, error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_NE(error.find("save.bin"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    // The folder in the way must survive the failed replacement with its content.
    EXPECT_TRUE(fs::is_directory(file / "inside"));
}

TEST(Files, ReadingAMissingFileNamesIt) {
    std::string error;
    EXPECT_FALSE(platform::os::ReadWholeFile("/nonexistent/wc-missing.bin", error).has_value());
    EXPECT_NE(error.find("wc-missing.bin"), std::string::npos);
}
