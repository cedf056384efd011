#pragma once
// The six endings as a grid of slots: reached ones with their icon and name, the rest locked.
// A tap on a locked slot shows how to reach it in the strip along the card's bottom; a tap on a
// reached one opens its card (icon, name, closing line and condition) in the grid's place. An
// ending reached for the first time can be focused: its icon lands with a stamp.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/overlays/overlay_base.h"

namespace cupid {

class Game;
class ImageRect;
class Tween;

class EndingCollectionOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "EndingCollectionOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/ending_collection_overlay.json";
  static constexpr const char* ICON_DIR = "assets/ui_res/ending_icon/";
  static constexpr const char* LOCK_ICON = "ending_lock.png";
  static constexpr const char* LOCKED_NAME = "？？？";
  static constexpr int SLOT_COUNT = 6;
  static constexpr std::array<const char*, SLOT_COUNT> ENDING_ORDER{
      "fail_ending", "cupid_ending", "card_fail_ending", "crash_ending", "true_ending", "demon_ending"};
  std::string_view class_name() const override { return CLASS_NAME; }
  // The icon picture of a reached ending (its slot's E<n>), empty for an id outside the slots.
  static std::string icon_path(std::string_view ending_id);

  // The collection of the game's progress; a focused id names an ending just reached.
  static std::unique_ptr<EndingCollectionOverlay> create(const Game& game,
                                                         const std::string& focused_id = "");

  // How to reach an ending, shown when its locked slot is tapped.
  static std::string unlock_hint(const std::string& ending_id);
  // The slot widget of slot n (1 to 6), or nullptr.
  Widget* slot(int n) const;
  const std::string& focused_id() const { return focused_; }
  // The ending whose card is open in the grid's place, "" while the grid shows.
  const std::string& open_card_id() const { return card_ending_; }
  // What a tap on slot n does: the card of a reached ending, the hint of a locked one.
  void tap_slot(int n);
  // Shows the card of the reached ending of slot n; back to the grid.
  void open_card(int n);
  void close_card();

 protected:
  void on_ready() override;

 private:
  void fill_slot(int n);
  void show_icon(ImageRect& icon, const std::string& id, bool reached) const;
  // The name of a reached ending: its definition's, or its id.
  std::string ending_name(const std::string& id) const;
  void show_hint(const std::string& message);
  void fade_in();
  void stamp(Widget& icon);

  const Game* game_ = nullptr;
  std::string focused_;
  std::string card_ending_;
  std::shared_ptr<Tween> hint_tween_;
  std::vector<Connection> links_;
};

}  // namespace cupid
