#pragma once

#include <cstdint>

namespace Tamber {

// The engine's one random source: a linear congruential generator on an
// unsigned 32-bit state (state * 214013 + 2531011), giving bits 16-30 of the
// new state. Every "random" value in the engine and the game comes from here,
// from one shared state, seeded with 1 until SeedRand is called.
constexpr int kRandMax = 32767;

int Rand();
void SeedRand(std::uint32_t seed);

}  // namespace Tamber
