#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/spline/FollowSpline/FollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/testing/TestManagers.h"

namespace {

using Tamber::Vec3;

// A root and an initialised spline manager for the length of one benchmark.
class SplineWorld {
public:
    SplineWorld() {
        Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
        m_Manager = m_Managers.Create<Tamber::tbSplineManager>();
        m_Manager->Initialize();
    }
    ~SplineWorld() {
        m_Manager->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    SplineWorld(const SplineWorld&) = delete;
    SplineWorld& operator=(const SplineWorld&) = delete;

    // A winding, climbing and rolling spline of `nodes` nodes of `steps` steps
    // each, starting at `start`, `index` varying its shape.
    Tamber::tbISpline* MakeWindingSpline(const std::wstring& name, int nodes, int steps, Vec3 start,
                                         int index) {
        Tamber::tbISpline* spline = m_Manager->CreateSpline(name, {}, {}, 0, nullptr);
        for (int i = 0; i < nodes; ++i) {
            const float a = 0.3f * static_cast<float>(i + index);
            const Vec3 position{start.x + 20.0f * std::sin(a), start.y + 3.0f * std::sin(0.5f * a),
                                start.z + 12.0f * static_cast<float>(i)};
            spline->AddNode(std::to_wstring(i), position,
                            {0.4f * std::cos(a), 0.1f * std::sin(a), 0.5f * std::sin(a)}, steps, 5.0f, 5.0f,
                            static_cast<float>(i % 2), static_cast<float>(i % 3 == 0), 0, nullptr);
        }
        return spline;
    }

    Tamber::tbSplineManager* Manager() const { return m_Manager; }

private:
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::tbSplineManager* m_Manager = nullptr;
};

// Every Bezier segment of a 100-node spline (99 segments of 20 steps) with
// its frames, banking, distances and bounds.
void BM_BuildStepsOf100NodeSpline(benchmark::State& state) {
    SplineWorld world;
    Tamber::tbISpline* spline = world.MakeWindingSpline(L"Track", 100, 20, {}, 0);
    for (auto _ : state) {
        spline->ComputeBounds();
        benchmark::DoNotOptimize(spline->GetLength());
    }
    state.SetItemsProcessed(state.iterations() * 99 * 20);
}
BENCHMARK(BM_BuildStepsOf100NodeSpline)->Unit(benchmark::kMicrosecond);

// One frame of a 53-part train: the leader advances at 40 mph and every part
// is placed 2.5 feet behind the one before, over a chain of 30 track pieces
// of 3 nodes each.
void BM_Advance53Followers(benchmark::State& state) {
    SplineWorld world;
    std::vector<Tamber::tbISpline*> chain;
    for (int piece = 0; piece < 30; ++piece) {
        Tamber::tbISpline* spline = world.MakeWindingSpline(
            L"Piece " + std::to_wstring(piece), 3, 20, {0, 0, 24.0f * static_cast<float>(piece)}, 2 * piece);
        spline->ComputeBounds();
        chain.push_back(spline);
    }
    std::vector<std::unique_ptr<Tamber::tbNode>> nodes;
    std::vector<std::unique_ptr<Tamber::tbFollowSplineInstance>> parts;
    std::vector<Tamber::tbFollowSplineInstance*> column;
    for (int i = 0; i < 53; ++i) {
        const Tamber::tbDescNode desc(L"Part " + std::to_wstring(i));
        nodes.push_back(std::make_unique<Tamber::tbNode>(&desc));
        parts.push_back(std::make_unique<Tamber::tbFollowSplineInstance>());
        parts.back()->node = nodes.back().get();
        parts.back()->spacing = i == 0 ? 0.0f : 2.5f;
        parts.back()->offset = {0.0f, 1.0f, 0.0f};
        column.push_back(parts.back().get());
    }
    Tamber::tbIFollowSpline* follow =
        world.Manager()->CreateFollowSpline(L"Train", chain, column, 0, 140.0f, 40.0f, 0, nullptr);
    auto* train = dynamic_cast<Tamber::tbFollowSpline*>(follow);
    for (auto _ : state) {
        train->Advance(1.0f);
        // Ride back and forth over the chain without running off it.
        if (train->GetSplineIndex() >= 27 || train->GetSplineIndex() <= 6) {
            train->SetSpeed(train->GetSplineIndex() >= 27 ? -40.0f : 40.0f);
        }
        benchmark::DoNotOptimize(nodes.back()->GetPosition());
    }
    state.SetItemsProcessed(state.iterations() * 53);
}
BENCHMARK(BM_Advance53Followers)->Unit(benchmark::kMicrosecond);

}  // namespace
