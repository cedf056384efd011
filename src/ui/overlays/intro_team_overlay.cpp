/*
 * Builds the overlay that introduces the townspeople. Creation loads the layout, clears its card
 * row, adds a card for each citizen and wires the confirm button, whose press dismisses the
 * overlay. A layout part that is missing is passed over, so the rest is still shown.
 */
#include "ui/overlays/intro_team_overlay.h"

#include "audio/sfx.h"
#include "core/game.h"
#include "core/text_table.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/panel.h"
#include "platform/text_format.h"
#include "ui/overlays/person_card_dress.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* TRAIT_LINE = "性格：%s";
constexpr const char* OCCUPATION_LINE = "职业：%s";

void set_label(const Widget& root, const char* name, const std::string& text) {
  if (auto* label = root.find<Label>(name)) label->set_text(text);
}

}  // namespace

std::unique_ptr<IntroTeamOverlay> IntroTeamOverlay::create(const Game& game) {
  std::unique_ptr<IntroTeamOverlay> overlay = load_layout<IntroTeamOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<IntroTeamOverlay>();  // still modal and closable
  set_label(*overlay, "IntroTitle", text(game.config(), texts::INTRO_TITLE));
  set_label(*overlay, "IntroSub", text(game.config(), texts::INTRO_SUB));
  // The layout's sample cards only show its authors how a row looks.
  if (Widget* row = overlay->find("CardsRow")) row->remove_all_children();
  for (const PersonPtr& person : game.citizens()) overlay->add_person(*person);

  // The handler captures the raw pointer because the unique_ptr is moved out to the caller while
  // the overlay itself stays at its address.
  IntroTeamOverlay* self = overlay.get();
  if (auto* confirm = overlay->find<Button>("ConfirmBtn")) {
    confirm->set_text(text(game.config(), texts::INTRO_CONFIRM));
    overlay->links_.push_back(confirm->pressed.connect([self] {
      // dismiss ignores a second call by itself; this check also keeps the click sound from
      // playing again.
      if (self->is_dismissed()) return;
      Sfx::splay("click");
      self->dismiss();
    }));
    // Confirm is the only choice, is preselected at index 0 and answers Esc as well.
    overlay->set_key_buttons({confirm}, 0, confirm);
  }
  if (auto* fallback = overlay->find<Panel>("ConfirmFallback")) {
    if (UiTheme::cached_tex(CONFIRM_NORMAL_IMAGE)) fallback->set_style(BoxStyle{});
  }
  return overlay;
}

void IntroTeamOverlay::add_person(const Person& person) {
  Widget* row = find("CardsRow");
  std::unique_ptr<Widget> card = LayoutLoader().load(PERSON_CARD_LAYOUT);
  // Without the row or the card layout the person is left out.
  if (row == nullptr || !card) return;  // both reported
  dress_person_card(*card, person);
  set_label(*card, "Name", person.display_name());
  set_label(*card, "TraitLabel", fill(TRAIT_LINE, {person.personality}));
  set_label(*card, "Info2", fill(OCCUPATION_LINE, {person.occupation}));
  row->add_child(std::move(card));
}

}  // namespace cupid
