// Numbers outside the range where they mean something: chances, affection, days, counts and
// thresholds in the wrong order.
#include <cmath>

#include "dev/lint/checks.h"
#include "dev/lint/key_schema.h"

namespace cupid::lint {

namespace {

// The most person slots the event panel lays out.
constexpr size_t MAX_PERSON_SLOTS = 4;

// A number at the path of a raw record, when it is one.
const Value* number_at(const Value& record, std::string_view key) {
  // The pointer leads into the record, so it is good only while the record lives. Null covers both
  // a missing key and a value of another kind, and callers stay silent on either.
  const Value& v = member(record, key);
  return v.is_number() ? &v : nullptr;
}

// Binds the findings and a file name once, so that the many range calls of a pass need only the
// record, its path and the limits. It holds `out` by reference and must not outlive it.
struct RangeCheck {
  Findings& out;
  std::string file;

  // Reports a number of the record outside [low, high]; `severity_error` false makes it a warning.
  void range(const Value& record, const std::string& path, std::string_view key, double low, double high,
             const std::string& why, bool severity_error = true) {
    const Value* v = number_at(record, key);
    if (!v) return;
    const double x = v->get<double>();
    // Both ends are allowed. With limits 0 and 1, a spawn_chance of 1 passes, while 1.5 gives:
    // "spawn_chance" is 1.5, a chance lies within 0..1. The reason passed in `why` therefore has
    // to read well after a comma.
    if (x >= low && x <= high) return;
    const std::string message = "\"" + std::string(key) + "\" is " + v->dump() + ", " + why;
    if (severity_error) {
      out.error(file, at(path, key), message);
    } else {
      out.warning(file, at(path, key), message);
    }
  }
};

// Checks a list [low, high] first for its shape, then for its order, then against the limits. A
// list of the wrong shape stops at the first error, because the later steps read both numbers.
void check_pair_of_numbers(Findings& out, const std::string& file, const Value& record, const char* key,
                           double low, double high, const char* what) {
  const Value& v = member(record, key);
  if (!v.is_array()) return;
  if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    out.error(file, key, std::string(what) + " must be a list of two numbers [low, high]");
    return;
  }
  const double a = v[0].get<double>(), b = v[1].get<double>();
  if (a > b) out.error(file, key, std::string(what) + " has its low end above its high end");
  // Testing only the low end against `low` and the high end against `high` is enough, as the order
  // test covers the rest. With limits 0..100, [90, 120] fails here; [120, 90] passes here but was
  // already reported above.
  if (a < low || b > high) {
    // The limits are cast to int to print without decimals. The largest one passed in, 1e9, still
    // fits an int.
    out.error(file, key, std::string(what) + " must lie within " + std::to_string(int(low)) + ".." + std::to_string(int(high)));
  }
}

void check_day_list(Findings& out, const Value& balance, const char* key, int total_days) {
  const Value& days = member(balance, key);
  if (!days.is_array()) return;
  for (size_t i = 0; i < days.size(); ++i) {
    // Tested before `get<int>`, so 2.5 or "3" is reported for its kind and is never compared with
    // the length of the run.
    if (!days[i].is_number_integer()) {
      out.error("balance.json", at(key, i), "a day must be a whole number");
    } else if (int d = days[i].get<int>(); d < 1 || d > total_days) {
      out.warning("balance.json", at(key, i), "day " + std::to_string(d) + " lies outside the run (1.." + std::to_string(total_days) + ")");
    }
  }
}

void check_balance(const LintContext& ctx, Findings& out) {
  // The file as written. The range checks read it, so they speak only of values that are really
  // there.
  const Value& b = ctx.file("balance.json");
  RangeCheck check{out, "balance.json"};
  // Stands for "no upper limit", though a number above it would still be reported.
  const double BIG = 1e9;
  // Keys at the top of the file have no parent, hence the empty path.
  check.range(b, "", "total_days", 1, 999, "a run needs at least one day");
  check.range(b, "", "ap_per_day", 1, 99, "no event could ever be staffed");
  // Passing false makes these warnings: as the message says, a value below 1 is still usable
  // because it counts as 1.
  for (const char* key : {"weekend_night_cycle", "weekend_night_start"}) check.range(b, "", key, 1, BIG, "values below 1 count as 1", false);
  check.range(b, "", "max_active_events", 1, BIG, "the map would stay empty");
  for (const char* key : {"desired_events_per_day", "min_events_per_day", "night_boost_min_events", "event_respawn_cooldown_days",
                          "event_loop_cooldown_days", "exam_pass_love", "initial_citizens"}) {
    check.range(b, "", key, 0, BIG, "it cannot be negative");
  }
  check.range(b, "", "max_same_def_active", 1, BIG, "no event that is not a loop could spawn");
  check.range(b, "", "card_expire_days", 1, BIG, "a card would expire the day it is gained");
  check.range(b, "", "max_roster", 1, BIG, "the town needs room for the intern");
  check.range(b, "", "night_boost_multiplier", 0, BIG, "a factor on a chance cannot be negative");
  check.range(b, "", "love_gain_ratio", 0, BIG, "love gains would turn into losses");
  // Rules that compare two keys read the config's balance instead of the file's, because the file
  // may set only one of the two. The number given to `int_of` is the fallback for a key that is
  // not there.
  const Value& merged = ctx.config->balance;
  // Equal values pass; with the fallbacks, 2 > 4 is false and nothing is reported.
  if (int_of(merged, "min_events_per_day", 2) > int_of(merged, "desired_events_per_day", 4)) {
    out.warning("balance.json", "min_events_per_day", "is above desired_events_per_day, so the minimum is never reached");
  }
  if (int_of(merged, "initial_citizens", 3) + 1 > int_of(merged, "max_roster", 8)) {
    out.warning("balance.json", "initial_citizens", "the first townspeople already fill the town: no recruit can join");
  }
  const Value& thresholds = dict_of(b, "relation_thresholds");
  for (const char* key : {"enemy", "friend", "ambiguous", "lover"}) check.range(thresholds, "relation_thresholds", key, 0, 100, "affection runs 0..100");
  // The limits above were tested on the file, the order is tested on the config's values. If
  // friend is 45 while the others stand at 10, 40 and 65, each lies within 0..100, yet 45 < 40
  // fails and the order is reported.
  const Value& t = dict_of(merged, "relation_thresholds");
  // `friend` is a C++ keyword, hence the underscore.
  const int enemy = int_of(t, "enemy", 10), friend_ = int_of(t, "friend", 25), ambiguous = int_of(t, "ambiguous", 40),
            lover = int_of(t, "lover", 65);
  // Strictly rising: two equal thresholds are an error as well.
  if (!(enemy < friend_ && friend_ < ambiguous && ambiguous < lover)) {
    out.error("balance.json", "relation_thresholds", "must rise: enemy < friend < ambiguous < lover (now " + std::to_string(enemy) + ", " +
                                                        std::to_string(friend_) + ", " + std::to_string(ambiguous) + ", " + std::to_string(lover) + ")");
  }
  check.range(dict_of(b, "possessiveness"), "possessiveness", "jealous", 0, 100, "possessiveness runs 0..100");
  check.range(dict_of(b, "personality"), "personality", "devoted_aff_cap", 0, 100, "affection runs 0..100");
  const Value& fatigue = dict_of(b, "fatigue");
  for (const char* key : {"per_event", "recover", "soft", "hard", "player_offset"}) check.range(fatigue, "fatigue", key, 0, BIG, "it cannot be negative");
  // A share of the full gain, so it runs 0..1, and a value outside only warns.
  check.range(fatigue, "fatigue", "soft_mult", 0, 1, "a tired person's gains are a share of the full gain", false);
  const Value& f = dict_of(merged, "fatigue");
  // Equal values are allowed here, unlike the relation thresholds.
  if (int_of(f, "soft", 3) > int_of(f, "hard", 5)) out.error("balance.json", "fatigue", "\"soft\" must not be above \"hard\"");
  const Value& breakup = dict_of(b, "breakup");
  for (const char* key : {"betray_love_loss", "expose_love_loss"}) check.range(breakup, "breakup", key, 0, BIG, "a loss cannot be negative");
  const Value& endings = dict_of(b, "endings");
  for (const char* key : {"cupid_love_min", "hate_max", "demon_hate_min", "true_love_min", "true_clues_min"}) {
    check.range(endings, "endings", key, 0, BIG, "scores never fall below 0");
  }
  check_pair_of_numbers(out, "balance.json", b, "initial_affection_range", 0, 100, "initial_affection_range");
  check_pair_of_numbers(out, "balance.json", b, "random_rolls", 0, BIG, "random_rolls");
  check_pair_of_numbers(out, "balance.json", b, "idle_random_rolls", 0, BIG, "idle_random_rolls");
  // The upper limit is the context's run length, not the raw total_days read above.
  for (const char* key : {"join_days", "card_deal_days", "exam_announce_days", "exam_days"}) check_day_list(out, b, key, ctx.total_days());
}

// A person reference of an effect ("s0", "player", "all") names someone the event can hold.
void check_reference(Findings& out, const std::string& path, const Value& effect, const char* key, const char* fallback,
                     size_t slots, bool all_allowed) {
  // A missing key is judged as its default. A CHANGE_AFFECTION without "to" in an event with one
  // slot is read as "s1"; 1 < 1 is false, so the error names "s1" although the content never wrote
  // it.
  const std::string ref = effect.contains(key) ? text_of(effect, key) : fallback;
  // Where "all" is not allowed it goes on to the last error, as a name for nobody.
  if (ref == "player" || (all_allowed && ref == "all")) return;
  // Accepts an "s" followed by digits alone. The length test makes sure there is at least one
  // digit, without which `std::stoul` below would throw.
  if (ref.size() >= 2 && ref[0] == 's' && ref.find_first_not_of("0123456789", 1) == std::string::npos) {
    // At most six digits are read, because `std::stoul` throws on a number too large for it. An
    // "s" with twenty nines is read as 999999, and the test below still refuses it.
    const size_t n = std::stoul(ref.substr(1, 6));
    if (n < slots) return;
    out.error("events.json", at(path, key), "\"" + ref + "\" names a slot the event does not have (it has " + std::to_string(slots) +
                                                "), so the effect does nothing");
    return;
  }
  out.error("events.json", at(path, key), "\"" + ref + "\" names nobody: write \"s0\", \"s1\", ... or \"player\"");
}

// `slots` is the slot count of the event that holds the effect; references are judged against it.
// A type not named below passes without a finding here.
void check_effect(Findings& out, const std::string& path, const Value& e, size_t slots) {
  RangeCheck check{out, "events.json"};
  const std::string type = text_of(e, "type");
  // These values are changes, not levels. On a scale of 0..100 the largest useful step is the
  // whole scale in either direction, hence -100..100.
  if (type == "CHANGE_AFFECTION" || type == "CHANGE_AFFECTION_EACH" || type == "CHANGE_POSSESSIVENESS") {
    check.range(e, path, "value", -100, 100, "affection and possessiveness run 0..100");
  }
  // Love and hate are not held to that scale, so a large change only warns.
  if (type == "CHANGE_LOVE" || type == "CHANGE_HATE") check.range(e, path, "value", -100, 100, "more than a whole ending's worth", false);
  if (type == "CHANGE_AFFECTION") {
    check_reference(out, path, e, "from", "s0", slots, false);
    check_reference(out, path, e, "to", "s1", slots, false);
  } else if (type == "SET_RELATIONSHIP" || type == "ADD_REL_FLAG") {
    // The two sides default to the first and the second slot, so leaving both out needs an event
    // with at least two slots.
    check_reference(out, path, e, "a", "s0", slots, false);
    check_reference(out, path, e, "b", "s1", slots, false);
  } else if (type == "ADD_CHARACTER_FLAG") {
    check_reference(out, path, e, "who", "s0", slots, false);
  } else if (type == "CHANGE_POSSESSIVENESS") {
    // The only effect here for which "all" is accepted.
    check_reference(out, path, e, "who", "s0", slots, true);
  }
}

// Shared by events and pair pulses, and calls itself for the list inside an "any_of", with the
// path growing so that a nested finding points at its exact place.
void check_conditions(Findings& out, const std::string& path, const Value& list) {
  if (!list.is_array()) return;
  RangeCheck check{out, "events.json"};
  for (size_t i = 0; i < list.size(); ++i) {
    const Value& c = list[i];
    const std::string p = at(path, i);
    const std::string type = text_of(c, "type");
    if (type == "pair_aff_between") {
      check.range(c, p, "min", 0, 100, "affection runs 0..100");
      check.range(c, p, "max", 0, 100, "affection runs 0..100");
      // The defaults are the ends of the scale, so a condition with only one bound can be compared
      // too. A lone "min" of 60 passes (60 > 100 is false); a lone "min" of 120 is reported twice,
      // for its range and for standing above 100.
      if (int_of(c, "min", 0) > int_of(c, "max", 100)) out.error("events.json", p, "\"min\" is above \"max\": the condition never holds");
    } else if (type == "pair_aff_each_min" || type == "player_aff_any_min" || type == "any_possess_above") {
      check.range(c, p, "value", 0, 100, "affection and possessiveness run 0..100");
    } else if (type == "any_of") {
      // A value that is not a list, or a missing one, ends the recursion at once.
      check_conditions(out, at(p, "conditions"), member(c, "conditions"));
    }
  }
}

void check_window(Findings& out, const std::string& path, const Value& def, int total_days) {
  const Value& w = member(def, "window");
  if (!w.is_array()) return;
  // Guards the reads of `w[0]` and `w[1]` below.
  if (w.size() != 2 || !w[0].is_number() || !w[1].is_number()) {
    out.error("events.json", at(path, "window"), "a window is a list of two days [first, last]");
    return;
  }
  const int first = w[0].get<int>(), last = w[1].get<int>();
  if (first > last) out.error("events.json", at(path, "window"), "the first day is after the last: the event never spawns");
  // Only a window wholly outside the run is an error; overlap is enough. In a run of 30 days, [28,
  // 35] passes and [31, 40] is reported.
  if (first > total_days || last < 1) {
    out.error("events.json", at(path, "window"), "lies outside the run (days 1.." + std::to_string(total_days) + "): the event never spawns");
  }
}

void check_events(const LintContext& ctx, Findings& out) {
  RangeCheck check{out, "events.json"};
  for_each_entry(ctx.file("events.json"), "events", [&](const Value& def, const std::string& path) {
    // Counted once here, then used for the panel's limit and for each effect's references.
    const size_t slots = list_of(def, "slots").size();
    check.range(def, path, "spawn_chance", 0, 1, "a chance lies within 0..1");
    check.range(def, path, "deadline_days", 1, 1e9, "the event would fail the day it appears");
    check.range(def, path, "ap_cost", 0, 99, "it cannot be negative");
    check_window(out, path, def, ctx.total_days());
    if (slots > MAX_PERSON_SLOTS) {
      out.error("events.json", at(path, "slots"), "the event panel holds at most " + std::to_string(MAX_PERSON_SLOTS) + " person slots");
    }
    const Value& rules = dict_of(def, "pair_rules");
    for (const char* key : {"min_aff_each", "min_pair_aff", "max_pair_aff"}) check.range(rules, at(path, "pair_rules"), key, 0, 100, "affection runs 0..100");
    // Compared only when both are written, since a single bound cannot contradict anything. Equal
    // bounds pass: they leave one exact value.
    if (rules.contains("min_pair_aff") && rules.contains("max_pair_aff") &&
        real_of(rules, "min_pair_aff") > real_of(rules, "max_pair_aff")) {
      out.error("events.json", at(path, "pair_rules"), "\"min_pair_aff\" is above \"max_pair_aff\": no pair can ever play it");
    }
    // Each rule is fine alone; it is the two together that leave no pair.
    if (bool_of(rules, "not_lovers") && bool_of(rules, "require_lovers")) {
      out.error("events.json", at(path, "pair_rules"), "\"not_lovers\" and \"require_lovers\" together refuse every pair");
    }
    check_conditions(out, at(path, "spawn_conditions"), member(def, "spawn_conditions"));
    // Hands the event's slot count on, which the effect's own record does not hold.
    for_each_effect(def, path, [&](const Value& e, const std::string& p) { check_effect(out, p, e, slots); });
  });
  for_each_entry(ctx.file("events.json"), "cp_random_events", [&](const Value& pulse, const std::string& path) {
    check.range(pulse, path, "chance", 0, 1, "a chance lies within 0..1");
    // Same condition types as for events, so the same checks apply.
    check_conditions(out, at(path, "spawn_conditions"), member(pulse, "spawn_conditions"));
  });
}

void check_people_and_cards(const LintContext& ctx, Findings& out) {
  RangeCheck people{out, "characters.json"};
  // Both lists hold records of the same form and get the same limits.
  for (const char* list : {"initial", "pool"}) {
    for_each_entry(ctx.file("characters.json"), list, [&](const Value& person, const std::string& path) {
      people.range(person, path, "possessiveness", 0, 100, "possessiveness runs 0..100");
      people.range(person, path, "age", 1, 150, "not an age");
      people.range(person, path, "fatigue", 0, 1e9, "it cannot be negative");
    });
  }
  RangeCheck cards{out, "cards.json"};
  for_each_entry(ctx.file("cards.json"), "cards", [&](const Value& card, const std::string& path) {
    // The lower end only warns, because a smaller weight still works as 1.
    cards.range(card, path, "deal_weight", 1, 1e9, "weights below 1 count as 1", false);
  });
  for_each_entry(ctx.file("endings.json"), "endings", [&](const Value& ending, const std::string& path) {
    // The default is itself a valid colour, so an ending without the key passes.
    const std::string colour = text_of(ending, "title_color", "#5B4A3F");
    // A '#' with six or eight hex digits makes 7 or 9 characters. The length is tested first, so
    // an empty text fails there before its first character is read; the digit search starts at 1
    // to step over the '#'.
    const bool hex = (colour.size() == 7 || colour.size() == 9) && colour[0] == '#' &&
                     colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) out.error("endings.json", at(path, "title_color"), "\"" + colour + "\" is not a colour like \"#5B4A3F\"");
  });
}

}  // namespace

// The passes do not depend on each other; the order here is the order in which findings are added.
void check_values(const LintContext& ctx, Findings& out) {
  check_balance(ctx, out);
  check_events(ctx, out);
  check_people_and_cards(ctx, out);
}

}  // namespace cupid::lint
