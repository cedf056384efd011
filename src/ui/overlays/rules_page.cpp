/*
 * Builds the page by loading its layout and appending, for each section, a heading and then its
 * lines to the column, in the order handbook_rules() gives them.
 */
#include "ui/overlays/rules_page.h"

#include "core/handbook_rules.h"
#include "engine/label.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

namespace {

// A part of the page with its text set; a bare label when the part's layout is missing.
std::unique_ptr<Widget> text_part(const char* layout, const char* label_name, const std::string& text) {
  std::unique_ptr<Widget> part = OverlayBase::load_layout<Widget>(layout);
  if (!part) part = std::make_unique<Label>();
  // The layout's root may itself be the label; only otherwise is one looked up by name inside it.
  auto* label = dynamic_cast<Label*>(part.get());
  if (label == nullptr) label = part->find<Label>(label_name);
  if (label != nullptr) label->set_text(text);
  return part;
}

}  // namespace

std::unique_ptr<Widget> RulesPage::build(const Game& game) {
  std::unique_ptr<Widget> page = OverlayBase::load_layout<Widget>(LAYOUT);
  if (!page) return nullptr;
  Widget* column = page->find("RuleColumn");
  // Without the column the page is still returned, just with no rules added.
  if (column == nullptr) return page;
  for (const RuleSection& section : handbook_rules(game)) {
    column->add_child(text_part(HEADING_LAYOUT, "HeadingLabel", section.heading));
    for (const std::string& line : section.lines) column->add_child(text_part(LINE_LAYOUT, "RuleLine", line));
  }
  return page;
}

}  // namespace cupid
