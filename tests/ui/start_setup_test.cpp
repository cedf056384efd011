// The title and the look choice: panels that open by themselves, continuing a save, starting a
// run, and choosing gender and look.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/game.h"
#include "engine/button.h"
#include "engine/compositor.h"
#include "engine/key_event.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/timer.h"
#include "engine/screen_shell.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "support/failing_write.h"
#include "support/game_fixture.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/gameinfo_overlay.h"
#include "ui/overlays/info_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/portrait_rect.h"
#include "ui/preferences.h"
#include "ui/screen_binding.h"
#include "ui/setup_screen.h"
#include "ui/start_screen.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

// Looks at direct children only, in child order, and skips a widget already queued for deletion,
// so an overlay that was just dismissed is not mistaken for the one that follows it. Returns
// nullptr when nothing matches; tests rely on that both to prove a panel is absent and to assert
// one is present before using it.
template <typename T>
T* first_child_of(Widget& parent) {
  for (int i = 0; i < parent.child_count(); ++i) {
    if (auto* w = dynamic_cast<T*>(parent.child(i)); w && !w->is_queued_for_deletion()) return w;
  }
  return nullptr;
}

// Shared state for the tests: a game on fixture data, a scene tree with one shell in it, and the
// screens bound to that shell. The raw pointers do not own anything. Members are destroyed in
// reverse order, so the binding goes first, then the tree with the shell, then the context, and
// last the fixture the game came from; keep that order when adding members.
struct Screens : ::testing::Test {
  testing::GameFixture fx;
  Game* game = nullptr;
  std::unique_ptr<AppContext> context;
  SceneTree tree{{1624, 750}};
  ScreenShell* shell = nullptr;
  Connection binding;

  void SetUp() override {
    register_ui_widgets();
    // Two looks for 女 and none for 男: the setup tests count on these numbers when they step
    // through looks and when the arrows hide.
    fx.write("characters.json", R"({"player_looks": {"女": [{"hair_style": 1}, {"hair_style": 2}]},
                                    "initial": [{"id": "a", "gender": "男"}, {"id": "b"}]})");
    fx.write("cards.json", testing::BASIC_CARDS);
    fx.write("endings.json", R"({"endings": [{"id": "fail_ending", "name": "落选"}]})");
    game = &fx.make();
    // No quit handler is given here, so the title starts without a visible quit button until a
    // test sets context->quit.
    context = std::make_unique<AppContext>(AppContext{*fx.config, *game, nullptr});
    shell = &tree.root().add<ScreenShell>();
    binding = bind_screens(*shell, *context);
  }
  // Each frame is 16 ms, so the default steps 0.032 s, while the waits of 30 and 40 frames used
  // for panels and fades come to 0.48 s and 0.64 s.
  void frames(int n = 2) {
    for (int i = 0; i < n; ++i) tree.step(0.016);
  }
  // Lets the panels settle and writes the tree to the shots folder, for eyes.
  void shoot(const std::string& name) {
    frames(30);
    Compositor compositor;
    compositor.set_frame(1624, 750, 1, {});
    compositor.render(tree);
    std::filesystem::create_directories(UI_SHOT_DIR);
    compositor.write_png(std::string(UI_SHOT_DIR) + "/" + name + ".png");
  }
  // Gives nullptr if another screen came up, so callers assert on it. The pointer belongs to this
  // showing of the title; after another show_screen() the tests fetch the current screen again.
  StartScreen* start() {
    shell->start(nullptr, ScreenShell::START);
    frames();
    return dynamic_cast<StartScreen*>(shell->current_screen());
  }
};

TEST_F(Screens, TheAboutPanelOpensByItselfOncePerInstallation) {
  StartScreen* first = start();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first_child_of<GameInfoOverlay>(*first), nullptr);
  EXPECT_TRUE(game->has_seen_gameinfo());  // marked at once, before the panel is closed
  // The first panel is never dismissed, so only the mark made on opening can keep it from showing
  // on this second title.
  shell->show_screen(ScreenShell::START);
  frames();
  auto* again = dynamic_cast<StartScreen*>(shell->current_screen());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(first_child_of<GameInfoOverlay>(*again), nullptr);
}

TEST_F(Screens, ANewEndingOpensTheCollectionOnceAndIsTakenOff) {
  game->mark_gameinfo_seen();
  // Set before start(), because the title looks for a pending ending as it opens and takes it off
  // in the same go.
  game->pending_new_ending = "fail_ending";
  StartScreen* screen = start();
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(first_child_of<EndingCollectionOverlay>(*screen), nullptr);
  EXPECT_EQ(game->pending_new_ending, "");
}

// The notice and the question are both an InfoOverlay on the title, so the body text is what tells
// them apart.
TEST_F(Screens, ContinueWithoutASaveSaysSoAndWithASaveLoadsIt) {
  game->mark_gameinfo_seen();
  StartScreen* screen = start();
  screen->on_continue();
  frames();
  auto* message = first_child_of<InfoOverlay>(*screen);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->find<Label>("BodyLabel")->text(), "没有上次游玩的档案");
  message->dismiss();
  frames();

  game->new_game("男", 0);
  game->love = 42;
  ASSERT_TRUE(game->save_game());
  // The save holds 42 and memory now holds 0, so love shows which one is in play: 0 means nothing
  // was loaded, 42 means the save was.
  game->love = 0;
  screen->on_continue();
  frames();
  auto* confirm = first_child_of<InfoOverlay>(*screen);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->find<Label>("BodyLabel")->text(), "是否继续上次中断的游玩内容？");
  confirm->find<Button>("CancelBtn")->pressed.emit();
  EXPECT_EQ(game->love, 0);  // cancel leaves everything as it was

  screen->on_continue();
  frames();
  devlog::Capture log;  // the game screen's layout may not be packaged yet
  first_child_of<InfoOverlay>(*screen)->find<Button>("OkBtn")->pressed.emit();
  EXPECT_EQ(game->love, 42);
}

TEST_F(Screens, SettingsThatCannotBeWrittenAreToldOnTheTitleOnce) {
  game->mark_gameinfo_seen();
  Preferences preferences(game->meta_path());
  // Connected before the title opens, so a failed settings write reaches the game and from there
  // the title.
  preferences.report_to(game);
  StartScreen* screen = start();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(first_child_of<InfoOverlay>(*screen), nullptr);
  testing::FailingWrite failing(WriteStep::sync_directory, EIO);
  devlog::Capture log;
  // Two changes fail before a single frame is stepped, yet they must end in one notice, not two.
  preferences.set_music_volume(40);
  preferences.set_muted(true);
  frames();
  // Counts over all children instead of using first_child_of, which stops at the first match and
  // could not reveal a second notice.
  int shown = 0;
  for (int i = 0; i < screen->child_count(); ++i) {
    auto* notice = dynamic_cast<InfoOverlay*>(screen->child(i));
    if (notice == nullptr) continue;
    ++shown;
    EXPECT_NE(notice->find<Label>("BodyLabel")->text().find("无法保存进度"), std::string::npos);
  }
  EXPECT_EQ(shown, 1);
  shoot("settings_notice_title");
}

TEST_F(Screens, AnUnwritableDirectoryIsToldOnTheTitleAndADirectorySaveIsNoRun) {
  // The settings file cannot take the place of the folder standing there, nor can the save.
  ASSERT_TRUE(make_directories(game->meta_path()));
  ASSERT_TRUE(make_directories(game->save_path()));
  devlog::Capture log;
  StartScreen* screen = start();
  ASSERT_NE(screen, nullptr);
  auto* notice = first_child_of<InfoOverlay>(*screen);
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->find<Label>("BodyLabel")->text().find("无法保存进度"), std::string::npos);
  shoot("storage_notice_title");
  // The storage notice has to go first, or the lookup below would find it again instead of the
  // answer to on_continue().
  notice->dismiss();
  frames();
  screen->on_continue();
  frames();
  auto* message = first_child_of<InfoOverlay>(*screen);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->find<Label>("BodyLabel")->text(), "没有上次游玩的档案");
}

TEST_F(Screens, APressOnTheBackgroundStartsTheOpeningAndLeadsToSetup) {
  game->mark_gameinfo_seen();
  ASSERT_NE(start(), nullptr);
  tree.dispatch(testing::press_at({400, 400}));
  tree.dispatch(testing::release_at({400, 400}));
  frames();
  // The opening is a child of the shell, not of the title, so it can stay up while the screen
  // beneath it changes.
  auto* skit = first_child_of<SkitOverlay>(*shell);
  ASSERT_NE(skit, nullptr);
  // Emitting the signal directly skips playing the skit; it is what moves the shell on to setup.
  skit->about_to_close.emit();
  frames();
  EXPECT_NE(dynamic_cast<SetupScreen*>(shell->current_screen()), nullptr);
}

// A saved run is never replaced by a stray tap or Enter: the title asks first, and every
// answer but 开始新的实习 keeps the run (Enter and Esc continue it).
TEST_F(Screens, OverASavedRunATapOnTheTitleAsksAndKeepsTheRunByDefault) {
  game->mark_gameinfo_seen();
  game->new_game("男", 0);
  // The day is part of the question's text, which is checked below as 第 4 天.
  game->day = 4;
  game->love = 42;
  ASSERT_TRUE(game->save_game());
  game->love = 0;
  StartScreen* screen = start();
  ASSERT_NE(screen, nullptr);

  struct Answer {
    const char* how;
    std::function<void(InfoOverlay&)> give;
    bool new_run;
  };
  // The keys go through the tree, so they also test which answer a key reaches; the other two
  // press a button directly. Here OkBtn continues the saved run and CancelBtn is the one that
  // starts a new one.
  const std::vector<Answer> answers = {
      {"Enter", [&](InfoOverlay&) { tree.dispatch_key(KeyEvent{Key::enter}); }, false},
      {"Esc", [&](InfoOverlay&) { tree.dispatch_key(KeyEvent{Key::escape}); }, false},
      {"继续游戏", [](InfoOverlay& ask) { ask.find<Button>("OkBtn")->pressed.emit(); }, false},
      {"开始新的实习", [](InfoOverlay& ask) { ask.find<Button>("CancelBtn")->pressed.emit(); }, true},
  };
  devlog::Capture log;  // the game screen's layout may not be packaged yet
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.how);
    // An answer may have left the title, so each round returns to it if needed and then fetches
    // the screen afresh.
    if (!dynamic_cast<StartScreen*>(shell->current_screen())) shell->show_screen(ScreenShell::START);
    frames();
    screen = dynamic_cast<StartScreen*>(shell->current_screen());
    ASSERT_NE(screen, nullptr);
    tree.dispatch(testing::press_at({400, 400}));
    tree.dispatch(testing::release_at({400, 400}));
    frames();
    EXPECT_EQ(first_child_of<SkitOverlay>(*shell), nullptr);  // nothing started yet
    auto* ask = first_child_of<InfoOverlay>(*screen);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->find<Label>("BodyLabel")->text(), "开始新的实习会覆盖第 4 天的进度");
    answer.give(*ask);
    frames();
    auto* skit = first_child_of<SkitOverlay>(*shell);
    EXPECT_EQ(skit != nullptr, answer.new_run);
    EXPECT_TRUE(game->has_save());
    if (skit != nullptr) {
      skit->dismiss();
      frames(40);
    } else {
      EXPECT_EQ(game->love, 42);  // continued: the saved run is the one in play
      // Back to 0, so the next continuing answer has to load the save again to reach 42.
      game->love = 0;
    }
  }
}

TEST_F(Screens, BeneathTheOpeningsFadeTheSetupTipWaitsAndNothingIsComposed) {
  game->mark_gameinfo_seen();
  ASSERT_NE(start(), nullptr);
  tree.dispatch(testing::press_at({400, 400}));
  tree.dispatch(testing::release_at({400, 400}));
  frames();
  auto* skit = first_child_of<SkitOverlay>(*shell);
  ASSERT_NE(skit, nullptr);
  skit->tap();  // no lines here: the opening fades out over the new setup screen
  // No frame has been stepped since the tap: setup is already the current screen while the skit
  // still fades above it.
  auto* setup = dynamic_cast<SetupScreen*>(shell->current_screen());
  ASSERT_NE(setup, nullptr);
  const std::string first_tip = setup->find<Label>("TipLabel")->text();
  const double period = setup->find<Timer>("TipTimer")->wait_time();
  Compositor compositor;
  compositor.set_frame(1624, 750, 1, {});
  // Stepping one frame at a time stops right when the skit is gone, which is where the tip's
  // period is measured from. The limit of 600 frames, 9.6 s, keeps a skit that never closes from
  // hanging the test.
  for (int i = 0; i < 600 && first_child_of<SkitOverlay>(*shell) != nullptr; ++i) frames(1);
  ASSERT_EQ(first_child_of<SkitOverlay>(*shell), nullptr);

  // From the moment the skit is gone the first tip gets a whole period, and the waiting
  // screen composes (so presents) nothing.
  frames(2);
  // Takes up whatever changed so far, so the loop counts only what is composed from here on.
  compositor.render(tree);
  int composed = 0;
  // Starts at 0.032 because two frames have already passed, and stops about 0.1 s short of the
  // period, before the tip is due to change.
  for (double t = 2 * 0.016; t < period - 0.1; t += 0.016) {
    tree.step(0.016);
    composed += !compositor.render(tree).empty();
  }
  EXPECT_EQ(composed, 0);
  EXPECT_EQ(setup->tip_index(), 0);
  EXPECT_EQ(setup->find<Label>("TipLabel")->text(), first_tip);
  // 15 frames are 0.24 s, enough to cross the 0.1 s or less that was left, so the tip must have
  // moved on exactly once.
  frames(15);
  EXPECT_EQ(setup->tip_index(), 1);
}

TEST_F(Screens, AButtonPressNeverStartsARun) {
  game->mark_gameinfo_seen();
  StartScreen* screen = start();
  Button* about = screen->find<Button>("btn_info");
  ASSERT_NE(about, nullptr);
  // The point comes from the button's own rectangle, so the press lands on it wherever the layout
  // puts it.
  const Rect r = about->canvas_rect();
  const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  tree.dispatch(testing::press_at(at));
  tree.dispatch(testing::release_at(at));
  frames();
  EXPECT_EQ(first_child_of<SkitOverlay>(*shell), nullptr);
  EXPECT_NE(first_child_of<GameInfoOverlay>(*screen), nullptr);
}

// Opens setup directly, without the title, its panels or the opening.
struct Setup : Screens {
  SetupScreen* setup() {
    shell->start(nullptr, ScreenShell::SETUP);
    frames();
    return dynamic_cast<SetupScreen*>(shell->current_screen());
  }
};

TEST_F(Setup, LooksWrapOverTheCupidPortraitsAndGenderResetsTheCounter) {
  for (const char* f : {"CUPID_f_1.png", "CUPID_f_2.png", "CUPID_f_3.png"}) {
    // Written before the screen is made. Three portraits against two drawn female looks in the
    // data: reaching 形象 3 shows that the portraits set the count.
    fx.package.write(std::string("assets/portraits/cupid/") + f, "");
  }
  SetupScreen* screen = setup();
  ASSERT_NE(screen, nullptr);
  auto look = [&] { return screen->find<Label>("LookLabel")->text(); };
  EXPECT_EQ(look(), "形象 1");
  screen->step_look(1);
  EXPECT_EQ(look(), "形象 2");
  // The label is the index plus one. From 形象 2, two steps back go to 形象 1 and then wrap to 形象 3,
  // index 2.
  screen->step_look(-1);
  screen->step_look(-1);
  EXPECT_EQ(look(), "形象 3");
  screen->step_look(1);
  EXPECT_EQ(look(), "形象 1");
  // Moves off the first look, so that the reset by choose_gender can be seen.
  screen->step_look(1);
  screen->choose_gender("男");
  EXPECT_EQ(look(), "形象 1");
  screen->step_look(1);  // no male portraits: the count is 1
  EXPECT_EQ(screen->look_index(), 0);
}

TEST_F(Setup, ArrowsStepThroughTheDrawnLooksAndHideWithOne) {
  SetupScreen* screen = setup();  // no cupid portraits: two drawn female looks, no male one
  ASSERT_NE(screen, nullptr);
  auto look = [&] { return screen->find<Label>("LookLabel")->text(); };
  EXPECT_TRUE(screen->find("ArrowR")->visible());
  tree.dispatch_key(KeyEvent{.key = Key::right});
  EXPECT_EQ(look(), "形象 2");
  tree.dispatch_key(KeyEvent{.key = Key::right});
  EXPECT_EQ(look(), "形象 1") << "wraps over the two looks";
  screen->choose_gender("男");
  EXPECT_FALSE(screen->find("ArrowL")->visible());
  EXPECT_FALSE(screen->find("ArrowR")->visible());
  screen->choose_gender("女");
  // Choosing a gender went back to the first look, so one press selects the second, whose
  // hair_style is 2.
  screen->find<Button>("ArrowR")->press();
  devlog::Capture log;  // the game screen's layout may not be packaged yet
  tree.dispatch_key(KeyEvent{.key = Key::enter});  // the confirm button is Enter's at first
  ASSERT_NE(game->player, nullptr);
  EXPECT_EQ(game->player->look.value("hair_style", 0), 2) << "the run starts with the look chosen";
}

TEST_F(Screens, TheTitleQuitsOnlyWhereSomethingQuitsAndEnterStartsARun) {
  game->mark_gameinfo_seen();
  StartScreen* screen = start();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->find("btn_quit")->visible()) << "nothing to quit: no button";
  int quits = 0;
  context->quit = [&] { ++quits; };
  // The title is shown again after the handler is set, and the checks are made on that new screen.
  shell->show_screen(ScreenShell::START);
  frames();
  screen = dynamic_cast<StartScreen*>(shell->current_screen());
  ASSERT_TRUE(screen->find("btn_quit")->visible());
  screen->find<Button>("btn_quit")->press();
  EXPECT_EQ(quits, 1);
  tree.dispatch_key(KeyEvent{.key = Key::escape});
  frames();
  // The one child is the title itself; a panel or skit on the shell would add another.
  EXPECT_EQ(shell->child_count(), 1) << "Esc on the bare title does nothing";
  tree.dispatch_key(KeyEvent{.key = Key::enter});
  frames();
  EXPECT_NE(first_child_of<SkitOverlay>(*shell), nullptr) << "Enter starts a run, as a tap does";
}

TEST_F(Setup, ConfirmStartsTheRunWithTheChoice) {
  SetupScreen* screen = setup();
  ASSERT_NE(screen, nullptr);
  screen->choose_gender("男");
  devlog::Capture log;  // the game screen's layout may not be packaged yet
  // Called directly, so this covers the choice reaching the new run rather than the button or key
  // that triggers it.
  screen->confirm();
  ASSERT_NE(game->player, nullptr);
  EXPECT_EQ(game->player->gender, "男");
  EXPECT_EQ(game->day, 1);
}

TEST_F(Setup, TipsAlternateWithAFade) {
  SetupScreen* screen = setup();
  auto* tip = screen->find<Label>("TipLabel");
  screen->next_tip();
  // The index moves at once, while the text and full opacity are checked only after 0.64 s, when
  // the fade is over.
  EXPECT_EQ(screen->tip_index(), 1);
  for (int i = 0; i < 40; ++i) tree.step(0.016);
  EXPECT_EQ(tip->text(), SetupScreen::TIPS[1]);
  EXPECT_DOUBLE_EQ(tip->opacity(), 1.0);
  // A second step comes back to the first tip, so the index wraps after two.
  screen->next_tip();
  for (int i = 0; i < 40; ++i) tree.step(0.016);
  EXPECT_EQ(tip->text(), SetupScreen::TIPS[0]);
}

}  // namespace
}  // namespace cupid
