/*
 * Starts the shell on a stage with a fixed seed and finds, or clears down to, the overlay that
 * takes input.
 */
#include "layout/layout_rig.h"

#include "platform/paths.h"
#include "ui/overlays/overlay_base.h"

namespace cupid::testing {

namespace {
constexpr std::uint64_t RUN_SEED = 20261230;
}  // namespace

LayoutRig::LayoutRig(int window_width, int window_height)
    : HeadlessStage(window_width, window_height, default_config_dir(), data.path(), RUN_SEED) {}

void LayoutRig::show_title() {
  shell.start(nullptr, ScreenShell::START);
  settle();
}

std::vector<OverlayBase*> LayoutRig::open_overlays() const { return OverlayBase::open_under(shell); }

const Widget* LayoutRig::input_root() const {
  const auto overlays = open_overlays();
  if (!overlays.empty()) return overlays.back();
  return shell.current_screen();
}

// Reads the list again each round, since closing one popup may bring up another. An empty name
// matches none, so it closes them all; null also comes back after twelve rounds.
OverlayBase* LayoutRig::dismiss_until(std::string_view class_name) {
  for (int guard = 0; guard < 12; ++guard) {
    const auto overlays = open_overlays();
    if (overlays.empty()) return nullptr;
    if (overlays.back()->class_name() == class_name) return overlays.back();
    overlays.back()->dismiss();
    settle(0.5);
  }
  return nullptr;
}

}  // namespace cupid::testing
