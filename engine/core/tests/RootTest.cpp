/*
 * Exercises the root's process handling: creation by type name, deletion, contexts, event
 * registration, pause requests, Reset and Shutdown. Probe processes write what happens to them
 * into a shared log, and the tests compare that log to fix the order of events. Deferred work
 * waits in queues until Update, which handles deletions, then creations, then event delivery.
 * Misuse is checked by capturing the text of the fatal error it raises.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Process/World.h"
#include "engine/core/StopWatch/IStopWatch.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/os/Fatal.h"

namespace {

using kernel_test::KernelTest;
using kernel_test::Probe;
using kernel_test::ProbeDesc;
using Log = std::vector<std::string>;

// Makes the Probe type available to the root and collects the log of the probes. SetUp and
// TearDown bracket the base fixture, since m_Root is needed for both the registration and the
// final deletions.
class RootTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // The log pointer and event mask are static, so the probes share them, and both must be
        // set before the first probe is made.
        Probe::s_Log = &m_Log;
        Probe::s_Mask = Tamber::Events::kUpdate;
        m_Root->RegisterCreator(L"Probe", std::make_unique<Tamber::tbProcessCreator<Probe>>());
    }
    void TearDown() override {
        // The probes log into m_Log up to their deletion.
        m_Root->DeleteProcessesOfContext(L"", 0);
        // Cleared after the probes are gone, so that the static pointer does not outlast this
        // fixture's log.
        Probe::s_Log = nullptr;
        Probe::s_Mask = 0;
        KernelTest::TearDown();
    }

    // Creates at once and without an event manager; a null list means the main list.
    Tamber::tbIProcess* MakeProbe(const wchar_t* name, Tamber::tbProcessList* list = nullptr) {
        return m_Root->CreateProcess(L"Probe", ProbeDesc(name), 0, nullptr, list);
    }

    // A member of the derived fixture, so it is destroyed before the members of the base. TearDown
    // must delete the probes while it still exists.
    Log m_Log;
};

TEST_F(RootTest, CreatesByTypeNameAndReturnsTheExistingProcessOfAName) {
    Tamber::tbIWorld* world = m_Root->CreateWorld(L"Park");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetName(), L"Park");
    EXPECT_EQ(m_Root->FindWorld(L"Park"), world);
    const std::size_t count = m_Root->GetMainList()->Size();

    EXPECT_EQ(m_Root->CreateWorld(L"Park"), world);
    // The name is matched before the type counts: asking for a tbProcess called "Park" returns the
    // existing tbWorld and adds nothing to the list.
    EXPECT_EQ(m_Root->CreateProcess(L"tbProcess", Tamber::tbDescWorld(L"Park"), 0),
              dynamic_cast<Tamber::tbIProcess*>(world));
    EXPECT_EQ(m_Root->GetMainList()->Size(), count);

    // Names are unique per list only.
    Tamber::tbIProcess* other = m_Root->CreateProcess(L"tbWorld", Tamber::tbDescWorld(L"Park"), 0, nullptr,
                                                      m_Root->GetCollectionList());
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, dynamic_cast<Tamber::tbIProcess*>(world));
    EXPECT_EQ(m_Root->FindProcess(L"Park", m_Root->GetCollectionList()), other);
    // Names are case sensitive.
    EXPECT_EQ(m_Root->FindProcess(L"park"), nullptr);
}

TEST_F(RootTest, AnUnknownTypeIsFatal) {
    EXPECT_EQ(platform::os::CaptureFatalMessage(
                  [this] { m_Root->CreateProcess(L"tbNoSuchThing", Tamber::tbDescWorld(L"x"), 0); }),
              "Creator Class Not Found In EntityFactory.Create");
}

TEST_F(RootTest, TheFirstCreatorOfATypeStays) {
    // Registering a second creator under a taken type name has no effect. Had it replaced the
    // first, the next creation would give a tbWorld and the cast to Probe would yield null.
    m_Root->RegisterCreator(L"Probe", std::make_unique<Tamber::tbProcessCreator<Tamber::tbWorld>>());
    Tamber::tbIProcess* made = MakeProbe(L"first");
    EXPECT_NE(dynamic_cast<Probe*>(made), nullptr);
}

TEST_F(RootTest, OneUpdateDeletesThenCreatesThenDeliversToTheNewProcess) {
    Tamber::tbIProcess* old = MakeProbe(L"old");
    m_Log.clear();
    // The deletion is queued before the creation, and until Update neither shows: "old" is still
    // found, "new" is not, and nothing is logged.
    m_Root->DeleteProcess(old, 1);
    EXPECT_EQ(m_Root->CreateProcess(L"Probe", ProbeDesc(L"new"), 1, m_Root->GetEventManager()), nullptr);
    EXPECT_EQ(m_Root->FindProcess(L"old"), old);
    EXPECT_EQ(m_Root->FindProcess(L"new"), nullptr);
    EXPECT_TRUE(m_Log.empty());

    m_Root->Update();
    // Registration also takes effect within this Update, so the new probe receives an event in the
    // very pass that created it.
    EXPECT_EQ(m_Log, (Log{"old deleted", "new made", "new register", "new event 0"}));
    EXPECT_EQ(m_Root->FindProcess(L"old"), nullptr);
    EXPECT_NE(m_Root->FindProcess(L"new"), nullptr);
}

TEST_F(RootTest, ADeferredCreationKeepsItsOwnCopyOfTheDesc) {
    {
        // The desc is changed after queuing and destroyed at the end of this block, before Update
        // uses it. A queue that held a pointer would see the changed name or dead memory.
        ProbeDesc transient(L"copied");
        m_Root->CreateProcess(L"Probe", transient, 1);
        transient.name = L"changed";
    }
    m_Root->Update();
    EXPECT_NE(m_Root->FindProcess(L"copied"), nullptr);
    EXPECT_EQ(m_Root->FindProcess(L"changed"), nullptr);
}

// A process with an event manager of its own, as the engine's managers are.
// Its storage is scribbled over on deletion, so that a call through a stale
// pointer to it crashes in every build, not only under the sanitizers.
class ManagerProcess : public Tamber::tbProcess, public Tamber::tbEventManager {
public:
    using tbProcess::tbProcess;
    // The virtual destructor selects this operator even when the object is deleted through a base
    // pointer, and the size passed is that of the whole object, so both base parts are
    // overwritten.
    static void operator delete(void* storage, std::size_t size) {
        std::memset(storage, 0xA5, size);
        ::operator delete(storage);
    }
};

TEST_F(RootTest, ADeferredCreationRegistersOnlyWithAManagerStillAlive) {
    // Registered once ahead of the loop, since both passes create their manager through the same
    // creator.
    m_Root->RegisterCreator(L"Manager", std::make_unique<Tamber::tbProcessCreator<ManagerProcess>>());
    for (const bool managerDeletedFirst : {false, true}) {
        SCOPED_TRACE(managerDeletedFirst ? "manager deleted first" : "manager alive");
        m_Log.clear();
        auto* manager =
            dynamic_cast<ManagerProcess*>(m_Root->CreateProcess(L"Manager", ProbeDesc(L"manager"), 0));
        ASSERT_NE(manager, nullptr);
        // The queue now refers to the manager, which may be deleted before the creation is carried
        // out.
        m_Root->CreateProcess(L"Probe", ProbeDesc(L"late"), 1, manager);
        if (managerDeletedFirst) {
            m_Root->DeleteProcess(manager, 0);
            m_Root->Update();
            // The probe is still created when its manager has gone; just the registration is
            // dropped.
            EXPECT_EQ(m_Log, (Log{"late made"}));
        } else {
            m_Root->Update();
            // The manager is separate from the root's event manager, so its queued subscriptions
            // are applied here by hand.
            manager->Fire(Tamber::Events::kApplyQueued);
            EXPECT_EQ(m_Log, (Log{"late made", "late register"}));
            m_Root->DeleteProcess(manager, 0);
        }
        // Both passes use the name "late". A probe left over from the first would be returned
        // instead of a new one, and "late made" would be missing from the second log.
        m_Root->DeleteProcess(m_Root->FindProcess(L"late"), 0);
    }
}

TEST_F(RootTest, DeletionFaultsAreFatal) {
    const std::string text =
        "Unable to find process to delete.  This could happen if an object is deleted that was in the delete "
        "que";
    // The probe lives in the animation list, where DeleteProcess does not find it, so the
    // immediate deletion is fatal.
    Tamber::tbIProcess* elsewhere = MakeProbe(L"elsewhere", m_Root->GetAnimationList());
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { m_Root->DeleteProcess(elsewhere, 0); }), text);
    Tamber::tbIProcess* twice = MakeProbe(L"twice");
    m_Root->DeleteProcess(twice, 1);
    // Queuing the same process twice is accepted without complaint. The fault appears in Update,
    // when the first entry has deleted the process and the second can no longer find it.
    m_Root->DeleteProcess(twice, 1);
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { m_Root->Update(); }), text);
}

TEST_F(RootTest, ProcessesKeepTheContextTheyWereMadeIn) {
    m_Root->SetContext(L"Level1");
    Tamber::tbIProcess* made = MakeProbe(L"stamped");
    // Changing the root's context later must not alter processes that exist: the context is
    // stamped at creation.
    m_Root->SetContext(L"Menu");
    EXPECT_EQ(made->GetContext(), L"Level1");
}

TEST_F(RootTest, UnloadingAContextDeletesExactlyItsProcessesAtTheNextUpdate) {
    m_Root->SetContext(L"Level");
    // One probe goes into each of the four lists, so a list skipped by the unloading would show as
    // a missing entry in the queue size of 4.
    MakeProbe(L"main");
    MakeProbe(L"collection", m_Root->GetCollectionList());
    MakeProbe(L"animation", m_Root->GetAnimationList());
    MakeProbe(L"array", m_Root->GetCollectionArrayList());
    m_Root->SetContext(L"Other");
    MakeProbe(L"other");
    m_Root->SetContext(L"Menu");
    m_Log.clear();

    m_Root->UnloadContext(L"Level");
    // Unloading names a context other than the current one and must leave the current one as it
    // was.
    EXPECT_EQ(m_Root->GetContext(), L"Menu");
    EXPECT_EQ(m_Root->GetDeleteQueueSize(), 4u);
    EXPECT_TRUE(m_Log.empty());
    m_Root->Update();
    // Animations, main, collections, collection arrays.
    EXPECT_EQ(m_Log, (Log{"animation deleted", "main deleted", "collection deleted", "array deleted"}));
    EXPECT_NE(m_Root->FindProcess(L"other"), nullptr);
    EXPECT_NE(m_Root->FindProcess(L"System StopWatch"), nullptr);
}

TEST_F(RootTest, ADeletedProcessIsNotCalledByTheUpdateThatDeletesIt) {
    Tamber::tbIProcess* probe =
        m_Root->CreateProcess(L"Probe", ProbeDesc(L"p"), 0, m_Root->GetEventManager());
    probe->RegisterEvents(m_Root->GetEventManager());
    // Lets an ordinary update run first, so that the probe's subscriptions are in place before its
    // deletion is queued.
    m_Root->Update();
    m_Log.clear();
    // The address is taken while the probe is alive and is compared but not followed afterwards.
    const void* object = static_cast<Probe*>(probe);
    m_Root->DeleteProcess(probe, 1);
    m_Root->Update();
    // The absence of an event line shows that the deletion came before delivery in the same
    // Update.
    EXPECT_EQ(m_Log, (Log{"p deleted"}));
    for (Tamber::tbEventEntry* entry : m_Root->GetEventManager()->GetActiveEntries()) {
        EXPECT_NE(entry->GetDelegate().GetObject(), object);
    }
}

// Reads the root's clock from its destructor, as a process that reports its
// lifetime would.
class ClockReader : public Tamber::tbProcess {
public:
    explicit ClockReader(const Tamber::tbIParameters* desc) : tbProcess(desc) {}
    // Runs while Reset is deleting processes, so GetTime has to work at a point where the old
    // stopwatch may already be gone.
    ~ClockReader() override { s_Read = Tamber::Tamber::GetInstance()->GetTime(); }
    // Starts negative so that a destructor which did not run is not mistaken for a reading of
    // zero.
    static inline float s_Read = -1.0f;
};

TEST_F(RootTest, ResetLeavesANewSystemStopWatchAndTheCoreSubscriptions) {
    m_Root->RegisterCreator(L"ClockReader", std::make_unique<Tamber::tbProcessCreator<ClockReader>>());
    MakeProbe(L"main");
    MakeProbe(L"animation", m_Root->GetAnimationList());
    MakeProbe(L"collection", m_Root->GetCollectionList());
    MakeProbe(L"array", m_Root->GetCollectionArrayList());
    m_Root->CreateProcess(L"ClockReader", ProbeDesc(L"reader"), 0);
    // A creation still waiting in the queue must be discarded by Reset, not carried out
    // afterwards.
    m_Root->CreateProcess(L"Probe", ProbeDesc(L"queued"), 1);
    m_Root->SetChangeRequest(3);
    Tamber::tbIProcess* oldWatch = m_Root->FindProcess(L"System StopWatch");
    // The token tells whether the old stopwatch was destroyed. Comparing addresses would not do,
    // since the new one could be placed in the same storage.
    const std::weak_ptr<const void> oldLife = oldWatch->GetLifeToken();
    m_Counter = 5000 * kernel_test::kMillisecond;
    // The reading just before Reset is what the root must go on reporting while no stopwatch
    // exists.
    const float lastReading = m_Root->GetSystemStopWatch()->GetElapsed();

    m_Root->Reset();

    EXPECT_TRUE(oldLife.expired());
    // The reader went after the old stopwatch and read the held time.
    EXPECT_FLOAT_EQ(ClockReader::s_Read, lastReading);
    // Stops the test on a wrong size, because the next line indexes the list; the bus size below
    // is asserted for the same reason.
    ASSERT_EQ(m_Root->GetMainList()->Size(), 1u);
    EXPECT_EQ(m_Root->GetMainList()->At(0)->GetName(), L"System StopWatch");
    EXPECT_TRUE(m_Root->GetAnimationList()->Empty());
    EXPECT_TRUE(m_Root->GetCollectionList()->Empty());
    EXPECT_TRUE(m_Root->GetCollectionArrayList()->Empty());
    EXPECT_EQ(m_Root->GetCreateQueueSize(), 0u);
    EXPECT_EQ(m_Root->GetChangeRequest(), 0);
    // The statistics manager's update and the new stopwatch's tick.
    const auto& bus = m_Root->GetEventManager()->GetActiveEntries();
    ASSERT_EQ(bus.size(), 2u);
    EXPECT_EQ(bus[0]->GetEventMask(), Tamber::Events::kUpdate);
    EXPECT_EQ(bus[1]->GetEventMask(), Tamber::Events::kRender);
    EXPECT_EQ(bus[1]->GetTarget(), m_Root->GetMainList()->At(0));
    // An update after Reset confirms that the queued probe does not turn up late.
    m_Root->Update();
    EXPECT_EQ(m_Root->FindProcess(L"queued"), nullptr);
}

TEST_F(RootTest, TheNextProcessNameIsTakenOnce) {
    Tamber::tbProcessArguments arguments;
    arguments.name = L"Track";
    arguments.strings = {L"Level1.xml"};
    arguments.numbers = {3, 7};
    m_Root->SetNextProcess(L"Game", arguments);

    std::wstring name;
    Tamber::tbProcessArguments taken;
    m_Root->TakeNextProcess(name, taken);
    EXPECT_EQ(name, L"Game");
    EXPECT_EQ(taken, arguments);
    m_Root->TakeNextProcess(name, taken);
    EXPECT_EQ(name, L"");
    // Taking the name empties it, but the arguments stay stored, so the second call returns the
    // same ones with an empty name.
    EXPECT_EQ(taken, arguments);

    taken.Clear();
    EXPECT_EQ(taken, Tamber::tbProcessArguments{});
}

// Records pause and resume notices. It is created on the stack and not by the root, so the root
// does not delete it.
class PauseListener : public Tamber::tbProcess {
public:
    int Paused(std::uintptr_t) {
        log.push_back("paused");
        return 1;
    }
    int Resumed(std::uintptr_t) {
        log.push_back("resumed");
        return 1;
    }
    Log log;
};

TEST_F(RootTest, PauseIsAnnouncedOncePerChangeAtTheNextUpdate) {
    PauseListener listener;
    Tamber::tbEventManager* bus = m_Root->GetEventManager();
    // Masks 16 and 32 are the events the root fires when it pauses and when it resumes.
    bus->Subscribe(16, Tamber::MakeDelegate(&listener, &PauseListener::Paused), &listener);
    bus->Subscribe(32, Tamber::MakeDelegate(&listener, &PauseListener::Resumed), &listener);
    // Puts the subscriptions into effect before the first pause is requested.
    m_Root->Update();

    m_Root->SetPaused(true);
    m_Root->SetPaused(true);
    // SetPaused merely records a request; the state changes in Update, together with the notice.
    EXPECT_FALSE(m_Root->IsPaused());
    m_Root->Update();
    EXPECT_TRUE(m_Root->IsPaused());
    m_Root->Update();
    m_Root->SetPaused(false);
    // The two opposite requests fall between updates, so the last one matches the current state
    // and nothing is announced. Five requests in this test lead to two notices.
    m_Root->SetPaused(true);
    m_Root->Update();
    m_Root->SetPaused(false);
    m_Root->Update();
    EXPECT_EQ(listener.log, (Log{"paused", "resumed"}));
    // The listener dies at the end of this scope, so its subscriptions must be released, and the
    // following Update lets the bus drop them first.
    listener.ReleaseEvents();
    m_Root->Update();
}

TEST_F(RootTest, ConstructorsWithoutADescAreFatal) {
    using platform::os::CaptureFatalMessage;
    EXPECT_EQ(CaptureFatalMessage([] { Tamber::tbProcess process(nullptr); }), "Process constructor error");
    EXPECT_EQ(CaptureFatalMessage([] { Tamber::tbWorld world(nullptr); }), "World constructor error");
    EXPECT_EQ(CaptureFatalMessage([] { Tamber::tbProcessEventManager events(nullptr); }),
              "ProcessEventManager constructor error");
    // A desc of the wrong type counts as a missing one: the stopwatch is given a world's desc, not
    // null, and fails with its own constructor's message.
    EXPECT_EQ(
        CaptureFatalMessage([this] { m_Root->CreateProcess(L"tbStopWatch", Tamber::tbDescWorld(L"w"), 0); }),
        "StopWatch constructor error");
}

TEST_F(RootTest, ShutdownDeletesEveryProcessAndTheCreators) {
    MakeProbe(L"main");
    // Called inside the test while m_Log is still alive, so the deletion it causes can be
    // observed. TearDown must cope with a root that has already been shut down.
    m_Root->Shutdown();
    EXPECT_EQ(m_Log.back(), "main deleted");
    EXPECT_EQ(m_Root->GetEntityFactory().Size(), 0u);
}

}  // namespace
