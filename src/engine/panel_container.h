#pragma once
// A panel whose children fill it inside its box style's content margins.
#include "engine/panel.h"

namespace cupid {

class PanelContainer : public Panel {
 public:
  PanelContainer();
  std::string_view class_name() const override { return "PanelContainer"; }

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;
};

}  // namespace cupid
