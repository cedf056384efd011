#pragma once
// One person up close: a large portrait, the attribute lines and every relation on the first
// tab, and on the second the log entries that name them. Closed by its button or by a press
// outside the card. It only reads the game, which must outlive it.
#include <memory>
#include <vector>

#include "core/game.h"
#include "engine/button.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/tab_looks.h"

namespace cupid {

class PersonDetailOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "PersonDetailOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/person_detail_overlay.json";
  static constexpr const char* NO_RELATION_LAYOUT = "scenes/ui_parts/no_relation_note.json";
  static constexpr int PROFILE_PAGE = 0;
  static constexpr int LOG_PAGE = 1;
  std::string_view class_name() const override { return CLASS_NAME; }

  // The overlay for that person of the run; it is filled when shown.
  static std::unique_ptr<PersonDetailOverlay> create(const Game& game, PersonPtr person);

  // Marks the page's tab and shows the page; the log page is rebuilt every time.
  void show_page(int page);
  int page() const { return page_; }
  const TabLooks& tab_looks() const { return looks_; }

 protected:
  void on_ready() override;

 private:
  void fill_profile();
  void build_log_page();

  const Game* game_ = nullptr;
  PersonPtr person_;
  TabLooks looks_;
  std::vector<Button*> tabs_;
  int page_ = PROFILE_PAGE;
  std::vector<Connection> links_;
};

}  // namespace cupid
