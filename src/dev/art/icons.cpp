// The small icons of the game screen: the action point's golden bolt, the deadline clock of a
// dealt card, and the empty slots of the detail panel (a person to add, a card to lay).
#include <array>
#include <cmath>

#include "ink.h"
#include "pieces.h"

namespace art {

// Draws the small game icons and the winged title badge, each function making its own canvas,
// painting it from back to front and returning the finished surface. Shapes needed by several
// steps, such as shadow, gradient and outline, are kept as path functions that can be replayed.
// Transforms are undone before painting, so only the geometry is stretched or turned, while
// settings such as dashes and clips have to be cleared by hand or by a restore before the next
// part is drawn.
Surface energy_icon(double scale) {
  Canvas c(ICON_SIZE, ICON_SIZE, scale);
  cairo_t* cr = c.cr();
  const double m = ICON_SIZE / 2.0;
  // The bolt, widened so it reads at 22 pixels.
  const PathFn shape = [m](cairo_t* p) {
    cairo_save(p);
    cairo_translate(p, m, m);
    cairo_scale(p, 1.45, 1);
    bolt(p, 0, 0, ICON_SIZE * 0.9);
    cairo_restore(p);
  };
  drop_shadow(c, shape, hex(0xB0701F, 0.35), 1.6, 0, 1);
  fill_vertical(c, shape, hex(0xFFE9A3), hex(0xF5A93A), 2, ICON_SIZE - 2);
  // A light down the bolt's upper stroke.
  cairo_move_to(cr, m + 4.6, 4.8);
  cairo_line_to(cr, m - 6.4, m + 0.5);
  stroke(cr, hex(0xFFFFFF, 0.75), 1.6);
  shape(cr);
  set_source(cr, hex(0x9A5A1C));
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  return c.finish();
}

Surface time_icon(double scale) {
  Canvas c(ICON_SIZE, ICON_SIZE, scale);
  cairo_t* cr = c.cr();
  // The centre sits 1 unit low to leave room for the knob, whose top is at cy - 17, or 16 above
  // the middle of the icon.
  const double cx = ICON_SIZE / 2.0, cy = ICON_SIZE / 2.0 + 1, r = 12.5;
  const Rgba ink = outline_ink(), rim = from(cupid::UiTheme::PINK_DEEP);
  const PathFn body = [=](cairo_t* p) { cairo_new_sub_path(p); cairo_arc(p, cx, cy, r, 0, TURN); };
  // The winding knob on top.
  rounded_rect(cr, cx - 3, cy - r - 4.5, 6, 4.5, 1.4);
  fill(cr, hex(0xF5B84C));
  rounded_rect(cr, cx - 3, cy - r - 4.5, 6, 4.5, 1.4);
  stroke(cr, ink, 1.1);
  drop_shadow(c, body, hex(0x5C4533, 0.25), 1.4, 0, 1);
  fill_vertical(c, body, lighter(rim, 0.25), rim, cy - r, cy + r);
  // The radius of 9.5 leaves a band 3 units wide of the coloured body showing as the rim.
  const PathFn face = [=](cairo_t* p) { cairo_new_sub_path(p); cairo_arc(p, cx, cy, r - 3, 0, TURN); };
  fill_vertical(c, face, hex(0xFFFFFF), hex(0xFFF1E4), cy - r, cy + r);
  for (int i = 0; i < 12; i += 3) {
    const double a = i * TURN / 12;
    // Sine for x and minus cosine for y measure the angle clockwise from the top. The loop steps
    // by 3, so it gives four marks: i = 0 is at the top and i = 3 is at (cx + 7.1, cy) on the
    // right.
    cairo_arc(cr, cx + (r - 5.4) * std::sin(a), cy - (r - 5.4) * std::cos(a), 0.9, 0, TURN);
    fill(cr, with_alpha(ink, 0.6));
  }
  // Hands at ten to two.
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx - 4.2, cy - 3.2);
  // Moving back to the centre starts a second line in the same path, so one stroke paints both
  // hands. The hub drawn afterwards covers their joint.
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + 3.6, cy - 5.4);
  set_source(cr, ink);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 1.3, 0, TURN);
  fill(cr, hex(0xE86A6A));
  cairo_arc(cr, cx - 5, cy - 6.5, 2.2, 0, TURN);
  fill(cr, hex(0xFFFFFF, 0.7));
  // The rim is outlined last, over the gradients and the foot of the knob.
  body(cr);
  stroke(cr, ink, 1.3);
  return c.finish();
}

Surface slot_add_icon(double scale) {
  Canvas c(SLOT_ICON_W, SLOT_ICON_H, scale);
  cairo_t* cr = c.cr();
  const Rgba line = hex(0xC9BBAA), pale = hex(0xEFE6DA);
  const double cx = SLOT_ICON_W / 2.0, cy = SLOT_ICON_H / 2.0;
  // A waiting seat: a dashed ring around a soft silhouette.
  cairo_arc(cr, cx, cy, 30, 0, TURN);
  fill(cr, hex(0xFFFFFF, 0.55));
  // Round caps add half the line width to both ends of a dash, so at width 2.2 the 6 on and 4.5
  // off look more like 8.2 and 2.3.
  const double dashes[] = {6.0, 4.5};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, cx, cy, 30, 0, TURN);
  stroke(cr, line, 2.2);
  // The dash pattern stays in the context until it is changed, so without this reset the badge's
  // outline would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_save(cr);
  // The clip radius of 28.5 stays just inside the ring's inner edge at 28.9. It is needed because
  // the shoulders reach down to cy + 42, well beyond the ring.
  cairo_arc(cr, cx, cy, 28.5, 0, TURN);
  cairo_clip(cr);
  cairo_arc(cr, cx, cy - 6, 10, 0, TURN);
  fill(cr, pale);
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 26);
  cairo_scale(cr, 21, 16);
  cairo_arc(cr, 0, 0, 1, 0, TURN);
  // This inner restore drops only the ellipse's scaling; the clip belongs to the outer save and
  // still holds for the fill.
  cairo_restore(cr);
  fill(cr, pale);
  cairo_restore(cr);
  // The plus on a little badge.
  const double bx = cx + 21, by = cy + 20;
  cairo_arc(cr, bx, by, 10, 0, TURN);
  fill(cr, hex(0xFFD37A));
  cairo_arc(cr, bx, by, 10, 0, TURN);
  stroke(cr, hex(0xD99A3C), 1.6);
  cairo_move_to(cr, bx - 5, by);
  cairo_line_to(cr, bx + 5, by);
  cairo_move_to(cr, bx, by - 5);
  cairo_line_to(cr, bx, by + 5);
  set_source(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, 2.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  return c.finish();
}

Surface slot_card_icon(double scale) {
  Canvas c(SLOT_ICON_W, SLOT_ICON_H, scale);
  cairo_t* cr = c.cr();
  const Rgba line = hex(0xC9BBAA);
  // A card's place: a dashed, slightly turned card with a heart seal, and a ghost card behind.
  const double w = 44, h = 62, cx = SLOT_ICON_W / 2.0, cy = SLOT_ICON_H / 2.0;
  cairo_save(cr);
  // The ghost card turns one way and the front card the other, each about its own middle, so the
  // ghost shows at the edges.
  cairo_translate(cr, cx + 5, cy);
  cairo_rotate(cr, 0.16);
  rounded_rect(cr, -w / 2, -h / 2, w, h, 7);
  fill(cr, hex(0xF3ECE2));
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx - 2, cy);
  cairo_rotate(cr, -0.08);
  rounded_rect(cr, -w / 2, -h / 2, w, h, 7);
  fill(cr, hex(0xFFFFFF, 0.8));
  const double dashes[] = {6.0, 4.0};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  rounded_rect(cr, -w / 2, -h / 2, w, h, 7);
  stroke(cr, line, 2.2);
  // The dashes must end here, before the inner frame and the heart, as the restore comes only
  // after them.
  cairo_set_dash(cr, nullptr, 0, 0);
  rounded_rect(cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 4);
  stroke(cr, with_alpha(line, 0.45), 1.2);
  heart(cr, 0, 1, 18);
  fill(cr, hex(0xF5C3D1));
  heart(cr, 0, 1, 18);
  stroke(cr, hex(0xE7A3B6), 1.4);
  cairo_restore(cr);
  return c.finish();
}

}  // namespace art

namespace art {

namespace {
// A feathered wing on the side of `side` (-1 left, 1 right), its root at (x, y).
void badge_wing(cairo_t* cr, double x, double y, double side) {
  // The wing path is built around its root and flipped by side. The restore leaves the path where
  // it is and puts the axes back before painting.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, side, 1);
  wing(cr);
  cairo_restore(cr);
  set_source(cr, hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  stroke(cr, hex(0xC98A9A), 2.2);
  // The feather lines need the same transform again, and are a separate path so that they can be
  // stroked thinner and paler over the white fill.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, side, 1);
  wing_feathers(cr);
  cairo_restore(cr);
  stroke(cr, hex(0xE9C4CE), 1.4);
}
}  // namespace

Surface title_badge(double scale) {
  Canvas c(BADGE_W, BADGE_H, scale);
  cairo_t* cr = c.cr();
  const double cx = BADGE_W / 2.0, cy = BADGE_H / 2.0 + 4;
  const Rgba ink = hex(0x9A3A5A), gold = hex(0xF5B84C);
  glow(c, cx, cy, 46, hex(0xFFF3C8, 0.7));
  badge_wing(cr, cx - 20, cy - 6, -1);
  badge_wing(cr, cx + 20, cy - 6, 1);
  // The arrow: its tail behind the heart, its head out in front.
  auto shaft = [&](double x0, double y0, double x1, double y1) {
    // Two strokes on one path make a bordered shaft: 5 wide in dark gold, then 2.6 in gold,
    // leaving 1.2 on each side.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set_source(cr, darker(gold, 0.35));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set_source(cr, gold);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
  };
  // This piece has to come before the heart, which hides its inner end; the front piece is drawn
  // after the heart.
  shaft(cx - 44, cy - 30, cx - 12, cy - 8);
  for (double k : {0.0, 6.0}) {
    // The second feather is shifted 6 across and 4.2 down, close to the slope of the shaft, which
    // falls 22 over 32.
    cairo_move_to(cr, cx - 44 + k, cy - 30 + k * 0.7);
    cairo_line_to(cr, cx - 52 + k, cy - 38 + k * 0.7);
    cairo_line_to(cr, cx - 40 + k, cy - 36 + k * 0.7);
    cairo_close_path(cr);
    set_source(cr, hex(0xFF9BB5));
    cairo_fill_preserve(cr);
    stroke(cr, ink, 1.4);
  }
  const PathFn body = [=](cairo_t* p) { heart(p, cx, cy, 52); };
  drop_shadow(c, body, hex(0x9A3A5A, 0.3), 3, 0, 2);
  fill_vertical(c, body, hex(0xFF9FBC), hex(0xF0507E), cy - 26, cy + 26);
  cairo_save(cr);
  cairo_translate(cr, cx - 11, cy - 9);
  cairo_rotate(cr, -0.6);
  // The stretch turns the circle into a slanted highlight about 6.1 by 3.6 in radius.
  cairo_scale(cr, 1.7, 1);
  cairo_arc(cr, 0, 0, 3.6, 0, TURN);
  cairo_restore(cr);
  fill(cr, hex(0xFFFFFF, 0.85));
  body(cr);
  stroke(cr, ink, 2.6);
  shaft(cx + 14, cy + 10, cx + 38, cy + 26);
  // The tip carries on the front shaft's line, 8 further across and 5 further down than its end.
  cairo_move_to(cr, cx + 46, cy + 31);
  cairo_line_to(cr, cx + 32, cy + 30);
  cairo_line_to(cr, cx + 40, cy + 18);
  cairo_close_path(cr);
  set_source(cr, gold);
  cairo_fill_preserve(cr);
  stroke(cr, darker(gold, 0.4), 1.6);
  // Each triple holds a position and a size.
  for (auto [x, y, s] : {std::array<double, 3>{cx + 44, cy - 30, 10}, {cx - 48, cy + 20, 7}, {cx + 26, cy - 38, 6}}) {
    sparkle(cr, x, y, s);
    fill(cr, hex(0xFFD37A));
  }
  return c.finish();
}

}  // namespace art
