#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/framework/FrameworkManager/FrameworkManager.h"
#include "engine/framework/Options/Options.h"
#include "engine/framework/Steam/SteamSession.h"
#include "platform/framework/Framework.h"
#include "platform/gfx/Types.h"

namespace platform::framework {
class DialogRenderer;
}
namespace platform::text {
class Batch2D;
class FontAtlas;
}  // namespace platform::text

namespace Tamber::Framework {

// The framework manager over the platform's framework: it owns the window
// and the device (through the platform framework), the Steam connection,
// the shared debug font and sprite, and the options dialog's drawing.
class tbFrameworkManagerPlatform : public tbFrameworkManager, public tbIFrameworkManagerPlatform {
public:
    class tbContext {
    public:
        virtual ~tbContext() = default;
    };

    tbFrameworkManagerPlatform();
    ~tbFrameworkManagerPlatform() override;

    // The frame move: the application's delegate when the root holds a
    // change request, the root's update, the Steam step.
    int Update() override;
    // The frame render: the scene (once, or once per stereo eye), the HDR
    // post-processing, the GUI's overlays and the frame limiter. Without a
    // device it reports once and draws nothing.
    int Render() override;
    // Fires Events::kShutdown, releases the processes, ends Steam, closes the
    // window and the device.
    int Shutdown() override;
    int Run() override;
    int Create(tbDelegate applicationDelegate) override;

    int GetScreenWidth() const override { return m_ScreenWidth; }
    int GetScreenHeight() const override { return m_ScreenHeight; }
    platform::gfx::Device* GetDevice() const override { return m_Device; }
    void SetDevice(platform::gfx::Device* device) override;
    platform::window::Window* GetWindow() const override { return m_Window; }
    void SetWindow(platform::window::Window* window) override { m_Window = window; }
    void SetScreenWidth(int width) override { m_ScreenWidth = width; }
    void SetScreenHeight(int height) override { m_ScreenHeight = height; }

    int UnlockAchievement(int index) override;
    int SetStat(int index, float value) override;
    int SetAchievements(std::vector<tbSteamAchievement>* table) override;
    int SetStats(std::vector<tbSteamStat>* table) override;
    int RefreshLeaderboards() override;
    int UploadScore(int index, float score) override;
    int SetLeaderboards(std::vector<tbSteamLeaderboard>* table) override;
    const std::vector<tbSteamLeaderboard>* GetLeaderboards() const override { return m_Leaderboards; }

    // Create's steps.
    int StartSteam();
    int InitDialogs();
    int CreateDevice();

    // The platform framework; null before Create.
    platform::framework::Framework* GetFramework() const { return m_Framework.get(); }
    // Changes the framework's device to `settings` (reset or re-creation with
    // the device callbacks). False without a framework or when the mode
    // cannot be set.
    bool ChangeDevice(const tbDeviceSettings& settings);
    // The framework's current device settings (zero without a framework).
    tbDeviceSettings GetCurrentDeviceSettings() const;
    // The framework's device, window and back-buffer size; the stored ones
    // without a framework.
    platform::gfx::Device* CurrentDevice() const;
    platform::window::Window* CurrentWindow() const;
    std::pair<int, int> CurrentBackBufferSize() const;
    // The display's modes, for the options.
    std::vector<tbDisplayMode> GetDisplayModes() const;

    CSteamSession* GetSteamSession() const { return m_Steam.get(); }
    const platform::gfx::Viewport& GetStoredViewport() const { return m_Viewport; }
    void SetApplicationDelegate(tbDelegate applicationDelegate) {
        m_ApplicationDelegate = applicationDelegate;
    }

    // The device callbacks.
    bool ModifyDeviceSettings(platform::framework::DeviceSettings& settings,
                              const platform::framework::DeviceCaps& caps);
    int OnDeviceCreated(platform::gfx::Device& device);
    int OnDeviceReset(platform::gfx::Device& device);
    void OnDeviceLost();
    void OnDeviceDestroyed();
    void OnFrameMove(double time, float elapsed);
    void OnFrameRender(double time, float elapsed);
    bool MsgProc(const platform::framework::WindowMessage& message);
    void OnKeyboard(int virtualKey, bool down, bool alt);

private:
    void RenderScene(platform::gfx::Device& device);

    std::unique_ptr<tbContext> m_Context;
    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
    platform::gfx::Device* m_Device = nullptr;
    platform::window::Window* m_Window = nullptr;
    tbDelegate m_ApplicationDelegate;
    platform::gfx::Viewport m_Viewport;
    std::unique_ptr<CSteamSession> m_Steam;
    std::vector<tbSteamLeaderboard>* m_Leaderboards = nullptr;

    std::unique_ptr<platform::framework::Framework> m_Framework;
    std::unique_ptr<platform::text::FontAtlas> m_DebugFont;
    std::unique_ptr<platform::text::Batch2D> m_Sprite;
    std::unique_ptr<platform::framework::DialogRenderer> m_DialogRenderer;
    bool m_ReportedNoDevice = false;
};

}  // namespace Tamber::Framework
