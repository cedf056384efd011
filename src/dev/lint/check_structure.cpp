// Keys the game never reads, values of the wrong kind, unknown condition and effect types,
// binding modes, card types and behaviour conditions.
#include "dev/lint/checks.h"
#include "dev/lint/key_schema.h"
#include "dev/lint/vocabulary.h"
#include "platform/text_format.h"
#include "ui/detail_chips.h"

namespace cupid::lint {

namespace {

// Checks one value against a closed list of words. It gives at most one finding: a value of
// another kind is reported as such and never reaches get<std::string>(), which would throw on it.
void check_word(Findings& out, const std::string& file, const std::string& path, const Value& v,
                const std::vector<std::string>& words, const char* what) {
  if (!v.is_string()) {
    out.error(file, path, std::string(what) + " must be a text");
  } else if (!vocabulary::contains(words, v.get<std::string>())) {
    out.error(file, path, "unknown " + std::string(what) + " \"" + v.get<std::string>() + "\"" +
                              did_you_mean(v.get<std::string>(), words));
  }
}

void check_word_list(Findings& out, const std::string& file, const std::string& path, const Value& list,
                     const std::vector<std::string>& words, const char* what) {
  if (!list.is_array()) return;  // the record check reports the kind
  // The index goes into the path, so a bad word at position 1 is reported at that element and the
  // rest of the list is still checked.
  for (size_t i = 0; i < list.size(); ++i) check_word(out, file, at(path, i), list[i], words, what);
}

// A record with a `type` key whose other keys depend on the type.
void check_typed(Findings& out, const std::string& file, const std::string& path, const Value& record,
                 const Schema* keys, const std::vector<std::string>& types, const char* what) {
  if (!record.is_object()) {
    out.error(file, path, std::string(what) + " must be an object");
    // Stops here because a value that is no object has no type to read; going on would add a
    // second, misleading finding about an unknown type.
    return;
  }
  const std::string type = text_of(record, "type");
  // The caller looks the schema up by the record's type, and a null pointer means the type is
  // unknown. Without a schema the other keys cannot be judged, so the type is the one thing
  // reported.
  if (!keys) {
    // Nothing close: the whole list is a look away.
    std::string hint = did_you_mean(type, types);
    if (hint.empty()) hint = std::string(" (every ") + what + " type is in config/REFERENCE.md)";
    out.error(file, at(path, "type"), "unknown " + std::string(what) + " type \"" + type + "\"" + hint);
    return;
  }
  // Works on a copy because the schema belongs to the caller's table and is used again for later
  // records. The type key is added since the per-type schemas are extended with it here; without
  // it check_record would not know the key that chose the schema.
  Schema with_type = *keys;
  with_type.push_back({"type", Kind::text});
  check_record(out, file, path, record, with_type, std::string(what) + " " + type);
}

// Checks one condition and, for any_of, the conditions nested in it. pair_context says whether the
// surrounding list belongs to a pair random event; it is handed down unchanged, so nesting a
// pair-only condition in an any_of does not get it past the test below.
void check_condition(Findings& out, const std::string& file, const std::string& path, const Value& c,
                     bool pair_context) {
  const std::string type = text_of(c, "type");
  const Schema* keys = condition_schema(type);
  // Needs a schema that was found: an unknown type falls through to check_typed, which reports it
  // with a hint. A pair-only type in the wrong place returns early, so its other keys are not
  // examined.
  if (keys && is_pair_only_condition(type) && !pair_context) {
    out.error(file, at(path, "type"), "\"" + type + "\" only holds in the conditions of pair random events");
    return;
  }
  check_typed(out, file, path, c, keys, condition_types(), "condition");
  if (type == "any_of") {
    // The recursion follows any depth of nesting. An any_of with no inner conditions gives no
    // finding in this loop; for an event's spawn conditions, never_holds in check_reachability.cpp
    // treats it as one that cannot hold.
    const Value& inner = list_of(c, "conditions");
    for (size_t i = 0; i < inner.size(); ++i) {
      check_condition(out, file, at(at(path, "conditions"), i), inner[i], pair_context);
    }
  }
}

void check_conditions(Findings& out, const std::string& file, const std::string& path, const Value& list,
                      bool pair_context) {
  if (!list.is_array()) return;
  for (size_t i = 0; i < list.size(); ++i) check_condition(out, file, at(path, i), list[i], pair_context);
}

void check_effect(Findings& out, const std::string& file, const std::string& path, const Value& e) {
  const std::string type = text_of(e, "type");
  check_typed(out, file, path, e, effect_schema(type), effect_types(), "effect");
  // The general check runs first and this adds the closed list of labels on top. contains has to
  // come before the brackets: the record is const, and operator[] on a const JSON object must not
  // be asked for a missing key.
  if (type == "SET_RELATIONSHIP" && e.contains("label")) {
    check_word(out, file, at(path, "label"), e["label"], vocabulary::LABELS, "relationship label");
  }
}

// Serves the maps keyed by card type, for both effects and texts. The key and the value are tested
// separately, so one entry can give two findings: an unknown card type and a value that is not a
// list.
void check_card_keys(Findings& out, const std::string& file, const std::string& path, const Value& by_card) {
  if (!by_card.is_object()) return;
  for (auto it = by_card.begin(); it != by_card.end(); ++it) {
    if (!vocabulary::contains(vocabulary::CARD_TYPES, it.key())) {
      out.error(file, at(path, it.key()), "unknown card type \"" + it.key() + "\"" +
                                              did_you_mean(it.key(), vocabulary::CARD_TYPES));
    }
    if (!it.value().is_array()) out.error(file, at(path, it.key()), "must be a list");
  }
}

void check_event(Findings& out, const std::string& path, const Value& def) {
  const std::string file = "events.json";
  // The event's own keys are checked first, then the parts nested in it. Nothing returns early, so
  // one pass can report faults in several parts of the same event.
  check_record(out, file, path, def, schema::event, "an event");
  const Value& slots = list_of(def, "slots");
  for (size_t i = 0; i < slots.size(); ++i) check_record(out, file, at(at(path, "slots"), i), slots[i], schema::slot, "a slot");
  if (def.contains("pair_rules")) check_record(out, file, at(path, "pair_rules"), def["pair_rules"], schema::pair_rules, "pair rules");
  if (def.contains("risk_hint")) check_record(out, file, at(path, "risk_hint"), def["risk_hint"], schema::risk_hint, "a risk hint");
  // false because an event is not a pair random event: a pair-only condition here is an error.
  // check_events_file passes true for the entries of cp_random_events.
  check_conditions(out, file, at(path, "spawn_conditions"), member(def, "spawn_conditions"), false);
  for_each_effect(def, path, [&](const Value& e, const std::string& p) { check_effect(out, file, p, e); });
  check_word_list(out, file, at(path, "required_card_types"), member(def, "required_card_types"), vocabulary::CARD_TYPES, "card type");
  check_word_list(out, file, at(path, "optional_card_types"), member(def, "optional_card_types"), vocabulary::CARD_TYPES, "card type");
  check_card_keys(out, file, at(path, "success_effects_by_card"), member(def, "success_effects_by_card"));
  check_card_keys(out, file, at(path, "success_texts_by_card"), member(def, "success_texts_by_card"));
  if (def.contains("bind_pair")) check_word(out, file, at(path, "bind_pair"), def["bind_pair"], vocabulary::BIND_MODES, "binding mode");
  const std::string category = text_of(def, "category");
  // A missing or empty category is passed over. An unknown one is a warning rather than an error
  // because the game still shows the event, with a grey chip.
  if (!category.empty() && !vocabulary::contains(event_categories(), category)) {
    out.warning(file, at(path, "category"), "unknown category \"" + category + "\": its chip shows it on grey" +
                                                did_you_mean(category, event_categories()) + " (the game colours " +
                                                join_texts(event_categories(), ", ") + ")");
  }
  // Tests presence only: a failure_text that is there but empty gives no warning here.
  if (!def.contains("failure_text")) {
    out.warning(file, at(path, "failure_text"),
                "no failure text: when the event expires, its report row and log entry show only its title");
  }
}

void check_events_file(const LintContext& ctx, Findings& out) {
  const std::string file = "events.json";
  const Value& events = ctx.file(file);
  check_record(out, file, "", events, schema::events_file, "events.json");
  // The three lists share the file but not their schema. Only the entries of events go through
  // check_event, with its slots, effects and card types; the two random lists are checked as plain
  // records, the pair list with its spawn conditions as well.
  const Value& defs = list_of(events, "events");
  for (size_t i = 0; i < defs.size(); ++i) check_event(out, at("events", i), defs[i]);
  const Value& pulses = list_of(events, "random_events");
  for (size_t i = 0; i < pulses.size(); ++i) {
    check_record(out, file, at("random_events", i), pulses[i], schema::random_event, "a random event");
  }
  const Value& pair_pulses = list_of(events, "cp_random_events");
  for (size_t i = 0; i < pair_pulses.size(); ++i) {
    const std::string path = at("cp_random_events", i);
    check_record(out, file, path, pair_pulses[i], schema::pair_random_event, "a pair random event");
    check_conditions(out, file, at(path, "spawn_conditions"), member(pair_pulses[i], "spawn_conditions"), true);
  }
}

void check_balance_file(const LintContext& ctx, Findings& out) {
  const std::string file = "balance.json";
  const Value& b = ctx.file(file);
  check_record(out, file, "", b, schema::balance, "balance.json");
  // Pairs a nested group's key with the schema of its inner keys. A new group in balance.json
  // needs a row here as well as its schema, or this loop passes it by.
  const std::pair<const char*, const Schema*> groups[] = {
      {"possessiveness", &schema::balance_possessiveness}, {"relation_thresholds", &schema::balance_relation_thresholds},
      {"personality", &schema::balance_personality},       {"fatigue", &schema::balance_fatigue},
      {"breakup", &schema::balance_breakup},               {"endings", &schema::balance_endings}};
  for (const auto& [key, keys] : groups) {
    // A group that is absent or not an object is skipped, since its inner keys cannot be read. The
    // key doubles as the path and as the name in the message.
    if (b.contains(key) && b[key].is_object()) check_record(out, file, key, b[key], *keys, key);
  }
  check_word_list(out, file, "night_boost_card_types", member(b, "night_boost_card_types"), vocabulary::CARD_TYPES, "card type");
}

// A name the figure does not know draws plain eyes or no accessory; the hint of the personality
// or occupation does not stand in for it.
void check_look(Findings& out, const std::string& file, const std::string& path, const Value& look) {
  check_record(out, file, path, look, schema::look, "a look");
  for (const KeySpec& k : schema::look) {
    // Looks only at schema keys that come with a word list; words is null for the others. The kind
    // tests guard the reads below, so a look that is not an object passes through this loop
    // without a throw.
    if (!k.words || !look.is_object() || !look.contains(k.name) || !look[k.name].is_string()) continue;
    const std::string word = look[k.name].get<std::string>();
    if (vocabulary::contains(*k.words, word)) continue;
    out.warning(file, at(path, k.name), "the figure knows no " + std::string(k.name) + " \"" + word +
                                            "\" and leaves it plain" + did_you_mean(word, *k.words) + " (it knows " +
                                            join_texts(*k.words, ", ") + ")");
  }
}

void check_characters_file(const LintContext& ctx, Findings& out) {
  const std::string file = "characters.json";
  const Value& c = ctx.file(file);
  check_record(out, file, "", c, schema::characters, "characters.json");
  for (const char* list : {"initial", "pool"}) {
    for_each_entry(c, list, [&](const Value& person, const std::string& path) {
      check_record(out, file, path, person, schema::person, "a person");
      // Presence is tested before the brackets, as person is const. A person without a look or a
      // gender gets no finding from these two lines.
      if (person.contains("look")) check_look(out, file, at(path, "look"), person["look"]);
      if (person.contains("gender")) check_word(out, file, at(path, "gender"), person["gender"], vocabulary::GENDERS, "gender");
    });
  }
  const Value& looks = dict_of(c, "player_looks");
  for (auto it = looks.begin(); it != looks.end(); ++it) {
    const std::string path = at("player_looks", it.key());
    // No continue after this error: the looks under an unknown gender key are still checked, so
    // their own mistakes show in the same run.
    if (!vocabulary::contains(vocabulary::GENDERS, it.key())) {
      out.error(file, path, "player looks are kept by gender \"女\" or \"男\", not \"" + it.key() + "\"");
    }
    if (!it.value().is_array()) {
      out.error(file, path, "must be a list of looks");
      // The loop below indexes the value as a list, so any other kind has to be left here.
      continue;
    }
    for (size_t i = 0; i < it.value().size(); ++i) check_look(out, file, at(path, i), it.value()[i]);
  }
  if (c.contains("name_pool")) check_record(out, file, "name_pool", c["name_pool"], schema::name_pool, "the name pool");
}

void check_cards_file(const LintContext& ctx, Findings& out) {
  const std::string file = "cards.json";
  const Value& c = ctx.file(file);
  check_record(out, file, "", c, schema::cards_file, "cards.json");
  for_each_entry(c, "cards", [&](const Value& card, const std::string& path) {
    check_record(out, file, path, card, schema::card, "a card");
    if (card.contains("type")) check_word(out, file, at(path, "type"), card["type"], vocabulary::CARD_TYPES, "card type");
  });
}

void check_endings_file(const LintContext& ctx, Findings& out) {
  const std::string file = "endings.json";
  const Value& e = ctx.file(file);
  check_record(out, file, "", e, schema::endings_file, "endings.json");
  for_each_entry(e, "endings", [&](const Value& ending, const std::string& path) {
    check_record(out, file, path, ending, schema::ending, "an ending");
    const Value& lines = list_of(ending, "quote_lines");
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string p = at(at(path, "quote_lines"), i);
      check_record(out, file, p, lines[i], schema::quote_line, "a behaviour line");
      // This cond is not optional: it goes to check_word without a test for presence or for an
      // empty text, unlike the cond of a skit line in check_skits_file.
      if (lines[i].is_object()) check_word(out, file, at(p, "cond"), member(lines[i], "cond"), vocabulary::BEHAVIOR_CONDS, "behaviour condition");
    }
  });
  // Two levels: ending id, then citizen state, then the text. The ending ids are checked in
  // check_references.cpp; here it is the states and the kinds of the values.
  const Value& verdicts = dict_of(e, "citizen_verdicts");
  for (auto it = verdicts.begin(); it != verdicts.end(); ++it) {
    const std::string path = at("citizen_verdicts", it.key());
    if (!it.value().is_object()) {
      out.error(file, path, "must map citizen states to texts");
      continue;
    }
    for (auto s = it.value().begin(); s != it.value().end(); ++s) {
      // An unknown state is a warning because its text is merely never read, and the value's kind
      // is then not tested. A known state with a value that is no text is an error.
      if (!vocabulary::contains(vocabulary::CITIZEN_STATES, s.key())) {
        out.warning(file, at(path, s.key()), "the game never reads citizen state \"" + s.key() + "\"" +
                                                 did_you_mean(s.key(), vocabulary::CITIZEN_STATES) + " (it reads " +
                                                 join_texts(vocabulary::CITIZEN_STATES, ", ") + ")");
      } else if (!s.value().is_string()) {
        out.error(file, at(path, s.key()), "a verdict must be a text");
      }
    }
  }
}

// The bubble shows a speaker as written: an id or a placeholder would be read literally.
void check_speaker(const LintContext& ctx, Findings& out, const std::string& file, const std::string& path,
                   const std::string& speaker) {
  // A single brace of either sort is enough, so an unclosed placeholder is caught too. The return
  // keeps it to one warning per speaker.
  if (speaker.find('{') != std::string::npos || speaker.find('}') != std::string::npos) {
    out.warning(file, path, "speaker \"" + speaker + "\" is shown as written: skits fill no placeholders; name the "
                            "speaker in words (你, 考核官, 旁白)");
    return;
  }
  // Looks through characters.json whichever skits file is being checked. The match is on the whole
  // id, and the first one found ends the search, so an id present in both lists warns once.
  for (const char* group : {"initial", "pool"}) {
    for (const Value& c : list_of(ctx.file("characters.json"), group)) {
      if (c.is_object() && text_of(c, "id") == speaker) {
        out.warning(file, path, "speaker \"" + speaker + "\" is a character id and is shown as written: write \"" +
                                text_of(c, "name") + "\"");
        return;
      }
    }
  }
}

// Used for both ending_skits.json and guide_texts.json, which share one schema; the file name is
// passed along so that findings land on the right one.
void check_skits_file(const LintContext& ctx, const std::string& file, Findings& out) {
  const Value& s = ctx.file(file);
  check_record(out, file, "", s, schema::skits_file, file);
  const Value& cards = dict_of(s, "title_cards");
  for (auto it = cards.begin(); it != cards.end(); ++it) {
    check_record(out, file, at("title_cards", it.key()), it.value(), schema::title_card, "a title card");
  }
  const Value& skits = dict_of(s, "skits");
  for (auto it = skits.begin(); it != skits.end(); ++it) {
    const std::string path = at("skits", it.key());
    if (!it.value().is_array()) {
      out.error(file, path, "a skit must be a list of lines");
      continue;
    }
    for (size_t i = 0; i < it.value().size(); ++i) {
      const Value& line = it.value()[i];
      check_record(out, file, at(path, i), line, schema::skit_line, "a skit line");
      check_speaker(ctx, out, file, at(at(path, i), "speaker"), text_of(line, "speaker"));
      // A line may leave cond out or keep it empty; neither is looked up. Anything else must be a
      // known behaviour condition.
      if (line.is_object() && line.contains("cond") && !text_of(line, "cond").empty()) {
        check_word(out, file, at(at(path, i), "cond"), line["cond"], vocabulary::BEHAVIOR_CONDS, "behaviour condition");
      }
    }
  }
}

}  // namespace

// Each check reads its files from the context and adds to the findings without using another's
// result, so the order here decides only the order in which findings are added.
void check_structure(const LintContext& ctx, Findings& out) {
  check_balance_file(ctx, out);
  check_characters_file(ctx, out);
  check_events_file(ctx, out);
  check_cards_file(ctx, out);
  check_endings_file(ctx, out);
  check_skits_file(ctx, "ending_skits.json", out);
  check_skits_file(ctx, "guide_texts.json", out);
}

}  // namespace cupid::lint
