/*
 * Provides the fixture that runs the real root and framework manager against a recording device
 * and writes what happens into one ordered text log. Device calls, root events, neighbour hooks
 * and the close-window request write to the same vector, so a test can compare their relative
 * order as one list. Event and neighbour lines end with the root's current eye, read when the call
 * arrives. SetUp replaces the clock source and the message-box sink, and TearDown puts the sink
 * back and drops the clock source after the root has shut down.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkNeighbours.h"
#include "engine/framework/FrameworkManager/RootFrameHooks.h"
#include "engine/testing/TestManagers.h"
#include "platform/framework/MessageBox.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Clock.h"

namespace framework_test {

// A recording device that also writes the frame's landmarks into a shared log.
class LoggingDevice : public platform::gfx::testing::RecordingDevice {
public:
    LoggingDevice(std::vector<std::string>& log, int width, int height)
        : RecordingDevice(width, height), m_Log(log) {}

    // The line is logged before the call is forwarded. Flags are written in decimal and the colour
    // as eight hex digits, as in "clear 3 FF000000"; z and stencil are passed on but not logged.
    void Clear(std::uint32_t flags, platform::gfx::Color32 color, float z, std::uint32_t stencil) override {
        char colour[16];
        std::snprintf(colour, sizeof colour, "%08X", color);
        m_Log.push_back("clear " + std::to_string(flags) + " " + colour);
        RecordingDevice::Clear(flags, color, z, stencil);
    }
    void SetViewport(const platform::gfx::Viewport& viewport) override {
        m_Log.push_back("viewport " + std::to_string(viewport.x) + " " + std::to_string(viewport.y) + " " +
                        std::to_string(viewport.width) + " " + std::to_string(viewport.height));
        RecordingDevice::SetViewport(viewport);
    }
    bool BeginScene() override {
        m_Log.push_back("begin scene");
        return RecordingDevice::BeginScene();
    }
    bool EndScene() override {
        m_Log.push_back("end scene");
        return RecordingDevice::EndScene();
    }
    bool Present() override {
        m_Log.push_back("present");
        return RecordingDevice::Present();
    }

private:
    std::vector<std::string>& m_Log;
};

// A process whose handler writes the mask it answered and the root's eye.
class EyeProbe : public Tamber::tbProcess {
public:
    EyeProbe(std::vector<std::string>& log, std::string label) : m_Log(log), m_Label(std::move(label)) {}
    int Handle(std::uintptr_t) {
        m_Log.push_back(m_Label + " eye " + std::to_string(Tamber::Tamber::GetInstance()->GetStereoEye()));
        return 1;
    }

private:
    std::vector<std::string>& m_Log;
    std::string m_Label;
};

// A root over a logging device, the framework manager without a window, and
// neighbours that log; the clock runs 10 ms a read so the frame limiter ends
// at once. Message boxes are recorded.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is raised before it is returned, so the first read gives 10,000,000 and no
        // two reads are equal. It is installed before the root is created, so the root's start
        // already runs on it.
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += 10'000'000; });
        m_PreviousBoxes =
            platform::framework::SetMessageBoxSink([this](std::string_view caption, std::string_view text) {
                boxes.push_back(std::string(caption) + ": " + std::string(text));
            });
        // The odd width makes the halving for two eyes visible: 1281 / 2 is 640.
        device = std::make_unique<LoggingDevice>(log, 1281, 720);
        root = dynamic_cast<Tamber::TamberPlatform*>(
            Tamber::TamberInitDirectX(device.get(), nullptr, 1281, 720, 0));
        Tamber::Framework::ConnectRootFrameHooks(*root, [this] { log.push_back("close window"); });
        manager = managers.Create<Tamber::Framework::tbFrameworkManager,
                                  Tamber::Framework::tbFrameworkManagerPlatform>();
        manager->SetDevice(device.get());

        Tamber::Framework::tbFrameworkNeighbours neighbours;
        auto note = [this](const std::string& what) {
            // The inner lambda copies the label, since the string behind the reference ends with
            // the call to note, while root is read through this at call time.
            return [this, what] {
                log.push_back(what + " eye " + std::to_string(root->GetStereoEye()));
                return 1;
            };
        };
        neighbours.hdrBeginScene = note("hdr begin");
        neighbours.hdrRender = note("hdr render");
        neighbours.sptUpdate = note("spt update");
        neighbours.waterUpdate = note("water update");
        neighbours.guiPostRender = note("gui post-render");
        neighbours.createShadowTargets = note("create shadow targets");
        neighbours.releaseShadowTargets = note("release shadow targets");
        neighbours.hdrCreateDeviceObjects = note("hdr create");
        neighbours.hdrReleaseDeviceObjects = note("hdr release");
        Tamber::Framework::SetFrameworkNeighbours(std::move(neighbours));

        renderProbe = std::make_unique<EyeProbe>(log, "render");
        managersProbe = std::make_unique<EyeProbe>(log, "managers render");
        root->Subscribe(Tamber::Events::kRender, Tamber::MakeDelegate(renderProbe.get(), &EyeProbe::Handle),
                        renderProbe.get());
        root->Subscribe(Tamber::Events::kManagersRender,
                        Tamber::MakeDelegate(managersProbe.get(), &EyeProbe::Handle), managersProbe.get());
        root->Fire(Tamber::Events::kApplyQueued);
        // Must stay last: it drops what set-up itself logged, so the lists in the tests hold only
        // the test's own calls.
        log.clear();
    }

    void TearDown() override {
        // The neighbour lambdas hold this, so they go first, and the probes follow while the root
        // they subscribed to still exists.
        Tamber::Framework::SetFrameworkNeighbours({});
        renderProbe.reset();
        managersProbe.reset();
        // A test may have shut the manager down already, so the instance is looked up and checked
        // for null first.
        if (Tamber::Framework::tbFrameworkManager::PeekInstance() != nullptr) {
            Tamber::Framework::tbFrameworkManager::PeekInstance()->Shutdown();
        }
        Tamber::Tamber::GetInstance()->Shutdown();
        platform::framework::SetMessageBoxSink(std::move(m_PreviousBoxes));
        platform::os::SetPerformanceCounterSource({});
    }

    // Declared ahead of the device and the probes, which hold references to it: members are
    // destroyed in reverse order, so the log outlives them.
    std::vector<std::string> log;
    std::vector<std::string> boxes;
    std::unique_ptr<LoggingDevice> device;
    Tamber::Testing::tbTestManagers managers;
    Tamber::TamberPlatform* root = nullptr;
    Tamber::Framework::tbFrameworkManagerPlatform* manager = nullptr;
    std::unique_ptr<EyeProbe> renderProbe;
    std::unique_ptr<EyeProbe> managersProbe;

private:
    std::int64_t m_Counter = 0;
    platform::framework::MessageBoxSink m_PreviousBoxes;
};

}  // namespace framework_test
