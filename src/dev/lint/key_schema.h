#pragma once
// The keys the game reads from each kind of content record, with the kind of value each must
// hold, what stands in when it is absent and what it does. A key outside its record's list is
// never read (likely a typo); a value of the wrong kind is silently treated as absent by the
// game. The same tables drive the checks and the key reference, so the two cannot disagree.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dev/lint/findings.h"
#include "platform/value.h"

namespace cupid::lint {

enum class Kind { integer, number, flag, text, list, dict };

struct KeySpec;
using Schema = std::vector<KeySpec>;

// How a key holds records of another schema.
enum class Nest {
  none,
  entries,       // a list of records: `events[]`
  itself,        // the object is the record: `fatigue`
  values,        // an object of records by name: `title_cards.<name>`
  value_lists,   // an object of lists of records by name: `skits.<name>[]`
};

struct KeySpec {
  std::string_view name;
  Kind kind;
  // What the game uses when the key is absent, as a designer would write it.
  std::string_view fallback = {};
  // What the key does, in one line.
  std::string_view what = {};
  Nest nest = Nest::none;
  const Schema* record = nullptr;  // with nest
  // The words the game understands in this key (or in each entry of a list).
  const std::vector<std::string>* words = nullptr;
};

// A condition or effect type: what it does and the keys it reads besides `type`.
struct TypedSpec {
  std::string_view type;
  std::string_view what;
  Schema keys;
};

// Named schemas of the content records.
namespace schema {
extern const Schema balance;
extern const Schema balance_possessiveness;
extern const Schema balance_relation_thresholds;
extern const Schema balance_personality;
extern const Schema balance_fatigue;
extern const Schema balance_breakup;
extern const Schema balance_endings;
extern const Schema characters;
extern const Schema person;
extern const Schema look;
extern const Schema name_pool;
extern const Schema events_file;
extern const Schema event;
extern const Schema slot;
extern const Schema pair_rules;
extern const Schema risk_hint;
extern const Schema random_event;
extern const Schema pair_random_event;
extern const Schema cards_file;
extern const Schema card;
extern const Schema endings_file;
extern const Schema ending;
extern const Schema quote_line;
extern const Schema skits_file;
extern const Schema title_card;
extern const Schema skit_line;
}  // namespace schema

// Every condition and effect type, in the order the reference lists them.
const std::vector<TypedSpec>& condition_specs();
const std::vector<TypedSpec>& effect_specs();

// The keys a condition of that type reads besides `type`; nullptr for an unknown type.
const Schema* condition_schema(std::string_view type);
// Whether the condition type is known only to pair conditions (pair random events).
bool is_pair_only_condition(std::string_view type);
// The keys an effect of that type reads besides `type`; nullptr for an unknown type.
const Schema* effect_schema(std::string_view type);
std::vector<std::string> condition_types();
std::vector<std::string> effect_types();

// Every known name of a list, for suggestions.
std::vector<std::string> names_of(const Schema& s);
// The closest name to a misspelt one, or "" when none is close.
std::string nearest(std::string_view wrong, const std::vector<std::string>& known);
// " (did you mean "x"?)" or "".
std::string did_you_mean(std::string_view wrong, const std::vector<std::string>& known);

std::string_view kind_name(Kind k);
bool has_kind(const Value& v, Kind k);

// Reports keys the record's schema does not hold and values of the wrong kind. Keys that
// begin with "_" are comments and are left alone.
void check_record(Findings& out, const std::string& file, const std::string& path, const Value& record,
                  const Schema& s, std::string_view what);

// "events[3]", "events[3].slots"
std::string at(const std::string& path, size_t index);
std::string at(const std::string& path, std::string_view key);

}  // namespace cupid::lint
