/*
 * Records flat shapes in painting order and later replays them onto a painter. Each recording
 * method fills only the fields its kind uses and leaves the rest at their defaults, so two lists
 * recorded alike compare equal. The queries search the same vector by tag, and paint walks it from
 * front to back, so later shapes cover earlier ones.
 */
#include "ui/shape_list.h"

#include <cmath>

#include "engine/painter.h"

namespace cupid {

void ShapeList::rect(std::string_view part, const Rect& r, const Color& c) {
  Shape s;
  s.kind = Shape::Kind::rect;
  // The tag is kept as a view, not a copy, so its characters must outlive the list; a string
  // literal does.
  s.part = part;
  s.rect = r;
  s.color = c;
  shapes_.push_back(std::move(s));
}

void ShapeList::disc(std::string_view part, Vec2 center, double radius, const Color& c) {
  Shape s;
  s.kind = Shape::Kind::disc;
  s.part = part;
  s.center = center;
  s.radius = radius;
  s.color = c;
  shapes_.push_back(std::move(s));
}

void ShapeList::polygon(std::string_view part, std::vector<Vec2> points, const Color& c) {
  Shape s;
  s.kind = Shape::Kind::polygon;
  s.part = part;
  s.points = std::move(points);
  s.color = c;
  shapes_.push_back(std::move(s));
}

void ShapeList::arc(std::string_view part, Vec2 center, double radius, double from, double to,
                    double width, const Color& c) {
  Shape s;
  s.kind = Shape::Kind::arc;
  s.part = part;
  s.center = center;
  s.radius = radius;
  s.from = from;
  s.to = to;
  s.width = width;
  s.color = c;
  shapes_.push_back(std::move(s));
}

void ShapeList::gradient(std::string_view part, const Rect& r, std::vector<std::pair<double, Color>> stops) {
  Shape s;
  s.kind = Shape::Kind::gradient;
  s.part = part;
  s.rect = r;
  s.stops = std::move(stops);
  shapes_.push_back(std::move(s));
}

void ShapeList::image(std::string_view part, std::shared_ptr<Image> img, const Rect& dest, double alpha) {
  Shape s;
  s.kind = Shape::Kind::image;
  s.part = part;
  s.image = std::move(img);
  s.rect = dest;
  s.alpha = alpha;
  shapes_.push_back(std::move(s));
}

void ShapeList::clip_circle(Vec2 center, double radius) {
  Shape s;
  s.kind = Shape::Kind::clip_circle;
  // Clips share the fixed tag "clip", so they turn up in parts, count and first like drawn shapes.
  s.part = "clip";
  s.center = center;
  s.radius = radius;
  shapes_.push_back(std::move(s));
}

// The pointers lead into shapes_, so recording another shape may move the storage and leave them
// dangling; look up again after adding.
std::vector<const Shape*> ShapeList::parts(std::string_view part) const {
  std::vector<const Shape*> found;
  for (const Shape& s : shapes_) {
    if (s.part == part) found.push_back(&s);
  }
  return found;
}

int ShapeList::count(std::string_view part) const { return static_cast<int>(parts(part).size()); }

const Shape* ShapeList::first(std::string_view part) const {
  for (const Shape& s : shapes_) {
    if (s.part == part) return &s;
  }
  return nullptr;
}

void ShapeList::paint(Painter& painter) const {
  cairo_t* cr = painter.cairo();
  // A clip set by a shape lasts until the restore below, so it never reaches what is painted after
  // this list.
  cairo_save(cr);
  for (const Shape& s : shapes_) {
    switch (s.kind) {
      case Shape::Kind::rect: painter.fill_rect(s.rect, s.color); break;
      case Shape::Kind::disc: painter.fill_disc(s.center, s.radius, s.color); break;
      case Shape::Kind::polygon: painter.fill_polygon(s.points, s.color); break;
      case Shape::Kind::arc: painter.stroke_arc(s.center, s.radius, s.from, s.to, s.width, s.color); break;
      case Shape::Kind::gradient: painter.fill_vertical_gradient(s.rect, s.stops); break;
      case Shape::Kind::image:
        // An image recorded with a null picture stays in the list and is skipped here.
        if (s.image) painter.draw_image(*s.image, s.rect, s.alpha);
        break;
      case Shape::Kind::clip_circle:
        // Starts afresh, as cairo would otherwise join the arc to a leftover path and clip to
        // both. Successive clips intersect, so a second circle can only narrow the first.
        cairo_new_path(cr);
        cairo_arc(cr, s.center.x, s.center.y, std::max(0.0, s.radius), 0, 2 * M_PI);
        cairo_clip(cr);
        break;
    }
  }
  cairo_restore(cr);
}

}  // namespace cupid
