#include "ui/town_background.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/painter.h"
#include "engine/property_reader.h"
#include "engine/resources.h"

namespace cupid {

namespace {

Color hex(unsigned rgb, double alpha = 1) {
  return Color::rgb(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

const Color SKY_TOP = hex(0xFDE8F0);
const Color SKY_MID = hex(0xFFF3DC);
const Color SKY_BOTTOM = hex(0xFDF6E8);
constexpr unsigned HOUSE_COLORS[8] = {0xF5B8A8, 0xA8CBA0, 0xB7D4EC, 0xF2D3A0,
                                      0xD9C3E8, 0xF5C8CE, 0xC4DFC8, 0xF0E0B8};
constexpr unsigned ROOF_COLORS[8] = {0xD97B6C, 0x7BA884, 0x7FA8CC, 0xD9A85E,
                                     0xAC8BC4, 0xD98FA0, 0x8CBB92, 0xCCB27A};

const Color SUN = Color::rgb(1, 0.94, 0.75);
const Color MOON = Color::rgb(0.96, 0.96, 0.88, 0.95);
const Color MOON_HALO = Color::rgb(0.9, 0.92, 1.0, 0.25);
const Color STAR = Color::rgb(1, 1, 0.92);
const Color LIT = Color::rgb(1.0, 0.85, 0.45);
const Color PICTURE_VEIL = Color::rgb(0.07, 0.09, 0.20, 0.5);
const Color NIGHT_VEIL = Color::rgb(0.09, 0.11, 0.25, 0.52);
const Color WINDOW_GLOW = Color::rgb(1.0, 0.82, 0.45, 0.22);

// The hills, as fractions: centre across and down and radius of the width. Their radii
// follow the width, so on a wide canvas they would climb to the top of the sky and hide the
// sun and the clouds; each is lowered (never raised) until its top is no higher than
// lowest_top of the height.
struct Hill {
  double x, y, radius, lowest_top;
  unsigned color;
};
constexpr Hill HILLS[] = {
    {0.2, 0.72, 0.28, 0.30, 0xC8DFC0},
    {0.62, 0.74, 0.34, 0.22, 0xBBD8B4},
    {1.0, 0.76, 0.22, 0.40, 0xC8DFC0},
};

constexpr double STAR_X[20] = {0.05, 0.11, 0.18, 0.24, 0.31, 0.37, 0.44, 0.5,  0.57, 0.63,
                               0.7,  0.76, 0.9,  0.95, 0.08, 0.27, 0.48, 0.66, 0.86, 0.93};
constexpr double STAR_Y[20] = {0.06, 0.12, 0.05, 0.18, 0.09, 0.15, 0.04, 0.11, 0.07, 0.16,
                               0.06, 0.13, 0.05, 0.14, 0.22, 0.25, 0.2,  0.23, 0.21, 0.26};

// Uniform reals from a fixed, portable sequence (mt19937 is the same on every platform).
class TownRandom {
 public:
  explicit TownRandom(unsigned seed) : gen_(seed) {}
  // A real in [from, to).
  double uniform(double from, double to) { return from + (to - from) * (gen_() / 4294967296.0); }

 private:
  std::mt19937 gen_;
};

void add_cloud(ShapeList& out, Vec2 at, double k) {
  const Color white = Color::rgb(1, 1, 1, 0.75);
  out.disc("cloud", at, 26 * k, white);
  out.disc("cloud", {at.x + 28 * k, at.y + 6 * k}, 20 * k, white);
  out.disc("cloud", {at.x - 28 * k, at.y + 8 * k}, 18 * k, white);
  out.disc("cloud", {at.x + 8 * k, at.y - 14 * k}, 18 * k, white);
}

void add_house(ShapeList& out, int n, double x, double ground, double w, double h, bool second_row) {
  const double y = ground - h;
  Color body = hex(HOUSE_COLORS[n % 8]);
  Color roof = hex(ROOF_COLORS[n % 8]);
  if (second_row) {
    body = body.darkened(0.12);
    roof = roof.darkened(0.12);
  }
  out.rect("house", {x, y, w, h + 6}, body);
  out.polygon("roof", {{x - 8, y + 2}, {x + w + 8, y + 2}, {x + w / 2, y - 42}}, roof);
  if (w > 100) {
    const Color glass = hex(0xFFF2C8);
    out.rect("window", {x + 0.22 * w, y + 0.35 * h, 18, 22}, glass);
    out.rect("window", {x + 0.62 * w, y + 0.35 * h, 18, 22}, glass);
  }
  if (!second_row && w > 80) out.rect("door", {x + 0.45 * w, y + 0.55 * h, 20, 0.45 * h}, hex(0x9C7B5E));
}

void add_tree(ShapeList& out, double x, double y, double k) {
  out.rect("tree_trunk", {x - 4 * k, y - 26 * k, 8 * k, 30 * k}, hex(0xA98A6A));
  out.disc("tree", {x, y - 40 * k}, 24 * k, hex(0x9CC79A));
  out.disc("tree", {x - 16 * k, y - 28 * k}, 16 * k, hex(0x8FBE8E));
  out.disc("tree", {x + 16 * k, y - 30 * k}, 15 * k, hex(0xA9D2A4));
}

// The clock tower's height at the design size; the houses keep their sizes on any canvas,
// so the tower keeps its own rather than stretching with a tall one.
constexpr double TOWER_HEIGHT = (0.66 - 0.27) * 750;

// The clock tower at the far end of the path, behind the first row of houses: a cream tower
// with a pointed roof, a heart on a vane, a clock at ten past ten and an arched window.
void add_clock_tower(ShapeList& out, double w, double h) {
  const double x = 0.51 * w, ground = 0.66 * h;
  const double top = ground - std::min(TOWER_HEIGHT, (0.66 - 0.27) * h);
  const double half = 38;
  out.rect("tower", {x - half, top, 2 * half, ground - top}, hex(0xF3E3C6));
  out.rect("tower", {x - half, top + 76, 2 * half, 6}, hex(0xE2CCA6));
  out.rect("tower", {x - half - 6, top - 10, 2 * half + 12, 14}, hex(0xE2CCA6));
  out.polygon("tower_roof", {{x - half - 12, top - 8}, {x + half + 12, top - 8}, {x, top - 96}}, hex(0xD98FA0));
  out.rect("vane", {x - 1.5, top - 118, 3, 24}, hex(0x9C7B5E));
  const Color heart = hex(0xE8708E);
  out.disc("vane", {x - 4.5, top - 121}, 5.5, heart);
  out.disc("vane", {x + 4.5, top - 121}, 5.5, heart);
  out.polygon("vane", {{x - 9.8, top - 119}, {x + 9.8, top - 119}, {x, top - 108}}, heart);

  const Vec2 clock{x, top + 40};
  out.disc("clock", clock, 28, hex(0xB08E6E));
  out.disc("clock_face", clock, 24, hex(0xFFF9EE));
  for (int i = 0; i < 12; ++i) {
    const double a = M_PI * i / 6;
    out.disc("clock", {clock.x + std::cos(a) * 19, clock.y + std::sin(a) * 19}, i % 3 == 0 ? 2.2 : 1.2, hex(0xB08E6E));
  }
  // Hands as slim quadrilaterals from the centre: the minute hand on 2, the hour hand on 10.
  const auto hand = [&](double angle, double length, double half_width) {
    const double c = std::cos(angle), s = std::sin(angle);
    out.polygon("clock_hand",
                {{clock.x - s * half_width, clock.y + c * half_width},
                 {clock.x + c * length, clock.y + s * length},
                 {clock.x + s * half_width, clock.y - c * half_width},
                 {clock.x - c * 3, clock.y - s * 3}},
                hex(0x6B5444));
  };
  hand(-M_PI / 6, 17, 1.6);          // minute hand, towards 2
  hand(-5 * M_PI / 6, 12, 2.2);      // hour hand, towards 10
  out.disc("clock_hand", clock, 2.6, hex(0x6B5444));

  const Color glass = hex(0xFFF2C8);
  out.rect("tower_window", {x - 9, top + 102, 18, 20}, glass);
  out.disc("tower_window", {x, top + 102}, 9, glass);
}

// The bounding box of a filled shape (nothing for the others).
Rect bounds(const Shape& s) {
  switch (s.kind) {
    case Shape::Kind::rect: return s.rect;
    case Shape::Kind::disc: return {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
    case Shape::Kind::polygon: {
      if (s.points.empty()) return {};
      double l = s.points[0].x, t = s.points[0].y, r = l, b = t;
      for (Vec2 p : s.points) l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
      return {l, t, r - l, b - t};
    }
    default: return {};
  }
}

// At night the windows glow that nothing painted after them covers, in a fixed pattern of
// lit and dark ones (about three in five lit), with a soft halo; the clock face glows too.
void add_window_lights(ShapeList& out, const ShapeList& day) {
  const std::vector<Shape>& shapes = day.shapes();
  int window = 0;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Shape& s = shapes[i];
    const bool pane = s.part == "window" || s.part == "tower_window" || s.part == "clock_face";
    if (!pane) continue;
    const bool lit = s.part != "window" || (window++ * 5 + 2) % 8 < 5;
    if (!lit) continue;
    const Rect box = bounds(s);
    bool covered = false;
    for (size_t j = i + 1; j < shapes.size() && !covered; ++j) {
      const std::string_view part = shapes[j].part;
      if (part == "tower_window" || part == "clock" || part == "clock_hand" || part == "clock_face") continue;
      covered = bounds(shapes[j]).intersects(box);
    }
    if (covered) continue;
    if (s.part == "clock_face") {
      out.disc("window_light", s.center, s.radius + 6, WINDOW_GLOW);
      out.disc("window_light", s.center, s.radius, LIT.with_alpha(0.8));
      // The hands stay readable on the glowing face.
      for (const Shape& hand : shapes) {
        if (hand.part == "clock_hand") {
          Shape dark = hand;
          dark.color = hand.color.darkened(0.3);
          out.append(dark);
        }
      }
    } else if (s.part == "tower_window") {
      if (s.kind == Shape::Kind::disc) out.disc("window_light", s.center, s.radius, LIT.with_alpha(0.85));
      else out.rect("window_light", s.rect, LIT.with_alpha(0.85));
    } else {
      out.rect("window_light", s.rect.grown(4, 4, 4, 4), WINDOW_GLOW);
      out.rect("window_light", s.rect, LIT.with_alpha(0.85));
    }
  }
}

}  // namespace

TownBackground::TownBackground() { set_mouse_filter(MouseFilter::ignore); }

void TownBackground::set_night(bool night) {
  if (night == night_) return;
  night_ = night;
  queue_repaint();
}

void TownBackground::on_ready() {
  Resources& res = Resources::shared();
  if (res.exists(PICTURE)) picture_ = res.image(PICTURE);
  if (picture_) queue_repaint();
}

bool TownBackground::paints_opaque() const {
  return size().x >= 10 && size().y >= 10 && (!picture_ || picture_->opaque());
}

void TownBackground::paint(Painter& painter) const { drawing().paint(painter); }

ShapeList TownBackground::scene(Vec2 size, bool night, const std::shared_ptr<Image>& picture) {
  ShapeList out;
  const double w = size.x, h = size.y;
  if (w < 10 || h < 10) return out;
  const Rect all{0, 0, w, h};

  if (picture) {
    out.image("picture", picture, all);
    if (night) out.rect("veil", all, PICTURE_VEIL);
    return out;
  }

  out.rect("sky", all, SKY_TOP);
  out.gradient("sky", all, {{0.0, SKY_TOP}, {0.55, SKY_MID}, {1.0, SKY_BOTTOM}});

  const Vec2 sun{0.82 * w, 0.16 * h};
  out.disc("sun", sun, 46, SUN.with_alpha(0.9));
  out.disc("sun_halo", sun, 64, SUN.with_alpha(0.35));

  add_cloud(out, {0.14 * w, 0.13 * h}, 1.0);
  add_cloud(out, {0.46 * w, 0.09 * h}, 0.7);
  add_cloud(out, {0.68 * w, 0.20 * h}, 0.85);

  for (const Hill& hill : HILLS) {
    const double radius = hill.radius * w;
    const double y = std::max(hill.y * h, hill.lowest_top * h + radius);
    out.disc("hill", {hill.x * w, y}, radius, hex(hill.color));
  }

  add_clock_tower(out, w, h);

  TownRandom rng(SEED);
  int n = 0;
  {
    const double ground = 0.66 * h;
    for (double x = -40; x < w + 60;) {
      const double hw = rng.uniform(90, 150);
      const double hh = rng.uniform(90, 170);
      add_house(out, n++, x, ground, hw, hh, false);
      x += hw + rng.uniform(14, 40);
    }
  }
  {
    const double ground = 0.76 * h;
    for (double x = -70; x < w + 60;) {
      const double hw = rng.uniform(110, 170);
      const double hh = rng.uniform(110, 200);
      add_house(out, n++, x, ground, hw, hh, true);
      x += hw + rng.uniform(20, 55);
    }
  }

  out.rect("lawn", {0, 0.74 * h, w, h - 0.74 * h}, hex(0xAECFA0));
  out.rect("lawn_edge", {0, 0.74 * h, w, 10}, hex(0x9CC492));

  for (double x = 60; x < w;) {
    const double y = h * (0.8 + 0.14 * rng.uniform(0, 1));
    const double k = rng.uniform(0.7, 1.2);
    add_tree(out, x, y, k);
    x += rng.uniform(180, 320);
  }

  out.polygon("path", {{0.1 * w, h}, {0.42 * w, 0.76 * h}, {0.6 * w, 0.76 * h}, {0.34 * w, h}}, hex(0xEBD9B8));

  if (night) {
    const ShapeList day = out;
    out.rect("veil", all, NIGHT_VEIL);
    for (int i = 0; i < 20; ++i) {
      out.disc("star", {STAR_X[i] * w, STAR_Y[i] * h}, 2.4, STAR.with_alpha(0.55 + 0.35 * std::abs(std::sin(1.7 * i))));
    }
    out.disc("moon", sun, 46, MOON);
    out.disc("moon_halo", sun, 64, MOON_HALO);
    add_window_lights(out, day);
    out.rect("lit_window", {0.235 * w, 0.6 * h, 9, 12}, LIT.with_alpha(0.9));
    out.rect("lit_window", {0.545 * w, 0.665 * h, 9, 12}, LIT.with_alpha(0.8));
    out.rect("lit_window", {0.72 * w, 0.63 * h, 9, 12}, LIT.with_alpha(0.85));
  }
  return out;
}

bool TownBackground::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "night") {
    bool b;
    if (in.flag(v, b)) set_night(b);
    return true;
  }
  return Widget::set_property(key, v, in);
}

}  // namespace cupid
