/*
 * Measures how long an event bus takes to fire one event at 1,000 subscribed processes. The
 * handlers only add to a counter, so the time is mostly dispatch.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Root/Tamber.h"
#include "engine/testing/TestManagers.h"

namespace {

class Counter : public Tamber::tbProcess {
public:
    int Count(std::uintptr_t argument) {
        total += argument;
        return 1;
    }
    std::uintptr_t total = 0;
};

// Firing one mask over 1,000 active handlers.
void FireOneMaskOverAThousandHandlers(benchmark::State& state) {
    Tamber::Testing::tbTestManagers managers;
    {
        // Declared before the bus, so the bus is destroyed first, while the processes its
        // delegates point to still exist.
        std::vector<std::unique_ptr<Counter>> handlers;
        Tamber::tbEventManager bus;
        for (int i = 0; i < 1000; ++i) {
            handlers.push_back(std::make_unique<Counter>());
            bus.Subscribe(Tamber::Events::kRender,
                          Tamber::MakeDelegate(handlers.back().get(), &Counter::Count), handlers.back().get(),
                          1);
        }
        // Fired once before the loop, so whatever this event sets off stays out of the timing.
        bus.Fire(Tamber::Events::kApplyQueued);
        for (auto _ : state) {
            bus.Fire(Tamber::Events::kRender);
        }
        benchmark::DoNotOptimize(handlers.front()->total);
        // One item is one handler call, 1,000 per Fire.
        state.SetItemsProcessed(state.iterations() * 1000);
    }
    Tamber::Tamber::GetInstance()->Shutdown();
}
BENCHMARK(FireOneMaskOverAThousandHandlers);

}  // namespace
