#pragma once
// A push button with a caption, a box style per state and a caption colour per state.
#include <array>

#include "engine/base_button.h"
#include "engine/box_style.h"
#include "engine/label.h"

namespace cupid {

class Button : public BaseButton {
 public:
  // The ring drawn while the keyboard has chosen the button.
  static constexpr double KEY_RING_WIDTH = 4;
  static constexpr Color KEY_RING_COLOR{0.83, 0.40, 0.52, 1};
  Button();
  explicit Button(std::string text) : Button() { set_text(std::move(text)); }
  std::string_view class_name() const override { return "Button"; }

  const std::string& text() const { return caption_.text(); }
  void set_text(std::string text);
  // The caption's font and layout, as a label's.
  Label& caption() { return caption_; }
  void set_style(ButtonState state, const BoxStyle& style);
  const BoxStyle& style(ButtonState state) const;
  void set_font_color(ButtonState state, const Color& c);
  // The caption colour drawn in that state.
  const Color& font_color(ButtonState state) const {
    return has_font_color_[size_t(state)] ? font_colors_[size_t(state)] : font_colors_[0];
  }

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  bool draws() const override { return true; }
  void paint(Painter& painter) const override;
  Rect paint_extent() const override;
  void on_resized() override;
  void on_pixel_scale_changed() override;

 private:
  // Puts the caption inside the normal style's content margins.
  void fit_caption();

  Label caption_;
  std::array<BoxStyle, 4> styles_;
  std::array<bool, 4> has_style_{true, false, false, false};
  std::array<Color, 4> font_colors_;
  std::array<bool, 4> has_font_color_{true, false, false, false};
};

}  // namespace cupid
