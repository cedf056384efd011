#pragma once
// The recruitment offer: up to three candidate cards and a card to take nobody. A press on a
// candidate asks the game to let them join; either way the overlay closes. Not closed by a
// press outside its card.
#include <memory>
#include <vector>

#include "platform/value.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

class Game;

class JoinOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "JoinOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/join_overlay.json";
  static constexpr const char* CANDIDATE_CARD_LAYOUT = "scenes/ui_parts/join_candidate_card.json";
  static constexpr const char* SKIP_CARD_LAYOUT = "scenes/ui_parts/join_skip_card.json";
  // Cards shown at most, whatever the offer holds.
  static constexpr int MAX_CANDIDATES = 3;
  std::string_view class_name() const override { return CLASS_NAME; }

  // The current offer of the game, which outlives the overlay.
  static std::unique_ptr<JoinOverlay> create(Game& game);

 private:
  void add_candidate(Game& game, const Value& candidate, int index);
  void add_empty_line();
  void add_skip_card(Game& game);
  void take(Game& game, int index);
  void skip(Game& game);

  std::vector<Connection> links_;
};

}  // namespace cupid
