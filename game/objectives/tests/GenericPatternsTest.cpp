#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/GameGlobals.h"
#include "game/level/tests/ParkSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "platform/math/Vector.h"

namespace {

using Tamber::tbGame;
namespace pm = platform::math;

class GenericPatternsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        mesh = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(L"Crate");
        ASSERT_NE(mesh, nullptr);
    }

    // A generic object of `pattern` over the park's crate, placed at `at`
    // with `scale`, its parts spawned.
    std::unique_ptr<tbGame::tbGeneric> Spawned(int pattern, const pm::Vec3& at, const pm::Vec3& scale,
                                               int staticBodies = 0) {
        auto generic = std::make_unique<tbGame::tbGeneric>(
            nullptr, std::vector<Tamber::Physics::tbIPhysics*>{}, mesh, pattern, staticBodies);
        generic->placement = Tamber::tbPlacement(at, {0.5f, 0.0f, 0.0f}, scale);
        generic->SpawnParts(game->m_QuadTree, game->m_World);
        return generic;
    }

    Tamber::Testing::tbParkSession session;
    tbGame* game = nullptr;
    Tamber::tbIStaticMesh* mesh = nullptr;
};

// A block is one copy at the placement with the placement's scale and turn,
// and one disabled body as large as its scaled first element, at the
// element's place; the body's name carries the running number.
TEST_F(GenericPatternsTest, ABlockIsOneScaledCopyWithABodyOfItsSize) {
    const int counter = Tamber::g_PhysicsBoxCounter;
    const auto block = Spawned(7, {100.0f, 70.0f, -40.0f}, {2.0f, 3.0f, 4.0f});
    ASSERT_EQ(block->spawnedInstances.size(), 1u);
    ASSERT_EQ(block->spawnedBoxes.size(), 1u);
    Tamber::tbInstance& copy = *block->spawnedInstances.front();
    EXPECT_FLOAT_EQ(copy.GetScale().x, 2.0f);
    EXPECT_FLOAT_EQ(copy.GetScale().y, 3.0f);
    EXPECT_FLOAT_EQ(copy.GetScale().z, 4.0f);
    const Tamber::tbElement& element = *copy.GetGroup(0)->GetElement(0);
    const pm::Box& bounds = element.GetBoundingBox();
    const pm::Vec3 size = block->spawnedBoxes.front()->GetSize();
    EXPECT_FLOAT_EQ(size.x, (bounds.max.x - bounds.min.x) * element.GetScale().x);
    EXPECT_FLOAT_EQ(size.y, (bounds.max.y - bounds.min.y) * element.GetScale().y);
    EXPECT_FLOAT_EQ(size.z, (bounds.max.z - bounds.min.z) * element.GetScale().z);
    EXPECT_EQ(Tamber::g_PhysicsBoxCounter, counter + 1);
    EXPECT_EQ(Tamber::Physics::tbIPhysicsManager::GetInstance()->FindBox(L"Generic PhysicsBox " +
                                                                         std::to_wstring(counter + 1)),
              block->spawnedBoxes.front());
    EXPECT_EQ(block->spawnedBoxes.front()->GetEnabled(), 0);
    EXPECT_TRUE(block->spawnedBoxes.front()->IsDynamic());
    EXPECT_FALSE(Spawned(7, {}, {1.0f, 1.0f, 1.0f}, 1)->spawnedBoxes.front()->IsDynamic());
}

// A pyramid is twelve rows of twelve boxes; its bottom row stands still.
// Two pyramids have bodies of their own, and clearing one leaves the other's.
TEST_F(GenericPatternsTest, TwoPyramidsHaveTheirOwnBodiesAndTheBottomRowStandsStill) {
    const auto first = Spawned(8, {0.0f, 60.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const auto second = Spawned(8, {300.0f, 60.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    ASSERT_EQ(first->spawnedBoxes.size(), 144u);
    ASSERT_EQ(second->spawnedBoxes.size(), 144u);
    std::set<Tamber::Physics::tbIPhysicsBox*> bodies(first->spawnedBoxes.begin(), first->spawnedBoxes.end());
    bodies.insert(second->spawnedBoxes.begin(), second->spawnedBoxes.end());
    EXPECT_EQ(bodies.size(), 288u) << "every box has a body of its own";
    for (std::size_t i = 0; i < first->spawnedBoxes.size(); ++i) {
        EXPECT_EQ(first->spawnedBoxes[i]->IsDynamic(), i >= 12) << i;
    }
    // Rows climb by a box and shift half a box along z.
    const pm::Vec3 bottom = first->spawnedInstances[0]->GetPosition();
    const pm::Vec3 above = first->spawnedInstances[12]->GetPosition();
    const pm::Vec3 next = first->spawnedInstances[1]->GetPosition();
    EXPECT_GT(above.y, bottom.y);
    EXPECT_FLOAT_EQ(above.z - bottom.z, (next.z - bottom.z) * 0.5f);
    first->ClearSpawned(game->m_QuadTree);
    for (Tamber::Physics::tbIPhysicsBox* box : second->spawnedBoxes) {
        EXPECT_EQ(Tamber::Physics::tbIPhysicsManager::GetInstance()->FindBox(box->GetName()), box);
    }
    second->ClearSpawned(game->m_QuadTree);
}

}  // namespace
