#include "engine/app.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/dev_log.h"

namespace cupid {

namespace {
// The longest frame step; a stall (a dragged window) must not fast-forward animations.
constexpr double MAX_FRAME_STEP = 0.1;
constexpr Uint32 BUSY_FRAME_MS = 16;
// After a size change the whole frame is presented this many times: some drivers (Mesa's
// software GL under X11) draw the first swap after a resize into the old-size back buffer,
// and a frame at rest would otherwise stay shifted and cut until something moves.
constexpr int WHOLE_PRESENTS_AFTER_RESIZE = 2;
}  // namespace

App::App(AppOptions options)
    : tree_(DESIGN_SIZE),
      pixel_width_(options.width),
      pixel_height_(options.height),
      windowed_w_(options.width),
      windowed_h_(options.height) {
  if (options.window) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      devlog::error(std::string("SDL video: ") + SDL_GetError());
    } else {
      SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
      window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      // The software renderer draws into the window's surface, and so do we, one changed
      // rectangle at a time; SDL would otherwise keep that surface in a GPU texture and copy
      // it to the screen whole at every update.
      const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      if (driver && SDL_strcasecmp(driver, "software") == 0 && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      }
      if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
      if (!renderer_ && window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
      if (renderer_) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        SDL_GetRendererOutputSize(renderer_, &pixel_width_, &pixel_height_);
        int points_w = 0, points_h = 0;
        SDL_GetWindowSize(window_, &points_w, &points_h);
        pixel_ratio_ = points_w > 0 ? double(pixel_width_) / points_w : 1.0;
      }
    }
  }
  apply_fit(pixel_width_, pixel_height_);
}

App::~App() {
  if (hand_cursor_) SDL_FreeCursor(hand_cursor_);
  if (arrow_cursor_) SDL_FreeCursor(arrow_cursor_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (frame_surface_) SDL_FreeSurface(frame_surface_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  }
}

bool App::is_mobile_or_web() {
  // Asked every frame; the platform never changes.
  static const bool answer = [] {
    const std::string platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS" || platform == "Emscripten";
  }();
  return answer;
}

void App::set_minimum_window_size(int width, int height) {
  min_w_ = width;
  min_h_ = height;
  if (!window_) return;
  SDL_SetWindowMinimumSize(window_, width, height);
  place_window();
}

FrameBorders App::frame_borders() const {
  FrameBorders b;
  if (!window_ || SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
  return b;
}

void App::place_window() {
  if (!window_ || fullscreen_ || is_mobile_or_web()) return;
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) return;
  // The display the wished place lies on (a saved place on a screen no longer there gives
  // the window's own display).
  int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (windowed_x_ && windowed_y_) {
    const SDL_Point corner{*windowed_x_, *windowed_y_};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds{};
      if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) display = i;
    }
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  placed_frame_ = frame_borders();
  const WindowPlacement placed =
      fit_window({usable.x, usable.y, usable.w, usable.h}, placed_frame_,
                 {.w = windowed_w_, .h = windowed_h_, .x = windowed_x_, .y = windowed_y_, .min_w = min_w_, .min_h = min_h_});
  if (min_w_ > 0 && min_h_ > 0) SDL_SetWindowMinimumSize(window_, placed.min_w, placed.min_h);
  windowed_w_ = placed.client.w;
  windowed_h_ = placed.client.h;
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowPosition(window_, &x, &y);
  if (w != placed.client.w || h != placed.client.h) SDL_SetWindowSize(window_, placed.client.w, placed.client.h);
  if (x != placed.client.x || y != placed.client.y) SDL_SetWindowPosition(window_, placed.client.x, placed.client.y);
}

void App::set_fullscreen(bool fullscreen) {
  if (!window_) return;
  if (fullscreen == fullscreen_) return;
  if (fullscreen) remember_windowed_size();
  fullscreen_ = fullscreen;
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A window comes back where it was, never larger than the desktop it is on.
  if (!fullscreen) place_window();
  // On X11 the switch completes later; the size read now is a first guess, and the window's
  // own notices (and every frame's check) follow the real size when it arrives.
  follow_output_size();
  present_whole_frame();
  fullscreen_changed.emit(fullscreen_);
}

void App::set_windowed_rect(int width, int height, std::optional<int> x, std::optional<int> y) {
  if (width <= 0 || height <= 0) return;
  windowed_w_ = width;
  windowed_h_ = height;
  windowed_x_ = x && y ? x : std::nullopt;
  windowed_y_ = x && y ? y : std::nullopt;
  place_window();
}

void App::remember_windowed_size() {
  if (!window_ || fullscreen_) return;
  // The window manager may report the full-screen flag late; a maximised or full-screen
  // window's size is not the one to come back to.
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) return;
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowPosition(window_, &x, &y);
  if (w > 0 && h > 0) {
    windowed_w_ = w;
    windowed_h_ = h;
    windowed_x_ = x;
    windowed_y_ = y;
  }
}

bool App::handle_window_key(const KeyEvent& key) {
  const bool toggle = key.key == Key::f11 || (key.key == Key::enter && key.alt);
  if (!toggle) return false;
  if (!key.repeat) toggle_fullscreen();
  return true;
}

bool App::follow_output_size() {
  if (!renderer_) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(window_, &points_w, &points_h);
  if (points_w > 0) pixel_ratio_ = double(w) / points_w;
  if (w == pixel_width_ && h == pixel_height_) return false;
  window_resized(w, h);
  return true;
}

void App::present_whole_frame() {
  whole_presents_left_ = WHOLE_PRESENTS_AFTER_RESIZE;
  compositor_.invalidate_frame();
  tree_.mark_visual_dirty();
}

void App::follow_window_size(bool follow) {
  follow_size_ = follow;
  apply_fit(pixel_width_, pixel_height_);
}

void App::window_resized(int width, int height) {
  if (height <= 0 || width <= 0) return;  // minimised: nothing changes
  pixel_width_ = width;
  pixel_height_ = height;
  apply_fit(width, height);
  present_whole_frame();
}

void App::apply_fit(int width, int height) {
  auto fit = fit_canvas(width, height);
  if (!fit) return;
  if (!follow_size_) {
    // Without the rule the design canvas is kept and scaled into the window whole.
    fit->canvas = DESIGN_SIZE;
    fit->scale = std::min(width / DESIGN_SIZE.x, height / DESIGN_SIZE.y);
    fit->offset = {(width - DESIGN_SIZE.x * fit->scale) / 2, (height - DESIGN_SIZE.y * fit->scale) / 2};
  }
  fit_ = *fit;
  tree_.set_canvas_size(fit_.canvas);
  tree_.set_pixel_scale(fit_.scale);
  compositor_.set_frame(width, height, fit_.scale, fit_.offset);
  tree_.mark_visual_dirty();
}

Vec2 App::window_to_canvas(double pixel_x, double pixel_y) const {
  return {(pixel_x - fit_.offset.x) / fit_.scale, (pixel_y - fit_.offset.y) / fit_.scale};
}

void App::handle(const SDL_Event& e) {
  PointerEvent p;
  switch (e.type) {
    case SDL_QUIT:
      if (on_close_request) {
        on_close_request();
        return;
      }
      running_ = false;
      quit_requested.emit();
      return;
    case SDL_KEYDOWN: {
      KeyEvent key;
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE: key.key = Key::escape; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key.key = Key::enter; break;
        case SDLK_SPACE: key.key = Key::space; break;
        case SDLK_TAB: key.key = Key::tab; break;
        case SDLK_LEFT: key.key = Key::left; break;
        case SDLK_RIGHT: key.key = Key::right; break;
        case SDLK_UP: key.key = Key::up; break;
        case SDLK_DOWN: key.key = Key::down; break;
        case SDLK_PAGEUP: key.key = Key::page_up; break;
        case SDLK_PAGEDOWN: key.key = Key::page_down; break;
        case SDLK_F11: key.key = Key::f11; break;
        default: return;
      }
      const Uint16 mod = e.key.keysym.mod;
      key.alt = (mod & KMOD_ALT) != 0;
      key.shift = (mod & KMOD_SHIFT) != 0;
      key.ctrl = (mod & KMOD_CTRL) != 0;
      // A second press with no release between is the key held, flagged or not (not every
      // platform marks its repeats).
      const bool already_held = !held_keys_.insert(e.key.keysym.sym).second;
      key.repeat = e.key.repeat != 0 || already_held;
      if (!handle_window_key(key)) tree_.dispatch_key(key);
      return;
    }
    case SDL_KEYUP:
      held_keys_.erase(e.key.keysym.sym);
      return;
    case SDL_WINDOWEVENT:
      // Keys let go in another window never come back up here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) held_keys_.clear();
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        tree_.pointer_left();
        update_cursor();
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        // The size comes from the renderer, not the notice: notices can arrive late, twice
        // or out of order, and one with an unchanged size may still follow a new surface.
        follow_output_size();
        present_whole_frame();
        if (!fullscreen_) remember_windowed_size();
        // A browser leaves full screen by itself (Esc); the window mode follows.
        if (is_mobile_or_web()) {
          const bool now_fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
          if (now_fullscreen != fullscreen_) {
            fullscreen_ = now_fullscreen;
            fullscreen_changed.emit(fullscreen_);
          }
        }
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        compositor_.invalidate_frame();
        tree_.mark_visual_dirty();
        // The window manager tells its frame once the window is up: fitted without it, the
        // title bar could push the window's bottom off the screen.
        if (!fullscreen_ && frame_borders() != placed_frame_) place_window();
      } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
        // Moves before the frame is known are the window manager's answer to our placement
        // (shifted by a frame it had not told yet), not the player's.
        if (!fullscreen_ && frame_borders() == placed_frame_) remember_windowed_size();
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as finger events
      p.kind = e.type == SDL_MOUSEBUTTONDOWN ? PointerKind::press : PointerKind::release;
      p.button = e.button.button;
      p.position = window_to_canvas(e.button.x * pixel_ratio_, e.button.y * pixel_ratio_);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      p.kind = PointerKind::motion;
      p.position = window_to_canvas(e.motion.x * pixel_ratio_, e.motion.y * pixel_ratio_);
      break;
    case SDL_MOUSEWHEEL: {
      p.kind = PointerKind::wheel;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      p.position = window_to_canvas(x * pixel_ratio_, y * pixel_ratio_);
      Vec2 turn{double(e.wheel.preciseX), double(e.wheel.preciseY)};
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turn = {-turn.x, -turn.y};
      // Shift turns the ordinary wheel sideways, as desktop programs do; down goes right.
      if ((SDL_GetModState() & KMOD_SHIFT) != 0 && turn.x == 0) turn = {-turn.y, 0};
      p.wheel = turn;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Only the first finger is a pointer; a second one does nothing.
      if (e.type == SDL_FINGERDOWN && touch_finger_ < 0) touch_finger_ = e.tfinger.fingerId;
      if (e.tfinger.fingerId != touch_finger_) return;
      p.kind = e.type == SDL_FINGERDOWN ? PointerKind::press : e.type == SDL_FINGERUP ? PointerKind::release : PointerKind::motion;
      p.button = p.kind == PointerKind::motion ? BUTTON_NONE : BUTTON_LEFT;
      p.touch = true;
      p.position = window_to_canvas(e.tfinger.x * pixel_width_, e.tfinger.y * pixel_height_);
      if (e.type == SDL_FINGERUP) touch_finger_ = -1;
      break;
    }
    default:
      return;
  }
  tree_.dispatch(p);
  update_cursor();
}

void App::update_cursor() {
  const Widget* over = tree_.hovered();
  const CursorShape shape = over ? over->cursor_shape() : CursorShape::arrow;
  if (shape == cursor_) return;
  cursor_ = shape;
  if (!window_) return;
  SDL_Cursor*& cursor = shape == CursorShape::pointing_hand ? hand_cursor_ : arrow_cursor_;
  if (!cursor) {
    cursor = SDL_CreateSystemCursor(shape == CursorShape::pointing_hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
  }
  if (cursor) SDL_SetCursor(cursor);
}

bool App::present_to_surface(const std::vector<Rect>& damage) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return false;
  cairo_surface_t* frame = compositor_.frame();
  const int fw = compositor_.width(), fh = compositor_.height();
  unsigned char* data = cairo_image_surface_get_data(frame);
  if (!frame_surface_ || frame_surface_->pixels != data || frame_surface_->w != fw || frame_surface_->h != fh) {
    if (frame_surface_) SDL_FreeSurface(frame_surface_);
    // The frame is opaque everywhere, so its premultiplied pixels are plain ARGB.
    frame_surface_ = SDL_CreateRGBSurfaceWithFormatFrom(data, fw, fh, 32, cairo_image_surface_get_stride(frame),
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!frame_surface_) return false;
    SDL_SetSurfaceBlendMode(frame_surface_, SDL_BLENDMODE_NONE);
  }
  // A surface we have not drawn into yet (the window's first, or a new one after a size
  // change) holds nothing of the frame: it gets all of it.
  bool whole = target != last_target_;
  for (const Rect& d : damage) whole = whole || (d.x <= 0 && d.y <= 0 && d.right() >= fw && d.bottom() >= fh);
  std::vector<SDL_Rect> rects;
  if (target->w != fw || target->h != fh) {
    // The window changed size after this frame was composed: shown stretched until the next.
    SDL_BlitScaled(frame_surface_, nullptr, target, nullptr);
    rects.push_back({0, 0, target->w, target->h});
    whole = true;
  } else {
    if (whole) {
      rects.push_back({0, 0, fw, fh});
    } else {
      for (const Rect& d : damage) rects.push_back({int(d.x), int(d.y), int(d.w), int(d.h)});
    }
    // Window surfaces are nearly always 32-bit RGB in the frame's order: rows are copied as
    // they are (the unused byte gets the frame's opaque alpha). Any other format is converted.
    const Uint32 format = target->format->format;
    if ((format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) && SDL_LockSurface(target) == 0) {
      const int stride = cairo_image_surface_get_stride(frame);
      for (const SDL_Rect& r : rects) {
        for (int y = r.y; y < r.y + r.h; ++y) {
          std::memcpy(static_cast<unsigned char*>(target->pixels) + y * target->pitch + r.x * 4,
                      data + y * stride + r.x * 4, size_t(r.w) * 4);
        }
      }
      SDL_UnlockSurface(target);
    } else {
      for (const SDL_Rect& r : rects) {
        SDL_Rect from = r, at = r;
        SDL_BlitSurface(frame_surface_, &from, target, &at);
      }
    }
  }
  last_target_ = target;
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
  ++presents_;
  presented_ = {fw, fh, target->w, target->h, target->w, target->h, whole, {}};
  for (const SDL_Rect& r : rects) presented_.pushed.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
  return true;
}

void App::present(const std::vector<Rect>& damage) {
  if (!renderer_ || damage.empty()) return;
  if (software_ && present_to_surface(damage)) return;
  if (!texture_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, compositor_.width(),
                                 compositor_.height());
  } else {
    int w = 0, h = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
    if (w != compositor_.width() || h != compositor_.height()) {
      SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   compositor_.width(), compositor_.height());
    }
  }
  if (!texture_) return;
  cairo_surface_t* frame = compositor_.frame();
  const unsigned char* data = cairo_image_surface_get_data(frame);
  const int stride = cairo_image_surface_get_stride(frame);
  bool whole = false;
  for (const Rect& d : damage) {
    const SDL_Rect r{int(d.x), int(d.y), int(d.w), int(d.h)};
    SDL_UpdateTexture(texture_, &r, data + r.y * stride + r.x * 4, stride);
    whole = whole || (r.x == 0 && r.y == 0 && r.w == compositor_.width() && r.h == compositor_.height());
  }
  // The frame covers the renderer's output as it is now: a viewport the renderer kept from
  // an older size (it only updates it on some notices) would stretch or cut the picture.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  if (viewport.x != 0 || viewport.y != 0 || viewport.w != out_w || viewport.h != out_h) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderGetViewport(renderer_, &viewport);
  }
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++presents_;
  // The renderer redraws and swaps the whole output: a swapped-in back buffer holds nothing
  // we can rely on.
  presented_ = {compositor_.width(), compositor_.height(), out_w, out_h, viewport.w, viewport.h, whole,
                {Rect{0, 0, double(out_w), double(out_h)}}};
}

void App::step(double dt) {
  // The picture and the hit tests use one fit: the one of the output this frame goes to.
  follow_output_size();
  tree_.step(dt);
  if (!renderer_) return;
  const std::vector<Rect>& damage = compositor_.render(tree_);
  const bool presented = !damage.empty();
  present(damage);
  if (presented && whole_presents_left_ > 0 && --whole_presents_left_ > 0) {
    compositor_.invalidate_frame();
    tree_.mark_visual_dirty();
  }
}

void App::run() {
  // Without a window there are no events to wait for: nothing would ever end the loop.
  if (!window_) return;
  running_ = true;
  last_frame_counter_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The page calls a frame at every display refresh; main's objects stay alive meanwhile.
  emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->browser_frame(); }, this, 0, 1);
#else
  while (running_) {
    const double rest = tree_.needs_composition() ? 0 : tree_.seconds_of_rest();
    if (std::isinf(rest)) {
      // At rest: sleep until something happens.
      SDL_Event e;
      if (SDL_WaitEvent(&e)) handle(e);
      last_frame_counter_ = SDL_GetPerformanceCounter();
    } else if (rest * 1000 > BUSY_FRAME_MS) {
      // Only timers run: sleep until the first fires, or input comes.
      SDL_Event e;
      const bool got = SDL_WaitEventTimeout(&e, int(std::ceil(rest * 1000))) != 0;
      const Uint64 now = SDL_GetPerformanceCounter();
      // The timers count the whole sleep, before any input starts something that moves.
      step(double(now - last_frame_counter_) / double(SDL_GetPerformanceFrequency()));
      last_frame_counter_ = now;
      if (got) handle(e);
    }
    pump_events();
    run_frame();
  }
#endif
}

void App::run_frame() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt =
      std::min(MAX_FRAME_STEP, double(now - last_frame_counter_) / double(SDL_GetPerformanceFrequency()));
  last_frame_counter_ = now;
  const Uint32 started = SDL_GetTicks();
  step(dt);
  if (is_mobile_or_web()) return;
  // Without vertical sync, keep a busy loop near 60 frames a second.
  const Uint32 spent = SDL_GetTicks() - started;
  if (spent < BUSY_FRAME_MS && !tree_.is_at_rest()) SDL_Delay(BUSY_FRAME_MS - spent);
}

void App::browser_frame() {
#ifdef __EMSCRIPTEN__
  if (!running_) {
    emscripten_cancel_main_loop();
    return;
  }
#endif
  const bool resting = tree_.is_at_rest() && !tree_.needs_composition();
  if (pump_events() == 0 && resting) {
    last_frame_counter_ = SDL_GetPerformanceCounter();
    return;
  }
  run_frame();
}

int App::pump_events() {
  if (!window_) return 0;
  SDL_Event e;
  int handled = 0;
  while (SDL_PollEvent(&e)) {
    handle(e);
    ++handled;
  }
  return handled;
}

bool App::save_png(const std::string& path) {
  tree_.update_layout();
  compositor_.render(tree_);
  return compositor_.write_png(path);
}

}  // namespace cupid
