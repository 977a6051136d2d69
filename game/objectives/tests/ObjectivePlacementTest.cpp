#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/core/tests/GameSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Vector.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
namespace pm = platform::math;

constexpr const wchar_t* kWhite = L"Objective Placement White";
constexpr int kSlot = 5;

// A Campaign game on the flat stand-in world, with the meshes of markers,
// gems, crates and the help arrow, and level 5 replaced by the test's own.
class ObjectivePlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        Tamber::Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
            kWhite, L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0, nullptr);
        for (const wchar_t* name :
             {L"DestructibleObjective", L"TokenGem", L"TokenGemGlow", L"Crate", L"ArrowObjective"}) {
            Tamber::tbIMeshManager::GetInstance()->CreateStaticMeshFromFiles(name, {L"Models\\BoxUnit.stm"},
                                                                             kWhite, nullptr, 0, nullptr);
        }
    }
    void TearDown() override { Tamber::g_LevelIndex = 1; }

    // Level 5 made of `objectives` and `places`, played from now on.
    void Level(const std::vector<tbGame::tbObjective*>& objectives, const std::vector<pm::Vec3>& places,
               bool random = false) {
        std::vector<std::unique_ptr<tbPlacement>> placements;
        placements.reserve(places.size());
        for (const pm::Vec3& place : places) {
            placements.push_back(
                std::make_unique<tbPlacement>(place, pm::Vec3{}, pm::Vec3{1.0f, 1.0f, 1.0f}));
        }
        std::vector<std::unique_ptr<tbGame::tbObjective>> owned;
        owned.reserve(objectives.size());
        for (tbGame::tbObjective* objective : objectives) {
            owned.emplace_back(objective);
        }
        game->m_ObjectiveGroupList.at(kSlot) = std::make_unique<tbGame::tbObjectiveGroup>(
            std::move(placements), std::move(owned), 0, 0, random ? 1 : 0, 0, 70, 90, 100, 200, 300);
        Tamber::g_LevelIndex = kSlot;
    }
    tbGame::tbObjective* Marker() { return game->BuildArrowObjectives(L"Marker", false, 11); }
    // Where a marker objective's arrow stands; none while it is unplaced.
    static const Tamber::tbInstance* ArrowOf(const tbGame::tbObjective& objective) {
        const auto* arrow = dynamic_cast<const tbGame::tbArrow*>(objective.instances.front());
        return arrow->arrowInstances.empty() ? nullptr : arrow->arrowInstances.front();
    }
    static std::vector<pm::Vec3> Places(int count) {
        std::vector<pm::Vec3> places;
        places.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            places.push_back({-200.0f + 30.0f * static_cast<float>(i), 100.0f, -150.0f});
        }
        return places;
    }

    Tamber::Testing::tbGameSession session;
    tbGame* game = nullptr;
};

void ExpectAt(const Tamber::tbInstance* instance, const pm::Vec3& at, const std::string& what) {
    ASSERT_NE(instance, nullptr) << what;
    EXPECT_EQ(instance->GetPosition().x, at.x) << what;
    EXPECT_EQ(instance->GetPosition().y, at.y) << what;
    EXPECT_EQ(instance->GetPosition().z, at.z) << what;
}

// At the level's start the objectives take the placements in table order;
// a hidden objective takes none, so the ones after it move up by one, and
// an objective left without a placement is not placed.
TEST_F(ObjectivePlacementTest, AtTheStartObjectiveKTakesPlacementKAndAHiddenOneTakesNone) {
    std::vector<tbGame::tbObjective*> markers;
    markers.reserve(5);
    for (int i = 0; i < 5; ++i) {
        markers.push_back(Marker());
    }
    markers[1]->hidden = 1;
    const std::vector<pm::Vec3> places = Places(3);
    Level(markers, places, true);
    ASSERT_TRUE(game->m_IntroPagesUp) << "the start is pending: the random flag is not read";
    game->ResetObjectives(0);
    ExpectAt(ArrowOf(*markers[0]), places[0], "objective 0");
    EXPECT_EQ(ArrowOf(*markers[1]), nullptr) << "the hidden objective is not placed";
    ExpectAt(ArrowOf(*markers[2]), places[1], "objective 2");
    ExpectAt(ArrowOf(*markers[3]), places[2], "objective 3");
    EXPECT_EQ(ArrowOf(*markers[4]), nullptr) << "the placements ran out";
}

// With the random flag and no start pending, each seed of the generator
// lays the objectives on a permutation of the placements, no two sharing
// one; two seeds give two layouts.
TEST_F(ObjectivePlacementTest, ARandomLayoutIsAPermutationOfThePlacements) {
    std::vector<tbGame::tbObjective*> markers;
    markers.reserve(6);
    for (int i = 0; i < 6; ++i) {
        markers.push_back(Marker());
    }
    const std::vector<pm::Vec3> places = Places(6);
    Level(markers, places, true);
    game->m_IntroPagesUp = false;
    const auto layout = [&](std::uint32_t seed) {
        Tamber::SeedRand(seed);
        game->ResetObjectives(0);
        std::vector<int> taken;
        taken.reserve(markers.size());
        for (const tbGame::tbObjective* marker : markers) {
            const Tamber::tbInstance* arrow = ArrowOf(*marker);
            EXPECT_NE(arrow, nullptr);
            const float x = arrow != nullptr ? arrow->GetPosition().x : 0.0f;
            taken.push_back(static_cast<int>(std::lround((x + 200.0f) / 30.0f)));
        }
        return taken;
    };
    const std::vector<int> first = layout(1);
    const std::vector<int> second = layout(77);
    for (const std::vector<int>* taken : {&first, &second}) {
        std::vector<int> sorted = *taken;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(layout(1), first) << "the same seed lays the same layout";
}

// A section after a station entrance in the same level is drawn tinted as
// one behind the station; the station itself and a section before it are
// not, and every reset decides afresh.
TEST_F(ObjectivePlacementTest, ASectionAfterAStationEntranceIsTintedButNotTheStation) {
    tbGame::tbObjective* before = game->BuildTrackObjective(false, L"Loop", 13, 0, 0);
    tbGame::tbObjective* station = game->BuildTrackObjective(false, L"StationEntrance", 60, 0, 0);
    tbGame::tbObjective* after = game->BuildTrackObjective(false, L"Loop", 13, 0, 0);
    Level({before, station, after}, Places(3));
    game->ResetObjectives(0);
    const auto recolour = [](const tbGame::tbObjective* objective) {
        return dynamic_cast<const tbGame::tbTrack*>(objective->instances.front())->recolour;
    };
    EXPECT_EQ(recolour(before), 0);
    EXPECT_EQ(recolour(station), 0);
    EXPECT_EQ(recolour(after), 1);
    EXPECT_EQ(game->m_ObjectiveGroupList.at(kSlot)->stationSeen, 1);
    game->ResetObjectives(0);
    EXPECT_EQ(recolour(before), 0);
    EXPECT_EQ(recolour(after), 1);
}

// Two gem rows of one formation in slot 3 and two in slot 5 share two
// tokens; a third in slot 5 makes a third, and a row of another formation
// never takes one of them.
TEST_F(ObjectivePlacementTest, GemRowsOfOneFormationArePooledOverSlots) {
    std::vector<std::unique_ptr<tbGame::tbObjective>> rows;
    const auto row = [&](std::vector<tbGame::tbObjective*>& slot, int formation) {
        tbGame::tbObjective* objective = game->BuildTokenObjectives(L"Gem", false, slot, formation, 3);
        slot.push_back(objective);
        rows.emplace_back(objective);
        return objective->instances.front();
    };
    const std::size_t made = game->m_ObjectiveInstanceList.size();
    std::vector<tbGame::tbObjective*> slot3;
    std::vector<tbGame::tbObjective*> slot5;
    tbGame::tbObjectiveInstance* first = row(slot3, 7);
    tbGame::tbObjectiveInstance* second = row(slot3, 7);
    EXPECT_NE(first, second);
    EXPECT_EQ(row(slot5, 7), first);
    EXPECT_EQ(row(slot5, 7), second);
    EXPECT_EQ(game->m_ObjectiveInstanceList.size(), made + 2);
    tbGame::tbObjectiveInstance* third = row(slot5, 7);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    std::vector<tbGame::tbObjective*> other;
    tbGame::tbObjectiveInstance* loop = row(other, 2);
    EXPECT_NE(loop, first);
    EXPECT_EQ(game->m_ObjectiveInstanceList.size(), made + 4);
    EXPECT_EQ(rows.front()->name, L"TokenGem");
    EXPECT_EQ(rows.front()->rowName, L"Gem");
}

// The help arrow passes over objectives it cannot point at: it stands at
// the gem formation's placement, then 30 above the start of the section
// once the gems are collected, and goes out after the last objective.
TEST_F(ObjectivePlacementTest, TheHelpArrowScansToTheNextObjectiveItCanPointAt) {
    game->m_HelpArrow.reset(game->BuildArrowObjectives(L"HelpArrow", false, 11));
    auto* help = dynamic_cast<tbGame::tbArrow*>(game->m_HelpArrow->instances.front());
    help->placement = tbPlacement({0.0f, 100.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f});
    game->UpdateArrowObjective(*help, game->m_QuadTree);
    tbGame::tbObjective* crates = game->BuildGenericObjectives(L"Crate", false, 1, 3, 0);
    std::vector<tbGame::tbObjective*> none;
    tbGame::tbObjective* gems = game->BuildTokenObjectives(L"Gem", false, none, 0, 3);
    tbGame::tbObjective* section = game->BuildTrackObjective(false, L"Loop", 13, 0, 0);
    const std::vector<pm::Vec3> places = Places(3);
    Level({crates, gems, section}, places);
    game->ResetObjectives(0);
    game->m_LinkTarget = -1;
    game->UpdateGuidance();
    EXPECT_EQ(game->m_LinkTarget, 1);
    ASSERT_FALSE(help->arrowInstances.empty());
    ExpectAt(help->arrowInstances.front(), places[1], "over the gems");
    EXPECT_EQ(help->arrowInstances.front()->GetEnabled(), 1);
    game->UpdateGuidance();
    EXPECT_EQ(game->m_LinkTarget, 1) << "it stays while its objective is not hit";

    gems->instances.front()->hit = 1;
    game->UpdateGuidance();
    EXPECT_EQ(game->m_LinkTarget, 2);
    const auto* track = dynamic_cast<const tbGame::tbTrack*>(section->instances.front());
    ASSERT_FALSE(track->pieces.empty());
    ExpectAt(help->arrowInstances.front(),
             track->pieces.front()->spline->GetNode(0)->GetPosition() + pm::Vec3{0.0f, 30.0f, 0.0f},
             "over the section's start");

    section->instances.front()->hit = 1;
    game->UpdateGuidance();
    EXPECT_EQ(game->m_LinkTarget, 3);
    EXPECT_EQ(help->arrowInstances.front()->GetEnabled(), 0) << "no objective left";
}

// Two pyramids keep a body of their own for each of their 144 boxes through
// two resets: each reset deletes the previous bodies once (none is left
// under its old name) and names the new ones afresh.
TEST_F(ObjectivePlacementTest, TwoPyramidsAndTwoResetsKeepOneBodyPerBoxAndDeleteEachOnce) {
    tbGame::tbObjective* first = game->BuildGenericObjectives(L"Crate", false, 1, 8, 0);
    tbGame::tbObjective* second = game->BuildGenericObjectives(L"Crate", false, 1, 8, 0);
    Level({first, second}, {{-200.0f, 60.0f, -150.0f}, {100.0f, 60.0f, -150.0f}});
    const auto bodies = [&] {
        std::set<std::wstring> names;
        for (const tbGame::tbObjective* pyramid : {first, second}) {
            const auto* generic = dynamic_cast<const tbGame::tbGeneric*>(pyramid->instances.front());
            EXPECT_EQ(generic->spawnedBoxes.size(), 144u);
            EXPECT_EQ(generic->spawnedInstances.size(), 144u);
            for (const Tamber::Physics::tbIPhysicsBox* box : generic->spawnedBoxes) {
                names.insert(box->GetName());
                EXPECT_EQ(Tamber::Physics::tbIPhysicsManager::GetInstance()->FindBox(box->GetName()), box);
            }
        }
        return names;
    };
    game->ResetObjectives(0);
    const std::set<std::wstring> once = bodies();
    EXPECT_EQ(once.size(), 288u);
    game->ResetObjectives(0);
    const std::set<std::wstring> twice = bodies();
    EXPECT_EQ(twice.size(), 288u);
    for (const std::wstring& name : once) {
        EXPECT_EQ(twice.count(name), 0u);
        EXPECT_EQ(Tamber::Physics::tbIPhysicsManager::GetInstance()->FindBox(name), nullptr);
    }
}

}  // namespace
