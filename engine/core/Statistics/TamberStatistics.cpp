/*
 * Prints the root's memory page from a table of lines. For each entry of kLines, Print asks
 * ValueOf for the number, formats it with the entry's text and draws it at the entry's height. The
 * numbers have two sources: available memory and water mark come from the root, the other four
 * from the process-wide counters behind MemoryPool.
 */
#include "engine/core/Statistics/TamberStatistics.h"

#include <fmt/xchar.h>

#include <array>
#include <string>

#include "engine/core/DebugText/DebugText.h"
#include "engine/core/Root/Tamber.h"

namespace Tamber {
namespace {

// The lines were formatted into 200 wide characters.
constexpr std::size_t kLineCapacity = 199;

enum class PoolValue { Available, WaterMark, Allocated, Freed, Allocations, Frees };

// One printed line: its height, the pool it reads (0 or 1), the value to show and a format with
// one placeholder for it.
struct PageLine {
    int y;
    int pool;
    PoolValue value;
    const wchar_t* format;
};

// Lines are 20 apart, with a gap of 40 between the pools: pool 0 ends at y 200 and pool 1 starts
// at 240. The texts number the pools from 1.
constexpr PageLine kLines[] = {
    {.y = 100, .pool = 0, .value = PoolValue::Available, .format = L"Available Memory 1: {}"},
    {.y = 120, .pool = 0, .value = PoolValue::WaterMark, .format = L"WaterMark Memory 1: {}"},
    {.y = 140, .pool = 0, .value = PoolValue::Allocated, .format = L"Allocated  Memory 1: {}"},
    {.y = 160, .pool = 0, .value = PoolValue::Freed, .format = L"Freed Memory 1: {}"},
    {.y = 180, .pool = 0, .value = PoolValue::Allocations, .format = L"Allocations Total 1: {}"},
    {.y = 200, .pool = 0, .value = PoolValue::Frees, .format = L"Freed Total 1: {}"},
    {.y = 240, .pool = 1, .value = PoolValue::Available, .format = L"Available Memory 2: {}"},
    {.y = 260, .pool = 1, .value = PoolValue::WaterMark, .format = L"WaterMark Memory 2: {}"},
    {.y = 280, .pool = 1, .value = PoolValue::Allocated, .format = L"Allocated  Memory 2: {}"},
    {.y = 300, .pool = 1, .value = PoolValue::Freed, .format = L"Freed Memory 2: {}"},
    {.y = 320, .pool = 1, .value = PoolValue::Allocations, .format = L"Allocations Total 2: {}"},
    {.y = 340, .pool = 1, .value = PoolValue::Frees, .format = L"Freed Total 2: {}"},
};

int ValueOf(const ITamber& root, int pool, PoolValue value) {
    const tbMemoryPoolCounters& counters = MemoryPool(pool);
    switch (value) {
        case PoolValue::Available:
            return pool == 0 ? root.GetAvailableMemory1() : root.GetAvailableMemory2();
        case PoolValue::WaterMark:
            return pool == 0 ? root.GetWaterMarkMemory1() : root.GetWaterMarkMemory2();
        case PoolValue::Allocated:
            return counters.allocated;
        case PoolValue::Freed:
            return counters.freed;
        case PoolValue::Allocations:
            return counters.allocations;
        case PoolValue::Frees:
            return counters.frees;
    }
    return 0;
}

}  // namespace

// Any index other than 0 selects the second pool, so the array is never read out of range. The
// counters are created on the first call, and the reference stays valid until the program ends.
tbMemoryPoolCounters& MemoryPool(int pool) {
    static std::array<tbMemoryPoolCounters, 2> pools;
    return pools[pool == 0 ? 0 : 1];
}

int tbTamberStatistics::Print() {
    const Tamber& root = *Tamber::GetInstance();
    DrawDebugText(L"******************** Tamber Statistics ********************", 50);
    for (const PageLine& line : kLines) {
        // The format comes from a table entry at run time, so fmt::runtime is needed to bypass the
        // compile-time check of the format string.
        std::wstring text = fmt::format(fmt::runtime(line.format), ValueOf(root, line.pool, line.value));
        if (text.size() > kLineCapacity) {
            text.resize(kLineCapacity);
        }
        DrawDebugText(text, line.y);
    }
    return 1;
}

}  // namespace Tamber
