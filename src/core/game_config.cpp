/*
 * Builds the content store in the constructor and then answers lookups in it. Each file starts
 * from a fallback value, takes the packaged JSON through _deep_merge, then the packs in order
 * through merge_pack_file, and has its numbers normalized. A layer that is missing or unusable is
 * left out, and the result so far stands. The id indexes come last because they record positions
 * in the finished lists. Text and balance lookups mostly go through find_path and differ in how
 * they treat null and wrong types.
 */
#include "core/game_config.h"

#include <cmath>

#include "core/balance_bounds.h"
#include "core/content_file.h"
#include "core/content_merge.h"
#include "core/effect_types.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

// Used as fallbacks, so that a missing file still leaves its expected keys in place as empty
// lists.
Value object_with_empty_lists(std::initializer_list<const char*> keys) {
  Value v = Value::object();
  for (const char* k : keys) v[k] = Value::array();
  return v;
}

Value object_with_empty_dicts(std::initializer_list<const char*> keys) {
  Value v = Value::object();
  for (const char* k : keys) v[k] = Value::object();
  return v;
}

}  // namespace

GameConfig::GameConfig() : GameConfig(default_config_dir()) {}

GameConfig::GameConfig(std::string content_dir, std::vector<ContentPack> packs)
    : content_dir_(std::move(content_dir)), packs_(std::move(packs)) {
  for (const ContentPack& pack : packs_) {
    // Shows the directory in brackets only when it differs from the pack's name.
    devlog::info(fill("使用内容包：%s", {pack.name == pack.dir ? pack.name : pack.name + "（" + pack.dir + "）"}));
  }
  balance = _load_layered("balance.json", default_balance());
  // Runs after layering, so that balance values set by packs pass through it too.
  clamp_balance_counts(balance, join_path(content_dir_, "balance.json"));
  characters = _load_layered("characters.json", Value::object());
  events = _load_layered("events.json", object_with_empty_lists({"events", "random_events"}));
  warn_unknown_effects(events);
  cards = _load_layered("cards.json", object_with_empty_lists({"cards"}));
  texts = _load_layered("texts.json", Value::object());
  endings = _load_layered("endings.json", object_with_empty_lists({"endings"}));
  skits = _load_layered("ending_skits.json", object_with_empty_dicts({"title_cards", "skits"}));
  guide = _load_layered("guide_texts.json", object_with_empty_dicts({"title_cards", "skits"}));
  _rebuild_indexes();
}

// Works on a copy of the fallback. A missing file only warns, while one that exists but cannot be
// used is also entered in load_problems_. In these cases the fallback is returned as it was,
// without normalizing.
Value GameConfig::_load_json(std::string_view file, const Value& fallback) {
  Value result = fallback;
  const std::string path = join_path(content_dir_, file);
  ContentFile loaded = read_content_file(path);
  switch (loaded.state) {
    case ContentFile::State::missing:
      devlog::warning(fill("配置缺失，使用默认值：%s", {path}));
      return result;
    case ContentFile::State::ok:
      break;
    case ContentFile::State::unreadable:
      // Present but unreadable: the default stands without a warning, as for the player.
      load_problems_.push_back(path + ": " + describe(loaded));
      return result;
    default:
      load_problems_.push_back(path + ": " + describe(loaded));
      devlog::warning(fill("配置解析失败，使用默认值：%s", {load_problems_.back()}));
      return result;
  }
  // File values go over the defaults, so keys the file does not mention keep their built-in value.
  _deep_merge(result, loaded.value);
  _normalize_in_place(result);
  return result;
}

Value GameConfig::_load_layered(const std::string& file, const Value& fallback) {
  Value result = _load_json(file, fallback);
  bool layered = false;
  for (const ContentPack& pack : packs_) {
    ContentFile loaded = read_content_file_in(pack.dir, file);
    // A pack need not carry every file, so this is no problem and is not logged.
    if (loaded.state == ContentFile::State::missing) continue;
    if (loaded.state != ContentFile::State::ok) {
      load_problems_.push_back(join_path(pack.dir, file) + ": " + describe(loaded));
      devlog::warning(fill("内容包 %s 的 %s 无法使用，已跳过：%s", {pack.name, file, describe(loaded)}));
      // Drops only this file of this pack; its other files and the later packs still apply.
      continue;
    }
    merge_pack_file(result, loaded.value);
    layered = true;
  }
  // _load_json has already normalized what it merged, so a second pass is needed only when a pack
  // added values.
  if (layered) _normalize_in_place(result);
  return result;
}

// Dictionaries merge key by key, lists are replaced whole. {"a": {"x": 1, "y": 2}} under {"a":
// {"y": 3}} gives x 1 and y 3, but [1, 2] under [3] gives [3].
void GameConfig::_deep_merge(Value& target, const Value& source) {
  if (!target.is_object() || !source.is_object()) return;
  for (auto it = source.begin(); it != source.end(); ++it) {
    const std::string& key = it.key();
    // Checked only for dictionaries being merged; one copied whole below keeps its "_" keys.
    if (!key.empty() && key[0] == '_') continue;
    auto found = target.find(key);
    if (found != target.end() && found->is_object() && it->is_object()) {
      _deep_merge(*found, *it);
    } else {
      // A null replaces the old value too; b_int, b_real and b_bool then return their caller's
      // fallback.
      target[key] = *it;
    }
  }
}

void GameConfig::_normalize_in_place(Value& v) {
  if (v.is_object() || v.is_array()) {
    for (auto& child : v) _normalize_in_place(child);
    return;
  }
  if (!v.is_number_float()) return;
  const double d = v.get<double>();
  // NaN and infinity have no integer form, so they stay as they are.
  if (!std::isfinite(d)) return;
  const double whole = std::round(d);
  // The tolerance grows with the number: 1000.005 is within about 0.01 of 1000 and becomes 1000,
  // while 2.5 stays real. From 50000 up it reaches 0.5, so every real there rounds to an integer,
  // up to the limit below.
  const double tolerance = std::fabs(d) < 1.0 ? 0.00001 : std::fabs(d) * 0.00001;
  // The limit keeps the cast within the range of a 64-bit integer.
  if (std::fabs(d - whole) <= tolerance && std::fabs(whole) < 9.0e18) {
    v = static_cast<std::int64_t>(whole);
  }
}

Value GameConfig::_normalize_numbers(Value v) {
  _normalize_in_place(v);
  return v;
}

// Stores positions, so any insertion or removal in the lists makes the indexes stale. When two
// entries share an id, the later one wins.
void GameConfig::_rebuild_indexes() {
  _event_index.clear();
  _card_index.clear();
  const Value& event_list = list_of(events, "events");
  for (size_t i = 0; i < event_list.size(); ++i) {
    _event_index[text_of(event_list[i], "id")] = i;
  }
  const Value& card_list = list_of(cards, "cards");
  for (size_t i = 0; i < card_list.size(); ++i) {
    _card_index[text_of(card_list[i], "id")] = i;
  }
}

const Value& GameConfig::get_event_def(std::string_view id) const {
  auto it = _event_index.find(std::string(id));
  if (it == _event_index.end()) return empty_object();
  const Value& entry = list_of(events, "events")[it->second];
  // A list entry that is not a dictionary is treated like an unknown id.
  return entry.is_object() ? entry : empty_object();
}

const Value& GameConfig::get_all_event_defs() const { return list_of(events, "events"); }

const Value& GameConfig::get_card_def(std::string_view id) const {
  auto it = _card_index.find(std::string(id));
  if (it == _card_index.end()) return empty_object();
  const Value& entry = list_of(cards, "cards")[it->second];
  return entry.is_object() ? entry : empty_object();
}

// Takes one segment per round: "fatigue.soft" looks up "fatigue", moves start to 8 and then finds
// "soft". Lists cannot be entered, and a key that itself contains a dot cannot be reached.
const Value* GameConfig::find_path(const Value& root, std::string_view path) {
  const Value* current = &root;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    std::string_view segment =
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!current->is_object()) return nullptr;
    auto it = current->find(segment);
    if (it == current->end()) return nullptr;
    current = &*it;
    if (dot == std::string_view::npos) return current;
    start = dot + 1;
  }
}

std::string GameConfig::txt(std::string_view path, std::string_view fallback) const {
  const Value* v = find_path(texts, path);
  // Only a missing path gives the fallback; a stored null goes to to_text.
  if (v == nullptr) return std::string(fallback);
  return to_text(*v);
}

const Value& GameConfig::txt_list(std::string_view path) const {
  const Value* v = find_path(texts, path);
  return v != nullptr && v->is_array() ? *v : empty_array();
}

// Returns a copy, and a stored null comes back as null, unlike in the typed readers below.
Value GameConfig::b(std::string_view path, const Value& fallback) const {
  const Value* v = find_path(balance, path);
  return v == nullptr ? fallback : *v;
}

int GameConfig::b_int(std::string_view path, int fallback) const {
  const Value* v = find_path(balance, path);
  if (v == nullptr || v->is_null()) return fallback;
  return to_int(*v, fallback);
}

double GameConfig::b_real(std::string_view path, double fallback) const {
  const Value* v = find_path(balance, path);
  if (v == nullptr || v->is_null()) return fallback;
  return to_real(*v, fallback);
}

bool GameConfig::b_bool(std::string_view path, bool fallback) const {
  const Value* v = find_path(balance, path);
  if (v == nullptr || v->is_null()) return fallback;
  return to_bool(*v, fallback);
}

const Value& GameConfig::b_array(std::string_view path) const {
  const Value* v = find_path(balance, path);
  return v != nullptr && v->is_array() ? *v : empty_array();
}

// Does not use find_path: the key is passed on whole, so a dotted path is not split.
const Value& GameConfig::b_dict(std::string_view key) const { return dict_of(balance, key); }

}  // namespace cupid
