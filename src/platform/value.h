#pragma once
// Content values: a JSON tree whose dictionaries keep insertion order.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/value_fwd.h"
#include "platform/value_object.h"

namespace cupid {

// Most containers a content or save file may nest inside one another; deeper text is
// treated as malformed.
inline constexpr int MAX_VALUE_DEPTH = 256;

// Where and why a text is not JSON. Lines and columns count from 1, columns in characters, as
// editors count them; 0 when there is no single place (an empty text).
struct ValueParseError {
  int line = 0;
  int column = 0;
  std::string message;  // "unexpected ']' (a trailing comma?)"
};

// Parses text in time linear in its length; nullopt when it is not JSON or nests deeper than
// MAX_VALUE_DEPTH, and then *error (when given) says where. A key given twice keeps its first
// place and its last value. Never throws.
std::optional<Value> parse_value(std::string_view text, ValueParseError* error = nullptr);

// "line 4586, column 7: unexpected '}' (a trailing comma?)", or the message alone without a place.
std::string describe(const ValueParseError& error);

// Compact JSON text of a value; invalid UTF-8 is replaced rather than thrown on.
std::string dump_value(const Value& v, int indent = -1);

// The textual form of any value: texts as they are, numbers in their shortest form, null as "".
std::string to_text(const Value& v);

// The integer form: reals truncated toward zero and clamped to int, booleans 0/1,
// numeric texts parsed; anything else gives the fallback.
int to_int(const Value& v, int fallback = 0);

// The real form, with the same rules as to_int.
double to_real(const Value& v, double fallback = 0.0);

// Truthiness for flags: true only for the boolean true or a non-zero number.
bool to_bool(const Value& v, bool fallback = false);

// Member of a dictionary, or the shared null when v is not a dictionary or lacks the key.
const Value& member(const Value& v, std::string_view key);

// Convenience readers of a dictionary member, each with a fallback for a missing key.
std::string text_of(const Value& dict, std::string_view key, std::string_view fallback = "");
int int_of(const Value& dict, std::string_view key, int fallback = 0);
double real_of(const Value& dict, std::string_view key, double fallback = 0.0);
bool bool_of(const Value& dict, std::string_view key, bool fallback = false);
// The member when it is a list, otherwise the shared empty list.
const Value& list_of(const Value& dict, std::string_view key);
// The member when it is a dictionary, otherwise the shared empty dictionary.
const Value& dict_of(const Value& dict, std::string_view key);

}  // namespace cupid

// The library is all templates: left alone, every file that touches a Value compiles and emits
// its own copy of the tree's operations, the parser and the printer. They are emitted once, in
// value_instances.cpp; elsewhere the compiler may still inline the small ones but emits none.
// Member templates (typed getters, constructors from other types) compile where they are used.
namespace cupid {
// How the parser reads text: literals and string views come as a range of chars.
using ValueTextInput = nlohmann::detail::iterator_input_adapter<const char*>;
}  // namespace cupid
extern template class nlohmann::basic_json<cupid::IndexedObject>;
extern template class std::vector<cupid::Value>;
extern template struct cupid::IndexedObject<
    std::string, cupid::Value, cupid::Value::default_object_comparator_t,
    std::allocator<std::pair<const std::string, cupid::Value>>>;
extern template class nlohmann::detail::lexer<cupid::Value, cupid::ValueTextInput>;
extern template class nlohmann::detail::parser<cupid::Value, cupid::ValueTextInput>;
extern template bool
nlohmann::detail::parser<cupid::Value, cupid::ValueTextInput>::sax_parse_internal(
    nlohmann::detail::json_sax_dom_parser<cupid::Value>*);
extern template bool
nlohmann::detail::parser<cupid::Value, cupid::ValueTextInput>::sax_parse_internal(
    nlohmann::detail::json_sax_dom_callback_parser<cupid::Value>*);
extern template class nlohmann::detail::json_sax_dom_parser<cupid::Value>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<cupid::Value>;
extern template class nlohmann::detail::serializer<cupid::Value>;
