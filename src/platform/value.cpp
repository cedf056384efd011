#include "platform/value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cupid {

std::optional<Value> parse_value(std::string_view text) {
  bool too_deep = false;
  auto guard = [&too_deep](int depth, Value::parse_event_t, Value&) {
    if (depth > MAX_VALUE_DEPTH) too_deep = true;
    return !too_deep;
  };
  Value parsed = Value::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/false);
  if (too_deep || parsed.is_discarded()) return std::nullopt;
  return parsed;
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

std::optional<double> parse_number(const std::string& s) {
  double d = 0;
  auto first = s.data();
  while (first < s.data() + s.size() && (*first == ' ' || *first == '\t')) ++first;
  auto [end, ec] = std::from_chars(first, s.data() + s.size(), d);
  if (ec != std::errc() || end == first) return std::nullopt;
  return d;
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
