#pragma once
// Reads typed property values out of layout files. Layouts come from disk and are not
// trusted: a value of the wrong type is reported with where it stood and left unapplied.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/box_style.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "platform/value_fwd.h"

namespace cupid {

enum class MouseFilter;
class Resources;

class PropertyReader {
 public:
  PropertyReader(Resources& resources, std::string layout_path)
      : resources_(resources), layout_(std::move(layout_path)) {}

  // Where the values being read stand, for reports.
  void set_context(std::string widget, std::string key) {
    widget_ = std::move(widget);
    key_ = std::move(key);
  }
  const std::string& layout() const { return layout_; }
  Resources& resources() const { return resources_; }
  // Reports a problem with the value being read.
  void report(std::string_view problem) const;
  int problems() const { return problems_; }

  bool number(const Value& v, double& out) const;
  bool integer(const Value& v, int& out) const;
  bool flag(const Value& v, bool& out) const;
  bool text(const Value& v, std::string& out) const;
  // "#RRGGBB[AA]" or [r, g, b(, a)] in [0, 1].
  bool color(const Value& v, Color& out) const;
  bool pair(const Value& v, Vec2& out) const;
  // A number for all four, or [left, top, right, bottom].
  bool quad(const Value& v, double out[4]) const;
  bool edges(const Value& v, Edges& out) const;
  // A preset name ("full", "center", "top_left", "top_right", "bottom_left", "bottom_right",
  // "top_wide", "bottom_wide", "left_wide", "right_wide", "center_top", "center_bottom")
  // or four fractions.
  bool anchors(const Value& v, double out[4]) const;
  // A list of "fill", "expand", "shrink_center", "shrink_end", or an integer.
  bool size_flags(const Value& v, int& out) const;
  bool mouse_filter(const Value& v, MouseFilter& out) const;
  // One of the names; out is its index.
  bool choice(const Value& v, std::initializer_list<std::string_view> names, int& out) const;
  // A packaged image path; a missing picture gives nullptr without a report (missing images
  // are silent).
  bool image(const Value& v, std::shared_ptr<Image>& out) const;
  // A shadow size; one beyond BoxStyle::MAX_SHADOW_SIZE is brought to it with a warning.
  bool shadow_size(const Value& v, double& out) const;
  // A box style dictionary (see BoxStyle).
  bool box_style(const Value& v, BoxStyle& out) const;

 private:
  Resources& resources_;
  std::string layout_;
  std::string widget_;
  std::string key_;
  mutable int problems_ = 0;
};

}  // namespace cupid
