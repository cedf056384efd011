#pragma once
// The base of widgets that arrange their children themselves (ignoring the children's anchors).
#include "engine/widget.h"

namespace cupid {

class Container : public Widget {
 public:
  Container();
  std::string_view class_name() const override { return "Container"; }

 protected:
  // Visible children, in order; hidden ones take no room.
  std::vector<Widget*> shown_children() const;
  // Puts a child into a cell, honouring its size flags (fill, or its minimum size placed at
  // the start, the centre or the end of the cell).
  static void fit_child(Widget& child, const Rect& cell);
  // Reads "h_separation" or "v_separation" into h or v; false for any other key.
  static bool read_separation(std::string_view key, const Value& value, PropertyReader& reader, double& h, double& v);
};

}  // namespace cupid
