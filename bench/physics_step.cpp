// One physics manager update with 50 dynamic boxes (collision callbacks
// set) falling onto a 10,000-triangle mesh floor, against the same collide
// pass and quick step called straight on ODE in the same process. Each
// iteration drops the boxes afresh and runs 40 steps, so both sides do the
// same work from impact to rest.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EventManager/Delegate.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/PhysicsManagerPlatform.h"
#include "engine/testing/TestManagers.h"
#include "platform/math/Matrix.h"
#include "platform/physics_testing/RawOdeBaseline.h"

namespace {

using platform::math::Vec3;

constexpr int kBoxes = 50;
constexpr int kStepsPerDrop = 40;
// 50 x 100 cells of two triangles: 10,000 triangles.
constexpr int kCellsAcross = 50;
constexpr int kCellsAlong = 100;
// Half the cell counts, used to centre the floor on the origin: it spans -25 to 25 across and -50
// to 50 along.
constexpr int kHalfAcross = kCellsAcross / 2;
constexpr int kHalfAlong = kCellsAlong / 2;
constexpr int kBoxesPerRow = 10;

struct Floor {
    // In the simulation's axis order (x, z, y), as an element's vertex copy.
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
};

// Gives 101 * 51 = 5,151 vertices of three floats and 5,000 * 6 = 30,000 indices. Neighbouring
// cells share their corner vertices.
Floor MakeFloor() {
    Floor floor;
    for (int row = 0; row <= kCellsAlong; ++row) {
        for (int column = 0; column <= kCellsAcross; ++column) {
            floor.vertices.insert(floor.vertices.end(), {static_cast<float>(column - kHalfAcross),
                                                         static_cast<float>(row - kHalfAlong), 0.0f});
        }
    }
    // A row has one more vertex than it has cells, hence the stride of 51: at(1, 0) is 51,
    // directly after at(0, 50).
    const auto at = [](int row, int column) {
        return static_cast<std::uint32_t>(row * (kCellsAcross + 1) + column);
    };
    for (int row = 0; row < kCellsAlong; ++row) {
        for (int column = 0; column < kCellsAcross; ++column) {
            // The two triangles share the diagonal from (row, column + 1) to (row + 1, column) and
            // wind the same way, so the whole floor faces one side, up along the third axis.
            floor.indices.insert(floor.indices.end(),
                                 {at(row, column), at(row, column + 1), at(row + 1, column),
                                  at(row, column + 1), at(row + 1, column + 1), at(row + 1, column)});
        }
    }
    return floor;
}

// Ten by five, two apart, 1.5 above the floor.
Vec3 DropPoint(int index) {
    // Box 37 is column 7, row 3, and lands at x = 14 - 9 = 5, z = 6 - 4 = 2. The grid spans -9 to
    // 9 by -4 to 4, well inside the floor. Height is the second component here, but the third in
    // the floor's vertices.
    const int column = index % kBoxesPerRow;
    const int row = index / kBoxesPerRow;
    return {static_cast<float>(2 * column - 9), 1.5f, static_cast<float>(2 * row - 4)};
}

class ContactCounter {
public:
    int OnContact(std::uintptr_t) {
        ++contacts;
        return 1;
    }
    std::int64_t contacts = 0;
};

void ManagerUpdate(benchmark::State& state) {
    Tamber::Testing::tbTestManagers managers;
    // The null device and window are enough here, as nothing is drawn.
    Tamber::TamberInitDirectX(nullptr, nullptr, 800, 600, 0);
    auto* physics =
        managers.Create<Tamber::Physics::tbPhysicsManager, Tamber::Physics::tbPhysicsManagerPlatform>();
    physics->Initialize();
    const Floor floor = MakeFloor();
    // CreateMesh is given 16-bit indices. The largest index is 5,150, so the narrowing loses
    // nothing; a floor of more than 65,536 vertices would wrap.
    const std::vector<std::uint16_t> indices(floor.indices.begin(), floor.indices.end());
    physics->CreateMesh(L"floor", floor.vertices.data(), static_cast<int>(floor.vertices.size() / 3),
                        indices.data(), static_cast<int>(indices.size()), 0.0f, false, nullptr, false,
                        nullptr);
    // The boxes' callbacks hold this object's address, so it has to live until the physics manager
    // has shut down.
    ContactCounter counter;
    std::vector<Tamber::Physics::tbIPhysicsBox*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        boxes.push_back(physics->CreateBox(L"box " + std::to_wstring(i), {1.0f, 1.0f, 1.0f}, 1.0f, true,
                                           nullptr, false, nullptr));
        boxes.back()->SetCollisionCallback(Tamber::MakeDelegate(&counter, &ContactCounter::OnContact));
    }
    for (auto _ : state) {
        // Clears whatever the previous drop left behind, so that iterations start alike. Waking
        // the boxes matters because one that came to rest may have been put to sleep. This placing
        // is inside the timed loop, as it is in RawOdeStep.
        for (int i = 0; i < kBoxes; ++i) {
            boxes[static_cast<std::size_t>(i)]->SetPosition(DropPoint(i));
            boxes[static_cast<std::size_t>(i)]->SetLinearVelocity({});
            boxes[static_cast<std::size_t>(i)]->SetAngularVelocity({});
            boxes[static_cast<std::size_t>(i)]->SetRotation(platform::math::Identity());
            boxes[static_cast<std::size_t>(i)]->SetAsleep(false);
        }
        for (int step = 0; step < kStepsPerDrop; ++step) {
            physics->Update(0);
        }
    }
    // Without a contact the loop would have timed free fall only, so the result is rejected.
    if (counter.contacts == 0) {
        state.SkipWithError("the boxes never touched the floor");
    }
    // An item is one step, not one drop: the time per iteration covers 40 steps, while the item
    // rate is in steps per second.
    state.SetItemsProcessed(state.iterations() * kStepsPerDrop);
    physics->Shutdown();
    Tamber::Tamber::GetInstance()->Shutdown();
}

void RawOdeStep(benchmark::State& state) {
    const Floor floor = MakeFloor();
    // Takes the same floor, with its 32-bit indices as they are, and the same number of boxes; the
    // drop points below are shared with ManagerUpdate too.
    platform::physics::testing::RawOdeBaseline world(floor.vertices, floor.indices, kBoxes);
    for (auto _ : state) {
        for (int i = 0; i < kBoxes; ++i) {
            world.Place(i, DropPoint(i));
        }
        for (int step = 0; step < kStepsPerDrop; ++step) {
            world.Step();
        }
    }
    if (world.ContactCount() == 0) {
        state.SkipWithError("the boxes never touched the floor");
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerDrop);
}

BENCHMARK(ManagerUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(RawOdeStep)->Unit(benchmark::kMillisecond);

}  // namespace
