#pragma once
// The buttons of one panel that the keyboard can choose among: Tab, Shift+Tab and the arrow
// keys move the choice (drawn as hovered), Enter and Space press the chosen button.
#include <memory>
#include <vector>

#include "engine/key_event.h"

namespace cupid {

class BaseButton;

class KeyChoices {
 public:
  KeyChoices() = default;
  ~KeyChoices();
  KeyChoices(const KeyChoices&) = delete;
  KeyChoices& operator=(const KeyChoices&) = delete;

  // The buttons in the order the keys step through them; `chosen` is the one Enter presses
  // before any move (-1: none, so Enter does nothing until the player chooses).
  void set(std::vector<BaseButton*> buttons, int chosen = -1);
  // Moves or presses; true when the key was one of this panel's.
  bool handle(const KeyEvent& event);
  // The button Enter would press now, or nullptr.
  BaseButton* chosen() const;
  // Forgets the choice (the pointer took over); the default stays.
  void clear();

 private:
  struct Entry {
    BaseButton* button;
    std::weak_ptr<void> alive;
  };
  bool usable(int index) const;
  void move(int direction);
  void highlight(int index);

  std::vector<Entry> entries_;
  int default_ = -1;
  // The choice the player moved to; -1 before the first move.
  int moved_ = -1;
};

}  // namespace cupid
