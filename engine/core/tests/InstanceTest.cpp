/*
 * Exercises tbInstance, a named object that holds groups of elements, keeps a list of child nodes
 * and acts as an event manager of its own. Poses flow downward: a change to the instance's
 * position, direction or scale moves its elements, and its bounding box is built again from
 * theirs. Events flow the same way, from an outer bus into the instance and on to whoever
 * subscribed to it. Subscriptions are queued, so a test that needs them live first fires
 * kApplyQueued on the manager concerned. The rest pose taken at construction is what the rest pose
 * event goes back to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/math/tests/MathTestSupport.h"

namespace {

namespace pm = platform::math;
using pm::testing::ExpectVecNear;
using Log = std::vector<std::string>;

// Used as a yaw, this turns the facing from +z to +x, so the expected vectors stay on whole axes.
constexpr float kHalfPi = 1.5707964f;
// Reaches 1 to each side of an element's position, so at scale 1 the world bounds are simply the
// position plus and minus 1.
const pm::Box kUnitBox{{-1, -1, -1}, {1, 1, 1}};

class InstanceTest : public kernel_test::KernelTest {
protected:
    // The constructor takes the angles before the name and the position, while this helper puts
    // the position first because most tests set only that. Swapping the two vectors would still
    // compile, since both are Vec3.
    static std::unique_ptr<Tamber::tbInstance> Make(pm::Vec3 position = {}, pm::Vec3 yawPitchRoll = {},
                                                    pm::Vec3 scale = {1, 1, 1}) {
        return std::make_unique<Tamber::tbInstance>(yawPitchRoll, L"Car", position, scale, 1);
    }
};

TEST_F(InstanceTest, StartsAtItsRestPose) {
    auto instance = Make({1, 2, 3}, {kHalfPi, 0, 0}, {2, 2, 2});
    EXPECT_EQ(instance->GetName(), L"Car");
    // The name is also reachable through the tbIProcess base, and both routes must give the same
    // answer.
    EXPECT_EQ(static_cast<Tamber::tbIProcess&>(*instance).GetName(), L"Car");
    ExpectVecNear(instance->GetPosition(), {1, 2, 3}, 0.0f);
    // The direction is derived from the angles, not passed in: a yaw of half pi turns +z into +x.
    // It goes through trigonometry, so it gets the default tolerance, while stored values are
    // compared exactly.
    ExpectVecNear(instance->GetDirection(), {1, 0, 0});
    ExpectVecNear(instance->GetUp(), {0, 1, 0});
    ExpectVecNear(instance->GetYawPitchRoll(), {kHalfPi, 0, 0}, 0.0f);
    ExpectVecNear(instance->GetRestPosition(), {1, 2, 3}, 0.0f);
    ExpectVecNear(instance->GetRestRotation(), {kHalfPi, 0, 0}, 0.0f);
    ExpectVecNear(instance->GetRestScale(), {2, 2, 2}, 0.0f);
    EXPECT_EQ(instance->GetEnabled(), 1);
    EXPECT_EQ(instance->GetRestEnabled(), 1);
    EXPECT_EQ(instance->GetVisible(), 1);
    EXPECT_EQ(instance->GetPickKind(), 3);
    EXPECT_EQ(instance->GetValue(), 0);
    EXPECT_EQ(instance->GetReference(), nullptr);
    ExpectVecNear(instance->GetOffset(), {0, 0, 0}, 0.0f);
    // Until a box is computed it is a fixed default that ignores the pose: the maximum is 10 on
    // each axis although the instance sits at (1, 2, 3) with scale 2.
    ExpectVecNear(instance->GetBoundingBox().max, {10, 10, 10}, 0.0f);
}

TEST_F(InstanceTest, TheCentreIsTheAverageOfTheElementOffsets) {
    auto instance = Make();
    // With no elements the sum and the count are both zero, and the result must be a zero offset,
    // not a division by zero.
    instance->ComputeCenter();
    ExpectVecNear(instance->GetOffset(), {0, 0, 0}, 0.0f);

    Tamber::tbGroup* body = instance->CreateGroup(L"Body");
    Tamber::tbGroup* wheels = instance->CreateGroup(L"Wheels");
    body->CreateElement(L"Cab", {1, 0, 0}, {}, kUnitBox, {});
    body->CreateElement(L"Bed", {3, 0, 0}, {}, kUnitBox, {});
    wheels->CreateElement(L"Axle", {2, 6, 0}, {}, kUnitBox, {});
    // The average runs over elements, not over groups: x is (1 + 3 + 2) / 3 = 2 and y is (0 + 0 +
    // 6) / 3 = 2. Averaging the two group centres instead would give y = 3.
    instance->ComputeCenter();
    ExpectVecNear(instance->GetOffset(), {2, 2, 0}, 0.0f);

    // An offset set by hand replaces the computed one.
    instance->SetOffset({5, 5, 5});
    ExpectVecNear(instance->GetOffset(), {5, 5, 5}, 0.0f);
}

TEST_F(InstanceTest, PoseSettersCarryTheElementsAndTheBox) {
    auto instance = Make();
    Tamber::tbGroup* group = instance->CreateGroup(L"Body");
    Tamber::tbElement* front = group->CreateElement(L"Front", {0, 0, 1}, {}, kUnitBox, {});
    Tamber::tbElement* back = group->CreateElement(L"Back", {0, 0, -1}, {}, kUnitBox, {});
    instance->SetPosition({5, 0, 0});
    // Turning to +x carries the local offset (0, 0, 1) to (1, 0, 0). Added to the position 5, the
    // front element lands at x = 6 and the back one at x = 4. No separate update call is needed
    // after the setters.
    instance->SetDirection({1, 0, 0});
    ExpectVecNear(front->GetPosition(), {6, 0, 0}, 1e-6f);
    ExpectVecNear(back->GetPosition(), {4, 0, 0}, 1e-6f);
    // The union of the two element boxes: 4 - 1 = 3 on the left and 6 + 1 = 7 on the right.
    ExpectVecNear(instance->GetBoundingBox().min, {3, -1, -1}, 1e-6f);
    ExpectVecNear(instance->GetBoundingBox().max, {7, 1, 1}, 1e-6f);

    instance->SetScale({2, 2, 2});
    ExpectVecNear(front->GetScale(), {2, 2, 2}, 0.0f);
    // Scale widens each element's box but does not spread the elements apart: the front one stays
    // at x = 6 and its half width becomes 2, giving 8. Scaling the offset as well would give 7 + 2
    // = 9.
    ExpectVecNear(instance->GetBoundingBox().max, {8, 2, 2}, 1e-6f);
}

TEST_F(InstanceTest, WithoutElementsTheBoxStaysInverted) {
    auto instance = Make();
    // The box starts with its minimum above its maximum so that the first element merged in would
    // replace both. With nothing to merge that start value remains, so a minimum greater than the
    // maximum means an empty box.
    instance->ComputeBoundingBox();
    ExpectVecNear(instance->GetBoundingBox().min, {1e6f, 1e6f, 1e6f}, 0.0f);
    ExpectVecNear(instance->GetBoundingBox().max, {-1e6f, -1e6f, -1e6f}, 0.0f);
}

TEST_F(InstanceTest, EnabledAndVisibleReachItsChildNodes) {
    auto instance = Make();
    const Tamber::tbDescNode desc(L"Marker");
    Tamber::tbNode first(&desc);
    Tamber::tbNode second(&desc);
    instance->AddChild(&first);
    instance->AddChild(&second);
    EXPECT_EQ(instance->GetChildCount(), 2);
    EXPECT_EQ(instance->GetChild(1), &second);
    // An index past the end gives null, so callers can probe without checking the count first.
    EXPECT_EQ(instance->GetChild(2), nullptr);

    instance->SetEnabled(0);
    instance->SetVisible(0);
    EXPECT_EQ(first.GetEnabled(), 0);
    EXPECT_EQ(second.GetEnabled(), 0);
    EXPECT_EQ(second.GetVisible(), 0);
    // Enabling again must reach the children too, not only disabling.
    instance->SetEnabled(1);
    EXPECT_EQ(first.GetEnabled(), 1);
}

TEST_F(InstanceTest, SubscribesUpdateRenderAndRestPoseInThatOrder) {
    auto instance = Make();
    Tamber::tbEventManager bus;
    instance->RegisterEvents(&bus);
    // RegisterEvents only queues the subscriptions; this fire makes them active, and the entry
    // list is read after it.
    bus.Fire(Tamber::Events::kApplyQueued);
    std::vector<std::uint32_t> masks;
    for (const Tamber::tbEventEntry* entry : bus.GetActiveEntries()) {
        masks.push_back(entry->GetEventMask());
    }
    // The active list keeps the order of subscription, so these masks also pin the order in which
    // RegisterEvents subscribes.
    EXPECT_EQ(masks, (std::vector<std::uint32_t>{2, 4, 128}));
}

TEST_F(InstanceTest, ForwardsUpdateAndRenderToItsOwnSubscribers) {
    auto instance = Make();
    Tamber::tbEventManager bus;
    instance->RegisterEvents(&bus);
    bus.Fire(Tamber::Events::kApplyQueued);
    Log log;
    kernel_test::Probe update(&log, "update", Tamber::Events::kUpdate);
    kernel_test::Probe render(&log, "render", Tamber::Events::kRender);
    update.RegisterEvents(instance->GetEventManager());
    render.RegisterEvents(instance->GetEventManager());
    // The instance has a queue separate from the one in bus, so the probes' subscriptions need a
    // flush of their own. Clearing the log afterwards drops the lines written while registering.
    instance->Fire(Tamber::Events::kApplyQueued);
    log.clear();
    // The probes never subscribed to bus. They hear this only because the instance handles the
    // event and fires it again on its own manager.
    bus.Fire(Tamber::Events::kUpdate);
    bus.Fire(Tamber::Events::kRender);
    EXPECT_EQ(log, (Log{"update event 0", "render event 0"}));
}

// A derived kind whose forwards count: the subscriptions reach its overrides.
class CountingInstance : public Tamber::tbInstance {
public:
    CountingInstance() : tbInstance({}, L"Counting", {}, {1, 1, 1}, 1) {}
    // The overrides do not call the base versions, so here nothing is passed on or reset; only the
    // calls are counted.
    int ForwardUpdate(std::uintptr_t) override { return ++updates; }
    int UpdateTransform() override { return ++restPoses; }
    int updates = 0;
    int restPoses = 0;
};

TEST_F(InstanceTest, DerivedKindsReceiveTheSubscribedEvents) {
    CountingInstance instance;
    Tamber::tbEventManager bus;
    instance.RegisterEvents(&bus);
    bus.Fire(Tamber::Events::kApplyQueued);
    // One fire may carry several event bits. Each subscription whose mask matches runs once, so
    // both counters end at 1.
    bus.Fire(Tamber::Events::kUpdate | Tamber::Events::kRestPose);
    EXPECT_EQ(instance.updates, 1);
    EXPECT_EQ(instance.restPoses, 1);
}

TEST_F(InstanceTest, TheRestPoseEventReturnsItAndItsElements) {
    auto instance = Make({5, 0, 0}, {kHalfPi, 0, 0});
    Tamber::tbElement* element =
        instance->CreateGroup(L"Body")->CreateElement(L"Cab", {0, 0, 1}, {}, kUnitBox, {});
    // Places the element from the instance's starting pose before anything is disturbed.
    instance->UpdateElements();
    Tamber::tbEventManager bus;
    instance->RegisterEvents(&bus);
    bus.Fire(Tamber::Events::kApplyQueued);

    instance->SetPosition({0, 9, 0});
    instance->SetDirection({0, 0, 1});
    instance->SetScale({3, 3, 3});
    instance->SetYawPitchRoll({1, 1, 1});
    instance->SetEnabled(0);
    // The element's own offset and scale are changed as well, because the event has to restore
    // both levels and not just the instance.
    element->SetOffset({0, 4, 0});
    element->SetLocalScale({2, 2, 2});

    bus.Fire(Tamber::Events::kRestPose);
    ExpectVecNear(instance->GetPosition(), {5, 0, 0}, 0.0f);
    ExpectVecNear(instance->GetDirection(), {1, 0, 0}, 1e-6f);
    ExpectVecNear(instance->GetScale(), {1, 1, 1}, 0.0f);
    ExpectVecNear(instance->GetYawPitchRoll(), {kHalfPi, 0, 0}, 0.0f);
    EXPECT_EQ(instance->GetEnabled(), 1);
    ExpectVecNear(element->GetOffset(), {0, 0, 1}, 0.0f);
    ExpectVecNear(element->GetLocalScale(), {1, 1, 1}, 0.0f);
    // The restored offset (0, 0, 1) turned to +x and added to position 5 gives 6, which shows that
    // the elements are placed again after the instance has its rest pose back.
    ExpectVecNear(element->GetPosition(), {6, 0, 0}, 1e-6f);
    ExpectVecNear(instance->GetBoundingBox().min, {5, -1, -1}, 1e-6f);
}

TEST_F(InstanceTest, StoresItsPlainValues) {
    auto instance = Make();
    int cells = 0;
    // The reference is kept as a bare pointer: the same address must come back.
    instance->SetReference(&cells);
    instance->SetPickKind(5);
    instance->SetValue(9);
    instance->SetRestPosition({1, 1, 1});
    instance->SetRestRotation({0, 1, 0});
    instance->SetRestScale({3, 3, 3});
    instance->SetRestEnabled(0);
    instance->SetYawPitchRoll({kHalfPi, 0, 0});
    EXPECT_EQ(instance->GetReference(), &cells);
    EXPECT_EQ(instance->GetPickKind(), 5);
    EXPECT_EQ(instance->GetValue(), 9);
    ExpectVecNear(instance->GetRestPosition(), {1, 1, 1}, 0.0f);
    ExpectVecNear(instance->GetRestRotation(), {0, 1, 0}, 0.0f);
    ExpectVecNear(instance->GetRestScale(), {3, 3, 3}, 0.0f);
    EXPECT_EQ(instance->GetRestEnabled(), 0);
    // The angles are stored only.
    ExpectVecNear(instance->GetDirection(), {0, 0, 1}, 0.0f);
}

TEST_F(InstanceTest, DestructionAnnouncesItselfDeletesItsGroupsAndKeepsItsChildren) {
    Log log;
    const Tamber::tbDescNode desc(L"Marker");
    Tamber::tbNode child(&desc);
    auto instance = Make();
    instance->AddChild(&child);
    Tamber::tbGroup* group = instance->CreateGroup(L"Body");
    kernel_test::Probe instanceWatcher(&log, "instance", Tamber::Events::kShutdown);
    kernel_test::Probe groupWatcher(&log, "group", Tamber::Events::kShutdown);
    instanceWatcher.RegisterEvents(instance.get());
    // Instance and group are separate event managers, so each watcher subscribes to its own and
    // each manager is flushed below.
    groupWatcher.RegisterEvents(group);
    instance->Fire(Tamber::Events::kApplyQueued);
    group->Fire(Tamber::Events::kApplyQueued);
    log.clear();

    // The instance announces its shutdown before it deletes its groups, and each group then
    // announces its own. Listeners on the instance are therefore told first.
    instance.reset();
    EXPECT_EQ(log, (Log{"instance event 0", "group event 0"}));
    // The child lives on the stack and is not owned by the instance, so it must still be usable
    // here.
    EXPECT_EQ(child.GetName(), L"Marker");
}

TEST_F(InstanceTest, DeleteGroupsEmptiesIt) {
    auto instance = Make();
    instance->CreateGroup(L"A");
    instance->CreateGroup(L"B");
    EXPECT_EQ(instance->GetGroupCount(), 2);
    EXPECT_EQ(instance->GetGroup(1)->GetName(), L"B");
    // A group points back to the instance that created it.
    EXPECT_EQ(instance->GetGroup(1)->GetOwner(), instance.get());
    EXPECT_EQ(instance->GetGroup(2), nullptr);
    instance->DeleteGroups();
    EXPECT_EQ(instance->GetGroupCount(), 0);
}

}  // namespace
