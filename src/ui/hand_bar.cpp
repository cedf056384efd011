// The hand along the bottom of the game screen: the action cards in hand, a separator, the
// player's own card, then one card per townsperson. Rebuilt whenever the game changes. The
// action cards and the separator stand pinned at the left, so no scroll offset can hide a
// card that is about to expire; only the people scroll, with a mark at each edge that says
// how many cards lie beyond it.
#include "core/game.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/nine_patch_rect.h"
#include "engine/resources.h"
#include "engine/scroll_container.h"
#include "platform/text_format.h"
#include "ui/card_faces.h"
#include "ui/game_screen.h"
#include "ui/hand_edge_hint.h"
#include "ui/long_press_button.h"
#include "ui/portrait_rect.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* CHAR_CARD = "scenes/ui_parts/hand_char_card.json";
constexpr const char* ACTION_CARD = "scenes/ui_parts/hand_action_card.json";

constexpr Vec2 SEPARATOR_SIZE{3, 130};
constexpr Color SEPARATOR_COLOR{0.85, 0.80, 0.74, 0.6};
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

std::unique_ptr<Widget> separator() {
  auto bar = std::make_unique<ColorRect>();
  bar->set_color(SEPARATOR_COLOR);
  bar->set_custom_minimum_size(SEPARATOR_SIZE);
  bar->set_v_size_flags(SIZE_SHRINK_CENTER);
  bar->set_mouse_filter(MouseFilter::pass);
  return bar;
}

// The cards of a row lying wholly or partly beyond each edge of the scrolled view. Counted
// from the row's minimum sizes, which hold even before the row's own layout ran.
std::pair<int, int> cards_beyond(const ScrollContainer& scroll, const Widget& row, double separation) {
  constexpr double SLACK = 1;
  const double left = scroll.scroll().x, right = left + scroll.size().x;
  int before = 0, after = 0;
  double x = 0;
  for (const auto& child : row.children()) {
    if (!child->visible()) continue;
    const double w = child->minimum_size().x;
    if (x < left - SLACK) ++before;
    if (x + w > right + SLACK) ++after;
    x += w + separation;
  }
  return {before, after};
}

}  // namespace

void GameScreen::connect_hand() {
  auto* scroll = find<ScrollContainer>("HandScroll");
  if (!scroll) return;
  ui_links_.push_back(scroll->view_changed.connect([this] { update_hand_edges(); }));
  for (const char* name : {"HandEdgeLeft", "HandEdgeRight"}) {
    auto* edge = find<HandEdgeHint>(name);
    auto* chip = edge ? edge->find<Button>(HandEdgeHint::CHIP) : nullptr;
    if (!chip) continue;
    const double towards = edge->side() == HandEdgeHint::Side::left ? -1 : 1;
    // A page, less one card, so the card at the edge stays in sight.
    ui_links_.push_back(chip->pressed.connect([this, scroll, towards] {
      auto* row = find<BoxContainer>("HandBox");
      const Widget* card = row ? row->child(0) : nullptr;
      const double kept = card ? card->minimum_size().x + row->separation() : 0;
      scroll->set_scroll(scroll->scroll() + Vec2{towards * std::max(0.0, scroll->size().x - kept), 0});
    }));
  }
}

void GameScreen::update_hand_edges() {
  auto* scroll = find<ScrollContainer>("HandScroll");
  auto* row = find<BoxContainer>("HandBox");
  if (!scroll || !row) return;
  const auto [before, after] = cards_beyond(*scroll, *row, row->separation());
  if (auto* edge = find<HandEdgeHint>("HandEdgeLeft")) edge->set_hidden_count(before);
  if (auto* edge = find<HandEdgeHint>("HandEdgeRight")) edge->set_hidden_count(after);
}

void GameScreen::_rebuild_hand() {
  if (!game_) return;
  Widget* pinned = find("ActionBox");
  Widget* box = find("HandBox");
  if (!box || !pinned) return;
  pinned->remove_all_children();
  box->remove_all_children();
  hand_links_.clear();

  for (const CardPtr& card : game_->in_hand_cards()) {
    auto widget = load_card(ACTION_CARD);
    if (!widget) continue;
    const Color color = UiTheme::card_type_color(card->card_type);
    BoxStyle normal = widget->style(ButtonState::normal);
    normal.border_color = color;
    widget->set_style(ButtonState::normal, normal);
    BoxStyle hover = widget->style(ButtonState::hover);
    hover.border_color = color.darkened(0.2);
    widget->set_style(ButtonState::hover, hover);
    widget->set_style(ButtonState::pressed, hover);
    const CardFace* face = card_face(card->card_type);
    if (face) {
      if (auto picture = Resources::shared().image(face->image)) {
        if (auto* base = widget->find<NinePatchRect>("Base")) {
          base->set_image(picture);
          base->set_patch({FACE_PATCH, FACE_PATCH, FACE_PATCH, FACE_PATCH});
        }
      }
      // The glyph only stands in for a face picture the package lacks.
      if (auto* glyph = widget->find<Label>("CardIcon")) {
        glyph->set_text(face->glyph);
        glyph->set_visible(Resources::shared().image(face->image) == nullptr);
      }
    }
    const std::string kind = fill("%s卡", {card->card_type});
    if (auto* type = widget->find<Label>("Type")) {
      type->set_text(kind);
      type->set_color(color.darkened(0.25));
    }
    const std::string shown_name = replace_all(card->card_name, "卡·", "·");
    if (auto* name = widget->find<Label>("CardName")) {
      name->set_visible(shown_name != kind);
      name->set_text(shown_name);
    }
    if (auto* days = widget->find<Label>("DaysLeft")) {
      const int left = card->days_left(game_->day);
      days->set_text(left <= 0 ? "今日到期" : fill("%d天", {std::to_string(left)}));
      if (left <= 1) days->set_color(UiTheme::RED);
    }
    if (game_->card_busy_event(card)) widget->set_modulate(BUSY_TINT);
    std::weak_ptr<ActionCard> weak = card;
    hand_links_.push_back(widget->short_pressed.connect([this, weak] {
      if (CardPtr c = weak.lock()) _on_action_card(c);
    }));
    hand_links_.push_back(widget->long_pressed.connect([this, weak] {
      if (CardPtr c = weak.lock()) _show_card_detail(c);
    }));
    widget->set_name("ActionCard_" + card->uid);
    pinned->add_child(std::move(widget));
  }

  pinned->add_child(separator());

  std::vector<PersonPtr> people{game_->player};
  for (const PersonPtr& p : game_->citizens()) people.push_back(p);
  for (const PersonPtr& person : people) {
    if (!person) continue;
    auto widget = load_card(CHAR_CARD);
    if (!widget) continue;
    const bool is_player = person == game_->player;
    auto base_picture = UiTheme::card_base(person->gender);
    BoxStyle normal = widget->style(ButtonState::normal);
    if (!base_picture) normal.background = UiTheme::card_base_color(person->gender);
    normal.set_border(is_player ? PLAYER_BORDER_W : CITIZEN_BORDER_W,
                      is_player ? PLAYER_BORDER : UiTheme::card_border_color(person->gender));
    const bool exhausted = person->fatigue >= game_->_fatigue_hard(*person);
    if (exhausted) normal.background = normal.background * BUSY_TINT;
    widget->set_style(ButtonState::normal, normal);
    if (auto* base = widget->find<NinePatchRect>("Base")) {
      base->set_image(base_picture);
      base->set_visible(base_picture != nullptr);
    }
    if (auto* portrait = widget->find<PortraitRect>("Portrait")) portrait->set_person(person);
    if (auto* name = widget->find<Label>("Name")) name->set_text(person->display_name());
    const bool tired = person->fatigue >= game_->_fatigue_soft(*person);
    if (Widget* badge = widget->find("FatigueBadge")) badge->set_visible(tired);
    if (auto* fatigue = widget->find<Label>("Fatigue")) {
      fatigue->set_text(fill("疲惫 %d", {std::to_string(person->fatigue)}));
      fatigue->set_color(exhausted ? UiTheme::RED : FATIGUE_SOFT);
    }
    if (game_->person_busy_event(person)) widget->set_modulate(BUSY_TINT);
    std::weak_ptr<Person> weak = person;
    hand_links_.push_back(widget->short_pressed.connect([this, weak] {
      if (PersonPtr p = weak.lock()) _on_char_card(p);
    }));
    hand_links_.push_back(widget->long_pressed.connect([this, weak] {
      if (PersonPtr p = weak.lock()) _show_person_detail(p);
    }));
    widget->set_name("CharCard_" + person->id);
    box->add_child(std::move(widget));
  }
  update_hand_edges();
}

}  // namespace cupid
