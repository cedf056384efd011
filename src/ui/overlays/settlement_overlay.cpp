#include "ui/overlays/settlement_overlay.h"

#include <algorithm>
#include <cstdio>

#include "audio/sfx.h"
#include "engine/button.h"
#include "engine/easing.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"
#include "ui/overlays/log_item.h"

namespace cupid {
namespace {

constexpr const char* DAY_FORMAT = "第%d天";

// A bare number with its sign; zero counts as gained.
std::string signed_total(int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%+d", value);
  return buffer;
}

std::string day_text(int day) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, DAY_FORMAT, day);
  return buffer;
}

}  // namespace

std::unique_ptr<SettlementOverlay> SettlementOverlay::create(DailyReport report, ConfirmAction confirm) {
  std::unique_ptr<SettlementOverlay> overlay = load_layout<SettlementOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<SettlementOverlay>();  // still modal; see confirm()
  overlay->report_ = std::move(report);
  overlay->confirm_ = std::move(confirm);
  Sfx::splay("chime");
  overlay->fill();
  return overlay;
}

int SettlementOverlay::love_total() const {
  int sum = 0;
  for (const ReportRow& row : report_.rows) sum += row.love;
  return sum;
}

int SettlementOverlay::hate_total() const {
  int sum = 0;
  for (const ReportRow& row : report_.rows) sum += row.hate;
  return sum;
}

void SettlementOverlay::fill() {
  style_tab();
  if (auto* day = find<Label>("DayLabel")) day->set_text(day_text(report_.day));
  if (auto* love = find<Label>("LoveValueLabel")) love->set_text(signed_total(love_total()));
  if (auto* hate = find<Label>("HateValueLabel")) hate->set_text(signed_total(hate_total()));
  fill_rows();
  SettlementOverlay* self = this;
  if (auto* ok = find<Button>("ConfirmBtn")) {
    links_.push_back(ok->pressed.connect([self] { self->confirm(); }));
    // Enter confirms; Esc does not: the report is answered by its button alone.
    set_key_buttons({ok}, 0, nullptr);
  }
}

void SettlementOverlay::style_tab() {
  auto* tab = find<Button>("TabBtn");
  if (tab == nullptr) return;
  // A header that looks like the handbook's selected tab; pressing it does nothing.
  const BoxStyle box = LogItem::tab_stylebox();
  for (ButtonState state : {ButtonState::normal, ButtonState::hover, ButtonState::pressed}) {
    tab->set_style(state, box);
    tab->set_font_color(state, Color{1, 1, 1, 1});
  }
}

void SettlementOverlay::fill_rows() {
  Widget* list = find("List");
  if (list == nullptr) return;
  Widget* spacer = find("EndSpacer");
  std::unique_ptr<Widget> end = spacer != nullptr ? list->remove_child(*spacer) : nullptr;
  for (const ReportRow& row : report_.rows) {
    std::unique_ptr<LogItem> item = LogItem::make_row(row);
    if (row.kind == "exam") item->set_note(row.anomaly);
    item->set_opacity(0);
    item->set_pivot_centered();
    rows_.push_back(&list->add_child(std::move(item)));
  }
  if (auto* calm = find("CalmLabel")) calm->set_visible(report_.rows.empty());
  if (end) list->add_child(std::move(end));  // the blank space closes the list
}

void SettlementOverlay::on_ready() {
  OverlayBase::on_ready();
  if (entrance_started_ || !tree()) return;
  entrance_started_ = true;
  // From the frame the report is first seen in (the picture may wait for its paint).
  tree()->when_picture_shown(this, [this] { pop_rows(); });
}

void SettlementOverlay::pop_rows() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    Widget* row = rows_[i];
    auto pop = row->create_tween();
    pop->interval(ROW_STAGGER * static_cast<double>(i))
        .callback([row] {
          row->set_scale(ROW_START_SCALE);
          Sfx::splay("click");
        })
        .opacity(*row, 1, ROW_POP)
        .along()
        // The bounce stops at full size: a row shown larger, even by a hair, would be painted
        // again at a larger scale and once more when it settles.
        .property([row] { return row->scale(); }, [row](double s) { row->set_scale(std::min(s, 1.0)); }, 1, ROW_POP,
                  Ease::back_out);
  }
}

void SettlementOverlay::confirm() {
  if (is_dismissed()) return;
  dismiss();
  if (confirm_) confirm_(report_);
}

}  // namespace cupid
