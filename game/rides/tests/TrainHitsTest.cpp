/*
 * Checks what happens when the train touches a physics body: nothing, an explosion with a score, a
 * landmark objective completed, or a crash. Most tests make a body, name its owner in the
 * collision packet and call the handler directly; the last two also go through the queue, where
 * contacts are recorded during the physics step and run after it. Results are read from the
 * train's state and the global report. Level index, scoring switch, report and sounds are globals
 * shared by the whole program, so the fixture sets them for each case and puts them back at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Element/Instance.h"
#include "engine/framework/FrameworkManager/IFrameworkManager.h"
#include "engine/mesh/Mesh/ProjectObject.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/particle/ParticleEmitter/IParticleEmitter.h"
#include "engine/particle/ParticleManager/IParticleManager.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/GameGlobals.h"
#include "game/level/tests/ParkSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/train/TrainRecords.h"

namespace {

using Tamber::tbGame;
namespace pm = platform::math;

constexpr int kLevel = 18;
// No test adds an objective to this level's group, so a cannon part touched here has no landmark
// to break.
constexpr int kLevelWithoutLandmarks = 19;

// Records which level sounds play, by their index in the level's list.
class VoiceLog final : public Tamber::Audio::tbISoundInstance {
public:
    // Keeps a reference to the caller's vector, which must outlive this object; the fixture
    // declares played ahead of m_Voices for that.
    VoiceLog(int index, std::vector<int>& played) : m_Index(index), m_Played(played) {}
    int Play() override {
        m_Played.push_back(m_Index);
        return 1;
    }
    int Stop() override { return 1; }

private:
    int m_Index;
    std::vector<int>& m_Played;
};

// Level 1's park in Campaign with the globals the handler reads set for
// level 18 (no landmark of its own), a "CannonArrow" objective in that
// level's group with its marker, and the cannon's two explosion emitters.
// Bodies, owners and emitters of the cases are made here.
class TrainHitsTest : public ::testing::Test {
protected:
    // The order matters. The real sounds are saved before their slots are overwritten, and the
    // marker exists before the objective that lists it. StartCase comes last because it writes to
    // the marker, the objective's instance and both emitters.
    void SetUp() override {
        ASSERT_NE(game, nullptr);
        ASSERT_GT(game->m_ObjectiveGroupList.size(), static_cast<std::size_t>(kLevelWithoutLandmarks));
        m_SavedSounds = Tamber::g_LevelSounds;
        Tamber::g_LevelSounds.resize(5, nullptr);
        for (int i = 0; i < 5; ++i) {
            m_Voices.push_back(std::make_unique<VoiceLog>(i, played));
            Tamber::g_LevelSounds[static_cast<std::size_t>(i)] = m_Voices.back().get();
        }
        marker = MakeOwner(L"Cannon Marker");
        cannonArrow = AddArrowObjective(L"CannonArrow", kLevel, marker);
        // Nothing here links these emitters to the objective by pointer, so their names must be
        // exactly the ones the handler looks for.
        cannonExplosions = {MakeEmitter(L"cannon01 #39 Group 0 Element 0 Cannon Expl"),
                            MakeEmitter(L"cannon01 #39 Group 0 Element 0 Cannon Dust Expl")};
        StartCase(kLevel);
    }
    // The sound list must let go of the VoiceLog objects before the fixture destroys them, and the
    // stats pointer may still hold the address of a vector local to a test. Either would dangle in
    // the next test if left in place.
    void TearDown() override {
        Tamber::g_LevelSounds = m_SavedSounds;
        Tamber::g_SuppressScoring = 0;
        Tamber::g_SteamStats = nullptr;
        Tamber::g_LevelIndex = 1;
        Tamber::g_Report = {};
    }

    // Riding on `level`, nothing scored, the landmark whole again.
    void StartCase(int level) {
        Tamber::g_LevelIndex = level;
        Tamber::g_Report = {};
        // Set after the report is cleared, which would wipe it. A multiplier of 2 makes a missing
        // multiplication show up in the expected scores.
        Tamber::g_Report.Multiplier = 2;
        Tamber::g_SuppressScoring = 0;
        game->m_ResultsShown = false;
        game->m_HitVoice = 2;
        Train().state = Tamber::kTrainRiding;
        // Cleared so that the next contact counts the cannon again; several rows of the decision
        // table expect one objective hit each.
        cannonArrow->hit = 0;
        marker->SetEnabled(1);
        for (Tamber::Particle::tbIParticleEmitter* emitter : cannonExplosions) {
            emitter->SetActive(0);
        }
        played.clear();
    }

    Tamber::tbTrain& Train() const { return *game->m_TrainList.front(); }

    // Any mesh the park has would do, as the cases depend on the instance's name and family links
    // and not on its shape.
    Tamber::tbInstance* MakeOwner(const std::wstring& name) {
        Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(L"Hydrant");
        EXPECT_NE(mesh, nullptr);
        return mesh->CreateInstance(name, {0.0f, 500.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 0);
    }

    // A 4 ft box; with an owner its packet names it, else the packet keeps
    // the body itself, as a body made outside the level build has it.
    Tamber::Physics::tbIPhysicsBox* MakeBody(const std::wstring& name, Tamber::tbINode* owner, bool dynamic,
                                             const pm::Vec3& at = {0.0f, 500.0f, 0.0f}) {
        Tamber::Physics::tbIPhysicsBox* body = Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateBox(
            name, {4.0f, 4.0f, 4.0f}, 1.0f, dynamic, nullptr, false, nullptr);
        EXPECT_NE(body, nullptr);
        body->SetPosition(at);
        if (owner != nullptr) {
            body->GetCollisionPacket()->owner = owner;
        }
        return body;
    }

    // Gives the emitter a host instance of its own and the address of a definition that the
    // fixture keeps. To tie the emitter to a body, the caller adds it to the references in that
    // body's packet.
    Tamber::Particle::tbIParticleEmitter* MakeEmitter(const std::wstring& name) {
        Tamber::tbProjectObject& definition = m_Definitions.emplace_back();
        definition.name = name;
        definition.poolSize = 4;
        definition.particlesPerSpawn = 1;
        definition.scale = {1.0f, 1.0f};
        definition.placementDirection = {0.0f, 0.0f, 1.0f};
        definition.placementUp = {0.0f, 1.0f, 0.0f};
        Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(L"Litter");
        Tamber::Particle::tbIParticleEmitter* emitter =
            Tamber::Particle::tbIParticleManager::GetInstance()->CreateParticleEmitter(
                name, &definition, mesh, MakeOwner(name + L" Host"), 0, 2, 0, false, nullptr);
        EXPECT_NE(emitter, nullptr);
        return emitter;
    }

    // Puts an objective with one arrow instance into the level's group. The game's instance list
    // takes ownership of the arrow and the group takes the objective, so the returned pointer is
    // only borrowed. The marker may be null, in which case the arrow has none to hide. All
    // objectives made here share one name and differ by their row name.
    tbGame::tbArrow* AddArrowObjective(const std::wstring& rowName, int level,
                                       Tamber::tbInstance* arrowMarker) {
        Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(L"Hydrant");
        auto arrow = std::make_unique<tbGame::tbArrow>(mesh, 1);
        tbGame::tbArrow* placed = arrow.get();
        if (arrowMarker != nullptr) {
            placed->arrowInstances.push_back(arrowMarker);
        }
        auto objective = std::make_unique<tbGame::tbObjective>(
            L"DestructibleObjective", std::vector<tbGame::tbObjectiveInstance*>{placed}, 0, 1500, 0, 0, 1,
            level);
        objective->rowName = rowName;
        // Must come before the objective is moved into the group, after which this unique_ptr is
        // null.
        placed->objective = objective.get();
        game->m_ObjectiveInstanceList.push_back(std::move(arrow));
        game->m_ObjectiveGroupList[static_cast<std::size_t>(level)]->objectives.push_back(
            std::move(objective));
        return placed;
    }

    // Skips the queue and runs the handler at once, with the body's address passed as an integer.
    void Touch(Tamber::Physics::tbIPhysics* body) const {
        game->OnTrainHitObject(reinterpret_cast<std::uintptr_t>(body));
    }

    // True only in the state that requests a crash; a train already past it, at
    // kTrainCrashRequested + 1, gives false.
    bool Crashed() const { return Train().state == Tamber::kTrainCrashRequested; }

    Tamber::Testing::tbParkSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    std::vector<int> played;
    Tamber::tbInstance* marker = nullptr;
    tbGame::tbArrow* cannonArrow = nullptr;
    std::vector<Tamber::Particle::tbIParticleEmitter*> cannonExplosions;

private:
    std::vector<Tamber::Audio::tbISoundInstance*> m_SavedSounds;
    std::vector<std::unique_ptr<VoiceLog>> m_Voices;
    // A deque, because appending leaves the earlier elements where they are. Each emitter was
    // given the address of its definition, and a growing vector would move them.
    std::deque<Tamber::tbProjectObject> m_Definitions;
};

// What one contact of the train does, by the body, its owner, its packet,
// the level and the scoring state.
TEST_F(TrainHitsTest, TheHitsDecisionTable) {
    // BodyItself leaves the packet as the body was created, with no owner instance. Lone has
    // neither parent nor children, WithChild is the parent of another instance, and the last two
    // are themselves children, differing only in whether they are enabled.
    enum class Owner { BodyItself, Lone, WithChild, DisabledChild, EnabledChild };
    // The rows are filled in by position, so the order of these fields matters, above all for the
    // run of five flags from dynamic to crashes. The last field, broken, means that the owner is
    // hidden and the body's own explosion, if it has one, is started.
    struct Case {
        const char* what;
        int level;
        const wchar_t* body;
        const wchar_t* owner;
        Owner kind;
        bool dynamic;
        bool ownExplosion;
        bool suppressed;
        bool resultsShown;
        bool crashes;
        int score;
        int objectivesHit;
        bool broken;
    };
    // Neighbouring rows differ in few columns to show which condition decides. Each explosion
    // scores 750 times the multiplier of 2, so a can gives 1500 and the cannon, with two
    // explosions, 3000. Suppressed scoring drops the points but still counts the objective, and
    // prevents a crash only while the results are shown. On level 19 the cannon part crashes the
    // train although it has an explosion of its own, so the landmark name is decided first. Names
    // must match in full: #1950 is not #195.
    const Case cases[] = {
        {"an ignored name on its level", 22, L"cannoncylcollision01 #199 PhysicsCylinder 0 0",
         L"cannoncylcollision01 #199", Owner::Lone, false, false, false, false, false, 0, 0, false},
        {"the same body where the cannon is a landmark", kLevel,
         L"cannoncylcollision01 #199 PhysicsCylinder 0 0", L"cannoncylcollision01 #199", Owner::Lone, false,
         false, false, false, false, 2 * 2 * 750, 1, true},
        {"the ferris base, ignored everywhere", kLevel, L"ferrisbasecylcollision01 #50 PhysicsCylinder 0 0",
         nullptr, Owner::BodyItself, false, false, false, false, false, 0, 0, false},
        {"a static body without owner", kLevel, L"Park Box PhysicsBox 0 0", nullptr, Owner::BodyItself, false,
         false, false, false, true, 0, 0, false},
        {"a static body of a lone instance", kLevel, L"Park Wall PhysicsBox 0 0", L"Park Wall", Owner::Lone,
         false, false, false, false, true, 0, 0, false},
        {"a dynamic body without owner", kLevel, L"Park Ball PhysicsBox 0 0", nullptr, Owner::BodyItself,
         true, false, false, false, false, 0, 0, false},
        {"a dynamic body of a lone instance", kLevel, L"Park Crate PhysicsBox 0 0", L"Park Crate",
         Owner::Lone, true, false, false, false, false, 0, 0, false},
        {"an owner with children", kLevel, L"Park Tree PhysicsBox 0 0", L"Park Tree", Owner::WithChild, false,
         false, false, false, false, 0, 0, false},
        {"a disabled child part", kLevel, L"Park Branch PhysicsBox 0 0", L"Park Branch", Owner::DisabledChild,
         false, false, false, false, false, 0, 0, false},
        {"an enabled child part", kLevel, L"Park Twig PhysicsBox 0 0", L"Park Twig", Owner::EnabledChild,
         false, false, false, false, true, 0, 0, false},
        {"a body with its own explosion", kLevel, L"Park Can PhysicsBox 0 0", L"Park Can", Owner::Lone, false,
         true, false, false, false, 2 * 750, 0, true},
        {"its own explosion without owner", kLevel, L"Park Flare PhysicsBox 0 0", nullptr, Owner::BodyItself,
         false, true, false, false, false, 2 * 750, 0, true},
        {"its own explosion with scoring suppressed", kLevel, L"Park Bin PhysicsBox 0 0", L"Park Bin",
         Owner::Lone, false, true, true, true, false, 0, 0, true},
        {"an obstacle with scoring suppressed and the results up", kLevel, L"Park Fence PhysicsBox 0 0",
         L"Park Fence", Owner::Lone, false, false, true, true, false, 0, 0, false},
        {"an obstacle with scoring suppressed only", kLevel, L"Park Gate PhysicsBox 0 0", L"Park Gate",
         Owner::Lone, false, false, true, false, true, 0, 0, false},
        {"a cannon part", kLevel, L"cannonboxcollision01 #195 PhysicsBox 0 0", L"cannonboxcollision01 #195",
         Owner::Lone, false, false, false, false, false, 2 * 2 * 750, 1, true},
        {"a cannon part with scoring suppressed", kLevel, L"cannonboxcollision01 #196 PhysicsBox 0 0",
         L"cannonboxcollision01 #196", Owner::Lone, false, false, true, true, false, 0, 1, true},
        {"a cannon part where no cannon objective is", kLevelWithoutLandmarks,
         L"cannonboxcollision01 #197 PhysicsBox 0 0", L"cannonboxcollision01 #197", Owner::Lone, false, true,
         false, false, true, 0, 0, false},
        {"a cannon part on a level outside the groups", 40, L"cannonboxcollision01 #198 PhysicsBox 0 0",
         L"cannonboxcollision01 #198", Owner::Lone, false, false, false, false, true, 0, 0, false},
        {"a cannon part on the empty slot", 0, L"cannonboxcollision01 #199 PhysicsBox 0 0",
         L"cannonboxcollision01 #199", Owner::Lone, false, false, false, false, true, 0, 0, false},
        {"a landmark name that is only like the cannon's", kLevel,
         L"cannonboxcollision01 #1950 PhysicsBox 0 0", L"cannonboxcollision01 #1950", Owner::Lone, false,
         false, false, false, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to precede the next two lines, since it resets both flags to their defaults.
        StartCase(c.level);
        Tamber::g_SuppressScoring = c.suppressed ? 1 : 0;
        game->m_ResultsShown = c.resultsShown;
        Tamber::tbInstance* owner = c.owner != nullptr ? MakeOwner(c.owner) : nullptr;
        if (c.kind != Owner::Lone && c.kind != Owner::BodyItself) {
            Tamber::tbInstance* other = MakeOwner(std::wstring(c.body) + L" Other");
            if (c.kind == Owner::WithChild) {
                owner->AddChild(other);
                other->SetParent(owner);
            } else {
                other->AddChild(owner);
                owner->SetParent(other);
                // Only the child's own flag varies and the parent stays enabled, so the child
                // alone decides between a crash and nothing.
                owner->SetEnabled(c.kind == Owner::EnabledChild ? 1 : 0);
            }
        }
        Tamber::Physics::tbIPhysicsBox* body = MakeBody(c.body, owner, c.dynamic);
        Tamber::Particle::tbIParticleEmitter* own = nullptr;
        if (c.ownExplosion) {
            own = MakeEmitter(std::wstring(c.body) + L" Expl");
            body->GetCollisionPacket()->references.push_back(dynamic_cast<Tamber::tbIProcess*>(own));
        }
        Touch(body);
        EXPECT_EQ(Crashed(), c.crashes);
        EXPECT_EQ(Tamber::g_Report.Score, c.score);
        EXPECT_EQ(Tamber::g_Report.ObjectivesHit, c.objectivesHit);
        if (own != nullptr) {
            EXPECT_EQ(own->IsActive() != 0, c.broken);
        }
        if (owner != nullptr && c.broken) {
            EXPECT_EQ(owner->GetEnabled(), 0) << "a broken owner is hidden";
        }
        if (owner == nullptr) {
            // Holds even for the body whose own explosion starts: with no owner instance there is
            // nothing to hide, and the body stays enabled.
            EXPECT_EQ(body->GetEnabled(), 1) << "a body is never taken for its own owner";
        }
    }
}

// The first contact with the cannon counts its objective, hides its marker,
// starts both explosions and plays the hit voices in turn; the second adds
// nothing.
TEST_F(TrainHitsTest, TheCannonBreaksOnceAndItsVoicesAlternate) {
    Tamber::tbInstance* owner = MakeOwner(L"cannonboxcollision01 #195");
    Tamber::Physics::tbIPhysicsBox* body =
        MakeBody(L"cannonboxcollision01 #195 PhysicsBox 0 0", owner, false);
    Touch(body);
    EXPECT_FALSE(Crashed());
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
    // Two explosions at 750 each, doubled by the multiplier, make 3000. The objective's own value
    // of 1500 is not part of this score.
    EXPECT_EQ(Tamber::g_Report.Score, 2 * 750 * 2);
    EXPECT_EQ(Tamber::g_Report.ObjectsBroken, 2);
    EXPECT_EQ(cannonArrow->hit, 1);
    EXPECT_EQ(marker->GetEnabled(), 0);
    EXPECT_EQ(cannonExplosions[0]->IsActive(), 1);
    EXPECT_EQ(cannonExplosions[1]->IsActive(), 1);
    // The voice index starts at 2 and switches between 2 and 3 with each explosion, so the two
    // cannon emitters use both voices.
    EXPECT_EQ(played, (std::vector<int>{2, 3}));
    Touch(body);
    EXPECT_FALSE(Crashed());
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
    EXPECT_EQ(Tamber::g_Report.Score, 2 * 750 * 2);
    EXPECT_EQ(played, (std::vector<int>{2, 3}));
    // A third explosion takes the small voice again.
    Tamber::Physics::tbIPhysicsBox* can = MakeBody(L"Park Can PhysicsBox 0 0", MakeOwner(L"Park Can"), false);
    can->GetCollisionPacket()->references.push_back(
        dynamic_cast<Tamber::tbIProcess*>(MakeEmitter(L"Park Can Group 0 Element 0 Litter")));
    Touch(can);
    EXPECT_EQ(played, (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(game->m_HitVoice, 3);
}

// Two dinosaur objectives in one level are both marked by one contact; eight
// sea-monster contacts count eight towards the stat that unlocks the
// achievement.
TEST_F(TrainHitsTest, EveryMatchingObjectiveIsMarkedAndTheSeaMonsterCounts) {
    tbGame::tbArrow* first = AddArrowObjective(L"DinoArrow", kLevel, nullptr);
    tbGame::tbArrow* second = AddArrowObjective(L"DinoArrow", kLevel, nullptr);
    Touch(MakeBody(L"dinobase01 #38 PhysicsBox 0 0", MakeOwner(L"dinobase01 #38"), false));
    EXPECT_EQ(first->hit, 1);
    EXPECT_EQ(second->hit, 1);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 2);
    EXPECT_FALSE(Crashed());

    // Sixteen entries, so that index 15, the one checked below, exists. The vector is local and
    // the global only points at it.
    std::vector<Tamber::Framework::tbSteamStat> stats(16);
    Tamber::g_SteamStats = &stats;
    AddArrowObjective(L"SeamonsterArrow", kLevel, nullptr);
    Tamber::tbInstance* arm = MakeOwner(L"seamonsterarm1 #12");
    Tamber::Physics::tbIPhysicsBox* body = MakeBody(L"seamonsterarm1 #12 PhysicsBox 0 0", arm, false);
    for (int contact = 0; contact < 8; ++contact) {
        // The contact that breaks a part hides its owner, so the arm is shown again to make each
        // round a contact with a visible part.
        arm->SetEnabled(1);
        Touch(body);
    }
    // The stat grows with every contact, unlike the objective, which adds just one to the two from
    // the dinosaurs.
    EXPECT_FLOAT_EQ(stats[15].value, 8.0f);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 3) << "the objective counts once";
    EXPECT_FALSE(Crashed());
}

// The car boxes only record what they touch; after the step the game runs
// the records in contact order, skipping bodies deleted meanwhile. Without
// a body (the ground) the run crashes at once unless it is protected.
TEST_F(TrainHitsTest, RecordsRunAfterTheStepInContactOrder) {
    Tamber::Physics::tbIPhysicsManager* physics = Tamber::Physics::tbIPhysicsManager::GetInstance();
    Tamber::Physics::tbIPhysicsBox* can = MakeBody(L"Park Can PhysicsBox 0 0", MakeOwner(L"Park Can"), false);
    Tamber::Particle::tbIParticleEmitter* litter = MakeEmitter(L"Park Can Group 0 Element 0 Litter");
    can->GetCollisionPacket()->references.push_back(dynamic_cast<Tamber::tbIProcess*>(litter));
    Tamber::Physics::tbIPhysicsBox* gone = MakeBody(L"Park Gone PhysicsBox 0 0", nullptr, false);
    Tamber::Physics::tbIPhysicsBox* wall = MakeBody(L"Park Wall PhysicsBox 0 0", nullptr, false);
    game->RecordTrainHit(reinterpret_cast<std::uintptr_t>(can));
    game->RecordTrainHit(reinterpret_cast<std::uintptr_t>(gone));
    // Recorded last, so the can's 1500 points are already scored when the wall requests the crash.
    game->RecordTrainHit(reinterpret_cast<std::uintptr_t>(wall));
    EXPECT_EQ(litter->IsActive(), 0) << "nothing happens inside the step";
    EXPECT_FALSE(Crashed());
    // Its record now holds the address of a body that no longer exists, so the run has to
    // recognise and drop it without reading through that address.
    physics->DeleteBox(gone, false);
    game->RunTrainHits();
    EXPECT_EQ(litter->IsActive(), 1);
    EXPECT_EQ(Tamber::g_Report.Score, 2 * 750);
    EXPECT_TRUE(Crashed());
    EXPECT_TRUE(game->m_TrainHitRecords.empty());

    StartCase(kLevel);
    Tamber::g_SuppressScoring = 1;
    game->m_ResultsShown = true;
    // Address 0 stands for a contact without a body. Suppressed scoring and shown results together
    // protect the run; with the results hidden, the same call crashes it.
    game->OnTrainHitObject(0);
    EXPECT_FALSE(Crashed());
    game->m_ResultsShown = false;
    game->OnTrainHitObject(0);
    EXPECT_TRUE(Crashed());
    // One past the request, so a handler that still acted would set the state back to
    // kTrainCrashRequested and the check would see it.
    Train().state = Tamber::kTrainCrashRequested + 1;
    game->OnTrainHitObject(0);
    EXPECT_EQ(Train().state, Tamber::kTrainCrashRequested + 1) << "a crashed train takes no further hits";
}

// On the real simulation: the first car pushed into a static park box
// crashes the train; pushed into a cannon part where the cannon is the
// level's landmark it breaks it and rides on.
TEST_F(TrainHitsTest, ACarDrivenIntoAParkBoxCrashesAndIntoALandmarkBreaksIt) {
    Tamber::Physics::tbIPhysicsManager* physics = Tamber::Physics::tbIPhysicsManager::GetInstance();
    // The steps below have to detect real contacts, so the simulation must be running.
    physics->SetPaused(false);
    game->m_TrainHitRecords.clear();
    Tamber::Physics::tbIPhysicsBox* car = Train().parts.front()->box;
    const pm::Vec3 clear{900.0f, 900.0f, 900.0f};
    const pm::Vec3 target{900.0f, 900.0f, 960.0f};

    struct Case {
        const char* what;
        const wchar_t* body;
        const wchar_t* owner;
        bool crashes;
        int score;
    };
    const Case cases[] = {
        {"a static park box", L"Park Box PhysicsBox 0 0", L"Park Box", true, 0},
        {"the cannon", L"cannonboxcollision01 #195 PhysicsBox 0 0", L"cannonboxcollision01 #195", false,
         2 * 2 * 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase(kLevel);
        Tamber::tbInstance* owner = MakeOwner(c.owner);
        Tamber::Physics::tbIPhysicsBox* body = MakeBody(c.body, owner, false, target);
        // Driven towards the box a foot a step, each step followed by the
        // game's handling of what the step recorded.
        for (int step = 0; step <= 60 && Train().state == Tamber::kTrainRiding; ++step) {
            car->SetPosition({clear.x, clear.y, clear.z + static_cast<float>(step)});
            physics->Update(0);
            game->RunTrainHits();
        }
        EXPECT_EQ(Crashed(), c.crashes);
        EXPECT_EQ(Tamber::g_Report.Score, c.score);
        EXPECT_EQ(owner->GetEnabled(), c.crashes ? 1 : 0);
        // Both cases put their body at the same target, so the static box must be out of the way
        // or the cannon case would crash into it.
        body->SetEnabled(0);
    }
}

}  // namespace
