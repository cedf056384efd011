#pragma once
// One window size with the real app, shell, screens and a seeded run of the packaged content:
// the states of the layout test are built on it.
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "ui/headless_stage.h"

namespace cupid {
class OverlayBase;
}  // namespace cupid

namespace cupid::testing {

// The scratch directory comes first, so that it is there before the stage writes into it.
struct RigData {
  TempDir data;
};

struct LayoutRig : RigData, HeadlessStage {
  LayoutRig(int window_width, int window_height);

  // The start screen, as the program shows it first.
  void show_title();
  // Every overlay still up under the shell, in paint order (topmost last).
  std::vector<OverlayBase*> open_overlays() const;
  // What the player can press now: the topmost overlay, else the screen.
  const Widget* input_root() const;
  // Closes popups until one of the named class is on top (or none is left).
  OverlayBase* dismiss_until(std::string_view class_name);
};

}  // namespace cupid::testing
