/*
 * Performs the switch between main menu and game once per request, as the framework's frame
 * delegate. A switch resets the root, takes the next process type, swaps the device settings,
 * changes the device and hands the result to the framework and the root. Only then are render
 * defaults loaded, manager events subscribed again and the menu or game created. Stereo values
 * travel both ways: from the options to the root on entering a game, and back into the saved
 * options on returning.
 */
#include <array>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkFlags.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/framework/OptionsDialog/OptionsDialog.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/renderstate/RenderStateManager/SceneConstants.h"
#include "game/core/DescGame.h"
#include "main/application/Application.h"
#include "platform/gfx/Device.h"
#include "platform/input/EventQueue.h"

namespace Tamber {
namespace {

using platform::gfx::RenderState;

// The render states every new device starts the engine with, in this order.
constexpr std::array<std::pair<RenderState, std::uint32_t>, 9> kDeviceDefaults = {{
    {RenderState::CullMode, 2},          // clockwise
    {RenderState::AlphaBlendEnable, 0},  //
    {RenderState::SourceBlend, 2},       // one
    {RenderState::DestinationBlend, 1},  // zero
    {RenderState::AlphaTestEnable, 0},   //
    {RenderState::AlphaFunction, 7},     // greater or equal
    {RenderState::AlphaReference, 0},    //
    {RenderState::ZEnable, 1},           //
    {RenderState::ZWriteEnable, 1},      //
}};

}  // namespace

// Must run after each device change, as the states and constants are set on the device itself. The
// optional hook comes last, on top of the fixed constants.
void tbApplication::LoadDeviceDefaults() {
    platform::gfx::Device* device = PlatformFramework()->CurrentDevice();
    if (device == nullptr) {
        return;
    }
    for (const auto& [state, value] : kDeviceDefaults) {
        device->SetRenderState(state, value);
    }
    ::Tamber::RenderState::LoadFixedConstants(*device);
    if (m_Joins.renderingCore.loadRenderStateConstants) {
        m_Joins.renderingCore.loadRenderStateConstants(*device);
    }
}

int tbApplication::OnFrame(std::uintptr_t) {
    Tamber* root = Tamber::GetInstance();
    // Most of the work below is skipped on an ordinary frame, when no change is pending.
    if (root->GetChangeRequest() == 0) {
        return 1;
    }
    root->Reset();
    // The reset released every entry that named them.
    m_Calls.clear();
    std::wstring type;
    tbProcessArguments arguments;
    root->TakeNextProcess(type, arguments);
    Framework::SetDeviceChanging(true);

    const bool toMenu = type == L"tbMenu";
    Framework::tbDeviceSettings& working = Framework::WorkingDeviceSettings();
    if (toMenu) {
        // Read back before stereo is switched off, so that values changed during the game are
        // stored in the options file.
        m_Options.stereoValueB = root->GetStereoParamB();
        m_Options.stereoValueA = root->GetStereoParamA();
        WriteOptions();
        working = Framework::SavedDeviceSettings();
        root->SetStereoEnabled(false);
        root->SetStereoMode(0);
    } else {
        // The menu's settings are parked while the game uses those from the options. With M for
        // the menu and G for the game, entering saves M and works with G, and returning puts M
        // back. Since working is a reference, assigning it updates the shared record.
        Framework::SavedDeviceSettings() = working;
        working = m_Options.deviceSettings;
        root->SetStereoEnabled(m_Options.stereo != 0);
        root->SetStereoMode(m_Options.stereoMode);
        root->SetStereoParamB(m_Options.stereoValueB);
        root->SetStereoParamA(m_Options.stereoValueA);
    }

    Framework::tbFrameworkManagerPlatform* framework = PlatformFramework();
    framework->ChangeDevice(working);
    Framework::SetDeviceChanging(false);

    // Fetched after ChangeDevice, so the framework and the root both receive the device, window
    // and size now in effect.
    platform::gfx::Device* device = framework->CurrentDevice();
    platform::window::Window* window = framework->CurrentWindow();
    const auto [width, height] = framework->CurrentBackBufferSize();
    framework->SetDevice(device);
    framework->SetWindow(window);
    framework->SetScreenWidth(width);
    framework->SetScreenHeight(height);
    auto* rootPlatform = dynamic_cast<ITamberPlatform*>(root);
    rootPlatform->SetDevice(device);
    rootPlatform->SetWindow(window);
    root->SetScreenWidth(width);
    root->SetScreenHeight(height);
    LoadDeviceDefaults();
    // The reset dropped the earlier subscriptions, so they are made anew before any process is
    // created.
    SubscribeManagerEvents();

    if (toMenu) {
        CreateMainMenu();
        // The menu just made: none is current until a menu's first update.
        if (GUI::tbIMenu* menu = GUI::tbGUIManager::GetInstance()->GetMenu(L"Main Menu")) {
            if (GUI::tbIPage* intro = menu->GetPage(L"MainMenu/Intro1/Intro1.xml")) {
                intro->SetAlpha(1.0f);
            }
            // Goes straight to the main page, so a returning player does not pass through the
            // intro again.
            menu->SetPage(menu->GetPage(L"MainMenu/Main/Main.xml"), 0.0f);
        }
        // The click that lets the rebuilt menu take the pointer; it goes to
        // the program's own queue, never to the desktop.
        platform::input::EventQueue& events = platform::input::SyntheticEvents();
        // Press and release are posted at the same cursor position, so they form one complete
        // click.
        events.PostMouseButton(1, true, events.CursorX(), events.CursorY());
        events.PostMouseButton(1, false, events.CursorX(), events.CursorY());
    } else if (!type.empty()) {
        // Type "Game" gives the name "Game Instance", which ShutDown searches for. An empty type
        // creates no process, although the device has been changed by then.
        const tbDescGame desc(type + L" Instance", arguments);
        root->CreateProcess(type, desc, 1, root->GetEventManager(), root->GetMainList());
    }
    arguments.Clear();
    return 1;
}

}  // namespace Tamber
