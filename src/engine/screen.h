#pragma once
// A full screen shown by the screen shell. Screens that take data override on_show.
#include "engine/widget.h"

namespace cupid {

class Screen : public Widget {
 public:
  std::string_view class_name() const override { return "Screen"; }
  // Called by the shell after the screen was created, added and stretched.
  virtual void on_show(const Value& data) {}
};

}  // namespace cupid
