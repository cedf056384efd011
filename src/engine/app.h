#pragma once
// The program's window and frame loop. Without a window (tests, developer tools) it needs no
// display at all: step() drives the tree and the compositor renders into memory.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/canvas_fit.h"
#include "engine/compositor.h"
#include "engine/scene_tree.h"
#include "engine/window_fit.h"
#include "platform/signal.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

namespace cupid {

struct AppOptions {
  std::string title = "实习丘比特";
  // false: no window and no SDL video at all.
  bool window = true;
  // The window (or the offscreen frame) in pixels.
  int width = int(DESIGN_SIZE.x);
  int height = int(DESIGN_SIZE.y);
};

class App {
 public:
  explicit App(AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  SceneTree& tree() { return tree_; }
  Compositor& compositor() { return compositor_; }
  const CanvasFit& fit() const { return fit_; }
  bool has_window() const { return window_ != nullptr; }

  // Window rules the screen shell sets at start-up; a desktop smaller than the minimum
  // lowers it. Setting it places the window on the usable desktop.
  void set_minimum_window_size(int width, int height);
  void set_fullscreen(bool fullscreen);
  bool is_fullscreen() const { return fullscreen_; }
  // F11 and Alt+Enter do this anywhere, before the tree hears the key.
  void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
  // Sent whenever the window mode changed (the settings remember it).
  Signal<bool> fullscreen_changed;
  // The size and place the window has when it is not full-screen, in window points; asked
  // for while full-screen, they are taken when the window comes back. The window always
  // lands whole on the usable desktop, frame included: centred, or near the place asked
  // for (none: centred).
  void set_windowed_rect(int width, int height, std::optional<int> x = {}, std::optional<int> y = {});
  int windowed_width() const { return windowed_w_; }
  int windowed_height() const { return windowed_h_; }
  // Where the window's client area stood when last seen windowed; none before it was placed.
  std::optional<int> windowed_x() const { return windowed_x_; }
  std::optional<int> windowed_y() const { return windowed_y_; }
  // Whether the canvas follows the scaling rule on every size change (applied at once when
  // switched on); otherwise the design canvas is kept and scaled into the window whole.
  void follow_window_size(bool follow);
  // A new window size in pixels (from the window, or simulated by tests and tools).
  void window_resized(int width, int height);
  // Mobile and web platforms keep their own stretch settings.
  static bool is_mobile_or_web();

  // One frame: the tree's step, then composition and presentation when anything changed.
  void step(double dt);
  // The frame loop; sleeps in the event queue whenever the tree is at rest. In the browser
  // it hands the loop to the page and returns at once.
  void run();
  // Hands every waiting window event (pointer, touch, size, quit) to the tree; how many.
  int pump_events();
  void quit() { running_ = false; }
  bool is_running() const { return running_; }
  // Sent when the window's close button (or the system) asks the program to end; the loop
  // stops after the current event.
  Signal<> quit_requested;
  // When set, such a request goes here instead (to ask the player first) and the loop runs
  // on until quit() is called.
  std::function<void()> on_close_request;
  // Renders the current state (if it changed) and writes the frame as PNG.
  bool save_png(const std::string& path);
  // A point of the window, in pixels, on the canvas (bars give points outside it).
  Vec2 window_to_canvas(double pixel_x, double pixel_y) const;
  // The pointer's look, as the widget under it asks.
  CursorShape cursor_shape() const { return cursor_; }

  // What the last presentation showed, for tests: the frame's size, the renderer's output
  // and the area the frame was drawn over at that moment, whether the whole frame went up,
  // and the rectangles pushed to the window (the whole output when the renderer repaints it
  // all).
  struct Presented {
    int frame_w = 0, frame_h = 0;
    int output_w = 0, output_h = 0;
    int viewport_w = 0, viewport_h = 0;
    bool whole_frame = false;
    std::vector<Rect> pushed;
  };
  const Presented& last_presented() const { return presented_; }
  int presents() const { return presents_; }
  SDL_Window* sdl_window() const { return window_; }
  // Whether frames go straight into the window's surface, only the changed rectangles of
  // them (SDL's software renderer); otherwise whole frames go through the renderer.
  bool presents_rectangles() const { return software_; }

 private:
  // One frame of run(): the time since the last one, a step, and a short sleep when busy.
  void run_frame();
  // One call of the browser's loop: at rest and without input it does nothing more than
  // read the input.
  void browser_frame();
  void apply_fit(int width, int height);
  // Takes the renderer's output size as the window size (it may have changed without a
  // notice we saw, or before one arrived); true when it differed.
  bool follow_output_size();
  // The whole frame goes up again on the next presentations.
  void present_whole_frame();
  void handle(const SDL_Event& e);
  // Keys the window itself answers to (the window mode); true when taken.
  bool handle_window_key(const KeyEvent& key);
  // The window's size and place in points while it is not full-screen, kept for the way back.
  void remember_windowed_size();
  // Sizes and moves a window that is not full-screen to the wished rectangle, fitted to the
  // usable desktop of its display with the frame the window manager gives it.
  void place_window();
  // The frame the window manager draws around the window now (none where it tells nothing).
  FrameBorders frame_borders() const;
  void present(const std::vector<Rect>& damage);
  // The software renderer's way: the changed rectangles copied into the window's surface and
  // only they pushed to the screen. False when the window has no surface.
  bool present_to_surface(const std::vector<Rect>& damage);
  void update_cursor();

  SceneTree tree_;
  Compositor compositor_;
  CanvasFit fit_;
  int pixel_width_;
  int pixel_height_;
  // Keys down now: a press of one of them is the key held.
  std::set<int> held_keys_;  // SDL key codes
  bool follow_size_ = false;
  bool running_ = false;
  // When the last frame of run() began.
  unsigned long long last_frame_counter_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool software_ = false;
  // The frame seen as an SDL surface, and the window surface it last went to.
  SDL_Surface* frame_surface_ = nullptr;
  SDL_Surface* last_target_ = nullptr;
  SDL_Cursor* hand_cursor_ = nullptr;
  SDL_Cursor* arrow_cursor_ = nullptr;
  // Window pixels per SDL window point (2 on high-density screens).
  double pixel_ratio_ = 1;
  long long touch_finger_ = -1;
  // Whole-frame presentations still owed after a size change.
  int whole_presents_left_ = 0;
  int presents_ = 0;
  Presented presented_;
  CursorShape cursor_ = CursorShape::arrow;
  bool fullscreen_ = false;
  int windowed_w_ = 0;
  int windowed_h_ = 0;
  std::optional<int> windowed_x_;
  std::optional<int> windowed_y_;
  int min_w_ = 0;
  int min_h_ = 0;
  // The frame the window was last placed with: a frame that arrives later places it again.
  FrameBorders placed_frame_;
};

}  // namespace cupid
