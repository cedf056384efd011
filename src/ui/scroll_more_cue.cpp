/*
 * Ties a scroll container to a button: view changes show or hide the button, and a press moves the
 * page, which is how the two stay in step.
 */
#include "ui/scroll_more_cue.h"

#include "engine/base_button.h"
#include "engine/scroll_container.h"

namespace cupid {

namespace {
// Less than this left below is the end: rounding, not a line of text.
constexpr double END_SLACK = 2;
}  // namespace

void ScrollMoreCue::bind(ScrollContainer* page, BaseButton* cue) {
  // Old links go first, so a former page or cue no longer drives this one.
  links_.clear();
  page_ = page;
  cue_ = cue;
  if (page_ != nullptr) links_.push_back(page_->view_changed.connect([this] { update(); }));
  if (cue_ != nullptr) links_.push_back(cue_->pressed.connect([this] { step_pages(1); }));
  update();
}

bool ScrollMoreCue::more_below() const {
  return page_ != nullptr && page_->max_scroll().y - page_->scroll().y > END_SLACK;
}

void ScrollMoreCue::step_rows(double rows) {
  if (page_ != nullptr) scroll_by(rows * page_->wheel_step().y);
}

void ScrollMoreCue::step_pages(double pages) {
  // In a view 500 high, one page moves 400 and keeps 100 in sight.
  if (page_ != nullptr) scroll_by(pages * page_->size().y * PAGE_SHARE);
}

void ScrollMoreCue::to_end() {
  if (page_ != nullptr) page_->set_scroll_vertical(page_->max_scroll().y);
}

void ScrollMoreCue::scroll_by(double by) { page_->set_scroll_vertical(page_->scroll().y + by); }

void ScrollMoreCue::update() {
  if (cue_ != nullptr) cue_->set_visible(more_below());
}

}  // namespace cupid
