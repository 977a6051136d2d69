/*
 * Runs the Framework through device creation, change and shutdown, its frame loop and its message
 * handling. The fixture's callbacks append a word to `log` for each step, so tests compare the
 * exact order of calls, and a message box sink collects error texts in `boxes`. Most tests call
 * Open to get a window and device, then act and compare. Input comes from the synthetic event
 * queue, which is shared between tests and therefore emptied before and after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/Framework.h"
#include "platform/framework/MessageBox.h"
#include "platform/image/ImageFiles.h"
#include "platform/input/EventQueue.h"
#include "platform/input/VirtualKeys.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace platform::framework {
namespace {

using Strings = std::vector<std::string>;

// A framework on a real (offscreen) window whose callbacks write into a log.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::SyntheticEvents().TakeAll();
        // The sink captures this fixture, so the previous one is kept and put back in TearDown;
        // otherwise a later box would call into a destroyed object.
        m_PreviousBoxes = SetMessageBoxSink([this](std::string_view caption, std::string_view text) {
            boxes.push_back(std::string(caption) + ": " + std::string(text));
        });
        callbacks.modifyDeviceSettings = [this](DeviceSettings&, const DeviceCaps& caps) {
            log.push_back("modify");
            this->caps = caps;
            // A test sets `accept` to false to make the program refuse the device.
            return accept;
        };
        callbacks.deviceCreated = [this](gfx::Device&) {
            log.push_back("created");
            return 0;
        };
        callbacks.deviceReset = [this](gfx::Device& device) {
            log.push_back("reset " + std::to_string(device.BackBuffer()->Width()) + "x" +
                          std::to_string(device.BackBuffer()->Height()));
            return 0;
        };
        callbacks.deviceLost = [this] { log.push_back("lost"); };
        callbacks.deviceDestroyed = [this] { log.push_back("destroyed"); };
        callbacks.frameMove = [this](double, float elapsed) {
            log.push_back("move " + std::to_string(elapsed));
        };
        callbacks.frameRender = [this](double, float) {
            log.push_back("render");
            // The dump test looks for this colour in the saved picture, so the two must change
            // together.
            framework->GetDevice()->Clear(gfx::kClearTarget, 0xFF204080u, 1.0f, 0);
        };
        switches.windowed = true;
        switches.width = 64;
        switches.height = 48;
        // The sink still receives boxes with this set, because ShowMessageBox tries the sink
        // before it looks at the enabled flag.
        switches.noErrorMessageBoxes = true;
    }

    void TearDown() override {
        // Destroying the framework can still call the lost and destroyed callbacks, so it happens
        // first, while the log and the sink are in place.
        framework.reset();
        SetMessageBoxSink(std::move(m_PreviousBoxes));
        input::SyntheticEvents().TakeAll();
    }

    void Open() {
        framework = std::make_unique<Framework>(callbacks);
        // The switches are handed over here, so a test that needs other values sets them before
        // calling Open.
        framework->Init(switches);
        framework->CreateWindow("Title", "Caption");
        ASSERT_TRUE(framework->CreateDevice(true, 1024, 768)) << (boxes.empty() ? "" : boxes[0]);
        // Creation has already logged its own steps; clearing them lets a test compare only what
        // it causes.
        log.clear();
    }

    FrameworkCallbacks callbacks;
    Switches switches;
    std::unique_ptr<Framework> framework;
    Strings log;
    Strings boxes;
    DeviceCaps caps;
    bool accept = true;

private:
    MessageBoxSink m_PreviousBoxes;
};

TEST_F(FrameworkTest, TheDeviceIsAskedForMadeAndResetAtTheSwitchesSize) {
    framework = std::make_unique<Framework>(callbacks);
    framework->Init(switches);
    framework->CreateWindow("Title", "Caption");
    ASSERT_TRUE(framework->CreateDevice(true, 1024, 768));
    // The 64 x 48 of the switches wins over the 1024 x 768 passed to CreateDevice.
    EXPECT_EQ(log, (Strings{"modify", "created", "reset 64x48"}));
    EXPECT_TRUE(caps.context33Core);
    EXPECT_TRUE(caps.compressedTextures);
    EXPECT_TRUE(caps.floatRenderTargets);
    EXPECT_EQ(framework->GetDeviceSettings(), (DeviceSettings{64, 48, true, 0, false, 0}));
    EXPECT_EQ(framework->WindowedClientSize(), (std::pair{64, 48}));
}

TEST_F(FrameworkTest, ARefusedDeviceIsNotKept) {
    accept = false;
    framework = std::make_unique<Framework>(callbacks);
    framework->Init(switches);
    framework->CreateWindow("Quenfield", "Caption");
    EXPECT_FALSE(framework->CreateDevice(true, 64, 48));
    // The refusal comes before anything is made, so neither "created" nor "reset" follows.
    EXPECT_EQ(log, Strings{"modify"});
    EXPECT_EQ(framework->GetDevice(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 tests for a prefix: the box's caption is the first argument of
    // CreateWindow, and the wording after it is left open.
    EXPECT_EQ(boxes[0].rfind("Quenfield: ", 0), 0u);
    // Without a device Run does not loop and returns 1 as its exit code.
    EXPECT_EQ(framework->Run(), 1);
}

TEST_F(FrameworkTest, AChangeOfDeviceLosesAndResetsAtTheNewSize) {
    Open();
    EXPECT_TRUE(framework->ChangeDevice({96, 64, true, 0, false, 0}));
    // A new size keeps the same device: it is lost and reset, with no "destroyed" or "created"
    // between.
    EXPECT_EQ(log, (Strings{"lost", "reset 96x64"}));
    EXPECT_EQ(framework->GetDeviceSettings().width, 96);
    log.clear();
    framework->Shutdown();
    EXPECT_EQ(log, (Strings{"lost", "destroyed"}));
    EXPECT_EQ(framework->GetDevice(), nullptr);
}

TEST_F(FrameworkTest, TheLoopRunsMoveThenRenderUntilTheLastFrame) {
    switches.constantFrameTime = true;
    // A quarter is exact in binary, so three frames add up to exactly 0.75 seconds.
    switches.frameTime = 0.25f;
    switches.quitAfterFrame = 3;
    Open();
    EXPECT_EQ(framework->Run(), 0);
    // Built with the same to_string call as the frameMove callback, so the texts match digit for
    // digit.
    const std::string move = "move " + std::to_string(0.25f);
    EXPECT_EQ(log, (Strings{move, "render", move, "render", move, "render"}));
    EXPECT_EQ(framework->FrameCount(), 3);
    EXPECT_DOUBLE_EQ(framework->GetTime(), 0.75);
}

TEST_F(FrameworkTest, TheLastFrameIsDumpedToTheSaveFolder) {
    switches.quitAfterFrame = 2;
    switches.dumpLastFrame = true;
    const std::filesystem::path file = os::SaveFolder() / Framework::LastFrameFileName();
    // A file left by an earlier run would let the test pass without a new dump.
    std::filesystem::remove(file);
    Open();
    ASSERT_EQ(framework->Run(), 0);
    std::string error;
    const auto bytes = os::ReadWholeFile(file, error);
    ASSERT_TRUE(bytes.has_value()) << error;
    image::Image picture;
    ASSERT_TRUE(image::DecodeImage(*bytes, "LastFrame.tga", picture, error)) << error;
    ASSERT_EQ(picture.width, 64);
    ASSERT_EQ(picture.height, 48);
    const std::vector<std::uint8_t>& texels = picture.At(0, 0).bytes;
    // The texels are stored blue, green, red, alpha, so the clear colour 0xFF204080 reads back as
    // 80 40 20 FF.
    EXPECT_EQ(std::vector<std::uint8_t>(texels.begin(), texels.begin() + 4),
              (std::vector<std::uint8_t>{0x80, 0x40, 0x20, 0xFF}));
}

TEST_F(FrameworkTest, EscapeClosesOnlyWhenTheProgramAllows) {
    bool allowed = false;
    Open();
    // The predicate captures `allowed` by reference, so changing the variable later changes the
    // answer without setting it again.
    framework->SetEscapeCloses([&allowed] { return allowed; });
    input::SyntheticEvents().PostKey(input::vk::kEscape, true);
    // PumpMessages returns true while the program should go on and false once it is to close.
    EXPECT_TRUE(framework->PumpMessages());
    allowed = true;
    input::SyntheticEvents().PostKey(input::vk::kEscape, true);
    EXPECT_FALSE(framework->PumpMessages());
    // The key-up goes to the program's own queue, never to the desktop.
    const std::vector<input::SyntheticEvent> after = input::SyntheticEvents().TakeAll();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].kind, input::SyntheticEvent::Kind::KeyUp);
    EXPECT_EQ(after[0].virtualKey, input::vk::kEscape);
}

TEST_F(FrameworkTest, F8TogglesWireframeAndMessagesReachTheProgramFirst) {
    std::vector<int> keys;
    callbacks.messageProc = [&keys](const WindowMessage& message) {
        if (message.kind == WindowMessage::Kind::Key && message.key.down) {
            keys.push_back(message.virtualKey);
        }
        // Returning true marks F3 as handled by the program; F8 is passed on to the framework,
        // which toggles wireframe.
        return message.virtualKey == input::vk::kF3;
    };
    Open();
    input::SyntheticEvents().PostKey(input::vk::kF8, true);
    framework->PumpMessages();
    EXPECT_TRUE(framework->IsWireframe());
    EXPECT_EQ(framework->GetDevice()->GetRenderState(gfx::RenderState::FillMode),
              static_cast<std::uint32_t>(gfx::FillMode::Wireframe));
    input::SyntheticEvents().PostKey(input::vk::kF8, true);
    input::SyntheticEvents().PostKey(input::vk::kF3, true);
    framework->PumpMessages();
    EXPECT_FALSE(framework->IsWireframe());
    EXPECT_EQ(framework->GetDevice()->GetRenderState(gfx::RenderState::FillMode),
              static_cast<std::uint32_t>(gfx::FillMode::Solid));
    // The program sees F8 as well, both times, although the framework acts on it.
    EXPECT_EQ(keys, (std::vector<int>{input::vk::kF8, input::vk::kF8, input::vk::kF3}));
}

TEST_F(FrameworkTest, MouseMessagesTellTheQueueWhereTheCursorIs) {
    Open();
    input::SyntheticEvents().PostMouseButton(1, true, 17, 9);
    framework->PumpMessages();
    // No move event was posted, so the position comes from the button message itself.
    EXPECT_EQ(input::SyntheticEvents().CursorX(), 17);
    EXPECT_EQ(input::SyntheticEvents().CursorY(), 9);
}

}  // namespace
}  // namespace platform::framework
