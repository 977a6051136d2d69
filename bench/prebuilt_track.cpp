#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/trackimage/TrackImageFile/TrackImageFile.h"

namespace {

using Tamber::tbGame;

constexpr int kPieces = 200;
constexpr int kSupports = 600;
// The right turn whose four make a circle, so that the track stays in the park.
constexpr int kTurnRight = 79;
constexpr int kSteps = 100;

Tamber::tbTrackNode NodeOf(const Tamber::tbISplineNode& node) {
    Tamber::tbTrackNode record;
    record.position = node.GetPosition();
    record.rotation = node.GetNodeRotation();
    record.stepCount = kSteps;
    record.inTangentLength = node.GetInTangentLength();
    record.outTangentLength = node.GetOutTangentLength();
    return record;
}

// Lays kPieces turns after the editor's opening piece and kSupports
// supports along them; with `image`, also writes down what was laid as a
// prebuilt image, every second piece grown.
void LayTrack(tbGame& game, const Tamber::tbTrackImage* cursorFrom, Tamber::tbTrackImage* image) {
    for (int i = 0; i < kPieces; ++i) {
        game.AddTrackPiece(L"Laid " + std::to_wstring(i), kTurnRight, 0, false, nullptr, false);
    }
    for (int b = 0; b < kSupports; ++b) {
        // The cursor walks the track: a support every 20 feet.
        const int spline = 1 + (b * 20) / 60 % kPieces;
        const float distance = static_cast<float>((b * 20) % 60);
        if (cursorFrom != nullptr) {
            const Tamber::tbTrackImageSupport& at = cursorFrom->supports[static_cast<std::size_t>(b)];
            game.m_SupportPlacementFollower->SetSplineIndex(at.followSplineIndex);
            game.m_SupportPlacementFollower->SetDistance(at.followDistance);
        } else {
            game.m_SupportPlacementFollower->SetSplineIndex(spline);
            game.m_SupportPlacementFollower->SetDistance(distance);
        }
        game.m_SupportPlacementFollower->SetSpeed(0.0f);
        game.m_SupportPlacementFollower->Update();
        game.AddSupportPiece(L"Laid Support " + std::to_wstring(b), b % 20, nullptr, nullptr, false);
    }
    if (image == nullptr) {
        return;
    }
    for (std::size_t i = 1; i < game.m_TrackPieceList.size(); ++i) {
        const Tamber::tbTrackPiece& piece = *game.m_TrackPieceList[i];
        Tamber::tbTrackImagePiece& record = image->pieces.emplace_back();
        record.startNode = NodeOf(*piece.spline->GetNode(0));
        record.endNode = NodeOf(*piece.spline->GetNode(1));
        record.presetIndex = i % 2 == 0 ? Tamber::kFreeFormPreset : kTurnRight;
        if (record.presetIndex == Tamber::kFreeFormPreset) {
            for (int k = 0; k < kSteps; ++k) {
                record.steps.push_back(*piece.spline->GetStep(k));
            }
        }
    }
    for (const std::unique_ptr<Tamber::tbSupportPiece>& support : game.m_SupportPieceList) {
        Tamber::tbTrackImageSupport& record = image->supports.emplace_back();
        record.type = support->type;
        record.position = support->markerNormal->GetPosition();
        Tamber::VectorsToAngles(record.rotation, support->markerNormal->GetDirection(),
                                support->markerNormal->GetUp());
        record.up = support->markerNormal->GetUp();
        record.followSplineIndex = support->followSpline->GetSplineIndex();
        record.followDistance = support->followSpline->GetDistance();
        for (const std::unique_ptr<Tamber::Mesh::tbCylinderDesc>& cylinder : support->fitted->cylinders) {
            record.cylinders.push_back(*cylinder);
        }
    }
}

const Tamber::tbTrackImage& Image() {
    static const Tamber::tbTrackImage image = [] {
        Tamber::Testing::tbGameSession session;
        Tamber::tbTrackImage made;
        LayTrack(*session.StartGame(L"Level1", L"Editor"), nullptr, &made);
        return made;
    }();
    return image;
}

// Times `build` on a fresh editor game per iteration; making the game and
// ending it stay off the clock. One untimed build comes first: the process's
// heap grows (page faults on fresh memory) under whichever benchmark runs
// first, which is the process starting, not the work timed.
template <typename Build>
void TimeOnFreshEditor(benchmark::State& state, Build build) {
    {
        Tamber::Testing::tbGameSession warmUp;
        build(*warmUp.StartGame(L"Level1", L"Editor"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Tamber::Testing::tbGameSession>();
        tbGame* game = session->StartGame(L"Level1", L"Editor");
        state.ResumeTiming();
        build(*game);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}

// Loading the image of kPieces pieces (half of them grown) and kSupports
// supports into a fresh editor game.
void BM_LoadTrackImage(benchmark::State& state) {
    const Tamber::tbTrackImage& image = Image();
    TimeOnFreshEditor(state, [&image](tbGame& game) { game.BuildTrackImage(image); });
}
BENCHMARK(BM_LoadTrackImage)->Iterations(3)->Unit(benchmark::kMillisecond);

// Laying the same pieces and supports, each support fitted to the ground.
void BM_LayTrack(benchmark::State& state) {
    const Tamber::tbTrackImage& image = Image();
    TimeOnFreshEditor(state, [&image](tbGame& game) { LayTrack(game, &image, nullptr); });
}
BENCHMARK(BM_LayTrack)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
