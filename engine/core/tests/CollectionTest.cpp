/*
 * Checks how collections and collection arrays place their children and pass events on to them. An
 * event fired on m_Bus reaches the subscribed collection, which forwards it through its own event
 * manager, where probes record what arrives in a log. UpdateChildren runs the placing step
 * directly, without an event. A subscription has to be made active before the event under test is
 * fired, and the log is cleared after that because registering writes an entry too. The tests keep
 * ownership of the children; parents are handed raw pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Collection/Collection.h"
#include "engine/core/Collection/CollectionArray.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/math/tests/MathTestSupport.h"
#include "platform/os/Fatal.h"

namespace {

namespace pm = platform::math;
using pm::testing::ExpectVecNear;
using Tamber::Events::kApplyQueued;
using Tamber::Events::kRender;
using Tamber::Events::kUpdate;
using Log = std::vector<std::string>;

// As a yaw this is a quarter turn: zero angles face +z, and this yaw faces +x.
constexpr float kHalfPi = 1.5707964f;

class CollectionTest : public kernel_test::KernelTest {
protected:
    // The desc lives only for the length of this call, so the constructor has to take whatever the
    // collection needs from it.
    static std::unique_ptr<Tamber::tbCollection> MakeCollection(const wchar_t* name, pm::Vec3 position,
                                                                pm::Vec3 scale = {1, 1, 1},
                                                                pm::Vec3 yawPitchRoll = {}) {
        const Tamber::tbDescCollection desc(name, position, scale, yawPitchRoll);
        return std::make_unique<Tamber::tbCollection>(&desc);
    }
    // Takes no pose: an array starts at the origin, unturned and with scale one, and tests move it
    // through a setter or a parent.
    static std::unique_ptr<Tamber::tbCollectionArray> MakeArray(const wchar_t* name) {
        const Tamber::tbDescCollectionArray desc(name, {}, {1, 1, 1}, {});
        return std::make_unique<Tamber::tbCollectionArray>(&desc);
    }
    static std::unique_ptr<Tamber::tbInstance> MakeInstance(const wchar_t* name, pm::Vec3 restPosition,
                                                            pm::Vec3 restScale = {1, 1, 1},
                                                            pm::Vec3 restRotation = {}) {
        // The constructor wants the rotation first and the name second; the helper puts the
        // rotation last so that callers can leave it out.
        return std::make_unique<Tamber::tbInstance>(restRotation, name, restPosition, restScale, 1);
    }
    // Subscribes `process` on `events` and makes the subscription active.
    static void Subscribe(Tamber::tbIProcess& process, Tamber::tbIEventManager& events) {
        process.RegisterEvents(&events);
        // This must fire on the manager that took the registration. A probe listening inside a
        // collection is activated on that collection's own manager, not on m_Bus.
        events.Fire(kApplyQueued);
    }

    // Plays the outer event source above the nodes. As a fixture member it outlives the
    // collections and probes local to a test body.
    Tamber::tbEventManager m_Bus;
};

// One desc seeds both the current pose and the rest pose. A tolerance of zero demands the stored
// values back exactly, while the direction and up vectors are derived from the angles and get the
// default tolerance.
TEST_F(CollectionTest, TakesItsPoseAndRestPoseFromTheDesc) {
    auto collection = MakeCollection(L"Ride", {1, 2, 3}, {2, 2, 2}, {kHalfPi, 0, 0});
    EXPECT_EQ(collection->GetName(), L"Ride");
    ExpectVecNear(collection->GetPosition(), {1, 2, 3}, 0.0f);
    ExpectVecNear(collection->GetDirection(), {1, 0, 0});
    ExpectVecNear(collection->GetUp(), {0, 1, 0});
    ExpectVecNear(collection->GetScale(), {2, 2, 2}, 0.0f);
    ExpectVecNear(collection->GetRestPosition(), {1, 2, 3}, 0.0f);
    ExpectVecNear(collection->GetRestRotation(), {kHalfPi, 0, 0}, 0.0f);
    ExpectVecNear(collection->GetRestScale(), {2, 2, 2}, 0.0f);
    EXPECT_EQ(collection->GetRestEnabled(), 1);
    // A new collection starts dirty, so its first update places the children even if no setter has
    // run.
    EXPECT_TRUE(collection->IsDirty());
    EXPECT_FALSE(collection->IsDisabled());
}

TEST_F(CollectionTest, PlacesAnInstanceFromItsRestPose) {
    auto collection = MakeCollection(L"Ride", {10, 0, 0}, {2, 2, 2});
    auto instance = MakeInstance(L"Car", {1, 0, 0}, {1, 3, 1});
    collection->AddChild(instance.get());
    collection->UpdateChildren();
    // The rest offset is scaled by the collection before its position is added: 10 + 2 * 1 = 12.
    ExpectVecNear(instance->GetPosition(), {12, 0, 0});
    // Scales multiply axis by axis: 2 * 1, 2 * 3, 2 * 1.
    ExpectVecNear(instance->GetScale(), {2, 6, 2});
    ExpectVecNear(instance->GetDirection(), {0, 0, 1});
    // Placing the children clears the flag, which lets a later update with an unchanged pose skip
    // the work.
    EXPECT_FALSE(collection->IsDirty());
}

TEST_F(CollectionTest, ATurnedCollectionTurnsItsInstances) {
    // Yawed a quarter turn: the collection faces +x, so a rest offset along
    // its forward axis lands on +x and the instance's rest yaw adds on.
    auto collection = MakeCollection(L"Ride", {5, 0, 0}, {1, 1, 1}, {kHalfPi, 0, 0});
    auto instance = MakeInstance(L"Car", {0, 0, 2}, {1, 1, 1}, {kHalfPi, 0, 0});
    collection->AddChild(instance.get());
    collection->UpdateChildren();
    // The rest offset of 2 lies wholly along the collection's forward axis, so x becomes 5 + 2 =
    // 7.
    ExpectVecNear(instance->GetPosition(), {7, 0, 0}, 1e-5f);
    // Two quarter turns, one from the collection and one from the instance, add up to a half turn
    // from +z to -z.
    ExpectVecNear(instance->GetDirection(), {0, 0, -1}, 1e-5f);
    ExpectVecNear(instance->GetUp(), {0, 1, 0}, 1e-5f);
}

TEST_F(CollectionTest, ChildrenFollowTheCollectionOnItsUpdateEvent) {
    auto collection = MakeCollection(L"Ride", {0, 0, 0});
    auto instance = MakeInstance(L"Car", {1, 0, 0});
    collection->AddChild(instance.get());
    Subscribe(*collection, m_Bus);
    Log log;
    kernel_test::Probe child(&log, "child", kUpdate);
    Subscribe(child, *collection->GetEventManager());
    log.clear();

    // The collection is still dirty from construction, so this first update places the instance
    // without any setter call.
    m_Bus.Fire(kUpdate);
    ExpectVecNear(instance->GetPosition(), {1, 0, 0});
    collection->SetPosition({0, 5, 0});
    m_Bus.Fire(kUpdate);
    ExpectVecNear(instance->GetPosition(), {1, 5, 0});
    // The probe listens only on the collection's own manager, so these two entries show that both
    // updates fired on m_Bus were forwarded.
    EXPECT_EQ(log, (Log{"child event 0", "child event 0"}));
}

TEST_F(CollectionTest, AnUnchangedPoseLeavesInstancesAsTheyWereSet) {
    auto collection = MakeCollection(L"Ride", {10, 0, 0});
    auto instance = MakeInstance(L"Car", {1, 0, 0});
    collection->AddChild(instance.get());
    collection->UpdateChildren();
    // A position set by hand acts as a marker: placing the instance again would overwrite it with
    // {11, 0, 0}.
    instance->SetPosition({50, 50, 50});

    // Every setter here receives the value the collection already holds, {0, 0, 1} being the
    // direction of a zero yaw. Setters must compare before marking, or the marker position would
    // be lost at the next update.
    collection->SetPosition({10, 0, 0});
    collection->SetDirection({0, 0, 1});
    collection->SetScale({1, 1, 1});
    collection->SetEnabled(1);
    collection->SetRestPosition({10, 0, 0});
    EXPECT_FALSE(collection->IsDirty());
    collection->UpdateChildren();
    ExpectVecNear(instance->GetPosition(), {50, 50, 50}, 0.0f);

    // Half a unit on one axis is a real change, so the marker gives way to 10 + 1 on x and 0.5 on
    // z.
    collection->SetPosition({10, 0, 0.5f});
    EXPECT_TRUE(collection->IsDirty());
    collection->UpdateChildren();
    ExpectVecNear(instance->GetPosition(), {11, 0, 0.5f});
}

// One collection goes through all the changes in turn, so a new setter entry needs a value that
// differs from what the earlier entries left behind.
TEST_F(CollectionTest, EveryEffectiveChangeMarksItDirty) {
    auto collection = MakeCollection(L"Ride", {});
    collection->UpdateChildren();
    const std::vector<void (*)(Tamber::tbCollection&)> changes = {
        [](Tamber::tbCollection& c) {
            c.SetPosition({0, 0, 1});
        },
        [](Tamber::tbCollection& c) {
            c.SetDirection({1, 0, 0});
        },
        [](Tamber::tbCollection& c) {
            // Depends on the entry before it: the direction is +x by now, so an up vector of +z is
            // perpendicular to it. Against the initial +z direction it would be parallel.
            c.SetUp({0, 0, 1});
        },
        [](Tamber::tbCollection& c) {
            c.SetScale({1, 2, 1});
        },
        [](Tamber::tbCollection& c) { c.SetEnabled(0); },
        [](Tamber::tbCollection& c) { c.SetVisible(0); },
        [](Tamber::tbCollection& c) {
            c.SetRestPosition({1, 0, 0});
        },
        [](Tamber::tbCollection& c) {
            c.SetRestRotation({0, 1, 0});
        },
        [](Tamber::tbCollection& c) {
            c.SetRestScale({3, 3, 3});
        },
        [](Tamber::tbCollection& c) { c.SetRestEnabled(0); },
        [](Tamber::tbCollection& c) { c.AddChild(nullptr); },
        [](Tamber::tbCollection& c) { c.MarkDirty(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i](*collection);
        EXPECT_TRUE(collection->IsDirty()) << "change " << i;
        // Clears the flag so that the next entry has to set it again. This also runs straight
        // after the null child is added, so that call must leave UpdateChildren able to run.
        collection->UpdateChildren();
        EXPECT_FALSE(collection->IsDirty());
    }
}

TEST_F(CollectionTest, ADisabledCollectionForwardsNothing) {
    auto collection = MakeCollection(L"Ride", {});
    auto instance = MakeInstance(L"Car", {1, 0, 0});
    collection->AddChild(instance.get());
    Subscribe(*collection, m_Bus);
    Log log;
    kernel_test::Probe child(&log, "child", kUpdate | kRender);
    Subscribe(child, *collection->GetEventManager());
    // Uses up the initial dirty state and settles the instance at {1, 0, 0}, so later movement can
    // come only from the new position.
    m_Bus.Fire(kUpdate);
    log.clear();

    collection->SetDisabled(true);
    // The setter still stores its value while the collection is disabled; what stops is the
    // placing and forwarding on events.
    collection->SetPosition({0, 0, 9});
    m_Bus.Fire(kUpdate);
    m_Bus.Fire(kRender);
    EXPECT_TRUE(log.empty());
    ExpectVecNear(instance->GetPosition(), {1, 0, 0});

    collection->SetDisabled(false);
    m_Bus.Fire(kUpdate);
    // The move made while disabled was kept, and the first update after enabling applies it: rest
    // offset 1 on x, 9 on z.
    ExpectVecNear(instance->GetPosition(), {1, 0, 9});
}

TEST_F(CollectionTest, RendersItsChildrenThenTheAfterRenderPass) {
    auto collection = MakeCollection(L"Ride", {});
    Subscribe(*collection, m_Bus);
    Log log;
    kernel_test::Probe after(&log, "after", Tamber::Events::kAfterRender);
    kernel_test::Probe render(&log, "render", kRender);
    // The after-render probe subscribes first on purpose of the check: the expected log has it
    // last, so the order must come from the collection's passes and not from the order of
    // subscription.
    Subscribe(after, *collection->GetEventManager());
    Subscribe(render, *collection->GetEventManager());
    log.clear();
    // Only kRender goes out on m_Bus; the collection raises the after-render event itself.
    m_Bus.Fire(kRender);
    EXPECT_EQ(log, (Log{"render event 0", "after event 0"}));
}

TEST_F(CollectionTest, NestedCollectionsMoveWithTheirParentEveryUpdate) {
    auto parent = MakeCollection(L"Park", {0, 0, 0}, {2, 2, 2});
    auto child = MakeCollection(L"Ride", {3, 0, 0});
    auto instance = MakeInstance(L"Car", {0, 1, 0});
    parent->AddChild(child.get());
    child->AddChild(instance.get());
    parent->UpdateChildren();
    // The parent scale applies at each level: 2 * 3 = 6 for the child, and 2 * 1 = 2 on y for the
    // instance, which inherits the scale through the child.
    ExpectVecNear(child->GetPosition(), {6, 0, 0});
    ExpectVecNear(child->GetScale(), {2, 2, 2});
    ExpectVecNear(instance->GetPosition(), {6, 2, 0});

    // Only the parent changes; the child is placed again and passes it on.
    parent->SetPosition({0, 0, 10});
    // The child gets no update call or event of its own. Placing it has to place its children as
    // well and leave it clean.
    parent->UpdateChildren();
    ExpectVecNear(child->GetPosition(), {6, 0, 10});
    ExpectVecNear(instance->GetPosition(), {6, 2, 10});
    EXPECT_FALSE(child->IsDirty());
}

TEST_F(CollectionTest, ACollectionArrayChildTakesTheCollectionsOwnPose) {
    auto collection = MakeCollection(L"Park", {4, 0, 0}, {3, 3, 3});
    auto array = MakeArray(L"Signs");
    auto inner = MakeCollection(L"Sign", {});
    auto instance = MakeInstance(L"Board", {1, 0, 0});
    collection->AddChild(array.get());
    array->AddChild(inner.get());
    inner->AddChild(instance.get());
    collection->SetEnabled(0);
    // A single call travels down four levels: collection, array, inner collection, instance. The
    // enabled value of 0 goes the same way.
    collection->UpdateChildren();
    ExpectVecNear(array->GetPosition(), {4, 0, 0}, 0.0f);
    ExpectVecNear(array->GetScale(), {3, 3, 3}, 0.0f);
    EXPECT_EQ(array->GetEnabled(), 0);
    ExpectVecNear(inner->GetPosition(), {4, 0, 0}, 0.0f);
    // The scale of 3 reaches the instance through the array and the inner collection: 4 + 3 * 1 =
    // 7.
    ExpectVecNear(instance->GetPosition(), {7, 0, 0});
    EXPECT_EQ(instance->GetEnabled(), 0);
}

TEST_F(CollectionTest, OtherNodesAreNotPlaced) {
    auto collection = MakeCollection(L"Park", {4, 0, 0});
    const Tamber::tbDescNode desc(L"Marker");
    Tamber::tbNode node(&desc);
    collection->AddChild(&node);
    collection->UpdateChildren();
    // A plain node is stored as a child but keeps its own position, although the collection sits
    // at x = 4.
    ExpectVecNear(node.GetPosition(), {0, 0, 0}, 0.0f);
    EXPECT_EQ(collection->GetChild(0), &node);
    // Indexes outside 0 to count - 1 give null on both sides of the range.
    EXPECT_EQ(collection->GetChild(1), nullptr);
    EXPECT_EQ(collection->GetChild(-1), nullptr);
    EXPECT_EQ(collection->GetChildCount(), 1);
}

TEST_F(CollectionTest, ACollectionArrayTouchesOnlyItsCurrentChild) {
    auto array = MakeArray(L"Signs");
    auto first = MakeCollection(L"First", {});
    auto second = MakeCollection(L"Second", {});
    array->AddChild(first.get());
    array->AddChild(second.get());
    Subscribe(*array, m_Bus);
    Log log;
    kernel_test::Probe firstChild(&log, "first", kUpdate | kRender);
    kernel_test::Probe secondChild(&log, "second", kUpdate | kRender);
    Subscribe(firstChild, *first->GetEventManager());
    Subscribe(secondChild, *second->GetEventManager());
    log.clear();

    array->SetPosition({0, 7, 0});
    m_Bus.Fire(kUpdate);
    m_Bus.Fire(kRender);
    // Index 0 is current without being set, so one update and one render reach the first child and
    // nothing reaches the second.
    EXPECT_EQ(log, (Log{"first event 0", "first event 0"}));
    ExpectVecNear(first->GetPosition(), {0, 7, 0}, 0.0f);
    ExpectVecNear(second->GetPosition(), {0, 0, 0}, 0.0f);

    log.clear();
    array->SetCurrentIndex(1);
    // Both events go out in one call and still arrive as two entries.
    m_Bus.Fire(kUpdate | kRender);
    EXPECT_EQ(log, (Log{"second event 0", "second event 0"}));
    // The array has not moved since the last update, yet the newly current child is placed at the
    // array's position.
    ExpectVecNear(second->GetPosition(), {0, 7, 0}, 0.0f);

    log.clear();
    // One below and one past the two children: neither index selects a child, and events are then
    // dropped without harm.
    for (int index : {-1, 2}) {
        array->SetCurrentIndex(index);
        EXPECT_EQ(array->GetCurrentChild(), nullptr);
        m_Bus.Fire(kUpdate);
        m_Bus.Fire(kRender);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(CollectionTest, ACollectionArrayForwardsToAnInstanceWithoutPlacingIt) {
    auto array = MakeArray(L"Signs");
    auto instance = MakeInstance(L"Board", {1, 0, 0});
    array->AddChild(instance.get());
    Subscribe(*array, m_Bus);
    Log log;
    kernel_test::Probe child(&log, "child", kUpdate | kRender);
    Subscribe(child, *instance->GetEventManager());
    log.clear();
    array->SetPosition({0, 0, 30});
    m_Bus.Fire(kUpdate);
    m_Bus.Fire(kRender);
    EXPECT_EQ(log, (Log{"child event 0", "child event 0"}));
    // The events reach the instance's own manager, but its position stays as built even though the
    // array moved to z = 30. Unlike a collection, an array does not place instances.
    ExpectVecNear(instance->GetPosition(), {1, 0, 0}, 0.0f);
}

TEST_F(CollectionTest, DestructionAnnouncesItselfAndLeavesTheChildren) {
    auto instance = MakeInstance(L"Car", {});
    Log log;
    for (bool isArray : {false, true}) {
        // Ownership moves to the base interface, so reset also checks destruction through tbINode,
        // which needs a virtual destructor.
        std::unique_ptr<Tamber::tbINode> node;
        if (isArray) {
            auto array = MakeArray(L"Signs");
            array->AddChild(instance.get());
            node = std::move(array);
        } else {
            auto collection = MakeCollection(L"Ride", {});
            collection->AddChild(instance.get());
            node = std::move(collection);
        }
        kernel_test::Probe watcher(&log, isArray ? "array" : "collection", Tamber::Events::kShutdown);
        Subscribe(watcher, *node->GetEventManager());
        node.reset();
    }
    // The shutdown event must come before the deleted entry, so listeners hear of it while they
    // are still registered.
    EXPECT_EQ(log, (Log{"collection register", "collection event 0", "collection deleted", "array register",
                        "array event 0", "array deleted"}));
    // The same instance was a child of both nodes, and reading it after both are gone shows that
    // neither deleted it.
    EXPECT_EQ(instance->GetName(), L"Car");
}

TEST_F(CollectionTest, AMissingDescIsFatal) {
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::tbCollection collection(nullptr); }),
              "Collection constructor error");
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::tbCollectionArray array(nullptr); }),
              "CollectionArray constructor error");
    // A desc of the wrong kind is refused just like a null one, with the same message.
    const Tamber::tbDescNode node(L"Marker");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&node] { Tamber::tbCollection collection(&node); }),
              "Collection constructor error");
}

}  // namespace
