/*
 * Covers the scene node: how its world matrix is built from position, direction, up and scale,
 * what a plain node stores, and how the root creates scene objects by type name. The matrix
 * function is checked first with bare vectors and needs no root; the remaining tests run on the
 * fixture's root. A node can be built directly from its desc or through the root's CreateProcess,
 * which can also file the new process in a given list.
 */
#include <gtest/gtest.h>

#include "engine/core/Animation/Animation.h"
#include "engine/core/Collection/Collection.h"
#include "engine/core/Collection/CollectionArray.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/math/Matrix.h"
#include "platform/math/tests/MathTestSupport.h"
#include "platform/os/Fatal.h"

namespace {

namespace pm = platform::math;
using pm::testing::ExpectMatrixNear;
using pm::testing::ExpectVecNear;

using NodeTest = kernel_test::KernelTest;

// The rows are side, up and direction, each times its own scale, then the position. Side is up x
// direction: for up (0, 1, 0) and direction (1, 0, 0) it is (0, 0, -1), the first row of the third
// case.
TEST(NodeWorldMatrix, MatchesHandComputedFrames) {
    struct Case {
        pm::Vec3 position, direction, up, scale;
        pm::testing::Rows expected;
    };
    const Case cases[] = {
        {{0, 0, 0},
         {0, 0, 1},
         {0, 1, 0},
         {1, 1, 1},
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        {{10, 0, 0},
         {0, 0, 1},
         {0, 1, 0},
         {2, 2, 2},
         {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {10, 0, 0, 1}}},
        // Facing +x: forward (local +z) is +x, so the right-hand side (local +x) is -z.
        {{1, 2, 3},
         {1, 0, 0},
         {0, 1, 0},
         {1, 1, 1},
         {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 2, 3, 1}}},
        // Facing back, scaled per axis: each local axis row carries its own scale.
        {{4, 5, 6},
         {0, 0, -1},
         {0, 1, 0},
         {1, 2, 3},
         {{-1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, -3, 0}, {4, 5, 6, 1}}},
        // Rolled onto its side: up is +x, so local +x points down.
        {{0, 0, 0},
         {0, 0, 1},
         {1, 0, 0},
         {1, 1, 1},
         {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        // An unnormalised direction gives the same frame as its unit vector.
        {{0, 0, 0},
         {0, 0, 5},
         {0, 1, 0},
         {1, 1, 1},
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        ExpectMatrixNear(Tamber::ComputeNodeWorldMatrix(c.position, c.direction, c.up, c.scale), c.expected,
                         1e-6f);
    }
}

// With direction parallel to up, or of zero length, the cross product vanishes and no frame can be
// formed. The rotation then falls back to the unit axes, while scale and position are kept, so the
// object stays visible in place.
TEST(NodeWorldMatrix, ADegenerateFrameKeepsPositionAndScale) {
    ExpectMatrixNear(Tamber::ComputeNodeWorldMatrix({1, 2, 3}, {0, 1, 0}, {0, 1, 0}, {2, 3, 4}),
                     {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {1, 2, 3, 1}});
    ExpectMatrixNear(Tamber::ComputeNodeWorldMatrix({1, 2, 3}, {0, 0, 0}, {0, 1, 0}, {1, 1, 1}),
                     {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}});
}

TEST_F(NodeTest, APlainNodeStoresItsPoseAndHasNoOffset) {
    const Tamber::tbDescNode desc(L"Marker");
    Tamber::tbNode node(&desc);
    EXPECT_EQ(node.GetName(), L"Marker");
    EXPECT_EQ(static_cast<Tamber::tbIProcess&>(node).GetName(), L"Marker");
    EXPECT_EQ(node.GetEnabled(), 1);
    EXPECT_EQ(node.GetVisible(), 1);
    ExpectVecNear(node.GetBoundingBox().min, {-10, -10, -10}, 0.0f);
    ExpectVecNear(node.GetBoundingBox().max, {10, 10, 10}, 0.0f);
    // The overload taking a node reads the pose from it; a fresh node sits at the origin, facing
    // +z, at scale 1.
    ExpectMatrixNear(Tamber::ComputeNodeWorldMatrix(node), pm::Identity(), 0.0f);
    // A node is its own event manager, so subscribing through GetEventManager reaches the node
    // itself.
    EXPECT_EQ(node.GetEventManager(), static_cast<Tamber::tbIEventManager*>(&node));

    EXPECT_EQ(node.SetPosition({1, 2, 3}), 1);
    EXPECT_EQ(node.SetDirection({1, 0, 0}), 1);
    EXPECT_EQ(node.SetUp({0, 1, 0}), 1);
    EXPECT_EQ(node.SetScale({2, 2, 2}), 1);
    EXPECT_EQ(node.SetEnabled(0), 1);
    EXPECT_EQ(node.SetVisible(0), 1);
    // Accepted with the usual return of 1, but a plain node discards the value: GetOffset still
    // gives zero below.
    EXPECT_EQ(node.SetOffset({7, 7, 7}), 1);
    // On a plain node this leaves the pose just set unchanged, unlike on an instance, where the
    // same method goes back to the rest pose.
    EXPECT_EQ(node.UpdateTransform(), 1);
    ExpectVecNear(node.GetPosition(), {1, 2, 3}, 0.0f);
    ExpectVecNear(node.GetDirection(), {1, 0, 0}, 0.0f);
    ExpectVecNear(node.GetScale(), {2, 2, 2}, 0.0f);
    ExpectVecNear(node.GetOffset(), {0, 0, 0}, 0.0f);
    EXPECT_EQ(node.GetEnabled(), 0);
    EXPECT_EQ(node.GetVisible(), 0);
    // Facing +x at scale 2: the unit frame's side (0, 0, -1) becomes (0, 0, -2) and forward
    // becomes (2, 0, 0). The position is not scaled.
    ExpectMatrixNear(Tamber::ComputeNodeWorldMatrix(node),
                     {{0, 0, -2, 0}, {0, 2, 0, 0}, {2, 0, 0, 0}, {1, 2, 3, 1}});
}

TEST_F(NodeTest, ANodeWithoutItsDescIsFatal) {
    // CaptureFatalMessage returns the text of the fatal error raised in the lambda, so the failure
    // can be compared without ending the test run.
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::tbNode node(nullptr); }),
              "Node constructor error");
    // A desc of another kind is refused with the same message as null: the constructor checks the
    // kind, not just the pointer.
    const Tamber::tbDescWorld world(L"World");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&world] { Tamber::tbNode node(&world); }),
              "Node constructor error");
}

TEST_F(NodeTest, TheRootMakesTheSceneKindsByTypeName) {
    // The fixture only initialises the root, so these types must be registered during
    // initialisation.
    for (const wchar_t* type : {L"tbNode", L"tbCollection", L"tbCollectionArray", L"tbAnimation"}) {
        EXPECT_TRUE(m_Root->GetEntityFactory().IsRegistered(type));
    }
    // Created without naming a list, the process can still be found through the root by the name
    // in its desc.
    Tamber::tbIProcess* node = m_Root->CreateProcess(L"tbNode", Tamber::tbDescNode(L"Marker"), 0);
    EXPECT_NE(dynamic_cast<Tamber::tbINode*>(node), nullptr);
    EXPECT_EQ(m_Root->FindProcess(L"Marker"), node);

    Tamber::tbProcessList* collections = m_Root->GetCollectionList();
    const Tamber::tbDescCollection ride(L"Ride", {1, 2, 3}, {1, 1, 1}, {});
    Tamber::tbIProcess* collection = m_Root->CreateProcess(L"tbCollection", ride, 0, nullptr, collections);
    auto* asCollection = dynamic_cast<Tamber::tbICollection*>(collection);
    ASSERT_NE(asCollection, nullptr);
    ExpectVecNear(asCollection->GetPosition(), {1, 2, 3}, 0.0f);
    // Creating again with the same desc and list returns the existing object instead of a second
    // one, so the caller may be sharing it.
    EXPECT_EQ(m_Root->CreateProcess(L"tbCollection", ride, 0, nullptr, collections), collection);

    Tamber::tbIProcess* array = m_Root->CreateProcess(
        L"tbCollectionArray", Tamber::tbDescCollectionArray(L"Signs", {}, {1, 1, 1}, {}), 0, nullptr,
        m_Root->GetCollectionArrayList());
    EXPECT_NE(dynamic_cast<Tamber::tbICollectionArray*>(array), nullptr);

    Tamber::tbIProcess* animation = m_Root->CreateProcess(
        L"tbAnimation", Tamber::tbDescAnimation(L"Swing", L"", {{}}), 0, nullptr, m_Root->GetAnimationList());
    auto* asAnimation = dynamic_cast<Tamber::tbIAnimation*>(animation);
    ASSERT_NE(asAnimation, nullptr);
    EXPECT_EQ(asAnimation->GetName(), L"Swing");
    // The animation was filed in the list passed to CreateProcess, and the root counts from that
    // list.
    EXPECT_EQ(m_Root->GetAnimationCount(), 1);
}

}  // namespace
