#pragma once
// Changes what a modal layer shows without a frame that paints it all at once: what comes is
// laid out and painted while still transparent, what goes stays on screen until then, and
// nothing beneath takes input meanwhile; then both change in one frame. One handover at a time
// per layer: what is asked while one waits joins it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/paint_wait.h"
#include "engine/widget.h"

namespace cupid {

class OverlayBase;

class OverlayHandover : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "OverlayHandover";
  std::string_view class_name() const override { return CLASS_NAME; }

  // The handover waiting in the layer, or nullptr.
  static OverlayHandover* pending(const Widget& layer);
  // The one waiting in the layer, started (on top of the layer) if there is none.
  static OverlayHandover& in(Widget& layer);

  // Stays on screen, dismissed, until the swap, then goes.
  void take_out(OverlayBase& overlay);
  // Transparent until the swap, then back at the opacity it had. An overlay dismissed before
  // the swap goes instead, never shown.
  void bring_in(Widget& widget);
  // Runs at the swap, after what goes has gone and what comes is shown.
  void at_swap(std::function<void()> fn);
  // Swaps now, painted or not (something else must show at once).
  void finish();
  bool finished() const { return finished_; }

 protected:
  void on_ready() override;
  void process(double dt) override;
  void on_pointer(PointerEvent& event) override;
  void on_key(KeyEvent& event) override;

 private:
  struct Incoming {
    Widget* widget;
    std::weak_ptr<void> alive;
    double opacity;
  };
  struct Outgoing {
    OverlayBase* overlay;
    std::weak_ptr<void> alive;
  };
  void keep_on_top();

  std::vector<Incoming> incoming_;
  std::vector<Outgoing> outgoing_;
  std::vector<std::function<void()>> at_swap_;
  PaintWait wait_;
  bool finished_ = false;
};

}  // namespace cupid
