/*
 * Checks how the root creates, finds and releases collections, collection arrays, animations and
 * plain nodes. Where a call takes a deferral flag, 0 acts at once and 1 queues the work until the
 * next Update. Objects are looked up by name in the list their kind belongs to, and plain nodes
 * share the main list with other processes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Animation/AnimationKey.h"
#include "engine/core/Animation/IAnimation.h"
#include "engine/core/Collection/ICollection.h"
#include "engine/core/Collection/ICollectionArray.h"
#include "engine/core/Node/INode.h"
#include "engine/core/tests/KernelFixture.h"

namespace {

using RootSceneGraphTest = kernel_test::KernelTest;

TEST_F(RootSceneGraphTest, CollectionsLiveInTheirOwnListAndNamesAreUnique) {
    Tamber::tbICollection* first = m_Root->CreateCollection(L"Ride", {10, 0, 0}, {2, 2, 2}, {}, 0, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->GetPosition().x, 10.0f);
    // The position and scale differ from the first call but are ignored: a taken name returns the
    // existing collection and the list stays at one entry.
    EXPECT_EQ(m_Root->CreateCollection(L"Ride", {}, {1, 1, 1}, {}, 0, nullptr), first);
    EXPECT_EQ(m_Root->GetCollectionList()->Size(), 1u);
    EXPECT_EQ(m_Root->FindCollection(L"Ride"), first);
    EXPECT_EQ(m_Root->FindProcess(L"Ride"), nullptr) << "a collection must not land in the main list";

    EXPECT_EQ(m_Root->ReleaseCollection(first, 0), 1);
    EXPECT_EQ(m_Root->FindCollection(L"Ride"), nullptr);
}

TEST_F(RootSceneGraphTest, ADeferredCollectionArrayAppearsAtTheNextUpdate) {
    // A deferred creation has no object to return yet, so the caller gets null and must look the
    // array up by name after Update.
    EXPECT_EQ(m_Root->CreateCollectionArray(L"Switch", {}, {1, 1, 1}, {}, 1, nullptr), nullptr);
    EXPECT_EQ(m_Root->FindCollectionArray(L"Switch"), nullptr);
    m_Root->Update();
    Tamber::tbICollectionArray* array = m_Root->FindCollectionArray(L"Switch");
    ASSERT_NE(array, nullptr);
    // The 1 returned here means the release was accepted; the array leaves its list during the
    // Update that follows.
    EXPECT_EQ(m_Root->ReleaseCollectionArray(array, 1), 1);
    m_Root->Update();
    EXPECT_EQ(m_Root->FindCollectionArray(L"Switch"), nullptr);
}

TEST_F(RootSceneGraphTest, AnimationsAreCountedIndexedAndFoundByName) {
    const std::vector<Tamber::tbAnimationKey> keys(3);
    Tamber::tbIAnimation* made = m_Root->CreateAnimationFromKeys(L"Swing", keys, 0, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(m_Root->GetAnimationCount(), 1);
    EXPECT_EQ(m_Root->GetAnimation(0), made);
    // With one animation, 0 is the sole valid index. One past the end and a negative index both
    // give null instead of reading outside the list.
    EXPECT_EQ(m_Root->GetAnimation(1), nullptr);
    EXPECT_EQ(m_Root->GetAnimation(-1), nullptr);
    EXPECT_EQ(m_Root->FindAnimation(L"Swing"), made);
    EXPECT_EQ(m_Root->ReleaseAnimation(made, 0), 1);
    EXPECT_EQ(m_Root->GetAnimationCount(), 0);
}

TEST_F(RootSceneGraphTest, APlainNodeGoesToTheMainList) {
    Tamber::tbINode* node = m_Root->CreateNode(L"Marker");
    ASSERT_NE(node, nullptr);
    // Reusing the name returns the same node, as it does for collections.
    EXPECT_EQ(m_Root->CreateNode(L"Marker"), node);
    EXPECT_NE(m_Root->FindProcess(L"Marker"), nullptr);
}

}  // namespace
