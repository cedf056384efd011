#pragma once
// One row of the day's report, or one entry of the run's log: faces of the persons named, a
// coloured tag of its kind beside the title (a pair's row also shows the label it reached),
// the event's description, the body text and the signed love and hate it brought. It lets the
// pointer through, so a list under it scrolls.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/person.h"
#include "core/report_row.h"
#include "engine/box_style.h"
#include "engine/panel_container.h"
#include "platform/value.h"
#include "ui/ui_theme.h"

namespace cupid {

class LogItem : public PanelContainer {
 public:
  static constexpr const char* CLASS_NAME = "LogItem";
  static constexpr const char* LAYOUT = "scenes/ui_parts/log_item.json";
  static constexpr const char* FACE_CARD_LAYOUT = "scenes/ui_parts/mini_face_card.json";
  static constexpr const char* TAB_TEXTURE_PATH = "assets/ui_res/res_relation/tab_unselect.png";
  // Quiet text: the empty-day line, descriptions.
  static constexpr Color INK_SOFT = theme_detail::hex(0x8B8E97);

  std::string_view class_name() const override { return CLASS_NAME; }

  // A kind's tag: its label and chip colour; an empty label for the empty kind (no tag).
  struct TagInfo {
    std::string label;
    Color color;
  };
  static TagInfo tag_info(std::string_view kind);

  // The box of a selected tab (the report's header too): the tab picture as a nine-patch, or,
  // while the picture is not packaged, a flat rose box with the same content margins so the
  // white caption stays readable.
  static BoxStyle tab_stylebox();

  // A filled row. Missing persons are skipped.
  static std::unique_ptr<LogItem> make(std::string_view kind, const std::string& title, const std::string& body,
                                       int hate, int love, const std::vector<PersonPtr>& persons,
                                       const std::string& description = "");
  // A report row: its kind, title, text, hate, love, persons and description.
  static std::unique_ptr<LogItem> make_row(const ReportRow& row);
  // A log entry (kind, title, text, hate, love, desc; missing values empty or 0) with the
  // persons its ids name, already looked up by the caller.
  static std::unique_ptr<LogItem> make_entry(const Value& entry, const std::vector<PersonPtr>& persons);

  // The relationship label a pair's row says the pair reached: the last one its text names,
  // or empty.
  static std::string_view reached_label(std::string_view text);

  // A small footnote under the body (the exam's anomaly); hidden when empty.
  void set_note(const std::string& note);

 private:
  void fill(std::string_view kind, const std::string& title, const std::string& body, int hate, int love,
            const std::vector<PersonPtr>& persons, const std::string& description);
  void fill_faces(const std::vector<PersonPtr>& persons);
  void fill_head(std::string_view kind, const std::string& title);
  void fill_reached_label(std::string_view kind, const std::string& body);
  void fill_deltas(int hate, int love);
};

}  // namespace cupid
