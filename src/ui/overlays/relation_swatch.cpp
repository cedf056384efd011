/*
 * Paints one horizontal sample line across the middle of the widget, with a heart on top if the
 * label's look has one. The look is fetched anew at each paint, so only the label is stored.
 */
#include "ui/overlays/relation_swatch.h"

#include "engine/property_reader.h"
#include "ui/overlays/relation_strokes.h"
#include "ui/ui_theme.h"

namespace cupid {

RelationSwatch::RelationSwatch() { set_mouse_filter(MouseFilter::ignore); }

void RelationSwatch::set_label(std::string label) {
  if (label == label_) return;
  label_ = std::move(label);
  queue_repaint();
}

bool RelationSwatch::set_property(std::string_view key, const Value& value, PropertyReader& reader) {
  if (key == "label") {
    std::string text;
    if (reader.text(value, text)) set_label(std::move(text));
    return true;
  }
  return Widget::set_property(key, value, reader);
}

void RelationSwatch::paint(Painter& painter) const {
  const Vec2 s = size();
  // Half the line's width for its round cap plus 1 spare: 6 / 2 + 1 = 4.
  const double inset = LINE_WIDTH / 2 + 1;
  const Vec2 from{inset, s.y / 2};
  const Vec2 to{s.x - inset, s.y / 2};
  const UiTheme::RelationLook& look = UiTheme::relation_look(label_);
  relation_strokes::line(painter, {from, to}, LINE_WIDTH, look.color, look.stroke);
  if (look.heart) relation_strokes::heart(painter, {s.x / 2, s.y / 2}, HEART_SIZE, look.color);
}

}  // namespace cupid
