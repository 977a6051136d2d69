#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs headless, reads the build's data set and keeps its
// saves in a folder of its own, however it is started (CTest or by hand).
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("WHIRLCREST_DATA", WHIRLCREST_TEST_DATA_DIR, 1);
    setenv("WHIRLCREST_HOME", WHIRLCREST_TEST_HOME, 1);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
