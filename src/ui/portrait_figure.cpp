#include "ui/portrait_figure.h"

#include <algorithm>
#include <cmath>

namespace cupid {

namespace {

// Where the face starts below the head centre, in head radii (the fringes end there), and
// how many points its lower arc has.
constexpr double FACE_LINE = 0.1;
constexpr int FACE_POINTS = 28;

// The hair of each style, over the head of centre c and radius r.
void add_hair(ShapeList& out, int style, Vec2 c, double r, const Color& hair) {
  const auto disc = [&](double dx, double dy, double radius) {
    out.disc("hair", {c.x + dx * r, c.y + dy * r}, radius * r, hair);
  };
  const auto rect = [&](double dx, double dy, double w, double h) {
    out.rect("hair", {c.x + dx * r, c.y + dy * r, w * r, h * r}, hair);
  };
  switch (style) {
    case 0:  // short
      disc(0, -0.45, 0.92);
      rect(-0.95, -0.4, 1.9, 0.5);
      break;
    case 1:  // long sides
      disc(0, -0.42, 0.95);
      rect(-1.05, -0.35, 0.5, 1.9);
      rect(0.55, -0.35, 0.5, 1.9);
      rect(-0.95, -0.4, 1.9, 0.5);
      break;
    case 2:  // full fringe
      disc(0, -0.42, 0.98);
      rect(-0.98, -0.35, 1.96, 0.9);
      break;
    case 3:  // side tail
      disc(0, -0.42, 0.95);
      rect(-0.95, -0.4, 1.9, 0.45);
      disc(1.05, 0.25, 0.55);
      disc(1.25, 0.7, 0.4);
      break;
    case 4:  // bun
      disc(0, -0.42, 0.95);
      rect(-0.95, -0.4, 1.9, 0.45);
      disc(0, -1.25, 0.45);
      break;
    case 5:  // curls
      for (int k = 0; k <= 5; ++k) {
        const double a = M_PI + M_PI * k / 5;
        disc(std::cos(a) * 0.85, -0.25 + std::sin(a) * 0.45, 0.42);
      }
      rect(-0.9, -0.45, 1.8, 0.5);
      break;
    default:
      break;
  }
}

}  // namespace

ShapeList draw_figure(Vec2 size, const FigureStyle& style) {
  ShapeList out;
  const double W = size.x, H = size.y;
  if (W < 2 || H < 2) return out;
  const double u = std::min(W, H) / 100;
  const double cx = W / 2;
  const Vec2 c{cx, 48 * u};
  const double r = 22 * u;

  out.disc("backdrop", {cx, 0.44 * H}, 38 * u, figure_colors::BACKDROP);

  out.polygon("body", {{cx - 34 * u, H}, {cx - 30 * u, 78 * u}, {cx + 30 * u, 78 * u}, {cx + 34 * u, H}},
              style.cloth);
  out.disc("shoulder", {cx - 20 * u, 80 * u}, 14 * u, style.cloth);
  out.disc("shoulder", {cx + 20 * u, 80 * u}, 14 * u, style.cloth);
  out.rect("body", {cx - 34 * u, 80 * u, 68 * u, std::max(0.0, H - 80 * u)}, style.cloth);

  out.rect("neck", {cx - 6 * u, 62 * u, 12 * u, 16 * u}, figure_colors::SKIN.darkened(0.06));
  out.disc("head", c, r, figure_colors::SKIN);

  add_hair(out, style.hair_style, c, r, style.hair);
  out.disc("crown", {c.x, c.y - 0.55 * r}, 0.55 * r, style.hair);

  // The face below the fringe line, in skin, over whatever hair fell across it (an addition
  // to the spec's figure, whose hair discs reach down over the eyes): long hair, bobs and
  // tails then hang behind the face, and the eyes sit just under the fringe.
  {
    const double line = FACE_LINE * r;
    const double start = std::asin(FACE_LINE);  // angle of the line's ends, y growing downward
    std::vector<Vec2> face;
    face.reserve(FACE_POINTS + 1);
    for (int i = 0; i <= FACE_POINTS; ++i) {
      const double a = start + (M_PI - 2 * start) * i / FACE_POINTS;
      face.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    face.front().y = face.back().y = c.y + line;
    out.polygon("face", std::move(face), figure_colors::SKIN);
  }

  for (double side : {-1.0, 1.0}) out.disc("eye", {c.x + side * 0.38 * r, c.y + 0.12 * r}, 2.2 * u, figure_colors::EYES);
  // A small catchlight in each eye (an addition to the figure of the spec: it makes the face
  // look alive at every size, for two more discs).
  for (double side : {-1.0, 1.0}) {
    out.disc("eye_light", {c.x + side * 0.38 * r + 0.7 * u, c.y + 0.12 * r - 0.8 * u}, 0.75 * u, figure_colors::EYE_LIGHT);
  }
  for (double side : {-1.0, 1.0}) out.disc("cheek", {c.x + side * 0.62 * r, c.y + 0.35 * r}, 3.2 * u, figure_colors::CHEEKS);
  out.arc("mouth", {c.x, c.y + 0.5 * r}, 0.22 * r, 0.15 * M_PI, 0.85 * M_PI, 1.6 * u, figure_colors::MOUTH);
  return out;
}

}  // namespace cupid
