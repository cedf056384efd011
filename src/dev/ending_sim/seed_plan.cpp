/*
 * Gives each run's streams their starting seeds, derived from the base when there is one and drawn
 * from entropy_ otherwise. Derived seeds do not depend on the order of calls; drawn ones do.
 */
#include "dev/ending_sim/seed_plan.h"

#include <chrono>
#include <random>

namespace cupid::sim {

namespace {

std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

std::uint64_t fresh_entropy() {
  std::random_device device;
  const std::uint64_t hi = device();
  const std::uint64_t lo = device();
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return (hi << 32 ^ lo) ^ static_cast<std::uint64_t>(now);
}

}  // namespace

std::uint64_t SeedPlan::fresh_base() { return fresh_entropy(); }

SeedPlan::SeedPlan(std::optional<std::uint64_t> base)
    : base_(base), entropy_(base ? 0 : fresh_entropy()) {}

std::uint64_t SeedPlan::seed_for(std::uint64_t run_index, SeedStream stream) {
  if (!base_) return entropy_.next_u64();
  // Mixing between the steps keeps inputs apart: with plain XOR, run 1 with stream 2 and run 2
  // with stream 1 would share a seed.
  return mix(mix(mix(*base_) ^ run_index) ^ static_cast<std::uint64_t>(stream));
}

}  // namespace cupid::sim
