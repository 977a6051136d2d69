#pragma once

#include <array>
#include <cstddef>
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

// The root and its core managers (from the joins), created before the
// application's own process part, which asks the root for its context, and
// destroyed after it, the root last.
class tbApplicationRoot {
protected:
    explicit tbApplicationRoot(const tbCoreManagerTable& coreManagers);

private:
    tbManagerOwner m_OwnedRoot;
};

// The one application object: it starts the framework and the engine, runs
// the main loop, switches between the main menu and the game when a menu
// asks for it, and shuts everything down in order. Main thread only.
class tbApplication : private tbApplicationRoot, public tbProcess, public tbEventManager {
public:
    using tbOptions2 = Framework::tbOptions2;

    // Creates the root and its core managers.
    tbApplication();
    // With the manager joins given (tests install recorders).
    explicit tbApplication(tbApplicationJoins joins);
    ~tbApplication() override;

    // Start-up, main loop, shutdown. Returns 0, or 1 when no device could be
    // made (the player was told why).
    int Run();
    // Start-up up to the main loop; 0 when no device could be made.
    int StartUp();
    // Shutdown: "Game Instance", the managers, the framework, the root. The
    // root and its core managers go with the application.
    int ShutDown();

    // The frame delegate: performs the pending change request, if any.
    int OnFrame(std::uintptr_t ignored);
    // Creates and initialises the table's managers, each in turn, in the
    // initialisation order.
    int InitManagers();
    // Shuts the table's managers down in the shutdown order, destroying each
    // one the application created right after its shutdown.
    int ShutdownManagers();
    int SubscribeManagerEvents();
    // The delegates' objects of the managers' subscriptions that stand.
    std::size_t GetManagerDelegateCount() const { return m_Calls.size(); }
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

    Framework::tbIFrameworkManager* m_Framework = nullptr;
    Tamber* m_Root = nullptr;
    tbOptions2 m_Options;

    tbApplicationJoins m_Joins;
    // What the application created besides the root: the framework manager
    // and the table's managers by slot.
    std::unique_ptr<tbIOwnedManager> m_OwnedFramework;
    std::array<std::unique_ptr<tbIOwnedManager>, kManagerSlotCount> m_OwnedManagers;
    // The delegates' objects of the subscriptions; released at the root's
    // reset, which releases the entries that name them.
    std::vector<std::unique_ptr<tbManagerCall>> m_Calls;
    std::vector<Framework::tbSteamAchievement> m_Achievements;
    std::vector<Framework::tbSteamStat> m_Stats;
    std::vector<Framework::tbSteamLeaderboard> m_Leaderboards;
};

}  // namespace Tamber
