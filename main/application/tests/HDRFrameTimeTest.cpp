#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LightManager/LightManager.h"
#include "main/application/Application.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "platform/framework/Switches.h"

namespace {

struct LuminanceSample {
    float measured = 0.0f;
    float adapted = 0.0f;
};

// The eye adapts by the framework's frame time: under -constantframetime
// 0.25 each frame moves the adapted luminance 1 - 0.98^7.5 of the way to the
// measured one, however long the frame took on the wall clock.
TEST(HDRFrameTime, TheAdaptationStepsByTheFrameworksConstantFrameTime) {
    setenv("WHIRLCREST_HDR", "1", 1);
    const application_test::ScopedTestHome home;
    const char* arguments[] = {
        "whirlcrest",       "-quitafterframe",    "16",  "-windowed", "-width", "64", "-height", "48",
        "-noerrormsgboxes", "-constantframetime", "0.25"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    // Read in the frame move: what the last frame's render measured and adapted to.
    std::vector<LuminanceSample> samples;
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)].update = [&samples] {
        Tamber::Tamber::GetInstance()->SetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        Tamber::Light::tbHDRPlatform* hdr = Tamber::Light::tbLightManager::GetInstance()->GetHDRPlatform();
        LuminanceSample sample;
        if (hdr->IsActive() && hdr->ReadMeasuredLuminance(sample.measured) &&
            hdr->ReadAdaptedLuminance(sample.adapted)) {
            samples.push_back(sample);
        }
        return Tamber::Input::tbInputManager::GetInstance()->Update(0);
    };
    int result = -1;
    {
        Tamber::tbApplication application(std::move(joins));
        result = application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    unsetenv("WHIRLCREST_HDR");
    EXPECT_EQ(result, 0);

    const float expected = 1.0f - std::pow(0.98f, 30.0f * 0.25f);
    int steps = 0;
    // The first frames switch to the menu, which makes the targets anew.
    for (std::size_t i = 3; i < samples.size(); ++i) {
        const float gap = samples[i].measured - samples[i - 1].adapted;
        // Half-float luminances: only a wide gap gives the step's share exactly enough.
        if (gap < 0.05f) {
            continue;
        }
        ++steps;
        EXPECT_NEAR((samples[i].adapted - samples[i - 1].adapted) / gap, expected, 0.01f) << "frame " << i;
    }
    EXPECT_GE(steps, 5);
}

}  // namespace
