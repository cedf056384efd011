/*
 * Holds the table of the texts the game shows: for each key, whether it is a list or a single
 * text, which placeholders are filled in and what it is for. The key reference prints one table
 * row per rule, in this order, and takes the fallback from the key itself, which is why no rule
 * states one. The rules for handbook lines share balance_fills, so the set of balance numbers is
 * kept in one place. Both tables are built on the first call and last until the program ends, so
 * the references handed out stay valid.
 */
#include "dev/lint/text_schema.h"

#include "core/balance_numbers.h"

namespace cupid::lint {

// Copied from BALANCE_PLACEHOLDERS, so a placeholder added there reaches the handbook rules and
// the reference without a change here. The reference compares a rule's fills with this whole list:
// a rule that names just some of them has them written out one by one instead of linked.
const std::vector<std::string>& balance_fills() {
  static const std::vector<std::string> fills(BALANCE_PLACEHOLDERS.begin(), BALANCE_PLACEHOLDERS.end());
  return fills;
}

// The last field of a rule is written as it stands into a Markdown table cell, so a '|' or a line
// break in it would break the row.
const std::vector<TextRule>& text_rules() {
  using namespace texts;
  // Several descriptions lean on the rule above them ("the same for the player", "title of that
  // row", "its lines"), so keep such rules together when moving or inserting one. As an example,
  // NEED_CARD is shown as "text" filled with `{types}`; with true in place of false it would be
  // shown as "list of texts", and an empty fallback as "none" instead of a pair of quotes.
  static const std::vector<TextRule> rules{
      {WEEKDAY_NAMES, true, {}, "the seven weekday names, Monday first; without them the game's own 周一 to 周日"},
      {NO_AP, false, {}, "refusal when there are not enough action points"},
      {SLOT_WAIT_PICK, false, {}, "hint in an empty card slot of the detail panel"},
      {NEED_SLOT, false, {}, "why an arrangement with an empty slot cannot be confirmed"},
      {NEED_CARD, false, {"{types}"}, "why an arrangement without its required card cannot be confirmed"},
      {SOFT_TOAST, true, {"{name}"}, "message when a tired townsperson takes part; one drawn at random"},
      {PLAYER_SOFT_TOAST, true, {"{name}"}, "the same for the player"},
      {HARD_TOAST, true, {"{name}"}, "refusal when an exhausted townsperson is placed"},
      {PLAYER_HARD_TOAST, true, {"{name}"}, "the same for the player"},
      {PENDING_TEXT, false, {}, "report row of an arrangement left incomplete"},
      {IDLE_TEXTS, true, {}, "report row of a day on which nothing was done; none: no row"},
      {IDLE_TAG, false, {}, "title of that row"},
      {RANDOM_TITLE, false, {}, "title of random town event rows"},
      {JUDGE_PASS, true, {}, "comment on a passed exam, taken in turn exam by exam"},
      {JUDGE_FAIL, true, {}, "comment on a failed exam, taken the same way"},
      {REPORT_ANOMALY, false, {}, "note of a later exam while clue_2 is locked; also the text of that clue"},
      {DEAL_ACCEPTED_RESULT, false, {}, "report row after the examiner's deal was accepted (old saves only)"},
      {DEAL_REFUSED_RESULT, false, {}, "report row after it was refused (old saves only)"},
      {ANNOUNCE_TEXT, false, {}, "body of the exam announcement"},
      {ANNOUNCE_HINT, false, {}, "hint line of the exam announcement"},
      {DEAL_TEXT, false, {}, "body of the examiner's deal (old saves only)"},
      {EMOTION_LABELS, true, {}, "labels of the emotion chip, one per tier 0 to 3"},
      {EMOTION_DESCS, true, {}, "explanations of the emotion chip per tier, when the event has no `risk_hint`"},
      {HATE_LABELS, true, {}, "labels of the risk chip, one per tier 0 to 3"},
      {HATE_DESCS, true, {}, "explanations of the risk chip per tier, when the event has no `risk_hint`"},
      {DEAL_TOAST, false, {}, "message when a card is dealt"},
      {DEAL_TOAST_KEEPABLE, false, {}, "message when a card is dealt that lasts past the run's last day"},
      {INTRO_TITLE, false, {}, "title of the first townspeople's introduction"},
      {INTRO_SUB, false, {}, "its subtitle"},
      {INTRO_CONFIRM, false, {}, "its button"},
      {JOIN_TITLE, false, {}, "title of the recruitment offer"},
      {JOINED_TOAST, false, {"{name}"}, "message after someone joins"},
      {JOIN_SKIP_NAME, false, {}, "name line of the choice that takes nobody"},
      {JOIN_SKIP_DESC, false, {}, "description line of that choice"},
      {RULES_FIRST_PAGE_TITLE, false, {}, "handbook rules: heading of the first page"},
      {RULES_FIRST_PAGE, true, balance_fills(), "its lines; the first must begin \"第一行：卡，是要用的\""},
      {RULES_DAY_TITLE, false, {}, "heading of the section on a day"},
      {RULES_DAY, true, balance_fills(), "its lines"},
      {RULES_CARDS_TITLE, false, {}, "heading of the section on cards"},
      {RULES_CARDS, true, balance_fills(), "its lines"},
      {RULES_LABELS_TITLE, false, {}, "heading of the section on relationships"},
      {RULES_LABELS, true, balance_fills(), "its lines"},
      {RULES_EXAMS_TITLE, false, {}, "heading of the section on exams"},
      {RULES_EXAMS, true, balance_fills(), "its lines"},
      {RULES_ENDINGS_TITLE, false, {}, "heading of the section on endings"},
      {RULES_ENDINGS, true, balance_fills(), "its lines: a direction, no spoilers"},
  };
  return rules;
}

}  // namespace cupid::lint
