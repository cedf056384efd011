/*
 * Holds one box style and answers the widget's drawing questions from it: kind none means nothing
 * is drawn, and the paint extent is the style's own for the widget's rect.
 */
#pragma once
// A box style drawn behind children that keep their own anchors.
#include "engine/box_style.h"
#include "engine/widget.h"

namespace cupid {

class Panel : public Widget {
 public:
  std::string_view class_name() const override { return "Panel"; }
  const BoxStyle& style() const { return style_; }
  void set_style(const BoxStyle& style);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  bool draws() const override { return style_.kind != BoxStyle::Kind::none; }
  void paint(Painter& painter) const override;
  Rect paint_extent() const override { return style_.extent({0, 0, size().x, size().y}); }
  bool paints_solid_rect() const override;
  bool paints_opaque() const override;

 private:
  // Changed only through set_style, which queues the layout and repaint.
  BoxStyle style_;
};

}  // namespace cupid
