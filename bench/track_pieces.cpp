#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace {

using Tamber::tbGame;

// The straight every opening continues with, and the right turn whose four
// make a circle, so that a long track stays inside the park.
constexpr int kStraight = 1;
constexpr int kTurnRight = 79;

// An editor game (its track starts with one piece) grown to `pieces` pieces
// by circling turns.
tbGame* EditorWithTrack(Tamber::Testing::tbGameSession& session, int pieces) {
    tbGame* game = session.StartGame(L"Level1", L"Editor");
    while (static_cast<int>(game->m_TrackPieceList.size()) < pieces) {
        game->AddTrackPiece(L"Laid " + std::to_wstring(game->m_TrackPieceList.size()), kTurnRight, 0, false,
                            nullptr, false);
    }
    return game;
}

// Laying one straight at the end of a track of range(0) pieces; the piece
// is taken off again outside the timing, so the track keeps its length.
void BM_AddTrackPiece(benchmark::State& state) {
    Tamber::Testing::tbGameSession session;
    tbGame* game = EditorWithTrack(session, static_cast<int>(state.range(0)));
    int laid = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            game->AddTrackPiece(L"Timed " + std::to_wstring(++laid), kStraight, 0, false, nullptr, false));
        state.PauseTiming();
        game->RemoveLastTrackPiece();
        session.Root()->Update();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddTrackPiece)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

// One frame of growth behind a glider circling the park at 1.5 feet a
// frame: a step written, the loft rebuilt that far and the ties distributed
// again, a new piece every hundred frames.
void BM_GrowthFrame(benchmark::State& state) {
    constexpr float kRadius = 300.0f;
    constexpr float kStride = 1.5f;
    Tamber::Testing::tbGameSession session;
    // The riding modes grow track; their limit never refuses a piece.
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    Tamber::tbINode* head = session.Root()->CreateNode(L"Bench Glider");
    float angle = 0.0f;
    auto fly = [&] {
        head->SetPosition({kRadius * std::cos(angle), 100.0f, kRadius * std::sin(angle)});
        head->SetDirection({-std::sin(angle), 0.0f, std::cos(angle)});
    };
    fly();
    head->SetUp({0.0f, 1.0f, 0.0f});
    game->m_GliderNode = head;
    game->m_TrainFlying = true;
    game->m_GrowthStep = 100;
    game->m_LastGrowthPoint = head->GetPosition();
    for (auto _ : state) {
        angle += kStride / kRadius;
        fly();
        game->AppendTrackPiece();
    }
    state.counters["pieces"] = static_cast<double>(game->m_TrackPieceList.size());
}
BENCHMARK(BM_GrowthFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A support under `fraction` of piece `index`, standing on it.
void PlaceSupportOnPiece(tbGame& game, std::size_t index, float fraction, bool clearance) {
    const Tamber::tbISpline& spline = *game.m_TrackPieceList.at(index)->spline;
    const Tamber::tbSplineStep at = spline.Evaluate(fraction);
    Tamber::Vec3 rotation;
    Tamber::VectorsToAngles(rotation, at.forward, at.up);
    const Tamber::tbPlacement placement(at.position, rotation, {1.0f, 1.0f, 1.0f});
    game.m_SupportPlacementFollower->SetSplineIndex(static_cast<int>(index));
    game.AddSupportPiece(L"Bench Support " + std::to_wstring(game.m_SupportPieceList.size()), 0, &placement,
                         nullptr, clearance);
}

// Laying one straight with its three supports (each checked for track and
// blockers under its legs) at the end of a track of range(0) pieces carrying
// range(1) supports; piece and supports are taken off again untimed.
void BM_AddTrackPieceWithSupports(benchmark::State& state) {
    Tamber::Testing::tbGameSession session;
    tbGame* game = EditorWithTrack(session, static_cast<int>(state.range(0)));
    // Spread evenly over the track, as the growth leaves them.
    const std::size_t pieces = game->m_TrackPieceList.size();
    for (std::size_t placed = 0; static_cast<int>(placed) < state.range(1); ++placed) {
        const std::size_t each = (static_cast<std::size_t>(state.range(1)) + pieces - 1) / pieces;
        PlaceSupportOnPiece(*game, placed / each,
                            (static_cast<float>(placed % each) + 0.5f) / static_cast<float>(each), false);
    }
    int laid = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            game->AddTrackPiece(L"Timed " + std::to_wstring(++laid), kStraight, 0, false, nullptr, false));
        for (const float fraction : {0.3f, 0.6f, 0.9f}) {
            PlaceSupportOnPiece(*game, game->m_TrackPieceList.size() - 1, fraction, true);
        }
        state.PauseTiming();
        game->RemoveLastTrackPiece();
        session.Root()->Update();
        state.ResumeTiming();
    }
    state.counters["supports"] = static_cast<double>(game->m_SupportPieceList.size());
}
BENCHMARK(BM_AddTrackPieceWithSupports)->Args({1, 3})->Args({200, 600})->Unit(benchmark::kMillisecond);

}  // namespace
