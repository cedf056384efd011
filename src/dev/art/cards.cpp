// Character-card backgrounds: a soft sky (male) or blossom (female) wash in the gender's base
// colour, a light halo where the portrait stands, a pale band at the foot for the name, a
// stitched edge, and a few storybook motifs in the upper corners.
#include <array>
#include <cmath>

#include "pieces.h"
#include "ui/ui_theme.h"

namespace art {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double RADIUS = 18;  // the theme's panel radius

Rgba from(const cupid::Color& c) { return {c.r, c.g, c.b, c.a}; }

struct CardLook {
  Rgba base, border, accent, accent2;
  uint64_t seed;
};

CardLook look_of(Gender g) {
  using cupid::UiTheme;
  if (g == Gender::male) {
    return {from(UiTheme::CARD_BASE_MALE), from(UiTheme::CARD_BORDER_MALE), from(UiTheme::BLUE),
            from(UiTheme::YELLOW), 0x6d616c65};
  }
  return {from(UiTheme::CARD_BASE_FEMALE), from(UiTheme::CARD_BORDER_FEMALE), from(UiTheme::PINK),
          from(UiTheme::PINK_DEEP), 0x66656d61};
}

void card_shape(cairo_t* cr) { rounded_rect(cr, 0, 0, CARD_W, CARD_H, RADIUS); }

// A row of round bumps along y across the card, closed below at the card's foot.
void bump_band(cairo_t* cr, double y, double r, double phase, double wobble) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -r, CARD_H + 2);
  cairo_line_to(cr, -r, y);
  const double step = r * 1.6;
  int i = 0;
  for (double x = -r + phase; x < CARD_W + r; x += step, ++i) {
    const double lift = (i % 2 == 0) ? 0 : wobble;
    cairo_arc(cr, x + step / 2, y - lift, r, PI, 2 * PI);
  }
  cairo_line_to(cr, CARD_W + r, CARD_H + 2);
  cairo_close_path(cr);
}

// A gentle wave along y, closed below.
void wave_band(cairo_t* cr, double y, double amp, double period, double phase) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -4, CARD_H + 2);
  cairo_line_to(cr, -4, y + amp * std::sin(phase));
  for (double x = -4; x <= CARD_W + 4; x += period / 4) {
    const double x2 = x + period / 4;
    const double ym = y + amp * std::sin(phase + 2 * PI * (x + period / 8) / period);
    const double y2 = y + amp * std::sin(phase + 2 * PI * x2 / period);
    cairo_curve_to(cr, x + period / 12, ym, x2 - period / 12, ym, x2, y2);
  }
  cairo_line_to(cr, CARD_W + 4, CARD_H + 2);
  cairo_close_path(cr);
}

void fill(cairo_t* cr, const Rgba& c) {
  set_source(cr, c);
  cairo_fill(cr);
}

// Faint wallpaper: small motifs on an offset grid, fading out toward the foot.
void wallpaper(Canvas& c, const CardLook& look, Gender g) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  card_shape(cr);
  cairo_clip(cr);
  const double step = 30;
  int row = 0;
  for (double y = 16; y < 236; y += step * 0.8, ++row) {
    const double fade = 1.0 - y / 260.0;
    for (double x = (row % 2 ? step / 2 : 0) + 8; x < CARD_W; x += step) {
      if (g == Gender::female) {
        heart(cr, x, y, 6.5);
      } else {
        sparkle(cr, x, y, 7.5);
      }
      fill(cr, with_alpha(look.border, 0.16 * fade));
    }
  }
  cairo_restore(cr);
}

void female_motifs(Canvas& c, const CardLook& look) {
  cairo_t* cr = c.cr();
  // A cluster of hearts in the upper left: one full, two small.
  auto painted_heart = [&](double x, double y, double size, const Rgba& body, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    heart(cr, 0, 0, size);
    fill(cr, body);
    // A soft light on the upper lobe.
    cairo_arc(cr, -size * 0.2, -size * 0.17, size * 0.13, 0, 2 * PI);
    fill(cr, with_alpha(hex(0xFFFFFF), 0.65));
    heart(cr, 0, 0, size);
    set_source(cr, with_alpha(darker(body, 0.12), 0.9));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  painted_heart(30, 32, 24, mix(look.accent, look.accent2, 0.35), -0.25);
  painted_heart(52, 22, 13, lighter(look.accent, 0.25), 0.3);
  painted_heart(50, 46, 9, lighter(look.accent2, 0.35), 0.15);
  // Petals drifting in the upper right.
  Rng rng(look.seed + 7);
  for (int i = 0; i < 5; ++i) {
    const double x = 158 + i * 12 + rng.range(-3, 3), y = 20 + std::sin(i * 1.3) * 10 + rng.range(-2, 2);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(-1.4, 1.4));
    petal(cr, 0, 0, 8.5 - i * 0.6);
    cairo_restore(cr);
    fill(cr, with_alpha(mix(look.accent, hex(0xFFFFFF), 0.25), 0.85));
  }
}

void male_motifs(Canvas& c, const CardLook& look) {
  cairo_t* cr = c.cr();
  // A sleepy crescent and two stars in the upper right.
  crescent(cr, 186, 30, 13);
  fill(cr, lighter(look.accent2, 0.1));
  cairo_arc(cr, 181, 25, 3.2, 0, 2 * PI);
  fill(cr, with_alpha(hex(0xFFFFFF), 0.6));
  crescent(cr, 186, 30, 13);
  set_source(cr, darker(look.accent2, 0.18));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  for (auto [x, y, r] : {std::array<double, 3>{160, 22, 5.5}, {200, 56, 4.2}, {168, 48, 2.8}}) {
    star(cr, x, y, r, 0.5, 5);
    fill(cr, lighter(look.accent2, 0.2));
  }
  // Little clouds: one in the upper left, a fainter one drifting lower right.
  auto puffy = [&](double x, double base, double w, double h, double alpha) {
    cloud(cr, x, base, w, h, 1.1);
    fill(cr, with_alpha(look.border, 0.75 * alpha));
    cloud(cr, x, base, w, h);
    fill(cr, with_alpha(hex(0xFFFFFF), 0.95 * alpha));
    // A touch of shade along the foot of the puffs.
    cairo_save(cr);
    cloud(cr, x, base, w, h);
    cairo_clip(cr);
    cairo_rectangle(cr, x - 4, base - h * 0.22, w + 8, h);
    fill(cr, with_alpha(look.base, 0.8 * alpha));
    cairo_restore(cr);
  };
  puffy(16, 46, 44, 24, 1.0);
  puffy(168, 92, 30, 16, 0.7);
  // Twinkles across the top.
  Rng rng(look.seed + 5);
  for (int i = 0; i < 7; ++i) {
    const double x = 70 + i * 14 + rng.range(-4, 4), y = 18 + rng.range(0, 30);
    sparkle(cr, x, y, rng.range(3.5, 6.5));
    fill(cr, with_alpha(i % 2 ? hex(0xFFFFFF) : lighter(look.accent2, 0.3), 0.85));
  }
}

// The foot: layered bands, pale in front so the name reads on it.
void foot(Canvas& c, const CardLook& look, Gender g) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  card_shape(cr);
  cairo_clip(cr);
  const Rgba back = mix(look.base, look.border, 0.42);
  const Rgba mid = mix(look.base, look.border, 0.18);
  const Rgba front = lighter(look.base, 0.72);
  if (g == Gender::male) {
    bump_band(cr, 236, 17, -6, 5);
    fill(cr, with_alpha(back, 0.55));
    bump_band(cr, 246, 15, 8, 4);
    fill(cr, mid);
    bump_band(cr, 258, 13, 0, 3);
    fill(cr, front);
  } else {
    wave_band(cr, 234, 6, 110, 0.4);
    fill(cr, with_alpha(back, 0.55));
    wave_band(cr, 246, 5, 90, 2.2);
    fill(cr, mid);
    // A scalloped lace edge on the front band.
    bump_band(cr, 260, 7, 2, 0);
    fill(cr, front);
  }
  // The front band's top edge catches the light.
  cairo_restore(cr);
  // Tiny flowers (female) or pebbles of light (male) on the middle band.
  Rng rng(look.seed + 11);
  for (int i = 0; i < 6; ++i) {
    const double x = 14 + i * 38 + rng.range(-6, 6);
    const double y = 248 + rng.range(-2, 3);
    if (g == Gender::female) {
      for (int p = 0; p < 5; ++p) {
        const double a = p * 2 * PI / 5 + i;
        cairo_arc(cr, x + 2.6 * std::cos(a), y + 2.6 * std::sin(a), 2.0, 0, 2 * PI);
        fill(cr, with_alpha(hex(0xFFFFFF), 0.9));
      }
      cairo_arc(cr, x, y, 1.5, 0, 2 * PI);
      fill(cr, hex(0xFFD37A));
    } else {
      sparkle(cr, x, y - 4, 6 + rng.range(0, 3));
      fill(cr, with_alpha(hex(0xFFFFFF), 0.85));
    }
  }
}

void stitch(Canvas& c, const CardLook& look) {
  cairo_t* cr = c.cr();
  const double dashes[] = {5.0, 3.6};
  rounded_rect(cr, 7, 7, CARD_W - 14, CARD_H - 14, RADIUS - 6);
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.4);
  set_source(cr, with_alpha(look.border, 0.6));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}
}  // namespace

Surface card_base(Gender g, double scale) {
  const CardLook look = look_of(g);
  Canvas c(CARD_W, CARD_H, scale);
  const PathFn shape = card_shape;
  fill_vertical(c, shape, lighter(look.base, 0.5), mix(look.base, look.border, 0.12), 0, CARD_H);
  wash(c, shape, with_alpha(hex(0xFFFFFF), 0.16), 26, 14, 30, look.seed);
  wash(c, shape, with_alpha(look.border, 0.06), 14, 12, 26, look.seed + 1);
  wallpaper(c, look, g);
  glow(c, CARD_W / 2.0, 122, 96, with_alpha(hex(0xFFFFFF), 0.8));
  if (g == Gender::female) {
    female_motifs(c, look);
  } else {
    male_motifs(c, look);
  }
  foot(c, look, g);
  gloss(c, shape, 0, 70, 0.35);
  inner_rim(c, shape, with_alpha(look.border, 0.45), 12);
  stitch(c, look);
  // A crisp outer edge, so the card reads as one piece on any backdrop.
  cairo_t* cr = c.cr();
  rounded_rect(cr, 0.6, 0.6, CARD_W - 1.2, CARD_H - 1.2, RADIUS - 0.6);
  set_source(cr, with_alpha(look.border, 0.9));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  grain(c, 3, look.seed + 3);
  return c.finish();
}

}  // namespace art
