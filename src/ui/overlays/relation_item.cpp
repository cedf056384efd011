/*
 * Turns one relation into a filled list row: the layout is loaded, each widget is looked up by
 * name, and the two directions go into the line pairs numbered 0 and 1.
 */
#include "ui/overlays/relation_item.h"

#include <string>

#include "engine/label.h"
#include "platform/text_format.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/relation_chip.h"
#include "ui/portrait_rect.h"

namespace cupid {

namespace {

constexpr const char* DIRECTION = "%s 对 %s";

// A label the layout lacks is skipped, so a bare row from the fallback in make passes through as
// well.
void put(const Widget& row, const std::string& name, const std::string& text) {
  if (auto* label = row.find<Label>(name)) label->set_text(text);
}

}  // namespace

std::unique_ptr<RelationItem> RelationItem::make(const Person& p, const RelationEntry& relation) {
  std::unique_ptr<RelationItem> row = OverlayBase::load_layout<RelationItem>(LAYOUT);
  if (!row) row = std::make_unique<RelationItem>();
  const Person* other = relation.other.get();
  const std::string mine = p.display_name();
  // A relation without a person leaves the name empty instead of dereferencing null.
  const std::string theirs = other != nullptr ? other->display_name() : "";
  if (auto* portrait = row->find<PortraitRect>("Portrait")) portrait->set_person(other);
  put(*row, "NameLabel", theirs);
  put(*row, "DirLabel0", fill(DIRECTION, {mine, theirs}));
  put(*row, "ValueLabel0", std::to_string(relation.aff_out));
  put(*row, "DirLabel1", fill(DIRECTION, {theirs, mine}));
  put(*row, "ValueLabel1", std::to_string(relation.aff_in));
  // The label belongs to the pair, not to a direction, so both lines get the same chip.
  for (const char* line : {"0", "1"}) {
    paint_relation_chip(row->find(std::string("Chip") + line), row->find(std::string("ChipLabel") + line),
                        relation.label);
  }
  UiTheme::set_subtree_mouse_ignore(*row);
  return row;
}

}  // namespace cupid
