#pragma once
// A slot box of the detail panel: a push button that grows to hold what is laid inside it,
// so its texts are never cut when they wrap or are drawn larger.
#include "engine/button.h"

namespace cupid {

class SlotBox : public Button {
 public:
  static constexpr const char* CLASS_NAME = "SlotBox";
  std::string_view class_name() const override { return CLASS_NAME; }

 protected:
  // Children anchored to all four edges count with their offsets as margins.
  Vec2 content_minimum_size() const override;
};

}  // namespace cupid
