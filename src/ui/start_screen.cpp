/*
 * Runs the title screen: wires its buttons, shows the overlays due at start, and leads on to setup
 * or the game. Both on_ready and set_context try to open the start overlays, since either may come
 * first. A press on the background or a confirm key goes through ask_before_new_run, which puts a
 * question in front of start_new_run when a save exists. A new run plays the opening skit over the
 * shell, and the skit's signals then bring up the setup screen. Overlays that need the run do
 * nothing until a context is set.
 */
#include "ui/start_screen.h"

#include "audio/bgm.h"
#include "audio/sfx.h"
#include "core/game.h"
#include "engine/button.h"
#include "engine/pointer_event.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "platform/text_format.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/gameinfo_overlay.h"
#include "ui/overlays/info_overlay.h"
#include "ui/overlays/settings_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/setup_screen.h"

namespace cupid {

namespace {
constexpr const char* OVERWRITE_QUESTION = "开始新的实习会覆盖第 %s 天的进度";
}  // namespace

void StartScreen::on_ready() {
  ready_ = true;
  for (const char* name : {"btn_load", "btn_collect", "btn_info"}) {
    if (auto* button = find<Button>(name)) tint_while_held(*button);
  }
  if (auto* b = find<Button>("btn_load")) links_.push_back(b->pressed.connect([this] { on_continue(); }));
  if (auto* b = find<Button>("btn_collect")) {
    links_.push_back(b->pressed.connect([this] { on_collection(); }));
  }
  if (auto* b = find<Button>("btn_info")) links_.push_back(b->pressed.connect([this] { on_about(); }));
  auto* settings = find<Button>("btn_settings");
  auto* quit = find<Button>("btn_quit");
  if (settings) {
    tint_while_held(*settings);
    links_.push_back(settings->pressed.connect([this] { on_settings(); }));
  }
  if (quit) {
    tint_while_held(*quit);
    links_.push_back(quit->pressed.connect([this] { on_quit(); }));
  }
  // Buttons are handed over in the order load, collection, info, settings, quit.
  keys_.set({find<Button>("btn_load"), find<Button>("btn_collect"), find<Button>("btn_info"), settings, quit});
  open_start_overlays();
}

void StartScreen::set_context(AppContext* context) {
  context_ = context;
  // Without a context, or with one that has no quit function, the button is hidden.
  if (auto* quit = find_node("btn_quit")) quit->set_visible(context_ != nullptr && bool(context_->quit));
  open_start_overlays();
}

void StartScreen::tint_while_held(Button& button) {
  Button* b = &button;
  // The handlers hold the bare button pointer, and release sets plain white, so any other modulate
  // a button had is lost after its first press.
  links_.push_back(b->button_down.connect([b] { b->set_modulate(PRESSED_TINT); }));
  links_.push_back(b->button_up.connect([b] { b->set_modulate(Color{1, 1, 1, 1}); }));
}

void StartScreen::open_start_overlays() {
  // Needs both the tree (to lay overlays over) and the run; runs once, whichever comes last.
  if (!ready_ || context_ == nullptr || opened_start_overlays_) return;
  // Set before anything opens, so a later set_context neither restarts the music nor connects
  // storage_failed twice.
  opened_start_overlays_ = true;
  Game& game = context_->game;
  if (context_->bgm != nullptr) context_->bgm->play_track("main");
  if (!game.has_seen_gameinfo()) {
    // Marked at once, so the panel opens by itself once per installation.
    game.mark_gameinfo_seen();
    OverlayBase::show_over(*this, GameInfoOverlay::create());
  }
  show_storage_notice();
  // A write failing while the title shows (the player's settings) is told at once; once the
  // title makes way, the next screen tells it.
  links_.push_back(game.storage_failed.connect([this] {
    if (!is_queued_for_deletion()) show_storage_notice();
  }));
  if (!game.pending_new_ending.empty()) {
    // The exchange empties the pending ending as it is read, so returning to the title does not
    // present it again.
    const std::string ending = std::exchange(game.pending_new_ending, std::string());
    OverlayBase::show_over(*this, EndingCollectionOverlay::create(game, ending));
  }
}

void StartScreen::show_storage_notice() {
  // Taking the notice and testing it happen in one step; an empty text means nothing waits and no
  // panel opens.
  if (std::string notice = context_->game.take_storage_notice(); !notice.empty()) {
    OverlayBase::show_over(*this, InfoOverlay::create("提示", notice));
  }
}

void StartScreen::on_pointer(PointerEvent& event) {
  // Only presses nobody else took reach the screen: overlays and buttons stop theirs.
  if (event.is_press(BUTTON_LEFT)) {
    event.accept();
    ask_before_new_run();
  }
}

void StartScreen::ask_before_new_run() {
  if (context_ == nullptr) return;
  const int day = context_->game.saved_day();
  // A day of zero or less counts as no saved run, so the skit starts without a question.
  if (day <= 0) {
    start_new_run();
    return;
  }
  // A saved run is never replaced by a stray tap: the answer that keeps it is the default.
  Sfx::splay("page");
  // The day fills the %s of the question: a save on day 12 asks about the progress of day 12. The
  // first answer loads the save, the second starts over.
  auto ask = InfoOverlay::create_guard("开始新的实习？", fill(OVERWRITE_QUESTION, {std::to_string(day)}), "继续游戏",
                                       [this] { continue_saved_run(); }, "开始新的实习", [this] { start_new_run(); },
                                       lifetime());
  OverlayBase::show_over(*this, std::move(ask));
}

void StartScreen::on_key(KeyEvent& event) {
  // The button choice gets the key first, so a confirm it handles does not also start a run.
  if (keys_.handle(event)) {
    event.accept();
    return;
  }
  // Repeats are ignored, so holding the key down does not ask or start again and again.
  if (event.is_confirm() && !event.repeat) {
    event.accept();
    ask_before_new_run();
  }
  // Esc on the bare title does nothing.
}

void StartScreen::on_settings() {
  if (context_ == nullptr || context_->preferences == nullptr) return;
  Sfx::splay("click");
  OverlayBase::show_over(*this, SettingsOverlay::create(*context_->preferences));
}

void StartScreen::on_quit() {
  if (context_ != nullptr && context_->quit) context_->quit();
}

void StartScreen::start_new_run() {
  if (context_ == nullptr) return;
  // The skit is laid over the shell rather than this screen, so it can stay up while the title is
  // replaced by setup; without a shell no run starts.
  ScreenShell* shell = tree() != nullptr ? ScreenShell::find(*tree()) : nullptr;
  if (shell == nullptr) return;
  Sfx::splay("click");
  SkitOverlay* skit = OverlayBase::show_over(*shell, SkitOverlay::create_opening(context_->game));
  // Cleared for each run, so that the two closing signals below show setup once between them.
  setup_shown_ = false;
  // The skit may outlast this screen, so each handler checks this token before it touches a
  // member; the order of the tests matters for that reason.
  std::weak_ptr<void> alive = lifetime();
  // The title stays visible under the skit until its intro is done, then hides.
  links_.push_back(skit->intro_done.connect([this, alive] {
    if (!alive.expired()) hide();
  }));
  links_.push_back(skit->about_to_close.connect([this, alive, shell, skit] {
    if (alive.expired() || setup_shown_) return;
    // Setup goes up before the skit has gone, so the fade reveals it rather than an empty shell.
    // What follows uses only the captured shell and skit, not this screen's members.
    show_setup_once();
    shell->raise_child(*skit);  // the skit fades out above the new setup screen
    if (auto* setup = dynamic_cast<SetupScreen*>(shell->current_screen())) setup->hold_tips_while(*skit);
  }));
  // Covers a skit that closes without announcing it first; after a normal close setup_shown_ is
  // already true and nothing happens.
  links_.push_back(skit->closed.connect([this, alive] {
    if (!alive.expired() && !setup_shown_) show_setup_once();
  }));
}

void StartScreen::show_setup_once() {
  // Set before the screen changes, so a signal arriving during or after the change finds setup
  // already shown.
  setup_shown_ = true;
  if (tree() == nullptr) return;
  if (ScreenShell* shell = ScreenShell::find(*tree())) shell->show_screen(ScreenShell::SETUP);
}

void StartScreen::on_continue() {
  if (context_ == nullptr) return;
  Sfx::splay("page");
  Game& game = context_->game;
  if (!game.has_save()) {
    OverlayBase::show_over(*this, InfoOverlay::create("提示", "没有上次游玩的档案"));
    return;
  }
  // The panel calls back only while the screen lives.
  OverlayBase::show_over(*this, InfoOverlay::create_confirm("确认", "是否继续上次中断的游玩内容？",
                                                            [this] { continue_saved_run(); }, lifetime(), "确认", "取消"));
}

void StartScreen::continue_saved_run() {
  if (context_ == nullptr || tree() == nullptr) return;
  Game& game = context_->game;
  ScreenShell* shell = ScreenShell::find(*tree());
  if (shell == nullptr) return;
  // Having a save does not mean it loads: a failed load deletes it, so the title will not offer
  // the same broken save again.
  if (game.load_game()) {
    shell->show_screen(ScreenShell::GAME);
  } else {
    // A damaged save leads to a new run.
    game.delete_save();
    shell->show_screen(ScreenShell::SETUP);
  }
}

void StartScreen::on_collection() {
  if (context_ == nullptr) return;
  Sfx::splay("click");
  OverlayBase::show_over(*this, EndingCollectionOverlay::create(context_->game));
}

void StartScreen::on_about() {
  Sfx::splay("click");
  OverlayBase::show_over(*this, GameInfoOverlay::create());
}

}  // namespace cupid
