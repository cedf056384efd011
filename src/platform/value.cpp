#include "platform/value.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace cupid {

namespace {

// Builds the tree from the parser's events. nlohmann's own builder with a callback (the way
// to limit depth) scans a container's entries each time a child ends: quadratic for a list of
// many dictionaries. This one only appends, and the dictionaries' index finds repeated keys.
class TreeBuilder {
 public:
  explicit TreeBuilder(Value& root) : root_(root) {}

  bool null() { return put(Value()); }
  bool boolean(bool b) { return put(Value(b)); }
  bool number_integer(Value::number_integer_t n) { return put(Value(n)); }
  bool number_unsigned(Value::number_unsigned_t n) { return put(Value(n)); }
  bool number_float(Value::number_float_t d, const Value::string_t&) { return put(Value(d)); }
  bool string(Value::string_t& s) { return put(Value(std::move(s))); }
  bool binary(Value::binary_t& b) { return put(Value::binary(std::move(b))); }
  bool start_object(std::size_t) { return open(Value::object()); }
  bool start_array(std::size_t) { return open(Value::array()); }
  bool key(Value::string_t& k) {
    slot_ = &open_.back()->get_ref<Value::object_t&>()[std::move(k)];
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string& last_token, const nlohmann::detail::exception& ex) {
    error_position_ = position;
    error_token_ = last_token;
    error_what_ = ex.what();
    return false;
  }

  // What the parser last complained of: characters read, the token it stopped at, its message.
  std::size_t error_position() const { return error_position_; }
  const std::string& error_token() const { return error_token_; }
  const std::string& error_what() const { return error_what_; }

 private:
  // Where the next value goes: the root, the end of the open list, or the slot of the last key.
  Value* place(Value&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Value& parent = *open_.back();
    if (parent.is_array()) {
      parent.get_ref<Value::array_t&>().push_back(std::move(v));
      return &parent.get_ref<Value::array_t&>().back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool put(Value&& v) {
    place(std::move(v));
    return true;
  }
  bool open(Value&& container) {
    if (open_.size() >= static_cast<size_t>(MAX_VALUE_DEPTH)) return false;
    open_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Value& root_;
  std::vector<Value*> open_;  // the containers being filled, outermost first
  Value* slot_ = nullptr;
  std::size_t error_position_ = 0;
  std::string error_token_;
  std::string error_what_;
};

// Line and column (in characters) of a byte offset, both from 1.
void place_of(std::string_view text, std::size_t offset, ValueParseError& error) {
  offset = std::min(offset, text.size());
  error.line = 1;
  error.column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++error.line;
      error.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++error.column;  // continuation bytes of a UTF-8 character do not count
    }
  }
}

// Offset of the bracket that opens one level too many (outside texts), or npos.
std::size_t too_deep_at(std::string_view text) {
  int depth = 0;
  bool in_text = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_text) {
      if (c == '\\') ++i;
      else if (c == '"') in_text = false;
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MAX_VALUE_DEPTH) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

ValueParseError error_of(std::string_view text, const TreeBuilder& builder) {
  ValueParseError error;
  if (builder.error_what().empty()) {
    // The builder refused a container: the text nests too deep.
    const std::size_t at = too_deep_at(text);
    if (at != std::string_view::npos) place_of(text, at, error);
    error.message = "nested deeper than " + std::to_string(MAX_VALUE_DEPTH) + " levels";
    return error;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error.message = "empty";
    return error;
  }
  // The parser stopped on the character before `read` (past the end: the text ended early).
  // Its token text is no guide to where the token began (it may hold what came before), save
  // for a plain text literal, whose start is the place to show.
  const std::string& token = builder.error_token();
  const std::size_t read = std::max<std::size_t>(builder.error_position(), 1);
  std::size_t start = std::min(read - 1, text.size());
  const bool text_literal = token.size() >= 2 && token.front() == '"' && token.back() == '"' &&
                            token.find("<U+") == std::string::npos;
  if (text_literal && read >= token.size()) start = read - token.size();
  // nlohmann says "[json.exception...] parse error at line L, column C: syntax error while
  // parsing value - unexpected ']'; ..."; its place counts bytes, so only the reason is kept.
  const std::string& what = builder.error_what();
  const std::size_t dash = what.find(" - ");
  error.message = dash == std::string::npos ? what.substr(what.find(": ") + 2) : what.substr(dash + 3);
  if (error.message.rfind("invalid literal", 0) == 0) {
    // A misspelt true, false or null: show where the word begins.
    while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
    error.message = "invalid literal (true, false, null or a number?)";
  }
  place_of(text, start, error);
  const std::size_t before = text.find_last_not_of(" \t\r\n", start == 0 ? 0 : start - 1);
  if (start > 0 && before != std::string_view::npos && text[before] == ',' && start < text.size() &&
      (text[start] == ']' || text[start] == '}')) {
    error.message += " (a trailing comma?)";
  }
  return error;
}

}  // namespace

std::optional<Value> parse_value(std::string_view text, ValueParseError* error) {
  Value parsed;
  TreeBuilder builder(parsed);
  if (!Value::sax_parse(text.begin(), text.end(), &builder)) {
    if (error != nullptr) *error = error_of(text, builder);
    return std::nullopt;
  }
  return parsed;
}

std::string describe(const ValueParseError& error) {
  if (error.line == 0) return error.message;
  return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " + error.message;
}

std::string dump_value(const Value& v, int indent) {
  return v.dump(indent, ' ', false, Value::error_handler_t::replace);
}

const Value& null_value() {
  static const Value value;
  return value;
}

const Value& empty_object() {
  static const Value value = Value::object();
  return value;
}

const Value& empty_array() {
  static const Value value = Value::array();
  return value;
}

std::string to_text(const Value& v) {
  switch (v.type()) {
    case Value::value_t::string:
      return v.get_ref<const std::string&>();
    case Value::value_t::null:
    case Value::value_t::discarded:
      return "";
    case Value::value_t::number_float: {
      double d = v.get<double>();
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
        return std::to_string(static_cast<long long>(d));
      }
      return dump_value(v);
    }
    default:
      return dump_value(v);
  }
}

namespace {

int clamp_to_int(double d) {
  if (std::isnan(d)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  if (d <= lo) return std::numeric_limits<int>::min();
  if (d >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(d);
}

// A number at the start of [first, last): locale-free, no leading '+', no hexadecimal.
std::optional<double> leading_number(const char* first, const char* last) {
#if defined(__cpp_lib_to_chars)
  double d = 0;
  auto [end, ec] = std::from_chars(first, last, d);
  if (ec != std::errc() || end == first) return std::nullopt;
  return d;
#else
  // Standard libraries without floating-point from_chars (the browser's): strtod, held to
  // the same syntax. The string is NUL-terminated, as std::string's data is.
  if (first == last || *first == '+') return std::nullopt;
  const char* digits = first + (*first == '-' ? 1 : 0);
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return *first == '-' ? -0.0 : 0.0;
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(first, &end);
  if (end == first || errno == ERANGE) return std::nullopt;
  return d;
#endif
}

std::optional<double> parse_number(const std::string& s) {
  auto first = s.data();
  while (first < s.data() + s.size() && (*first == ' ' || *first == '\t')) ++first;
  return leading_number(first, s.data() + s.size());
}

}  // namespace

int to_int(const Value& v, int fallback) {
  switch (v.type()) {
    case Value::value_t::number_integer: {
      auto i = v.get<std::int64_t>();
      if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
      if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
      return static_cast<int>(i);
    }
    case Value::value_t::number_unsigned: {
      auto u = v.get<std::uint64_t>();
      return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                 ? std::numeric_limits<int>::max()
                 : static_cast<int>(u);
    }
    case Value::value_t::number_float:
      return clamp_to_int(std::trunc(v.get<double>()));
    case Value::value_t::boolean:
      return v.get<bool>() ? 1 : 0;
    case Value::value_t::string: {
      auto d = parse_number(v.get_ref<const std::string&>());
      return d ? clamp_to_int(std::trunc(*d)) : fallback;
    }
    default:
      return fallback;
  }
}

double to_real(const Value& v, double fallback) {
  switch (v.type()) {
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float: {
      double d = v.get<double>();
      return std::isfinite(d) ? d : fallback;
    }
    case Value::value_t::boolean:
      return v.get<bool>() ? 1.0 : 0.0;
    case Value::value_t::string: {
      auto d = parse_number(v.get_ref<const std::string&>());
      return d && std::isfinite(*d) ? *d : fallback;
    }
    default:
      return fallback;
  }
}

bool to_bool(const Value& v, bool fallback) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_null()) return fallback;
  return fallback;
}

const Value& member(const Value& v, std::string_view key) {
  if (!v.is_object()) return null_value();
  auto it = v.find(key);
  return it == v.end() ? null_value() : *it;
}

std::string text_of(const Value& dict, std::string_view key, std::string_view fallback) {
  const Value& m = member(dict, key);
  if (m.is_null()) return std::string(fallback);
  return to_text(m);
}

int int_of(const Value& dict, std::string_view key, int fallback) {
  return to_int(member(dict, key), fallback);
}

double real_of(const Value& dict, std::string_view key, double fallback) {
  return to_real(member(dict, key), fallback);
}

bool bool_of(const Value& dict, std::string_view key, bool fallback) {
  return to_bool(member(dict, key), fallback);
}

const Value& list_of(const Value& dict, std::string_view key) {
  const Value& m = member(dict, key);
  return m.is_array() ? m : empty_array();
}

const Value& dict_of(const Value& dict, std::string_view key) {
  const Value& m = member(dict, key);
  return m.is_object() ? m : empty_object();
}

}  // namespace cupid
