/*
 * Measures culling, drawing and picking through a quad tree filled with 10,000 boxed nodes. Each
 * benchmark builds its own level, then drives it by firing events on the level's world; a frame
 * also calls the manager's update and render in between. Besides time, each reports averages per
 * iteration, taken as the difference in the manager's running counters across the loop.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Node/NodeBase.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/testing/TestManagers.h"

namespace {

using platform::math::Box;
using platform::math::Vec3;

// A placed node with a box; its render and pick events count the calls.
class Item : public Tamber::tbNodeBase<Tamber::tbINode> {
public:
    Item(std::wstring name, const Box& box) : tbNodeBase(std::move(name)), m_Box(box) {
        Subscribe(Tamber::Events::kRender | Tamber::Events::kPick, Tamber::MakeDelegate(this, &Item::OnEvent),
                  this);
        // Fired after Subscribe, so that a queued subscription takes effect before the node is
        // used.
        Fire(Tamber::Events::kApplyQueued);
    }
    const Box& GetBoundingBox() const override { return m_Box; }

    // One total for all items and both events; nothing resets it between levels.
    static inline std::int64_t s_Calls = 0;

private:
    int OnEvent(std::uintptr_t) {
        ++s_Calls;
        return 1;
    }
    Box m_Box;
};

// The level's tree (4 levels, 8120 by 8120) holding 10,000 nodes on a 100 by
// 100 grid, one in three spanning a cell border, and a camera in the park.
class Level {
public:
    Level() {
        m_Managers.WithCamera();
        Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
        m_Manager = m_Managers.Create<Tamber::SPT::tbSPTManager>();
        m_Manager->Initialize();
        const float origin[2] = {0.0f, 0.0f};
        m_Tree = m_Manager->CreateQuadTree(L"QuadTree Level 1", 4, 8120, 8120, origin, 0, &m_World);
        m_World.Fire(Tamber::Events::kApplyQueued);
        for (int z = 0; z < 100; ++z) {
            for (int x = 0; x < 100; ++x) {
                // Centres run from -3993 to 3927 in x and -3997 to 3923 in z, so even the widest
                // boxes stay within 4060 of the origin, half the tree's size.
                const float cx = -4000.0f + 80.0f * static_cast<float>(x) + 7.0f;
                const float cz = -4000.0f + 80.0f * static_cast<float>(z) + 3.0f;
                // Every third diagonal gets boxes 90 wide, more than the 80 between centres; the
                // others are 16 wide.
                const float half = (x + z) % 3 == 0 ? 45.0f : 8.0f;
                const Box box{{cx - half, 0.0f, cz - half}, {cx + half, 2.0f * half, cz + half}};
                // Held by pointer because the tree and the item's own delegate keep its address,
                // which must survive the vector growing.
                m_Items.push_back(std::make_unique<Item>(L"Item " + std::to_wstring(m_Items.size()), box));
                m_Tree->InsertNode(m_Items.back().get());
            }
        }
        Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Park Camera", {-1500.0f, 120.0f, -1500.0f}, {0.785398f, 0.1f, 0.0f}, 1.0f, 1400.0f, 1.0471976f,
            4.0f / 3.0f, 0, nullptr);
    }
    // The body runs before any member is destroyed, so the items and the world are still alive
    // while the manager shuts down. Members then go in reverse order, the items first and
    // m_Managers last.
    ~Level() {
        m_Manager->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // One frame: the world arms, the manager culls, the world arms the
    // render, the manager draws.
    void Frame() {
        m_World.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        m_Manager->Update(0);
        m_World.Fire(Tamber::Events::kRender);
        m_Manager->Render(0);
    }

    void Pick(const Vec3& start, const Vec3& end) {
        Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        // The event is fired without the ray, so the ray and filter are put on the root
        // beforehand. Clearing the result keeps an earlier pick's hit from carrying over.
        root->SetPickResult({});
        root->SetPickFilter(Tamber::kPickAnyKind);
        root->SetPickRay(start, end);
        m_World.Fire(Tamber::Events::kPick);
    }

    // The reference shows live totals, so callers copy the fields they want to compare later.
    const Tamber::SPT::tbSPTCounters& Counters() const { return m_Manager->GetCounters(); }

private:
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::SPT::tbSPTManager* m_Manager = nullptr;
    Tamber::tbIQuadTree* m_Tree = nullptr;
    Tamber::tbEventManager m_World;
    std::vector<std::unique_ptr<Item>> m_Items;
};

// Culling the 85 cells and drawing the visible nodes of 10,000, per frame.
void BM_CullAndRender10000Nodes(benchmark::State& state) {
    Level level;
    // One frame runs before the start values are read, which keeps first-frame work out of both
    // the timings and the averages.
    level.Frame();
    const std::int32_t renderedBefore = level.Counters().nodesRendered;
    const std::int32_t examinedBefore = level.Counters().nodesCulled;
    for (auto _ : state) {
        level.Frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["drawn"] = static_cast<double>(level.Counters().nodesRendered - renderedBefore) / frames;
    state.counters["examined"] = static_cast<double>(level.Counters().nodesCulled - examinedBefore) / frames;
}
BENCHMARK(BM_CullAndRender10000Nodes);

// One pick segment 1,400 long across the park among 10,000 nodes.
void BM_PickRay10000Nodes(benchmark::State& state) {
    Level level;
    const std::int32_t testsBefore = level.Counters().rayBoxTests;
    const std::int32_t hitsBefore = level.Counters().nodesCollided;
    for (auto _ : state) {
        // Moving 990 in both x and z gives 1,400 over the ground; the drop of 200 makes the
        // segment about 1,414 long.
        level.Pick({-1500.0f, 200.0f, -1500.0f}, {-510.0f, 0.0f, -510.0f});
    }
    const double rays = static_cast<double>(state.iterations());
    state.counters["box_tests"] = static_cast<double>(level.Counters().rayBoxTests - testsBefore) / rays;
    state.counters["hits"] = static_cast<double>(level.Counters().nodesCollided - hitsBefore) / rays;
}
BENCHMARK(BM_PickRay10000Nodes);

}  // namespace
