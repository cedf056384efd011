/*
 * Shows the current join offer as cards and passes the player's decision to the game. Creation
 * adds the candidates in offer order, a line of text if there are none, and the skip card last,
 * then hands the finished row to the keyboard handling. A card's press leads to take or skip,
 * which change the game and then dismiss the overlay; the dismissed state makes the first decision
 * the only one.
 */
#include "ui/overlays/join_overlay.h"

#include <algorithm>

#include "audio/sfx.h"
#include "core/game.h"
#include "core/text_table.h"
#include "engine/base_button.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "platform/text_format.h"
#include "ui/overlays/person_card_dress.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* PERSONALITY_LINE = "性格：%s";
constexpr const char* OCCUPATION_LINE = "职业：%s";
constexpr const char* AGE_LINE = "年龄：%d";
constexpr const char* EMPTY_OFFER = "暂时没有新角色愿意来这座城市。";
constexpr double EMPTY_OFFER_FONT_SIZE = 28;
constexpr int DEFAULT_AGE = 25;

void set_label(const Widget& root, const char* name, const std::string& text) {
  if (auto* label = root.find<Label>(name)) label->set_text(text);
}

}  // namespace

std::unique_ptr<JoinOverlay> JoinOverlay::create(Game& game) {
  std::unique_ptr<JoinOverlay> overlay = load_layout<JoinOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<JoinOverlay>();  // still modal and closable
  set_label(*overlay, "JoinTitle", text(game.config(), texts::JOIN_TITLE));
  const auto& offer = game.current_join_offer();
  // An offer of 5 shows 3 cards with indexes 0 to 2, an offer of 2 shows both. The index is the
  // place in the offer and goes to accept_join unchanged.
  const int shown = std::min<int>(MAX_CANDIDATES, static_cast<int>(offer.size()));
  for (int i = 0; i < shown; ++i) overlay->add_candidate(game, *offer[i], i);
  if (offer.empty()) overlay->add_empty_line();
  overlay->add_skip_card(game);
  // A choice to make: the keys step through the cards, Enter takes the chosen one, Esc does
  // nothing.
  std::vector<BaseButton*> cards;
  // Must run after the cards are added. Taking them from the row keeps the key order equal to the
  // card order and passes over the empty-offer line, which is no button.
  if (Widget* row = overlay->find("CardsRow")) {
    for (const auto& c : row->children()) {
      if (auto* card = dynamic_cast<BaseButton*>(c.get())) cards.push_back(card);
    }
  }
  // With no escape button and outside dismissal left off, on_key has nothing to do for Esc.
  overlay->set_key_buttons(std::move(cards), -1, nullptr);
  return overlay;
}

void JoinOverlay::add_candidate(Game& game, const Value& candidate, int index) {
  Widget* row = find("CardsRow");
  std::unique_ptr<Widget> loaded = LayoutLoader().load(CANDIDATE_CARD_LAYOUT);
  // card points into loaded and stays valid after the move, since only the ownership passes to the
  // row.
  auto* card = dynamic_cast<BaseButton*>(loaded.get());
  if (row == nullptr || card == nullptr) return;  // reported by the lookup or the loader
  // The portrait is drawn from a person made for it alone; joining is the game's to decide.
  dress_person_card(*card, *Person::from_dict(candidate));
  set_label(*card, "Name", text_of(candidate, "name"));
  set_label(*card, "Personality", fill(PERSONALITY_LINE, {text_of(candidate, "personality")}));
  set_label(*card, "Occupation", fill(OCCUPATION_LINE, {text_of(candidate, "occupation")}));
  set_label(*card, "Age", fill(AGE_LINE, {std::to_string(int_of(candidate, "age", DEFAULT_AGE))}));
  Game* run = &game;
  links_.push_back(card->pressed.connect([this, run, index] { take(*run, index); }));
  row->add_child(std::move(loaded));
}

void JoinOverlay::add_empty_line() {
  if (Widget* row = find("CardsRow")) {
    row->add_child(UiTheme::label(EMPTY_OFFER, EMPTY_OFFER_FONT_SIZE, UiTheme::TEXT_SOFT));
  }
}

void JoinOverlay::add_skip_card(Game& game) {
  Widget* row = find("CardsRow");
  std::unique_ptr<Widget> loaded = LayoutLoader().load(SKIP_CARD_LAYOUT);
  auto* card = dynamic_cast<BaseButton*>(loaded.get());
  if (row == nullptr || card == nullptr) return;
  set_label(*card, "Name", text(game.config(), texts::JOIN_SKIP_NAME));
  set_label(*card, "Desc", text(game.config(), texts::JOIN_SKIP_DESC));
  Game* run = &game;
  links_.push_back(card->pressed.connect([this, run] { skip(*run); }));
  row->add_child(std::move(loaded));
}

void JoinOverlay::take(Game& game, int index) {
  if (is_dismissed()) return;  // a second card pressed in the same frame
  // A null newcomer means that nobody joined: no sound and no toast, but the overlay closes all
  // the same.
  if (PersonPtr newcomer = game.accept_join(index)) {
    Sfx::splay("join");
    game.toast_requested.emit(
        replace_all(text(game.config(), texts::JOINED_TOAST), "{name}", newcomer->char_name));
  }
  dismiss();
}

void JoinOverlay::skip(Game& game) {
  if (is_dismissed()) return;
  game.skip_join();
  dismiss();
}

}  // namespace cupid
