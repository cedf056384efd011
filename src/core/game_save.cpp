/*
 * Turns the running game into a JSON save and back, and tells the player when storage fails.
 * save_game builds one tree, splices the log into its text and replaces the file atomically.
 * load_game checks the roster, then rebuilds the state in order of dependency: people and cards
 * before the events that refer to them, exams and the join offer before the popups. Links between
 * objects are stored as ids, uids or days and looked up again on load. Writes of the save,
 * progress and settings files all report through _note_storage.
 */
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/game.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/settings_file.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

// A save is untrusted: its days and counters are kept where the rules' arithmetic on them
// (a deadline after a day, the next sequence number) cannot overflow.
constexpr int DAY_LIMIT = 100000;
constexpr int COUNT_LIMIT = 1000000;
// Negative days are kept, since -1 serves as "no exam" in a stored popup; 250000 comes back as
// 100000.
int day_of(const Value& d, std::string_view key, int fallback) {
  return std::clamp(int_of(d, key, fallback), -DAY_LIMIT, DAY_LIMIT);
}
// Counters have no negative range: -5 comes back as 0.
int count_of(const Value& d, std::string_view key, int fallback) {
  return std::clamp(int_of(d, key, fallback), 0, COUNT_LIMIT);
}

// An unset value is written as null, so "not decided yet" stays distinct from false.
Value optional_bool(const std::optional<bool>& v) { return v.has_value() ? Value(*v) : Value(); }

// Only a real JSON boolean counts; null, a number or a text reads as unset.
std::optional<bool> read_optional_bool(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  return std::nullopt;
}

Value exam_to_dict(const ExamRecord& e) {
  return Value{{"announce_day", e.announce_day}, {"exam_day", e.exam_day}, {"a_id", e.a_id},
               {"b_id", e.b_id}, {"snapshot", e.snapshot}, {"passed", optional_bool(e.passed)},
               {"offered", e.offered}, {"accepted", optional_bool(e.accepted)},
               {"comment", e.comment}, {"anomaly", e.anomaly}};
}

ExamPtr exam_from_dict(const Value& d) {
  auto e = std::make_shared<ExamRecord>();
  e->announce_day = day_of(d, "announce_day", 0);
  e->exam_day = day_of(d, "exam_day", 0);
  e->a_id = text_of(d, "a_id");
  e->b_id = text_of(d, "b_id");
  e->snapshot = text_of(d, "snapshot");
  e->passed = read_optional_bool(member(d, "passed"));
  e->offered = bool_of(d, "offered");
  e->accepted = read_optional_bool(member(d, "accepted"));
  e->comment = text_of(d, "comment");
  e->anomaly = text_of(d, "anomaly");
  return e;
}

// JSON keys are text, so slot 2 is stored under "2"; locks_from_dict turns it back.
Value locks_to_dict(const std::map<int, std::string>& locks) {
  Value out = Value::object();
  for (const auto& [slot, value] : locks) out[std::to_string(slot)] = value;
  return out;
}

std::map<int, std::string> locks_from_dict(const Value& d) {
  std::map<int, std::string> locks;
  if (!d.is_object()) return locks;
  for (auto it = d.begin(); it != d.end(); ++it) {
    // The key must be the exact text of its number: "02" may read as 2 but does not match "2" and
    // is dropped, so two spellings cannot compete for one slot. The fallback -1 fails the first
    // test.
    const int slot = to_int(Value(it.key()), -1);
    if (slot >= 0 && std::to_string(slot) == it.key()) locks[slot] = to_text(*it);
  }
  return locks;
}

// A tag's place from a save: two finite numbers of a plausible size, else none (the map
// places the tag anew).
std::optional<std::pair<double, double>> tag_spot_of(const Value& at) {
  constexpr double FARTHEST = 100000;
  if (at.size() != 2 || !at[0].is_number() || !at[1].is_number()) return std::nullopt;
  const double x = to_real(at[0]), y = to_real(at[1]);
  // Written as a negated "within range" test because NaN fails every comparison and so is turned
  // away here too.
  if (!(std::abs(x) <= FARTHEST && std::abs(y) <= FARTHEST)) return std::nullopt;
  return std::pair{x, y};
}

// The object members of a dictionary that hold objects (malformed entries are dropped).
template <typename Fn>
void for_each_member(const Value& d, Fn fn) {
  // Anything but an object gives no calls. Each member is passed on whatever its value, so the
  // callback has to test the type itself.
  if (!d.is_object()) return;
  for (auto it = d.begin(); it != d.end(); ++it) fn(it.key(), *it);
}

// What the player reads when a file of theirs cannot be written: the cause in plain words
// and the place, so they can make room or fix the directory.
// The log, one entry a line, put in place of the save's "log": null. Dumped straight from
// the run's own entries: copying them into the save's tree first cost more than the writing.
void splice_log(std::string& text, const std::vector<Value>& log) {
  // This text depends on save_game dumping with one tab per level. Nested keys sit behind at least
  // two tabs and line breaks inside strings are escaped, so only the top-level "log" can match.
  // Change the indentation there and here together.
  static constexpr std::string_view PLACEHOLDER = "\n\t\"log\": null";
  const size_t at = text.find(PLACEHOLDER);
  if (at == std::string::npos) return;
  std::string entries = "\n\t\"log\": [";
  for (size_t i = 0; i < log.size(); ++i) {
    entries += i == 0 ? "\n\t\t" : ",\n\t\t";
    // Strict mode throws on invalid UTF-8; save_game catches that and keeps the old file.
    entries += log[i].dump(-1, ' ', false, Value::error_handler_t::strict);
  }
  entries += log.empty() ? "]" : "\n\t]";
  text.replace(at, PLACEHOLDER.size(), entries);
}

// Picks the notice by errno. A full disk, an exhausted quota and a file size limit share one
// message. Only EISDIR names the file's own path, since there the folder in its place is the
// obstacle; the others name the directory.
std::string storage_notice(int error, const std::string& dir, const std::string& path) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return fill("无法保存进度：磁盘空间不足\n%s", {dir});
    case ENOTDIR:
      return fill("无法保存进度：存档目录被同名文件占用\n%s", {dir});
    case EISDIR:
      return fill("无法保存进度：存档位置被同名文件夹占用\n%s", {path});
    default:
      return fill("无法保存进度：存档目录不可写\n%s", {dir});
  }
}

}  // namespace

// Keeps the set of paths whose last write failed. If the save fails, the player is told; if the
// progress file then fails too, it is only logged. The notice goes away when the last failing path
// has succeeded.
void Game::_note_storage(bool ok, const std::string& path, int error) {
  if (ok) {
    _failing_writes.erase(path);
    if (_failing_writes.empty()) _storage_notice.clear();
    return;
  }
  // Told once while any file keeps failing; each save moment tries again.
  const bool first = _failing_writes.empty();
  // A path already in the set is neither logged nor announced again.
  if (!_failing_writes.insert(path).second) return;
  devlog::warning(fill("无法写入 %s（%s）", {path, std::strerror(error)}));
  if (!first) return;
  _storage_notice = storage_notice(error, user_data_dir_, path);
  storage_failed.emit();
}

// Writes again what an earlier attempt could not store, or what was only marked in memory:
// mark_skit_seen and mark_skip_confirmed set the flag and leave the writing to this call.
void Game::_retry_unsaved() {
  if (_progress_unsaved) _save_progress();
  if (_meta_unsaved) mark_gameinfo_seen();
  save_moment.emit();
}

std::string Game::save_path() const { return join_path(user_data_dir_, SAVE_PATH); }
std::string Game::meta_path() const { return join_path(user_data_dir_, META_PATH); }

Value Game::_person_to_dict(const Person& p) {
  return Value{{"id", p.id},
               {"name", p.char_name},
               {"gender", p.gender},
               {"age", p.age},
               {"personality", p.personality},
               {"occupation", p.occupation},
               {"possessiveness", p.possessiveness},
               {"is_player", p.is_player},
               {"fatigue", p.fatigue},
               {"flags", p.flags},
               {"look", p.look}};
}

// Returns true only when the new file is in place. Unsaved progress is retried before the
// game_over test, so it still reaches the disk after a run has ended, while the ended run itself
// is not written back.
bool Game::save_game() {
  _retry_unsaved();
  if (game_over) return false;
  Value out = Value::object();
  out["version"] = 1;
  out["day"] = day;
  out["ap"] = ap;
  out["love"] = love;
  out["hate"] = hate;
  Value people = Value::array();
  for (const auto& p : persons) people.push_back(_person_to_dict(*p));
  out["persons"] = std::move(people);
  Value aff = Value::object();
  for (const auto& [key, value] : std::map<std::string, int>(_aff.begin(), _aff.end())) aff[key] = value;
  out["aff"] = std::move(aff);
  Value flags = Value::object();
  for (const auto& [key, value] : _rel_flags) flags[key] = value;
  out["rel_flags"] = std::move(flags);
  Value pinned = Value::object();
  for (const auto& [key, label] : _pinned_labels) pinned[key] = label;
  out["pinned"] = std::move(pinned);
  out["confirmed"] = Value(std::vector<std::string>(_confirmed_pairs.begin(), _confirmed_pairs.end()));
  Value cards = Value::array();
  for (const auto& c : hand) {
    // The hand may still hold cards that have left play: settle_day marks an expired card as
    // discarded without erasing it.
    if (!c->in_hand()) continue;
    cards.push_back(Value{{"def_id", c->def_id}, {"uid", c->uid}, {"acquired_day", c->acquired_day},
                          {"expires_day", c->expires_day}});
  }
  out["hand"] = std::move(cards);
  Value events = Value::array();
  for (const auto& ev : active_events) {
    Value assigned = Value::array();
    // An empty seat is written as "" to keep the positions: nobody in slot 0 and p7 in slot 1
    // gives ["", "p7"].
    for (const auto& p : ev->assigned) assigned.push_back(p ? p->id : "");
    Value event{{"def_id", ev->def_id()},
                {"spawn_day", ev->spawn_day},
                {"deadline_day", ev->deadline_day},
                {"assigned", std::move(assigned)},
                {"card_uid", ev->assigned_card ? ev->assigned_card->uid : ""},
                {"bound_ids", ev->bound_ids},
                {"occ_lock", locks_to_dict(ev->occ_lock)},
                {"per_lock", locks_to_dict(ev->per_lock)}};
    // The key is left out when the tag has no place, and load_game then leaves tag_at unset.
    if (ev->tag_at) event["tag_at"] = Value::array({ev->tag_at->first, ev->tag_at->second});
    events.push_back(std::move(event));
  }
  out["events"] = std::move(events);
  Value exam_list = Value::array();
  for (const auto& e : exams) exam_list.push_back(exam_to_dict(*e));
  out["exams"] = std::move(exam_list);
  out["clues"] = clues;
  out["behavior"] = behavior_flags;
  out["log"] = Value();  // written beside the rest: the log is most of the file
  Value pool = Value::array();
  // Ids are enough for the pool, whose entries come back from the content. The offer below is
  // stored whole, because its entries carry identities already rolled and shown.
  for (const auto& entry : _join_pool) pool.push_back(text_of(*entry, "id"));
  out["join_pool"] = std::move(pool);
  Value offer = Value::array();
  for (const auto& entry : _join_offer) offer.push_back(*entry);
  out["join_offer"] = std::move(offer);
  out["deal_index"] = _deal_index;
  out["card_seq"] = _card_seq;
  out["inst_seq"] = _inst_seq;
  out["betray"] = _betray_count;
  Value cooldown = Value::object();
  for (const auto& [id, d] : _def_cooldown) cooldown[id] = d;
  out["def_cooldown"] = std::move(cooldown);
  Value completed = Value::object();
  for (const auto& [id, ids] : completed_defs) completed[id] = ids;
  out["completed_defs"] = std::move(completed);
  Value popups = Value::array();
  for (const auto& p : pending_popups) {
    // An exam popup is stored by its exam day, with -1 when it has no exam. Popups of a type not
    // listed here are not saved.
    if (p.type == "exam_deal") {
      popups.push_back(Value{{"type", p.type}, {"exam_day", p.exam ? p.exam->exam_day : -1}});
    } else if (p.type == "card_notice") {
      popups.push_back(Value{{"type", p.type}, {"card_name", p.card_name},
                             {"card_type", p.card_type}, {"expires_day", p.expires_day}});
    } else if (p.type == "join") {
      popups.push_back(Value{{"type", p.type}});
    }
  }
  out["popups"] = std::move(popups);

  std::string text;
  try {
    // Indentation and key layout must match the placeholder in splice_log.
    text = out.dump(1, '\t', false, Value::error_handler_t::strict);
    splice_log(text, event_log);
  } catch (const nlohmann::json::exception&) {
    // The text may be complete except for the log when the exception comes from splice_log, so it
    // is emptied to mark the whole attempt as failed.
    text.clear();
  }
  if (text.empty()) {
    // A second pass dumps each field alone, just to name the bad one in the developer log. It
    // returns before the file is touched.
    for (auto it = out.begin(); it != out.end(); ++it) {
      try {
        // In the tree "log" is only a null, so the real entries have to be tested instead.
        if (it.key() == "log") {
          for (const Value& entry : event_log) (void)entry.dump(-1, ' ', false, Value::error_handler_t::strict);
        } else {
          (void)it->dump(-1, ' ', false, Value::error_handler_t::strict);
        }
      } catch (const nlohmann::json::exception&) {
        devlog::error(fill("存档序列化失败：字段 %s 含不可序列化内容", {it.key()}));
      }
    }
    devlog::error("存档序列化失败，已跳过本次保存（保留旧存档）");
    return false;
  }
  int error = 0;
  const bool ok = replace_file_atomically(save_path(), text, &error);
  _note_storage(ok, save_path(), error);
  return ok;
}

// A missing file, broken JSON and a top level that is not an object all give nullopt; callers do
// not tell them apart.
std::optional<Value> Game::_read_save() const {
  auto raw = read_file(save_path());
  if (!raw) return std::nullopt;
  auto parsed = parse_value(*raw);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return GameConfig::_normalize_numbers(std::move(*parsed));
}

// With 30 days in a run, a stored 45 becomes 30 and a stored 0 becomes 1. The inner clamp keeps
// the upper bound at 1 or more, because std::clamp is undefined when its bounds are reversed.
int Game::_day_of_save(const Value& save) const {
  // Any day may stand in a save; outside the run it is held to the first or the last day.
  return std::clamp(int_of(save, "day", 1), 1, std::clamp(total_days(), 1, DAY_LIMIT));
}

// Returns false with the current run untouched when the file cannot be read or has no player.
// After that point bad entries are dropped or clamped one by one and the load goes on.
bool Game::load_game() {
  std::optional<Value> read = _read_save();
  if (!read) return false;
  Value save = std::move(*read);

  // The roster first: a save without a player is refused before anything is replaced.
  std::vector<PersonPtr> roster;
  PersonPtr me;
  for (const Value& d : list_of(save, "persons")) {
    if (!d.is_object()) continue;
    PersonPtr p = Person::from_dict(d);
    p->is_player = bool_of(d, "is_player");
    p->flags = dict_of(d, "flags");
    // The first record marked as player becomes the player.
    if (p->is_player && !me) me = p;
    roster.push_back(p);
  }
  if (!me) return false;

  persons = std::move(roster);
  player = me;
  day = _day_of_save(save);
  ap = count_of(save, "ap", 3);
  love = count_of(save, "love", 0);
  hate = count_of(save, "hate", 0);

  _aff.clear();
  for_each_member(dict_of(save, "aff"), [this](const std::string& key, const Value& v) {
    // Affection is held to 0..100, so 140 loads as 100; an entry that is not a number is dropped.
    if (v.is_number()) _aff[key] = std::clamp(to_int(v), 0, 100);
  });
  _rel_flags.clear();
  for_each_member(dict_of(save, "rel_flags"), [this](const std::string& key, const Value& v) {
    if (v.is_object()) _rel_flags[key] = v;
  });
  _pinned_labels.clear();
  for_each_member(dict_of(save, "pinned"), [this](const std::string& key, const Value& v) {
    if (v.is_string()) _pinned_labels[key] = v.get<std::string>();
  });
  _confirmed_pairs.clear();
  for (const Value& key : list_of(save, "confirmed")) {
    if (key.is_string()) _confirmed_pairs.insert(key.get<std::string>());
  }

  hand.clear();
  for (const Value& d : list_of(save, "hand")) {
    const Value& def = cfg_.get_card_def(text_of(d, "def_id"));
    if (def.empty()) continue;  // the content lost this card
    // The new card is built from today's content, then takes its saved uid and expiry. The uid
    // must survive, since events find their card by it.
    CardPtr card = ActionCard::create(def, day_of(d, "acquired_day", day),
                                      cfg_.b_int("card_expire_days", 6), 0);
    card->uid = text_of(d, "uid", card->uid);
    card->expires_day = day_of(d, "expires_day", card->expires_day);
    hand.push_back(card);
  }

  active_events.clear();
  for (const Value& d : list_of(save, "events")) {
    const Value& def = cfg_.get_event_def(text_of(d, "def_id"));
    if (def.empty()) continue;  // the content lost this event
    EventPtr ev = EventInstance::create(def, day_of(d, "spawn_day", day), 0);
    ev->deadline_day = day_of(d, "deadline_day", ev->deadline_day);
    for (const Value& id : list_of(d, "bound_ids")) ev->bound_ids.push_back(to_text(id));
    ev->occ_lock = locks_from_dict(member(d, "occ_lock"));
    ev->per_lock = locks_from_dict(member(d, "per_lock"));
    ev->tag_at = tag_spot_of(list_of(d, "tag_at"));
    const Value& assigned = list_of(d, "assigned");
    // The size comes from the event's slots and not from the save: with three slots and two stored
    // ids the third seat stays empty, and surplus ids are ignored.
    ev->assigned.assign(ev->slots().size(), nullptr);
    for (size_t i = 0; i < ev->assigned.size() && i < assigned.size(); ++i) {
      const std::string id = to_text(assigned[i]);
      // The lookup needs the roster, which is already in place at this point.
      if (!id.empty()) ev->assigned[i] = person_by_id(id);
    }
    const std::string card_uid = text_of(d, "card_uid");
    if (!card_uid.empty()) {
      for (const auto& c : hand) {
        // The event shares the card object with the hand, so the hand has to be rebuilt first.
        if (c->uid == card_uid) ev->assigned_card = c;
      }
    }
    active_events.push_back(ev);
  }

  exams.clear();
  for (const Value& d : list_of(save, "exams")) {
    if (d.is_object()) exams.push_back(exam_from_dict(d));
  }
  clues = dict_of(save, "clues");
  behavior_flags = dict_of(save, "behavior");
  event_log.clear();
  for (const Value& entry : list_of(save, "log")) {
    if (entry.is_object()) event_log.push_back(entry);
  }

  // The pool comes back from the content: entries offered before get fresh identities.
  std::set<std::string> pool_ids;
  for (const Value& id : list_of(save, "join_pool")) pool_ids.insert(to_text(id));
  _join_pool.clear();
  for (const Value& entry : list_of(cfg_.characters, "pool")) {
    if (entry.is_object() && pool_ids.contains(text_of(entry, "id"))) {
      // Each entry is a copy, so changes to the pool do not reach the configuration. Ids the
      // content no longer has simply disappear.
      _join_pool.push_back(std::make_shared<Value>(entry));
    }
  }
  _join_offer.clear();
  for (const Value& entry : list_of(save, "join_offer")) {
    if (entry.is_object()) _join_offer.push_back(std::make_shared<Value>(entry));
  }

  _deal_index = count_of(save, "deal_index", 0);
  _card_seq = count_of(save, "card_seq", 0);
  _inst_seq = count_of(save, "inst_seq", 0);
  _betray_count = count_of(save, "betray", 0);
  // Not part of the save, so nothing from the previous run may remain.
  _face_pools.clear();
  _def_cooldown.clear();
  for_each_member(dict_of(save, "def_cooldown"), [this](const std::string& id, const Value& v) {
    if (v.is_number()) _def_cooldown[id] = std::clamp(to_int(v), -DAY_LIMIT, DAY_LIMIT);
  });
  completed_defs.clear();
  for_each_member(dict_of(save, "completed_defs"), [this](const std::string& id, const Value& v) {
    std::vector<std::string> ids;
    // A value that is not a list still keeps its key, with no ids.
    for (const Value& pid : v.is_array() ? v : empty_array()) ids.push_back(to_text(pid));
    completed_defs[id] = std::move(ids);
  });
  // Without this, save_game would refuse to write the loaded run.
  game_over = false;

  pending_popups.clear();
  for (const Value& p : list_of(save, "popups")) {
    const std::string type = text_of(p, "type");
    if (type == "join") {
      // A join popup needs candidates; if none were stored, a new offer is drawn from the pool
      // restored above.
      if (_join_offer.empty()) _build_join_offer();
      pending_popups.push_back(PopupEntry{.type = "join"});
    } else if (type == "card_notice") {
      pending_popups.push_back(PopupEntry{.type = type,
                                          .card_name = text_of(p, "card_name"),
                                          .card_type = text_of(p, "card_type"),
                                          .expires_day = day_of(p, "expires_day", 0)});
    } else if (type == "exam_deal") {
      // The popup is tied to the first exam on that day and dropped when there is none.
      const int exam_day = day_of(p, "exam_day", -1);
      for (const auto& e : exams) {
        if (e->exam_day == exam_day) {
          pending_popups.push_back(PopupEntry{.type = type, .exam = e});
          break;
        }
      }
    }
  }

  // Signals go out only now, so listeners see the whole restored run and not a mixture of two.
  state_changed.emit();
  hand_changed.emit();
  events_changed.emit();
  roster_changed.emit();
  return true;
}

// Only a file can be continued: a directory in its place is not a run.
bool Game::has_save() const { return is_regular_file(save_path()); }

// 0 means no readable save; a real one gives at least 1 because _day_of_save clamps there.
int Game::saved_day() const {
  const std::optional<Value> save = _read_save();
  return save ? _day_of_save(*save) : 0;
}

void Game::delete_save() {
  const std::string path = save_path();
  if (is_directory(path)) return;  // never remove a folder of the player's
  // A successful deletion also clears an earlier write failure noted for this path.
  if (delete_file(path)) {
    _note_storage(true, path, 0);
    return;
  }
  // A save that stays would be offered again as a run that has ended.
  _note_storage(false, path, EACCES);
}

// A settings file that cannot be loaded counts as not seen.
bool Game::has_seen_gameinfo() const {
  SettingsFile meta;
  if (!meta.load(meta_path())) return false;
  return meta.get_bool("meta", "gameinfo_seen", false);
}

void Game::mark_gameinfo_seen() {
  SettingsFile meta;
  meta.load(meta_path());  // the player's settings live in the same file and stay
  meta.set_bool("meta", "gameinfo_seen", true);
  int error = 0;
  const bool ok = meta.save(meta_path(), &error);
  // The flag makes _retry_unsaved call this method again at the next save.
  _meta_unsaved = !ok;
  _note_storage(ok, meta_path(), error);
}

}  // namespace cupid
