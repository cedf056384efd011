#pragma once
// Small shorthands the pictures share: theme colours as paint, and fill or stroke the current
// path in one call.
#include "paint.h"
#include "ui/ui_theme.h"

namespace art {

// A full turn in radians.
inline constexpr double TURN = 6.28318530717958647692;

inline Rgba from(const cupid::Color& c) { return {c.r, c.g, c.b, c.a}; }

inline void fill(cairo_t* cr, const Rgba& c) {
  set_source(cr, c);
  cairo_fill(cr);
}

inline void stroke(cairo_t* cr, const Rgba& c, double width) {
  set_source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The outline colour of the house style: a deep warm brown, never black.
inline Rgba outline_ink() { return hex(0x6B4A45); }

}  // namespace art
