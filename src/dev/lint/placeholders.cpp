/*
 * Finds placeholders in one pass over a text, jumping past each match so that none overlap, and
 * reads the number out of a slot placeholder.
 */
#include "dev/lint/placeholders.h"

namespace cupid::lint {

std::vector<std::string> placeholders_in(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      out.emplace_back("%s");
      ++i;
    } else if (text[i] == '{') {
      const size_t close = text.find('}', i);
      // An opening brace with no name after it is plain text.
      if (close == std::string_view::npos || close == i + 1 || close - i > 32) continue;
      out.emplace_back(text.substr(i, close - i + 1));
      i = close;
    }
  }
  return out;
}

int slot_number(std::string_view p) {
  if (p.size() < 4 || p.substr(0, 2) != "{s" || p.back() != '}') return -1;
  int n = 0;
  for (char c : p.substr(2, p.size() - 3)) {
    // Testing n before it grows keeps it from overflowing: 1000 can still become 10009, but one
    // more digit gives -1.
    if (c < '0' || c > '9' || n > 1000) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace cupid::lint
