#pragma once
// The settings panel: music and sound volume, mute, full-screen or window, and the typing
// speed of skits. Every change is applied and remembered at once; 完成 (or Esc) closes it.
#include <memory>
#include <string>
#include <vector>

#include "platform/player_settings.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

class Button;
class Label;
class Preferences;

class SettingsOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "SettingsOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/settings_overlay.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  // One press of a volume button moves the volume by this many percent.
  static constexpr int VOLUME_STEP = 10;

  // The panel over the player's settings, which outlive it.
  static std::unique_ptr<SettingsOverlay> create(Preferences& preferences);

  // The control of a row, for tests and the keyboard: "music-", "music+", "mute-on",
  // "mute-off", "fullscreen", "window", "speed-slow" ... "speed-instant".
  Button* control(const std::string& id) const;
  // The volume a row shows, as its text ("80%").
  std::string volume_text(bool music) const;

 protected:
  void on_ready() override;
  void layout_children() override;

 private:
  struct Control {
    std::string id;
    Button* button;
  };
  Button& add_button(Widget& row, std::string id, std::string caption, double width);
  Label& add_value(Widget& row);
  // Marks the chosen option of every row and writes the volumes.
  void refresh();
  void build();

  Preferences* preferences_ = nullptr;
  std::vector<Control> controls_;
  Label* music_value_ = nullptr;
  Label* sound_value_ = nullptr;
  ScrollContainer* rows_scroll_ = nullptr;
  std::vector<Connection> links_;
};

}  // namespace cupid
