#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/tests/GameSession.h"
#include "game/objectives/ObjectiveKinds.h"

namespace {

using Tamber::tbGame;
using Tamber::tbINode;
using Tamber::tbInstance;

// What the owners were asked, in order: "remove <n>" for the quad tree,
// "<entity> deletes <n>" for a mesh, with n the instance's number.
using CallLog = std::vector<std::string>;

// Instances named by their number, owned by the test, as the fakes below
// only record what they are asked to delete.
std::string NumberOf(const tbINode* node) {
    const std::wstring& name = dynamic_cast<const tbInstance*>(node)->GetName();
    return {name.begin(), name.end()};
}

class RecordingQuadTree : public Tamber::tbIQuadTree {
public:
    explicit RecordingQuadTree(CallLog& log) : m_Log(log) {}
    const std::wstring& GetName() const override { return m_Name; }
    int Cull(std::uintptr_t /*argument*/) override { return 1; }
    int Render(std::uintptr_t /*argument*/) override { return 1; }
    int InsertNode(tbINode* /*item*/) override { return 1; }
    int VerifyNodePlacement(tbINode* /*item*/) override { return 1; }
    int RemoveNode(tbINode* item) override {
        m_Log.push_back("remove " + NumberOf(item));
        return 1;
    }

private:
    CallLog& m_Log;
    std::wstring m_Name = L"Recording";
};

class RecordingEntity : public Tamber::tbIEntity {
public:
    RecordingEntity(CallLog& log, std::string name) : m_Log(log), m_Label(std::move(name)) {}
    const std::wstring& GetName() const override { return m_Name; }
    int GetInstanceCount() const override { return 0; }
    tbInstance* FindInstance(std::wstring_view /*name*/) const override { return nullptr; }
    tbInstance* GetInstance(int /*index*/) const override { return nullptr; }
    tbInstance* CreateInstance(std::wstring_view /*name*/, const platform::math::Vec3& /*position*/,
                               const platform::math::Vec3& /*scale*/,
                               const platform::math::Vec3& /*rotation*/, int /*count*/) override {
        return nullptr;
    }
    int DeleteInstance(tbInstance* instance) override {
        m_Log.push_back(m_Label + " deletes " + NumberOf(instance));
        return 1;
    }

private:
    CallLog& m_Log;
    std::string m_Label;
    std::wstring m_Name = L"Recording";
};

class ClearSpawnedTest : public ::testing::Test {
protected:
    Tamber::Physics::tbIPhysicsBox* Box(const wchar_t* name) {
        return Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateBox(name, {1.0f, 1.0f, 1.0f}, 1.0f,
                                                                            true, nullptr, false, nullptr);
    }
    tbInstance* Numbered(int n) {
        return instances
            .emplace_back(std::make_unique<tbInstance>(platform::math::Vec3{}, std::to_wstring(n),
                                                       platform::math::Vec3{},
                                                       platform::math::Vec3{1.0f, 1.0f, 1.0f}, 1))
            .get();
    }
    static bool BoxExists(const wchar_t* name) {
        return Tamber::Physics::tbIPhysicsManager::GetInstance()->FindBox(name) != nullptr;
    }

    Tamber::Testing::tbGameSession session;
    std::vector<std::unique_ptr<tbInstance>> instances;
    CallLog log;
    RecordingQuadTree quadTree{log};
    RecordingEntity mesh{log, "mesh"};
    RecordingEntity glow{log, "glow"};
};

// Each token leaves the tree and its mesh, then each glow its own mesh; a
// second clearing finds nothing to do.
TEST_F(ClearSpawnedTest, ATokenClearsItsTokensThenItsGlowsOnce) {
    tbGame::tbToken token(nullptr, &mesh, 0, 0, &glow);
    token.tokenInstances = {Numbered(0), Numbered(1)};
    token.glowInstances = {Numbered(2), Numbered(3)};
    EXPECT_EQ(token.ClearSpawned(&quadTree), 1);
    EXPECT_EQ(token.ClearSpawned(&quadTree), 1);
    EXPECT_EQ(log, (CallLog{"remove 0", "mesh deletes 0", "remove 1", "mesh deletes 1", "remove 2",
                            "glow deletes 2", "remove 3", "glow deletes 3"}));
    EXPECT_TRUE(token.tokenInstances.empty());
    EXPECT_TRUE(token.glowInstances.empty());
}

// Markers (11) and blockers (12) are placed anew by every reset; a plain
// arrow (6) keeps its instance.
TEST_F(ClearSpawnedTest, OnlyMarkersAndBlockersClearTheirArrows) {
    struct Case {
        int kind;
        bool cleared;
    };
    for (const Case c : {Case{6, false}, Case{11, true}, Case{12, true}}) {
        SCOPED_TRACE(c.kind);
        log.clear();
        tbGame::tbArrow arrow(&mesh, c.kind);
        arrow.arrowInstances = {Numbered(4)};
        EXPECT_EQ(arrow.ClearSpawned(&quadTree), 1);
        EXPECT_EQ(arrow.ClearSpawned(&quadTree), 1);
        EXPECT_EQ(log, (c.cleared ? CallLog{"remove 4", "mesh deletes 4"} : CallLog{}));
        EXPECT_EQ(arrow.arrowInstances.size(), c.cleared ? 0U : 1U);
    }
}

// A spawned pattern loses its copies, then its boxes; an object that is its
// own scene instance (pattern -1) is not touched at all.
TEST_F(ClearSpawnedTest, AGenericClearsItsCopiesAndBoxesUnlessItIsItsOwnInstance) {
    struct Case {
        int pattern;
        const wchar_t* box;
        bool cleared;
    };
    for (const Case c : {Case{-1, L"Own Box", false}, Case{3, L"Spawned Box", true}}) {
        SCOPED_TRACE(c.pattern);
        log.clear();
        tbGame::tbGeneric generic(nullptr, {}, &mesh, c.pattern, 0);
        generic.spawnedInstances = {Numbered(5), Numbered(6)};
        generic.spawnedBoxes = {Box(c.box)};
        EXPECT_EQ(generic.ClearSpawned(&quadTree), 1);
        EXPECT_EQ(generic.ClearSpawned(&quadTree), 1);
        EXPECT_EQ(log, (c.cleared ? CallLog{"remove 5", "mesh deletes 5", "remove 6", "mesh deletes 6"}
                                  : CallLog{}));
        EXPECT_EQ(generic.spawnedInstances.size(), c.cleared ? 0U : 2U);
        EXPECT_EQ(generic.spawnedBoxes.size(), c.cleared ? 0U : 1U);
        EXPECT_EQ(BoxExists(c.box), !c.cleared);
    }
}

}  // namespace
