#include <benchmark/benchmark.h>

#include <string>

#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"

namespace {

using Tamber::tbGame;

// The right turn whose four make a circle, so that a long track stays inside the park.
constexpr int kTurnRight = 79;

// The train's share of a frame riding a track of range(0) pieces: the ride's
// step (speed rules, the follower placing 53 parts, the boxes pulled onto
// them, the look-ahead over the track) and the glider's. On the two opening
// pieces the train soon runs off the end and flies, growing the track.
void BM_TrainFrame(benchmark::State& state) {
    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    while (static_cast<int>(game->m_TrackPieceList.size()) < state.range(0)) {
        game->AddTrackPiece(L"Laid " + std::to_wstring(game->m_TrackPieceList.size()), kTurnRight, 0, false,
                            nullptr, false);
    }
    game->HandOverTrackSplines();
    game->m_IntroPagesUp = false;
    game->m_OpeningCameraRunning = false;
    game->m_FirstOpening = false;
    Tamber::tbTrain& train = *game->m_TrainList.front();
    for (auto _ : state) {
        game->UpdateGlider();
        game->UpdateFlow();
        if (train.state >= Tamber::kTrainCrashRequested) {
            state.PauseTiming();
            game->ResetTrainState();
            state.ResumeTiming();
        }
    }
    // Seconds per step over the 1/30 s of a frame.
    state.counters["frame share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 30.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrainFrame)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
