#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/InputManager.h"
#include "main/application/Application.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Switches.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace application_test {

// Joins whose input update posts, on the program's first frame, the request
// the main menu's mode buttons post: the game on `folder` in `mode` (the
// editor is ("Level1", "Editor")). `eachFrame` then runs in every frame,
// before the input manager's own update.
inline Tamber::tbApplicationJoins JoinsStartingTheGame(std::wstring folder, std::wstring mode,
                                                       std::function<void()> eachFrame = {}) {
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    // Shared by the hook's copies: the application copies its joins.
    auto requested = std::make_shared<bool>(false);
    joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)].update =
        [folder = std::move(folder), mode = std::move(mode), eachFrame = std::move(eachFrame), requested] {
            if (!*requested) {
                *requested = true;
                Tamber::Tamber* root = Tamber::Tamber::GetInstance();
                root->SetNextProcess(L"Game", Tamber::tbProcessArguments{{}, {folder, mode}, {}});
                root->SetChangeRequest(1);
            }
            if (eachFrame) {
                eachFrame();
            }
            return Tamber::Input::tbInputManager::GetInstance()->Update(0);
        };
    return joins;
}

// Runs the whole program in-process with `switches` (after the program's
// name) and -dumplastframe, and returns its last frame as opaque 0xFFRRGGBB
// pixels, row by row from the top; empty, with a failure, when the run or the file
// went wrong. Call it inside a ScopedTestHome.
inline std::vector<std::uint32_t> RunToLastFrame(const std::vector<std::string>& switches,
                                                 Tamber::tbApplicationJoins joins) {
    const std::filesystem::path frame =
        platform::os::SaveFolder() / platform::framework::Framework::LastFrameFileName();
    std::filesystem::remove(frame);
    std::vector<const char*> arguments = {"whirlcrest"};
    for (const std::string& item : switches) {
        arguments.push_back(item.c_str());
    }
    arguments.push_back("-dumplastframe");
    platform::framework::SetCommandLine(static_cast<int>(arguments.size()), arguments.data());
    int result = -1;
    {
        Tamber::tbApplication application(std::move(joins));
        result = application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    EXPECT_EQ(result, 0);
    std::string error;
    const auto bytes = platform::os::ReadWholeFile(frame, error);
    platform::image::Image image;
    if (!bytes || !platform::image::DecodeImage(*bytes, frame.string(), image, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    // The file's texels are bytes B, G, R, A; the back buffer's alpha means nothing.
    const std::vector<std::uint8_t>& texels = image.At(0, 0).bytes;
    std::vector<std::uint32_t> pixels(texels.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint32_t>(texels[4 * i]) |
                    static_cast<std::uint32_t>(texels[4 * i + 1]) << 8 |
                    static_cast<std::uint32_t>(texels[4 * i + 2]) << 16 | 0xFF000000u;
    }
    return pixels;
}

}  // namespace application_test
