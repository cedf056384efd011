#pragma once
// The handbook: the rules of the probation on its first page, the run's log by day on the next,
// and on the last every person of the town as a portrait grid, the chosen one's attributes and
// relations beside it. Closed by its button or by a press outside the card. It only reads the
// game, which must outlive it.
#include <memory>
#include <vector>

#include "core/game.h"
#include "engine/button.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/tab_looks.h"

namespace cupid {

class ManualOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "ManualOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/manual_overlay.json";
  static constexpr const char* LOG_PAGE_LAYOUT = "scenes/ui_parts/handbook_log_page.json";
  static constexpr const char* CHAR_PAGE_LAYOUT = "scenes/ui_parts/handbook_char_page.json";
  static constexpr const char* NOTE_LAYOUT = "scenes/ui_parts/handbook_note.json";
  static constexpr const char* CARD_LAYOUT = "scenes/ui_parts/person_grid_card.json";
  static constexpr Color PLAYER_BORDER = theme_detail::hex(0xE8C05A);
  static constexpr int RULE_PAGE = 0;
  static constexpr int LOG_PAGE = 1;
  static constexpr int CHAR_PAGE = 2;
  std::string_view class_name() const override { return CLASS_NAME; }

  // The handbook of that run, open on its first page, the rules.
  static std::unique_ptr<ManualOverlay> create(const Game& game);

  // Empties the page area, marks the page's tab and builds the page afresh.
  void show_page(int page);
  // Chooses a person on the characters page and shows that page again.
  void select_person(const PersonPtr& person);

  int page() const { return page_; }
  const PersonPtr& selected_person() const { return selected_; }
  const TabLooks& tab_looks() const { return looks_; }

 private:
  void build_log_page(Widget& page_box);
  void build_char_page(Widget& page_box);
  void add_person_card(Widget& grid, const PersonPtr& person);
  void show_selected(Widget& page) const;

  const Game* game_ = nullptr;
  TabLooks looks_;
  std::vector<Button*> tabs_;
  PersonPtr selected_;
  int page_ = RULE_PAGE;
  // The grid keeps its place when a card press rebuilds the page.
  Vec2 grid_scroll_;
  std::vector<Connection> links_;
  std::vector<Connection> page_links_;
};

}  // namespace cupid
