#pragma once
// Filling the printf-style patterns of the game's fixed texts ("%s 和 %s 成为了 %s").
#include <initializer_list>
#include <string>
#include <string_view>

namespace cupid {

// Replaces each "%s" or "%d" in order with the next argument; "%%" gives "%".
// Missing arguments leave the rest of the pattern's markers empty.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// Replaces every occurrence of a placeholder ("{name}") with a text.
std::string replace_all(std::string text, std::string_view from, std::string_view to);

// Signed form of a number: "+8", "-3", "0".
std::string signed_text(int n);

// Joins texts with a separator.
template <typename Range>
std::string join_texts(const Range& items, std::string_view sep) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += sep;
    out += item;
    first = false;
  }
  return out;
}

}  // namespace cupid
