#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/project/ProjectManager/ProjectManager.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/testing/TestManagers.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "main/application/ManagerTable.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "platform/os/Fatal.h"

namespace application_test {
namespace {

using Strings = std::vector<std::string>;

// Builds expected log lines by putting the suffix after each name, in the given order: {"input",
// "physics"} with "update" gives "input update", "physics update".
Strings Prefixed(const Strings& names, const std::string& suffix) {
    Strings lines;
    for (const std::string& name : names) {
        lines.push_back(fmt::format("{} {}", name, suffix));
    }
    return lines;
}

// The stop order is not the start order reversed: water stops after spline rather than before gui,
// and mesh stops after terrain and vegetation. Both lists are therefore written out in full. HDR
// and statistics appear in neither, since the application does not start or stop them.
TEST_F(ApplicationTest, ManagersStartAndStopInTheirOrders) {
    application->InitManagers();
    EXPECT_EQ(log, Prefixed({"input", "physics", "spt", "material", "light", "vegetation", "terrain", "mesh",
                             "spline", "project", "gui", "water", "particle", "audio"},
                            "initialize"));
    log.clear();
    application->ShutdownManagers();
    EXPECT_EQ(log, Prefixed({"audio", "particle", "gui", "project", "spline", "water", "terrain",
                             "vegetation", "mesh", "light", "material", "spt", "physics", "input"},
                            "shutdown"));
}

// One event mask and the complete log it must produce; a missing, extra or misplaced line fails
// the comparison.
struct MaskCase {
    std::uint32_t mask;
    Strings expected;
};

TEST_F(ApplicationTest, EachMaskRunsItsSubscribersInTheTablesOrder) {
    application->SubscribeManagerEvents();
    root->Fire(Tamber::Events::kApplyQueued);
    // Mirrors kManagerSubscriptions mask by mask, so a row added, removed or moved there has to be
    // changed here as well. The counts are 1, 11, 9 and 15 lines. A manager without a row for a
    // mask must stay silent: material, for instance, has only a reset row.
    const std::vector<MaskCase> cases = {
        {Tamber::Events::kUpdate, {"hdr update"}},
        {Tamber::Events::kManagersUpdate, Prefixed({"input", "physics", "spt", "light", "vegetation",
                                                    "terrain", "mesh", "gui", "water", "particle", "audio"},
                                                   "update")},
        {Tamber::Events::kManagersRender,
         Prefixed({"spt", "light", "water", "vegetation", "terrain", "mesh", "gui", "audio", "statistics"},
                  "render")},
        {Tamber::Events::kReset,
         Prefixed({"hdr", "input", "physics", "spt", "material", "light", "vegetation", "terrain", "water",
                   "mesh", "spline", "project", "gui", "particle", "audio"},
                  "reset")},
    };
    for (const MaskCase& test : cases) {
        log.clear();
        root->Fire(test.mask);
        EXPECT_EQ(log, test.expected) << test.mask;
    }
}

// Follows one request through its stages: OnFrame takes it and applies the options, the root's
// next Update creates the instance, and a further manager update must not create a second one.
TEST_F(ApplicationTest, AGameRequestCreatesOneGameInstanceAtTheNextUpdate) {
    // The game itself needs the managers this fixture stands in for; its own
    // start is the in-process run's.
    root->RegisterCreator(L"Game", std::make_unique<Tamber::tbProcessCreator<GameProbe>>());
    Tamber::tbApplication::tbOptions2 options;
    options.stereo = 1;
    options.stereoMode = 0;
    options.stereoValueA = 20.0f;
    options.stereoValueB = 0.3f;
    options.deviceSettings = {1280, 720, 0, false, 60, 1};
    application->SetOptions(options);
    // Differs from options.deviceSettings so that both copies can be seen: 800 by 600 has to end
    // up in the saved settings and 1280 by 720 in the working ones.
    Tamber::Framework::WorkingDeviceSettings() = {800, 600, 0, true, 0, 0};

    root->SetNextProcess(L"Game", {L"Campaign", {L"Level1"}, {3}});
    root->SetChangeRequest(1);
    application->OnFrame(0);
    // The frame that takes the request clears it but does not create the game yet; that waits for
    // root->Update() below.
    EXPECT_EQ(root->FindProcess(L"Game Instance"), nullptr);
    EXPECT_EQ(root->GetChangeRequest(), 0);
    EXPECT_TRUE(root->IsStereoEnabled());
    EXPECT_EQ(root->GetStereoParamA(), 20.0f);
    EXPECT_EQ(root->GetStereoParamB(), 0.3f);
    EXPECT_EQ(Tamber::Framework::SavedDeviceSettings(),
              (Tamber::Framework::tbDeviceSettings{800, 600, 0, true, 0, 0}));
    EXPECT_EQ(Tamber::Framework::WorkingDeviceSettings(), options.deviceSettings);

    root->Update();
    EXPECT_EQ(CountInMainList(L"Game Instance"), 1);
    EXPECT_NE(dynamic_cast<GameProbe*>(root->FindProcess(L"Game Instance")), nullptr);
    log.clear();
    // Serves two checks: the instance count has to stay at 1, and the cleared log has to show a
    // manager update although this test never calls SubscribeManagerEvents itself.
    manager->Update();
    EXPECT_EQ(CountInMainList(L"Game Instance"), 1);
    // The switch subscribed the managers again.
    EXPECT_NE(std::find(log.begin(), log.end(), "audio update"), log.end());
}

TEST_F(ApplicationTest, TheNewDeviceStartsWithTheEnginesStatesAndConstants) {
    // Drops the calls recorded during set-up, so that the list below holds only what the switch
    // sent.
    device->ClearCalls();
    RequestSwitch(L"");
    // Compared as a whole sequence, so the order in which the states are sent is checked along
    // with their values.
    EXPECT_EQ(device->CallsStartingWith("SetRenderState"),
              (Strings{"SetRenderState 22 2", "SetRenderState 27 0", "SetRenderState 19 2",
                       "SetRenderState 20 1", "SetRenderState 15 0", "SetRenderState 25 7",
                       "SetRenderState 24 0", "SetRenderState 7 1", "SetRenderState 14 1"}));
    float registers[8] = {};
    // Reads two registers of four floats from register 0, which fill the eight entries of the
    // array.
    device->GetVertexShaderConstants(0, registers, 2);
    EXPECT_EQ(std::vector<float>(registers, registers + 8),
              (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.99f, 0.005f}));
}

TEST_F(ApplicationTest, AnEmptyRequestResetsButCreatesNothing) {
    // With the creator registered, finding no game afterwards cannot be put down to a missing
    // creator.
    application->RegisterGameCreator();
    RequestSwitch(L"");
    EXPECT_EQ(root->GetChangeRequest(), 0);
    EXPECT_EQ(root->GetCreateQueueSize(), 0u);
    EXPECT_EQ(CountInMainList(L"Game Instance"), 0);
    // Looks for the bare suffix too: the type "Game" gives an instance called "Game Instance", so
    // a request without a type name could otherwise leave one called " Instance".
    EXPECT_EQ(CountInMainList(L" Instance"), 0);
}

// Covers what a switch to the menu leaves behind: the root's stereo values in the options file,
// stereo turned off, the saved device settings back in use, and one mouse click in the queue.
TEST_F(ApplicationTest, AMenuRequestWritesTheRootsStereoValuesAndClicksIntoTheProgramsQueue) {
    root->SetStereoEnabled(true);
    root->SetStereoMode(1);
    root->SetStereoParamA(55.5f);
    root->SetStereoParamB(0.35f);
    Tamber::Framework::SavedDeviceSettings() = {1024, 768, 0, true, 0, 0};
    // Noted before the switch because the click is expected at this position, 12 and 34.
    platform::input::SyntheticEvents().NoteCursorPosition(12, 34);

    RequestSwitch(L"tbMenu");

    Tamber::Framework::tbOptions2 written;
    // Zeroed before reading, so that 55.5 and 0.35 below can only have come from the file.
    written.stereoValueA = 0.0f;
    written.stereoValueB = 0.0f;
    const std::filesystem::path file = Tamber::Framework::OptionsFilePath();
    // Stops the test here if nothing was written, as file_size would throw for a missing file.
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), Tamber::Framework::kOptionsFileSize);
    Tamber::Framework::ReadOptions(written, {}, file);
    EXPECT_EQ(written.stereoValueA, 55.5f);
    EXPECT_EQ(written.stereoValueB, 0.35f);
    EXPECT_FALSE(root->IsStereoEnabled());
    EXPECT_EQ(root->GetStereoMode(), 0);
    EXPECT_EQ(Tamber::Framework::WorkingDeviceSettings(), Tamber::Framework::SavedDeviceSettings());

    const std::vector<platform::input::SyntheticEvent> events = platform::input::SyntheticEvents().TakeAll();
    // Must stop the test on failure, because the lines below index both events. Button down has to
    // come before button up.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, platform::input::SyntheticEvent::Kind::MouseButtonDown);
    EXPECT_EQ(events[1].kind, platform::input::SyntheticEvent::Kind::MouseButtonUp);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[0].x, 12);
    EXPECT_EQ(events[0].y, 34);
}

// The game has to be deleted while all managers are still running; audio is the first entry of
// kShutdownOrder, so its line has to follow the game's directly.
TEST_F(ApplicationTest, ShutdownDeletesTheGameBeforeTheFirstManagerStops) {
    root->RegisterCreator(L"Game", std::make_unique<Tamber::tbProcessCreator<GameProbe>>());
    RequestSwitch(L"Game");
    // The switch alone does not create the game; this update does. Without an instance the log
    // would have no deletion to show, hence the assertion that follows.
    manager->Update();
    ASSERT_NE(root->FindProcess(L"Game Instance"), nullptr);
    log.clear();
    application->ShutDown();
    // Guards the two indexed reads below.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "game deleted");
    EXPECT_EQ(log[1], "audio shutdown");
    // The framework let go of the device and the root emptied its creators.
    EXPECT_EQ(dynamic_cast<Tamber::ITamberPlatform*>(root)->GetDevice(), nullptr);
    EXPECT_EQ(root->GetEntityFactory().Size(), 0u);
}

// SubscribeManagerEvents only appends to m_Calls, so each switch has to discard the previous
// delegates before subscribing again. Otherwise the 36 rows of the table would leave 72 delegates
// after the first switch.
TEST_F(ApplicationTest, TenMenuGameSwitchesKeepTheDelegateCountConstant) {
    root->RegisterCreator(L"Game", std::make_unique<Tamber::tbProcessCreator<GameProbe>>());
    application->SubscribeManagerEvents();
    const std::size_t subscriptions = std::size(Tamber::kManagerSubscriptions);
    // Equality at the start also shows that no row was skipped for want of an operation or a
    // process.
    ASSERT_EQ(application->GetManagerDelegateCount(), subscriptions);
    std::size_t busEntries = 0;
    for (int i = 0; i < 10; ++i) {
        // Even rounds go to the game and odd ones to the menu, five times each.
        RequestSwitch(i % 2 == 0 ? L"Game" : L"tbMenu");
        manager->Update();
        EXPECT_EQ(application->GetManagerDelegateCount(), subscriptions) << "switch " << i;
        // The bus holds as many entries after every game and every menu.
        if (i < 2) {
            // Rounds 0 and 1 see one game and one menu, and the larger of their two counts becomes
            // the limit for the remaining eight rounds. An entry leaked with each switch would
            // soon exceed it.
            busEntries = std::max(busEntries, root->GetOwnedEntryCount());
        } else {
            EXPECT_LE(root->GetOwnedEntryCount(), busEntries) << "switch " << i;
        }
    }
}

// The click has to save the current working settings before the options' own replace them; in the
// opposite order 1280 by 720 would be saved and 800 by 600 lost.
TEST_F(ApplicationTest, TheOptionsButtonOpensTheDialogOnTheOptionsDeviceSettings) {
    Tamber::tbApplication::tbOptions2 options;
    options.deviceSettings = {1280, 720, 0, false, 60, 0};
    application->SetOptions(options);
    Tamber::Framework::WorkingDeviceSettings() = {800, 600, 0, true, 0, 0};
    application->OnOptionsClicked(0);
    EXPECT_TRUE(Tamber::Framework::OptionsDialog().IsShown());
    EXPECT_EQ(Tamber::Framework::SavedDeviceSettings(),
              (Tamber::Framework::tbDeviceSettings{800, 600, 0, true, 0, 0}));
    EXPECT_EQ(Tamber::Framework::WorkingDeviceSettings().backBufferWidth, 1280);
    // The dialog is reached through a free function and not through the fixture, so it is hidden
    // again here for the tests that follow.
    Tamber::Framework::OptionsDialog().SetShown(false);
}

// A slot of the default joins and the manager class its hooks must reach.
struct ReachCase {
    Tamber::tbManagerSlot slot;
    const char* manager;
    // Plain function pointers let one array hold cases for unrelated manager classes. A null
    // process counts as the wrong manager, since dynamic_cast then yields null.
    bool (*isManager)(Tamber::tbProcess* process);
    bool (*exists)();
};

template <class Manager>
ReachCase Reaches(Tamber::tbManagerSlot slot, const char* manager) {
    // The lambdas capture nothing, which is what lets them convert to function pointers; the class
    // they test for is fixed by the template argument.
    return {slot, manager,
            [](Tamber::tbProcess* process) { return dynamic_cast<Manager*>(process) != nullptr; },
            [] { return Manager::PeekInstance() != nullptr; }};
}

// Each slot creates its own manager, its process is that manager, and the
// manager is gone once the application lets its slot's manager go; the HDR
// slot reaches the light manager's HDR object.
TEST(ApplicationJoins, EveryManagerJoinsWhereItsSlotSays) {
    using Slot = Tamber::tbManagerSlot;
    namespace T = Tamber;
    // Light comes last, so the manager initialised before the loop stays up while the others are
    // created and let go. The others are never initialised here, so their shutdown hooks run on
    // managers that were merely created.
    const ReachCase cases[] = {
        Reaches<T::Input::tbInputManager>(Slot::Input, "input"),
        Reaches<T::Physics::tbPhysicsManager>(Slot::Physics, "physics"),
        Reaches<T::SPT::tbSPTManager>(Slot::SPT, "spt"),
        Reaches<T::Material::tbMaterialManager>(Slot::Material, "material"),
        Reaches<T::ProceduralGardens::tbProceduralGardensManager>(Slot::ProceduralGardens, "vegetation"),
        Reaches<T::Terrain::tbTerrainManager>(Slot::Terrain, "terrain"),
        Reaches<T::Mesh::tbMeshManager>(Slot::Mesh, "mesh"),
        Reaches<T::tbSplineManager>(Slot::Spline, "spline"),
        Reaches<T::Project::tbProjectManager>(Slot::Project, "project"),
        Reaches<T::GUI::tbGUIManager>(Slot::GUI, "gui"),
        Reaches<T::Water::tbWaterManager>(Slot::Water, "water"),
        Reaches<T::Particle::tbParticleManager>(Slot::Particle, "particle"),
        Reaches<T::Audio::tbAudioManager>(Slot::Audio, "audio"),
        Reaches<T::Statistics::tbStatisticsManager>(Slot::Statistics, "statistics"),
        Reaches<T::Light::tbLightManager>(Slot::Light, "light"),
    };
    // Declared before the managers and therefore destroyed after them, so the device outlives
    // everything that was given its address.
    platform::gfx::testing::RecordingDevice device(640, 480);
    T::Testing::tbTestManagers managers;
    managers.WithRenderingCore();
    T::TamberInitDirectX(&device, nullptr, 640, 480, 0);
    const T::tbApplicationJoins joins = T::DefaultApplicationJoins();
    auto hooksOf = [&joins](Slot slot) -> const T::tbManagerHooks& {
        return joins.managers[static_cast<std::size_t>(slot)];
    };
    // As the application holds them: from the slot's create to just after its shutdown.
    std::array<std::unique_ptr<T::tbIOwnedManager>, T::kManagerSlotCount> owned;
    // Follows the rule of InitManagers: a slot is filled only when it is empty and has a create
    // hook. Material and light, made before the loop, are thus not made twice when their cases
    // come up.
    auto create = [&](Slot slot) {
        std::unique_ptr<T::tbIOwnedManager>& manager = owned[static_cast<std::size_t>(slot)];
        if (manager == nullptr && hooksOf(slot).create) {
            manager = hooksOf(slot).create();
        }
    };

    // The light manager starts after the material manager, as in the initialisation order.
    const T::tbManagerHooks& light = hooksOf(Slot::Light);
    create(Slot::Material);
    create(Slot::Light);
    // The HDR slot's process exists only once the light manager is initialised, so a failure here
    // makes the checks below pointless.
    ASSERT_EQ(light.initialize(), 1);
    T::tbProcess* hdr = hooksOf(Slot::HDR).process();
    ASSERT_NE(hdr, nullptr);
    EXPECT_EQ(hdr, static_cast<T::tbProcess*>(T::Light::tbLightManager::GetInstance()->GetHDRPlatform()));

    for (const ReachCase& c : cases) {
        const T::tbManagerHooks& hooks = hooksOf(c.slot);
        create(c.slot);
        // Statistics has no create hook, so its instance must already be there from the set-up
        // above.
        ASSERT_TRUE(c.exists()) << c.manager;
        EXPECT_TRUE(c.isManager(hooks.process())) << c.manager;
        // False for statistics alone among these cases, so its instance is left in place.
        if (hooks.shutdown) {
            hooks.shutdown();
            // Comes after the shutdown hook, which needs GetInstance to answer; letting go of the
            // owner is what ends the registration.
            owned[static_cast<std::size_t>(c.slot)].reset();
            EXPECT_FALSE(c.exists()) << c.manager << " is still there once its slot's manager is let go";
        }
    }
    // The root drives the statistics manager: the application only subscribes it.
    EXPECT_FALSE(hooksOf(Slot::Statistics).initialize);
    EXPECT_FALSE(hooksOf(Slot::Statistics).shutdown);
}

// Asks only whether hooks are set and calls none of them, so no device or manager has to exist.
// The check matters because the application passes over an empty hook without a word.
TEST(ApplicationJoins, EveryManagerJoins) {
    const Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    for (std::size_t slot = 0; slot < Tamber::kManagerSlotCount; ++slot) {
        const Tamber::tbManagerHooks& hooks = joins.managers[slot];
        // Looked up by slot number, so kSlotNames has to keep the order of tbManagerSlot.
        const std::string name = kSlotNames[slot];
        // Required of every slot, including the two without create: SubscribeManagerEvents skips
        // all rows of a slot that has no process hook.
        EXPECT_TRUE(hooks.process) << name;
        // The root drives the statistics manager and the light manager its HDR object.
        if (name != "statistics" && name != "hdr") {
            EXPECT_TRUE(hooks.create) << name;
            EXPECT_TRUE(hooks.initialize) << name;
            EXPECT_TRUE(hooks.shutdown) << name;
        }
    }
    for (std::size_t slot = 0; slot < joins.coreManagers.size(); ++slot) {
        const Tamber::tbCoreManagerJoin& core = joins.coreManagers[slot];
        // tbApplicationRoot skips a core slot without create, hooks and all, so a forgotten one
        // would show up only here.
        EXPECT_TRUE(core.create) << "core " << slot;
        EXPECT_TRUE(core.hooks.initialize && core.hooks.reset && core.hooks.shutdown && core.hooks.subscribe)
            << "core " << slot;
    }
    EXPECT_TRUE(joins.neighbours.waterUpdate);
    EXPECT_TRUE(joins.neighbours.sptUpdate);
    EXPECT_TRUE(joins.renderingCore.createMenuCamera);
    EXPECT_TRUE(joins.renderingCore.loadRenderStateConstants);
    EXPECT_TRUE(joins.neighbours.guiPostRender);
    EXPECT_TRUE(joins.neighbours.hdrBeginScene);
    EXPECT_TRUE(joins.neighbours.createShadowTargets);
    EXPECT_TRUE(joins.subscribeBetweenManagers);
}

}  // namespace
}  // namespace application_test
