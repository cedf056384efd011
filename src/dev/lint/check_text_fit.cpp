// Texts longer than the boxes that show them, measured at the design size in the game's own
// layouts with the game's own fonts and line breaking.
#include <map>
#include <memory>

#include "dev/lint/checks.h"
#include "dev/lint/key_schema.h"
#include "engine/canvas_fit.h"
#include "engine/default_font.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/scene_tree.h"
#include "platform/dev_log.h"
#include "platform/paths.h"
#include "ui/overlays/skit_row.h"
#include "ui/ui_widgets.h"

namespace cupid::lint {

namespace {

// The longest event title the tags and the panel show on one line.
constexpr int MAX_TITLE_CHARS = 8;

// A label of the game that shows one kind of content text, with the lines it holds.
struct TextBox {
  const char* layout;     // the screen or overlay it lives in
  const char* container;  // where a row is added ("" when the label stands in the layout)
  const char* row;        // the row layout holding the label ("" for none)
  const char* label;
  int max_lines;
};

constexpr TextBox DESCRIPTION{"scenes/GameScreen.json", "", "", "DetailBody", 5};
constexpr TextBox OUTCOME{"scenes/overlays/settlement_overlay.json", "List", "scenes/ui_parts/log_item.json", "BodyLabel", 3};
// Lines a skit shows in one bubble or one narration block.
constexpr int MAX_SKIT_LINES = 4;

int code_points(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// One box, built once in a tree at the design size, measuring any text put in it.
class Measure {
 public:
  explicit Measure(const TextBox& box) : box_(box), tree_(DESIGN_SIZE) {
    LayoutLoader loader;
    std::unique_ptr<Widget> screen = loader.load(box.layout);
    if (!screen) return;
    Widget& shown = tree_.root().add_child(std::move(screen));
    shown.set_full_rect();
    Widget* holder = &shown;
    if (*box.container) holder = shown.find_node(box.container);
    if (holder && *box.row) {
      if (std::unique_ptr<Widget> row = loader.load(box.row)) holder = &holder->add_child(std::move(row));
    }
    label_ = holder ? holder->find<Label>(box.label) : nullptr;
    if (!label_ && holder && holder->name() == box.label) label_ = dynamic_cast<Label*>(holder);
    // Panels that start hidden or empty are shown as they are when the text is on screen.
    for (Widget* w = label_; w; w = w->parent()) w->set_visible(true);
    tree_.update_layout();
  }

  bool ready() const { return label_ && label_->size().x > 0; }

  int lines(const std::string& text) {
    label_->set_text(text);
    tree_.update_layout();
    return static_cast<int>(label_->lines(label_->size().x).size());
  }

  void check(Findings& out, const std::string& file, const std::string& path, const Value& text, const char* what) {
    if (!ready() || !text.is_string() || text.get<std::string>().empty()) return;
    const int n = lines(text.get<std::string>());
    if (n > box_.max_lines) {
      out.warning(file, path, std::string(what) + " takes " + std::to_string(n) + " lines where " +
                                  std::to_string(box_.max_lines) + " fit at the design size");
    }
  }

 private:
  TextBox box_;
  SceneTree tree_;
  Label* label_ = nullptr;
};

// A skit line, in the row the skit player builds for it.
void check_skit_line(Findings& out, const std::string& file, const std::string& path, const Value& line) {
  const std::string text = text_of(line, "text");
  if (text.empty()) return;
  SkitRow row = SkitRow::build(SkitLine{text_of(line, "speaker"), text});
  const int n = static_cast<int>(row.text->lines(row.text_width).size());
  if (n > MAX_SKIT_LINES) {
    out.warning(file, path, "the line takes " + std::to_string(n) + " lines where " + std::to_string(MAX_SKIT_LINES) +
                                " fit in its bubble");
  }
}

void check_list(Measure& m, Findings& out, const std::string& file, const std::string& path, const Value& list,
                const char* what) {
  if (!list.is_array()) return;
  for (size_t i = 0; i < list.size(); ++i) m.check(out, file, at(path, i), list[i], what);
}

}  // namespace

void check_text_fit(const LintContext& ctx, Findings& out) {
  devlog::Capture quiet;  // layout details are the layout test's business, not the content's
  static const bool prepared = [] {
    setup_default_font(package_root());
    register_ui_widgets();
    return true;
  }();
  (void)prepared;
  Measure description(DESCRIPTION), outcome(OUTCOME);

  for_each_entry(ctx.file("events.json"), "events", [&](const Value& def, const std::string& path) {
    const std::string title = text_of(def, "title");
    if (code_points(title) > MAX_TITLE_CHARS) {
      out.warning("events.json", at(path, "title"), "\"" + title + "\" is longer than " + std::to_string(MAX_TITLE_CHARS) +
                                                        " characters: it does not fit on its tag");
    }
    description.check(out, "events.json", at(path, "description"), member(def, "description"), "the description");
    check_list(outcome, out, "events.json", at(path, "success_texts"), member(def, "success_texts"), "the outcome");
    const Value& by_card = member(def, "success_texts_by_card");
    if (by_card.is_object()) {
      for (auto it = by_card.begin(); it != by_card.end(); ++it) {
        check_list(outcome, out, "events.json", at(at(path, "success_texts_by_card"), it.key()), it.value(), "the outcome");
      }
    }
    outcome.check(out, "events.json", at(path, "failure_text"), member(def, "failure_text"), "the failure text");
  });
  for (const char* file : {"ending_skits.json", "guide_texts.json"}) {
    const Value& skits = dict_of(ctx.file(file), "skits");
    for (auto it = skits.begin(); it != skits.end(); ++it) {
      if (!it.value().is_array()) continue;
      for (size_t i = 0; i < it.value().size(); ++i) {
        check_skit_line(out, file, at(at(at("skits", it.key()), i), "text"), it.value()[i]);
      }
    }
  }
}

}  // namespace cupid::lint
