#pragma once
// Seedable random generator of the rules, and the process-wide source for shuffles.
#include <cstdint>
#include <string_view>

namespace cupid {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0) { seed_with(seed); }

  void seed_with(std::uint64_t seed);
  // Uniform integer in [lo, hi]; the bounds may come in either order.
  int randi_range(int lo, int hi);
  // Uniform real in [0, 1).
  double randf();
  std::uint64_t next_u64();

 private:
  std::uint64_t state_[4];
};

// The process-wide source; tests and the simulator seed it for reproducible runs.
Rng& process_rng();

// A stable 64-bit hash of a text (FNV-1a), used to turn texts into seeds.
std::uint64_t hash_text(std::string_view text);

}  // namespace cupid
