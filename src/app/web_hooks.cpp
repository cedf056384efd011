#include "app/web_hooks.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "audio/bgm.h"
#include "core/event_instance.h"
#include "core/game.h"
#include "engine/app.h"
#include "engine/base_button.h"
#include "engine/screen_shell.h"
#include "platform/value.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

namespace {

App* the_app = nullptr;
Game* the_game = nullptr;
Bgm* the_bgm = nullptr;

// The names of the overlays on show, lowest first.
void collect_overlays(const Widget& widget, Value& names) {
  for (const auto& child : widget.children()) {
    if (!child->visible()) continue;
    if (dynamic_cast<const OverlayBase*>(child.get()) != nullptr) names.push_back(child->name());
    collect_overlays(*child, names);
  }
}

// A canvas rectangle in the page's CSS pixels: {x, y, w, h}.
Value page_rect(const Rect& r) {
  const CanvasFit& fit = the_app->fit();
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(the_app->sdl_window(), &points_w, &points_h);
  const int pixels_w = the_app->last_presented().output_w;
  const double per_point = points_w > 0 && pixels_w > 0 ? double(pixels_w) / points_w : 1.0;
  const double k = fit.scale / per_point;
  Value out = Value::object();
  out["x"] = (fit.offset.x + r.x * fit.scale) / per_point;
  out["y"] = (fit.offset.y + r.y * fit.scale) / per_point;
  out["w"] = r.w * k;
  out["h"] = r.h * k;
  return out;
}

}  // namespace

void install_web_hooks(App& app, Game& game, Bgm& bgm) {
  the_app = &app;
  the_game = &game;
  the_bgm = &bgm;
}

}  // namespace cupid

using namespace cupid;

// The music files are in place: the track asked for while they were missing starts.
extern "C" EMSCRIPTEN_KEEPALIVE void cupid_music_arrived() {
  if (the_bgm != nullptr) the_bgm->play_requested_track();
}

// The screen, the overlays on show, the run's day, scores and events, and the frames
// presented so far, as JSON. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cupid_state() {
  static std::string text;
  Value state = Value::object();
  if (the_app != nullptr) {
    Widget& root = the_app->tree().root();
    Value overlays = Value::array();
    collect_overlays(root, overlays);
    state["overlays"] = overlays;
    state["presented"] = Value(the_app->presents());
    state["fullscreen"] = Value(the_app->is_fullscreen());
    for (const auto& child : root.children()) {
      if (auto* shell = dynamic_cast<ScreenShell*>(child.get()); shell && shell->current_screen()) {
        state["screen"] = Value(shell->current_screen()->name());
      }
    }
  }
  if (the_game != nullptr) {
    state["in_run"] = Value(the_game->player != nullptr && !the_game->game_over);
    state["day"] = Value(the_game->day);
    state["love"] = Value(the_game->love);
    state["hate"] = Value(the_game->hate);
    state["has_save"] = Value(the_game->has_save());
    // Today's events: how many of their slots are filled, and whether the plan is confirmed.
    Value events = Value::array();
    for (const EventPtr& event : the_game->active_events) {
      int filled = 0;
      for (const PersonPtr& person : event->assigned) filled += person != nullptr ? 1 : 0;
      Value entry = Value::object();
      entry["title"] = event->title();
      entry["slots"] = int(event->assigned.size());
      entry["filled"] = filled;
      entry["confirmed"] = event->arrange_confirmed;
      events.push_back(entry);
    }
    state["events"] = events;
    // The action cards in hand, by the name of their widget.
    Value hand = Value::array();
    for (const CardPtr& card : the_game->in_hand_cards()) hand.push_back(Value("ActionCard_" + card->uid));
    state["hand"] = hand;
    Value endings = Value::array();
    for (const std::string& id : the_game->unlocked_endings) endings.push_back(Value(id));
    state["endings"] = endings;
  }
  if (the_bgm != nullptr) state["music"] = Value(the_bgm->current_track());
  text = dump_value(state);
  return text.c_str();
}

// Where the named widget and its shown children are on the page, as JSON
// ({"rect": {...}, "visible": true, "disabled": false for buttons, "children": [{"name",
// "rect"}]}), or "null".
extern "C" EMSCRIPTEN_KEEPALIVE const char* cupid_widget(const char* name) {
  static std::string text;
  Widget* widget = the_app != nullptr ? the_app->tree().root().find_node(name) : nullptr;
  if (widget == nullptr) return "null";
  Value out = Value::object();
  out["rect"] = page_rect(widget->canvas_rect());
  out["visible"] = widget->is_visible_in_tree();
  if (auto* button = dynamic_cast<BaseButton*>(widget)) out["disabled"] = button->disabled();
  Value children = Value::array();
  for (const auto& child : widget->children()) {
    if (!child->visible()) continue;
    Value entry = Value::object();
    entry["name"] = child->name();
    entry["rect"] = page_rect(child->canvas_rect());
    children.push_back(entry);
  }
  out["children"] = children;
  text = dump_value(out);
  return text.c_str();
}
