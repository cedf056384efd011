#pragma once
// The mark at one edge of a scrolled row of cards: a fade into the bar's colour and a chip
// saying how many cards lie beyond that edge. The screen sets the count and hides the mark
// when nothing is beyond.
#include <string_view>

#include "engine/color.h"
#include "engine/widget.h"

namespace cupid {

class HandEdgeHint : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "HandEdgeHint";
  // The chip's button and its caption formats, by side.
  static constexpr const char* CHIP = "Chip";
  static constexpr const char* LEFT_FORMAT = "‹ %d";
  static constexpr const char* RIGHT_FORMAT = "%d ›";

  enum class Side { left, right };

  HandEdgeHint();
  std::string_view class_name() const override { return CLASS_NAME; }

  Side side() const { return side_; }
  void set_side(Side side);
  // Shows the mark with the number of cards beyond the edge, or hides it for none.
  void set_hidden_count(int count);
  int hidden_count() const { return count_; }

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  bool draws() const override { return true; }
  void paint(Painter& painter) const override;

 private:
  Side side_ = Side::left;
  Color fade_ = Color{1, 0.98, 0.95, 1};
  int count_ = 0;
};

}  // namespace cupid
