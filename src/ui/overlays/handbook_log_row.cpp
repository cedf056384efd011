/*
 * Turns one log entry into a filled row widget. make() writes the texts, adds a small face for
 * each person and hides the parts left without content. Labels missing from the layout are
 * skipped, so a row comes back even when its layout fails to load.
 */
#include "ui/overlays/handbook_log_row.h"

#include "engine/label.h"
#include "platform/text_format.h"
#include "ui/avatar_bubble.h"
#include "ui/overlays/overlay_base.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* HATE = "怨力 %s";
constexpr const char* LOVE = "心动 %s";

// Shows the text in the label, or hides the label when there is none.
void show_text(const Widget& row, const char* name, const std::string& text) {
  auto* label = row.find<Label>(name);
  if (label == nullptr) return;
  label->set_text(text);
  label->set_visible(!text.empty());
}

// An empty result for 0 is what makes show_text() hide the label.
std::string delta_text(const char* pattern, int value) {
  return value == 0 ? "" : fill(pattern, {signed_text(value)});
}

// Adds nothing when the face layout fails to load.
void add_face(Widget& faces, const Person& person) {
  std::unique_ptr<Widget> face = OverlayBase::load_layout<Widget>(HandbookLogRow::FACE_LAYOUT);
  if (!face) return;
  if (auto* avatar = face->find<AvatarBubble>("Avatar")) avatar->set_person(&person);
  if (auto* name = face->find<Label>("NameLabel")) name->set_text(person.display_name());
  faces.add_child(std::move(face));
}

}  // namespace

std::unique_ptr<HandbookLogRow> HandbookLogRow::make(const std::string& kind, const std::string& title,
                                                     const std::string& body, int hate, int love,
                                                     const std::vector<PersonPtr>& persons,
                                                     const std::string& desc) {
  (void)kind;  // every kind reads alike here; the title says what it was
  std::unique_ptr<HandbookLogRow> row = OverlayBase::load_layout<HandbookLogRow>(LAYOUT);
  if (!row) row = std::make_unique<HandbookLogRow>();
  show_text(*row, "TitleLabel", title);
  show_text(*row, "DescLabel", desc);
  if (auto* b = row->find<Label>("BodyLabel")) b->set_text(body);
  const std::string hate_text = delta_text(HATE, hate);
  const std::string love_text = delta_text(LOVE, love);
  show_text(*row, "HateLabel", hate_text);
  show_text(*row, "LoveLabel", love_text);
  // Hidden only when both changes are 0: hate 0 with love 3 keeps the row, showing the love label
  // alone.
  if (Widget* deltas = row->find("DeltaRow")) deltas->set_visible(!hate_text.empty() || !love_text.empty());
  if (Widget* faces = row->find("FacesBox")) {
    for (const PersonPtr& p : persons) {
      if (p) add_face(*faces, *p);
    }
    // Counts the box's children rather than persons, since null entries and faces that failed to
    // load add none.
    faces->set_visible(faces->child_count() > 0);
  }
  // Comes last so that the faces added above let the pointer through too.
  UiTheme::set_subtree_mouse_ignore(*row);
  return row;
}

}  // namespace cupid
