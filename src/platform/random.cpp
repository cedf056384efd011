/*
 * Generates repeatable pseudo-random numbers: a seed is spread over the four state words, and
 * every draw, whole or real, comes from next_u64, so the order of calls decides the results.
 * process_rng starts from the clock until it is reseeded.
 */
#include "platform/random.h"

#include <chrono>
#include <utility>

namespace cupid {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Rng::seed_with(std::uint64_t seed) {
  // Each call advances seed, so the words differ; even seed 0 cannot give the all-zero state, from
  // which xoshiro would return only zeros.
  for (auto& s : state_) s = splitmix64(seed);
}

// xoshiro256**: fast, small state, and the same sequence on every platform.
std::uint64_t Rng::next_u64() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Rng::randi_range(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  // Widened first, because the full int range has 2^32 values and would overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is a multiple of span; for 1 to 6 the top four 64-bit values are drawn again.
  std::uint64_t r;
  do {
    r = next_u64();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never rounds up to
// 1.
double Rng::randf() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

Rng& process_rng() {
  static Rng rng(static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return rng;
}

std::uint64_t hash_text(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  // Unsigned, or bytes above 0x7F could be sign-extended and change the hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

}  // namespace cupid
