#pragma once
// The pause menu of the game screen: go on, open the settings, return to the title or quit.
// It says when the run was last saved, since leaving keeps the run as that save holds it.
#include <functional>
#include <memory>
#include <vector>

#include "ui/overlays/overlay_base.h"

namespace cupid {

class PauseOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "PauseOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/pause_overlay.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  // What the menu's buttons do besides closing it; an empty `quit` hides 退出游戏. The
  // settings open over the menu, which stays up beneath them.
  struct Actions {
    std::function<void()> open_settings;
    std::function<void()> to_title;
    std::function<void()> quit;
  };
  static std::unique_ptr<PauseOverlay> create(Actions actions);

 protected:
  void on_ready() override;

 private:
  std::vector<Connection> links_;
};

}  // namespace cupid
