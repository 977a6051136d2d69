/*
 * Drives tbEventManager through short scripts and compares what its subscribers wrote to a shared
 * log with the expected lines. An entry added to a bus waits in a queue until a Fire whose bits
 * include 0x100000 applies it; the remaining bits of that same Fire then pick which entries run.
 * The table test runs each script against a fresh Scene, while the tests after it set up their own
 * bus for expiry by clock, fatal reports, Clear and processes that die before the bus. Expected
 * lines read as probe name, "event", then the argument the entry was added with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/StopWatch/IStopWatch.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/os/Fatal.h"

namespace {

using kernel_test::KernelTest;
using kernel_test::Probe;
using Tamber::kAppend;
using Tamber::kForever;
using Tamber::MakeDelegate;
using Tamber::tbEventManager;
using Tamber::tbIEventEntry;

using Log = std::vector<std::string>;

// A bus and three subscribers, for the table of cases below.
struct Scene {
    // Declared first so that it is destroyed last: a Probe writes a "deleted" line from its
    // destructor, so the log has to outlive a, b and c.
    Log log;
    tbEventManager bus;
    Probe a{&log, "a"};
    Probe b{&log, "b"};
    Probe c{&log, "c"};

    // Queues an entry and returns it so that a script can remove or reactivate it. The entry stays
    // silent until a fire with 0x100000. By default it lasts forever and goes to the end of the
    // list; the one-shot cases pass autoDelete 0 along with lifetime 0.
    tbIEventEntry* Add(Probe& probe, std::uint32_t mask, std::uintptr_t argument = 0,
                       float lifetime = kForever, int position = kAppend, int autoDelete = 1) {
        return bus.AddEvent(mask, MakeDelegate(&probe, &Probe::Handle), &probe, argument, lifetime, 0.0f,
                            position, autoDelete);
    }
};

// One row of the table. The whole log is compared with expected, so an extra call, a missing call
// or a changed order fails the row.
struct EventCase {
    const char* name;
    std::function<void(Scene&)> script;
    Log expected;
};

// The kernel fixture supplies m_Root and m_Counter, which the expiry tests use to move root time
// by hand.
class EventManagerTest : public KernelTest {};

// Runs once with immediate removal (0) and once with queued removal (1). Two activations come
// before the flush but only one removal follows, and that one removal must leave nothing in the
// target's own entry list.
TEST_F(EventManagerTest, AnEntryActivatedTwiceThenRemovedLeavesNoReferenceOnItsTarget) {
    for (const int deferred : {0, 1}) {
        Log log;
        tbEventManager bus;
        Probe target{&log, "a"};
        tbIEventEntry* entry =
            bus.CreateEntry(8, MakeDelegate(&target, &Probe::Handle), &target, 1, kForever, 0.0f, kAppend, 1);
        bus.ActivateEntry(entry);
        bus.ActivateEntry(entry);
        bus.Fire(0x100000);
        bus.RemoveEvent(entry, deferred);
        // Carries both the flush bit and the entry's bit 8. In the deferred pass the removal is
        // applied before dispatch, so the log stays empty in both passes.
        bus.Fire(0x100008);
        EXPECT_TRUE(target.GetEventEntries().empty()) << "deferred " << deferred;
        EXPECT_TRUE(log.empty()) << "deferred " << deferred;
    }
}

TEST_F(EventManagerTest, DeliversAsTheCasesSay) {
    const EventCase cases[] = {
        {"mask matching: only entries sharing a bit fire, with their argument",
         [](Scene& s) {
             s.Add(s.a, 4, 1);
             s.Add(s.b, 2 | 8, 2);
             s.Add(s.c, 16, 3);
             s.bus.Fire(0x100000);
             // 8 | 4 is 12, which meets a's mask 4 and b's mask 10 but not c's 16. The flush above
             // matches none of the masks, so it logs nothing.
             s.bus.Fire(8 | 4);
         },
         {"a event 1", "b event 2"}},
        {"activation order: list order, position 0 goes first, an out-of-range position appends",
         [](Scene& s) {
             s.Add(s.a, 4, 1);
             s.Add(s.b, 4, 2);
             s.bus.Fire(0x100000);
             s.Add(s.c, 4, 3, kForever, 0);
             // Position 5 lies beyond the three entries c, a, b, so this entry goes to the end
             // instead of failing.
             s.Add(s.a, 4, 4, kForever, 5);
             s.bus.Fire(0x100000);
             s.bus.Fire(4);
         },
         {"c event 3", "a event 1", "b event 2", "a event 4"}},
        {"an entry added during a fire waits for a fire with 0x100000",
         [](Scene& s) {
             s.Add(s.a, 4, 1);
             s.bus.Fire(0x100000);
             s.bus.Fire(4);
             s.Add(s.b, 4, 2);
             // b is still queued here, so only a hears this fire; the next one has the flush bit
             // and reaches both.
             s.bus.Fire(4);
             s.bus.Fire(0x100004);
         },
         {"a event 1", "a event 1", "a event 1", "b event 2"}},
        {"Subscribe appends a lasting entry that waits for 0x100000, its argument 0 unless given",
         [](Scene& s) {
             s.Add(s.a, 4, 1);
             s.bus.Fire(0x100000);
             s.bus.Subscribe(4, MakeDelegate(&s.b, &Probe::Handle), &s.b, 2);
             s.bus.Subscribe(4, MakeDelegate(&s.c, &Probe::Handle), &s.c);
             s.bus.Fire(4);
             s.bus.Fire(0x100004);
         },
         {"a event 1", "a event 1", "b event 2", "c event 0"}},
        {"0x100000 applies queued additions and removals before the same fire's dispatch",
         [](Scene& s) {
             tbIEventEntry* first = s.Add(s.a, 2, 1);
             s.bus.Fire(0x100000);
             s.bus.RemoveEvent(first, 1);
             s.Add(s.b, 2, 2);
             // The flush drops a's entry and adds b's before bit 2 is dispatched. If dispatch came
             // first, the log would show a instead of b.
             s.bus.Fire(0x100002);
         },
         {"b event 2"}},
        {"a lifetime-0 entry waits for its mask, then runs once",
         [](Scene& s) {
             s.Add(s.a, 8, 1, 0.0f, kAppend, 0);
             s.bus.Fire(0x100000);
             s.bus.Fire(4);
             s.bus.Fire(2);
             // The fires with 4 and 2 did not use up the single run, because expiry counts only
             // when the mask matches. This fire runs the entry, and the next finds nothing.
             s.bus.Fire(8);
             s.bus.Fire(8);
         },
         {"a event 1"}},
        {"a one-shot entry activated again runs again",
         [](Scene& s) {
             tbIEventEntry* pass = s.Add(s.a, 8, 1, 0.0f, kAppend, 0);
             s.bus.Fire(0x100008);
             s.bus.Fire(8);
             // The pointer is used again after the entry has run and left the list, which this
             // case does with autoDelete 0. Like a new entry, it needs a flush before it can run.
             s.bus.ActivateEntry(pass);
             s.bus.Fire(0x100008);
         },
         {"a event 1", "a event 1"}},
        {"a broadcast message adds its bits to every fire that includes 2",
         [](Scene& s) {
             s.Add(s.a, 8, 1);
             s.bus.Fire(0x100000);
             s.bus.QueueMessage(8, kForever, 0.0f, nullptr);
             // Without bit 2 the message is not consulted, so bit 8 is missing and a stays silent.
             // Each Fire(2) below acts as 2 | 8 and reaches a.
             s.bus.Fire(4);
             s.bus.Fire(2);
             s.bus.Fire(2);
         },
         {"a event 1", "a event 1"}},
        {"a targeted message wakes only its target's entries that share a bit",
         [](Scene& s) {
             s.Add(s.a, 8, 1);
             s.Add(s.b, 8, 2);
             s.Add(s.b, 16, 3);
             s.bus.Fire(0x100000);
             // a shares bit 8 but is not the target, and b's second entry listens to 16, so just
             // one of the three entries runs.
             s.bus.QueueMessage(8, kForever, 0.0f, &s.b);
             s.bus.Fire(2);
         },
         {"b event 2"}},
        {"removal queued during a fire takes effect at the next flush",
         [](Scene& s) {
             tbIEventEntry* entry = s.Add(s.a, 4, 1);
             s.Add(s.b, 4, 2);
             s.bus.Fire(0x100000);
             s.bus.Fire(4);
             s.bus.RemoveEvent(entry, 1);
             // The removal is still queued, so a is called once more; the flush in the next fire
             // takes it out before dispatch, leaving b alone.
             s.bus.Fire(4);
             s.bus.Fire(0x100004);
         },
         {"a event 1", "b event 2", "a event 1", "b event 2", "b event 2"}},
        {"immediate removal takes the entry out at once and the target forgets it",
         [](Scene& s) {
             tbIEventEntry* entry = s.Add(s.a, 4, 1);
             s.bus.Fire(0x100000);
             // With 0 as the second argument no flush is needed: the plain Fire(4) that follows
             // already finds the list without this entry.
             s.bus.RemoveEvent(entry, 0);
             s.bus.Fire(4);
             // Writes the size of the target's own list into the log, so the table can check the
             // process side of the removal too.
             s.log.push_back("a remembers " + std::to_string(s.a.GetEventEntries().size()));
         },
         {"a remembers 0"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.script(scene);
        EXPECT_EQ(scene.log, c.expected);
    }
}

// A process whose handler removes the entry it was called through, as a
// handler that wants to stop listening does.
class SelfRemover : public Tamber::tbProcess {
public:
    explicit SelfRemover(tbEventManager* bus) : m_Bus(bus) {}
    // Queues the removal instead of doing it at once, because the bus is still dispatching the
    // entry when this runs.
    int Handle(std::uintptr_t) {
        ++calls;
        m_Bus->RemoveEvent(entry, 1);
        return 1;
    }
    // Set by the test from AddEvent's return value. Handle needs it, so it must be filled in
    // before the first fire that delivers.
    tbIEventEntry* entry = nullptr;
    int calls = 0;

private:
    tbEventManager* m_Bus;
};

// Lifetime 0 makes the entry expire in the very fire whose handler queued its removal, so two
// paths want to take it out. The pending count must be 0 afterwards: a leftover request would
// reach the next flush with no entry to match, the situation reported as "Unable to find event to
// delete".
TEST_F(EventManagerTest, AnEntryThatExpiresInTheFireThatQueuedItsRemovalIsRemovedOnce) {
    tbEventManager bus;
    SelfRemover remover(&bus);
    remover.entry =
        bus.AddEvent(4, MakeDelegate(&remover, &SelfRemover::Handle), &remover, 0, 0.0f, 0.0f, kAppend, 1);
    bus.Fire(0x100004);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_TRUE(bus.GetActiveEntries().empty());
    EXPECT_EQ(bus.GetOwnedEntryCount(), 0u);
    EXPECT_EQ(bus.GetPendingRemovalCount(), 0u);
    bus.Fire(0x100004);
    EXPECT_EQ(remover.calls, 1);
}

// An entry past its lifetime is not dropped by time alone. It gets one more delivery and leaves
// the list in that fire, which is why "p" appears twice.
TEST_F(EventManagerTest, LifetimeCountsOnTheRootClockAndOnlyInFiresThatDeliver) {
    Log log;
    Probe probe(&log, "p");
    tbEventManager bus;
    bus.AddEvent(4, MakeDelegate(&probe, &Probe::Handle), &probe, 0, 2.0f, 0.0f, kAppend, 1);
    Probe lasting(&log, "q");
    bus.Subscribe(4, MakeDelegate(&lasting, &Probe::Handle), &lasting);
    bus.Fire(0x100004);
    Tamber::tbIStopWatch* clock = m_Root->GetSystemStopWatch();
    m_Counter = 2500 * kernel_test::kMillisecond;
    // Reads the stopwatch after the counter has moved to 2.5 seconds; the assertion below confirms
    // that root time has passed the 2.0 lifetime before the remaining fires rely on it.
    clock->GetElapsed();
    ASSERT_GE(m_Root->GetTime(), 2.0f);
    // Time is up, but 8 does not match mask 4, so both entries are still listed.
    bus.Fire(8);
    EXPECT_EQ(bus.GetActiveEntries().size(), 2u);
    bus.Fire(4);
    // The subscription never expires.
    EXPECT_EQ(bus.GetActiveEntries().size(), 1u);
    EXPECT_EQ(log, (Log{"p event 0", "q event 0", "p event 0", "q event 0"}));
}

TEST_F(EventManagerTest, ExpiredMessagesAreDeletedAfterTheirLastFire) {
    Log log;
    Probe probe(&log, "p");
    tbEventManager bus;
    bus.AddEvent(8, MakeDelegate(&probe, &Probe::Handle), &probe, 0, kForever, 0.0f, kAppend, 1);
    bus.QueueMessage(8, 1.0f, 0.0f, nullptr);
    bus.Fire(0x100002);
    EXPECT_EQ(bus.GetMessageCount(), 1u);
    m_Counter = 1500 * kernel_test::kMillisecond;
    m_Root->GetSystemStopWatch()->GetElapsed();
    // At 1.5 seconds the 1.0 message is overdue, yet it still lends its bit 8 to this fire and is
    // deleted afterwards. The third Fire(2) therefore logs nothing.
    bus.Fire(2);
    EXPECT_EQ(bus.GetMessageCount(), 0u);
    bus.Fire(2);
    EXPECT_EQ(log, (Log{"p event 0", "p event 0"}));
}

TEST_F(EventManagerTest, TheFaultsAreReportedWithTheirTexts) {
    EXPECT_EQ(platform::os::CaptureFatalMessage([] {
                  tbEventManager bus;
                  bus.AddEvent(4, Tamber::tbDelegate(), nullptr, 0, kForever, 0.0f, kAppend, 1);
                  bus.Fire(0x100004);
              }),
              "Delegate is empty");
    EXPECT_EQ(platform::os::CaptureFatalMessage([] {
                  Log log;
                  Probe probe(&log, "p");
                  tbEventManager bus;
                  tbIEventEntry* entry = bus.AddEvent(4, MakeDelegate(&probe, &Probe::Handle), &probe, 0,
                                                      kForever, 0.0f, kAppend, 1);
                  bus.Fire(0x100000);
                  bus.RemoveEvent(entry, 1);
                  // Queues the same entry a second time. The first request uses up the entry, so
                  // the second has nothing left to find.
                  bus.RemoveEvent(entry, 1);
                  bus.Fire(0x100000);
              }),
              "Unable to find event to delete");
}

TEST_F(EventManagerTest, ClearForgetsEveryEntryOnBothSides) {
    Scene scene;
    scene.Add(scene.a, 4);
    scene.Add(scene.b, 4);
    scene.bus.Fire(0x100000);
    // Added after the flush, so Clear meets two active entries, one queued addition and one
    // message together.
    scene.Add(scene.c, 4);
    scene.bus.QueueMessage(4, kForever, 0.0f, nullptr);
    scene.bus.Clear();
    EXPECT_TRUE(scene.bus.GetActiveEntries().empty());
    EXPECT_EQ(scene.bus.GetOwnedEntryCount(), 0u);
    EXPECT_EQ(scene.bus.GetPendingAdditionCount(), 0u);
    EXPECT_EQ(scene.bus.GetMessageCount(), 0u);
    EXPECT_TRUE(scene.a.GetEventEntries().empty());
    EXPECT_TRUE(scene.b.GetEventEntries().empty());
    // Flush, 4 and 2 in one fire would wake any surviving entry, queued addition or message, so an
    // empty log shows that none is left.
    scene.bus.Fire(0x100006);
    EXPECT_TRUE(scene.log.empty());
}

TEST_F(EventManagerTest, AProcessDestroyedWhileQueuedIsNeverCalled) {
    Log log;
    tbEventManager bus;

    auto registering = std::make_unique<Probe>(&log, "registering", 4);
    bus.QueueRegisterEvents(registering.get());
    auto releasing = std::make_unique<Probe>(&log, "releasing", 4);
    bus.QueueUnsubscribe(releasing.get());
    auto pending = std::make_unique<Probe>(&log, "pending");
    bus.AddEvent(4, MakeDelegate(pending.get(), &Probe::Handle), pending.get(), 0, kForever, 0.0f, kAppend,
                 1);
    auto active = std::make_unique<Probe>(&log, "active");
    bus.AddEvent(4, MakeDelegate(active.get(), &Probe::Handle), active.get(), 0, kForever, 0.0f, kAppend, 1);
    bus.Fire(0x100000);
    // Drops the lines written during setup, so the comparison covers just the destructions and
    // whatever the later fires add.
    log.clear();

    registering.reset();
    releasing.reset();
    pending.reset();
    active.reset();
    // Without a flush first, the dead process's active entry is still listed.
    bus.Fire(4);
    // Repeats the fire with a flush. Neither fire may add an "event" line, so the log must hold
    // the four deletions alone, in the order of the resets.
    bus.Fire(0x100004);
    EXPECT_EQ(log, (Log{"registering deleted", "releasing deleted", "pending deleted", "active deleted"}));
    EXPECT_TRUE(bus.GetActiveEntries().empty());
    EXPECT_EQ(bus.GetOwnedEntryCount(), 0u);
}

TEST_F(EventManagerTest, UnsubscribingByNameReleasesThatProcessOfTheMainList) {
    std::vector<std::string> log;
    // The creator builds the Probe without arguments from this test, so the log and mask reach it
    // through statics.
    Probe::s_Log = &log;
    Probe::s_Mask = 4;
    m_Root->RegisterCreator(L"Probe", std::make_unique<Tamber::tbProcessCreator<Probe>>());
    m_Root->CreateProcess(L"Probe", kernel_test::ProbeDesc(L"named"), 0, m_Root->GetEventManager());
    m_Root->Update();
    m_Root->ReleaseEventsByNameDeferred(L"named");
    // A name that matches no process must be harmless: it adds no line and reports no error.
    m_Root->ReleaseEventsByNameDeferred(L"nobody");
    m_Root->Update();
    m_Root->Render();
    // Releasing its events leaves the process itself alive, so it can still be found by name and
    // deleted here.
    m_Root->DeleteProcess(m_Root->FindProcess(L"named"), 0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"named made", "named register", "named release", "named deleted"}));
    // Statics outlast the test while log is a local, so the pointer is cleared before log goes
    // away.
    Probe::s_Log = nullptr;
    Probe::s_Mask = 0;
}

}  // namespace
