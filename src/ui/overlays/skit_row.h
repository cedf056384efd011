#pragma once
// One row of the skit's line column: a centred narration block, or a speech bubble with the
// speaker's name, on the right for the player and on the left for everyone else. Built from
// the row layouts; the row lets the pointer through so taps reach the skit.
#include <memory>
#include <string_view>

#include "engine/label.h"
#include "ui/overlays/skit_script.h"

namespace cupid {

struct SkitRow {
  static constexpr const char* NAME_YOU = "你";
  static constexpr const char* NAME_NARRATOR = "旁白";
  // Text widths, fixed so a bubble has its final size before typing starts.
  static constexpr double TALK_TEXT_W = 618;
  static constexpr double NARRATOR_TEXT_W = 1100;
  static constexpr const char* BUBBLE_LAYOUT = "scenes/ui_parts/skit_bubble.json";
  static constexpr const char* NARRATION_LAYOUT = "scenes/ui_parts/skit_narration.json";
  // The player's own bubble picture; the layout's bubble stays when it is not packaged.
  static constexpr const char* YOU_BUBBLE_TEXTURE = "assets/ui_res/com_talk_bg_self.png";

  std::unique_ptr<Widget> widget;
  // The typed label inside the row, its whole text showing.
  Label* text = nullptr;
  double text_width = 0;

  static SkitRow build(const SkitLine& line);
};

}  // namespace cupid
