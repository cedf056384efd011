#pragma once
// The content store: the eight packaged JSON files laid over built-in defaults, and content
// packs laid over them, read-only after loading. Balance numbers and texts are looked up by dotted path ("fatigue.soft").
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/content_pack.h"
#include "platform/value.h"

namespace cupid {

// The balance tuning in effect when balance.json does not set a key.
const Value& default_balance();

class GameConfig {
 public:
  // Loads every content file from content_dir (by default the packaged config/), then lays
  // the packs over it in order; a file a pack lacks stays as beneath.
  explicit GameConfig(std::string content_dir, std::vector<ContentPack> packs = {});
  GameConfig();
  // Live events point into the store, so it is never copied.
  GameConfig(const GameConfig&) = delete;
  GameConfig& operator=(const GameConfig&) = delete;

  // The stores, one per file.
  Value balance;     // balance.json
  Value characters;  // characters.json
  Value events;      // events.json
  Value cards;       // cards.json
  Value texts;       // texts.json
  Value endings;     // endings.json
  Value skits;       // ending_skits.json
  Value guide;       // guide_texts.json

  // The indexed event definition, or an empty dictionary.
  const Value& get_event_def(std::string_view id) const;
  // The list `events` of events.json in file order, or an empty list.
  const Value& get_all_event_defs() const;
  // The indexed card definition, or an empty dictionary.
  const Value& get_card_def(std::string_view id) const;

  // A text by dotted path; non-text leaves give their textual form.
  std::string txt(std::string_view path, std::string_view fallback = "") const;
  // A list of texts by dotted path; anything that is not a list gives an empty list.
  const Value& txt_list(std::string_view path) const;

  // A balance value by dotted path, unchanged, or the fallback when the path is missing.
  Value b(std::string_view path, const Value& fallback = Value()) const;
  // A balance integer: a missing path or a stored null gives the fallback; reals truncate.
  int b_int(std::string_view path, int fallback) const;
  // A balance real with the same rules.
  double b_real(std::string_view path, double fallback) const;
  // A balance flag: missing or null gives the fallback.
  bool b_bool(std::string_view path, bool fallback) const;
  // A balance list, or an empty list for anything else.
  const Value& b_array(std::string_view path) const;
  // A top-level balance dictionary, or an empty one.
  const Value& b_dict(std::string_view key) const;

  // Whole reals become integers, everything else stays; keys are untouched.
  static Value _normalize_numbers(Value v);
  static void _normalize_in_place(Value& v);
  // Lays source over target: "_" keys skipped, dictionaries merged, everything else replaced.
  static void _deep_merge(Value& target, const Value& source);

  // Rebuilds the id indexes; call after changing `events` or `cards` by hand (tests).
  void _rebuild_indexes();

  const std::string& content_dir() const { return content_dir_; }
  // The files that exist but could not be used, as "path: why"; the content beneath them (or
  // the built-in default) stands in.
  const std::vector<std::string>& load_problems() const { return load_problems_; }

 private:
  Value _load_json(std::string_view file, const Value& fallback);
  // The file as loaded from content_dir, with every pack that has it laid over it.
  Value _load_layered(const std::string& file, const Value& fallback);
  // The value at a dotted path, or nullptr when it is missing.
  static const Value* find_path(const Value& root, std::string_view path);

  std::string content_dir_;
  std::vector<ContentPack> packs_;
  std::vector<std::string> load_problems_;
  std::unordered_map<std::string, size_t> _event_index;
  std::unordered_map<std::string, size_t> _card_index;
};

}  // namespace cupid
