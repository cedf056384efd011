/*
 * Splits marked-up text into plain bytes and spans over them in a single pass. read_tag judges the
 * inside of one pair of brackets, and parse_markup keeps opened tags in a list until a closing tag
 * or the end of the text fixes where they end. Spans come out in the order they are closed,
 * unclosed ones last, and may overlap without nesting.
 */
#include "engine/markup.h"

#include <charconv>
#include <optional>

namespace cupid {

namespace {
struct Tag {
  MarkupSpan::Kind kind;
  bool closing;
  Color color;
  double size = 0;
};

std::optional<Tag> read_tag(std::string_view body) {
  const bool closing = !body.empty() && body.front() == '/';
  if (closing) body.remove_prefix(1);
  std::string_view name = body, arg;
  if (auto eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    arg = body.substr(eq + 1);
  }
  // A closing tag takes no argument: [/color=#fff] stays in the text.
  if (closing && !arg.empty()) return std::nullopt;
  Tag tag{MarkupSpan::Kind::bold, closing, {}, 0};
  if (name == "color") {
    tag.kind = MarkupSpan::Kind::color;
    if (!closing) {
      auto c = Color::from_hex(arg);
      if (!c) return std::nullopt;
      tag.color = *c;
    }
  } else if (name == "font_size") {
    tag.kind = MarkupSpan::Kind::font_size;
    if (!closing) {
      int n = 0;
      auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
      // The whole argument must be a positive number that fits an int: 12px, 0 and an overflowing
      // value all leave the tag as text.
      if (ec != std::errc() || ptr != arg.data() + arg.size() || n <= 0) return std::nullopt;
      tag.size = n;
    }
  } else if (!arg.empty()) {
    return std::nullopt;
  } else if (name == "b") {
    tag.kind = MarkupSpan::Kind::bold;
  } else if (name == "i") {
    tag.kind = MarkupSpan::Kind::italic;
  } else if (name == "u") {
    tag.kind = MarkupSpan::Kind::underline;
  } else if (name == "s") {
    tag.kind = MarkupSpan::Kind::strike;
  } else {
    return std::nullopt;
  }
  return tag;
}
}  // namespace

Markup parse_markup(std::string_view text) {
  Markup out;
  std::vector<MarkupSpan> open;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[') {
      const size_t close = text.find(']', i);
      if (close != std::string_view::npos) {
        if (auto tag = read_tag(text.substr(i + 1, close - i - 1))) {
          if (!tag->closing) {
            open.push_back({tag->kind, out.plain.size(), 0, tag->color, tag->size});
            i = close + 1;
            continue;
          }
          // A closing tag ends the innermost open span of its kind.
          for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (it->kind == tag->kind) {
              // This need not be the last tag opened: "[b]a[i]b[/b]c" gives bold over bytes 0 to 2
              // and italic over 1 to 3.
              MarkupSpan span = *it;
              span.end = out.plain.size();
              out.spans.push_back(span);
              // base() points one past the reverse iterator's element, hence the next. The erase
              // invalidates the iterator, so the loop must end here.
              open.erase(std::next(it).base());
              break;
            }
          }
          // A closing tag without an open partner is dropped from the text as well.
          i = close + 1;
          continue;
        }
      }
    }
    // Just one byte is taken after a failed tag, so "[x [b]" still finds the inner tag.
    out.plain += text[i++];
  }
  // Unclosed spans run to the end.
  for (MarkupSpan& span : open) {
    span.end = out.plain.size();
    out.spans.push_back(span);
  }
  return out;
}

}  // namespace cupid
