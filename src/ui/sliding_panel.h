#pragma once
// A panel container whose right edge slides (the hand bar, as the detail panel comes and
// goes). At rest it draws its box whole, as any panel container. While the edge moves, a
// box drawn whole would be drawn again on every frame, shadow and all, and the whole bar
// recomposed; so the box is drawn in three slices instead: the body, which stays put and is
// drawn once, the right end, which only moves, and the stretch between them, a thin strip
// drawn again as it grows or shrinks. The slices abut on whole frame pixels, so no seam
// shows. The children are laid out as always, at the width of the moment.
#include <vector>

#include "engine/panel_container.h"

namespace cupid {

class SlidingPanel : public PanelContainer {
 public:
  static constexpr const char* CLASS_NAME = "SlidingPanel";
  std::string_view class_name() const override { return CLASS_NAME; }

  SlidingPanel();

  // The slice names, under the panel.
  static constexpr const char* BODY = "SlideBody";
  static constexpr const char* STRETCH = "SlideStretch";
  static constexpr const char* END = "SlideEnd";

  // From now on the right edge moves, never to less than that width: the box is drawn in
  // slices until end_slide().
  void begin_slide(double narrowest_width);
  // The edge has come to rest: the box is drawn whole again.
  void end_slide();
  bool sliding() const { return sliding_; }

 protected:
  bool draws() const override { return !sliding_ && PanelContainer::draws(); }
  Vec2 content_minimum_size() const override;
  void layout_children() override;

 private:
  class Slice;
  std::vector<Widget*> content() const;
  void place_slices();

  Slice* body_ = nullptr;
  Slice* stretch_ = nullptr;
  Slice* end_ = nullptr;
  bool sliding_ = false;
  double narrowest_ = 0;
};

}  // namespace cupid
