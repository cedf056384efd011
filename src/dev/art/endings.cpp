// The ending icons: a round medallion per ending in the ending's own colour with its emblem
// (the returned badge, the winged golden heart, the expired card, the heart an arrow went
// through, the door at the end of the archive, the horned heart), and a plain locked seal.
#include <array>
#include <cmath>

#include "ink.h"
#include "pieces.h"

namespace art {

namespace {
// Builds one ending icon in layers on a square canvas. The entry function picks a colour set and
// seed for the ending, paints the medallion from it, lays the matching emblem over that, then
// finishes with gloss and grain across both. The helpers share one cairo context and draw straight
// away, so call order is stacking order: what comes later covers what came before. Coordinates are
// offsets from the centre C, and R is the outer radius of the metal ring.
constexpr double C = ENDING_SIZE / 2.0, R = 56;

// The seed feeds both the wash on the face and the final grain, so each ending keeps its own
// texture from one drawing to the next.
struct Medal {
  Rgba base;      // the ending's colour
  Rgba rim;       // the metal ring
  uint64_t seed;
};

// The locked case breaks out of the switch to the grey set at the end, which also serves as the
// result for a value that matches no case.
Medal medal_of(EndingIcon icon) {
  switch (icon) {
    case EndingIcon::fail: return {hex(0xB7A899), hex(0xC99A6B), 0x45310001};
    case EndingIcon::cupid: return {hex(0xF08CA4), hex(0xF5C451), 0x45310002};
    case EndingIcon::card_fail: return {hex(0xC27A4E), hex(0xC99A6B), 0x45310003};
    case EndingIcon::crash: return {hex(0xE67F91), hex(0xF0C8A0), 0x45310004};
    case EndingIcon::truth: return {hex(0x7E6BC4), hex(0xF5C451), 0x45310005};
    case EndingIcon::demon: return {hex(0x8A4A6E), hex(0x4A2A40), 0x45310006};
    case EndingIcon::locked: break;
  }
  return {hex(0xE6DBD0), hex(0xCBBBAE), 0x45310000};
}

void disc(cairo_t* cr, double r) {
  // Without a new sub path, cairo would join the current point to the start of the arc with a
  // straight line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, C, C, r, 0, TURN);
}

void outlined(cairo_t* cr, const Rgba& body, const Rgba& ink, double width = 2.6) {
  set_source(cr, body);
  // The fill keeps the path so the stroke can follow the same edge; the stroke then empties it,
  // and the next shape starts afresh. Half of the line width falls outside the shape.
  cairo_fill_preserve(cr);
  set_source(cr, ink);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void medal(Canvas& c, const Medal& m) {
  cairo_t* cr = c.cr();
  const PathFn ring = [](cairo_t* p) { disc(p, R); };
  const PathFn face = [](cairo_t* p) { disc(p, R - 7); };
  drop_shadow(c, ring, hex(0x5C4533, 0.28), 4, 0, 2.5);
  // The whole disc gets the rim colours first, and the smaller face then covers all but a band 7
  // units wide, which is left as the ring.
  fill_vertical(c, ring, lighter(m.rim, 0.45), darker(m.rim, 0.12), C - R, C + R);
  fill_vertical(c, face, lighter(m.base, 0.35), m.base, C - R, C + R);
  wash(c, face, with_alpha(hex(0xFFFFFF), 0.14), 12, 10, 22, m.seed);
  inner_rim(c, face, with_alpha(darker(m.base, 0.4), 0.45), 9);
  // Little beads round the ring.
  for (int i = 0; i < 24; ++i) {
    const double a = i * TURN / 24;
    // The beads sit on the middle of the band: it runs from radius 49 to 56, and R - 3.5 is 52.5.
    // With i = 6 the angle is a quarter turn, which puts that bead straight below the centre,
    // since y grows downwards.
    cairo_arc(cr, C + (R - 3.5) * std::cos(a), C + (R - 3.5) * std::sin(a), 1.1, 0, TURN);
    fill(cr, with_alpha(lighter(m.rim, 0.7), 0.8));
  }
  // Both edges are stroked last, so they cover the seams between the ring, the face and the wash.
  disc(cr, R);
  stroke(cr, darker(m.rim, 0.35), 1.6);
  disc(cr, R - 7);
  stroke(cr, with_alpha(darker(m.rim, 0.3), 0.8), 1.2);
}

void badge_star(cairo_t* cr, double x, double y, double r, const Rgba& body, const Rgba& ink) {
  star(cr, x, y, r, 0.5, 5);
  outlined(cr, body, ink);
  star(cr, x, y, r * 0.5, 0.5, 5);
  fill(cr, with_alpha(hex(0xFFFFFF), 0.4));
}

void fail_emblem(cairo_t* cr) {
  const Rgba ink = hex(0x5E5048);
  // Two ribbon tails hanging from a dull copper badge, one of them loose.
  for (auto [x, t] : {std::array<double, 2>{-10, 0.22}, {10, -0.1}}) {
    // Each tail is built upright and then turned about its top. A positive angle swings the foot
    // to the left: at 0.22 the notch at (0, 29) moves about 6 units left, while at -0.1 it moves
    // about 3 units right.
    cairo_save(cr);
    cairo_translate(cr, C + x, C + 8);
    cairo_rotate(cr, t);
    cairo_move_to(cr, -8, 0);
    cairo_line_to(cr, 8, 0);
    cairo_line_to(cr, 8, 36);
    cairo_line_to(cr, 0, 29);
    cairo_line_to(cr, -8, 36);
    cairo_close_path(cr);
    // The path is not part of the state that save and restore handle, so the turned shape stays in
    // place while the axes go back to normal.
    cairo_restore(cr);
    outlined(cr, hex(0x9C8FB0), ink, 2.2);
  }
  // The arc can start without a new sub path because outlined ends in a stroke that leaves the
  // path empty.
  cairo_arc(cr, C, C - 6, 22, 0, TURN);
  outlined(cr, hex(0xC8946A), ink);
  badge_star(cr, C, C - 6, 14, hex(0xDDB58E), ink);
  // A falling leaf: the badge goes back lighter.
  cairo_save(cr);
  cairo_translate(cr, C + 30, C - 28);
  cairo_rotate(cr, 0.9);
  petal(cr, 0, 0, 14);
  cairo_restore(cr);
  outlined(cr, hex(0xE7C98E), ink, 1.6);
}

// The side must be -1 or 1, as it both places the root and mirrors the shape. For side 1 the tip
// at (38, -20) lands at (C + 56, C - 24), about 61 units from the centre, so it reaches past the
// ring.
void wing(cairo_t* cr, double side, const Rgba& ink) {
  cairo_save(cr);
  cairo_translate(cr, C + side * 18, C - 4);
  cairo_scale(cr, side, 1);
  cairo_move_to(cr, 0, 4);
  cairo_curve_to(cr, 12, -18, 30, -22, 38, -20);
  cairo_curve_to(cr, 36, -12, 34, -10, 30, -8);
  cairo_curve_to(cr, 34, -6, 32, 0, 26, 2);
  cairo_curve_to(cr, 28, 6, 24, 10, 18, 10);
  cairo_curve_to(cr, 12, 14, 6, 12, 0, 10);
  cairo_close_path(cr);
  cairo_restore(cr);
  outlined(cr, hex(0xFFFFFF), ink, 2.2);
}

void cupid_emblem(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgba ink = hex(0x9A4A30);
  // The glow needs the Canvas rather than the bare cairo context, which is why this emblem takes
  // one. It goes down before the wings, and the heart goes over the wing roots.
  glow(c, C, C, 40, hex(0xFFF3C8, 0.8));
  wing(cr, -1, ink);
  wing(cr, 1, ink);
  heart(cr, C, C + 2, 42);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, C - 20, 0, C + 24);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.66, 0.22);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern once it is the source, so this one can be
  // dropped here.
  cairo_pattern_destroy(g);
  set_source(cr, ink);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_arc(cr, C - 9, C - 7, 4, 0, TURN);
  fill(cr, hex(0xFFFFFF, 0.8));
  for (auto [x, y, s] : {std::array<double, 3>{C - 30, C - 30, 10}, {C + 32, C + 24, 8}, {C + 26, C - 34, 6}}) {
    sparkle(cr, x, y, s);
    fill(cr, hex(0xFFFFFF));
  }
}

void card_fail_emblem(cairo_t* cr) {
  const Rgba ink = hex(0x6A3A24);
  // A tilted card whose corner has burnt away, and the hourglass that ran out on it.
  cairo_save(cr);
  // Everything up to the matching restore is drawn in the card's own tilted axes, with the origin
  // at its middle, so the hourglass leans with the card.
  cairo_translate(cr, C - 2, C + 2);
  cairo_rotate(cr, -0.2);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -20, -30);
  cairo_line_to(cr, 8, -30);
  cairo_line_to(cr, 12, -24);
  cairo_line_to(cr, 16, -26);
  cairo_line_to(cr, 20, -18);
  cairo_line_to(cr, 20, 30);
  cairo_line_to(cr, -20, 30);
  cairo_close_path(cr);
  outlined(cr, hex(0xFFF4E6), ink);
  // The burnt edge repeats the card's four corner points as an open line. Change them in both
  // places, or the dark edge will leave the card.
  cairo_move_to(cr, 8, -30);
  cairo_line_to(cr, 12, -24);
  cairo_line_to(cr, 16, -26);
  cairo_line_to(cr, 20, -18);
  stroke(cr, hex(0x3E2A20), 3.4);
  // The hourglass, empty on top.
  cairo_move_to(cr, -10, -16);
  cairo_line_to(cr, 10, -16);
  // The outline passes through (0, 0) twice, which makes two triangles that meet at the waist.
  cairo_line_to(cr, 0, 0);
  cairo_line_to(cr, 10, 16);
  cairo_line_to(cr, -10, 16);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  outlined(cr, hex(0xFFFFFF, 0.6), ink, 2);
  cairo_move_to(cr, -7, 16);
  cairo_line_to(cr, 0, 7);
  cairo_line_to(cr, 7, 16);
  cairo_close_path(cr);
  fill(cr, hex(0xE7A95A));
  cairo_restore(cr);
  // Wisps of smoke from the burnt corner.
  cairo_move_to(cr, C + 18, C - 32);
  cairo_curve_to(cr, C + 26, C - 38, C + 18, C - 44, C + 26, C - 50);
  stroke(cr, hex(0xFFFFFF, 0.75), 2.4);
}

void crash_emblem(cairo_t* cr) {
  const Rgba ink = hex(0x8E3347);
  // The arrow goes behind the heart and out in front.
  auto shaft = [&](double from, double to) {
    // Both ends lie on one line of slope 0.6, so the two separate pieces read as a single arrow.
    // The dark stroke of 6 under the gold one of 3 leaves a border of 1.5 on each side.
    cairo_move_to(cr, C + from, C + from * 0.6);
    cairo_line_to(cr, C + to, C + to * 0.6);
    set_source(cr, ink);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set_source(cr, hex(0xF5C451));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
  shaft(-40, -10);
  // Feathers at the tail.
  for (double k : {0.0, 7.0}) {
    // The second feather moves along the shaft: k = 7 shifts it 7 across and 4.2 down.
    cairo_move_to(cr, C - 40 + k, C - 24 + k * 0.6);
    cairo_line_to(cr, C - 46 + k, C - 36 + k * 0.6);
    cairo_line_to(cr, C - 34 + k, C - 28 + k * 0.6);
    cairo_close_path(cr);
    outlined(cr, hex(0xFFFFFF), ink, 1.6);
  }
  heart(cr, C, C + 2, 50);
  outlined(cr, hex(0xFF6F8E), ink, 2.8);
  cairo_arc(cr, C - 11, C - 8, 4.5, 0, TURN);
  fill(cr, hex(0xFFFFFF, 0.8));
  shaft(14, 36);
  // The tip stays on the shaft's line, as 44 * 0.6 is 26.4.
  cairo_move_to(cr, C + 44, C + 26.4);
  cairo_line_to(cr, C + 30, C + 26);
  cairo_line_to(cr, C + 38, C + 14);
  cairo_close_path(cr);
  outlined(cr, hex(0xF5C451), ink, 1.8);
  // Little stars of the impact.
  for (auto [x, y] : {std::array<double, 2>{C + 30, C - 22}, {C - 32, C + 24}}) {
    star(cr, x, y, 6, 0.45, 5);
    fill(cr, hex(0xFFF3C8));
  }
}

void truth_emblem(Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgba ink = hex(0x3C2F6E);
  // A door standing ajar, golden light spilling out over the floor.
  const double x = C - 18, y = C - 30, w = 36, h = 58;
  cairo_move_to(cr, x + 2, y + h);
  cairo_line_to(cr, x + w - 2, y + h);
  cairo_line_to(cr, x + w + 18, y + h + 12);
  cairo_line_to(cr, x - 14, y + h + 12);
  cairo_close_path(cr);
  fill(cr, hex(0xFFE9A3, 0.55));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x, y + 14);
  // Going from half a turn to a full one passes over the top. The radius is 18 around y + 14, so
  // the arch peaks at y - 4.
  cairo_arc(cr, x + w / 2, y + 14, w / 2, TURN / 2, TURN);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  outlined(cr, hex(0xFFF0B8), ink);
  glow(c, x + w / 2, y + 30, 26, hex(0xFFFFFF, 0.7));
  // The door leaf, swung inward.
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x, y + 14);
  cairo_curve_to(cr, x, y + 6, x + 6, y + 2, x + 12, y + 4);
  cairo_line_to(cr, x + 14, y + h + 4);
  cairo_close_path(cr);
  outlined(cr, hex(0x9C86D8), ink, 2.2);
  cairo_arc(cr, x + 10, y + 34, 1.8, 0, TURN);
  fill(cr, hex(0xF5C451));
  // A constant seed gives the same stars on each drawing. Angle, distance and size are drawn in
  // that order, so an extra draw would move the stars after it.
  Rng rng(0x74727565);
  for (int i = 0; i < 7; ++i) {
    const double a = rng.range(0, TURN), d = rng.range(34, 44);
    // The farthest distance plus the largest size is 44 + 4.5 = 48.5, just under the face radius
    // of 49.
    star(cr, C + d * std::cos(a), C + d * std::sin(a) * 0.9, rng.range(2.5, 4.5), 0.45, 5);
    fill(cr, hex(0xFFF3C8, 0.9));
  }
}

void demon_emblem(cairo_t* cr) {
  const Rgba ink = hex(0x2E1626);
  // A pointed tail curling out behind.
  cairo_move_to(cr, C + 8, C + 18);
  cairo_curve_to(cr, C + 30, C + 34, C + 44, C + 14, C + 34, C + 4);
  stroke(cr, ink, 3.2);
  cairo_move_to(cr, C + 34, C - 4);
  cairo_line_to(cr, C + 40, C + 8);
  cairo_line_to(cr, C + 28, C + 6);
  cairo_close_path(cr);
  fill(cr, ink);
  // Horns.
  for (double side : {-1.0, 1.0}) {
    // Only the x offsets are multiplied by side, which mirrors the horn without a transform. The
    // heart comes later and lies on top where they meet.
    cairo_move_to(cr, C + side * 8, C - 14);
    cairo_curve_to(cr, C + side * 14, C - 28, C + side * 24, C - 34, C + side * 30, C - 36);
    cairo_curve_to(cr, C + side * 28, C - 26, C + side * 26, C - 18, C + side * 20, C - 10);
    cairo_close_path(cr);
    outlined(cr, hex(0x3E2233), ink, 1.8);
  }
  heart(cr, C, C + 2, 48);
  outlined(cr, hex(0xC2386A), ink, 2.8);
  cairo_arc(cr, C - 10, C - 8, 4.2, 0, TURN);
  fill(cr, hex(0xFFFFFF, 0.55));
  // A smug grin.
  cairo_move_to(cr, C - 10, C + 4);
  cairo_curve_to(cr, C - 4, C + 11, C + 4, C + 11, C + 10, C + 4);
  stroke(cr, ink, 2.2);
}

void lock_emblem(cairo_t* cr) {
  const Rgba ink = hex(0xA8978A), body = hex(0xF6F0E8);
  cairo_new_sub_path(cr);
  // The negative arc runs over the top from right to left, and the inner arc comes back from left
  // to right, so closing the path gives a band 6 units thick. A plain arc here would sag below
  // instead.
  cairo_arc_negative(cr, C, C - 8, 14, 0, TURN / 2);
  cairo_line_to(cr, C - 8, C - 8);
  cairo_arc(cr, C, C - 8, 8, TURN / 2, TURN);
  cairo_close_path(cr);
  outlined(cr, hex(0xDCCFC2), ink, 2.2);
  // The body's outline reaches up to C - 7.2 and the shackle's down to C - 6.9, so the two meet
  // without a gap.
  rounded_rect(cr, C - 22, C - 6, 44, 34, 8);
  outlined(cr, body, ink, 2.4);
  cairo_arc(cr, C, C + 6, 5, 0, TURN);
  fill(cr, ink);
  cairo_move_to(cr, C - 3, C + 8);
  cairo_line_to(cr, C + 3, C + 8);
  cairo_line_to(cr, C + 2, C + 18);
  cairo_line_to(cr, C - 2, C + 18);
  cairo_close_path(cr);
  fill(cr, ink);
}
}  // namespace

Surface ending_icon(EndingIcon icon, double scale) {
  Canvas c(ENDING_SIZE, ENDING_SIZE, scale);
  cairo_t* cr = c.cr();
  medal(c, medal_of(icon));
  switch (icon) {
    case EndingIcon::fail: fail_emblem(cr); break;
    case EndingIcon::cupid: cupid_emblem(c); break;
    case EndingIcon::card_fail: card_fail_emblem(cr); break;
    case EndingIcon::crash: crash_emblem(cr); break;
    case EndingIcon::truth: truth_emblem(c); break;
    case EndingIcon::demon: demon_emblem(cr); break;
    case EndingIcon::locked: lock_emblem(cr); break;
  }
  const PathFn face = [](cairo_t* p) { disc(p, R - 7); };
  // Gloss and grain come after the emblem so that they lie over it as well as over the medallion.
  gloss(c, face, C - R, C, 0.28);
  grain(c, 2, medal_of(icon).seed);
  return c.finish();
}

}  // namespace art
