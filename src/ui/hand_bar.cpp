// The hand along the bottom of the game screen: the action cards in hand, a separator, the
// player's own card, then one card per townsperson. Brought up to date whenever the game
// changes: a card lives as long as what it shows is in the hand, and an update only sets
// what changed on it, so a tap that turns one card busy draws only that card again. The
// action cards stand at the left, the soonest to expire first, in a strip of their own that
// scrolls back to its start on every update, so a new day always shows the cards about to
// expire; the people scroll in theirs and keep their place. Each strip's edges count the
// cards beyond them.
#include <algorithm>

#include "core/game.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/nine_patch_rect.h"
#include "engine/resources.h"
#include "platform/text_format.h"
#include "ui/card_faces.h"
#include "ui/card_days.h"
#include "ui/game_screen.h"
#include "ui/hand_strip.h"
#include "ui/long_press_button.h"
#include "ui/portrait_rect.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* CHAR_CARD = "scenes/ui_parts/hand_char_card.json";
constexpr const char* ACTION_CARD = "scenes/ui_parts/hand_action_card.json";
constexpr const char* ACTION_PREFIX = "ActionCard_";
constexpr const char* PERSON_PREFIX = "CharCard_";

constexpr Color PLAYER_BORDER = theme_detail::hex(0xE8C05A);
constexpr double PLAYER_BORDER_W = 4;
constexpr double CITIZEN_BORDER_W = 2;
constexpr Color FATIGUE_SOFT = theme_detail::hex(0xD98A3C);
constexpr double FACE_PATCH = 10;

std::unique_ptr<LongPressButton> load_card(const char* layout) {
  std::unique_ptr<Widget> root = LayoutLoader().load(layout);
  if (auto* card = dynamic_cast<LongPressButton*>(root.get())) {
    root.release();
    return std::unique_ptr<LongPressButton>(card);
  }
  return nullptr;
}

// The card of that name in the row, taken from the ones not yet claimed, or a new one added
// to the row from the layout (nullptr when the layout cannot be loaded). `made` tells which.
LongPressButton* claim_card(Widget& row, std::map<std::string, LongPressButton*>& unclaimed, const std::string& name,
                            const char* layout, bool& made) {
  made = false;
  if (auto it = unclaimed.find(name); it != unclaimed.end()) {
    LongPressButton* card = it->second;
    unclaimed.erase(it);
    return card;
  }
  auto widget = load_card(layout);
  if (!widget) return nullptr;
  widget->set_name(name);
  made = true;
  return static_cast<LongPressButton*>(&row.add_child(std::move(widget)));
}

std::map<std::string, LongPressButton*> cards_of(const Widget& row) {
  std::map<std::string, LongPressButton*> out;
  for (const auto& child : row.children()) {
    if (auto* card = dynamic_cast<LongPressButton*>(child.get())) out.emplace(card->name(), card);
  }
  return out;
}

}  // namespace

const LongPressButton* GameScreen::card_template(const char* layout) {
  std::unique_ptr<LongPressButton>& kept = card_templates_[layout];
  if (!kept) kept = load_card(layout);
  return kept.get();
}

void GameScreen::dress_action_card(LongPressButton& widget, const CardPtr& card, bool made) {
  if (made) {
    // What a card never changes: the colours, face and names of its kind.
    const Color color = UiTheme::card_type_color(card->card_type);
    BoxStyle normal = widget.style(ButtonState::normal);
    normal.border_color = color;
    widget.set_style(ButtonState::normal, normal);
    BoxStyle hover = widget.style(ButtonState::hover);
    hover.border_color = color.darkened(0.2);
    widget.set_style(ButtonState::hover, hover);
    widget.set_style(ButtonState::pressed, hover);
    if (const CardFace* face = card_face(card->card_type)) {
      const auto picture = Resources::shared().image(face->image);
      if (auto* base = widget.find<NinePatchRect>("Base"); base && picture) {
        base->set_image(picture);
        base->set_patch({FACE_PATCH, FACE_PATCH, FACE_PATCH, FACE_PATCH});
      }
      // The glyph only stands in for a face picture the package lacks.
      if (auto* glyph = widget.find<Label>("CardIcon")) {
        glyph->set_text(face->glyph);
        glyph->set_visible(picture == nullptr);
      }
    }
    const std::string kind = fill("%s卡", {card->card_type});
    if (auto* type = widget.find<Label>("Type")) {
      type->set_text(kind);
      type->set_color(color.darkened(0.25));
    }
    if (auto* name = widget.find<Label>("CardName")) name->set_text(replace_all(card->card_name, "卡·", "·"));
  }
  // What a new day, an arrangement or a new pixel scale changes.
  if (auto* name = widget.find<Label>("CardName")) {
    // The card's own name is what gives way on a small window: raised to the legible size it
    // would wrap over the card's picture, and the type already says what the card does.
    const bool legible_as_written = name->effective_font_size() <= name->written_font_size() + 1e-6;
    name->set_visible(name->text() != fill("%s卡", {card->card_type}) && legible_as_written);
  }
  const LongPressButton* pristine = card_template(ACTION_CARD);
  if (auto* days = widget.find<Label>("DaysLeft")) {
    days->set_text(card_days_text(*game_, card->expires_day));
    const Label* plain = pristine ? pristine->find<Label>("DaysLeft") : nullptr;
    if (card_due_soon(*game_, card->expires_day)) days->set_color(UiTheme::RED);
    else if (plain) days->set_color(plain->color());
  }
  widget.set_modulate(game_->card_busy_event(card) ? BUSY_TINT : pristine ? pristine->modulate() : Color{});
}

void GameScreen::dress_person_card(LongPressButton& widget, const PersonPtr& person, bool made) {
  const bool is_player = person == game_->player;
  auto base_picture = UiTheme::card_base(person->gender);
  if (made) {
    if (auto* base = widget.find<NinePatchRect>("Base")) {
      base->set_image(base_picture);
      base->set_visible(base_picture != nullptr);
    }
  }
  // A card kept for someone now played by another record (a loaded run) shows that one.
  std::weak_ptr<Person>& face = card_faces_[widget.name()];
  if (face.lock() != person) {
    if (auto* portrait = widget.find<PortraitRect>("Portrait")) portrait->set_person(person);
    face = person;
  }
  const LongPressButton* pristine = card_template(CHAR_CARD);
  BoxStyle normal = pristine ? pristine->style(ButtonState::normal) : widget.style(ButtonState::normal);
  if (!base_picture) normal.background = UiTheme::card_base_color(person->gender);
  normal.set_border(is_player ? PLAYER_BORDER_W : CITIZEN_BORDER_W,
                    is_player ? PLAYER_BORDER : UiTheme::card_border_color(person->gender));
  const bool exhausted = person->fatigue >= game_->_fatigue_hard(*person);
  if (exhausted) normal.background = normal.background * BUSY_TINT;
  if (!(widget.style(ButtonState::normal) == normal)) widget.set_style(ButtonState::normal, normal);
  if (auto* name = widget.find<Label>("Name")) name->set_text(person->display_name());
  const bool tired = person->fatigue >= game_->_fatigue_soft(*person);
  if (Widget* badge = widget.find("FatigueBadge")) badge->set_visible(tired);
  if (auto* fatigue = widget.find<Label>("Fatigue")) {
    fatigue->set_text(fill("疲惫 %d", {std::to_string(person->fatigue)}));
    fatigue->set_color(exhausted ? UiTheme::RED : FATIGUE_SOFT);
  }
  widget.set_modulate(game_->person_busy_event(person) ? BUSY_TINT : pristine ? pristine->modulate() : Color{});
}

void GameScreen::on_pixel_scale_changed() { _rebuild_hand(); }

void GameScreen::_rebuild_hand() {
  if (!game_) return;
  auto* actions = find<HandStrip>("ActionView");
  auto* people_strip = find<HandStrip>("HandView");
  Widget* action_row = actions ? actions->cards() : nullptr;
  Widget* people_row = people_strip ? people_strip->cards() : nullptr;
  if (!people_row || !action_row) return;
  hand_links_.clear();

  std::vector<CardPtr> cards = game_->in_hand_cards();
  std::stable_sort(cards.begin(), cards.end(), [day = game_->day](const CardPtr& a, const CardPtr& b) {
    return a->days_left(day) < b->days_left(day);
  });
  actions->set_visible(!cards.empty());
  const auto count = [&cards](auto&& which) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), which));
  };
  actions->set_urgent_count(count([day = game_->day](const CardPtr& c) { return c->days_left(day) <= 0; }));
  // The same cards whose days are in the warning colour: an edge that hides them says so.
  actions->set_alarming_count(count([this](const CardPtr& c) { return card_due_soon(*game_, c->expires_day); }));
  if (Widget* separator = find("HandSeparator")) separator->set_visible(!cards.empty());
  std::map<std::string, LongPressButton*> unclaimed = cards_of(*action_row);
  std::vector<Widget*> order;
  for (const CardPtr& card : cards) {
    bool made = false;
    LongPressButton* widget = claim_card(*action_row, unclaimed, ACTION_PREFIX + card->uid, ACTION_CARD, made);
    if (!widget) continue;
    dress_action_card(*widget, card, made);
    std::weak_ptr<ActionCard> weak = card;
    hand_links_.push_back(widget->short_pressed.connect([this, weak] {
      if (CardPtr c = weak.lock()) _on_action_card(c);
    }));
    hand_links_.push_back(widget->long_pressed.connect([this, weak] {
      if (CardPtr c = weak.lock()) _show_card_detail(c);
    }));
    order.push_back(widget);
  }
  drop_unclaimed(*action_row, unclaimed);
  raise_in_order(*action_row, order);

  std::vector<PersonPtr> people{game_->player};
  for (const PersonPtr& p : game_->citizens()) people.push_back(p);
  unclaimed = cards_of(*people_row);
  order.clear();
  for (const PersonPtr& person : people) {
    if (!person) continue;
    bool made = false;
    LongPressButton* widget = claim_card(*people_row, unclaimed, PERSON_PREFIX + person->id, CHAR_CARD, made);
    if (!widget) continue;
    dress_person_card(*widget, person, made);
    std::weak_ptr<Person> weak = person;
    hand_links_.push_back(widget->short_pressed.connect([this, weak] {
      if (PersonPtr p = weak.lock()) _on_char_card(p);
    }));
    hand_links_.push_back(widget->long_pressed.connect([this, weak] {
      if (PersonPtr p = weak.lock()) _show_person_detail(p);
    }));
    order.push_back(widget);
  }
  drop_unclaimed(*people_row, unclaimed);
  raise_in_order(*people_row, order);
  actions->scroll_to_start();
  people_strip->update_edges();
}

void GameScreen::drop_unclaimed(Widget& row, const std::map<std::string, LongPressButton*>& unclaimed) {
  for (const auto& [name, card] : unclaimed) {
    card_faces_.erase(name);
    retire(row.remove_child(*card));
  }
}

}  // namespace cupid
