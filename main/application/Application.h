#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/framework/Options/Options.h"
#include "engine/framework/Steam/SteamTables.h"
#include "main/application/ManagerTable.h"

namespace Tamber {

class Tamber;

namespace Framework {
class tbIFrameworkManager;
class tbFrameworkManagerPlatform;
}  // namespace Framework

// The one application object: it starts the framework and the engine, runs
// the main loop, switches between the main menu and the game when a menu
// asks for it, and shuts everything down in order. Main thread only.
class tbApplication : public tbProcess, public tbEventManager {
public:
    using tbOptions2 = Framework::tbOptions2;

    // Creates the root (the process's context stamp asks for it).
    tbApplication();
    // With the manager joins given (tests install recorders).
    explicit tbApplication(tbApplicationJoins joins);
    ~tbApplication() override;

    // Start-up, main loop, shutdown. Returns 0, or 1 when no device could be
    // made (the player was told why).
    int Run();
    // Start-up up to the main loop; 0 when no device could be made.
    int StartUp();
    // Shutdown: "Game Instance", the managers, the framework, the root.
    int ShutDown();

    // The frame delegate: performs the pending change request, if any.
    int OnFrame(std::uintptr_t ignored);
    int InitManagers();
    int ShutdownManagers();
    int SubscribeManagerEvents();
    // The "Options" button's handler: opens the options dialog.
    int OnOptionsClicked(std::uintptr_t ignored);

    void GetOptions(tbOptions2& out) const { out = m_Options; }
    int SetOptions(const tbOptions2& options);
    int ReadOptions();
    int WriteOptions();

    // The application that runs, or null.
    static tbApplication* GetApplication();

    Framework::tbIFrameworkManager* GetFramework() const { return m_Framework; }
    // Registers the "Game" creator.
    void RegisterGameCreator();

private:
    Framework::tbFrameworkManagerPlatform* PlatformFramework() const;
    void CreateMainMenu();
    void ConnectOptionsDialog();
    void LoadDeviceDefaults();
    void CallInOrder(const tbManagerSlot* begin, const tbManagerSlot* end,
                     std::function<int()> tbManagerHooks::*operation);

    Framework::tbIFrameworkManager* m_Framework = nullptr;
    Tamber* m_Root = nullptr;
    tbOptions2 m_Options;

    tbApplicationJoins m_Joins;
    // The delegates' objects of the subscriptions; kept for the whole run,
    // as the entries that name them are released only by the root's reset.
    std::vector<std::unique_ptr<tbManagerCall>> m_Calls;
    std::vector<Framework::tbSteamAchievement> m_Achievements;
    std::vector<Framework::tbSteamStat> m_Stats;
    std::vector<Framework::tbSteamLeaderboard> m_Leaderboards;
};

}  // namespace Tamber
