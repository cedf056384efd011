/*
 * Walks a parsed table by key and copies out plain strings, so the results do not depend on the
 * table staying alive.
 */
#include "ui/overlays/skit_script.h"

#include "core/game.h"

namespace cupid {

std::vector<SkitLine> SkitScript::lines(const Value& table, const std::string& id, const Game& game) {
  std::vector<SkitLine> out;
  for (const Value& line : list_of(dict_of(table, "skits"), id)) {
    if (!line.is_object()) continue;
    const std::string cond = text_of(line, "cond");
    // An empty cond makes the line unconditional; the game is not asked about it.
    if (!cond.empty() && !game._behavior_cond_met(cond)) continue;
    out.push_back({text_of(line, "speaker"), text_of(line, "text")});
  }
  return out;
}

std::string SkitScript::title_sub(const Value& table, const std::string& id) {
  return text_of(dict_of(dict_of(table, "title_cards"), id), "sub");
}

}  // namespace cupid
