/*
 * Swaps full screens inside one widget and tracks the latest as current. start() registers the
 * shell with its tree, sets up the desktop window and shows the first screen. From then on
 * show_screen() queues the old screen for removal, loads the new one, announces it and passes the
 * data on. The current screen is a raw pointer paired with a lifetime token, so one destroyed
 * elsewhere reads as none.
 */
#include "engine/screen_shell.h"

#include "engine/app.h"
#include "engine/layout_loader.h"
#include "engine/scene_tree.h"
#include "engine/screen.h"
#include "platform/dev_log.h"
#include "platform/text_format.h"

namespace cupid {

namespace {
constexpr const char* CANNOT_LOAD = "无法加载场景：%s";
// The smallest window the layouts are made to work in.
constexpr int MIN_WINDOW_WIDTH = 960;
constexpr int MIN_WINDOW_HEIGHT = 450;
}  // namespace

ScreenShell::ScreenShell() {
  set_name("Main");
  set_full_rect();
  set_mouse_filter(MouseFilter::ignore);
}

void ScreenShell::start(App* app, std::string_view first_screen) {
  // Registered before the first screen is built, so find() already works while that screen enters
  // the tree.
  if (tree()) tree()->add_to_group(LOOKUP_NAME, *this);
  if (app) {
    app->set_minimum_window_size(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    if (!App::is_mobile_or_web()) {
      app->set_fullscreen(fullscreen_at_start_);
      app->follow_window_size(true);
    }
  }
  show_screen(first_screen);
}

Widget* ScreenShell::current_screen() const { return current_alive_.expired() ? nullptr : current_; }

void ScreenShell::show_screen(std::string_view path, const Value& data) {
  if (Widget* old = current_screen()) {
    // What is on screen stays there until the new screen is painted; the change then only
    // composes.
    if (tree()) tree()->hold_picture(this);
    old->queue_free();
  }
  // Cleared before loading, so a failed load leaves no current screen instead of one already
  // queued for removal.
  current_ = nullptr;
  current_alive_.reset();
  LayoutLoader loader;
  std::unique_ptr<Widget> screen = loader.load(path);
  if (!screen) {
    devlog::error(fill(CANNOT_LOAD, {path}));
    return;
  }
  Widget& added = add_child(std::move(screen));
  current_ = &added;
  current_alive_ = added.lifetime();
  added.set_full_rect();
  screen_created.emit(added);
  if (auto* s = dynamic_cast<Screen*>(&added)) s->on_show(data);
}

ScreenShell* ScreenShell::find(SceneTree& tree) {
  return dynamic_cast<ScreenShell*>(tree.first_in_group(LOOKUP_NAME));
}

}  // namespace cupid
