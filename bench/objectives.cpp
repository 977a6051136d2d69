#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"
#include "platform/math/Vector.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
namespace pm = platform::math;

constexpr const wchar_t* kMaterial = L"Bench White";

// One frame at the game's fixed rate, in seconds.
constexpr double kFrameSeconds = 1.0 / 30.0;

pm::Vec3 GridPoint(std::size_t i) {
    const std::size_t row = i / 20;
    return {-285.0f + 30.0f * static_cast<float>(i % 20), 120.0f, -210.0f + 30.0f * static_cast<float>(row)};
}

void Mesh(const std::wstring& name) {
    Tamber::tbIMeshManager::GetInstance()->CreateStaticMeshFromFiles(name, {L"Models\\BoxUnit.stm"},
                                                                     kMaterial, nullptr, 0, nullptr);
}

// A Campaign game on the flat stand-in world with the objectives' meshes.
tbGame* StartGame(Tamber::Testing::tbGameSession& session) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    Tamber::Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
        kMaterial, L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0, nullptr);
    for (const wchar_t* name : {L"TokenGem", L"TokenGemGlow", L"TokenTicket", L"TokenTicketGlow",
                                L"DestructibleObjective", L"Crate"}) {
        Mesh(name);
    }
    return game;
}

// Level 1 replaced by `objectives`, each on its own placement of a grid
// 30 feet apart, 20 to a row, within the park's quad tree.
void ReplaceLevelOne(tbGame& game, std::vector<tbGame::tbObjective*> objectives) {
    std::vector<std::unique_ptr<tbPlacement>> placements;
    std::vector<std::unique_ptr<tbGame::tbObjective>> owned;
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        owned.emplace_back(objectives[i]);
        placements.push_back(
            std::make_unique<tbPlacement>(GridPoint(i), pm::Vec3{}, pm::Vec3{1.0f, 1.0f, 1.0f}));
    }
    game.m_ObjectiveGroupList.at(1) = std::make_unique<tbGame::tbObjectiveGroup>(
        std::move(placements), std::move(owned), 0, 0, 0, 0, 70, 90, 100, 200, 300);
}

// A token objective of formation `formation`, the slot's `rows` so far
// counted so that none is pooled with another.
tbGame::tbObjective* Token(tbGame& game, std::vector<tbGame::tbObjective*>& rows, int formation, int kind) {
    tbGame::tbObjective* objective = game.BuildTokenObjectives(L"Gems", false, rows, formation, kind);
    rows.push_back(objective);
    return objective;
}

// One frame of the guidance and of the tokens' own updates over a level of
// 50 formations of ten gems and glows (500 tokens) with the ride train's car
// beside them: the help arrow stays on its target, every token is measured
// against the car and turned.
void BM_GuidanceFrame(benchmark::State& state) {
    Tamber::Testing::tbGameSession session;
    tbGame* game = StartGame(session);
    std::vector<tbGame::tbObjective*> rows;
    for (int i = 0; i < 50; ++i) {
        Token(*game, rows, 1, 3);
    }
    ReplaceLevelOne(*game, rows);
    game->ResetObjectives(0);
    std::vector<tbGame::tbToken*> tokens;
    std::size_t count = 0;
    for (tbGame::tbObjective* objective : rows) {
        auto* token = dynamic_cast<tbGame::tbToken*>(objective->instances.front());
        tokens.push_back(token);
        count += token->tokenInstances.size();
    }
    if (count != 500) {
        state.SkipWithError("the level does not hold 500 tokens");
        return;
    }
    game->m_TrainFlying = false;
    // Among the formations but out of reach of their gems, so that none is
    // collected and the frames stay alike.
    Tamber::tbInstance* car = game->m_TrainList.front()->parts.front()->instance;
    car->SetPosition(GridPoint(24) + pm::Vec3{15.0f, 0.0f, 15.0f});
    for (auto _ : state) {
        game->UpdateGuidance();
        for (tbGame::tbToken* token : tokens) {
            token->Update(0);
        }
    }
    state.counters["tokens"] = static_cast<double>(count);
    state.counters["frame share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GuidanceFrame)->Unit(benchmark::kMicrosecond);

// One restart's ResetObjectives of a level of 300 objectives: 150 token
// formations of ten, 100 destructible markers, 40 rings of ten crates and
// 10 track sections with their supports, all taken down and placed again.
void BM_ResetObjectives(benchmark::State& state) {
    Tamber::Testing::tbGameSession session;
    tbGame* game = StartGame(session);
    std::vector<tbGame::tbObjective*> rows;
    std::vector<tbGame::tbObjective*> level;
    level.reserve(300);
    for (int i = 0; i < 150; ++i) {
        level.push_back(Token(*game, rows, i % 2 == 0 ? 1 : 3, i % 3 == 0 ? 1 : 3));
    }
    for (int i = 0; i < 100; ++i) {
        level.push_back(game->BuildArrowObjectives(L"Marker", false, 11));
    }
    for (int i = 0; i < 40; ++i) {
        level.push_back(game->BuildGenericObjectives(L"Crate", false, 1, 3, 0));
    }
    for (int i = 0; i < 10; ++i) {
        level.push_back(game->BuildTrackObjective(false, L"Loop", 13, 0, 0));
    }
    for (const tbGame::tbObjective* objective : level) {
        if (objective == nullptr) {
            state.SkipWithError("an objective was not built");
            return;
        }
    }
    ReplaceLevelOne(*game, level);
    game->ResetObjectives(0);
    for (auto _ : state) {
        game->ResetObjectives(0);
    }
    state.counters["objectives"] = static_cast<double>(level.size());
    state.counters["frame share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResetObjectives)->Unit(benchmark::kMillisecond);

}  // namespace
