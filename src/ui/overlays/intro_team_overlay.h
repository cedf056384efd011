#pragma once
// The first overlay of a run: every townsperson (never the player) on a card with their
// personality and occupation. ConfirmBtn starts the day. Not closed by a press outside.
#include <memory>
#include <vector>

#include "ui/overlays/overlay_base.h"

namespace cupid {

class Game;
struct Person;

class IntroTeamOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "IntroTeamOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/intro_team_overlay.json";
  static constexpr const char* PERSON_CARD_LAYOUT = "scenes/ui_parts/intro_person_card.json";
  // Used where the button pictures are missing: a flat box stands in behind the button.
  static constexpr const char* CONFIRM_NORMAL_IMAGE = "assets/ui_res/com_btn_nml.png";
  std::string_view class_name() const override { return CLASS_NAME; }

  // The townspeople of the game as they are now.
  static std::unique_ptr<IntroTeamOverlay> create(const Game& game);

 private:
  void add_person(const Person& person);

  std::vector<Connection> links_;
};

}  // namespace cupid
