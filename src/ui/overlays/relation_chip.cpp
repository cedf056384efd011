#include "ui/overlays/relation_chip.h"

#include <string>

#include "engine/label.h"
#include "engine/panel.h"
#include "ui/ui_theme.h"

namespace cupid {

void paint_relation_chip(Widget* chip, Widget* text, std::string_view label) {
  const Color color = UiTheme::relationship_color(label);
  if (auto* panel = dynamic_cast<Panel*>(chip)) {
    // The layout gives the chip its shape; the label gives its colour.
    BoxStyle style = panel->style();
    style.background = color;
    panel->set_style(style);
  }
  if (auto* word = dynamic_cast<Label*>(text)) {
    word->set_text(std::string(label));
    word->set_color(UiTheme::text_on(color));
  }
}

}  // namespace cupid
