/*
 * Ties the manager to the platform framework, which owns the window and device and calls back into
 * this object for each device event, message and frame. Create builds everything in a fixed order,
 * Run hands control to the framework's loop, and Shutdown takes it all down again. m_Device and
 * m_Window are borrowed pointers stored beside the framework; the Current methods ask the
 * framework first and use the stored values only without one. Steam calls are forwarded with the
 * session held in m_Steam.
 */
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"

#include "engine/core/Root/TamberPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkFlags.h"
#include "engine/framework/FrameworkManager/RootFrameHooks.h"
#include "engine/framework/OptionsDialog/OptionsDialog.h"
#include "platform/framework/DialogRenderer.h"
#include "platform/stereo/StereoDriver.h"
#include "platform/text/Batch2D.h"
#include "platform/text/FontAtlas.h"

namespace Tamber::Framework {
namespace {

// The interval shrinks to on or off here: an interval of 2 becomes vsync true, and FromPlatform
// turns that back into 1.
platform::framework::DeviceSettings ToPlatform(const tbDeviceSettings& settings) {
    platform::framework::DeviceSettings converted;
    converted.width = settings.backBufferWidth;
    converted.height = settings.backBufferHeight;
    converted.windowed = settings.windowed;
    converted.refreshRate = settings.fullScreenRefreshRate;
    converted.vsync = settings.presentationInterval != 0;
    converted.multisample = settings.multisampleType;
    return converted;
}

tbDeviceSettings FromPlatform(const platform::framework::DeviceSettings& settings) {
    tbDeviceSettings converted;
    converted.backBufferWidth = settings.width;
    converted.backBufferHeight = settings.height;
    converted.windowed = settings.windowed;
    converted.fullScreenRefreshRate = settings.refreshRate;
    converted.presentationInterval = settings.vsync ? 1 : 0;
    converted.multisampleType = settings.multisample;
    return converted;
}

}  // namespace

// The cast is unchecked, so the registered singleton has to be a tbFrameworkManagerPlatform.
tbIFrameworkManagerPlatform* tbIFrameworkManagerPlatform::GetInstance() {
    return static_cast<tbFrameworkManagerPlatform*>(tbFrameworkManager::GetInstance());
}

// A null from the singleton stays null through the cast, which lets callers test for a missing
// manager.
tbIFrameworkManagerPlatform* tbIFrameworkManagerPlatform::PeekInstance() {
    return static_cast<tbFrameworkManagerPlatform*>(tbFrameworkManager::PeekInstance());
}

tbFrameworkManagerPlatform::tbFrameworkManagerPlatform() : m_Context(std::make_unique<tbContext>()) {}

// The framework's shutdown calls back into this manager (device lost, then
// destroyed), so it goes first, while the members those callbacks reset live.
tbFrameworkManagerPlatform::~tbFrameworkManagerPlatform() {
    m_Framework.reset();
}

int tbFrameworkManagerPlatform::Create(tbDelegate applicationDelegate) {
    Initialize();
    // Ends an earlier session before the next one starts; assigning alone would start the new one
    // while the old still lived.
    m_Steam.reset();
    StartSteam();

    // Each callback captures this manager without owning it, so the framework must be gone before
    // the manager's members are.
    platform::framework::FrameworkCallbacks callbacks;
    callbacks.modifyDeviceSettings = [this](platform::framework::DeviceSettings& settings,
                                            const platform::framework::DeviceCaps& caps) {
        return ModifyDeviceSettings(settings, caps);
    };
    callbacks.deviceCreated = [this](platform::gfx::Device& device) { return OnDeviceCreated(device); };
    callbacks.deviceReset = [this](platform::gfx::Device& device) { return OnDeviceReset(device); };
    callbacks.deviceLost = [this] { OnDeviceLost(); };
    callbacks.deviceDestroyed = [this] { OnDeviceDestroyed(); };
    callbacks.messageProc = [this](const platform::framework::WindowMessage& message) {
        return MsgProc(message);
    };
    callbacks.keyboard = [this](int key, bool down, bool alt) { OnKeyboard(key, down, alt); };
    callbacks.frameRender = [this](double time, float elapsed) { OnFrameRender(time, elapsed); };
    callbacks.frameMove = [this](double time, float elapsed) { OnFrameMove(time, elapsed); };
    m_Framework = std::make_unique<platform::framework::Framework>(std::move(callbacks));
    // Escape closes the window only once the menu's exit action allowed it.
    m_Framework->SetEscapeCloses([] { return GetQuitFlag(); });

    // The controls are made before there is a device, because OnDeviceReset lays the dialog out.
    InitDialogs();
    m_Framework->Init();
    m_Framework->CreateWindow("Quenfield", "Spinhollow - Quenfield");

    auto* root = dynamic_cast<TamberPlatform*>(Tamber::GetInstance());
    root->SetStereoDriver(MakePlatformStereoDriver());
    // The root keeps this hook, and m_Framework is null again after Shutdown, hence the check
    // inside.
    ConnectRootFrameHooks(*root, [this] {
        if (m_Framework != nullptr) {
            m_Framework->RequestClose();
        }
    });
    const int created = CreateDevice();

    // Stored only after the device attempt, and also when that attempt failed. Callbacks run
    // during device creation still see the previous delegate, which is empty on a first Create.
    m_ApplicationDelegate = applicationDelegate;
    if (m_Device != nullptr) {
        m_Viewport = m_Device->GetViewport();
    }
    return created;
}

// Returns 1 whatever session came back, so Create goes on without Steam.
int tbFrameworkManagerPlatform::StartSteam() {
    m_Steam = StartSteamSession({});
    return 1;
}

// Uses the monitor's size as a first layout; OnDeviceReset later passes the back buffer's real
// size.
int tbFrameworkManagerPlatform::InitDialogs() {
    const platform::framework::DisplayMode monitor = platform::framework::MonitorSize();
    OptionsDialog().CreateControls(monitor.width, monitor.height);
    return 1;
}

// Asks for a device as large as the monitor: on a 1920 by 1080 display both the request and the
// stored screen size are 1920 by 1080. The stored size stays even when creation fails, while the
// device and window pointers are set to null. Needs m_Framework, so it can run only after Create
// has made it.
int tbFrameworkManagerPlatform::CreateDevice() {
    const platform::framework::DisplayMode monitor = platform::framework::MonitorSize();
    m_ScreenWidth = monitor.width;
    m_ScreenHeight = monitor.height;
    // Only a driver that answers is asked to go into stereo.
    if (platform::stereo::OpenDriver()->Present()) {
        DetectStereoDriver();
    }
    if (!m_Framework->CreateDevice(true, m_ScreenWidth, m_ScreenHeight)) {
        m_Device = nullptr;
        m_Window = nullptr;
        return 0;
    }
    m_Device = m_Framework->GetDevice();
    m_Window = m_Framework->GetWindow();
    return 1;
}

// Gives 1 without a framework, that is before Create or after Shutdown.
int tbFrameworkManagerPlatform::Run() {
    return m_Framework != nullptr ? m_Framework->Run() : 1;
}

// The order matters: handlers hear of the shutdown first, then the processes go, then Steam, and
// the root loses its device pointer before the framework destroys the device.
int tbFrameworkManagerPlatform::Shutdown() {
    Fire(Events::kShutdown);
    ReleaseProcesses(L"", 0);
    // Ends the connection; the store shuts down with it.
    m_Steam.reset();
    // The device goes with the framework: nothing may keep drawing on it.
    if (auto* root = dynamic_cast<TamberPlatform*>(Tamber::PeekInstance())) {
        root->SetDevice(nullptr);
        root->SetWindow(nullptr);
    }
    // Moving it out makes m_Framework null while the device callbacks run, so a close request or
    // ChangeDevice made from them does nothing. A second Shutdown finds no framework and does not
    // run the callbacks again.
    std::unique_ptr<platform::framework::Framework> framework = std::move(m_Framework);
    if (framework != nullptr) {
        // Runs the device callbacks, which still need this manager.
        framework->Shutdown();
    }
    return 1;
}

// A null device is stored too, but the viewport then keeps its last value.
void tbFrameworkManagerPlatform::SetDevice(platform::gfx::Device* device) {
    m_Device = device;
    if (device != nullptr) {
        m_Viewport = device->GetViewport();
    }
}

bool tbFrameworkManagerPlatform::ChangeDevice(const tbDeviceSettings& settings) {
    return m_Framework != nullptr && m_Framework->ChangeDevice(ToPlatform(settings));
}

tbDeviceSettings tbFrameworkManagerPlatform::GetCurrentDeviceSettings() const {
    return m_Framework != nullptr ? FromPlatform(m_Framework->GetDeviceSettings()) : tbDeviceSettings{};
}

// The framework's device wins over the stored one, so a device given to SetDevice shows up here
// only when there is no framework. GetDevice returns the stored one in both cases.
platform::gfx::Device* tbFrameworkManagerPlatform::CurrentDevice() const {
    return m_Framework != nullptr ? m_Framework->GetDevice() : m_Device;
}

platform::window::Window* tbFrameworkManagerPlatform::CurrentWindow() const {
    return m_Framework != nullptr ? m_Framework->GetWindow() : m_Window;
}

// A 1280 by 720 back buffer on a 1920 by 1080 monitor gives 1280 by 720. Without a device or back
// buffer the stored screen size is returned, here 1920 by 1080.
std::pair<int, int> tbFrameworkManagerPlatform::CurrentBackBufferSize() const {
    platform::gfx::Device* device = CurrentDevice();
    if (device == nullptr || device->BackBuffer() == nullptr) {
        return {m_ScreenWidth, m_ScreenHeight};
    }
    return {device->BackBuffer()->Width(), device->BackBuffer()->Height()};
}

// Keeps the platform's order and any duplicates; the list is read afresh on each call.
std::vector<tbDisplayMode> tbFrameworkManagerPlatform::GetDisplayModes() const {
    std::vector<tbDisplayMode> modes;
    for (const platform::framework::DisplayMode& mode : platform::framework::ListDisplayModes()) {
        modes.push_back({mode.width, mode.height, mode.refreshRate});
    }
    return modes;
}

// Like the Steam calls below, this lends the session pointer, which is null after Shutdown.
int tbFrameworkManagerPlatform::UnlockAchievement(int index) {
    return SteamUnlockAchievement(m_Steam.get(), index);
}

int tbFrameworkManagerPlatform::SetStat(int index, float value) {
    return SteamSetStat(m_Steam.get(), index, value);
}

int tbFrameworkManagerPlatform::SetAchievements(std::vector<tbSteamAchievement>* table) {
    return SteamSetAchievements(m_Steam.get(), table);
}

int tbFrameworkManagerPlatform::SetStats(std::vector<tbSteamStat>* table) {
    return SteamSetStats(m_Steam.get(), table);
}

int tbFrameworkManagerPlatform::RefreshLeaderboards() {
    return SteamRefreshLeaderboards(m_Steam.get());
}

int tbFrameworkManagerPlatform::UploadScore(int index, float score) {
    return SteamUploadScore(m_Steam.get(), index, score);
}

int tbFrameworkManagerPlatform::SetLeaderboards(std::vector<tbSteamLeaderboard>* table) {
    // Keeps the pointer and no copy, so later changes to the caller's table show through
    // GetLeaderboards.
    m_Leaderboards = table;
    return SteamSetLeaderboards(m_Steam.get(), table);
}

}  // namespace Tamber::Framework
