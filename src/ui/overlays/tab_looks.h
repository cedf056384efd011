#pragma once
// The selected and unselected tab drawings shared by the handbook and the person detail: the
// layout's pictures, or its flat boxes while a picture is not packaged. Every state of a tab
// is drawn alike, so hovering a tab never changes it.
#include <vector>

#include "engine/box_style.h"
#include "engine/button.h"
#include "engine/color.h"
#include "ui/ui_theme.h"

namespace cupid {

class TabLooks {
 public:
  static constexpr const char* LAYOUT = "scenes/ui_parts/tab_looks.json";
  static constexpr Color INK = theme_detail::hex(0x3E4967);
  static constexpr Color SELECTED_CAPTION = Color{1, 1, 1, 1};

  // Reads the drawings from the layout; empty boxes when it cannot be loaded (reported).
  TabLooks();

  // Draws tabs[i] as selected when i == selected, the others as unselected.
  void select(const std::vector<Button*>& tabs, int selected) const;

  const BoxStyle& selected_style() const { return selected_; }
  const BoxStyle& unselected_style() const { return unselected_; }

 private:
  static void draw(Button& tab, const BoxStyle& style, const Color& caption);

  BoxStyle selected_;
  BoxStyle unselected_;
};

}  // namespace cupid
