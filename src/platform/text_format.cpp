/*
 * Fills patterns and replaces placeholders in one pass from left to right, without scanning
 * inserted text again.
 */
#include "platform/text_format.h"

namespace cupid {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // A lone "%" at the end or before another letter is copied as it stands: "5%" stays "5%".
    if (c == '%' && i + 1 < pattern.size()) {
      char k = pattern[i + 1];
      if (k == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (k == 's' || k == 'd') {
        if (next != args.end()) out += *next++;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // An empty text is found at every position, so the loop would never end.
  if (from.empty()) return text;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Skipping the inserted text lets "a" become "aa" without matching again.
    pos += to.size();
  }
  return text;
}

std::string signed_text(int n) { return n > 0 ? "+" + std::to_string(n) : std::to_string(n); }

}  // namespace cupid
