/*
 * Keeps an ordered list of buttons and an index into it that keys move. handle() turns a key into
 * move() or a press, and chosen() prefers the moved index over the default. Buttons are not owned:
 * each entry pairs a pointer with a weak lifetime token, checked before the pointer is used.
 */
#include "engine/key_choices.h"

#include "engine/base_button.h"

namespace cupid {

KeyChoices::~KeyChoices() { highlight(-1); }

void KeyChoices::set(std::vector<BaseButton*> buttons, int chosen) {
  // Must run before the entries go, or the old button would keep its key focus.
  highlight(-1);
  entries_.clear();
  for (BaseButton* b : buttons) {
    if (b != nullptr) entries_.push_back({b, b->lifetime()});
  }
  default_ = chosen >= 0 && chosen < int(entries_.size()) ? chosen : -1;
  moved_ = -1;
}

bool KeyChoices::usable(int index) const {
  if (index < 0 || index >= int(entries_.size())) return false;
  const Entry& e = entries_[size_t(index)];
  return !e.alive.expired() && !e.button->disabled() && e.button->is_visible_in_tree();
}

BaseButton* KeyChoices::chosen() const {
  const int index = moved_ >= 0 ? moved_ : default_;
  // A moved choice that has become unusable yields nullptr; it does not fall back to the default.
  return usable(index) ? entries_[size_t(index)].button : nullptr;
}

void KeyChoices::clear() {
  highlight(-1);
  moved_ = -1;
}

// No entry matches -1, so passing it removes the focus from all living buttons.
void KeyChoices::highlight(int index) {
  for (int i = 0; i < int(entries_.size()); ++i) {
    const Entry& e = entries_[size_t(i)];
    if (!e.alive.expired()) e.button->set_key_focus(i == index);
  }
}

void KeyChoices::move(int direction) {
  const int n = int(entries_.size());
  if (n == 0) return;
  int from = moved_ >= 0 ? moved_ : default_;
  // The first move from no choice lands on the first (or, backwards, the last) button.
  if (from < 0) from = direction > 0 ? -1 : n;
  for (int step = 1; step <= n; ++step) {
    // Adding n before the second remainder keeps the index positive: with n = 3, stepping back
    // from 0 gives -1, then 2. The last step returns to the start, and if no button is usable the
    // choice stays.
    const int i = ((from + direction * step) % n + n) % n;
    if (usable(i)) {
      moved_ = i;
      highlight(i);
      return;
    }
  }
}

bool KeyChoices::handle(const KeyEvent& e) {
  if (entries_.empty() || e.alt || e.ctrl) return false;
  switch (e.key) {
    case Key::tab:
      move(e.shift ? -1 : 1);
      return true;
    case Key::right:
    case Key::down:
      move(1);
      return true;
    case Key::left:
    case Key::up:
      move(-1);
      return true;
    case Key::enter:
    case Key::space: {
      BaseButton* b = chosen();
      if (b == nullptr) return false;
      // A held key presses once. The press may close the panel: nothing here is used after.
      if (!e.repeat) b->press();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace cupid
