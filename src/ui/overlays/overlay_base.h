#pragma once
// The common base of every modal panel: a full-screen widget over the current screen with a
// dimming layer `Dim` and one visible card `Card`. While it is up nothing beneath it takes
// presses. It is dismissed once, sends `closed` once, and goes at the end of that frame.
#include <memory>
#include <vector>
#include <string_view>

#include "engine/key_choices.h"
#include "engine/widget.h"
#include "platform/signal.h"

namespace cupid {

class BaseButton;
class ScrollContainer;

class OverlayBase : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "OverlayBase";
  // Room kept free around the card on every canvas, so the whole card and its shadow show.
  static constexpr double CARD_MARGIN = 24;
  std::string_view class_name() const override { return CLASS_NAME; }

  OverlayBase();

  // Sent exactly once, when the overlay is dismissed.
  Signal<> closed;

  // From now on a press anywhere outside the card dismisses the overlay.
  void enable_click_outside_dismiss();
  // Sizes the card to what it needs (at most the canvas less the margin) and centres it.
  void center_card();
  // From now on the card is centred at every layout (its text measured, the window resized).
  void keep_card_centered();
  // Closes the overlay (once); removal takes effect at the end of the frame.
  void dismiss();
  bool is_dismissed() const { return dismissed_; }

  // The keyboard's way through the overlay: Tab and the arrows step through `choices`, Enter
  // and Space press the chosen one (at first the one at `default_choice`; -1: none until the
  // player chooses), Esc presses `escape`. Without an escape button Esc closes only an
  // overlay that closes on an outside press; one that must be answered ignores it.
  void set_key_buttons(std::vector<BaseButton*> choices, int default_choice, BaseButton* escape);
  // The button Enter would press now, or nullptr.
  BaseButton* key_choice() const { return keys_.chosen(); }

  // The layout's `Card`, looked up again when it was not found before.
  Widget* card();
  // What the player sees as the card: the overlay's child that is or holds `Card`. It keeps
  // its layout place and size while they fit; on a smaller canvas it shrinks to the room
  // inside the margin, and its content scrolls.
  Widget* card_panel();

  // Lays an overlay over a host widget (normally the current screen), stretched over it and
  // above everything else in it; returns the overlay, now owned by the host.
  template <typename T>
  static T* show_over(Widget& host, std::unique_ptr<T> overlay) {
    T* raw = overlay.get();
    host.add_child(std::move(overlay));
    raw->set_full_rect();
    return raw;
  }

  // Every overlay still up anywhere under host, in drawing order (the topmost last).
  static std::vector<OverlayBase*> open_under(const Widget& host);

  // Loads a layout whose root is of class T (registered), or nullptr when it cannot be built
  // (the loader reports why).
  template <typename T>
  static std::unique_ptr<T> load_layout(std::string_view path);

 protected:
  // Lets a scrolling area grow with its content, up to the height the card can still take on
  // this canvas; what is taller scrolls. For cards sized by their text (the dialogs).
  void fit_scroll_to_content(ScrollContainer& scroll);
  // The room a card may take: the overlay less the margin on every side.
  Rect card_room() const;

  void on_ready() override;
  void on_pointer(PointerEvent& event) override;
  // Every key stops here: nothing beneath a modal overlay hears the keyboard either.
  void on_key(KeyEvent& event) override;
  void layout_children() override;

 private:
  static std::unique_ptr<Widget> load_root(std::string_view path);

  Widget* card_ = nullptr;
  bool card_looked_up_ = false;
  Widget* card_panel_ = nullptr;
  bool dismissed_ = false;
  bool outside_dismiss_ = false;
  bool keep_centered_ = false;
  KeyChoices keys_;
  BaseButton* escape_ = nullptr;
  std::weak_ptr<void> escape_alive_;
};

template <typename T>
std::unique_ptr<T> OverlayBase::load_layout(std::string_view path) {
  std::unique_ptr<Widget> root = load_root(path);
  if (auto* typed = dynamic_cast<T*>(root.get())) {
    root.release();
    return std::unique_ptr<T>(typed);
  }
  return nullptr;
}

}  // namespace cupid
