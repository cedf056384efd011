#pragma once
// The rules and the state of the one current run. Screens read the state and change it only
// through these operations; each topic's operations live in their own game_<topic>.cpp.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/action_card.h"
#include "core/daily_report.h"
#include "core/event_instance.h"
#include "core/exam_record.h"
#include "core/execution_result.h"
#include "core/face_assets.h"
#include "core/game_config.h"
#include "core/person.h"
#include "core/popup_entry.h"
#include "core/report_row.h"
#include "platform/random.h"
#include "platform/signal.h"
#include "platform/value.h"

namespace cupid {

// One other person as seen from a person: affection both ways and their label.
struct RelationEntry {
  PersonPtr other;
  int aff_out = 0;  // the person towards the other
  int aff_in = 0;   // the other towards the person
  std::string label;
};

using PersonPair = std::pair<PersonPtr, PersonPtr>;

// A label change not yet reported: the pair in the order first touched, and the label before.
struct PendingRel {
  std::string a;
  std::string b;
  std::string old;
};

class Game {
 public:
  // Chance that a rolled name takes its given name from the single-character list.
  static constexpr double NPC_SINGLE_NAME_CHANCE = 0.5;

  // config outlives the game; user_data_dir receives the save and the progress files;
  // package_root holds the portraits under assets/.
  Game(const GameConfig& config, std::string user_data_dir, std::string package_root);
  Game(const GameConfig& config, std::string user_data_dir);

  // --- Notifications, delivered synchronously.
  Signal<> state_changed;
  Signal<> hand_changed;
  Signal<> events_changed;
  Signal<> roster_changed;
  Signal<const std::string&> toast_requested;
  Signal<const std::string&, const std::string&> clue_unlocked;  // clue id, clue text

  // --- Run state.
  int day = 1;
  int ap = 3;
  int love = 0;
  int hate = 0;
  std::vector<PersonPtr> persons;  // the player first, then townspeople in order of arrival
  PersonPtr player;
  std::vector<CardPtr> hand;  // every card gained this run, in order gained
  std::vector<EventPtr> active_events;
  std::vector<Value> event_log;  // log entries, oldest first
  Value clues = Value::object();           // clue id -> clue text
  Value behavior_flags = Value::object();  // conduct mark -> true
  std::vector<ExamPtr> exams;
  std::vector<ReportRow> today_rows;
  mutable Rng rng;  // even checks draw from it (a refusal text is picked at random)
  bool game_over = false;
  std::deque<PopupEntry> pending_popups;

  std::unordered_map<std::string, int> _aff;           // "a>b" -> affection 0..100
  std::map<std::string, Value> _rel_flags;             // "a|b" -> {flag: true}
  std::map<std::string, std::string> _pinned_labels;   // "a|b" -> label
  std::set<std::string> _confirmed_pairs;              // "a|b"
  std::vector<std::shared_ptr<Value>> _join_pool;      // recruits not yet taken
  std::vector<std::shared_ptr<Value>> _join_offer;     // the current offer, shared with the pool
  std::vector<PendingRel> _pending_rel;
  int _deal_index = 0;
  int _card_seq = 0;
  int _inst_seq = 0;
  int _betray_count = 0;
  std::map<std::string, std::vector<std::string>> _face_pools;  // "女"/"男" -> portraits left
  std::map<std::string, int> _def_cooldown;  // definition id -> first day it may spawn again
  std::map<std::string, std::vector<std::string>> completed_defs;  // def id -> ids of last run
  std::set<std::string> _today_participants;

  // --- Ending collection, kept across runs.
  bool true_ending_unlocked = false;
  std::vector<std::string> unlocked_endings;
  std::string pending_new_ending;
  // Skits played to their end or skipped, by skit id, and whether the player has once
  // confirmed skipping one; kept with the collection.
  std::vector<std::string> seen_skits;
  bool skip_confirmed = false;

  // --- New run and roster.
  // Starts a run for a player of the given gender and look index.
  void new_game(const std::string& player_gender, int look_index);
  // Everyone but the player, in roster order.
  std::vector<PersonPtr> citizens() const;
  PersonPtr person_by_id(const std::string& id) const;
  // Appends a log line of today; meta keys are copied into the entry in order.
  void _log(const std::string& text, const Value& meta = Value::object());
  // Gains one card by definition id; nullptr when no such card exists.
  CardPtr _gain_card(const std::string& card_id);
  void _roll_npc_identity(Value& entry);
  std::string _take_npc_face(const std::string& gender);
  std::set<std::string> _taken_names() const;
  template <typename T>
  void _shuffle_arr(std::vector<T>& items) { shuffle_with(items, rng); }

  // --- Affection basics.
  static std::string _akey(const std::string& a, const std::string& b) { return a + ">" + b; }
  static std::string _pkey(const std::string& a, const std::string& b) {
    return a < b ? a + "|" + b : b + "|" + a;
  }
  int get_aff(const std::string& from, const std::string& to) const;

  // --- Affection and relationship labels.
  // Changes one direction by delta within 0..100 and the devoted cap; notes a label change.
  void change_aff(const std::string& from, const std::string& to, int delta);
  std::string pair_label(const std::string& a, const std::string& b) const;
  std::string _compute_label(const std::string& a, const std::string& b) const;
  // Pins a label; "恋人" with confirmed true also confirms the pair.
  void set_label(const std::string& a, const std::string& b, const std::string& label,
                 bool confirmed);
  bool is_confirmed_pair(const std::string& a, const std::string& b) const;
  // The pair's flags ("出轨", "被拆散"), created empty on first use.
  Value& rel_flags(const std::string& a, const std::string& b);
  int _scale_love_gain(int v) const;
  int _devoted_cap_for(const std::string& a, const std::string& b) const;
  PersonPtr _confirmed_lover_of(const PersonPtr& p) const;
  // At a confirmation: a devoted person's affection with third persons drops to the cap.
  void _try_devoted_clamp(const PersonPtr& p);
  void _note_rel_change(const std::string& a, const std::string& b, const std::string& old);
  // Turns pending label changes into report rows and log lines.
  void _flush_rel_rows();
  PersonPtr lover_of(const PersonPtr& p) const;
  // The first pair labelled "恋人", or an empty list.
  std::vector<PersonPtr> _find_lover_pair() const;
  bool any_lovers_exist() const;
  std::vector<RelationEntry> relations_of(const PersonPtr& p) const;
  // (a->b + b->a) / 2 as a real.
  double _mean_aff(const std::string& a, const std::string& b) const;

  // --- Conditions and pair queries.
  bool _check_conditions(const Value& conditions) const;
  bool _check_condition(const Value& condition) const;
  bool _pair_meets_conditions(const PersonPtr& a, const PersonPtr& b, const Value& conditions) const;
  // Pairs of townspeople, earlier before later, that meet a pair-scoped list.
  std::vector<PersonPair> _cp_matching_pairs(const Value& conditions) const;
  bool _pair_has_personality(const PersonPtr& a, const PersonPtr& b, const std::string& pa,
                             const std::string& pb, bool straight = false) const;
  bool _pair_has_occupation(const PersonPtr& a, const PersonPtr& b, const std::string& pa,
                            const std::string& pb, bool straight = false) const;
  bool _exists_personality_pair(const std::string& pa, const std::string& pb,
                                bool straight = false) const;
  bool _exists_occupation_pair(const std::string& pa, const std::string& pb,
                               bool straight = false) const;
  bool _exists_pair_with_aff(int low, int high, bool both_directions) const;
  bool _straight_pairs_enabled() const;

  // --- Pair rules of an event definition: "" when the pair passes, else the refusal.
  std::string _pair_rule_error(const PersonPtr& a, const PersonPtr& b, const Value& rules) const;

  // --- Day start, calendar and hand.
  void start_day();
  void advance_day();
  int total_days() const;
  // Days left to carry out an event: to its deadline, or to the run's last day when that
  // comes first (work due after the run is due by its end).
  int days_to_act(const EventInstance& ev) const;
  // A card whose expiry lies after the run's last day: it can never expire in this run.
  bool outlasts_run(int expires_day) const { return expires_day > total_days(); }
  // The notice of a card dealt with that expiry.
  std::string deal_toast(int expires_day) const;
  std::string weekday_name(int d) const;
  bool is_night(int d) const;
  bool is_night() const { return is_night(day); }
  std::vector<CardPtr> in_hand_cards() const;
  std::vector<std::string> _expiring_card_types_today() const;
  int days_to_next_deal() const;
  const Value& _roll_deal_card();

  // --- Event definitions and spawning.
  // The daily spawning pass.
  void _spawn_events();
  bool _can_spawn(const Value& def, bool relax = false) const;
  bool _has_playable_pair(const Value& def) const;
  bool _loop_pair_ok(const Value& def) const;
  bool _pair_can_play(const PersonPtr& a, const PersonPtr& b, const Value& def) const;
  bool _night_boosted(const Value& def) const;
  // Wider than the instance's test: either card list holding the type will do.
  static bool _accepts_card_type(const Value& def, const std::string& type);
  // Puts an instance of def on the map; nullptr when its binding mode finds nobody.
  EventPtr _spawn_instance(const Value& def, int forced_deadline = 0);
  void _spawn_confirm_guarantee();
  bool _confirm_ready(const Value& def) const;
  bool _confirm_pair_ok(const PersonPtr& a, const PersonPtr& b, const Value& rules) const;
  bool _prereq_met(const Value& def) const;
  // The persons who must take part in an instance (from its required executions).
  std::vector<PersonPtr> locked_actors_for(const EventInstance& ev) const;
  void _mark_def_cooldown(const std::string& def_id);
  static std::vector<std::string> _def_occupation_pair(const Value& def);
  static std::vector<std::string> _def_personality_pair(const Value& def);
  static std::map<int, std::string> _assign_occ_lock(const Value& def);
  static std::map<int, std::string> _assign_per_lock(const Value& def);
  bool _pair_require_straight(const Value& def) const;
  static std::string _slot_accepts_occupation(const EventInstance& ev, int slot);
  static std::string _slot_accepts_personality(const EventInstance& ev, int slot);
  // The bound persons of a binding mode, in slot order; empty when nobody is found.
  std::vector<PersonPtr> _find_bound_pair(const std::string& mode);
  std::vector<PersonPtr> _pick_pair_between(double low, double high);
  int _active_count_of(const std::string& def_id) const;
  bool has_rel_flag(const std::string& a, const std::string& b, const std::string& flag) const;

  // --- Arrangement and validation. Refusals are returned as the text to show; "" is success.
  std::string try_assign_person(const EventPtr& ev, const PersonPtr& person, int slot);
  std::string try_assign_card(const EventPtr& ev, const CardPtr& card);
  void remove_person(const EventPtr& ev, int slot);
  void remove_card(const EventPtr& ev);
  void clear_arrangement(const EventPtr& ev);
  // The complete check of a proposed arrangement; changes nothing.
  std::string validate_assignment(const EventInstance& ev, const std::vector<PersonPtr>& persons,
                                  const CardPtr& card, bool check_card = true) const;
  bool assignment_is_complete(const EventInstance* ev) const;
  int pending_ap_cost() const;
  int available_ap() const;
  EventPtr person_busy_event(const PersonPtr& person) const;
  EventPtr card_busy_event(const CardPtr& card) const;
  std::string _check_arrangement(const EventInstance& ev) const;
  int _fatigue_soft(const Person& p) const;
  int _fatigue_hard(const Person& p) const;
  std::string _fatigue_reject_text(const Person& p) const;
  // Validates and carries out an arrangement at once, outside the settlement.
  ExecutionResult execute_event(const EventPtr& ev, const std::vector<PersonPtr>& persons,
                                const CardPtr& card);

  // --- Execution and effects.
  ExecutionResult _execute_arranged(const EventPtr& ev);
  void _apply_effect(const Value& effect, const EventInstance* ev,
                     const std::vector<PersonPtr>& persons, const CardPtr& card,
                     ExecutionResult& result);
  void _apply_betray_check(const std::vector<PersonPtr>& persons, ExecutionResult& result);
  void _apply_expose(const std::vector<PersonPtr>& persons, ExecutionResult& result);
  PersonPtr _resolve_ref(const std::string& ref, const std::vector<PersonPtr>& persons) const;
  bool _assigned_has_player(const std::vector<PersonPtr>& persons) const;
  void _refresh_pair(const PersonPtr& a, const PersonPtr& b);
  void unlock_clue(const std::string& id, const std::string& text);
  static std::string format_text(const std::string& tmpl, const std::vector<PersonPtr>& persons);
  static std::string preview_text(const std::string& tmpl);

  // --- Effect previews.
  RiskTiers risk_tiers(const Value& effects, const Value& def = Value::object()) const;
  static std::string summarize_effects(const Value& effects);
  static std::string _ref_name(const std::string& ref);
  // The effects that apply with a card of this type placed (or none).
  static const Value& effects_for_card(const Value& def, const CardPtr& card);

  // --- Day settlement and random events.
  DailyReport settle_day();
  void _fail_event(const EventPtr& ev);
  std::vector<ReportRow> _rows_of_failure(const EventInstance& ev) const;
  // One random town or pair event; nullopt when nothing happened.
  struct RandomEvent {
    std::string text;
    std::vector<PersonPtr> persons;
  };
  // One roll; an entry in `drawn_today` is not drawn again, and the drawn one is added there.
  std::optional<RandomEvent> _roll_random_event(std::set<const Value*>* drawn_today = nullptr);

  // --- Weekly exams.
  void _announce_exam();
  std::vector<PersonPtr> _pick_exam_target();
  int _next_exam_day(int d) const;
  ExamPtr _exam_for_day(int d) const;
  void _judge_exam(const ExamPtr& exam, DailyReport& report);
  void _append_exam_row(const ExamRecord& exam);
  // The two target persons; an entry is nullptr when that person is gone.
  std::vector<PersonPtr> exam_target_of(const ExamRecord& exam) const;
  int exam_index_of(const ExamRecord& exam) const;
  int exams_passed_count() const;
  void exam_deal_accept(const ExamPtr& exam);
  void exam_deal_refuse(const ExamPtr& exam);
  static int _relation_rank(const std::string& label);

  // --- Endings and the ending collection.
  const Value& check_ending_now() const;
  const Value& _ending_def(const std::string& id) const;
  void record_ending(const std::string& id);
  void _maybe_unlock_true_ending(const std::string& id);
  bool is_ending_unlocked(const std::string& id) const;
  bool has_any_ending_unlocked() const { return !unlocked_endings.empty(); }
  void reset_progress();
  EndingPayload build_ending_payload(const std::string& id) const;
  // The ending's condition as the content words it, thresholds filled; "" when it has none.
  std::string ending_condition_hint(const std::string& id) const;
  std::vector<CitizenVerdict> _citizen_verdicts(const std::string& id) const;
  std::string _citizen_state(const PersonPtr& p) const;
  bool _behavior_cond_met(const std::string& name) const;
  // A skit the player has seen in an earlier run: marked seen, or an ending's skit once that
  // ending was in the collection before this run reached it.
  bool has_seen_skit(const std::string& id) const;
  // Kept in memory at once and written with the collection at its next save moment, so a
  // skit never costs a write of its own.
  void mark_skit_seen(const std::string& id);
  void mark_skip_confirmed();
  void _load_progress();
  // Writes the collection; a failure is noticed and the write retried at the next save.
  void _save_progress();
  std::string progress_path() const;

  // --- Recruitment.
  void _build_join_offer();
  std::vector<std::shared_ptr<Value>>& current_join_offer() { return _join_offer; }
  PersonPtr accept_join(int index);
  void skip_join();

  // --- Saving and the meta settings file.
  static constexpr const char* SAVE_PATH = "cupid_save.json";
  static constexpr const char* META_PATH = "cupid_meta.cfg";
  // Writes the run (atomically); false when nothing was written.
  bool save_game();
  // Replaces the run by the saved one; false, with the run untouched, when nothing is usable.
  bool load_game();
  static Value _person_to_dict(const Person& p);
  bool has_save() const;
  // The day the saved run is on; 0 when there is no readable save.
  int saved_day() const;
  // The save file as a dictionary, numbers normalised; nullopt when missing or unreadable.
  std::optional<Value> _read_save() const;
  // The save's day, held inside the run.
  int _day_of_save(const Value& save) const;
  void delete_save();
  bool has_seen_gameinfo() const;
  void mark_gameinfo_seen();
  std::string save_path() const;
  std::string meta_path() const;

  // --- Storage trouble: a write of the player's files that fails is told to the player once
  // and retried at every save moment until it succeeds.
  // Sent when a write fails while the ones before succeeded.
  Signal<> storage_failed;
  // The notice of the current failure for the player, or "" once taken: a screen that shows
  // up after the failure still shows it, and only once.
  std::string take_storage_notice() { return std::exchange(_storage_notice, std::string()); }
  bool storage_failing() const { return !_failing_writes.empty(); }
  // Records the outcome of one write of path (error: the errno of a failure).
  void _note_storage(bool ok, const std::string& path, int error);
  // Sent at every save moment before the run is written: the other writers of the player's
  // files write again what failed (the player's settings).
  Signal<> save_moment;
  // Writes again what failed before: the collection and the meta settings file.
  void _retry_unsaved();
  std::set<std::string> _failing_writes;  // paths whose last write failed
  std::string _storage_notice;
  // The collection holds what its file lacks: a write failed, or a change waits for the next
  // save moment.
  bool _progress_unsaved = false;
  bool _meta_unsaved = false;

  // --- Wiring.
  const GameConfig& config() const { return cfg_; }
  const FaceAssets& faces() const { return faces_; }
  const std::string& user_data_dir() const { return user_data_dir_; }
  // Where new runs take their seed; by default the clock, so every run differs.
  std::function<std::uint64_t()> seed_source;
  // The source of the spawning shuffles; by default the process-wide one.
  Rng* shuffle_rng;

  // Fisher-Yates from the last index down, with the given generator.
  template <typename T>
  static void shuffle_with(std::vector<T>& items, Rng& r) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
      int j = r.randi_range(0, i);
      std::swap(items[i], items[j]);
    }
  }

 // Adds delta to a score; scores never fall below 0.
  static void _bump_score(int& score, int delta);

 private:
  void _reset_run_state();
  // The three notifications every arrangement change sends, in their order.
  void _notify_arrangement_changed();
  void _set_initial_affection(const PersonPtr& newcomer, int low, int high);
  // Both ends of initial_affection_range, 5 and 20 standing in for missing elements.
  std::pair<int, int> _initial_affection_range() const;
  // One direction's starting affection: drawn from the range, held inside 0..100.
  int _draw_initial_aff(int low, int high);

  const GameConfig& cfg_;
  std::string user_data_dir_;
  FaceAssets faces_;
};

// Whether a list value holds the integer n.
bool list_has_int(const Value& list, int n);

}  // namespace cupid
