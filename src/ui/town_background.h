#pragma once
// A backdrop that paints the town: the packaged town picture when there is one, otherwise a
// small procedural scene of sky, sun, clouds, hills, a clock tower, two rows of houses, lawn,
// trees and a path. Its night switch darkens the scene, adds stars and a moon and lights
// windows. A self-contained widget for screen layouts ("night" is a layout key); it ignores
// the pointer, so the screen beneath gets the presses.
#include <memory>

#include "engine/image.h"
#include "engine/widget.h"
#include "ui/shape_list.h"

namespace cupid {

class TownBackground : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "TownBackground";
  static constexpr const char* PICTURE = "assets/bg/bg_game.png";
  // The generator that places houses and trees starts from this at every painting, so the
  // town is the same at every repaint of the same size.
  static constexpr unsigned SEED = 20261010;

  TownBackground();
  std::string_view class_name() const override { return CLASS_NAME; }

  bool night() const { return night_; }
  // Repaints when the value changes; setting the value it has does nothing.
  void set_night(bool night);

  // The town picture, once the widget has been shown (nullptr when the package has none).
  const std::shared_ptr<Image>& picture() const { return picture_; }

  // What the widget paints at its current size.
  ShapeList drawing() const { return scene(size(), night_, picture_); }
  // The scene for any size, time of day and picture (nothing below 10 pixels a side). Parts:
  // "picture", "sky", "sun", "sun_halo", "cloud", "hill", "tower", "tower_roof", "vane",
  // "clock", "clock_face", "clock_hand", "tower_window", "house", "roof", "window", "door",
  // "lawn", "lawn_edge", "tree_trunk", "tree", "path", and at night "veil", "star", "moon",
  // "moon_halo", "window_light" (the glowing windows and clock) and "lit_window" (three
  // small lights at fixed places).
  static ShapeList scene(Vec2 size, bool night, const std::shared_ptr<Image>& picture);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  void on_ready() override;
  bool draws() const override { return true; }
  void paint(Painter& painter) const override;
  // The sky (or an opaque picture) fills the whole rectangle.
  bool paints_opaque() const override;

 private:
  bool night_ = false;
  std::shared_ptr<Image> picture_;
};

}  // namespace cupid
