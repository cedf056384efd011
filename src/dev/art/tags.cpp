// Event tags: the theme's plain tag bases (a soft rounded plate in the kind's colour) and the
// map bubbles of EventTag (the same plate with a small tail pointing at the event's place).
// Both keep their middle calm for the title and the deadline; the kind shows in the colour,
// in a small sticker on the top corner and in a faint motif at the right end.
#include <cmath>

#include "pieces.h"
#include "ui/ui_theme.h"

namespace art {

namespace {
constexpr double PI = 3.14159265358979323846;

Rgba from(const cupid::Color& c) { return {c.r, c.g, c.b, c.a}; }

struct TagLook {
  Rgba top, bottom;  // the plate's wash, top to bottom
  Rgba edge;         // outline
  Rgba motif;        // sticker and watermark
  Rgba motif_light;  // the sticker's second colour
  uint64_t seed;
};

// Tag bases: the theme's event-tag colours (EVENT_TAG_COLORS) at the foot of the plate.
TagLook base_look(TagKind k) {
  using cupid::UiTheme;
  switch (k) {
    case TagKind::pull: {
      const Rgba c = from(UiTheme::event_tag_color("牵引"));
      return {lighter(c, 0.55), c, from(UiTheme::CARD_PULL), from(UiTheme::PINK_DEEP), hex(0xFFD0DE), 0x70756c6c};
    }
    case TagKind::indulge: {
      const Rgba c = from(UiTheme::event_tag_color("纵情"));
      return {lighter(c, 0.55), c, from(UiTheme::CARD_INDULGE), hex(0xA77BD6), hex(0xF0E2FF), 0x696e6475};
    }
    case TagKind::hate: {
      const Rgba c = from(UiTheme::event_tag_color("恨意"));
      return {lighter(c, 0.55), c, hex(0x9DB2D4), from(UiTheme::CARD_HATE), hex(0xFFE59A), 0x68617465};
    }
    case TagKind::normal:
    default:
      return {hex(0xFFFFFF, 0.96), hex(0xFFF8F0, 0.94), hex(0xE8D6C2), from(UiTheme::YELLOW_DEEP),
              from(UiTheme::YELLOW), 0x6e6f726d};
  }
}

// Map bubbles: livelier washes of the card colours.
TagLook bubble_look(TagKind k) {
  using cupid::UiTheme;
  switch (k) {
    case TagKind::pull:
      return {hex(0xFFF0F5), hex(0xF9C9D9), hex(0xE891AE), from(UiTheme::PINK_DEEP), hex(0xFFD3E0), 0x74726163};
    case TagKind::indulge:
      return {hex(0xF7F0FD), hex(0xE0CCF4), hex(0xB48ADB), hex(0xA274D4), hex(0xF3E8FF), 0x696e6475};
    case TagKind::hate:
      return {hex(0xF0F2F7), hex(0xCDD2E0), from(UiTheme::CARD_HATE), hex(0x767B96), hex(0xFFE08A), 0x68617472};
    case TagKind::normal:
    default:
      return {hex(0xFFFFFF), hex(0xFFF2E2), hex(0xE2CDB5), from(UiTheme::YELLOW_DEEP), from(UiTheme::YELLOW),
              0x6e6f726d};
  }
}

void fill(cairo_t* cr, const Rgba& c) {
  set_source(cr, c);
  cairo_fill(cr);
}

// The kind's motif as a path, about `size` across.
void motif_path(cairo_t* cr, TagKind k, double x, double y, double size) {
  switch (k) {
    case TagKind::pull: heart(cr, x, y + size * 0.05, size); break;
    case TagKind::indulge: star(cr, x, y + size * 0.04, size * 0.55, 0.48, 5); break;
    case TagKind::hate: heart(cr, x, y + size * 0.05, size); break;
    case TagKind::normal:
    default: sparkle(cr, x, y, size * 1.1); break;
  }
}

// The hate motif is a cracked heart: the crack is cut out of whatever was drawn since the
// group began.
void cut_crack(cairo_t* cr, TagKind k, double x, double y, double size, double width) {
  if (k != TagKind::hate) return;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  heart_crack(cr, x, y + size * 0.05, size);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A sticker: the motif with a white outline, a light on it, and its own outline.
void sticker(cairo_t* cr, TagKind k, const TagLook& look, double x, double y, double size, double turn) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_push_group(cr);
  motif_path(cr, k, 0, 0, size);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_source(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, 3.2);
  cairo_stroke_preserve(cr);
  fill(cr, look.motif);
  // The light: the motif again, smaller, nudged up-left, in the second colour.
  cairo_save(cr);
  motif_path(cr, k, 0, 0, size);
  cairo_clip(cr);
  motif_path(cr, k, -size * 0.12, -size * 0.14, size * 0.72);
  fill(cr, with_alpha(k == TagKind::hate ? lighter(look.motif, 0.35) : look.motif_light, 0.7));
  cairo_restore(cr);
  motif_path(cr, k, 0, 0, size);
  set_source(cr, darker(look.motif, 0.18));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cut_crack(cr, k, 0, 0, size, 1.5);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Tiny companions of the sticker: dots and sparkles.
void confetti(cairo_t* cr, const TagLook& look, double x, double y) {
  sparkle(cr, x, y, 6);
  fill(cr, with_alpha(hex(0xFFFFFF), 0.95));
  cairo_arc(cr, x + 7, y + 6, 1.3, 0, 2 * PI);
  fill(cr, with_alpha(look.motif, 0.55));
}

// The common body of both kinds of tag, once the plate's path is known.
void paint_plate(Canvas& c, TagKind k, const TagLook& look, const PathFn& shape, double top, double bottom,
                 double right) {
  cairo_t* cr = c.cr();
  fill_vertical(c, shape, look.top, look.bottom, top, bottom);
  wash(c, shape, with_alpha(hex(0xFFFFFF), 0.22), 16, 10, 22, look.seed);
  wash(c, shape, with_alpha(look.edge, 0.07), 8, 8, 18, look.seed + 1);
  // A faint large motif at the right end, cut by the plate's edge.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  cairo_push_group(cr);
  motif_path(cr, k, right - 20, (top + bottom) / 2 + 6, 46);
  fill(cr, look.motif);
  cut_crack(cr, k, right - 20, (top + bottom) / 2 + 6, 46, 3.0);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.1);
  cairo_restore(cr);
  gloss(c, shape, top, top + (bottom - top) * 0.5, 0.55);
  inner_rim(c, shape, with_alpha(look.edge, 0.35), 7);
  // A thin light just inside the top edge.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_translate(cr, 0, 1.4);
  shape(cr);
  cairo_set_line_width(cr, 1.2);
  set_source(cr, with_alpha(hex(0xFFFFFF), 0.75));
  cairo_stroke(cr);
  cairo_restore(cr);
  shape(cr);
  cairo_set_line_width(cr, 1.7);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_source(cr, look.edge);
  cairo_stroke(cr);
}
}  // namespace

Surface tag_base(TagKind k, double scale) {
  const TagLook look = base_look(k);
  Canvas c(TAG_W, TAG_H, scale);
  constexpr double X = 7, Y = 7, W = TAG_W - 14, H = 56, R = 20;
  const PathFn shape = [](cairo_t* cr) { rounded_rect(cr, X, Y, W, H, R); };
  drop_shadow(c, shape, {0.36, 0.27, 0.20, 0.22}, 6, 0, 4);
  paint_plate(c, k, look, shape, Y, Y + H, X + W);
  sticker(c.cr(), k, look, X + W - 17, Y + 5, 15, 0.18);
  confetti(c.cr(), look, X + W - 36, Y + 3);
  grain(c, 2, look.seed + 5);
  return c.finish();
}

Surface event_bubble(TagKind k, double scale) {
  const TagLook look = bubble_look(k);
  Canvas c(TAG_W, TAG_H, scale);
  constexpr double X = 6, Y = 5, W = TAG_W - 12, H = 52, R = 21;
  constexpr double TAIL_X = TAG_W / 2.0, TAIL_HALF = 11, TAIL_TIP = Y + H + 10;
  const PathFn shape = [](cairo_t* cr) {
    const double l = X, t = Y, r = X + W, b = Y + H;
    cairo_new_sub_path(cr);
    cairo_arc(cr, r - R, t + R, R, -PI / 2, 0);
    cairo_arc(cr, r - R, b - R, R, 0, PI / 2);
    // The tail: out of the bottom edge, down to a rounded tip, and back.
    cairo_line_to(cr, TAIL_X + TAIL_HALF, b);
    cairo_curve_to(cr, TAIL_X + TAIL_HALF * 0.5, b + 1, TAIL_X + 3, TAIL_TIP - 3, TAIL_X + 1, TAIL_TIP - 0.5);
    cairo_curve_to(cr, TAIL_X + 0.4, TAIL_TIP, TAIL_X - 0.4, TAIL_TIP, TAIL_X - 1, TAIL_TIP - 0.5);
    cairo_curve_to(cr, TAIL_X - 3, TAIL_TIP - 3, TAIL_X - TAIL_HALF * 0.5, b + 1, TAIL_X - TAIL_HALF, b);
    cairo_arc(cr, l + R, b - R, R, PI / 2, PI);
    cairo_arc(cr, l + R, t + R, R, PI, 3 * PI / 2);
    cairo_close_path(cr);
  };
  drop_shadow(c, shape, {0.36, 0.27, 0.20, 0.26}, 5, 0, 3);
  paint_plate(c, k, look, shape, Y, Y + H, X + W);
  sticker(c.cr(), k, look, X + 16, Y + 5, 15, -0.2);
  confetti(c.cr(), look, X + 31, Y + 3);
  grain(c, 2, look.seed + 5);
  return c.finish();
}

}  // namespace art
