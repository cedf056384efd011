// The desktop comforts: keys through the tree as a player presses them, the pause menu, the
// settings and their file, the volumes at the mixer, the window mode, and row-sized wheel
// notches.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "../audio/fake_mixer.h"
#include "../support/temp_dir.h"
#include "support/failing_write.h"
#include "support/game_fixture.h"
#include "audio/bgm.h"
#include "audio/decibels.h"
#include "audio/sfx.h"
#include "core/game.h"
#include "core/game_config.h"
#include "engine/app.h"
#include "engine/button.h"
#include "engine/scroll_container.h"
#include "engine/screen_shell.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings_file.h"
#include "platform/value.h"
#include "pointer_events.h"
#include "ui/game_screen.h"
#include "ui/overlays/exam_overlay.h"
#include "ui/overlays/info_overlay.h"
#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/pause_overlay.h"
#include "ui/overlays/settings_overlay.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/preferences.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

// Feeds keys, button presses, wheel turns and SDL events into the real tree or App and checks what
// reaches the overlays, the mixer, the window and the files on disk. The KeyboardTest cases share
// a seeded game under a ScreenShell and step the tree by hand, so time passes only when a test
// asks for it. The settings cases mostly work without a tree: Preferences applies a change at
// once, writes it to the meta file, and PlayerSettings::load reads it back for comparison. The
// last cases run a whole App with a window, where events wait in SDL's queue until the app pumps
// them.
KeyEvent key(Key k, bool alt = false) {
  KeyEvent e;
  e.key = k;
  e.alt = alt;
  return e;
}

// Fixture for keys sent through a tree without a window. The fixed seed and the separate shuffle
// generator make the new game the same on each run, so a test can rely on the events and popups it
// meets. The shell joins the lookup group before the first step, because screens and overlays are
// shown through it.
class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_ui_widgets();
    game.seed_source = [] { return 20261230ULL; };
    game.shuffle_rng = &shuffles;
    game.new_game("女", 0);
    shell.set_full_rect();
    tree.add_to_group(ScreenShell::LOOKUP_NAME, shell);
    tree.step(0.016);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.step(0.016);
  }
  // Two frames follow the key, so its effects have settled and an overlay it dismissed is already
  // freed. A pointer to such an overlay may be compared afterwards but not dereferenced.
  void press(Key k) {
    tree.dispatch_key(key(k));
    frames(2);
  }
  // Without touching it: a dismissed overlay is freed at the end of its frame.
  bool is_open(const OverlayBase* o) const {
    const std::vector<OverlayBase*> open = OverlayBase::open_under(shell);
    return std::find(open.begin(), open.end(), o) != open.end();
  }
  // The tree takes ownership. The returned pointer is good until the overlay has been dismissed
  // and its frame has ended.
  template <typename T>
  T* show(std::unique_ptr<T> overlay) {
    T* raw = OverlayBase::show_over(shell, std::move(overlay));
    frames(2);
    return raw;
  }

  // The order of these members matters. The game is built from config and the user data path, and
  // the shell is a reference into the tree. Destruction runs backwards, so the tree and its
  // widgets go before the game they show.
  GameConfig config{default_config_dir()};
  testing::TempDir user_data;
  Game game{config, user_data.path(), package_root()};
  Rng shuffles{11};
  SceneTree tree{{1624, 750}};
  ScreenShell& shell = tree.root().add<ScreenShell>();
};

TEST_F(KeyboardTest, EscClosesWhatCanBeClosedAndLeavesWhatMustBeAnswered) {
  struct Case {
    const char* name;
    // A function rather than a finished overlay, so each one is created in its own turn, with the
    // one before it already gone.
    std::function<OverlayBase*()> open;
    bool closes;
  };
  DailyReport report;
  const Case cases[] = {
      {"message", [&] { return show(InfoOverlay::create("提示", "没有上次游玩的档案")); }, true},
      {"confirm", [&] { return show(InfoOverlay::create_confirm("确认", "？", [] {}, shell.lifetime())); }, true},
      {"handbook (outside press closes it)", [&] { return show(ManualOverlay::create(game)); }, true},
      {"report", [&] { return show(SettlementOverlay::create(report, {})); }, false},
      {"exam deal", [&] { return show(ExamOverlay::create_deal(game, nullptr)); }, false},
      {"skit", [&] { return show(SkitOverlay::create(game, "crash_ending")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool closed = false;
    OverlayBase* o = c.open();
    // The signal sets a local flag because the overlay itself may be freed by the time press()
    // returns.
    Connection link = o->closed.connect([&] { closed = true; });
    press(Key::escape);
    EXPECT_EQ(closed, c.closes);
    // An overlay that ignored Esc still exists and can be touched. It has to go, or it would lie
    // under the next case.
    if (!closed) o->dismiss();
    frames(2);
  }
}

TEST_F(KeyboardTest, EscReachesOnlyTheTopmostOverlay) {
  auto* lower = show(InfoOverlay::create("下", "一"));
  auto* upper = show(InfoOverlay::create("上", "二"));
  // Either overlay would close on Esc when alone, so the lower one survives only if the key stops
  // at the upper.
  press(Key::escape);
  EXPECT_FALSE(is_open(upper));
  EXPECT_TRUE(is_open(lower));
}

TEST_F(KeyboardTest, EnterConfirmsTheDefaultButtonOfADialog) {
  int confirmed = 0;
  auto* dialog = show(InfoOverlay::create_confirm("确认", "是否继续？", [&] { ++confirmed; }, shell.lifetime()));
  press(Key::enter);
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(is_open(dialog));

  // The exam deal has no default: Enter does nothing until the player chooses.
  auto* deal = show(ExamOverlay::create_deal(game, nullptr));
  press(Key::enter);
  EXPECT_FALSE(deal->is_dismissed());
  // Tab moves from no choice to the first button, which Enter would then press.
  press(Key::tab);
  ASSERT_NE(deal->key_choice(), nullptr);
  EXPECT_EQ(deal->key_choice()->name(), "AcceptBtn");
  deal->dismiss();
}

TEST_F(KeyboardTest, ThePauseMenuQuitsByTheKeys) {
  int quits = 0, titles = 0;
  auto* menu = show(PauseOverlay::create({[] {}, [&] { ++titles; }, [&] { ++quits; }}));
  // Three Tabs bring the choice to the quit button. The title counter is checked as well, so a
  // press that landed on the neighbouring button would show.
  for (Key k : {Key::tab, Key::tab, Key::tab}) press(k);
  ASSERT_NE(menu->key_choice(), nullptr);
  EXPECT_EQ(menu->key_choice()->name(), "QuitBtn");
  press(Key::enter);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(titles, 0);
  menu->dismiss();
}

TEST_F(KeyboardTest, EnterInASkitCompletesTheLineThenPlaysTheNext) {
  auto* skit = show(SkitOverlay::create(game, "crash_ending"));
  press(Key::space);  // skips the title card
  // Waits at most 120 frames of 0.016 s, about 1.9 s, for the typing to begin. The assertion below
  // catches a skit that never starts.
  for (int i = 0; i < 120 && !skit->is_typing(); ++i) frames(1);
  ASSERT_TRUE(skit->is_typing());
  // Index of the line after the one being typed. It must stand still while the first Enter
  // completes the text and grow by one on the second.
  const size_t line = skit->next_line_index();
  press(Key::enter);
  EXPECT_FALSE(skit->is_typing()) << "the first press shows the line whole";
  EXPECT_EQ(skit->next_line_index(), line);
  // Lets the pacing after a completed line run out, for at most 60 frames or about 0.96 s, before
  // the second Enter.
  for (int i = 0; i < 60 && skit->is_pacing(); ++i) frames(1);
  press(Key::enter);
  EXPECT_EQ(skit->next_line_index(), line + 1) << "the second press plays the next line";
  skit->dismiss();
}

TEST_F(KeyboardTest, GameScreenEscLeavesTheEventThenPauses_EnterNeverEndsTheDay) {
  testing::TempDir meta;
  // The settings file lives in a directory of its own, apart from the game's save. The empty
  // second argument of set_comforts leaves the pause menu without a way to quit, which hides its
  // quit button.
  Preferences preferences(meta.file("cupid_meta.cfg"));
  GameScreen* screen = GameScreen::show(shell, game, nullptr);
  ASSERT_NE(screen, nullptr);
  screen->set_comforts(&preferences, {});
  frames(3);
  // The morning's popups first, answered by the keyboard.
  for (int guard = 0; guard < 10 && screen->_modal; ++guard) {
    for (const auto& c : screen->find("OverlayRoot")->children()) {
      auto* o = dynamic_cast<OverlayBase*>(c.get());
      if (o && !o->is_dismissed() && o->key_choice() == nullptr) o->dismiss();
    }
    press(Key::enter);
  }
  ASSERT_FALSE(screen->_modal);
  const int day = game.day;
  press(Key::enter);
  press(Key::space);
  EXPECT_EQ(game.day, day) << "Enter and Space never end the day";
  EXPECT_FALSE(screen->_modal);

  // Needs at least one active event, which the seeded first day provides.
  screen->_select_event(game.active_events.front());
  EXPECT_TRUE(screen->find("PauseBtn")->visible()) << "the gear stays above the detail panel";
  press(Key::escape);
  EXPECT_EQ(screen->selected_event, nullptr) << "Esc first leaves the selected event";
  EXPECT_FALSE(screen->_modal);
  press(Key::escape);
  ASSERT_TRUE(screen->_modal) << "then opens the pause menu";
  EXPECT_FALSE(screen->find("NextDayBtn")->visible());
  auto* quit = screen->find<Button>("QuitBtn");
  EXPECT_FALSE(quit->is_visible_in_tree()) << "nothing to quit here";
  // Opens the settings on top of the menu, so there are now two layers and each Esc takes away
  // one.
  screen->find<Button>("SettingsBtn")->press();
  frames(2);
  press(Key::escape);  // the settings close, the menu stays
  EXPECT_TRUE(screen->_modal);
  press(Key::escape);  // the menu closes: 继续
  EXPECT_FALSE(screen->_modal);
  EXPECT_EQ(game.day, day);

  // Back to the title: the run stays as its last save holds it, and nothing is written.
  game.love += 5;  // a change the save does not hold
  const auto saved = read_file(user_data.file(Game::SAVE_PATH));
  ASSERT_TRUE(saved.has_value());
  press(Key::escape);
  ASSERT_TRUE(screen->_modal);
  screen->find<Button>("TitleBtn")->press();
  frames(2);
  EXPECT_EQ(std::string(shell.current_screen()->class_name()), "StartScreen");
  EXPECT_EQ(read_file(user_data.file(Game::SAVE_PATH)), saved);
}

TEST(Settings, RoundTripThroughTheMetaFileKeepsTheFirstLaunchMark) {
  testing::TempDir dir;
  const std::string path = dir.file("cupid_meta.cfg");
  GameConfig config{default_config_dir()};
  Game game(config, dir.path(), package_root());
  // Written before the settings go into the same file. Each writer has to keep the other's
  // entries, which is why the mark and the settings are checked after both orders of writing.
  game.mark_gameinfo_seen();
  PlayerSettings s;
  s.music_volume = 30;
  s.sound_volume = 0;
  s.muted = true;
  s.fullscreen = false;
  s.text_speed = TextSpeed::instant;
  s.window_width = 1280;
  s.window_height = 720;
  s.window_x = -40;  // a second screen at the left
  s.window_y = 30;
  ASSERT_TRUE(s.save(path));
  EXPECT_EQ(PlayerSettings::load(path), s);
  EXPECT_TRUE(game.has_seen_gameinfo());
  game.mark_gameinfo_seen();
  EXPECT_EQ(PlayerSettings::load(path), s) << "marking the about panel keeps the settings";
}

TEST(Settings, CorruptedForeignOrOddFilesGiveDefaults) {
  testing::TempDir dir;
  const std::string path = dir.file("cupid_meta.cfg");
  const PlayerSettings defaults;
  // In turn: bytes that are no config at all, another format, a foreign section, values out of
  // range or of the wrong kind, and positions that are half given or not numbers. A bad value
  // falls back to its default and is not pulled to the nearest limit: a sound volume of -4 does
  // not become 0. The window position counts only as a pair, so window_y=12 is dropped along with
  // its impossible window_x.
  for (const char* text : {"\x01\x02garbage\xff[[[", "{\"music_volume\": 10}", "[other]\nmusic_volume=10\n",
                           "[meta]\nmusic_volume=250\nsound_volume=-4\nmute_all=perhaps\nfullscreen=7\n"
                           "text_speed=ludicrous\nwindow_width=20\nwindow_height=99999\nwindow_x=-999999\nwindow_y=12\n",
                           "[meta]\nwindow_x=40\n", "[meta]\nwindow_x=left\nwindow_y=top\n"}) {
    SCOPED_TRACE(text);
    dir.write("cupid_meta.cfg", text);
    EXPECT_EQ(PlayerSettings::load(path), defaults);
  }
  EXPECT_EQ(PlayerSettings::load(dir.file("missing.cfg")), defaults);
  EXPECT_EQ(characters_per_second(defaults.text_speed), SkitOverlay::TYPE_SPEED) << "today's speed by default";
}

TEST(Settings, VolumesReachTheMixerAtOnceAndAreRemembered) {
  testing::TempDir dir;
  testing::FakeMixer mixer;
  // The content is never decoded, since the mixer is a fake. The file only has to exist for the
  // track to be found.
  dir.write("bgm/main.ogg", "x");
  Bgm bgm(mixer, dir.file("bgm"));
  Sfx sfx(mixer, dir.file("sfx"));
  bgm.play_track("main");
  bgm.update(5.0);  // faded in
  // The baseline: at the default volume the player's setting adds nothing to the built-in level.
  // Later checks add the decibels of the chosen percentage to this same level.
  ASSERT_DOUBLE_EQ(mixer.music_db, Bgm::VOLUME_DB);
  ASSERT_DOUBLE_EQ(mixer.channel_db.at(0), Sfx::VOLUME_DB);

  const std::string path = dir.file("cupid_meta.cfg");
  Preferences preferences(path);
  preferences.attach(nullptr, &bgm, &sfx);
  // The overlay is never put into a tree. Its controls are pressed directly and act on the
  // preferences.
  auto settings = SettingsOverlay::create(preferences);
  settings->control("music-")->press();
  EXPECT_NEAR(mixer.music_db, Bgm::VOLUME_DB + percent_to_db(90), 1e-9);
  EXPECT_EQ(settings->volume_text(true), "90%");
  settings->control("sound-")->press();
  // Looks at the last channel, where the checks before and after look at the first, so a volume
  // that reached only part of the channels would be noticed.
  EXPECT_NEAR(mixer.channel_db.at(Sfx::PLAYERS - 1), Sfx::VOLUME_DB + percent_to_db(90), 1e-9);
  settings->control("mute-on")->press();
  // Silence is checked on the mixer's own scale of 0 to 128, where the level must come out as
  // exactly 0, rather than as one particular decibel value.
  EXPECT_EQ(db_to_mixer_volume(mixer.music_db, 128), 0);
  EXPECT_EQ(db_to_mixer_volume(mixer.channel_db.at(0), 128), 0);
  settings->control("speed-fast")->press();
  EXPECT_GT(SkitOverlay::type_speed(), SkitOverlay::TYPE_SPEED);

  // Nothing was saved explicitly: each press has already written the file. Muting is stored beside
  // the volumes, which stay at 90 to be used again when the sound comes back.
  const PlayerSettings stored = PlayerSettings::load(path);
  EXPECT_EQ(stored.music_volume, 90);
  EXPECT_EQ(stored.sound_volume, 90);
  EXPECT_TRUE(stored.muted);
  EXPECT_EQ(stored.text_speed, TextSpeed::fast);
  // The typing speed is static and shared by all skits, so besides checking the way back this
  // keeps the fast speed out of later tests in the same process.
  settings->control("speed-normal")->press();
  EXPECT_EQ(SkitOverlay::type_speed(), SkitOverlay::TYPE_SPEED);
}

TEST(Settings, AFailedWriteIsToldOnceAndWrittenAgainAtTheRunsNextSaveMoment) {
  testing::GameFixture fx;
  Game& game = fx.make();
  int notices = 0;
  Connection told = game.storage_failed.connect([&] { ++notices; });
  Preferences preferences(game.meta_path());
  // From here a failed settings write is reported to the game, which gives the player the notice
  // and has the settings written again when it next saves.
  preferences.report_to(&game);
  game.new_game("女", 0);
  game.mark_gameinfo_seen();
  {
    // Within this block the rename step of a write fails as if the disk were full. Two settings
    // changes and one save all fail, yet the player is told once.
    testing::FailingWrite failing(WriteStep::rename, ENOSPC);
    devlog::Capture log;
    preferences.set_music_volume(40);
    preferences.set_sound_volume(30);
    EXPECT_FALSE(game.save_game());  // a save moment while the disk stays full
    EXPECT_TRUE(log.contains("cupid_meta.cfg"));
  }
  EXPECT_EQ(notices, 1);
  EXPECT_NE(game.take_storage_notice().find("磁盘空间不足"), std::string::npos);
  // The file still holds its former state, with the first-launch mark and no volumes, so loading
  // gives the default.
  EXPECT_EQ(PlayerSettings::load(game.meta_path()).music_volume, PlayerSettings::MAX_VOLUME);

  // No further change is needed: the next save moment writes them.
  EXPECT_TRUE(game.save_game());
  EXPECT_FALSE(game.storage_failing());
  const PlayerSettings stored = PlayerSettings::load(game.meta_path());
  EXPECT_EQ(stored.music_volume, 40);
  EXPECT_EQ(stored.sound_volume, 30);
  EXPECT_TRUE(game.has_seen_gameinfo()) << "the first-launch mark stays beside them";
}

TEST(WindowKeys, F11AndAltEnterSwitchTheWindowModeThroughTheEventQueue) {
  App app(AppOptions{.window = true, .width = 1200, .height = 600});
  ASSERT_TRUE(app.has_window());
  int changes = 0;
  Connection link = app.fullscreen_changed.connect([&](bool) { ++changes; });
  // Only queues the event. Nothing reacts until pump_events() runs, so each push is followed by a
  // pump before the window mode is checked.
  auto push_key = [](SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  push_key(SDLK_F11, KMOD_NONE);
  app.pump_events();
  EXPECT_TRUE(app.is_fullscreen());
  push_key(SDLK_RETURN, KMOD_LALT);
  app.pump_events();
  EXPECT_FALSE(app.is_fullscreen());
  EXPECT_EQ(changes, 2);

  // A plain Enter goes to the tree, which hears it like any key.
  struct Ear : Widget {
    int heard = 0;
    // Adds one for Enter and zero for other keys. A count of 1 shows that the shortcut with Alt
    // did not swallow the plain key.
    void on_key(KeyEvent& e) override { heard += e.key == Key::enter; }
  };
  auto& ear = app.tree().root().add<Ear>();
  push_key(SDLK_RETURN, KMOD_NONE);
  app.pump_events();
  EXPECT_EQ(ear.heard, 1);
  EXPECT_FALSE(app.is_fullscreen());

  // The close button ends the loop, whatever runs.
  bool asked = false;
  Connection quit = app.quit_requested.connect([&] { asked = true; });
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  app.pump_events();
  EXPECT_TRUE(asked);
}

TEST(Quitting, TheCloseButtonMidAnimationEndsTheLoopAndLeavesEveryFileWhole) {
  register_ui_widgets();
  GameConfig config{default_config_dir()};
  testing::TempDir data;
  Game game(config, data.path(), package_root());
  Rng shuffles{11};
  game.seed_source = [] { return 20261230ULL; };
  game.shuffle_rng = &shuffles;
  // The same file the game keeps its first-launch mark in, so both write to it during this test.
  Preferences preferences(data.file(Game::META_PATH));
  // Declared after the game and the preferences, so the app and the screens in its tree are
  // destroyed before what they refer to.
  App app(AppOptions{.window = true, .width = 1200, .height = 600});
  ASSERT_TRUE(app.has_window());
  auto& shell = app.tree().root().add<ScreenShell>();
  shell.set_full_rect();
  game.new_game("女", 0);
  game.mark_gameinfo_seen();
  GameScreen* screen = GameScreen::show(shell, game, nullptr);
  ASSERT_NE(screen, nullptr);
  for (int i = 0; i < 5; ++i) app.step(0.016);
  preferences.set_music_volume(40);  // a settings write
  // A card flies into the hand for 1.5 s; quit in the middle of it.
  screen->_play_deal_anim("牵引", "雨中同伞", game.day + 2);
  app.step(0.3);
  // After 0.3 s of 1.5 s the card is still in flight. Without this check the test could pass with
  // nothing moving.
  ASSERT_FALSE(app.tree().is_at_rest());
  SDL_Event q{};
  q.type = SDL_QUIT;
  // The event must be queued before run(), which returns only once it has been asked to quit.
  SDL_PushEvent(&q);
  app.run();  // returns: the close button ends the loop whatever runs
  // Happens after the loop but while the app still exists, since the window's size and place are
  // read from it. It is one more write to the settings file before the files are examined.
  preferences.remember_window(app.windowed_width(), app.windowed_height(), app.windowed_x(), app.windowed_y());

  const auto save = read_file(data.file(Game::SAVE_PATH));
  ASSERT_TRUE(save.has_value());
  const auto parsed = parse_value(*save);
  ASSERT_TRUE(parsed && parsed->is_object()) << "the save is whole";
  EXPECT_EQ(PlayerSettings::load(data.file(Game::META_PATH)).music_volume, 40);
  EXPECT_TRUE(game.has_seen_gameinfo());
  // A temporary name left in the directory would mean that a write stopped before its rename.
  for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no half-written file left";
  }
}

TEST(Wheel, OneNotchMovesAboutOneRowAndSidewaysTurnsFollowTheirDirection) {
  SceneTree tree({800, 600});
  auto& list = tree.root().add<ScrollContainer>();
  // With all anchors at zero the offsets are plain coordinates, so the list covers 400 by 300 from
  // the corner.
  list.set_anchors(0, 0, 0, 0);
  list.set_offsets(0, 0, 400, 300);
  list.set_wheel_by_row(true);
  auto& rows = list.add<Widget>();
  for (int i = 0; i < 9; ++i) rows.add<Widget>().set_custom_minimum_size({300, 140});
  // Nine rows make 1260 of content in a view 300 high. That leaves 960 to scroll, so one notch of
  // 140 is not cut short at the end.
  rows.set_custom_minimum_size({300, 9 * 140});
  tree.update_layout();
  PointerEvent wheel = testing::pointer(PointerKind::wheel, {200, 150}, BUTTON_NONE);
  wheel.wheel = {0, -1};
  tree.dispatch(wheel);
  EXPECT_DOUBLE_EQ(list.scroll().y, 140) << "a notch down moves one row";

  auto& row = tree.root().add<ScrollContainer>();
  row.set_anchors(0, 0, 0, 0);
  // Placed below the list, from y 320 to 420, so the pointer at 370 meets this strip and not the
  // list above. Its content is 2000 wide in a view of 400, which leaves room for both turns.
  row.set_offsets(0, 320, 400, 420);
  row.set_vertical_enabled(false);
  row.set_horizontal_enabled(true);
  row.add<Widget>().set_custom_minimum_size({2000, 100});
  tree.update_layout();
  PointerEvent side = testing::pointer(PointerKind::wheel, {200, 370}, BUTTON_NONE);
  side.wheel = {1, 0};  // tilted right
  tree.dispatch(side);
  const double after_right = row.scroll().x;
  EXPECT_GT(after_right, 0);
  side.wheel = {0, -1};  // the ordinary wheel down goes right too
  tree.dispatch(side);
  EXPECT_GT(row.scroll().x, after_right);
}

}  // namespace
}  // namespace cupid
