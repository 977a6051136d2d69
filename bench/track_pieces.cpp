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

// The 100-foot straight every opening continues with, and the quarter turns
// of radius 50 to the right and to the left.
constexpr int kStraight = 1;
constexpr int kTurnRight = 79;
constexpr int kTurnLeft = 80;

// How a long track is laid: as players lay theirs, piece beside piece over
// the park (rows of eight straights, each turning back 100 feet beside the
// last), or as one circle of four right turns driven round and round, every
// lap on the same ground as the first, which no player builds but which
// puts the whole track under every support's feet.
enum class tbLayout { Rows, Laps };

int NextPreset(tbLayout layout, int laid) {
    constexpr int kRowStraights = 8;
    constexpr int kRowPieces = kRowStraights + 2;
    if (layout == tbLayout::Laps) {
        return kTurnRight;
    }
    const int inRow = laid % kRowPieces;
    if (inRow < kRowStraights) {
        return kStraight;
    }
    return (laid / kRowPieces) % 2 == 0 ? kTurnRight : kTurnLeft;
}

// An editor game (its track starts with one piece) grown to `pieces` pieces.
tbGame* EditorWithTrack(Tamber::Testing::tbGameSession& session, int pieces, tbLayout layout) {
    tbGame* game = session.StartGame(L"Level1", L"Editor");
    for (int laid = 0; static_cast<int>(game->m_TrackPieceList.size()) < pieces; ++laid) {
        game->AddTrackPiece(L"Laid " + std::to_wstring(game->m_TrackPieceList.size()),
                            NextPreset(layout, laid), 0, false, nullptr, false);
    }
    return game;
}

// Laying one straight at the end of a track of range(0) pieces; the piece
// is taken off again outside the timing, so the track keeps its length.
void BM_AddTrackPiece(benchmark::State& state) {
    Tamber::Testing::tbGameSession session;
    tbGame* game = EditorWithTrack(session, static_cast<int>(state.range(0)), tbLayout::Rows);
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
void AddTrackPieceWithSupports(benchmark::State& state, tbLayout layout) {
    Tamber::Testing::tbGameSession session;
    tbGame* game = EditorWithTrack(session, static_cast<int>(state.range(0)), layout);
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

void BM_AddTrackPieceWithSupports(benchmark::State& state) {
    AddTrackPieceWithSupports(state, tbLayout::Rows);
}
BENCHMARK(BM_AddTrackPieceWithSupports)->Args({1, 3})->Args({200, 600})->Unit(benchmark::kMillisecond);

// The same on the circle laid fifty times over: the dense worst case.
void BM_AddTrackPieceWithSupportsOnLaps(benchmark::State& state) {
    AddTrackPieceWithSupports(state, tbLayout::Laps);
}
BENCHMARK(BM_AddTrackPieceWithSupportsOnLaps)->Args({200, 600})->Unit(benchmark::kMillisecond);

}  // namespace
