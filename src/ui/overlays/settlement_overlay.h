#pragma once
// The end-of-day report: the day's love and hate totals over one row per thing that happened,
// the rows popping in one after another. Its only way out is the confirm button, which hands
// the report back unchanged to whoever opened it.
#include <functional>
#include <memory>
#include <vector>

#include "core/daily_report.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

class SettlementOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "SettlementOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/settlement_overlay.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  // Entrance of row i: it appears ROW_STAGGER * i seconds after the report is shown, growing
  // from ROW_START_SCALE to full size over ROW_POP seconds.
  static constexpr double ROW_STAGGER = 0.16;
  static constexpr double ROW_POP = 0.22;
  static constexpr double ROW_START_SCALE = 0.96;

  // Runs after the report has closed, with the report it was created from (the game screen
  // then starts the next day or plays the ending).
  using ConfirmAction = std::function<void(const DailyReport&)>;

  // The filled report; plays "chime".
  static std::unique_ptr<SettlementOverlay> create(DailyReport report, ConfirmAction confirm);

  const DailyReport& report() const { return report_; }
  // The totals the header shows: the sums over the rows (not the clamped change of the scores).
  int love_total() const;
  int hate_total() const;
  // Confirms: closes the report, then runs the confirm action (once).
  void confirm();

 protected:
  // Starts the rows' staggered entrance.
  void on_ready() override;

 private:
  void fill();
  void style_tab();
  void fill_rows();
  void pop_rows();

  DailyReport report_;
  ConfirmAction confirm_;
  std::vector<Widget*> rows_;
  bool entrance_started_ = false;
  std::vector<Connection> links_;
};

}  // namespace cupid
