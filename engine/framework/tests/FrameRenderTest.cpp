/*
 * Checks the order of device calls and callbacks within one frame, by comparing the fixture's text
 * log after a Render or Update with the lines expected. The parameterised cases cover stereo off,
 * side by side and driver stereo; the single tests cover the clear colour, a root without a
 * device, the application's delegate and the closing of the window. The fixture empties the log at
 * the end of its set-up, so a list starts with the first call the test causes.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/framework/tests/FrameworkTestSupport.h"

namespace framework_test {
namespace {

using Strings = std::vector<std::string>;

struct RenderCase {
    const char* name;
    bool stereo;
    int mode;
    Strings expected;
};

// Lets the test library print a failing case by its name instead of the bytes of the struct.
void PrintTo(const RenderCase& test, std::ostream* out) {
    *out << test.name;
}

class FrameRender : public FrameworkTest, public ::testing::WithParamInterface<RenderCase> {};

// The whole log is compared, so an extra call fails as surely as a missing one; no list holds
// "present", so Render must not present the frame itself. In side-by-side mode 1281 / 2 gives 640,
// which leaves column 1280 to neither eye, and the full 1281 viewport must be back before the HDR
// pass.
TEST_P(FrameRender, RunsTheScenePassesInOrder) {
    const RenderCase& test = GetParam();
    // Red, green and blue differ so that a swapped channel shows: 0.5 * 255 = 127.5 gives 7F, 0.25
    // * 255 = 63.75 gives 3F and 1.0 gives FF, with alpha in the top byte.
    root->SetClearColor(0.5f, 0.25f, 1.0f, 1.0f);
    root->SetStereoEnabled(test.stereo);
    root->SetStereoMode(test.mode);
    manager->Render();
    EXPECT_EQ(log, test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stereo, FrameRender,
    ::testing::Values(RenderCase{"Off",
                                 false,
                                 0,
                                 {"hdr begin eye 1", "clear 3 FF7F3FFF", "begin scene", "render eye 1",
                                  "managers render eye 1", "end scene", "hdr render eye 1", "begin scene",
                                  "gui post-render eye 1", "gui post-render eye 2", "end scene"}},
                      // A back buffer 1281 wide: each eye 640 wide, the first (right) eye from x 640.
                      RenderCase{"SideBySide",
                                 true,
                                 0,
                                 {"hdr begin eye 1",
                                  "clear 3 FF7F3FFF",
                                  "begin scene",
                                  "viewport 640 0 640 720",
                                  "render eye 1",
                                  "managers render eye 1",
                                  "viewport 0 0 640 720",
                                  "clear 3 FF000000",
                                  "spt update eye 2",
                                  "water update eye 2",
                                  "render eye 2",
                                  "managers render eye 2",
                                  "viewport 0 0 1281 720",
                                  "end scene",
                                  "hdr render eye 2",
                                  "begin scene",
                                  "viewport 640 0 640 720",
                                  "gui post-render eye 1",
                                  "viewport 0 0 640 720",
                                  "gui post-render eye 2",
                                  "viewport 640 0 640 720",
                                  "end scene"}},
                      // Driver stereo has no HDR pass and leaves the viewport to the driver.
                      RenderCase{"Driver",
                                 true,
                                 1,
                                 {"clear 3 FF7F3FFF", "begin scene", "render eye 1", "managers render eye 1",
                                  "clear 3 FF000000", "spt update eye 2", "water update eye 2",
                                  "render eye 2", "managers render eye 2", "end scene", "begin scene",
                                  "gui post-render eye 1", "gui post-render eye 2", "end scene"}}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

TEST_F(FrameworkTest, TheClearColourIsTruncatedToBytes) {
    root->SetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    manager->Render();
    ASSERT_FALSE(log.empty());
    // Entry 0 is the HDR begin. 127.5 is cut to 7F; rounding would give 80.
    EXPECT_EQ(log[1], "clear 3 FF7F7F7F");
}

TEST_F(FrameworkTest, WithoutADeviceTheFrameIsSkippedAndReportedOnce) {
    // Only the root loses its device here; the manager keeps the pointer from set-up. Two frames
    // with one box show that the report is not repeated.
    root->SetDevice(nullptr);
    manager->Render();
    manager->Render();
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Tamber Error: d3dDevice not initialized - Please call TamberInitDirectX");
}

TEST_F(FrameworkTest, TheFrameMoveRunsTheApplicationOnlyForAChangeRequest) {
    class Application : public Tamber::tbProcess {
    public:
        int OnFrame(std::uintptr_t) {
            ++calls;
            return 1;
        }
        int calls = 0;
    } application;
    manager->SetApplicationDelegate(Tamber::MakeDelegate(&application, &Application::OnFrame));
    manager->Update();
    EXPECT_EQ(application.calls, 0);
    root->SetChangeRequest(1);
    manager->Update();
    EXPECT_EQ(application.calls, 1);
}

TEST_F(FrameworkTest, TheRootsCloseWindowReachesTheWindow) {
    root->CloseWindow();
    EXPECT_EQ(log, Strings{"close window"});
}

}  // namespace
}  // namespace framework_test
