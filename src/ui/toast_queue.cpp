#include "ui/toast_queue.h"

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

void ToastQueue::pump() {
  if (busy_ || queue_.empty() || !label_) return;
  busy_ = true;
  Entry entry = std::move(queue_.front());
  queue_.pop_front();
  current_ = entry.text;
  label_->set_text(entry.text);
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
