#pragma once
// The about-the-game panel: what the game is, in the layout's own words. KnowBtn closes it.
#include <memory>
#include <vector>

#include "ui/overlays/overlay_base.h"

namespace cupid {

class GameInfoOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "GameInfoOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/overlays_gameinfo.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  static std::unique_ptr<GameInfoOverlay> create();

 protected:
  // Fades the dimming layer in over 0.2 s and the panel over 0.25 s, together, from the frame
  // the overlay is first seen in.
  void on_ready() override;

 private:
  void fade_in(Widget& dim, Widget& panel);
  std::vector<Connection> links_;
};

}  // namespace cupid
