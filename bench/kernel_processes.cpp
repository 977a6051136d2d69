/*
 * Measures the root's process creation by type name together with deletion. Each timed iteration
 * fills a table of pointers with 10,000 new processes and then deletes them from that table.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/testing/TestManagers.h"

namespace {

// Creating 10,000 processes by type name (each name checked against the
// list first), then deleting them all.
void CreateAndDeleteTenThousandProcessesByName(benchmark::State& state) {
    Tamber::Testing::tbTestManagers managers;
    Tamber::Tamber* root = Tamber::TamberInitDirectX(nullptr, nullptr, 1280, 720, 0);
    // The descriptions are built before the loop, so formatting the names is not timed.
    std::vector<Tamber::tbDescWorld> descs;
    descs.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        descs.emplace_back(L"World " + std::to_wstring(i));
    }
    std::vector<Tamber::tbIProcess*> made(descs.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < descs.size(); ++i) {
            made[i] = root->CreateProcess(L"tbProcess", descs[i], 0);
        }
        // Deleting inside the timed loop lets the next iteration create "World 0" to "World 9999"
        // again, and makes one item a creation plus a deletion.
        for (Tamber::tbIProcess* process : made) {
            root->DeleteProcess(process, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    root->Shutdown();
}
BENCHMARK(CreateAndDeleteTenThousandProcessesByName)->Unit(benchmark::kMillisecond);

}  // namespace
