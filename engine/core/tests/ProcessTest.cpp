/*
 * Covers how a process keeps track of its event subscriptions and how a process list finds and
 * owns its members. Subscribing with a process as target makes the process remember the entry once
 * the bus has flushed its queue. Releasing works backwards: the process forgets its entries at
 * once, while each bus drops them at its next flush.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/tests/KernelFixture.h"

namespace {

using kernel_test::KernelTest;
using kernel_test::Probe;

class ProcessTest : public KernelTest {};

TEST_F(ProcessTest, ForgettingAnEntryThatIsNotRememberedChangesNothing) {
    std::vector<std::string> log;
    Probe probe(&log, "p");
    Tamber::tbEventManager bus;
    Tamber::tbIEventEntry* remembered =
        bus.Subscribe(4, Tamber::MakeDelegate(&probe, &Probe::Handle), &probe);
    // This entry is created with no target, so the probe is never told about it.
    Tamber::tbIEventEntry* stranger =
        bus.CreateEntry(4, Tamber::tbDelegate(), nullptr, 0, Tamber::kForever, 0.0f, Tamber::kAppend, 1);
    bus.Fire(0x100000);
    ASSERT_EQ(probe.GetEventEntries(), (std::vector<Tamber::tbIEventEntry*>{remembered}));
    // Returns 1 even though nothing matched, so the result does not tell whether an entry was
    // removed.
    EXPECT_EQ(probe.RemoveEventEntry(stranger), 1);
    EXPECT_EQ(probe.GetEventEntries(), (std::vector<Tamber::tbIEventEntry*>{remembered}));
}

TEST_F(ProcessTest, ReleasingDetachesAndQueuesEveryHandler) {
    std::vector<std::string> log;
    Probe probe(&log, "p");
    Tamber::tbEventManager first;
    Tamber::tbEventManager second;
    for (Tamber::tbEventManager* bus : {&first, &second}) {
        bus->Subscribe(4, Tamber::MakeDelegate(&probe, &Probe::Handle), &probe);
        bus->Fire(0x100000);
    }
    ASSERT_EQ(probe.GetEventEntries().size(), 2u);
    // Each entry loses its target and is queued for removal, yet stays in its bus's active list
    // until the next flush. Code walking that list can therefore meet an entry with a null target.
    probe.ReleaseEvents();
    EXPECT_TRUE(probe.GetEventEntries().empty());
    for (Tamber::tbEventManager* bus : {&first, &second}) {
        ASSERT_EQ(bus->GetActiveEntries().size(), 1u);
        EXPECT_EQ(bus->GetActiveEntries()[0]->GetTarget(), nullptr);
        EXPECT_EQ(bus->GetPendingRemovalCount(), 1u);
        // Carries the flush bit and the handlers' own bit 4 together, so a handler still attached
        // would log an event here.
        bus->Fire(0x100004);
        EXPECT_TRUE(bus->GetActiveEntries().empty());
    }
    // The flush before that fire's dispatch removed them: only the release was logged.
    EXPECT_EQ(log, (std::vector<std::string>{"p release"}));
}

TEST_F(ProcessTest, AListFindsTheFirstOfANameAndOwnsWhatItHolds) {
    std::vector<std::string> log;
    Tamber::tbProcessList list;
    auto first = std::make_unique<Probe>(&log, "first");
    Probe* firstRaw = first.get();
    list.Append(std::move(first));
    list.Append(std::make_unique<Probe>(&log, "second"));
    EXPECT_EQ(list.Size(), 2u);
    // The labels differ only in the log; both probes have the same process name, so the search
    // returns the one appended first.
    EXPECT_EQ(list.Find(L""), firstRaw);
    EXPECT_EQ(list.At(0), firstRaw);
    EXPECT_EQ(list.At(2), nullptr);
    // Remove hands ownership to the caller without deleting. A second Remove of the same pointer
    // finds nothing and returns null.
    std::unique_ptr<Tamber::tbIProcess> taken = list.Remove(firstRaw);
    EXPECT_EQ(taken.get(), firstRaw);
    EXPECT_FALSE(list.Contains(firstRaw));
    EXPECT_EQ(list.Remove(firstRaw), nullptr);
    EXPECT_NE(list.Find(L""), nullptr);
    // Deletes only what the list still holds. The first probe is kept alive by taken until after
    // the log is compared, since its destructor writes there too.
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"second deleted"}));
    taken.reset();
}

}  // namespace
