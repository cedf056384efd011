/*
 * Turns a person's attributes into finished display strings, then writes them into labels found by
 * name. `of()` does all the formatting and `show_in()` only copies, so screens that use both print
 * the same wording.
 */
#include "ui/overlays/person_lines.h"

#include "core/game.h"
#include "engine/label.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

constexpr const char* PLAYER_MARK = "（你）";
constexpr const char* GENDER = "性别：%s";
constexpr const char* AGE = "年龄：%d";
constexpr const char* PERSONALITY = "性格：%s";
constexpr const char* OCCUPATION = "职业：%s";
// The second placeholder takes the note, or an empty string when there is none.
constexpr const char* POSSESSIVENESS = "占有欲：%d%s";
constexpr const char* JEALOUS_NOTE = "（高，易嫉妒）";
constexpr const char* FATIGUE = "疲惫：%d%s";
constexpr const char* NEEDS_REST_NOTE = "（需要休息）";

// A label the layout lacks is skipped, so a card may show only some of the lines.
void put(const Widget& into, const char* name, const std::string& text) {
  if (auto* label = into.find<Label>(name)) label->set_text(text);
}

}  // namespace

PersonLines PersonLines::of(const Game& game, const Person& p) {
  PersonLines out;
  out.name = p.display_name() + (p.is_player ? PLAYER_MARK : "");
  out.gender = fill(GENDER, {p.gender});
  out.age = fill(AGE, {std::to_string(p.age)});
  out.personality = fill(PERSONALITY, {p.personality});
  out.occupation = fill(OCCUPATION, {p.occupation});
  // The limit is inclusive: 60 gives 占有欲：60（高，易嫉妒）, while 59 gives 占有欲：59.
  out.possessiveness = fill(POSSESSIVENESS, {std::to_string(p.possessiveness),
                                             p.possessiveness >= JEALOUS_FROM ? JEALOUS_NOTE : ""});
  // Also inclusive, but the limit is asked of the game for this person instead of being a constant
  // here.
  out.fatigue = fill(FATIGUE, {std::to_string(p.fatigue),
                               p.fatigue >= game._fatigue_hard(p) ? NEEDS_REST_NOTE : ""});
  return out;
}

void PersonLines::show_in(const Widget& into) const {
  put(into, "NameLabel", name);
  put(into, "GenderLabel", gender);
  put(into, "AgeLabel", age);
  put(into, "PersonalityLabel", personality);
  put(into, "OccupationLabel", occupation);
  put(into, "PossessivenessLabel", possessiveness);
  put(into, "FatigueLabel", fatigue);
}

}  // namespace cupid
