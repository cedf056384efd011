// Placeholders a text will not get filled, texts.json keys the game never reads or falls back
// on, and values of the wrong kind there.
#include <set>

#include "core/text_table.h"
#include "dev/lint/checks.h"
#include "dev/lint/key_schema.h"
#include "dev/lint/placeholders.h"

namespace cupid::lint {

namespace {

// The highest slot number the game fills in event texts.
constexpr int LAST_FILLED_SLOT = 2;

// One row of the table that both judges texts.json and says what it must contain. `key` is a
// reference, so the TextKey it is bound to must outlive the table. `list` says whether the value
// must be an array of texts or a single text.
struct TextRule {
  const TextKey& key;
  bool list;
  // Spelled with their braces, since check_fills compares them whole with what placeholders_in
  // returns. An empty list means that any placeholder in the text is an error.
  std::vector<std::string> fills;  // the placeholders the code replaces
};

const std::vector<TextRule>& text_rules() {
  // Built on the first call and kept, so references and pointers to its rows stay good. The table
  // is used in both directions: a text in the file without a row here is reported as never read,
  // and a row without a text in the file as missing. A new key therefore needs its row here, with
  // the right kind and placeholders.
  static const std::vector<TextRule> rules{
      {texts::WEEKDAY_NAMES, true, {}},      {texts::NO_AP, false, {}},
      {texts::SLOT_WAIT_PICK, false, {}},    {texts::NEED_SLOT, false, {}},
      {texts::NEED_CARD, false, {"{types}"}}, {texts::SOFT_TOAST, true, {"{name}"}},
      {texts::PLAYER_SOFT_TOAST, true, {"{name}"}}, {texts::HARD_TOAST, true, {"{name}"}},
      {texts::PLAYER_HARD_TOAST, true, {"{name}"}}, {texts::PENDING_TEXT, false, {}},
      {texts::IDLE_TEXTS, true, {}},         {texts::IDLE_TAG, false, {}},
      {texts::RANDOM_TITLE, false, {}},      {texts::JUDGE_PASS, true, {}},
      {texts::JUDGE_FAIL, true, {}},         {texts::REPORT_ANOMALY, false, {}},
      {texts::DEAL_ACCEPTED_RESULT, false, {}}, {texts::DEAL_REFUSED_RESULT, false, {}},
      {texts::ANNOUNCE_TEXT, false, {}},     {texts::ANNOUNCE_HINT, false, {}},
      {texts::DEAL_TEXT, false, {}},         {texts::EMOTION_LABELS, true, {}},
      {texts::EMOTION_DESCS, true, {}},      {texts::HATE_LABELS, true, {}},
      {texts::HATE_DESCS, true, {}},         {texts::DEAL_TOAST, false, {}},
      {texts::DEAL_TOAST_KEEPABLE, false, {}},
      {texts::INTRO_TITLE, false, {}},       {texts::INTRO_SUB, false, {}},
      {texts::INTRO_CONFIRM, false, {}},     {texts::JOIN_TITLE, false, {}},
      {texts::JOINED_TOAST, false, {"{name}"}}, {texts::JOIN_SKIP_NAME, false, {}},
      {texts::JOIN_SKIP_DESC, false, {}},
  };
  return rules;
}

// Reports placeholders of one text that the code showing it does not fill.
void check_fills(Findings& out, const std::string& file, const std::string& path, const Value& text,
                 const std::vector<std::string>& fills, std::string_view where) {
  if (!text.is_string()) return;
  // Holds what was already reported for this text, so a placeholder written three times gives one
  // finding.
  std::set<std::string> reported;
  for (const std::string& p : placeholders_in(text.get<std::string>())) {
    bool filled = false;
    for (const std::string& f : fills) filled = filled || f == p;
    // The order matters: `insert` runs only for an unfilled placeholder, and its `second` is false
    // when that placeholder was reported before.
    if (filled || !reported.insert(p).second) continue;
    // A format marker has no name in braces to point at, so it gets its own wording.
    if (p == "%s") {
      out.error(file, path, "\"%s\" is shown as written: " + std::string(where) + " is not filled that way");
    } else {
      out.error(file, path, p + " is shown as written: " + std::string(where) + " does not fill it");
    }
  }
}

// The placeholders an event's texts may hold: its slots (up to the last filled one) and the player.
std::vector<std::string> event_fills(const Value& def) {
  std::vector<std::string> fills{"{player}"};
  const int slots = static_cast<int>(list_of(def, "slots").size());
  // The limit is inclusive. An event with two slots gets {player}, {s0} and {s1}; one with four
  // slots stops at {s2}, because LAST_FILLED_SLOT is 2.
  for (int i = 0; i < slots && i <= LAST_FILLED_SLOT; ++i) fills.push_back("{s" + std::to_string(i) + "}");
  return fills;
}

// Works in two steps: slot placeholders are first judged against this event's own slots, which
// allows a more exact message, then check_fills judges the rest with the list as extended here.
void check_event_text(Findings& out, const std::string& path, const Value& text, const Value& def) {
  if (!text.is_string()) return;
  const int slots = static_cast<int>(list_of(def, "slots").size());
  std::vector<std::string> fills = event_fills(def);
  std::set<std::string> reported;
  for (const std::string& p : placeholders_in(text.get<std::string>())) {
    const int n = slot_number(p);
    // A negative number means the placeholder is not a slot; it is left to check_fills below.
    if (n < 0 || !reported.insert(p).second) continue;
    // The missing slot is tested first, so a placeholder gets one message at most. With two slots,
    // {s2} fails here (2 >= 2). With four slots, {s3} passes here (3 < 4) but fails the next test
    // (3 > 2).
    if (n >= slots) {
      out.error("events.json", path, p + " names a slot the event does not have (it has " + std::to_string(slots) + ")");
    } else if (n > LAST_FILLED_SLOT) {
      out.error("events.json", path, p + " is never filled: texts name slots {s0} to {s2} only");
    }
    // Without this, {s3} in an event with four slots would get a second error from check_fills, as
    // event_fills stops at {s2}. For a slot that passed both tests, the extra entry changes
    // nothing.
    fills.push_back(p);  // reported once, above
  }
  check_fills(out, "events.json", path, text, fills, "an event text");
}

void check_text_list(Findings& out, const std::string& path, const Value& list, const Value& def) {
  if (!list.is_array()) return;
  for (size_t i = 0; i < list.size(); ++i) check_event_text(out, at(path, i), list[i], def);
}

void check_event_texts(const LintContext& ctx, Findings& out) {
  for_each_entry(ctx.file("events.json"), "events", [&](const Value& def, const std::string& path) {
    check_event_text(out, at(path, "description"), member(def, "description"), def);
    check_event_text(out, at(path, "success_text"), member(def, "success_text"), def);
    check_text_list(out, at(path, "success_texts"), member(def, "success_texts"), def);
    const Value& by_card = member(def, "success_texts_by_card");
    // Each key of this object leads to its own list of texts, and the key becomes part of the
    // reported path.
    if (by_card.is_object()) {
      for (auto it = by_card.begin(); it != by_card.end(); ++it) {
        check_text_list(out, at(at(path, "success_texts_by_card"), it.key()), it.value(), def);
      }
    }
    // An event fails unstaffed, so its slots are empty when the failure is reported.
    const Value& failure = member(def, "failure_text");
    // The failure text gets the ordinary check as well as the stricter one below. In an event with
    // two slots, {s0} passes here and is reported only below, while {s5} is reported by both.
    check_event_text(out, at(path, "failure_text"), failure, def);
    if (failure.is_string()) {
      for (const std::string& p : placeholders_in(failure.get<std::string>())) {
        if (slot_number(p) >= 0) {
          out.error("events.json", at(path, "failure_text"),
                    p + " in a failure text: the event failed unstaffed, so it reads \"某人\"");
          // One finding per failure text is enough, however many slots it names.
          break;
        }
      }
    }
    for_each_effect(def, path, [&](const Value& e, const std::string& p) {
      const std::string type = text_of(e, "type");
      // Only these two effect types have their text checked, against the slots of the event that
      // holds the effect.
      if (type == "ADD_LOG" || type == "UNLOCK_CLUE") check_event_text(out, at(p, "text"), member(e, "text"), def);
    });
  });
  for_each_entry(ctx.file("events.json"), "random_events", [&](const Value& pulse, const std::string& path) {
    // The list of fills is empty, so even {player} is an error here, though an event text may hold
    // it.
    check_fills(out, "events.json", at(path, "text"), member(pulse, "text"), {}, "a town pulse");
  });
  for_each_entry(ctx.file("events.json"), "cp_random_events", [&](const Value& pulse, const std::string& path) {
    // A pair pulse has exactly two names to fill and no {player}.
    check_fills(out, "events.json", at(path, "text"), member(pulse, "text"), {"{s0}", "{s1}"}, "a pair pulse");
  });
}

void check_other_texts(const LintContext& ctx, Findings& out) {
  for_each_entry(ctx.file("endings.json"), "endings", [&](const Value& ending, const std::string& path) {
    check_fills(out, "endings.json", at(path, "desc"), member(ending, "desc"), {"{day}"}, "an ending description");
    for (const char* key : {"name", "footer"}) {
      check_fills(out, "endings.json", at(path, key), member(ending, key), {}, "the ending screen");
    }
    check_fills(out, "endings.json", at(path, "condition_hint"), member(ending, "condition_hint"),
                {"{total_days}", "{cupid_love_min}", "{hate_max}", "{demon_hate_min}", "{true_love_min}", "{true_clues_min}"},
                "an ending's condition");
    const Value& lines = list_of(ending, "quote_lines");
    for (size_t i = 0; i < lines.size(); ++i) {
      check_fills(out, "endings.json", at(at(at(path, "quote_lines"), i), "line"), member(lines[i], "line"), {},
                  "a behaviour line");
    }
  });
  const Value& verdicts = dict_of(ctx.file("endings.json"), "citizen_verdicts");
  for (auto it = verdicts.begin(); it != verdicts.end(); ++it) {
    // The verdicts are nested two deep, and the inner loop reads `s.key()`, which only an object's
    // entries have.
    if (!it.value().is_object()) continue;
    for (auto s = it.value().begin(); s != it.value().end(); ++s) {
      check_fills(out, "endings.json", at(at("citizen_verdicts", it.key()), s.key()), s.value(), {}, "a verdict");
    }
  }
  for (const char* file : {"ending_skits.json", "guide_texts.json"}) {
    const Value& skits = dict_of(ctx.file(file), "skits");
    for (auto it = skits.begin(); it != skits.end(); ++it) {
      if (!it.value().is_array()) continue;
      for (size_t i = 0; i < it.value().size(); ++i) {
        check_fills(out, file, at(at(at("skits", it.key()), i), "text"), member(it.value()[i], "text"), {}, "a skit line");
      }
    }
  }
  for_each_entry(ctx.file("cards.json"), "cards", [&](const Value& card, const std::string& path) {
    for (const char* key : {"name", "desc", "risk"}) check_fills(out, "cards.json", at(path, key), member(card, key), {}, "a card");
  });
}

// Walks texts.json: keys the game never reads, and kinds that do not match.
void check_text_tree(Findings& out, const Value& node, const std::string& path, std::set<std::string>& seen) {
  std::vector<std::string> known;
  // Full paths of the known keys, from which did_you_mean draws its suggestion for a misspelt one.
  for (const TextRule& r : text_rules()) known.emplace_back(r.key.path);
  for (auto it = node.begin(); it != node.end(); ++it) {
    // A key with a leading underscore is passed over together with everything below it. The test
    // for an empty key comes first because the next one reads the first character.
    if (!it.key().empty() && it.key()[0] == '_') continue;
    const std::string here = at(path, it.key());
    const TextRule* rule = nullptr;
    for (const TextRule& r : text_rules()) {
      // Compares the whole path from the root, so the same last name in two groups does not match
      // by accident.
      if (r.key.path == here) rule = &r;
    }
    // An object without a rule is a group, and its members are judged one level down. An object
    // standing where a rule expects a text is not entered; it fails the kind test below.
    if (!rule && it.value().is_object()) {
      check_text_tree(out, it.value(), here, seen);
      continue;
    }
    if (!rule) {
      out.warning("texts.json", here, "the game never reads this text" + did_you_mean(here, known));
      continue;
    }
    // Marked before the kind is tested, so a key with a wrong kind of value is not reported as
    // missing too by check_text_table.
    seen.insert(here);
    const Value& v = it.value();
    if (rule->list && !v.is_array()) {
      out.error("texts.json", here, "must be a list of texts, not " + std::string(v.type_name()));
    } else if (!rule->list && !v.is_string()) {
      out.error("texts.json", here, "must be a text, not " + std::string(v.type_name()));
    } else if (rule->list) {
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) out.error("texts.json", at(here, i), "must be a text");
        // An entry that is not a text has its error already, and check_fills returns at once for
        // it.
        check_fills(out, "texts.json", at(here, i), v[i], rule->fills, "this text");
      }
    } else {
      check_fills(out, "texts.json", here, v, rule->fills, "this text");
    }
  }
}

void check_text_table(const LintContext& ctx, Findings& out) {
  const Value& texts = ctx.file("texts.json");
  std::set<std::string> seen;
  // Must run before the loop below: it fills `seen`, and without it the loop would report each
  // rule as missing.
  check_text_tree(out, texts, "", seen);
  if (texts.empty()) return;  // the missing file is reported already
  for (const TextRule& r : text_rules()) {
    const std::string path(r.key.path);
    if (!seen.contains(path)) out.warning("texts.json", path, "missing: the game falls back to its built-in text");
  }
}

}  // namespace

// The three passes share nothing but `out`, so their order decides only the order of the findings.
void check_texts(const LintContext& ctx, Findings& out) {
  check_event_texts(ctx, out);
  check_other_texts(ctx, out);
  check_text_table(ctx, out);
}

}  // namespace cupid::lint
