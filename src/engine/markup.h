#pragma once
// The colour markup of rich texts: "[color=#D46585]玫瑰[/color]", plus [b], [i], [u], [s]
// and [font_size=N]. Anything else in brackets is shown as it stands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

namespace cupid {

struct MarkupSpan {
  enum class Kind { color, bold, italic, underline, strike, font_size };
  Kind kind;
  // Byte range in the plain text.
  size_t start = 0;
  size_t end = 0;
  Color color;
  double size = 0;
};

struct Markup {
  std::string plain;
  std::vector<MarkupSpan> spans;
};

Markup parse_markup(std::string_view text);

}  // namespace cupid
