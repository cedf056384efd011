/*
 * Turns one script line into a loose widget tree plus a raw pointer to the label inside it. The
 * pointer stays good only while the widget in the same row lives, so the two have to be kept
 * together.
 */
#include "ui/overlays/skit_row.h"

#include "engine/box_container.h"
#include "engine/layout_loader.h"
#include "engine/panel.h"
#include "ui/ui_theme.h"

namespace cupid {

SkitRow SkitRow::build(const SkitLine& line) {
  const bool narration = line.speaker == NAME_NARRATOR;
  const bool you = line.speaker == NAME_YOU;
  SkitRow row;
  row.text_width = narration ? NARRATOR_TEXT_W : TALK_TEXT_W;
  row.widget = LayoutLoader().load(narration ? NARRATION_LAYOUT : BUBBLE_LAYOUT);
  if (row.widget) {
    row.text = row.widget->find<Label>("Text");
    if (!narration) {
      if (auto* name = row.widget->find<Label>("Name")) {
        name->set_text(line.speaker);
        name->set_align(you ? HAlign::right : HAlign::left);
      }
      if (auto* box = dynamic_cast<BoxContainer*>(row.widget.get())) {
        box->set_alignment(you ? BoxAlign::end : BoxAlign::begin);
      }
      auto* bubble = row.widget->find<Panel>("Bubble");
      if (auto own = you && bubble ? UiTheme::cached_tex(YOU_BUBBLE_TEXTURE) : nullptr) {
        BoxStyle style = bubble->style();
        style.texture = std::move(own);
        bubble->set_style(style);
      }
    }
  }
  // True when the layout failed to load and also when it holds no "Text" label. In the second case
  // the assignment below destroys the loaded tree, bubble and name included.
  if (row.text == nullptr) {
    // Without its layout the line still plays, as bare text.
    auto bare = std::make_unique<Label>();
    bare->set_wrap(Wrap::word);
    // Taken before the move, which leaves bare null; the label keeps its address.
    row.text = bare.get();
    row.widget = std::move(bare);
  }
  row.text->set_text(line.text);
  row.text->set_visible_characters(-1);
  UiTheme::set_subtree_mouse_ignore(*row.widget);
  return row;
}

}  // namespace cupid
