#pragma once
// A recorded drawing: the flat shapes a procedural picture (a drawn portrait, the town
// backdrop) is made of, in painting order, each tagged with what it depicts. Widgets build
// one and paint it; tests read it as state ("the head is a disc at (50, 48) of radius 22",
// "no house is painted") instead of comparing pixels.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/image.h"

namespace cupid {

class Painter;

struct Shape {
  enum class Kind { rect, disc, polygon, arc, gradient, image, clip_circle };

  Kind kind = Kind::rect;
  // What the shape depicts ("head", "house", "star", ...): a tag for readers, never drawn.
  std::string_view part;
  Color color;
  // rect, gradient and image: the rectangle filled (for an image, its destination).
  Rect rect;
  // disc, arc and clip_circle: the centre and radius.
  Vec2 center;
  double radius = 0;
  // polygon: the corners in order.
  std::vector<Vec2> points;
  // arc: the angles in radians with y growing downward, and the line width.
  double from = 0, to = 0, width = 0;
  // gradient: vertical stops (offset in [0, 1], colour).
  std::vector<std::pair<double, Color>> stops;
  // image: the picture and its opacity.
  std::shared_ptr<Image> image;
  double alpha = 1;

  bool operator==(const Shape&) const = default;
};

class ShapeList {
 public:
  void rect(std::string_view part, const Rect& r, const Color& c);
  void disc(std::string_view part, Vec2 center, double radius, const Color& c);
  void polygon(std::string_view part, std::vector<Vec2> points, const Color& c);
  void arc(std::string_view part, Vec2 center, double radius, double from, double to, double width,
           const Color& c);
  void gradient(std::string_view part, const Rect& r, std::vector<std::pair<double, Color>> stops);
  void image(std::string_view part, std::shared_ptr<Image> img, const Rect& dest, double alpha = 1);
  // Everything recorded after this is clipped to the circle.
  void clip_circle(Vec2 center, double radius);
  void append(Shape shape) { shapes_.push_back(std::move(shape)); }

  const std::vector<Shape>& shapes() const { return shapes_; }
  bool empty() const { return shapes_.empty(); }
  int size() const { return static_cast<int>(shapes_.size()); }
  // The shapes tagged with that part, in painting order.
  std::vector<const Shape*> parts(std::string_view part) const;
  int count(std::string_view part) const;
  // The first shape tagged with that part, or nullptr.
  const Shape* first(std::string_view part) const;

  // Paints the shapes in order, in the painter's current coordinates.
  void paint(Painter& painter) const;

  bool operator==(const ShapeList&) const = default;

 private:
  std::vector<Shape> shapes_;
};

}  // namespace cupid
