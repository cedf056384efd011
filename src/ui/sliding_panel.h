#pragma once
// A panel container whose right edge slides between two places (the hand bar, as the detail
// panel comes and goes). Its box is drawn by slices of it it holds beneath its children:
// - at rest, a whole slice, exactly as a panel container draws its box. There are two, one
//   for each width the panel rests at, so coming back to the other width draws nothing anew;
// - while the edge moves, three slices, as a box drawn whole would be drawn again on every
//   frame, shadow and all, and the whole bar composed again: the body, which stays put and
//   is drawn once, the right end, which only moves, and the stretch between them, a thin
//   strip drawn again as it grows or shrinks. They meet on whole frame pixels, so no seam
//   shows.
// Slices not in use are faded out rather than hidden, so they keep their pictures. The
// children are laid out as always, at the width of the moment.
#include <vector>

#include "engine/panel_container.h"

namespace cupid {

class SlidingPanel : public PanelContainer {
 public:
  static constexpr const char* CLASS_NAME = "SlidingPanel";
  std::string_view class_name() const override { return CLASS_NAME; }

  SlidingPanel();

  // The slice names, under the panel.
  static constexpr const char* REST_A = "SlideRestA";
  static constexpr const char* REST_B = "SlideRestB";
  static constexpr const char* BODY = "SlideBody";
  static constexpr const char* STRETCH = "SlideStretch";
  static constexpr const char* END = "SlideEnd";

  // From now on the right edge moves, never to less than that width: the box is drawn in
  // three slices until end_slide().
  void begin_slide(double narrowest_width);
  // The edge has come to rest: the box is drawn whole again.
  void end_slide();
  bool sliding() const { return sliding_; }

 protected:
  // The slices draw the box.
  bool draws() const override { return false; }
  Vec2 content_minimum_size() const override;
  void layout_children() override;

 private:
  class Slice;
  bool is_slice(const Widget* w) const;
  std::vector<Widget*> content() const;
  void place_slices();
  void place_rest();

  Slice* rest_[2] = {nullptr, nullptr};
  int resting_ = 0;  // the whole slice in use at rest
  Slice* body_ = nullptr;
  Slice* stretch_ = nullptr;
  Slice* end_ = nullptr;
  bool sliding_ = false;
  double narrowest_ = 0;
};

}  // namespace cupid
