/*
 * Gives a card the look of one person, skipping each named part that the layout lacks.
 */
#include "ui/overlays/person_card_dress.h"

#include "engine/image_rect.h"
#include "engine/panel.h"
#include "ui/portrait_rect.h"
#include "ui/ui_theme.h"

namespace cupid {

void dress_person_card(Widget& card, const Person& person) {
  std::shared_ptr<Image> base = UiTheme::card_base(person.gender);
  if (auto* picture = card.find<ImageRect>("Base")) picture->set_image(base);
  if (auto* fallback = card.find<Panel>("BaseFallback")) {
    // The layout gives the box its shape; the gender gives its colours.
    BoxStyle style = fallback->style();
    style.background = UiTheme::card_base_color(person.gender);
    style.border_color = UiTheme::card_border_color(person.gender);
    fallback->set_style(style);
    // Set both ways, so a card dressed again for another person shows or hides the box to match
    // the new picture.
    fallback->set_visible(base == nullptr);
  }
  if (auto* portrait = card.find<PortraitRect>("Portrait")) portrait->set_person(&person);
}

}  // namespace cupid
