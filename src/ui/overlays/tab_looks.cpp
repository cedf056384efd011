/*
 * Copies two box styles out of a layout once, at construction, and stamps them onto tab buttons on
 * request. The loaded layout is dropped when the constructor ends. No tab is remembered here, so
 * select() has to be called again after the chosen index changes.
 */
#include "ui/overlays/tab_looks.h"

#include "engine/panel.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

namespace {

// The picture style of `name`, or the flat `fallback` when its picture did not load.
BoxStyle style_of(const Widget& looks, const char* name, const char* fallback) {
  const auto* picture = looks.find<Panel>(name);
  if (picture != nullptr && picture->style().texture) return picture->style();
  const auto* flat = looks.find<Panel>(fallback);
  return flat != nullptr ? flat->style() : BoxStyle{};
}

}  // namespace

TabLooks::TabLooks() {
  std::unique_ptr<Widget> looks = OverlayBase::load_layout<Widget>(LAYOUT);
  if (!looks) return;
  selected_ = style_of(*looks, "Selected", "SelectedFallback");
  unselected_ = style_of(*looks, "Unselected", "UnselectedFallback");
}

void TabLooks::select(const std::vector<Button*>& tabs, int selected) const {
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    // Null entries still use up an index, so positions keep matching the caller's; a selected
    // value outside the list, such as -1, draws the tabs all unselected.
    if (tabs[i] == nullptr) continue;
    if (i == selected) {
      draw(*tabs[i], selected_, SELECTED_CAPTION);
    } else {
      draw(*tabs[i], unselected_, INK);
    }
  }
}

void TabLooks::draw(Button& tab, const BoxStyle& style, const Color& caption) {
  for (ButtonState state : {ButtonState::normal, ButtonState::hover, ButtonState::pressed}) {
    tab.set_style(state, style);
    tab.set_font_color(state, caption);
  }
}

}  // namespace cupid
