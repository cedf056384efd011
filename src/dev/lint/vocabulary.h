/*
 * Couples each word the content files may use with its meaning in Term tables, then copies the
 * bare words into string lists that contains() searches. All of it is inline data built during
 * start-up. The Term tables must stay above the lists made from them, because inline variables
 * defined in the same order everywhere are initialised in that order, and words_of() would
 * otherwise read a table not yet built. A word added to a table reaches its list without a second
 * edit.
 */
#pragma once
// The fixed words the rules understand, as the checker compares content against them. Each
// list of words with a meaning is written once, as terms; the plain list of its words, which
// the checks use, is taken from the terms, so the key reference explains the same words the
// checks accept.
#include <string>
#include <string_view>
#include <vector>

namespace cupid::lint::vocabulary {

// A word and what the game does with it, for the key reference.
struct Term {
  // Owned text, so words_of() can copy it straight into a list of strings.
  std::string word;
  // A view that owns nothing: the text must outlive the table, as the string literals below do.
  std::string_view meaning;
};

// Keeps the table's order and any duplicates; the result is a separate copy, so it does not follow
// later changes to the terms.
inline std::vector<std::string> words_of(const std::vector<Term>& terms) {
  std::vector<std::string> out;
  for (const Term& t : terms) out.push_back(t.word);
  return out;
}

// EventPreview::build checks --card against these words, but its error message and the usage text
// of cupid-shot spell them out by hand, so a new type means editing those too.
inline const std::vector<Term> CARD_TYPE_TERMS{
    {"牵引", "the gentle card: pulls a pair closer or softens what happens"},
    {"纵情", "the reckless card: lets feelings run, often over a line"},
    {"恨意", "the spiteful card: turns an event into a grudge"},
};
// By these meanings one hostile direction is enough for enemies, while friends, more than friends
// and lovers need both directions.
inline const std::vector<Term> LABEL_TERMS{
    {"陌生人", "strangers: no other label fits"},
    {"朋友", "friends: both directions at `relation_thresholds.friend` or more"},
    {"暧昧", "more than friends: both directions at `relation_thresholds.ambiguous` or more"},
    {"恋人", "lovers: a confirmed pair with both directions at `relation_thresholds.lover` or more"},
    {"仇人", "enemies: either direction at `relation_thresholds.enemy` or less"},
};
// arrange_town_for() looks its recipes up by these same spellings, so a renamed mode needs the
// same change there. The affection ranges are written as plain numbers and overlap: a mean of 28
// fits both mid_aff and low_aff.
inline const std::vector<Term> BIND_MODE_TERMS{
    {"", "no binding: the player fills the slots"},
    {"lovers", "the first pair of lovers in town (the player may be one of them)"},
    {"mid_aff", "a random pair of townspeople whose mean affection is 25 to 64"},
    {"low_aff", "a random pair of townspeople whose mean affection is 0 to 30"},
    {"jealous", "the most possessive person (at `possessiveness.jealous` or more), then their lover or closest person"},
    {"flirt_pair", "a flirtatious (多情) townsperson who has a lover, then a third person close to them"},
    {"affair_trio", "a pair marked 出轨 and the lover one of them betrays, or a person with two lovers and both lovers"},
};
// Limits are given by the name of their setting rather than its number, so the text stays true
// when the balance is tuned.
inline const std::vector<Term> ENDING_TERMS{
    {"fail_ending", "落选: the last day ends and no other ending fits"},
    {"cupid_ending", "转正: love at `endings.cupid_love_min` or more and hate below `endings.hate_max` on the last day"},
    {"card_fail_ending", "失职: an action card reached its expiry day still in hand"},
    {"crash_ending", "心动事故: the player confirmed a lover (flag player_lover) and still has one on the last day"},
    {"true_ending", "隐藏: once a cupid or demon ending was reached, `endings.true_clues_min` clues, love at `endings.true_love_min` and hate below `endings.hate_max`"},
    {"demon_ending", "恶魔: hate at `endings.demon_hate_min` or more on the last day"},
};
// never_harm is described through three other words of this table; renaming one of them means
// changing its text as well.
inline const std::vector<Term> BEHAVIOR_COND_TERMS{
    {"broke_lovers", "an exposed affair broke a pair of lovers up"},
    {"player_indulge", "the flag player_indulge was set by an event"},
    {"used_hate_card", "a 恨意 card was played"},
    {"accepted_deal", "the examiner's deal was accepted (old saves only)"},
    {"never_harm", "none of broke_lovers, used_hate_card, accepted_deal holds"},
    {"many_betrays", "two or more betrayals, or a third party was hurt"},
    {"exams_passed_none", "no exam was passed"},
    {"clues_found", "at least one clue is known"},
};
inline const std::vector<Term> CITIZEN_STATE_TERMS{
    {"lover_of_player", "the townsperson's lover is the player"},
    {"lover_other", "the townsperson has a lover in town"},
    {"separated", "the townsperson was parted from someone (被拆散)"},
    {"affair", "the townsperson is in a pair marked 出轨"},
    {"enemy", "the townsperson has an enemy"},
    {"ambiguous", "the townsperson is more than friends with someone"},
    {"friend", "the townsperson has a friend"},
    {"stranger", "the townsperson took part in no event at all"},
};

// From here on the order matters: each list reads a table defined above it.
inline const std::vector<std::string> CARD_TYPES = words_of(CARD_TYPE_TERMS);
inline const std::vector<std::string> LABELS = words_of(LABEL_TERMS);
inline const std::vector<std::string> GENDERS{"女", "男"};
inline const std::vector<std::string> BIND_MODES = words_of(BIND_MODE_TERMS);
inline const std::vector<std::string> ENDING_IDS = words_of(ENDING_TERMS);
inline const std::vector<std::string> BEHAVIOR_CONDS = words_of(BEHAVIOR_COND_TERMS);
inline const std::vector<std::string> CITIZEN_STATES = words_of(CITIZEN_STATE_TERMS);
// The clue the second exam hands out on its own.
inline constexpr std::string_view EXAM_CLUE = "clue_2";

// A linear search for an exact match, so case and spaces count; an empty list gives false.
inline bool contains(const std::vector<std::string>& words, std::string_view w) {
  for (const std::string& x : words) {
    if (x == w) return true;
  }
  return false;
}

}  // namespace cupid::lint::vocabulary
