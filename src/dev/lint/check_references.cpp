// Ids that name nothing, and ids given twice: events, cards, characters, endings and skits.
#include <map>
#include <set>

#include "dev/lint/checks.h"
#include "dev/lint/key_schema.h"
#include "dev/lint/vocabulary.h"

namespace cupid::lint {

namespace {

// The ids of a list of records, each with the path it was first given at.
std::map<std::string, std::string> collect_ids(Findings& out, const std::string& file, const Value& source,
                                               const char* list, const char* what) {
  // Maps an id to the path where it first appeared. The path lets a later duplicate name its
  // predecessor, and the keys are what the reference checks look ids up in.
  std::map<std::string, std::string> ids;
  for_each_entry(source, list, [&](const Value& entry, const std::string& path) {
    const std::string id = text_of(entry, "id");
    if (id.empty()) {
      out.error(file, at(path, "id"), std::string(what) + " without an id cannot be named anywhere");
      // Ends the callback for this entry before the emplace, so the returned map holds no empty
      // id. check_ids_in depends on that to reject an empty or non-text reference.
      return;
    }
    // emplace leaves an existing entry alone. If entries 0, 2 and 5 share an id, the findings sit
    // at 2 and 5 and both point back to entry 0.
    auto [it, fresh] = ids.emplace(id, path);
    if (!fresh) out.error(file, at(path, "id"), "id \"" + id + "\" is already used at " + it->second);
  });
  return ids;
}

// Copies the ids out in the map's sorted order, as candidates for did_you_mean. The callers do
// this once a lookup has failed.
std::vector<std::string> keys_of(const std::map<std::string, std::string>& ids) {
  std::vector<std::string> out;
  for (const auto& [id, path] : ids) out.push_back(id);
  return out;
}

void check_ids_in(Findings& out, const std::string& file, const std::string& path, const Value& list,
                  const std::map<std::string, std::string>& known, const char* what) {
  if (!list.is_array()) return;
  for (size_t i = 0; i < list.size(); ++i) {
    // A number or other non-text element is looked up as "", which collect_ids never stores, so it
    // is reported as an unknown id instead of making get<std::string>() throw.
    const std::string id = list[i].is_string() ? list[i].get<std::string>() : "";
    if (!known.contains(id)) {
      out.error(file, at(path, i), "no " + std::string(what) + " has the id \"" + id + "\"" + did_you_mean(id, keys_of(known)));
    }
  }
}

// The events map has to hold the ids of the whole file before this runs: an event may require or
// spawn one that stands later in the list.
void check_event_references(const LintContext& ctx, Findings& out, const std::map<std::string, std::string>& events) {
  const std::string file = "events.json";
  for_each_entry(ctx.file(file), "events", [&](const Value& def, const std::string& path) {
    check_ids_in(out, file, at(path, "requires_events"), member(def, "requires_events"), events, "event");
    for_each_effect(def, path, [&](const Value& e, const std::string& p) {
      if (text_of(e, "type") != "SPAWN_EVENT") return;
      const std::string id = text_of(e, "event");
      if (!events.contains(id)) {
        out.error(file, at(p, "event"), "no event has the id \"" + id + "\"" + did_you_mean(id, keys_of(events)));
      }
    });
    for_each_effect(def, path, [&](const Value& e, const std::string& p) {
      // check_reachability.cpp skips clues with an empty id when it counts what a run can collect,
      // so such an effect adds nothing towards endings.true_clues_min.
      if (text_of(e, "type") == "UNLOCK_CLUE" && text_of(e, "clue").empty()) {
        out.error(file, at(p, "clue"), "a clue needs an id, or every such clue counts as the same one");
      }
    });
  });
}

void check_character_ids(const LintContext& ctx, Findings& out) {
  const std::string file = "characters.json";
  // One map serves both lists, so a person in the pool who repeats an id from the initial list is
  // a duplicate too. collect_ids would see one list at a time.
  std::map<std::string, std::string> ids;
  for (const char* list : {"initial", "pool"}) {
    for_each_entry(ctx.file(file), list, [&](const Value& person, const std::string& path) {
      const std::string id = text_of(person, "id");
      if (id.empty()) {
        out.error(file, at(path, "id"), "a person needs an id");
      } else if (id == "player") {
        // Tested before the emplace, so "player" never enters the map: two people using it both
        // get this message and neither gets the duplicate one.
        out.error(file, at(path, "id"), "\"player\" is the intern's own id");
      } else if (auto [it, fresh] = ids.emplace(id, path); !fresh) {
        out.error(file, at(path, "id"), "id \"" + id + "\" is already used at " + it->second);
      }
    });
  }
}

void check_ending_references(const LintContext& ctx, Findings& out) {
  const std::string file = "endings.json";
  const Value& endings = ctx.file(file);
  // Holds known ending ids only. An unknown one is reported and stays out, so the skit checks
  // further down do not ask for its lines.
  std::set<std::string> defined;
  for_each_entry(endings, "endings", [&](const Value& ending, const std::string& path) {
    const std::string id = text_of(ending, "id");
    if (!vocabulary::contains(vocabulary::ENDING_IDS, id)) {
      out.error(file, at(path, "id"), "\"" + id + "\" is not an ending the game can reach" +
                                          did_you_mean(id, vocabulary::ENDING_IDS));
    } else if (!defined.insert(id).second) {
      out.warning(file, at(path, "id"), "\"" + id + "\" is defined twice; the game shows the first");
    }
  });
  // A null or empty endings.json skips this loop, which would otherwise warn once for each ending
  // id.
  if (!ctx.file(file).empty()) {
    for (const std::string& id : vocabulary::ENDING_IDS) {
      if (!defined.contains(id)) out.warning(file, "endings", "no definition of \"" + id + "\": its screen has no texts");
    }
  }
  const Value& verdicts = dict_of(endings, "citizen_verdicts");
  for (auto it = verdicts.begin(); it != verdicts.end(); ++it) {
    if (!vocabulary::contains(vocabulary::ENDING_IDS, it.key())) {
      out.error(file, at("citizen_verdicts", it.key()), "\"" + it.key() + "\" is not an ending id" +
                                                            did_you_mean(it.key(), vocabulary::ENDING_IDS));
    }
  }

  const std::string skits_file = "ending_skits.json";
  const Value& skits = ctx.file(skits_file);
  for (const char* group : {"skits", "title_cards"}) {
    const Value& by_id = dict_of(skits, group);
    for (auto it = by_id.begin(); it != by_id.end(); ++it) {
      if (!vocabulary::contains(vocabulary::ENDING_IDS, it.key())) {
        out.error(skits_file, at(group, it.key()), "\"" + it.key() + "\" is not an ending id" +
                                                       did_you_mean(it.key(), vocabulary::ENDING_IDS));
      }
    }
  }
  // Goes by the defined endings rather than ENDING_IDS, so an ending without a definition gets no
  // further warnings about its skit. The two tests are independent: one ending can fail both.
  for (const std::string& id : defined) {
    const Value& lines = member(dict_of(skits, "skits"), id);
    if (!lines.is_array() || lines.empty()) out.warning(skits_file, at("skits", id), "the ending has no skit lines");
    if (text_of(member(dict_of(skits, "title_cards"), id), "sub").empty()) {
      out.warning(skits_file, at("title_cards", id), "the ending's title card has no \"sub\" line");
    }
  }
  const Value& opening = member(dict_of(ctx.file("guide_texts.json"), "skits"), "opening");
  if (!opening.is_array() || opening.empty()) {
    out.warning("guide_texts.json", "skits.opening", "there is no opening skit: a new run starts without one");
  }
}

}  // namespace

void check_references(const LintContext& ctx, Findings& out) {
  // The ids are gathered first because the checks below look them up. Gathering also reports the
  // missing and repeated ones, so it must run once per list.
  const auto events = collect_ids(out, "events.json", ctx.file("events.json"), "events", "an event");
  const auto cards = collect_ids(out, "cards.json", ctx.file("cards.json"), "cards", "a card");
  check_event_references(ctx, out, events);
  const Value& balance = ctx.file("balance.json");
  check_ids_in(out, "balance.json", "initial_cards", member(balance, "initial_cards"), cards, "card");
  check_ids_in(out, "balance.json", "card_deal_order", member(balance, "card_deal_order"), cards, "card");
  check_ids_in(out, "balance.json", "pv_chain_boost_ids", member(balance, "pv_chain_boost_ids"), events, "event");
  check_character_ids(ctx, out);
  check_ending_references(ctx, out);
}

}  // namespace cupid::lint
