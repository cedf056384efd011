/*
 * Shows one person on two tabbed pages inside a modal card. `create()` only stores the game and
 * the person; the work waits for `on_ready()`, which connects the buttons, fills the profile once
 * and opens that page. `show_page()` then switches visibility, and builds the log list anew each
 * time its page is chosen.
 */
#include "ui/overlays/person_detail_overlay.h"

#include "engine/label.h"
#include "ui/overlays/log_listing.h"
#include "ui/overlays/person_lines.h"
#include "ui/overlays/relation_item.h"
#include "ui/portrait_rect.h"

namespace cupid {

namespace {

constexpr const char* NO_RELATION = "还没有值得注意的关系。";

}  // namespace

std::unique_ptr<PersonDetailOverlay> PersonDetailOverlay::create(const Game& game, PersonPtr person) {
  std::unique_ptr<PersonDetailOverlay> overlay = load_layout<PersonDetailOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<PersonDetailOverlay>();
  overlay->game_ = &game;
  overlay->person_ = std::move(person);
  return overlay;
}

void PersonDetailOverlay::on_ready() {
  OverlayBase::on_ready();
  // Closing works even without a person, so an empty panel can never trap the player.
  enable_click_outside_dismiss();
  if (auto* close = find<Button>("CloseBtn")) {
    links_.push_back(close->pressed.connect([this] { dismiss(); }));
    // Set here already, so that Esc presses the close button even when the check below returns
    // early; with a person present, the later call adds the tabs.
    set_key_buttons({}, -1, close);
  }
  if (!person_ || game_ == nullptr) return;
  fill_profile();
  // The order must follow PROFILE_PAGE (0) and LOG_PAGE (1), because `tabs_` is indexed by page
  // number.
  tabs_ = {find<Button>("TitleTab"), find<Button>("LogTab")};
  for (int page : {PROFILE_PAGE, LOG_PAGE}) {
    if (Button* tab = tabs_[page]) {
      links_.push_back(tab->pressed.connect([this, page] { show_page(page); }));
    }
  }
  set_key_buttons({tabs_[PROFILE_PAGE], tabs_[LOG_PAGE]}, -1, find_node("CloseBtn") ? find<Button>("CloseBtn") : nullptr);
  show_page(PROFILE_PAGE);
}

void PersonDetailOverlay::fill_profile() {
  if (auto* portrait = find<PortraitRect>("BigPortrait")) portrait->set_person(person_);
  if (Widget* details = find("DetailBox")) PersonLines::of(*game_, *person_).show_in(*details);
  Widget* list = find("RelList");
  if (list == nullptr) return;
  list->remove_all_children();
  const std::vector<RelationEntry> relations = game_->relations_of(person_);
  for (const RelationEntry& relation : relations) list->add_child(RelationItem::make(*person_, relation));
  if (relations.empty()) {
    std::unique_ptr<Label> line = load_layout<Label>(NO_RELATION_LAYOUT);
    if (!line) line = std::make_unique<Label>();
    line->set_text(NO_RELATION);
    list->add_child(std::move(line));
  }
}

// LOG_PAGE needs both `game_` and `person_` set, as `build_log_page()` dereferences them.
void PersonDetailOverlay::show_page(int page) {
  page_ = page;
  looks_.select(tabs_, page);
  for (const char* name : {"PortraitWrap", "DetailBox"}) {
    if (Widget* w = find(name)) w->set_visible(page == PROFILE_PAGE);
  }
  if (Widget* log_page = find("LogPage")) log_page->set_visible(page == LOG_PAGE);
  if (page == LOG_PAGE) build_log_page();
}

void PersonDetailOverlay::build_log_page() {
  Widget* list = find("LogList");
  Widget* scroll = find("LogScroll");
  Widget* empty = find("EmptyWrap");
  if (list == nullptr) return;
  // Cleared first, or returning to the tab would add the same days a second time.
  list->remove_all_children();
  const std::string& id = person_->id;
  const std::vector<LogDay> days =
      LogListing::group(game_->event_log, [&id](const Value& e) { return LogListing::names_person(e, id); });
  if (!days.empty()) LogListing::fill(*list, *game_, days);
  // The scroll area and the empty note take opposite visibility, so one replaces the other.
  if (scroll != nullptr) scroll->set_visible(!days.empty());
  if (empty != nullptr) empty->set_visible(days.empty());
}

}  // namespace cupid
