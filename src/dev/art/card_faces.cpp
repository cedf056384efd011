// The faces of the three action cards: a sky in the card's colour with its emblem in the upper
// part (two hearts tied by a red thread, a glass of wine under the moon, a wilted rose in the
// rain), and pale paper below where the hand prints the card's kind, name and days.
#include <array>
#include <cmath>

#include "ink.h"
#include "pieces.h"

namespace art {

namespace {
constexpr double W = FACE_W, H = FACE_H;
// The corner stays within the hand's 10-texel patch.
constexpr double RADIUS = 5;
// Where the paper begins and where the emblem stands.
constexpr double PAPER_Y = 236, EMBLEM_X = W / 2, EMBLEM_Y = 122;

struct FaceLook {
  Rgba sky_top, sky_bottom, accent, paper, ink;
  uint64_t seed;
};

FaceLook look_of(FaceKind kind) {
  switch (kind) {
    case FaceKind::indulge:
      return {hex(0x6F5BB5), hex(0xC9A8EE), from(cupid::UiTheme::CARD_INDULGE), hex(0xF7F1FD), hex(0x4E3C86), 0x696e64};
    case FaceKind::hatred:
      return {hex(0x7F8AA8), hex(0xC9D3E6), from(cupid::UiTheme::CARD_HATE), hex(0xF1F4FA), hex(0x4C5370), 0x686174};
    case FaceKind::traction:
      break;
  }
  return {hex(0xF7A9C1), hex(0xFFE1EA), from(cupid::UiTheme::CARD_PULL), hex(0xFFF6F8), hex(0xA2476A), 0x707563};
}

void face_shape(cairo_t* cr) { rounded_rect(cr, 0, 0, W, H, RADIUS); }

// The paper's top edge: a scalloped lace line.
void paper_shape(cairo_t* cr) {
  const double r = 9;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -2, H + 2);
  cairo_line_to(cr, -2, PAPER_Y);
  for (double x = -2; x < W + 2; x += 2 * r) cairo_arc(cr, x + r, PAPER_Y, r, TURN / 2, TURN);
  cairo_line_to(cr, W + 2, H + 2);
  cairo_close_path(cr);
}

// Faint little motifs on the paper, thinning toward the foot.
void paper_motifs(Canvas& c, const FaceLook& look, FaceKind kind) {
  cairo_t* cr = c.cr();
  Rng rng(look.seed + 3);
  int row = 0;
  for (double y = PAPER_Y + 34; y < H - 20; y += 36, ++row) {
    for (double x = (row % 2 ? 34 : 16); x < W - 8; x += 44) {
      const double jx = rng.range(-3, 3), jy = rng.range(-3, 3);
      if (kind == FaceKind::traction) {
        heart(cr, x + jx, y + jy, 9);
      } else if (kind == FaceKind::indulge) {
        star(cr, x + jx, y + jy, 5, 0.45, 5);
      } else {
        petal(cr, x + jx, y + jy, 10);
      }
      fill(cr, with_alpha(look.accent, 0.16));
    }
  }
}

void sticker_stroke(cairo_t* cr, const Rgba& ink) {
  set_source(cr, ink);
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A heart with a light on its upper lobe and an outline.
void shiny_heart(Canvas& c, double x, double y, double size, double turn, const Rgba& body, const Rgba& ink) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  const PathFn shape = [size](cairo_t* p) { heart(p, 0, 0, size); };
  heart(cr, 0, 0, size);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -size / 2, 0, size / 2);
  const Rgba top = lighter(body, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, body.r, body.g, body.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, -size * 0.22, -size * 0.2);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1.6, 1);
  cairo_arc(cr, 0, 0, size * 0.07, 0, TURN);
  cairo_restore(cr);
  fill(cr, hex(0xFFFFFF, 0.85));
  heart(cr, 0, 0, size);
  sticker_stroke(cr, ink);
  cairo_restore(cr);
  (void)shape;
}

void traction_emblem(Canvas& c, const FaceLook& look) {
  cairo_t* cr = c.cr();
  const Rgba thread = hex(0xD9334F);
  // The red thread: a loose loop that ties the two hearts and trails off both ways.
  cairo_move_to(cr, 22, 210);
  cairo_curve_to(cr, 60, 232, 70, 150, 118, 140);
  cairo_curve_to(cr, 150, 134, 160, 170, 173, 168);
  cairo_curve_to(cr, 190, 166, 196, 132, 228, 138);
  cairo_curve_to(cr, 280, 148, 284, 214, 326, 196);
  set_source(cr, with_alpha(darker(thread, 0.2), 0.35));
  cairo_set_line_width(cr, 6.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  set_source(cr, thread);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  glow(c, EMBLEM_X, EMBLEM_Y, 120, hex(0xFFFFFF, 0.55));
  shiny_heart(c, 128, 112, 112, -0.22, hex(0xFF7FA3), look.ink);
  shiny_heart(c, 222, 122, 96, 0.24, hex(0xFFB3C8), look.ink);
  // The thread's knot between them, a little bow.
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, 175, 160);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 10, -16, 26, -10, 20, 2);
    cairo_curve_to(cr, 16, 10, 6, 6, 0, 0);
    cairo_restore(cr);
    set_source(cr, thread);
    cairo_fill_preserve(cr);
    set_source(cr, darker(thread, 0.3));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 175, 160, 4.5, 0, TURN);
  fill(cr, darker(thread, 0.1));
  Rng rng(look.seed);
  for (int i = 0; i < 9; ++i) {
    sparkle(cr, rng.range(24, W - 24), rng.range(22, PAPER_Y - 30), rng.range(9, 18));
    fill(cr, with_alpha(hex(0xFFFFFF), rng.range(0.7, 0.95)));
  }
}

void indulge_emblem(Canvas& c, const FaceLook& look) {
  cairo_t* cr = c.cr();
  Rng rng(look.seed);
  // A night: stars, and a golden crescent.
  for (int i = 0; i < 22; ++i) {
    const double x = rng.range(14, W - 14), y = rng.range(14, PAPER_Y - 20);
    star(cr, x, y, rng.range(2.5, 5.5), 0.45, 5, rng.range(0, 1));
    fill(cr, with_alpha(hex(0xFFF3C8), rng.range(0.5, 0.95)));
  }
  crescent(cr, 276, 58, 26);
  fill(cr, hex(0xFFD37A));
  crescent(cr, 276, 58, 26);
  stroke(cr, hex(0xD99A3C), 2);
  glow(c, EMBLEM_X, EMBLEM_Y + 6, 118, hex(0xFFFFFF, 0.5));
  // A coupe glass: bowl, stem, foot.
  const double cx = EMBLEM_X - 8, rim_y = 70, bowl_w = 82, bowl_d = 58;
  auto bowl = [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, cx - bowl_w, rim_y);
    cairo_curve_to(p, cx - bowl_w + 4, rim_y + bowl_d, cx + bowl_w - 4, rim_y + bowl_d, cx + bowl_w, rim_y);
    cairo_close_path(p);
  };
  auto wine = [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, cx - bowl_w + 8, rim_y + 12);
    cairo_curve_to(p, cx - bowl_w + 14, rim_y + bowl_d - 4, cx + bowl_w - 14, rim_y + bowl_d - 4, cx + bowl_w - 8,
                   rim_y + 12);
    cairo_close_path(p);
  };
  auto stem = [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, cx - 7, rim_y + bowl_d - 14);
    cairo_curve_to(p, cx - 4, rim_y + 80, cx - 5, rim_y + 110, cx - 4, rim_y + 126);
    cairo_line_to(p, cx + 4, rim_y + 126);
    cairo_curve_to(p, cx + 5, rim_y + 110, cx + 4, rim_y + 80, cx + 7, rim_y + bowl_d - 14);
    cairo_close_path(p);
    cairo_new_sub_path(p);
    cairo_save(p);
    cairo_translate(p, cx, rim_y + 130);
    cairo_scale(p, 42, 9);
    cairo_arc(p, 0, 0, 1, 0, TURN);
    cairo_restore(p);
  };
  const Rgba glass = hex(0xFFFFFF, 0.72);
  stem(cr);
  set_source(cr, glass);
  cairo_fill(cr);
  bowl(cr);
  set_source(cr, hex(0xFFFFFF, 0.55));
  cairo_fill(cr);
  wine(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, rim_y + 12, 0, rim_y + bowl_d);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.32, 0.56);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.16, 0.42);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The wine's surface and a light on the glass.
  cairo_save(cr);
  cairo_translate(cr, cx, rim_y + 12);
  cairo_scale(cr, bowl_w - 8, 6);
  cairo_arc(cr, 0, 0, 1, 0, TURN);
  cairo_restore(cr);
  fill(cr, hex(0xF08AB4));
  cairo_move_to(cr, cx - bowl_w + 22, rim_y + 22);
  cairo_curve_to(cr, cx - bowl_w + 26, rim_y + 38, cx - 40, rim_y + 46, cx - 26, rim_y + 48);
  stroke(cr, hex(0xFFFFFF, 0.8), 4);
  bowl(cr);
  sticker_stroke(cr, look.ink);
  stem(cr);
  sticker_stroke(cr, look.ink);
  // A heart-shaped cherry on the rim, its stalk over the edge.
  cairo_move_to(cr, cx + 52, rim_y - 2);
  cairo_curve_to(cr, cx + 56, rim_y - 24, cx + 70, rim_y - 34, cx + 84, rim_y - 38);
  stroke(cr, hex(0x5E8E4A), 3.4);
  shiny_heart(c, cx + 52, rim_y + 4, 34, 0.15, hex(0xE8456F), look.ink);
  // Bubbles rising.
  for (int i = 0; i < 6; ++i) {
    const double bx = cx - 30 + i * 11 + rng.range(-4, 4), by = rim_y - 10 - i * 9 + rng.range(-3, 3);
    cairo_arc(cr, bx, by, 3 + (i % 3), 0, TURN);
    stroke(cr, hex(0xFFFFFF, 0.85), 2);
  }
}

void hatred_emblem(Canvas& c, const FaceLook& look) {
  cairo_t* cr = c.cr();
  Rng rng(look.seed);
  // Rain.
  for (int i = 0; i < 26; ++i) {
    const double x = rng.range(10, W - 10), y = rng.range(10, PAPER_Y - 30), len = rng.range(10, 20);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - len * 0.35, y + len);
    set_source(cr, hex(0xFFFFFF, rng.range(0.35, 0.7)));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  glow(c, EMBLEM_X, EMBLEM_Y, 118, hex(0xFFFFFF, 0.45));
  const Rgba stem_green = hex(0x6E8A62), rose = hex(0x9E4A68), rose_light = hex(0xC86A8A);
  // The stem rises and bends over, so the flower hangs its head.
  cairo_move_to(cr, 150, 228);
  cairo_curve_to(cr, 160, 170, 150, 90, 196, 62);
  cairo_curve_to(cr, 226, 46, 250, 70, 246, 100);
  set_source(cr, look.ink);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  set_source(cr, stem_green);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Thorns and one drooping leaf.
  for (auto [x, y, d] : {std::array<double, 3>{156, 196, -1}, {153, 146, 1}, {166, 104, -1}}) {
    cairo_move_to(cr, x, y - 5);
    cairo_line_to(cr, x + d * 11, y - 9);
    cairo_line_to(cr, x, y + 3);
    cairo_close_path(cr);
    fill(cr, darker(stem_green, 0.25));
  }
  cairo_move_to(cr, 154, 170);
  cairo_curve_to(cr, 126, 160, 104, 176, 98, 198);
  cairo_curve_to(cr, 124, 204, 146, 192, 154, 170);
  set_source(cr, lighter(stem_green, 0.15));
  cairo_fill_preserve(cr);
  sticker_stroke(cr, look.ink);
  // The hanging head: a cup of petals pointing down.
  cairo_save(cr);
  cairo_translate(cr, 246, 118);
  cairo_rotate(cr, 0.25);
  auto bloom = [&](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_move_to(p, -30, -16);
    cairo_curve_to(p, -36, 14, -20, 40, 0, 44);
    cairo_curve_to(p, 20, 40, 36, 14, 30, -16);
    cairo_curve_to(p, 18, -8, 8, -20, 0, -10);
    cairo_curve_to(p, -8, -20, -18, -8, -30, -16);
    cairo_close_path(p);
  };
  bloom(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -16, 0, 44);
  cairo_pattern_add_color_stop_rgb(g, 0, rose_light.r, rose_light.g, rose_light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, rose.r, rose.g, rose.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Folds of the petals.
  cairo_move_to(cr, -14, -6);
  cairo_curve_to(cr, -16, 14, -8, 30, 2, 38);
  cairo_move_to(cr, 14, -6);
  cairo_curve_to(cr, 16, 14, 8, 30, -2, 38);
  stroke(cr, with_alpha(darker(rose, 0.3), 0.7), 2.2);
  bloom(cr);
  sticker_stroke(cr, look.ink);
  // The sepals where the head meets the stem.
  for (double a : {-0.7, 0.0, 0.7}) {
    cairo_save(cr);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -14);
    cairo_curve_to(cr, -6, -22, -4, -30, 0, -32);
    cairo_curve_to(cr, 4, -30, 6, -22, 0, -14);
    cairo_restore(cr);
    fill(cr, stem_green);
  }
  cairo_restore(cr);
  // Two fallen petals.
  for (auto [x, y, t] : {std::array<double, 3>{226, 196, 1.9}, {272, 214, -2.4}}) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, t);
    petal(cr, 0, 0, 22);
    cairo_restore(cr);
    set_source(cr, rose_light);
    cairo_fill_preserve(cr);
    set_source(cr, look.ink);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
}
}  // namespace

Surface card_face(FaceKind kind, double scale) {
  const FaceLook look = look_of(kind);
  Canvas c(FACE_W, FACE_H, scale);
  cairo_t* cr = c.cr();
  const PathFn shape = face_shape;
  fill_vertical(c, shape, look.sky_top, look.sky_bottom, 0, PAPER_Y + 20);
  wash(c, shape, with_alpha(hex(0xFFFFFF), 0.18), 30, 20, 46, look.seed + 1);
  cairo_save(cr);
  face_shape(cr);
  cairo_clip(cr);
  if (kind == FaceKind::traction) traction_emblem(c, look);
  if (kind == FaceKind::indulge) indulge_emblem(c, look);
  if (kind == FaceKind::hatred) hatred_emblem(c, look);
  // The paper below, with a shade along its lace edge.
  drop_shadow(c, paper_shape, with_alpha(look.ink, 0.25), 5, 0, -1);
  paper_shape(cr);
  fill(cr, look.paper);
  paper_motifs(c, look, kind);
  cairo_restore(cr);
  gloss(c, shape, 0, 120, 0.22);
  inner_rim(c, shape, with_alpha(look.ink, 0.3), 14);
  const double dashes[] = {9.0, 6.0};
  rounded_rect(cr, 9, 9, W - 18, H - 18, 4);
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2);
  set_source(cr, with_alpha(look.accent, 0.7));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // No paper grain: the face is large, and grain would quadruple its file for little to see.
  return c.finish();
}

}  // namespace art
