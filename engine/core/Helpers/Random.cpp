/*
 * Produces repeatable pseudo-random numbers from a single unlocked state that wraps at 32 bits.
 */
#include "engine/core/Helpers/Random.h"

namespace Tamber {
namespace {

std::uint32_t g_randState = 1;

}  // namespace

int Rand() {
    g_randState = g_randState * 214013u + 2531011u;
    // From seed 1 the first state is 2745024, which gives 41.
    return static_cast<int>((g_randState >> 16) & 0x7FFFu);
}

void SeedRand(std::uint32_t seed) {
    g_randState = seed;
}

}  // namespace Tamber
