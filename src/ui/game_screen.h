#pragma once
// The screen where a run is played: the HUD, the town map with one tag per live event, the
// detail panel of the selected event, the hand, the end of the day with its report and the
// popups of the next morning. It reads the run from Game and changes it only through Game's
// operations; Game and Bgm are handed in by whoever shows the screen.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/action_card.h"
#include "core/daily_report.h"
#include "core/event_instance.h"
#include "core/person.h"
#include "engine/geometry.h"
#include "engine/key_choices.h"
#include "engine/screen.h"
#include "platform/random.h"
#include "platform/signal.h"
#include "ui/detail_chips.h"
#include "ui/tag_placement.h"
#include "ui/toast_queue.h"

namespace cupid {

class Bgm;
class EventTag;
class Game;
class LongPressButton;
class OverlayBase;
class Preferences;
class Tween;

// Puts those children of the parent on top in that order, unless they stand so already.
void raise_in_order(Widget& parent, const std::vector<Widget*>& order);

class GameScreen : public Screen {
 public:
  static constexpr const char* CLASS_NAME = "GameScreen";
  std::string_view class_name() const override { return CLASS_NAME; }

  static constexpr double TOAST_HOLD = 2.0;
  static constexpr double CARD_NOTICE_HOLD = 3.0;
  static constexpr Color NIGHT_BG_TINT{0.45, 0.50, 0.78, 1};
  static constexpr Color SPENT_AP_TINT{0.45, 0.50, 0.62, 0.35};
  // A point a complete arrangement will take once confirmed: still bright, but faded.
  static constexpr Color RESERVED_AP_TINT{1.0, 1.0, 1.0, 0.55};
  static constexpr Color BUSY_TINT{0.45, 0.45, 0.50, 1};
  static constexpr const char* AP_ICON = "assets/ui_res/res_gamescreen/icon_energy.png";

  GameScreen();
  ~GameScreen() override;

  // Shows the game screen in the shell and hands it the run; the screen, or nullptr when the
  // layout could not be built.
  static GameScreen* show(Widget& shell, Game& game, Bgm* bgm);
  // Starts the screen on the run: call once, right after the shell showed it.
  void set_game(Game* game, Bgm* bgm);
  // What the pause menu offers besides going on: the settings (none: its button does
  // nothing) and quitting the program (none: the button is hidden).
  void set_comforts(Preferences* preferences, std::function<void()> quit);
  // Today's confirmed arrangements are kept only once the day settles: leaving the run
  // (quitting, the title) asks first while there are some, and a second request while that
  // question is up leaves at once. Otherwise `leave` runs at once.
  void leave_run(bool to_title, std::function<void()> leave);
  // Arrangements confirmed today that the end of the day has not yet carried out.
  int unsettled_arrangements() const;

  // --- Shared screen state.
  EventPtr selected_event;
  int slot_pick_index = -1;
  bool _modal = false;
  bool _detail_open = false;
  // Where each live event's tag belongs, kept across rebuilds, resizes and saves.
  std::map<std::string, Vec2> _tag_positions;

  Game* game() const { return game_; }
  // Tags are scattered by a clock-seeded generator; tests seed it to see the same map twice.
  void seed_tag_placement(std::uint64_t seed) { tag_rng_.seed_with(seed); }
  EventTag* tag_of(const std::string& instance_id) const;
  const ToastQueue& toasts() const { return toasts_; }

  // --- HUD and map.
  void _refresh_hud();
  void _rebuild_tags();
  void _select_event(const EventPtr& event);
  void _deselect_event();
  void _discard_unconfirmed();
  void _shake_tag(const EventPtr& event);

  // --- Detail panel.
  void _rebuild_detail_panel();
  void _on_confirm_arrange();
  std::string _arrange_hint() const;
  void _on_slot_clicked(int slot);
  bool _event_is_bound() const;

  // --- Hand and assignment.
  void _rebuild_hand();
  void _on_char_card(const PersonPtr& person);
  void _on_action_card(const CardPtr& card);
  void _show_person_detail(const PersonPtr& person);
  void _show_card_detail(const CardPtr& card);
  bool _slot_accepts(int slot, const PersonPtr& person, const Value& slots) const;
  std::string _bound_names(const EventInstance& event) const;

  // --- Day turnover, popups, overlays, toasts.
  void _on_next_day();
  void _after_settlement(const DailyReport& report);
  void _show_next_popup();
  void _play_deal_anim(const std::string& card_type, const std::string& card_name, int expires_day);
  void _show_overlay(std::unique_ptr<OverlayBase> overlay, bool keep_main_ui = false);
  void _restore_main_ui();
  void toast(const std::string& message, double hold = TOAST_HOLD);
  void _on_clue(const std::string& clue_id, const std::string& clue_text);

  // --- Keyboard and pause.
  // The pause menu, unless an overlay is up.
  void open_pause_menu();
  void open_settings();

 protected:
  void on_pointer(PointerEvent& event) override;
  // Esc leaves the selected event, else opens the pause menu; Tab and the arrows choose among
  // the HUD's buttons and Enter presses the chosen one (nothing before a choice, so Enter
  // never ends the day by itself).
  void on_key(KeyEvent& event) override;
  // A new canvas size moves the hand and the panel: tags that no longer fit are placed anew.
  void on_resized() override;
  // A new pixel scale changes which of the cards' texts stay legible as written.
  void on_pixel_scale_changed() override;

 private:
  void connect_buttons();
  void connect_game();
  void open_manual();
  void open_relation_map();
  void start_slide(bool in);
  // The panel at rest out of sight: faded out and clipped away, its pictures kept.
  void close_panel();
  void fill_detail_panel();
  void fill_person_slot(Widget& box, int slot, const Value& slot_record);
  void fill_card_slot(Widget& box);
  PersonPtr slot_ghost(int slot) const;
  void open_ending(const std::string& ending_id);
  void show_ending_screen(const std::string& ending_id);
  // The hand card of a layout as the layout gives it, never shown: what an update restores.
  const LongPressButton* card_template(const char* layout);
  // Sets a hand card to show the card or person; `made` for a card new to the hand, which
  // also gets what never changes.
  void dress_action_card(LongPressButton& widget, const CardPtr& card, bool made);
  void dress_person_card(LongPressButton& widget, const PersonPtr& person, bool made);
  // Takes the cards of what left the hand out of the row.
  void drop_unclaimed(Widget& row, const std::map<std::string, LongPressButton*>& unclaimed);
  // Where tags may stand, from the HUD, the hand bar and the screen's size.
  Rect tag_map_area() const;
  // Gives every live event a place on the map, keeping the places that still fit.
  void place_tags();
  // Destroys a widget taken out of the tree at the next frame, when no handler of it can
  // still be running.
  void retire(std::unique_ptr<Widget> widget);
  // The widgets hidden under full overlays, in their fixed order.
  std::vector<Widget*> main_interface() const;

  Game* game_ = nullptr;
  Bgm* bgm_ = nullptr;
  Preferences* preferences_ = nullptr;
  std::function<void()> quit_;
  OverlayBase* leave_question_ = nullptr;
  std::weak_ptr<void> leave_question_alive_;
  KeyChoices hud_keys_;
  Rng tag_rng_;
  int night_notice_day_ = -1;
  std::map<std::string, EventTag*> tags_;
  // Where each tag stands now: its own place, or a stand-in while the canvas cannot hold it.
  std::map<std::string, Vec2> tag_stands_;
  ToastQueue toasts_;
  std::shared_ptr<Tween> slide_;
  std::shared_ptr<Tween> restore_fade_;
  std::vector<Connection> game_links_;
  std::vector<Connection> ui_links_;
  std::vector<Connection> overlay_links_;
  std::vector<Connection> tag_links_;
  std::vector<Connection> hand_links_;
  std::vector<Connection> panel_links_;
  // The event the panel was last filled from: another one starts its texts at the top.
  std::string panel_event_id_;
  std::vector<std::unique_ptr<Widget>> retired_;
  // What the detail panel shows now: its chips, its slot boxes (people, and whether a card
  // box follows) and the face in each person box.
  std::vector<DetailChip> shown_chips_;
  std::vector<Connection> chip_links_;
  int slot_people_ = -1;
  bool slot_card_box_ = false;
  std::vector<std::weak_ptr<Person>> slot_faces_;
  std::map<std::string, std::unique_ptr<LongPressButton>> card_templates_;
  // The person each kept hand card was dressed for, by card name.
  std::map<std::string, std::weak_ptr<Person>> card_faces_;
};

}  // namespace cupid
