#pragma once
// The mark at one edge of a scrolled row of cards: a fade into the bar's colour and a chip
// saying how many cards lie beyond that edge, and how many of those are about to expire, in
// the warning colour. Its HandStrip sets the counts, which hide the mark when nothing is beyond.
#include <array>
#include <optional>
#include <string_view>

#include "engine/box_style.h"
#include "engine/color.h"
#include "engine/widget.h"

namespace cupid {

class Button;

class HandEdgeHint : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "HandEdgeHint";
  // The chip's button and its caption formats, by side.
  static constexpr const char* CHIP = "Chip";
  static constexpr const char* LEFT_FORMAT = "‹ %d";
  static constexpr const char* RIGHT_FORMAT = "%d ›";
  // The second line when some of the cards beyond are about to expire.
  static constexpr const char* URGENT_FORMAT = "急%d";

  enum class Side { left, right };

  HandEdgeHint();
  std::string_view class_name() const override { return CLASS_NAME; }

  Side side() const { return side_; }
  void set_side(Side side);
  // Shows the mark with the number of cards beyond the edge, `urgent` of them about to
  // expire, or hides it for none.
  void set_hidden_count(int count, int urgent = 0);
  int hidden_count() const { return count_; }
  int urgent_count() const { return urgent_; }

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  bool draws() const override { return true; }
  void paint(Painter& painter) const override;

 private:
  // The chip in its layout's look, or bordered and lettered in the warning colour.
  void dress_chip(Button& chip);

  Side side_ = Side::left;
  Color fade_ = Color{1, 0.98, 0.95, 1};
  int count_ = 0;
  int urgent_ = 0;
  // The chip's look from its layout, taken before it is first dressed as urgent.
  struct ChipLook {
    std::array<BoxStyle, 3> styles;
    std::array<Color, 3> text;
  };
  std::optional<ChipLook> calm_look_;
};

}  // namespace cupid
