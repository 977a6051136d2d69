#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "cmake/TestFolder.h"
#include "platform/os/LeakCheck.h"

// Every test process runs headless, reads the build's data set and keeps its
// saves in a folder of its own, however it is started: CTest runs the tests
// of one binary as parallel processes, which must not share a save folder.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("WHIRLCREST_DATA", WHIRLCREST_TEST_DATA_DIR, 1);
    const std::string home = std::string(WHIRLCREST_TEST_HOME) + "/" + std::to_string(getpid());
    setenv("WHIRLCREST_HOME", home.c_str(), 1);
    ::testing::InitGoogleMock(&argc, argv);
    wc_test::RemoveTempFoldersAfterEachTest();
    const int result = RUN_ALL_TESTS();
    platform::os::CheckForLeaksNow();
    return result;
}
