/*
 * Holds one colour, whose alpha decides whether the widget draws at all and whether it can hide
 * what lies beneath.
 */
#pragma once
// A plain filled rectangle (backdrops, dimming layers, dividers).
#include "engine/widget.h"

namespace cupid {

class ColorRect : public Widget {
 public:
  ColorRect() = default;
  explicit ColorRect(const Color& c) : color_(c) {}
  std::string_view class_name() const override { return "ColorRect"; }
  const Color& color() const { return color_; }
  void set_color(const Color& c);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  bool draws() const override { return color_.a > 0; }
  void paint(Painter& painter) const override;
  // Lets the compositor cache one pixel instead of a full surface when the rectangle lands on
  // whole frame pixels.
  bool paints_solid_rect() const override { return true; }
  bool paints_opaque() const override { return color_.a >= 1; }

 private:
  Color color_;
};

}  // namespace cupid
