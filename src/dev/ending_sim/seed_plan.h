#pragma once
// Where the random sources of each run start. With a base seed, every source derives from the
// seed and the run's position in the program, so a whole batch replays byte for byte; without
// one, fresh entropy for every run (the game's clock seed repeats within a millisecond, and
// runs here are shorter than that).
#include <cstdint>
#include <optional>

#include "platform/random.h"

namespace cupid::sim {

enum class SeedStream : std::uint64_t { run = 1, shuffles = 2, simulator = 3 };

class SeedPlan {
 public:
  explicit SeedPlan(std::optional<std::uint64_t> base);

  // A base seed from fresh entropy, for a program that must hand the same plan to workers.
  static std::uint64_t fresh_base();

  bool reproducible() const { return base_.has_value(); }
  // The starting seed of a stream for the run at position run_index (0 for the first).
  std::uint64_t seed_for(std::uint64_t run_index, SeedStream stream);

 private:
  std::optional<std::uint64_t> base_;
  Rng entropy_;
};

}  // namespace cupid::sim
