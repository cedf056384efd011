// The end of the day and the start of the next on the game screen: the settlement report,
// the ending skit, the queue of morning popups shown one at a time, and the overlay host
// that hides the main interface under full overlays and brings it back afterwards.
#include "audio/sfx.h"
#include "core/game.h"
#include "core/text_table.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "engine/tween.h"
#include "ui/game_screen.h"

#include "ui/ending_screen.h"
#include "ui/overlays/exam_overlay.h"
#include "ui/overlays/intro_team_overlay.h"
#include "ui/overlays/join_overlay.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"

namespace cupid {

namespace {

constexpr const char* UNCONFIRMED = "有事件已安排好，点【确认安排】后生效";
constexpr double RESTORE_FADE = 0.3;

// Overlays whose look does not move by itself when they open: the picture can wait for their
// paint. Skits type and fade on their own clock from the first frame, so they show at once.
bool enters_still(const OverlayBase& overlay) { return dynamic_cast<const SkitOverlay*>(&overlay) == nullptr; }

// An overlay of the layer other than `self` that is up (or about to show).
bool other_overlay_open(const Widget& layer, const OverlayBase* self) {
  for (const auto& child : layer.children()) {
    auto* other = dynamic_cast<const OverlayBase*>(child.get());
    if (other && other != self && !other->is_dismissed() && !other->is_queued_for_deletion()) return true;
  }
  return false;
}

}  // namespace

void GameScreen::_on_next_day() {
  if (!game_ || _modal || game_->game_over) return;
  for (const EventPtr& ev : game_->active_events) {
    if (game_->assignment_is_complete(ev.get()) && !ev->arrange_confirmed) {
      _select_event(ev);
      Sfx::splay("error");
      toast(UNCONFIRMED);
      return;
    }
  }
  _deselect_event();
  // A notice is about its own day: one still waiting when the day ends does not come back
  // tomorrow. What the night's settlement tells (a clue found) is shown the next morning.
  toasts_.clear();
  DailyReport report = game_->settle_day();
  if (!report.ending_id.empty()) {
    const std::string ending = report.ending_id;
    _show_overlay(SettlementOverlay::create(std::move(report), [this, ending](const DailyReport&) { open_ending(ending); }));
    return;
  }
  _show_overlay(SettlementOverlay::create(std::move(report), [this](const DailyReport& r) { _after_settlement(r); }));
}

void GameScreen::open_ending(const std::string& ending_id) {
  auto skit = SkitOverlay::create(*game_, ending_id, bgm_);
  overlay_links_.push_back(skit->closed.connect([this, ending_id] { show_ending_screen(ending_id); }));
  _show_overlay(std::move(skit));
}

void GameScreen::show_ending_screen(const std::string& ending_id) {
  for (Widget* w = parent(); w; w = w->parent()) {
    if (auto* shell = dynamic_cast<ScreenShell*>(w)) {
      EndingScreen::show(*shell, *game_, ending_id);
      return;
    }
  }
}

void GameScreen::_after_settlement(const DailyReport&) {
  game_->advance_day();
  _rebuild_tags();
  _rebuild_hand();
  _refresh_hud();
  _show_next_popup();
}

void GameScreen::_show_next_popup() {
  while (game_ && !game_->pending_popups.empty()) {
    PopupEntry entry = game_->pending_popups.front();
    game_->pending_popups.pop_front();
    std::unique_ptr<OverlayBase> overlay;
    if (entry.type == "intro_team") {
      overlay = IntroTeamOverlay::create(*game_);
    } else if (entry.type == "join") {
      overlay = JoinOverlay::create(*game_);
    } else if (entry.type == "exam_announce") {
      overlay = ExamOverlay::create_announce(*game_);
    } else if (entry.type == "exam_deal") {
      overlay = ExamOverlay::create_deal(*game_, entry.exam);
    } else if (entry.type == "card_notice") {
      Sfx::splay("deal");
      toast(game_->deal_toast(entry.expires_day), CARD_NOTICE_HOLD);
      _play_deal_anim(entry.card_type, entry.card_name, entry.expires_day);
      continue;
    } else {
      continue;
    }
    if (!overlay) continue;
    // Attached before the host's own closing step, so the next popup is already up when the
    // host looks for open overlays and the interface does not flicker in between.
    overlay_links_.push_back(overlay->closed.connect([this] { _show_next_popup(); }));
    _show_overlay(std::move(overlay));
    return;
  }
}

void GameScreen::_show_overlay(std::unique_ptr<OverlayBase> overlay, bool keep_main_ui) {
  if (!overlay) return;
  _modal = true;
  // A key choice made before must not end the day by a stray Enter after the overlay.
  hud_keys_.clear();
  if (tree()) {
    if (enters_still(*overlay)) {
      // The picture on screen stays until the overlay is painted; the change then only composes.
      tree()->hold_picture(this);
    } else {
      // One that moves from its first frame shows at once, and ends what waited for a paint.
      tree()->release_holds(this);
    }
  }
  if (!keep_main_ui) {
    for (Widget* w : main_interface()) w->hide();
    // The toast panel is hidden with the interface: toasts wait instead of running unseen.
    toasts_.hold();
  }
  OverlayBase* raw = overlay.get();
  overlay_links_.push_back(raw->closed.connect([this, raw, keep_main_ui] {
    Widget* root = find("OverlayRoot");
    if (other_overlay_open(root ? *root : static_cast<Widget&>(*this), raw)) return;
    _modal = false;
    if (keep_main_ui || !tree()) {
      if (!keep_main_ui) {
        _restore_main_ui();
        toasts_.release();
      }
      return;
    }
    // The interface is painted while the picture still shows the overlay; it fades in from
    // the frame it is first seen in.
    tree()->hold_picture(this);
    _restore_main_ui();
    if (restore_fade_) restore_fade_->kill();
    tree()->when_picture_shown(this, [this] {
      Widget* root = find("OverlayRoot");
      // Something opened meanwhile (the next popup, the ending skit) keeps the interface away.
      if (other_overlay_open(root ? *root : static_cast<Widget&>(*this), nullptr)) return;
      _restore_main_ui();
      toasts_.release();
    });
  }));
  Widget* root = find("OverlayRoot");
  OverlayBase::show_over(root ? *root : static_cast<Widget&>(*this), std::move(overlay));
}

void GameScreen::_restore_main_ui() {
  const std::vector<Widget*> widgets = main_interface();
  for (Widget* w : widgets) w->show();
  for (const char* name : {"NextDayBtn", "NextDayHint"}) {
    if (Widget* w = find(name)) w->set_visible(!selected_event);
  }
  // Closed panels stay hidden: only their holder is part of the interface.
  if (!_detail_open) {
    if (Widget* paper = find("Control")) paper->hide();
    if (Widget* card = find("DetailCard")) card->hide();
  }
  if (restore_fade_) restore_fade_->kill();
  restore_fade_ = create_tween();
  restore_fade_->set_parallel();
  for (Widget* w : widgets) {
    w->set_opacity(0);
    restore_fade_->opacity(*w, 1, RESTORE_FADE);
  }
}

}  // namespace cupid
