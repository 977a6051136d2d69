/*
 * Checks that tbGroup creates, indexes and deletes its elements, and that it acts as an event
 * manager for others. Probes register on the group or an element, a kApplyQueued fire or the
 * update forward activates them, and the log then shows which events arrived and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/math/tests/MathTestSupport.h"

namespace {

namespace pm = platform::math;
using pm::testing::ExpectVecNear;
using Log = std::vector<std::string>;

// Shared bounds for the created elements; no test here depends on its size.
const pm::Box kBox{{-1, -1, -1}, {1, 1, 1}};

using GroupTest = kernel_test::KernelTest;

TEST_F(GroupTest, OwnsTheElementsItCreatesInOrder) {
    Tamber::tbInstance owner({}, L"Owner", {}, {1, 1, 1}, 1);
    Tamber::tbGroup group(L"Wheels", &owner);
    EXPECT_EQ(group.GetName(), L"Wheels");
    EXPECT_EQ(group.GetOwner(), &owner);
    EXPECT_EQ(group.GetFlag(), 1);
    EXPECT_EQ(group.GetElementCount(), 0);

    Tamber::tbElement* front = group.CreateElement(L"Front", {0, 0, 1}, {}, kBox, {});
    Tamber::tbElement* back = group.CreateElement(L"Back", {0, 0, -1}, {}, kBox, {});
    EXPECT_EQ(group.GetElementCount(), 2);
    EXPECT_EQ(group.GetElement(0), front);
    EXPECT_EQ(group.GetElement(1), back);
    // Index 2 equals the count and -1 lies below the range; both give null instead of reading
    // outside the list.
    EXPECT_EQ(group.GetElement(2), nullptr);
    EXPECT_EQ(group.GetElement(-1), nullptr);
    EXPECT_EQ(back->GetName(), L"Back");
    EXPECT_EQ(back->GetOwner(), &group);

    group.SetFlag(0);
    EXPECT_EQ(group.GetFlag(), 0);
    // The 1 is not a count, as two elements are deleted here. front and back dangle from this
    // point on.
    EXPECT_EQ(group.DeleteElements(), 1);
    EXPECT_EQ(group.GetElementCount(), 0);
}

TEST_F(GroupTest, ForwardsUpdateAndRenderOnItsOwnEvents) {
    Tamber::tbGroup group(L"Wheels", nullptr);
    Log log;
    kernel_test::Probe update(&log, "update", Tamber::Events::kUpdate);
    kernel_test::Probe render(&log, "render", Tamber::Events::kRender);
    update.RegisterEvents(&group);
    render.RegisterEvents(&group);
    // Drops what the probes logged while registering, leaving just the forwarded events to
    // compare.
    log.clear();
    // The update forward also applies the queued subscriptions.
    group.ForwardUpdate(0);
    group.ForwardRender(0);
    EXPECT_EQ(log, (Log{"update event 0", "render event 0"}));
}

TEST_F(GroupTest, DestructionAnnouncesItselfThenDeletesItsElements) {
    Log log;
    auto group = std::make_unique<Tamber::tbGroup>(L"Wheels", nullptr);
    Tamber::tbElement* element = group->CreateElement(L"Front", {}, {}, kBox, {});
    kernel_test::Probe groupWatcher(&log, "group", Tamber::Events::kShutdown);
    kernel_test::Probe elementWatcher(&log, "element", Tamber::Events::kShutdown);
    groupWatcher.RegisterEvents(group.get());
    elementWatcher.RegisterEvents(element);
    group->Fire(Tamber::Events::kApplyQueued);
    // The group and the element keep separate queues, so each needs its own flush before its
    // watcher can hear the shutdown.
    element->Fire(Tamber::Events::kApplyQueued);
    log.clear();
    // The group's shutdown event must come first, while its elements still exist; the element's
    // own event follows as it is deleted.
    group.reset();
    EXPECT_EQ(log, (Log{"group event 0", "element event 0"}));
}

}  // namespace
