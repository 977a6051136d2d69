/*
 * Brings the engine up, runs it and takes it down again, and holds the options record that the
 * menu, the game and the profile share. StartUp goes from framework to root to managers, and only
 * then reads the options and builds the main menu, since those steps ask the earlier ones for
 * their data. Other parts reach the options through callbacks that capture this object, so
 * ShutDown clears the global ones before anything else. Run calls ShutDown on both the failed and
 * the normal path.
 */
#include "main/application/Application.h"

#include <utility>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkNeighbours.h"
#include "engine/framework/Options/OptionsFile.h"
#include "engine/framework/OptionsDialog/OptionsDialog.h"
#include "engine/framework/Steam/SteamTables.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/profile/ApplicationOptions.h"

namespace Tamber {
namespace {

// Set late in StartUp, once the managers are up, and cleared by the destructor rather than by
// ShutDown.
tbApplication* g_application = nullptr;

}  // namespace

tbApplication::tbApplication() : tbApplication(DefaultApplicationJoins()) {}

// The base class is initialised first, so it reads the core managers from joins before joins is
// moved into the member.
tbApplication::tbApplication(tbApplicationJoins joins)
    : tbApplicationRoot(joins.coreManagers), m_Joins(std::move(joins)) {}

tbApplication::~tbApplication() {
    // An application that never got through StartUp must not clear the pointer of another one that
    // did.
    if (g_application == this) {
        g_application = nullptr;
    }
}

tbApplication* tbApplication::GetApplication() {
    return g_application;
}

Framework::tbFrameworkManagerPlatform* tbApplication::PlatformFramework() const {
    return static_cast<Framework::tbFrameworkManagerPlatform*>(Framework::tbFrameworkManager::GetInstance());
}

int tbApplication::Run() {
    if (StartUp() == 0) {
        ShutDown();
        return 1;
    }
    const int loop = m_Framework->Run();
    ShutDown();
    // Any non-zero result of the loop is reduced to 1 for the process exit code.
    return loop == 0 ? 0 : 1;
}

int tbApplication::StartUp() {
    // The game's stereo keys keep their values in the options record.
    g_StoreStereoOptions = [this](float eyeSeparation, float convergence) {
        m_Options.stereoValueB = eyeSeparation;
        m_Options.stereoValueA = convergence;
    };
    // The profile shares four options with the record and saves the file.
    g_ApplicationOptions.getOptions = [this](tbOptions2& out) { GetOptions(out); };
    g_ApplicationOptions.setOptions = [this](const tbOptions2& options) { SetOptions(options); };
    g_ApplicationOptions.writeOptions = [this] { return WriteOptions(); };
    // The owner is set up before InitInstance, which receives OnFrame as the delegate that
    // performs change requests.
    m_OwnedFramework = std::make_unique<
        tbOwnedManager<Framework::tbFrameworkManager, Framework::tbFrameworkManagerPlatform>>();
    m_Framework =
        Framework::tbFrameworkManager::InitInstance(0, 0, 0, MakeDelegate(this, &tbApplication::OnFrame));
    Framework::tbFrameworkManagerPlatform* framework = PlatformFramework();
    // Without a device, start-up ends before the root is given one and before the table's managers
    // are initialised; Run then shuts down what exists.
    if (framework->CurrentDevice() == nullptr) {
        return 0;
    }
    const auto [width, height] = framework->CurrentBackBufferSize();
    m_Root = TamberInitDirectX(framework->GetDevice(), framework->GetWindow(), width, height, 1);
    RegisterGameCreator();
    Framework::SetFrameworkNeighbours(m_Joins.neighbours);
    InitManagers();
    m_Root->UpdateWaterMarks();
    SubscribeManagerEvents();

    Audio::tbIAudioManager* audio = Audio::tbAudioManager::GetInstance();
    audio->LoadMusic(L"Level1\\Audio\\bg_music");
    g_application = this;
    // Recorded before ReadOptions and before the menu exists, because opening the options dialog
    // copies the working settings into the saved ones.
    Framework::WorkingDeviceSettings() = framework->GetCurrentDeviceSettings();
    ReadOptions();
    audio->Update();
    // The music was loaded before the options could be read, so a record with music off has to
    // silence it at this point.
    if (m_Options.music == 0) {
        audio->StopMusic();
        audio->PlayMusicCue(L"");
    }
    ConnectOptionsDialog();
    CreateMainMenu();

    // Kept as members because the framework and g_SteamStats receive their addresses; the lists
    // must outlive those users.
    m_Achievements = Framework::MakeSteamAchievements();
    m_Stats = Framework::MakeSteamStats();
    m_Leaderboards = Framework::MakeSteamLeaderboards();
    framework->SetAchievements(&m_Achievements);
    framework->SetStats(&m_Stats);
    g_SteamStats = &m_Stats;
    framework->SetLeaderboards(&m_Leaderboards);
    return 1;
}

// Takes things down from the top: the game process while its managers still exist, then the
// managers, the framework and the root. The instances are looked up with null checks because this
// also runs after a failed StartUp.
int tbApplication::ShutDown() {
    g_StoreStereoOptions = nullptr;
    g_ApplicationOptions = {};
    g_SteamStats = nullptr;
    if (Tamber* root = Tamber::PeekInstance()) {
        if (tbIProcess* game = root->FindProcess(L"Game Instance", root->GetMainList())) {
            root->DeleteProcess(game, 0, root->GetMainList());
        }
    }
    ShutdownManagers();
    if (Framework::tbFrameworkManager* framework = Framework::tbFrameworkManager::PeekInstance()) {
        framework->Shutdown();
    }
    // Destroys the framework manager after its own Shutdown; m_Framework would dangle from here
    // on, so it is cleared with it.
    m_OwnedFramework.reset();
    m_Framework = nullptr;
    Framework::SetFrameworkNeighbours({});
    if (Tamber* root = Tamber::PeekInstance()) {
        root->Shutdown();
    }
    // Only the pointer is dropped. The root object belongs to the base class and goes after this
    // class's own members.
    m_Root = nullptr;
    return 1;
}

void tbApplication::RegisterGameCreator() {
    // The name must match the process type in a change request, which OnFrame passes on to
    // CreateProcess.
    Tamber::GetInstance()->RegisterCreator(L"Game", std::make_unique<tbProcessCreator<tbGame>>());
}

void tbApplication::CreateMainMenu() {
    Tamber* root = Tamber::GetInstance();
    GUI::tbIGUIManager* gui = GUI::tbGUIManager::GetInstance();
    gui->CreateMenu(L"Main Menu", L"MainMenu/MainMenu.xml", L"", 0, root->GetEventManager());
    if (m_Joins.renderingCore.createMenuCamera) {
        m_Joins.renderingCore.createMenuCamera();
    }
    // Runs again each time the menu is rebuilt, so the new button gets its own subscription.
    if (GUI::tbIButton* options = gui->GetButton(L"Options")) {
        options->GetSelectedEvents()->Subscribe(Events::kUpdate,
                                                MakeDelegate(this, &tbApplication::OnOptionsClicked), this);
    }
}

void tbApplication::ConnectOptionsDialog() {
    // The links look up managers and menus when called rather than now, so they don't hold on to a
    // menu that has since been replaced.
    Framework::tbOptionsDialogLinks links;
    links.getOptions = [this](tbOptions2& out) { GetOptions(out); };
    links.setOptions = [this](const tbOptions2& options) { SetOptions(options); };
    links.writeOptions = [this] { return WriteOptions(); };
    links.playMusicCue = [](std::wstring_view cue) {
        Audio::tbAudioManager::GetInstance()->PlayMusicCue(cue);
    };
    links.stopMusic = [] { Audio::tbAudioManager::GetInstance()->StopMusic(); };
    links.showMainPage = [] {
        if (GUI::tbIMenu* menu = GUI::tbGUIManager::GetInstance()->GetCurrentMenu()) {
            menu->SetPage(menu->GetPage(L"MainMenu/Main/Main.xml"), 0.0f);
        }
    };
    links.stereoAvailable = [] { return Tamber::GetInstance()->IsStereoAvailable(); };
    links.displayModes = [this] { return PlatformFramework()->GetDisplayModes(); };
    links.desktopMode = [] {
        const platform::framework::DisplayMode desktop = platform::framework::DesktopDisplayMode();
        return Framework::tbDisplayMode{desktop.width, desktop.height, desktop.refreshRate};
    };
    links.windowedClientSize = [this] {
        platform::framework::Framework* framework = PlatformFramework()->GetFramework();
        return framework != nullptr ? framework->WindowedClientSize() : std::pair{0, 0};
    };
    Framework::OptionsDialog().SetLinks(std::move(links));
}

int tbApplication::OnOptionsClicked(std::uintptr_t) {
    // The order matters: the working settings are saved before the options' settings overwrite
    // them, and the dialog refreshes only after both.
    Framework::SavedDeviceSettings() = Framework::WorkingDeviceSettings();
    Framework::WorkingDeviceSettings() = m_Options.deviceSettings;
    Framework::COptionsDialog& dialog = Framework::OptionsDialog();
    dialog.SetShown(true);
    dialog.Refresh();
    return 1;
}

int tbApplication::SetOptions(const tbOptions2& options) {
    // Replaces the whole record in memory; nothing reaches the file until WriteOptions.
    m_Options = options;
    return 1;
}

int tbApplication::ReadOptions() {
    Framework::tbFrameworkManagerPlatform* framework = PlatformFramework();
    Framework::tbOptionsEnvironment environment;
    environment.currentDeviceSettings = framework->GetCurrentDeviceSettings();
    environment.displayModes = framework->GetDisplayModes();
    environment.stereoAvailable = Tamber::GetInstance()->IsStereoAvailable();
    // The leading :: is needed because plain Tamber names the root class inside this namespace,
    // not the namespace itself.
    return ::Tamber::Framework::ReadOptions(m_Options, environment);
}

int tbApplication::WriteOptions() {
    return ::Tamber::Framework::WriteOptions(m_Options);
}

}  // namespace Tamber
