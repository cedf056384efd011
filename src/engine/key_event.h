#pragma once
// One key press, handed to the topmost widgets first, as pointer presses are.
namespace cupid {

// The keys the game answers to; everything else arrives as `other`.
enum class Key { other, escape, enter, space, tab, left, right, up, down, page_up, page_down, f11 };

struct KeyEvent {
  Key key = Key::other;
  bool alt = false;
  bool shift = false;
  bool ctrl = false;
  // Sent again by the keyboard while the key is held.
  bool repeat = false;
  // Set by a handler that has dealt with the key; it then goes no further.
  bool accepted = false;

  // Enter or Space: the keys that stand for a tap or the default button.
  bool is_confirm() const { return !alt && !ctrl && (key == Key::enter || key == Key::space); }
  void accept() { accepted = true; }
};

}  // namespace cupid
