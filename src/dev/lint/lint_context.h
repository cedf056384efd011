#pragma once
// The content as the checker sees it: each file's own text parsed as written (so problems are
// reported where the designer wrote them), and the store the game would build from them.
#include <map>
#include <memory>
#include <string>

#include "core/content_merge.h"
#include "core/content_pack.h"
#include "core/game_config.h"
#include "dev/lint/findings.h"
#include "platform/value.h"

namespace cupid::lint {

struct LintContext {
  std::string content_dir;
  // The game's own store, loaded exactly as the game loads it.
  std::unique_ptr<GameConfig> config;
  // Each file as written, by file name, with the packs laid over it; an empty object stands
  // in for a missing or broken file.
  std::map<std::string, Value> files;
  // The packs laid over content_dir, and where the parts of each merged file were written.
  std::vector<ContentPack> packs;
  std::map<std::string, ContentOrigins> origins;

  const Value& file(const std::string& name) const;
  int total_days() const;
};

// The eight content files, in the order the game loads them.
inline constexpr const char* CONTENT_FILES[] = {"balance.json", "characters.json", "events.json", "cards.json",
                                                "texts.json",   "endings.json",    "ending_skits.json",
                                                "guide_texts.json"};

// Calls fn(entry, path) for each object entry of the list `key` of a file ("events[3]").
template <class Fn>
void for_each_entry(const Value& file, const char* key, Fn fn) {
  const Value& list = list_of(file, key);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].is_object()) fn(list[i], std::string(key) + "[" + std::to_string(i) + "]");
  }
}

// Calls fn(effect, path) for every effect record of an event: success, by card and failure.
template <class Fn>
void for_each_effect(const Value& def, const std::string& def_path, Fn fn) {
  auto walk = [&](const Value& list, const std::string& path) {
    if (!list.is_array()) return;
    for (size_t i = 0; i < list.size(); ++i) fn(list[i], path + "[" + std::to_string(i) + "]");
  };
  walk(member(def, "success_effects"), def_path + ".success_effects");
  walk(member(def, "failure_effects"), def_path + ".failure_effects");
  const Value& by_card = member(def, "success_effects_by_card");
  if (by_card.is_object()) {
    for (auto it = by_card.begin(); it != by_card.end(); ++it) {
      walk(it.value(), def_path + ".success_effects_by_card." + it.key());
    }
  }
}

// Loads every file and lays the packs over it; a file that is missing or not a JSON object is
// reported (a pack's missing file is not: the packaged one stands).
LintContext load_context(const std::string& content_dir, Findings& out, std::vector<ContentPack> packs = {});

// The findings as the designer fixes them: each at the pack and place its part was written,
// with the id of the entry it is in ("events[60] (m_bookmark).success_texts[1]").
Findings located(const LintContext& ctx, const Findings& found);

}  // namespace cupid::lint
