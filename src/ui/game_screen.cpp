/*
 * Ties a run to its screen and lets changes in Game redraw it. show puts the screen up in the
 * shell and hands the run to set_game, which wires the buttons and Game's signals and then builds
 * the tags, hand, HUD and detail panel once by hand. From then on the signals bring the HUD, hand
 * and tags up to date, but no signal here rebuilds the detail panel, so code that changes the
 * selection or its arrangement does that itself. Selecting and deselecting both pass through
 * _discard_unconfirmed while selected_event still names the old event.
 */
#include "ui/game_screen.h"

#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/relation_map_overlay.h"

#include <algorithm>
#include <chrono>

#include "audio/sfx.h"
#include "core/game.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "engine/tween.h"
#include "engine/widget_registry.h"
#include "platform/text_format.h"
#include "ui/event_tag.h"
#include "ui/long_press_button.h"
#include "ui/overlays/gameinfo_overlay.h"
#include "ui/ui_widgets.h"

namespace cupid {

namespace {

constexpr const char* DISCARDED = "未确认的安排已作废";
constexpr const char* CLUE_TOAST = "🔍 获得实验线索：%s";
constexpr double STORAGE_NOTICE_HOLD = 4.0;  // long enough to read the directory

// Tag layouts differ from run to run without ever drawing on the game's own generator.
std::uint64_t clock_seed() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  return std::hash<long long>{}(static_cast<long long>(ms));
}

}  // namespace

GameScreen::GameScreen() : tag_rng_(clock_seed()) {}
GameScreen::~GameScreen() = default;

GameScreen* GameScreen::show(Widget& shell, Game& game, Bgm* bgm) {
  auto* screen_shell = dynamic_cast<ScreenShell*>(&shell);
  if (!screen_shell) return nullptr;
  // Comes before show_screen because the screen it brings up must really be a GameScreen for the
  // cast below to succeed. The check keeps a second run from registering the classes again.
  if (!WidgetRegistry::shared().has(CLASS_NAME)) register_ui_widgets();
  screen_shell->show_screen(ScreenShell::GAME);
  auto* screen = dynamic_cast<GameScreen*>(screen_shell->current_screen());
  if (screen) screen->set_game(&game, bgm);
  return screen;
}

void GameScreen::set_game(Game* game, Bgm* bgm) {
  // A second call is ignored: connecting again would make each press and each game signal run its
  // handler twice.
  if (game_ || !game) return;
  game_ = game;
  bgm_ = bgm;
  // Tags are placed against the laid-out hand bar, so lay the fresh screen out first.
  if (tree()) tree()->update_layout();
  // Presses on the panel never reach the background handler below it.
  if (Widget* card = find("DetailCard")) card->set_mouse_filter(MouseFilter::stop);
  // The panel's paper and card are drawn while the map waits, not in the frame of the first
  // selection.
  for (const char* name : {"Control", "DetailCard"}) {
    if (Widget* w = find(name)) w->keep_picture_ready(true);
  }
  // Must come before connect_game, which may toast at once about a storage failure that is already
  // waiting.
  toasts_.attach(find<Label>("ToastLabel"), find("ToastPanel"));
  connect_buttons();
  connect_game();
  // Asked before _rebuild_tags, because afterwards the events have their places and nothing would
  // show that the save lacked them.
  const bool unplaced =
      std::any_of(game_->active_events.begin(), game_->active_events.end(), [](const EventPtr& ev) { return !ev->tag_at; });
  _rebuild_tags();
  // A new run's first morning was saved before there was a map: saved again with the places
  // of its tags, so continuing it shows the same map.
  if (unplaced) game_->save_game();
  // The signals only tell of later changes, so the first state is drawn by hand. The popup comes
  // last, over a screen that is already filled.
  _rebuild_hand();
  _refresh_hud();
  _rebuild_detail_panel();
  _show_next_popup();
}

void GameScreen::connect_buttons() {
  if (auto* manual = find<Button>("ManualBtn")) ui_links_.push_back(manual->pressed.connect([this] { open_manual(); }));
  if (auto* map = find<Button>("RelationMapBtn")) {
    ui_links_.push_back(map->pressed.connect([this] { open_relation_map(); }));
  }
  if (auto* next = find<Button>("NextDayBtn")) ui_links_.push_back(next->pressed.connect([this] { _on_next_day(); }));
  if (auto* pause = find<Button>("PauseBtn")) ui_links_.push_back(pause->pressed.connect([this] { open_pause_menu(); }));
  // ConfirmArrangeBtn is connected below but not listed here, so the keyboard choice among the
  // HUD's buttons does not include it.
  hud_keys_.set({find<Button>("ManualBtn"), find_node("RelationMapBtn") ? find<Button>("RelationMapBtn") : nullptr,
                 find<Button>("NextDayBtn"), find<Button>("PauseBtn")});
  if (auto* confirm = find<Button>("ConfirmArrangeBtn")) {
    ui_links_.push_back(confirm->pressed.connect([this] { _on_confirm_arrange(); }));
  }
}

void GameScreen::connect_game() {
  game_links_.push_back(game_->state_changed.connect([this] { _refresh_hud(); }));
  game_links_.push_back(game_->hand_changed.connect([this] { _rebuild_hand(); }));
  game_links_.push_back(game_->events_changed.connect([this] { _rebuild_tags(); }));
  game_links_.push_back(game_->roster_changed.connect([this] { _rebuild_hand(); }));
  game_links_.push_back(game_->toast_requested.connect([this](const std::string& m) { toast(m); }));
  // Captures only this, so the copy held by the connection stays usable after connect_game
  // returns. An empty notice means there is nothing to tell.
  auto storage_notice = [this] {
    if (std::string notice = game_->take_storage_notice(); !notice.empty()) toast(notice, STORAGE_NOTICE_HOLD);
  };
  game_links_.push_back(game_->storage_failed.connect(storage_notice));
  storage_notice();  // a failure before the screen came up
  game_links_.push_back(game_->clue_unlocked.connect(
      [this](const std::string& id, const std::string& text) { _on_clue(id, text); }));
}

std::vector<Widget*> GameScreen::main_interface() const {
  std::vector<Widget*> out;
  for (const char* name : {"HUDPanel", "LoveBadge", "HateBadge", "TagLayer", "DetailRoot", "HandBar", "ManualBtn",
                           "RelationMapBtn", "NextDayBtn", "NextDayHint", "ToastHolder", "PauseBtn"}) {
    // Names the layout does not have are skipped, so the result may be shorter than the list but
    // keeps its order.
    if (Widget* w = find(name)) out.push_back(w);
  }
  return out;
}

void GameScreen::open_manual() {
  if (_modal) return;
  Sfx::splay("page");
  _show_overlay(ManualOverlay::create(*game_));
}

void GameScreen::open_relation_map() {
  if (_modal) return;
  Sfx::splay("page");
  _show_overlay(RelationMapOverlay::create(*game_));
}

EventTag* GameScreen::tag_of(const std::string& instance_id) const {
  auto it = tags_.find(instance_id);
  return it == tags_.end() ? nullptr : it->second;
}

void GameScreen::on_pointer(PointerEvent& event) {
  if (event.kind != PointerKind::press || event.button != BUTTON_LEFT) return;
  if (!game_ || _modal || game_->game_over) return;
  // With nothing selected the press is left unaccepted; it is taken only when it really closes a
  // selection.
  if (!selected_event) return;
  _deselect_event();
  event.accept();
}

void GameScreen::_select_event(const EventPtr& event) {
  if (_modal || !event) return;
  // Works on the event selected until now, so it has to run before selected_event is replaced.
  _discard_unconfirmed();
  selected_event = event;
  slot_pick_index = -1;
  // An unconfirmed event opens with a cleared arrangement, while a confirmed one keeps its people
  // and card on view.
  if (!event->arrange_confirmed) game_->clear_arrangement(event);
  Sfx::splay("page");
  _rebuild_tags();
  _rebuild_detail_panel();
}

void GameScreen::_deselect_event() {
  _discard_unconfirmed();
  selected_event = nullptr;
  slot_pick_index = -1;
  _rebuild_tags();
  _rebuild_detail_panel();
}

void GameScreen::_discard_unconfirmed() {
  // A confirmed arrangement survives losing the selection. The selection itself is left as it is:
  // both callers set it right afterwards.
  if (!selected_event || selected_event->arrange_confirmed) return;
  // Gathered before the clearing, so the toast speaks of what was there. With no card and slots
  // {empty, A} it becomes true and the toast shows; an event opened and left untouched closes
  // silently.
  bool held = selected_event->assigned_card != nullptr;
  for (const PersonPtr& p : selected_event->assigned) held |= p != nullptr;
  game_->clear_arrangement(selected_event);
  if (held) toast(DISCARDED);
}

void GameScreen::retire(std::unique_ptr<Widget> widget) {
  if (!widget) return;
  if (!tree()) return;  // nothing can be running in a widget outside a tree: it goes now
  // Only the first widget retired since the last clearing asks for the callback. If three hand
  // cards go in one update, the first schedules it, the other two join the list, and one clear
  // destroys all three.
  if (retired_.empty()) tree()->call_next_frame(this, [this] { retired_.clear(); });
  retired_.push_back(std::move(widget));
}

void raise_in_order(Widget& parent, const std::vector<Widget*>& order) {
  // An order longer than the child list counts as out of order from the start, so the loop never
  // asks for a child past the end.
  bool in_order = static_cast<int>(order.size()) <= parent.child_count();
  for (size_t i = 0; in_order && i < order.size(); ++i) in_order = parent.child(static_cast<int>(i)) == order[i];
  if (in_order) return;
  // Raising each in turn leaves the last one topmost. For a row A, C, B and the order A, B, C, the
  // steps give C, B, A, then C, A, B, then A, B, C.
  for (Widget* w : order) parent.raise_child(*w);
}

void GameScreen::toast(const std::string& message, double hold) { toasts_.push(message, hold); }

void GameScreen::_on_clue(const std::string&, const std::string& clue_text) {
  Sfx::splay("clue");
  toast(fill(CLUE_TOAST, {clue_text}));
}

}  // namespace cupid
