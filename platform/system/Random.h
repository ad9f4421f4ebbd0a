// The process-wide pseudo-random source. A 32-bit linear congruential generator: the state
// advances as state * 134775813 + 1 (mod 2^32) and a draw below n is the high 32 bits of the
// 64-bit product n * state after the update. One state serves the whole process, used only on
// the UI thread; tools and tests set it with RandSeed to make random results repeatable.
#pragma once

#include <cstdint>

namespace vantor {

// Sets the generator's state.
void RandSeed(uint32_t seed);

// The current state, for tests and tools that want to restore it.
uint32_t RandState();

// Reseeds the generator from the clock.
void Randomize();

// A uniform integer in 0..n-1; 0 for n == 0 (the state still advances, as the formula says).
uint32_t Rand(uint32_t n);

}  // namespace vantor
