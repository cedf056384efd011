#pragma once
// One relation of a person in a list: the other's face and name, the affection each way and
// the pair's label on a chip. It lets the pointer through, so the list beneath scrolls.
#include <memory>
#include <string_view>

#include "core/game.h"
#include "engine/panel_container.h"
#include "ui/ui_theme.h"

namespace cupid {

class RelationItem : public PanelContainer {
 public:
  static constexpr const char* CLASS_NAME = "RelationItem";
  static constexpr const char* LAYOUT = "scenes/ui_parts/relation_item.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  // A row for person p and one of p's relations, filled.
  static std::unique_ptr<RelationItem> make(const Person& p, const RelationEntry& relation);
};

}  // namespace cupid
