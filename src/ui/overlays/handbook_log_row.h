#pragma once
// One log entry in the handbook and the person detail: title, scene, what happened, the score
// changes, and the faces of those involved. It lets the pointer through, so the list scrolls.
// (The daily report draws its rows with a widget of its own; this row takes the same inputs,
// so the two can be joined into one later.)
#include <memory>
#include <string>
#include <vector>

#include "core/person.h"
#include "engine/panel_container.h"

namespace cupid {

class HandbookLogRow : public PanelContainer {
 public:
  static constexpr const char* CLASS_NAME = "HandbookLogRow";
  static constexpr const char* LAYOUT = "scenes/ui_parts/handbook_log_row.json";
  static constexpr const char* FACE_LAYOUT = "scenes/ui_parts/handbook_face.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  // A row, filled. Parts with nothing to show are hidden: the title when empty, the
  // description when empty, each score change when 0, the faces when nobody is given.
  static std::unique_ptr<HandbookLogRow> make(const std::string& kind, const std::string& title,
                                              const std::string& body, int hate, int love,
                                              const std::vector<PersonPtr>& persons,
                                              const std::string& desc = "");
};

}  // namespace cupid
