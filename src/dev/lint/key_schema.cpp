/*
 * Describes the keys of the content files as data and checks JSON records against that data. The
 * schema tables point at one another for nested records and at word lists for values with a fixed
 * vocabulary. Conditions and effects have lists of their own, where the type string of a record
 * picks its schema. check_record compares one record with one schema and writes to Findings,
 * leaving it to its caller to follow the nested pointers. Suggestions for misspelt words come from
 * an edit distance over the known names.
 */
#include "dev/lint/key_schema.h"

#include <algorithm>
#include <iterator>

#include "core/look_traits.h"
#include "dev/lint/vocabulary.h"
#include "ui/detail_chips.h"

namespace cupid::lint {

namespace {
using K = Kind;
using N = Nest;
// A schema row is positional: name, kind, default, description, nesting, nested schema, word list.
// A row that needs just the word list still has to fill the two places before it with `N::none,
// nullptr`. This constant holds an address and reads nothing from the list, so it can be used
// while the tables are being initialised.
const std::vector<std::string>* const CARD_TYPES = &vocabulary::CARD_TYPES;

// Copies the names out of look_traits into strings, because a schema row points at a vector of
// strings. The static is built at the first call, made by the initialiser of `look`, and later
// calls return the same object, so the pointer stored in the table stays valid.
const std::vector<std::string>& eye_styles() {
  static const std::vector<std::string> words(std::begin(look_traits::EYE_STYLES), std::end(look_traits::EYE_STYLES));
  return words;
}
const std::vector<std::string>& accessories() {
  static const std::vector<std::string> words(std::begin(look_traits::ACCESSORIES), std::end(look_traits::ACCESSORIES));
  return words;
}
}  // namespace

namespace schema {
// Balance keys the built-in balance holds take their default from it; the others give the
// fallback of their reader.
const Schema balance{
    {"total_days", K::integer, "", "days in a run; the ending is judged when the last one ends"},
    {"ap_per_day", K::integer, "", "action points every morning"},
    {"weekend_night_cycle", K::integer, "", "length in days of the cycle that holds the nights (below 1 counts as 1)"},
    {"weekend_night_start", K::integer, "",
     "days whose place in the cycle, counted from 0, is this or more are nights: 7 and 5 make the last two days of each week nights"},
    {"max_active_events", K::integer, "", "the daily draw stops once this many events are live"},
    {"desired_events_per_day", K::integer, "", "most events the daily draw adds"},
    {"min_events_per_day", K::integer, "", "draws that spawn without rolling `spawn_chance`"},
    {"max_same_def_active", K::integer, "", "live copies one event may have at once (a `loop` event: 1)"},
    {"event_respawn_cooldown_days", K::integer, "", "days an event rests after it was carried out or expired"},
    {"event_loop_cooldown_days", K::integer, "", "the same for `loop` events"},
    {"spawn_only_playable", K::flag, "true", "draw only events some pair in town could take part in"},
    {"pv_chain_boost_ids", K::list, "[\"pv_coffee\", \"pv_late\", \"pv_confirm\"]",
     "event ids that get extra tickets in the draw and at most one live copy"},
    {"pv_chain_boost_multiplier", K::integer, "1", "tickets each of those events has in the draw; 1 or less: no boost"},
    {"night_boost_card_types", K::list, "", "an event that takes a card of one of these types is boosted on nights",
     N::none, nullptr, CARD_TYPES},
    {"night_boost_multiplier", K::number, "", "factor on the `spawn_chance` of boosted events on nights (capped at 1)"},
    {"night_boost_min_events", K::integer, "1", "boosted events the draw makes sure are live on a night"},
    {"pair_require_straight", K::flag, "true",
     "personality and occupation pairs (in conditions and slot locks) need one man and one woman"},
    {"possessiveness", K::dict, "", "possessiveness settings", N::itself, &balance_possessiveness},
    {"relation_thresholds", K::dict, "", "affection that makes each relationship label", N::itself,
     &balance_relation_thresholds},
    {"personality", K::dict, "", "personality settings", N::itself, &balance_personality},
    {"initial_affection_range", K::list, "", "[low, high]: each direction's affection at the start is drawn from it"},
    {"love_gain_ratio", K::number, "1.0", "factor on every love gain (rounded half away from zero, at least 1); losses are not scaled"},
    {"initial_citizens", K::integer, "", "townspeople from `initial` in characters.json at the start of a run"},
    {"join_days", K::list, "", "days that bring a recruitment offer"},
    {"max_roster", K::integer, "", "offers come only while the town, the player included, has fewer persons"},
    {"initial_cards", K::list, "", "card ids of the starting hand, in order"},
    {"card_deal_days", K::list, "", "days on which one card is dealt"},
    {"card_deal_mode", K::text, "\"\"", "\"random\": each deal draws by `deal_weight`; anything else deals `card_deal_order` in turn"},
    {"card_deal_order", K::list, "", "card ids dealt in turn, from the start again after the last"},
    {"card_expire_days", K::integer, "", "days from gaining a card to its expiry day; a card still in hand then ends the run (失职)"},
    {"fatigue", K::dict, "", "how taking part tires people", N::itself, &balance_fatigue},
    {"breakup", K::dict, "", "love lost when affairs come out", N::itself, &balance_breakup},
    {"random_rolls", K::list, "[1, 3]", "[low, high]: random town events rolled after a day"},
    {"idle_random_rolls", K::list, "[1, 3]", "the same after a day on which nothing was carried out"},
    {"cp_pulse_enabled", K::flag, "true", "pair random events (`cp_random_events`) take part in the rolls"},
    {"exam_announce_days", K::list, "", "days on which a weekly exam is announced"},
    {"exam_days", K::list, "", "days on which the exams are judged"},
    {"exam_pass_love", K::integer, "", "love for a passed exam, before `love_gain_ratio`"},
    {"endings", K::dict, "", "the lines that decide the ending", N::itself, &balance_endings},
};
// The balance table points here before this object is constructed. That works because taking an
// address needs no finished object, so the tables may stand in any order, but none of them may
// read another's contents in its own initialiser.
const Schema balance_possessiveness{
    {"jealous", K::integer, "", "possessiveness the most possessive person needs for the `jealous` binding"}};
// One direction is enough for enemies, while the other labels need both: with `friend` at 30,
// affections of 45 and 25 fall short.
const Schema balance_relation_thresholds{
    {"enemy", K::integer, "", "affection at or below which (either direction) a pair are enemies (仇人)"},
    {"friend", K::integer, "", "affection both directions need for friends (朋友)"},
    {"ambiguous", K::integer, "", "affection both directions need for 暧昧"},
    {"lover", K::integer, "", "affection both directions of a confirmed pair need for lovers (恋人); least for a confirmation event"}};
const Schema balance_personality{
    {"devoted_aff_cap", K::integer, "70", "while a devoted (专情) person has a confirmed lover, affection between them and anyone else is held to this"}};
// By these descriptions, `soft` weakens effects and `hard` refuses placement, and the offset moves
// both for the player: 4 and 6 with an offset of 2 become 6 and 8. check_record tests the kinds,
// not that `soft` lies below `hard`.
const Schema balance_fatigue{
    {"per_event", K::integer, "", "fatigue each participant gains per event carried out"},
    {"recover", K::integer, "", "fatigue taken off overnight from whoever took part in nothing that day"},
    {"soft", K::integer, "", "when anyone taking part is at this fatigue or more, the event's affection and love effects are multiplied by `soft_mult`"},
    {"soft_mult", K::number, "", "the factor for a tired event (halves rounded away from zero, never down to 0)"},
    {"hard", K::integer, "", "from this fatigue on, the person cannot be placed"},
    {"player_offset", K::integer, "", "added to both lines for the player"}};
// The texts of BETRAY_CHECK and EXPOSE_AFFAIR in effect_list name these keys by their dotted
// paths, so a rename here must be carried over there.
const Schema balance_breakup{{"betray_love_loss", K::integer, "5", "love lost per betrayal (`BETRAY_CHECK`)"},
                             {"expose_love_loss", K::integer, "8", "love lost per exposed affair (`EXPOSE_AFFAIR`)"}};
// The two hate lines meet without a gap when they are equal. With both at 50, hate of 49 is still
// below `hate_max` and 50 gives the demon ending; with the demon line at 60, hate from 50 to 59
// would satisfy neither rule.
const Schema balance_endings{
    {"cupid_love_min", K::integer, "", "love the cupid ending needs"},
    {"hate_max", K::integer, "", "the cupid and hidden endings need hate below this"},
    {"demon_hate_min", K::integer, "", "hate that gives the demon ending (keep it equal to `hate_max`)"},
    {"true_love_min", K::integer, "", "love the hidden ending needs"},
    {"true_clues_min", K::integer, "", "clues the hidden ending needs"}};
// The nesting values differ in shape: `entries` is a list of records, `itself` is one record, and
// `value_lists` is an object whose own keys are free (here a gender) and whose values are lists of
// records. `initial` and `pool` share one schema, so a key added to `person` is accepted in both.
const Schema characters{
    {"player_looks", K::dict, "{}", "looks the setup screen offers the player, by gender \"女\" or \"男\"", N::value_lists, &look},
    {"initial", K::list, "[]", "the first townspeople, in order; only the first `initial_citizens` come", N::entries, &person},
    {"pool", K::list, "[]", "the townspeople recruitment offers, in order", N::entries, &person},
    {"name_pool", K::dict, "{}", "name parts: each run gives everyone a rolled name", N::itself, &name_pool}};
// A person's `look` is the same schema as the player's looks in characters.json, so a new look key
// is accepted in both places.
const Schema person{
    {"id", K::text, "\"\"", "unique across `initial` and `pool` (\"player\" is taken); events and saves name the person by it"},
    {"name", K::text, "\"\"", "shown name, replaced by a rolled one when the name pool has parts for the gender"},
    {"gender", K::text, "\"女\"", "anything but \"男\" counts as a woman", N::none, nullptr, &vocabulary::GENDERS},
    {"age", K::integer, "25", "shown age; from 50 the figure has grey hair"},
    {"personality", K::text, "\"亲切\"", "matched as written by pair conditions; 专情 and 多情 have rules of their own"},
    {"occupation", K::text, "\"市民\"", "matched as written by `occupation_pair` conditions"},
    {"possessiveness", K::integer, "20", "0–100; high values bring jealousy events"},
    {"fatigue", K::integer, "0", "fatigue at the start (normally left out)"},
    {"look", K::dict, "{}", "the drawn figure", N::itself, &look},
    {"_rolled", K::flag, "false", "true keeps the written name and look: no roll"}};
// The default column is text for the reader and need not be JSON: here it says "from the
// personality", elsewhere "none". Text defaults that are real values carry their own quotes, as in
// "\"#5A4632\"". Code that uses the column must not parse it.
const Schema look{
    {"face_path", K::text, "\"\"", "packaged portrait image; empty draws the figure (townspeople are dealt a portrait)"},
    {"hair_style", K::integer, "0", "hairstyle of the drawn figure, 0 to 5"},
    {"hair_color", K::text, "\"#5A4632\"", "hair colour, an HTML colour code"},
    {"cloth_color", K::text, "\"#F5A8B8\"", "clothes colour, an HTML colour code"},
    {"eye_style", K::text, "from the personality", "eyes of the drawn figure; an unknown name draws plain eyes", N::none,
     nullptr, &eye_styles()},
    {"accessory", K::text, "from the occupation", "accessory of the drawn figure; an unknown name draws none", N::none,
     nullptr, &accessories()}};
// The short names `male` and `female` are listed as keys in their own right, so a file that uses
// them instead of the `_double` forms gets no unknown-key warning.
const Schema name_pool{{"surname", K::list, "[]", "family names"},
                       {"male_single", K::list, "[]", "single given names for men (half of the rolls, when there are both kinds)"},
                       {"male_double", K::list, "[]", "double given names for men"},
                       {"male", K::list, "[]", "used instead of `male_double` when that is absent"},
                       {"female_single", K::list, "[]", "single given names for women"},
                       {"female_double", K::list, "[]", "double given names for women"},
                       {"female", K::list, "[]", "used instead of `female_double` when that is absent"}};
const Schema events_file{
    {"events", K::list, "[]", "the events the town can offer", N::entries, &event},
    {"random_events", K::list, "[]", "random town events (城市脉动) of the daily report", N::entries, &random_event},
    {"cp_random_events", K::list, "[]", "random events about a pair of townspeople", N::entries, &pair_random_event}};
// Lists of conditions and effects carry no nested schema, since the keys of their entries depend
// on each entry's `type`; they are looked up through condition_schema and effect_schema instead.
// In the two `_by_card` objects the word list applies to the keys, which are card types, not to
// the values. Descriptions may hold Markdown links such as `[effects](#effects)`, so these anchors
// have to match the headings of the reference.
const Schema event{
    {"id", K::text, "\"\"", "unique id; prerequisites, chains and boosts name the event by it"},
    {"title", K::text, "\"未知事件\"", "name on the tag and in the report (8 characters at most)"},
    {"description", K::text, "\"\"", "the situation in the detail panel; {s0}–{s2} and {player} are filled"},
    {"category", K::text, "\"\"", "the category chip; an unknown one shows on grey", N::none, nullptr, &event_categories()},
    {"ap_cost", K::integer, "1", "action points it costs"},
    {"deadline_days", K::integer, "2", "days from its spawn to its deadline; unstaffed by then it fails"},
    {"window", K::list, "[1, 999]", "[first, last]: the days on which it may spawn"},
    {"night_only", K::flag, "false", "spawns only on nights"},
    {"loop", K::flag, "false", "a repeatable event: one live copy, a playable pair needed, `event_loop_cooldown_days`"},
    {"spawn_chance", K::number, "0.65", "chance of spawning when drawn beyond `min_events_per_day`"},
    {"spawn_conditions", K::list, "[]",
     "[conditions](#conditions) that must all hold in town; the first `personality_pair` and `occupation_pair` also lock slots 0 and 1"},
    {"requires_events", K::list, "[]", "event ids each carried out at least once this run"},
    {"lock_actors_from_required", K::flag, "false", "the people of those required events must be the ones taking part"},
    {"bind_pair", K::text, "\"\"", "fixes who takes the slots; the event appears only when such people exist",
     N::none, nullptr, &vocabulary::BIND_MODES},
    {"is_confirm", K::flag, "false", "a confirmation event: it can make the pair confirmed lovers"},
    {"pair_rules", K::dict, "{}", "rules the people in slots 0 and 1 must meet", N::itself, &pair_rules},
    {"slots", K::list, "[]", "one entry per person taking part, in order ({s0}, {s1}, {s2})", N::entries, &slot},
    {"required_card_types", K::list, "[]", "a card of one of these types must be placed", N::none, nullptr, CARD_TYPES},
    {"optional_card_types", K::list, "[]", "a card of one of these types may be placed", N::none, nullptr, CARD_TYPES},
    {"success_effects", K::list, "[]", "[effects](#effects) when it is carried out"},
    {"success_effects_by_card", K::dict, "{}", "card type → effects used instead of `success_effects` when that card is placed",
     N::none, nullptr, CARD_TYPES},
    {"success_texts", K::list, "[]", "outcome texts, one drawn at random"},
    {"success_texts_by_card", K::dict, "{}", "card type → outcome texts used instead when that card is placed", N::none,
     nullptr, CARD_TYPES},
    {"success_text", K::text, "\"\"", "the outcome text when `success_texts` is empty"},
    {"failure_effects", K::list, "[]", "[effects](#effects) when it expires; its slots are usually empty, so keep to love, hate and logs"},
    {"failure_text", K::text, "\"\"", "report and log text when it expires; without it the row shows only the title"},
    {"risk_hint", K::dict, "{}", "the event's own wording of the risk chips", N::itself, &risk_hint}};
// An entry counts even when it is empty: `[{}, {"allow_player": true}]` asks for two people, and
// `{}` passes check_record because there is no key to object to.
const Schema slot{
    {"require_player", K::flag, "false", "only the player may take this slot"},
    {"allow_player", K::flag, "false", "counts the player among the people who could play the event when it spawns"}};
// The limits on the mean are numbers rather than integers because the mean of two whole affections
// can end in a half: 40 and 45 give 42.5. The limit on each direction compares whole values, so it
// stays an integer.
const Schema pair_rules{
    {"opposite_gender", K::flag, "false", "the two must differ in gender"},
    {"not_lovers", K::flag, "false", "refuses a pair who are lovers"},
    {"require_lovers", K::flag, "false", "only a pair who are lovers"},
    {"min_aff_each", K::integer, "none", "least affection in each direction"},
    {"min_pair_aff", K::number, "none", "least mean affection of the two directions"},
    {"max_pair_aff", K::number, "none", "most mean affection of the two directions"}};
const Schema risk_hint{{"emotion", K::text, "\"\"", "explains the emotion chip; shown only while that chip is lit"},
                       {"hate", K::text, "\"\"", "explains the hate chip; shown only while that chip is lit"}};
const Schema random_event{{"text", K::text, "\"\"", "shown as written: no placeholders"},
                          {"love", K::integer, "0", "love change"},
                          {"hate", K::integer, "0", "hate change"}};
// Uses the same condition types as `event`, but they are judged on the one pair being considered,
// not on the whole town. `both_no_lover` makes sense just here, which is what
// is_pair_only_condition tells a caller.
const Schema pair_random_event{
    {"text", K::text, "\"\"", "the text; {s0} and {s1} are the pair, in roster order"},
    {"love", K::integer, "0", "love change"},
    {"hate", K::integer, "0", "hate change"},
    {"chance", K::number, "1.0", "chance that it is a candidate on a day"},
    {"night_only", K::flag, "false", "only on nights"},
    {"spawn_conditions", K::list, "[]", "[conditions](#conditions) judged on the pair"}};
const Schema cards_file{{"cards", K::list, "[]", "the action cards", N::entries, &card}};
// `type` shares its word list with the card keys of `event`, so a type added to that list becomes
// valid on both sides at once.
const Schema card{{"id", K::text, "\"\"", "unique id; `initial_cards` and `card_deal_order` name the card by it"},
                  {"type", K::text, "\"牵引\"", "the card type events ask for", N::none, nullptr, CARD_TYPES},
                  {"name", K::text, "\"\"", "shown name"},
                  {"deal_weight", K::integer, "1", "weight in the random deal (below 1 counts as 1)"},
                  {"desc", K::text, "\"\"", "first line of the card detail"},
                  {"risk", K::text, "\"\"", "second line of the card detail"}};
// `citizen_verdicts` has two levels of free keys, ending id and then citizen state, which no
// nesting value describes. The row therefore names no nested schema, and check_record confirms
// only that the value is an object.
const Schema endings_file{
    {"endings", K::list, "[]", "the six endings", N::entries, &ending},
    {"citizen_verdicts", K::dict, "{}",
     "ending id → ([citizen state](#citizen-states) → verdict) on the ending screen; each townsperson gets the first state that fits, in the order of that list, and no verdict when none fits or the table lacks it; an ending without a table uses fail_ending's"}};
// Placeholders inside texts are not looked at by check_record: a misspelt `{hate_max}` in
// `condition_hint` is still a valid text to it.
const Schema ending{{"id", K::text, "\"\"", "which ending", N::none, nullptr, &vocabulary::ENDING_IDS},
                    {"name", K::text, "\"结局\"", "title on the ending screen and in the collection"},
                    {"title_color", K::text, "\"#5B4A3F\"", "colour of the title, an HTML colour code"},
                    {"desc", K::text, "\"\"", "description on the ending screen; {day} is the run's day"},
                    {"footer", K::text, "\"\"", "closing line of the ending screen"},
                    {"condition_hint", K::text, "\"\"", "shown after \"结局条件：\"; may name balance numbers such as {hate_max}"},
                    {"quote_lines", K::list, "[]", "lines shown when their behaviour condition holds", N::entries, &quote_line}};
const Schema quote_line{
    {"cond", K::text, "none", "the behaviour condition", N::none, nullptr, &vocabulary::BEHAVIOR_CONDS},
    {"line", K::text, "\"\"", "the line"}};
// `values` maps an id to one record and `value_lists` maps an id to a list of them, so a title
// card is a single object while a skit is an array of lines.
const Schema skits_file{
    {"title_cards", K::dict, "{}", "skit id → title card (ending_skits.json only)", N::values, &title_card},
    {"skits", K::dict, "{}", "skit id → lines: an ending id, or \"opening\" in guide_texts.json", N::value_lists, &skit_line}};
const Schema title_card{{"sub", K::text, "\"\"", "the line under the ending's big title"}};
// `cond` draws on the same word list as `quote_line`, so a behaviour condition is spelt alike in
// skits and ending quotes.
const Schema skit_line{
    {"speaker", K::text, "\"\"", "\"旁白\" narrates, \"你\" is the player, anything else is shown as the name"},
    {"text", K::text, "\"\"", "the words, typed out"},
    {"cond", K::text, "none", "plays only when this behaviour condition holds", N::none, nullptr, &vocabulary::BEHAVIOR_CONDS}};
}  // namespace schema

namespace {
// Each entry gives the type string, its meaning and the keys it takes besides `type`. Since `type`
// is not among those keys, a record checked against such a schema with `type` still in it gets an
// unknown-key warning for it; the caller has to account for that key. The static local is built
// once, so pointers into it remain valid.
const std::vector<TypedSpec>& condition_list() {
  static const std::vector<TypedSpec> specs{
      {"min_citizens", "at least `value` townspeople (the player not counted)", {{"value", K::integer, "0"}}},
      {"lovers_exist", "some pair are lovers (for a pair event: the pair itself)", {}},
      {"any_possess_above", "someone's possessiveness is above `value`", {{"value", K::integer, "60"}}},
      {"player_aff_any_min", "the player and some townsperson have `value` affection in one direction",
       {{"value", K::integer, "25"}}},
      {"clues_min", "at least `value` clues are found", {{"value", K::integer, "1"}}},
      {"love_min", "love is at least `value`", {{"value", K::integer, "0"}}},
      {"hate_min", "hate is at least `value`", {{"value", K::integer, "0"}}},
      {"love_hate_sum_min", "love plus hate is at least `value`", {{"value", K::integer, "0"}}},
      {"pair_aff_between", "some pair's mean affection is from `min` to `max` (for a pair event: the pair's)",
       {{"min", K::integer, "0"}, {"max", K::integer, "100"}}},
      {"pair_aff_each_min", "some pair have `value` affection in both directions", {{"value", K::integer, "65"}}},
      {"any_of", "at least one of `conditions` holds (an empty list does not)", {{"conditions", K::list, "[]"}}},
      {"flag_global", "the run's behaviour flag `name` is set (by `ADD_GLOBAL_FLAG`)", {{"name", K::text, "\"\""}}},
      {"multi_lover_exists", "someone has two or more lovers", {}},
      {"flirt_affair_exists", "a flirtatious (多情) townsperson has a lover and a third person close to them", {}},
      {"affair_flag_exists", "some pair is marked 出轨", {}},
      {"personality_pair", "two people have personalities `a` and `b` (see `pair_require_straight`)",
       {{"a", K::text, "\"\""}, {"b", K::text, "\"\""}}},
      {"occupation_pair", "the same with occupations", {{"a", K::text, "\"\""}, {"b", K::text, "\"\""}}},
      {"both_no_lover", "neither of the pair has a lover (pair random events only)", {}},
  };
  return specs;
}

// Amounts written out in the texts, such as the -12 and +10 of BETRAY_CHECK, are plain words here
// and follow no setting, so a change of the rule has to be copied by hand. In the `label` row the
// empty `{}` stands in the place of the description, to reach the word list behind it.
const std::vector<TypedSpec>& effect_list() {
  static const std::vector<TypedSpec> specs{
      {"CHANGE_AFFECTION", "the affection of `from` towards `to` changes by `value`",
       {{"value", K::integer, "0"}, {"from", K::text, "\"s0\""}, {"to", K::text, "\"s1\""}}},
      {"CHANGE_AFFECTION_EACH", "every participant's affection towards every other changes by `value`",
       {{"value", K::integer, "0"}}},
      {"CHANGE_LOVE", "love changes by `value` (gains scaled by `love_gain_ratio`)", {{"value", K::integer, "0"}}},
      {"CHANGE_HATE", "hate changes by `value`", {{"value", K::integer, "0"}}},
      {"CHANGE_POSSESSIVENESS", "possessiveness of `who` (\"all\": every participant) changes by `value`",
       {{"value", K::integer, "0"}, {"who", K::text, "\"s0\""}}},
      {"SET_RELATIONSHIP", "pins the pair's label; \"恋人\" with `confirmed` true makes them confirmed lovers",
       {{"a", K::text, "\"s0\""},
        {"b", K::text, "\"s1\""},
        {"label", K::text, "\"暧昧\"", {}, N::none, nullptr, &vocabulary::LABELS},
        {"confirmed", K::flag, "false"}}},
      {"ADD_REL_FLAG", "marks the pair (\"出轨\" is an affair)",
       {{"a", K::text, "\"s0\""}, {"b", K::text, "\"s1\""}, {"flag", K::text, "\"\""}}},
      {"ADD_CHARACTER_FLAG", "marks a person", {{"who", K::text, "\"s0\""}, {"flag", K::text, "\"\""}}},
      {"ADD_GLOBAL_FLAG", "sets a behaviour flag of the run; with `require_player`, only when the player took part",
       {{"flag", K::text, "\"\""}, {"require_player", K::flag, "false"}}},
      {"UNLOCK_CLUE", "unlocks clue `clue` with the text `text`", {{"clue", K::text, "\"\""}, {"text", K::text, "\"\""}}},
      {"BETRAY_CHECK", "each participant whose lover is not taking part betrays them: the lover's affection -12 and possessiveness +10, hate +5, love -`breakup.betray_love_loss`", {}},
      {"EXPOSE_AFFAIR", "two participants marked 出轨 (or one with two lovers, and the first of those) are parted: back to 暧昧 and marked 被拆散, hate +5, love -`breakup.expose_love_loss`", {}},
      {"SPAWN_EVENT", "the event `event` appears at once, past every cap", {{"event", K::text, "\"\""}}},
      {"ADD_LOG", "a line in the event log", {{"text", K::text, "\"\""}}},
  };
  return specs;
}

// Compares the whole string with case, so `change_love` does not find `CHANGE_LOVE`. With
// duplicate types the first entry wins. The result points into the vector passed in and must not
// outlive it; the callers pass the static lists.
const TypedSpec* find_spec(const std::vector<TypedSpec>& specs, std::string_view type) {
  for (const TypedSpec& s : specs) {
    if (s.type == type) return &s;
  }
  return nullptr;
}

// Keeps the order of the list, which decides ties in nearest.
std::vector<std::string> types_of(const std::vector<TypedSpec>& specs) {
  std::vector<std::string> out;
  for (const TypedSpec& s : specs) out.emplace_back(s.type);
  return out;
}

// Computes the Levenshtein distance with a single row instead of a full table. After round i,
// `row[j]` is the cost of turning the first i bytes of `a` into the first j bytes of `b`. For "ab"
// and "b" the row goes from 0 1 to 1 1 to 2 1, and the last cell gives 1: drop the "a". Lengths
// are in bytes, so one replaced Chinese character in UTF-8 can cost up to 3.
size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  // From an empty `a`, reaching j bytes takes j insertions. If `a` is empty the main loop never
  // runs and the result is the length of `b`.
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Saves the upper-left value before the next line overwrites it; the first column needs it as
    // its diagonal.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old value must be saved before the cell is replaced, because it is the diagonal of the
      // next column.
      const size_t up = row[j];
      // The three choices are to delete a byte of `a`, insert a byte of `b`, or go on from the
      // diagonal, which is free when the bytes match and costs 1 otherwise.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}
}  // namespace

const std::vector<TypedSpec>& condition_specs() { return condition_list(); }
const std::vector<TypedSpec>& effect_specs() { return effect_list(); }

// Null means an unknown type. A known type without keys, such as `lovers_exist`, gives a pointer
// to an empty schema, so callers must test the pointer and not whether the schema is empty.
const Schema* condition_schema(std::string_view type) {
  const TypedSpec* spec = find_spec(condition_list(), type);
  return spec ? &spec->keys : nullptr;
}

// The name is repeated from condition_list by hand. A further condition meant for pair events
// alone has to be added here as well as to the list.
bool is_pair_only_condition(std::string_view type) { return type == "both_no_lover"; }

const Schema* effect_schema(std::string_view type) {
  const TypedSpec* spec = find_spec(effect_list(), type);
  return spec ? &spec->keys : nullptr;
}

// Returns owned strings rather than views because nearest takes a vector of strings.
std::vector<std::string> names_of(const Schema& s) {
  std::vector<std::string> out;
  for (const KeySpec& k : s) out.emplace_back(k.name);
  return out;
}

std::vector<std::string> condition_types() { return types_of(condition_list()); }
std::vector<std::string> effect_types() { return types_of(effect_list()); }

// Finds the known word with the smallest edit distance and gives it back if it is close enough, or
// an empty string otherwise. For "allow_playr" the limit is 11 / 3 = 3 and "allow_player" is 1
// away, so it is offered.
std::string nearest(std::string_view wrong, const std::vector<std::string>& known) {
  std::string best;
  size_t best_distance = std::string::npos;
  for (const std::string& k : known) {
    const size_t d = edit_distance(wrong, k);
    // The strict comparison keeps the earlier of two equally close words, so the order of `known`
    // settles ties.
    if (d < best_distance) best_distance = d, best = k;
  }
  // Close means a slip of a few letters, not a different word.
  const size_t allowed = std::max<size_t>(2, wrong.size() / 3);
  // The limit is 2 up to eight bytes and grows by one for every three bytes from nine on. With an
  // empty `known` the distance is still npos, which exceeds any limit, so the result is empty.
  return best_distance <= allowed ? best : "";
}

// The leading space belongs to the result, so a caller can append it straight to a message;
// without a close word nothing is added.
std::string did_you_mean(std::string_view wrong, const std::vector<std::string>& known) {
  const std::string guess = nearest(wrong, known);
  return guess.empty() ? "" : " (did you mean \"" + guess + "\"?)";
}

// The phrases carry their article so that they fit after "must be" in check_record. With no
// default case, compilers can warn when a new Kind is not handled; the return after the switch
// covers values outside the enum.
std::string_view kind_name(Kind k) {
  switch (k) {
    case Kind::integer: return "a whole number";
    case Kind::number: return "a number";
    case Kind::flag: return "true or false";
    case Kind::text: return "a text";
    case Kind::list: return "a list";
    case Kind::dict: return "an object";
  }
  return "";
}

bool has_kind(const Value& v, Kind k) {
  switch (k) {
    // A float with no fraction passes as an integer: 2.0 equals its truncated value, while 2.5
    // becomes 2 and fails. Text such as "2" is refused because it is not a number at all.
    case Kind::integer: return v.is_number_integer() || (v.is_number_float() && v.get<double>() == static_cast<long long>(v.get<double>()));
    case Kind::number: return v.is_number();
    case Kind::flag: return v.is_boolean();
    case Kind::text: return v.is_string();
    case Kind::list: return v.is_array();
    case Kind::dict: return v.is_object();
  }
  return false;
}

// Checks one level: the names and kinds of the record's own keys. Missing keys are not reported,
// and values inside nested objects or lists are left to further calls. An explicit null counts as
// no value and gets no finding, whatever kind the key has. `what` names the record in messages,
// and `path` is its place in the file.
void check_record(Findings& out, const std::string& file, const std::string& path, const Value& record,
                  const Schema& s, std::string_view what) {
  // Stops here because a list or a plain value has no keys to go through. A null record also ends
  // up here, unlike a null value of a key.
  if (!record.is_object()) {
    out.error(file, path, std::string(what) + " must be an object, not " + record.type_name());
    return;
  }
  const std::vector<std::string> known = names_of(s);
  for (auto it = record.begin(); it != record.end(); ++it) {
    const std::string& key = it.key();
    // Keys that start with an underscore are skipped before the lookup, so `_note` gives no
    // unknown-key warning, and `_rolled` in `person` is not tested for its kind here. An empty key
    // is not skipped and is reported as unknown.
    if (!key.empty() && key[0] == '_') continue;
    auto spec = std::find_if(s.begin(), s.end(), [&](const KeySpec& k) { return k.name == key; });
    if (spec == s.end()) {
      // An unknown key is a warning and not an error, so it does not make has_errors true by
      // itself.
      out.warning(file, at(path, key), "the game never reads \"" + key + "\" in " + std::string(what) +
                                           did_you_mean(key, known));
    } else if (!it.value().is_null() && !has_kind(it.value(), spec->kind)) {
      // For `"ap_cost": "2"` the message reads: "ap_cost" must be a whole number, not string. The
      // kind comes from the schema, the other word from the JSON value.
      out.error(file, at(path, key), "\"" + key + "\" must be " + std::string(kind_name(spec->kind)) + ", not " +
                                         it.value().type_name() + " (the game treats it as absent)");
    }
  }
}

// Paths are built from the outside in: "events" with index 3 gives "events[3]", and adding the key
// "title" gives "events[3].title".
std::string at(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// An empty path means the top level of the file, where the key stands alone without a leading dot.
std::string at(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

}  // namespace cupid::lint
