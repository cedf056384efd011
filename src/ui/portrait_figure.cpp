/*
 * Builds a head-and-shoulders figure as an ordered list of flat shapes. Later shapes cover earlier
 * ones, so the order of calls in draw_figure is the layering: body, head, hair, face, features,
 * accessory. The helpers append to one shared list and place things around the head centre c.
 * Lengths that follow the head are multiples of its radius r, small details and line widths are
 * multiples of the unit u, and y grows downward, so angles from pi to 2 pi lie above a centre.
 */
#include "ui/portrait_figure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cupid {

namespace {

// Where the face starts below the head centre, in head radii (the fringes end there), and
// how many points its lower arc has.
constexpr double FACE_LINE = 0.1;
constexpr int FACE_POINTS = 28;

// The hair of each style, over the head of centre c and radius r.
void add_hair(ShapeList& out, int style, Vec2 c, double r, const Color& hair) {
  // Both helpers take offsets and sizes in head radii, with negative dy upward. In a 100 by 100
  // picture r is 22 and c is (50, 48), so disc(0, -0.45, 0.92) is centred at y 38.1 and reaches
  // down to about 58.3, past the eyes at 50.6. The face polygon drawn later covers that part.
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
      // The side slabs run from 0.35 r above the centre to 1.55 r below it, which is over the
      // shoulders, since the body is already in the list. The face later hides their inner edges.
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
        // Six discs, 36 degrees apart, follow the upper half of a flat ellipse from the left side
        // over the top to the right.
        const double a = M_PI + M_PI * k / 5;
        disc(std::cos(a) * 0.85, -0.25 + std::sin(a) * 0.45, 0.42);
      }
      rect(-0.9, -0.45, 1.8, 0.5);
      break;
    default:
      // An unknown style adds nothing here, but the figure still gets the crown disc from
      // draw_figure.
      break;
  }
}

// An ellipse as a polygon (the shape list has discs only), optionally its upper half.
std::vector<Vec2> ellipse(Vec2 c, double rx, double ry, bool upper_half = false, int points = 24) {
  std::vector<Vec2> out;
  const double span = upper_half ? M_PI : 2 * M_PI;
  for (int i = 0; i <= points; ++i) {
    const double a = M_PI + span * i / points;
    out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  return out;
}

// Eyes of a style at the two eye centres; the plain dots for an unknown or empty style.
void add_eyes(ShapeList& out, const std::string& style, Vec2 c, double r, double u, const Color& hair) {
  using namespace figure_colors;
  // The right eye's flag comes first, right meaning the viewer's right: dots(false, true) leaves
  // only the left eye, and the wink puts its arch on the other side.
  const auto dots = [&](bool right_too, bool left_too) {
    for (double side : {-1.0, 1.0}) {
      if ((side < 0 && !left_too) || (side > 0 && !right_too)) continue;
      out.disc("eye", {c.x + side * 0.38 * r, c.y + 0.12 * r}, 2.2 * u, EYES);
    }
    // A small catchlight in each eye: it makes the face look alive at every size, for two
    // more discs.
    for (double side : {-1.0, 1.0}) {
      if ((side < 0 && !left_too) || (side > 0 && !right_too)) continue;
      out.disc("eye_light", {c.x + side * 0.38 * r + 0.7 * u, c.y + 0.12 * r - 0.8 * u}, 0.75 * u, EYE_LIGHT);
    }
  };
  // A closed, happy eye: an arch.
  const auto arch = [&](double side) {
    // The arc runs from 198 to 342 degrees, over the top. Its centre is lowered by 1.2 u so that
    // the arch, 2.4 u in radius, sits around the eye line instead of above it.
    out.arc("eye", {c.x + side * 0.38 * r, c.y + 0.12 * r + 1.2 * u}, 2.4 * u, M_PI * 1.1, M_PI * 1.9, 1.3 * u, EYES);
  };
  if (style == "smile") {
    arch(-1);
    arch(1);
  } else if (style == "wink") {
    dots(false, true);
    arch(1);
  } else if (style == "sleepy") {
    dots(true, true);
    for (double side : {-1.0, 1.0}) {
      const double x = c.x + side * 0.38 * r, y = c.y + 0.12 * r;
      // The skin lid spans 2.8 u to 0.2 u above the eye centre and the dark line after it covers
      // 0.5 u above to 0.4 u below. Together they hide the upper half of the dot and its
      // catchlight, so they must follow dots().
      out.rect("lid", {x - 2.6 * u, y - 2.8 * u, 5.2 * u, 2.6 * u}, SKIN);
      out.rect("lid", {x - 2.6 * u, y - 0.5 * u, 5.2 * u, 0.9 * u}, EYES);
    }
  } else {
    // Also reached by "sharp" and "gentle", which keep the plain dots and get their brows or
    // lashes in the second chain below.
    dots(true, true);
  }
  if (style == "sharp") {
    // Brows slanting down toward the nose.
    for (double side : {-1.0, 1.0}) {
      const double x = c.x + side * 0.38 * r, y = c.y + 0.12 * r;
      // Multiplying the x offsets by side mirrors one set of points: the outer end is 5.2 u above
      // the eye and the inner end 3.4 u.
      out.polygon("brow",
                  {{x + side * 3.2 * u, y - 5.2 * u}, {x - side * 2.8 * u, y - 3.4 * u},
                   {x - side * 2.8 * u, y - 2.4 * u}, {x + side * 3.2 * u, y - 4.2 * u}},
                  hair.darkened(0.25));
    }
  } else if (style == "gentle") {
    for (double side : {-1.0, 1.0}) {
      const double x = c.x + side * 0.38 * r, y = c.y + 0.12 * r;
      out.arc("lash", {x, y + 0.6 * u}, 3.1 * u, M_PI * 1.15, M_PI * 1.85, 0.9 * u, EYES);
      out.polygon("lash", {{x + side * 2.6 * u, y - 1.6 * u}, {x + side * 4.2 * u, y - 2.8 * u}, {x + side * 3.0 * u, y - 0.9 * u}},
                  EYES);
    }
  }
}

// Lines of age: beside the mouth, and by the eyes from the second mark on.
void add_age_marks(ShapeList& out, int marks, Vec2 c, double r, double u) {
  if (marks <= 0) return;
  const Color line = figure_colors::SKIN.darkened(0.22);
  for (double side : {-1.0, 1.0}) {
    // Mirroring an arc from a to b gives pi - b to pi - a, so the right side's 0.25 to 0.45 pi
    // becomes 0.55 to 0.75 pi on the left.
    const double from = side < 0 ? 0.55 * M_PI : 0.25 * M_PI;
    out.arc("age_line", {c.x + side * 0.3 * r, c.y + 0.48 * r}, 2.6 * u, from, from + 0.2 * M_PI, 0.7 * u, line);
  }
  if (marks < 2) return;
  for (double side : {-1.0, 1.0}) {
    const double x = c.x + side * (0.38 * r + 3.4 * u), y = c.y + 0.12 * r;
    for (double dy : {-1.0, 1.0}) out.rect("age_line", {x - 0.9 * u, y + dy * 1.2 * u - 0.3 * u, 1.8 * u, 0.6 * u}, line);
  }
}

// What the figure wears or carries, over the finished head (and the chest for ties and
// stethoscopes).
void add_accessory(ShapeList& out, const std::string& kind, Vec2 c, double r, double u, const FigureStyle& style) {
  const Color frame = Color::rgb(0.35, 0.29, 0.27);
  const Color gold = Color::rgb(0.85, 0.65, 0.25);
  const Color white = Color::rgb(1, 1, 1);
  const double ey = c.y + 0.12 * r, ex = 0.38 * r;
  if (kind == "glasses") {
    for (double side : {-1.0, 1.0}) out.arc("accessory", {c.x + side * ex, ey}, 4.4 * u, 0, 2 * M_PI, 1.1 * u, frame);
    // The bridge fills just the gap between the lenses. With u = 1 the eyes are 8.36 from the
    // middle and the lens radius is 4.4, so it is 2 * 3.96 = 7.92 wide. A change of lens radius
    // has to be made here too.
    out.rect("accessory", {c.x - ex + 4.4 * u, ey - 0.9 * u, 2 * (ex - 4.4 * u), 1.0 * u}, frame);
  } else if (kind == "monocle") {
    out.arc("accessory", {c.x + ex, ey}, 4.6 * u, 0, 2 * M_PI, 1.2 * u, gold);
    // The chain: this arc starts just under the lens and swings down and outward.
    out.arc("accessory", {c.x + ex + 9 * u, ey + 4.6 * u}, 9 * u, 0.55 * M_PI, 0.95 * M_PI, 0.6 * u, gold);
  } else if (kind == "flower") {
    const Vec2 at{c.x - 0.72 * r, c.y - 0.6 * r};
    for (int k = 0; k < 5; ++k) {
      // Five petals 72 degrees apart, the first pointing straight up; the centre disc goes on last
      // to cover where they meet.
      const double a = -M_PI / 2 + k * 2 * M_PI / 5;
      out.disc("accessory", {at.x + std::cos(a) * 2.6 * u, at.y + std::sin(a) * 2.6 * u}, 2.4 * u, Color::rgb(1, 0.56, 0.69));
    }
    out.disc("accessory", at, 1.6 * u, Color::rgb(1, 0.83, 0.48));
  } else if (kind == "bow") {
    const Vec2 at{c.x + 0.62 * r, c.y - 0.86 * r};
    const Color ribbon = Color::rgb(0.91, 0.42, 0.54);
    out.polygon("accessory", {at, {at.x - 6 * u, at.y - 4 * u}, {at.x - 6 * u, at.y + 4 * u}}, ribbon);
    out.polygon("accessory", {at, {at.x + 6 * u, at.y - 4 * u}, {at.x + 6 * u, at.y + 4 * u}}, ribbon);
    out.disc("accessory", at, 1.8 * u, ribbon.darkened(0.15));
  } else if (kind == "beret") {
    const Color felt = Color::rgb(0.62, 0.27, 0.33);
    out.polygon("accessory", ellipse({c.x - 0.12 * r, c.y - 0.86 * r}, 1.05 * r, 0.4 * r), felt);
    out.disc("accessory", {c.x - 0.12 * r, c.y - 1.26 * r}, 1.6 * u, felt.darkened(0.2));
  } else if (kind == "cap" || kind == "helmet") {
    const bool helmet = kind == "helmet";
    const Color shell = helmet ? Color::rgb(0.85, 0.28, 0.23) : style.cloth.darkened(0.35);
    // The dome's flat edge lies 0.48 r above the head centre and its top 1.26 r above. The
    // helmet's band and the cap's peak are drawn afterwards across that edge.
    out.polygon("accessory", ellipse({c.x, c.y - 0.48 * r}, 1.0 * r, 0.78 * r, true), shell);
    if (helmet) {
      out.rect("accessory", {c.x - 1.18 * r, c.y - 0.56 * r, 2.36 * r, 0.18 * r}, shell.darkened(0.15));
      out.disc("accessory", {c.x, c.y - 0.86 * r}, 3 * u, gold);
    } else {
      out.polygon("accessory",
                  {{c.x - 0.1 * r, c.y - 0.56 * r}, {c.x + 1.4 * r, c.y - 0.5 * r}, {c.x + 1.3 * r, c.y - 0.36 * r},
                   {c.x - 0.1 * r, c.y - 0.4 * r}},
                  shell.darkened(0.2));
      out.disc("accessory", {c.x, c.y - 1.24 * r}, 1.5 * u, shell.darkened(0.25));
    }
  } else if (kind == "headband") {
    out.arc("accessory", c, 0.9 * r, 1.12 * M_PI, 1.88 * M_PI, 0.24 * r, Color::rgb(1, 0.45, 0.45));
  } else if (kind == "nurse_cap") {
    out.polygon("accessory",
                {{c.x - 0.6 * r, c.y - 0.86 * r}, {c.x + 0.6 * r, c.y - 0.86 * r}, {c.x + 0.46 * r, c.y - 1.3 * r},
                 {c.x - 0.46 * r, c.y - 1.3 * r}},
                white);
    const Color cross = Color::rgb(0.91, 0.42, 0.42);
    out.rect("accessory", {c.x - 0.8 * u, c.y - 1.22 * r, 1.6 * u, 0.3 * r}, cross);
    // Both bars are centred 1.07 r above the head centre (the upright starts at 1.22 r and is 0.3
    // r tall), which keeps the arms of the cross equal.
    out.rect("accessory", {c.x - 0.15 * r, c.y - 1.07 * r - 0.8 * u, 0.3 * r, 1.6 * u}, cross);
  } else if (kind == "chef_hat") {
    const Color shade = Color::rgb(0.93, 0.91, 0.88);
    for (auto [dx, dy, rr] : {std::array<double, 3>{-0.5, -1.3, 0.45}, {0.5, -1.3, 0.45}, {0, -1.5, 0.55}}) {
      out.disc("accessory", {c.x + dx * r, c.y + dy * r}, rr * r, white);
    }
    // Drawn after the three puffs so that the band cuts off their round undersides.
    out.rect("accessory", {c.x - 0.8 * r, c.y - 1.1 * r, 1.6 * r, 0.44 * r}, shade);
  } else if (kind == "tie") {
    // The top edge of the body polygon in draw_figure, measured from the top of the picture and
    // not from c. Moving the body means moving this and the stethoscope's heights as well.
    const double top = 78 * u;
    out.polygon("accessory", {{c.x - 7 * u, top - 2 * u}, {c.x, top + 4 * u}, {c.x - 2 * u, top + 6 * u}, {c.x - 9 * u, top + 1 * u}},
                white);
    out.polygon("accessory", {{c.x + 7 * u, top - 2 * u}, {c.x, top + 4 * u}, {c.x + 2 * u, top + 6 * u}, {c.x + 9 * u, top + 1 * u}},
                white);
    const Color silk = Color::rgb(0.55, 0.25, 0.3);
    out.polygon("accessory", {{c.x - 2.2 * u, top + 3 * u}, {c.x + 2.2 * u, top + 3 * u}, {c.x + 1.6 * u, top + 6.5 * u}, {c.x - 1.6 * u, top + 6.5 * u}},
                silk);
    out.polygon("accessory", {{c.x - 1.6 * u, top + 6.5 * u}, {c.x + 1.6 * u, top + 6.5 * u}, {c.x + 3.2 * u, top + 20 * u},
                              {c.x, top + 23 * u}, {c.x - 3.2 * u, top + 20 * u}},
                silk);
  } else if (kind == "earrings") {
    for (double side : {-1.0, 1.0}) {
      out.disc("accessory", {c.x + side * 0.98 * r, c.y + 0.34 * r}, 1.3 * u, gold);
      out.disc("accessory", {c.x + side * 0.98 * r, c.y + 0.34 * r + 2.8 * u}, 1.7 * u, Color::rgb(0.55, 0.8, 0.85));
    }
  } else if (kind == "stethoscope") {
    const Color tube = Color::rgb(0.36, 0.42, 0.5);
    // The lower part of a circle, hanging as a loop below the neck. Its right end, near (11.2 u,
    // 79.4 u) from the middle, runs into the straight tube, which ends inside the disc at 88 u.
    out.arc("accessory", {c.x, 75 * u}, 12 * u, 0.12 * M_PI, 0.88 * M_PI, 1.5 * u, tube);
    out.rect("accessory", {c.x + 10.6 * u, 78 * u, 1.5 * u, 8 * u}, tube);
    out.disc("accessory", {c.x + 11.3 * u, 88 * u}, 2.6 * u, Color::rgb(0.8, 0.83, 0.86));
  }
}

}  // namespace

ShapeList draw_figure(Vec2 size, const FigureStyle& style) {
  ShapeList out;
  const double W = size.x, H = size.y;
  // A picture under two units on either side gives an empty list, not a degenerate figure.
  if (W < 2 || H < 2) return out;
  // One hundredth of the shorter side, so the figure keeps its proportions. At 200 by 100, u is 1
  // and the figure is centred at x 100; at 100 by 200, u is still 1, the head stays at y 48 and
  // the body stretches down to the bottom edge.
  const double u = std::min(W, H) / 100;
  const double cx = W / 2;
  const Vec2 c{cx, 48 * u};
  const double r = 22 * u;

  out.disc("backdrop", {cx, 0.44 * H}, 38 * u, figure_colors::BACKDROP);

  out.polygon("body", {{cx - 34 * u, H}, {cx - 30 * u, 78 * u}, {cx + 30 * u, 78 * u}, {cx + 34 * u, H}},
              style.cloth);
  // The discs round off the body's corners: 20 u + 14 u = 34 u, so at 80 u, where they are widest,
  // they meet the edges of the slab that starts there.
  out.disc("shoulder", {cx - 20 * u, 80 * u}, 14 * u, style.cloth);
  out.disc("shoulder", {cx + 20 * u, 80 * u}, 14 * u, style.cloth);
  out.rect("body", {cx - 34 * u, 80 * u, 68 * u, std::max(0.0, H - 80 * u)}, style.cloth);

  // The neck starts 8 u above the chin (48 u + 22 u = 70 u), so no gap can show; the head then
  // covers the overlap.
  out.rect("neck", {cx - 6 * u, 62 * u, 12 * u, 16 * u}, figure_colors::SKIN.darkened(0.06));
  out.disc("head", c, r, figure_colors::SKIN);

  add_hair(out, style.hair_style, c, r, style.hair);
  out.disc("crown", {c.x, c.y - 0.55 * r}, 0.55 * r, style.hair);

  // The face below the fringe line, in skin, over whatever hair fell across it (without it the
  // hair discs would reach down over the eyes): long hair, bobs and
  // tails then hang behind the face, and the eyes sit just under the fringe.
  {
    const double line = FACE_LINE * r;
    const double start = std::asin(FACE_LINE);  // angle of the line's ends, y growing downward
    std::vector<Vec2> face;
    face.reserve(FACE_POINTS + 1);
    for (int i = 0; i <= FACE_POINTS; ++i) {
      // Sweeps from the right end of the fringe line through the chin to the left end. With
      // FACE_LINE at 0.1, start is about 5.7 degrees, and sin(start) * r puts both ends 0.1 r
      // below the centre.
      const double a = start + (M_PI - 2 * start) * i / FACE_POINTS;
      face.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    // Sets both ends to exactly the same height, so rounding in the sines cannot tilt the top
    // edge.
    face.front().y = face.back().y = c.y + line;
    out.polygon("face", std::move(face), figure_colors::SKIN);
  }

  // Features come after the face polygon, which would otherwise paint over them; the accessory
  // goes last so glasses lie over the eyes and hats over the hair.
  add_eyes(out, style.eyes, c, r, u, style.hair);
  for (double side : {-1.0, 1.0}) out.disc("cheek", {c.x + side * 0.62 * r, c.y + 0.35 * r}, 3.2 * u, figure_colors::CHEEKS);
  out.arc("mouth", {c.x, c.y + 0.5 * r}, 0.22 * r, 0.15 * M_PI, 0.85 * M_PI, 1.6 * u, figure_colors::MOUTH);
  add_age_marks(out, style.age_marks, c, r, u);
  add_accessory(out, style.accessory, c, r, u, style);
  return out;
}

}  // namespace cupid
