#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/rides/RideKinds.h"
#include "game/rides/RidePartNames.h"
#include "game/rides/SetPieceKinds.h"

namespace {

using Tamber::tbGame;

// Mesh refers to the material by this name, so the benchmark creates it before BuildPark runs.
constexpr const wchar_t* kMaterial = L"Bench White";

// A scene mesh of `elements` parts with `count` instances, filed in the
// quad tree.
void Mesh(tbGame& game, const std::wstring& name, int count = 1, int elements = 1) {
    // Repeats one box file `elements` times, which gives the mesh the part count that is wanted
    // without the real model. Instances are named after the mesh with a number from 0, such as
    // "FerrisWheel #0", and start at the origin at unit scale.
    const std::vector<std::wstring> parts(static_cast<std::size_t>(elements), L"Models\\BoxUnit.stm");
    Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->CreateStaticMeshFromFiles(
        name, parts, kMaterial, nullptr, 0, nullptr);
    for (int i = 0; i < count; ++i) {
        game.m_QuadTree->InsertNode(
            mesh->CreateInstance(name + L" #" + std::to_wstring(i), {}, {1.0f, 1.0f, 1.0f}, {}, 0));
    }
}

template <std::size_t N>
void Meshes(tbGame& game, const std::array<const wchar_t*, N>& names, int count = 1) {
    for (const wchar_t* name : names) {
        Mesh(game, name, count);
    }
}

// Every set piece and ride of the park in one scene: the rides' parts, the
// ferris wheel with its eight cabin boxes, the biplanes and shuttle, the
// castle, and the day and night sets with their flocks of three and six.
void BuildPark(tbGame& game) {
    Meshes(game, Tamber::kDinoParts);
    Meshes(game, Tamber::kSeamonsterParts);
    Meshes(game, Tamber::kFerrisWheelRideParts);
    Meshes(game, Tamber::kWindmillParts, 2);
    Meshes(game, Tamber::kCarouselParts);
    Meshes(game, Tamber::kCondorParts);
    Mesh(game, L"FerrisWheel", 1, 9);
    // The wheel has nine elements, and the boxes are for elements 1 to 8; element 0 gets none. The
    // names begin with the instance name that Mesh made, "FerrisWheel #0", so the two must stay in
    // step.
    for (int j = 1; j < 9; ++j) {
        Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateBox(
            L"FerrisWheel #0 PhysicsBox 0 " + std::to_wstring(j), {1.0f, 1.0f, 1.0f}, 1.0f, false, nullptr,
            false, nullptr);
    }
    Mesh(game, L"FerrisWheelL");
    Mesh(game, L"FerrisBaseL");
    Mesh(game, L"Biplane", 1, 4);
    Mesh(game, L"BiplaneE", 1, 3);
    for (const wchar_t* name : {L"BiplaneTower2", L"BiplaneGround", L"BiplaneTower", L"SRShuttle", L"SRArm",
                                L"SRGround", L"SRSupport", L"CastleGround", L"CastleCollision"}) {
        Mesh(game, name);
    }
    Meshes(game, Tamber::kCastleTowers, 8);
    Meshes(game, Tamber::kCastleDecorations);
    for (std::size_t e = 0; e < Tamber::kDayParts.size(); ++e) {
        // The test for 14 to 16 has to come first, since those indices also pass e >= 11. Index 10
        // gets one instance, 12 gets three and 15 gets six.
        Mesh(game, Tamber::kDayParts[e], e == 14 || e == 15 || e == 16 ? 6 : e >= 11 ? 3 : 1);
    }
    for (std::size_t e = 0; e < Tamber::kNightParts.size(); ++e) {
        Mesh(game, Tamber::kNightParts[e], e >= 9 ? 3 : 1);
    }
}

// The per-frame updates of every set piece and ride of the park placed at
// once, all started, as the world's update runs them; the counter gives
// their share of a 1/30 s frame.
void BM_RidesFrame(benchmark::State& state) {
    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    Tamber::Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
        kMaterial, L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0, nullptr);
    BuildPark(*game);
    // Owns the set pieces, while `slot` keeps plain pointers to the same objects for the
    // BuildSetPiece calls. Being declared after the session, the pieces are destroyed before the
    // game they were built in.
    std::vector<std::unique_ptr<tbGame::tbObjective>> objectives;
    std::vector<tbGame::tbObjective*> slot;
    for (const wchar_t* row :
         {L"FerrisWheel", L"SpaceShuttle", L"Biplane", L"DayNightDay", L"DayNightNight", L"TropicalCastle",
          L"Dino", L"FerrisWheel2", L"Condor", L"Carousel", L"WM", L"WM", L"Seamonster"}) {
        // Each call is handed the pieces built so far, so the order of the rows decides what
        // `slot` holds: nothing for the first row, twelve pieces for the last.
        tbGame::tbObjective* objective = game->BuildSetPiece(row, 5, slot);
        if (objective == nullptr) {
            state.SkipWithError("a set piece was not built");
            return;
        }
        slot.push_back(objective);
        objectives.emplace_back(objective);
    }
    std::vector<std::function<void()>> updates;
    // The updates take their target as an integer, so the pointers are converted once here. The
    // biplane is given the first train and the other kinds the glider node.
    const auto train = reinterpret_cast<std::uintptr_t>(game->m_TrainList.front().get());
    const auto glider = reinterpret_cast<std::uintptr_t>(game->m_GliderNode);
    float x = 0.0f;
    for (const auto& objective : objectives) {
        for (tbGame::tbObjectiveInstance* instance : objective->instances) {
            const Tamber::tbPlacement at({x, 0.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f});
            // Sets the instances out in a line at x = 0, 300, 600 and so on, so no two share a
            // place.
            x += 300.0f;
            instance->SetHidden(false);
            instance->Reset(game->m_QuadTree, &at);
            // The type is settled here once, which keeps the casts out of the timed loop. The
            // first match wins, and an instance of none of these types adds no update. The
            // closures copy the pointers, because the local names are gone by the time they run.
            if (auto* ride = dynamic_cast<tbGame::tbGenericArray*>(instance)) {
                updates.emplace_back([ride, glider] { ride->Update(glider); });
            } else if (auto* ferris = dynamic_cast<tbGame::tbFerris*>(instance)) {
                updates.emplace_back([ferris, glider] { ferris->Update(glider); });
            } else if (auto* biplane = dynamic_cast<tbGame::tbBiplane*>(instance)) {
                updates.emplace_back([biplane, train] { biplane->Update(train); });
            } else if (auto* shuttle = dynamic_cast<tbGame::tbSpaceShuttle*>(instance)) {
                updates.emplace_back([shuttle, glider] { shuttle->Update(glider); });
            } else if (auto* set = dynamic_cast<tbGame::tbDayNightDay*>(instance)) {
                updates.emplace_back([set, glider] { set->Update(glider); });
            }
        }
    }
    // Set after the resets and before the first timed update, so the loop measures running rides
    // and not idle ones.
    Tamber::g_RideStarted.fill(1);
    for (auto _ : state) {
        for (const std::function<void()>& update : updates) {
            update();
        }
    }
    // Tells how many closures one iteration ran. For the share below, 1,000 iterations in 0.1 s
    // give 33.3 / 0.1 = 333, inverted 0.003: 100 microseconds out of a 33.3 ms frame.
    state.counters["updates"] = static_cast<double>(updates.size());
    // Seconds per frame of updates over the 1/30 s of a frame.
    state.counters["frame share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 30.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RidesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
