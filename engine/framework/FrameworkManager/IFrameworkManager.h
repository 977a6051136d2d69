#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/Delegate.h"
#include "engine/framework/Steam/SteamTables.h"

namespace platform::gfx {
class Device;
}
namespace platform::window {
class Window;
}

namespace Tamber {
class tbEventManager;
class tbIProcess;
}  // namespace Tamber

namespace Tamber::Framework {

// The framework manager: the window, the device and the frame loop. Every
// operation that returns an int returns 1 unless stated.
class tbIFrameworkManager {
public:
    virtual ~tbIFrameworkManager() = default;
    virtual const std::wstring& GetName() const = 0;
    // The frame move.
    virtual int Update() = 0;
    // The frame render.
    virtual int Render() = 0;
    virtual int Shutdown() = 0;
    virtual int Reset() = 0;
    virtual tbEventManager* GetEventManager() = 0;
    // Queue a process's registration or release on the manager's event manager.
    virtual int RegisterEventsDeferred(tbIProcess* process) = 0;
    virtual int ReleaseEventsDeferred(tbIProcess* process) = 0;
    virtual int ReleaseEventsByNameDeferred(std::wstring_view name) = 0;
    // The main loop, until the window closes. Returns 0 after a normal end,
    // non-zero when there was no device to run.
    virtual int Run() = 0;
    virtual int GetScreenWidth() const = 0;
    virtual int GetScreenHeight() const = 0;
    virtual int Initialize() = 0;
    virtual int UnloadContext() = 0;
    // Window, Steam connection and device; `applicationDelegate` runs at the
    // frame move whenever the root holds a change request. Returns 1, or 0
    // when no device could be made (the player has been told).
    virtual int Create(tbDelegate applicationDelegate) = 0;
};

// The framework manager's platform half: the device, the window and the
// screen size the rest of the engine reads, and the Steam operations. The
// device and the window are not owned through this interface.
class tbIFrameworkManagerPlatform {
public:
    virtual ~tbIFrameworkManagerPlatform() = default;

    // The registered manager's platform part.
    static tbIFrameworkManagerPlatform* GetInstance();
    // The same, or null when no manager is registered.
    static tbIFrameworkManagerPlatform* PeekInstance();

    virtual platform::gfx::Device* GetDevice() const = 0;
    // Stores the device and reads its viewport into the stored viewport.
    virtual void SetDevice(platform::gfx::Device* device) = 0;
    virtual platform::window::Window* GetWindow() const = 0;
    virtual void SetWindow(platform::window::Window* window) = 0;
    virtual int GetScreenWidth() const = 0;
    virtual void SetScreenWidth(int width) = 0;
    virtual int GetScreenHeight() const = 0;
    virtual void SetScreenHeight(int height) = 0;

    // The Steam operations; without a connection each does nothing.
    virtual int UnlockAchievement(int index) = 0;
    virtual int SetStat(int index, float value) = 0;
    // The tables stay the caller's and must outlive the connection.
    virtual int SetAchievements(std::vector<tbSteamAchievement>* table) = 0;
    virtual int SetStats(std::vector<tbSteamStat>* table) = 0;
    virtual int RefreshLeaderboards() = 0;
    virtual int UploadScore(int index, float score) = 0;
    virtual int SetLeaderboards(std::vector<tbSteamLeaderboard>* table) = 0;
    // The table SetLeaderboards was last given (with or without a
    // connection), or null before that.
    virtual const std::vector<tbSteamLeaderboard>* GetLeaderboards() const = 0;
};

}  // namespace Tamber::Framework
