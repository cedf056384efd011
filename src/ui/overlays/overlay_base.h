#pragma once
// The common base of every modal panel: a full-screen widget over the current screen with a
// dimming layer `Dim` and one visible card `Card`. While it is up nothing beneath it takes
// presses. It is dismissed once, sends `closed` once, and goes at the end of that frame.
#include <memory>
#include <string_view>

#include "engine/widget.h"
#include "platform/signal.h"

namespace cupid {

class OverlayBase : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "OverlayBase";
  std::string_view class_name() const override { return CLASS_NAME; }

  OverlayBase();

  // Sent exactly once, when the overlay is dismissed.
  Signal<> closed;

  // From now on a press anywhere outside the card dismisses the overlay.
  void enable_click_outside_dismiss();
  // Sizes the card to what it needs and centres it in the overlay.
  void center_card();
  // From now on the card is centred at every layout (its text measured, the window resized).
  void keep_card_centered();
  // Closes the overlay (once); removal takes effect at the end of the frame.
  void dismiss();
  bool is_dismissed() const { return dismissed_; }

  // The layout's `Card`, looked up again when it was not found before.
  Widget* card();

  // Lays an overlay over a host widget (normally the current screen), stretched over it and
  // above everything else in it; returns the overlay, now owned by the host.
  template <typename T>
  static T* show_over(Widget& host, std::unique_ptr<T> overlay) {
    T* raw = overlay.get();
    host.add_child(std::move(overlay));
    raw->set_full_rect();
    return raw;
  }

  // Loads a layout whose root is of class T (registered), or nullptr when it cannot be built
  // (the loader reports why).
  template <typename T>
  static std::unique_ptr<T> load_layout(std::string_view path);

 protected:
  void on_ready() override;
  void on_pointer(PointerEvent& event) override;
  void layout_children() override;

 private:
  static std::unique_ptr<Widget> load_root(std::string_view path);

  Widget* card_ = nullptr;
  bool dismissed_ = false;
  bool outside_dismiss_ = false;
  bool keep_centered_ = false;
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
