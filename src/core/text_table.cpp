/*
 * Looks up wording by TextKey, with three ways to choose an entry from a list key.
 */
#include "core/text_table.h"

namespace cupid {

std::string text(const GameConfig& cfg, const TextKey& key) {
  return cfg.txt(key.path, key.fallback);
}

std::string random_text(const GameConfig& cfg, const TextKey& key, Rng& rng) {
  const Value& list = cfg.txt_list(key.path);
  if (list.empty()) return "";
  return to_text(list[rng.randi_range(0, static_cast<int>(list.size()) - 1)]);
}

// The second modulo handles negative indexes: with three entries, -1 gives (-1 + 3) % 3 = 2, the
// last one.
std::string cycled_text(const GameConfig& cfg, const TextKey& key, int index) {
  const Value& list = cfg.txt_list(key.path);
  if (list.empty()) return std::string(key.fallback);
  const int n = static_cast<int>(list.size());
  return to_text(list[((index % n) + n) % n]);
}

// Out-of-range indexes do not wrap here, unlike in cycled_text.
std::string indexed_text(const GameConfig& cfg, const TextKey& key, int index) {
  const Value& list = cfg.txt_list(key.path);
  if (index < 0 || index >= static_cast<int>(list.size())) return std::string(key.fallback);
  return to_text(list[index]);
}

}  // namespace cupid
