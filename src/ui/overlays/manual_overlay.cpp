/*
 * Runs a three-page overlay in which one page exists at a time. create binds the game and the tab
 * buttons; after that, page changes go through show_page, which empties the page box and rebuilds
 * from the game's state at that moment. A card press stores the person and shows the character
 * page again. The selection, the grid's scroll offset and the tab links outlive the pages, while
 * the card links in page_links_ are dropped at each change.
 */
#include "ui/overlays/manual_overlay.h"

#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/scroll_container.h"
#include "ui/overlays/log_listing.h"
#include "ui/overlays/person_lines.h"
#include "ui/overlays/relation_map_overlay.h"
#include "ui/overlays/relation_item.h"
#include "ui/overlays/rules_page.h"
#include "ui/portrait_rect.h"

namespace cupid {

namespace {

constexpr const char* EMPTY_LOG = "还没有任何记录。";
constexpr const char* PICK_HINT = "点击左侧头像查看角色关系";

std::unique_ptr<Label> note(const char* text) {
  std::unique_ptr<Label> line = OverlayBase::load_layout<Label>(ManualOverlay::NOTE_LAYOUT);
  if (!line) line = std::make_unique<Label>();
  line->set_text(text);
  return line;
}

}  // namespace

std::unique_ptr<ManualOverlay> ManualOverlay::create(const Game& game) {
  std::unique_ptr<ManualOverlay> overlay = load_layout<ManualOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<ManualOverlay>();
  ManualOverlay* self = overlay.get();
  self->game_ = &game;
  // CharHead stays hidden: it only tells show_selected which layout to load.
  if (Widget* head = self->find("CharHead")) head->hide();
  // The order must match RULE_PAGE 0, LOG_PAGE 1 and CHAR_PAGE 2, as pages index this list. A
  // button not found leaves a null in its place, so the others keep their index.
  self->tabs_ = {self->find<Button>("RuleBtn"), self->find<Button>("LogBtn"), self->find<Button>("CharBtn")};
  for (int page : {RULE_PAGE, LOG_PAGE, CHAR_PAGE}) {
    if (Button* tab = self->tabs_[page]) {
      self->links_.push_back(tab->pressed.connect([self, page] { self->show_page(page); }));
    }
  }
  if (auto* close = self->find<Button>("CloseBtn")) {
    self->links_.push_back(close->pressed.connect([self] { self->dismiss(); }));
  }
  if (auto* map = self->find<Button>("MapBtn")) {
    self->links_.push_back(map->pressed.connect([self] { RelationMapOverlay::open_over(*self, *self->game_); }));
  }
  self->enable_click_outside_dismiss();
  self->set_key_buttons({self->tabs_.begin(), self->tabs_.end()}, -1, self->find_node("CloseBtn") ? self->find<Button>("CloseBtn") : nullptr);
  // Comes last: show_page returns without building until game_ is set, and it marks the tab among
  // tabs_.
  self->show_page(RULE_PAGE);
  return overlay;
}

void ManualOverlay::show_page(int page) {
  Widget* box = find("PageBox");
  if (box == nullptr || game_ == nullptr) return;
  // page_ still names the page being left, and its grid must be read before the box is emptied.
  if (page_ == CHAR_PAGE) {
    if (auto* grid = dynamic_cast<ScrollContainer*>(box->find_node("GridScroll"))) grid_scroll_ = grid->scroll();
  }
  page_links_.clear();
  box->remove_all_children();
  page_ = page;
  looks_.select(tabs_, page);
  if (page == CHAR_PAGE) {
    build_char_page(*box);
  } else if (page == LOG_PAGE) {
    build_log_page(*box);
  } else if (std::unique_ptr<Widget> rules = RulesPage::build(*game_)) {
    box->add_child(std::move(rules));
  }
}

void ManualOverlay::select_person(const PersonPtr& person) {
  // Kept when the player turns to another page, so the character page comes back with the same
  // person.
  selected_ = person;
  show_page(CHAR_PAGE);
}

void ManualOverlay::build_log_page(Widget& page_box) {
  std::unique_ptr<Widget> page = load_layout<Widget>(LOG_PAGE_LAYOUT);
  if (!page) return;
  Widget* column = page->find("LogColumn");
  if (column != nullptr) {
    if (game_->event_log.empty()) {
      column->add_child(note(EMPTY_LOG));
    } else {
      // A null filter lists the entries of all persons.
      LogListing::fill(*column, *game_, LogListing::group(game_->event_log, nullptr));
    }
  }
  page_box.add_child(std::move(page));
}

void ManualOverlay::build_char_page(Widget& page_box) {
  std::unique_ptr<Widget> page = load_layout<Widget>(CHAR_PAGE_LAYOUT);
  if (!page) return;
  if (Widget* grid = page->find("PersonGrid")) {
    for (const PersonPtr& person : game_->persons) add_person_card(*grid, person);
  }
  // The offset show_page saved when the grid was last left, put back once the cards are in.
  if (auto* scroll = page->find<ScrollContainer>("GridScroll")) scroll->set_scroll(grid_scroll_);
  show_selected(*page);
  page_box.add_child(std::move(page));
}

void ManualOverlay::add_person_card(Widget& grid, const PersonPtr& person) {
  std::unique_ptr<Button> card = load_layout<Button>(CARD_LAYOUT);
  if (!card || !person) return;
  if (auto* portrait = card->find<PortraitRect>("Portrait")) portrait->set_person(person);
  if (auto* name = card->find<Label>("NameLabel")) name->set_text(person->display_name());
  if (person->is_player) {
    // The other button states keep the border of the layout.
    for (ButtonState state : {ButtonState::normal, ButtonState::pressed}) {
      BoxStyle style = card->style(state);
      style.border_color = PLAYER_BORDER;
      card->set_style(state, style);
    }
  }
  // The handler holds its own copy of the PersonPtr, not the reference passed in.
  page_links_.push_back(card->pressed.connect([this, person] { select_person(person); }));
  grid.add_child(std::move(card));
}

void ManualOverlay::show_selected(Widget& page) const {
  Widget* hint = page.find("PickHint");
  Widget* head_slot = page.find("HeadSlot");
  Widget* divider = page.find("HDivider");
  Widget* relations = page.find("RelScroll");
  const bool chosen = selected_ != nullptr;
  if (auto* hint_label = dynamic_cast<Label*>(hint)) hint_label->set_text(PICK_HINT);
  for (Widget* w : {head_slot, divider, relations}) {
    if (w != nullptr) w->set_visible(chosen);
  }
  if (hint != nullptr) hint->set_visible(!chosen);
  // With nobody chosen the page shows only the hint beside the grid.
  if (!chosen) return;

  // Searched in the overlay, not in page, which is not attached to it yet.
  const Widget* head_template = find("CharHead");
  if (head_template != nullptr && head_slot != nullptr) {
    // A copy of the template is a fresh build of the layout it was instanced from.
    if (std::unique_ptr<Widget> head = LayoutLoader().load(head_template->layout_path())) {
      head->show();
      PersonLines::of(*game_, *selected_).show_in(*head);
      head_slot->add_child(std::move(head));
    }
  }
  if (Widget* column = page.find("RelColumn")) {
    for (const RelationEntry& relation : game_->relations_of(selected_)) {
      column->add_child(RelationItem::make(*selected_, relation));
    }
  }
}

}  // namespace cupid
