#include "ui/toast_queue.h"

#include <algorithm>
#include <cmath>

#include "engine/label.h"
#include "engine/tween.h"

namespace cupid {

void ToastQueue::attach(Label* label, Widget* panel) {
  label_ = label;
  panel_ = panel;
  if (panel_) panel_->hide();
}

void ToastQueue::push(std::string text, double hold) {
  queue_.push_back({std::move(text), hold});
  pump();
}

void ToastQueue::hold() {
  if (held_) return;
  held_ = true;
  if (!busy_) return;
  if (run_) run_->kill();
  run_.reset();
  queue_.push_front(std::move(running_));
  busy_ = false;
  current_.clear();
  if (panel_) panel_->hide();
}

void ToastQueue::clear() {
  if (run_) run_->kill();
  run_.reset();
  queue_.clear();
  busy_ = false;
  current_.clear();
  if (panel_) panel_->hide();
}

void ToastQueue::release() {
  if (!held_) return;
  held_ = false;
  pump();
}

void ToastQueue::show_text(const std::string& text) {
  label_->set_text(text);
  // A wrapping label takes any width it is given: ask for the text's own width, up to the
  // reading width, and let the lines break beyond it.
  const double natural = std::ceil(label_->measure(-1).x);
  label_->set_custom_minimum_size({std::min(natural, MAX_TEXT_WIDTH), 0});
}

void ToastQueue::pump() {
  if (busy_ || held_ || queue_.empty() || !label_) return;
  busy_ = true;
  Entry entry = std::move(queue_.front());
  queue_.pop_front();
  current_ = entry.text;
  running_ = entry;
  show_text(entry.text);
  // The whole panel fades, so its backdrop never shows without its text.
  Widget& fading = panel_ ? *panel_ : static_cast<Widget&>(*label_);
  fading.set_opacity(0);
  if (panel_) panel_->show();
  run_ = label_->create_tween();
  run_->opacity(fading, 1, FADE_IN).chain().interval(entry.hold).chain().opacity(fading, 0, FADE_OUT).chain().callback([this] {
    busy_ = false;
    current_.clear();
    if (panel_) panel_->hide();
    pump();
  });
}

}  // namespace cupid
