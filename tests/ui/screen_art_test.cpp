// The screens a new player meets, drawn with the packaged pictures: no emoji or flat stand-in
// shows where a picture is packaged. Each screen is also written as a PNG under the build
// folder (art_shots/) at the design size and at the smallest window, for eyes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/game.h"
#include "engine/app.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/screen_shell.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "support/temp_dir.h"
#include "ui/ending_screen.h"
#include "ui/game_screen.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/overlays/skit_row.h"
#include "ui/screen_binding.h"
#include "ui/start_screen.h"
#include "ui/ui_theme.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

struct Window {
  int w, h;
};
// Each ScreenArt test runs once per entry. The two differ slightly in shape, 1624 / 750 being
// about 2.17 and 960 / 450 about 2.13, so the small one is not a plain scaled copy.
constexpr Window WINDOWS[] = {{1624, 750}, {960, 450}};

// Member order matters: game is built from config and the data folder, and context refers to both
// config and game, so those must come first. The shell is owned by the app's tree and is only
// pointed to here.
struct Screens {
  App app;
  GameConfig config{default_config_dir()};
  testing::TempDir data;
  Game game{config, data.path()};
  Rng shuffles{7};
  AppContext context{config, game, nullptr};
  ScreenShell* shell = nullptr;
  Connection binding;
  std::filesystem::path shots = std::filesystem::current_path() / "art_shots";
  std::string size_name;

  explicit Screens(Window window)
      : app(AppOptions{.window = false, .width = window.w, .height = window.h}),
        size_name(std::to_string(window.w) + "x" + std::to_string(window.h)) {
    register_ui_widgets();
    app.follow_window_size(true);
    // Together with the fixed shuffle generator this makes runs repeatable, so a changed picture
    // points to changed code and not to another deal.
    game.seed_source = [] { return 7; };
    game.shuffle_rng = &shuffles;
    game.mark_gameinfo_seen();
    shell = &app.tree().root().add<ScreenShell>();
    binding = bind_screens(*shell, context);
    std::filesystem::create_directories(shots);
  }
  // Each frame advances 0.05 s, so frames(20) is one second of app time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.step(0.05);
  }
  // The window size is part of the name, as in title_960x450.png, so the two runs of a test do not
  // overwrite each other's pictures.
  void shot(const std::string& name) { app.save_png((shots / (name + "_" + size_name + ".png")).string()); }
  // A run on the game screen with one card of each kind in hand and an event picked.
  GameScreen* game_screen() {
    // The run is started first and the cards are added to it before the game screen opens.
    game.new_game("女", 0);
    for (const char* id : {"pull_1", "indulge_1", "hate_1"}) game._gain_card(id);
    shell->show_screen(ScreenShell::GAME);
    frames(10);
    auto* screen = dynamic_cast<GameScreen*>(shell->current_screen());
    if (screen == nullptr) return nullptr;
    // The day's popups come one after another.
    for (int round = 0; round < 10 && !overlays().empty(); ++round) {
      // overlays() returns a fresh list, so dismissing while looping does not disturb the walk.
      // The half second that follows lets the next popup appear, and ten rounds is the limit so
      // that a popup that keeps returning cannot hang the test.
      for (OverlayBase* o : overlays()) o->dismiss();
      frames(10);
    }
    if (!game.active_events.empty()) screen->_select_event(game.active_events.front());
    frames(10);
    return screen;
  }
  std::vector<OverlayBase*> overlays() {
    std::vector<OverlayBase*> found;
    std::function<void(Widget&)> walk = [&](Widget& w) {
      for (int i = 0; i < w.child_count(); ++i) {
        // An overlay already dismissed can still be in the tree until a later frame, so it is left
        // out. The walk goes on into its children either way, and parents are listed before the
        // overlays inside them.
        if (auto* o = dynamic_cast<OverlayBase*>(w.child(i)); o && !o->is_dismissed()) found.push_back(o);
        walk(*w.child(i));
      }
    };
    walk(*shell);
    return found;
  }
};

// Every visible label under the widget whose text is one of the stand-ins.
std::vector<std::string> visible_stand_ins(const Widget& w, bool shown = true) {
  static const std::string STAND_INS[] = {"💞", "🍷", "🥀", "💌", "⚡", "🂠", "＋", "?"};
  std::vector<std::string> found;
  // A hidden ancestor hides everything below it, so the flag is passed down and the whole branch
  // is dropped at the first hidden widget.
  shown = shown && w.visible();
  if (!shown) return found;
  if (auto* label = dynamic_cast<const Label*>(&w)) {
    for (const std::string& s : STAND_INS) {
      // The clock is matched as a prefix because more text can follow it. The others must be the
      // whole label, so a sentence that merely ends in a question mark is not reported.
      if (label->text() == s || label->text().starts_with("⏰")) found.push_back(std::string(w.name()) + " " + label->text());
    }
  }
  for (const auto& child : w.children()) {
    for (std::string& f : visible_stand_ins(*child, shown)) found.push_back(std::move(f));
  }
  return found;
}

class ScreenArt : public ::testing::TestWithParam<Window> {};

TEST_P(ScreenArt, TitleAndOpeningSkit) {
  Screens s(GetParam());
  s.shell->start(nullptr, ScreenShell::START);
  s.frames(20);
  ASSERT_NE(dynamic_cast<StartScreen*>(s.shell->current_screen()), nullptr);
  s.shot("title");
  // Taken as a share of the fitted canvas and not as window pixels, so the same spot is hit at
  // both sizes.
  const Vec2 free_spot = s.app.fit().canvas * 0.3;
  s.app.tree().dispatch(testing::press_at(free_spot));
  s.app.tree().dispatch(testing::release_at(free_spot));
  s.frames(60);
  for (int i = 0; i < 8; ++i) {
    for (OverlayBase* o : s.overlays()) {
      if (auto* skit = dynamic_cast<SkitOverlay*>(o)) skit->tap();
    }
    s.frames(30);
  }
  s.shot("skit");
  // Through to the setup screen and its looks.
  for (int i = 0; i < 200 && !s.overlays().empty(); ++i) {
    // The list is gathered anew each round, because a skit can close between taps. The cap of 200
    // rounds, 0.2 s each, ends the loop after 40 s of app time.
    for (OverlayBase* o : s.overlays()) {
      if (auto* skit = dynamic_cast<SkitOverlay*>(o)) skit->tap();
    }
    s.frames(4);
  }
  s.frames(30);
  s.shot("setup");
}

TEST_P(ScreenArt, HandDetailPanelAndHandbookShowPicturesNotGlyphs) {
  Screens s(GetParam());
  GameScreen* screen = s.game_screen();
  ASSERT_NE(screen, nullptr);
  s.shot("hand");
  for (const std::string& f : visible_stand_ins(*screen)) ADD_FAILURE() << "stand-in shown: " << f;
  // A card being dealt: its face and the clock of its days.
  screen->_play_deal_anim("纵情", "纵情·微醺", s.game.day + 3);
  // Only 0.3 s in, to catch the card while it is being dealt. If the layer is gone by then, its
  // check is skipped.
  s.frames(6);
  s.shot("deal");
  if (Widget* deal = screen->find("DealLayer")) {
    for (const std::string& f : visible_stand_ins(*deal)) ADD_FAILURE() << "stand-in shown: " << f;
  }
  // Three seconds for the deal to play out before the handbook is opened over the screen.
  s.frames(60);
  auto& handbook = screen->add_child(ManualOverlay::create(s.game));
  s.frames(30);
  s.shot("handbook");
  for (const std::string& f : visible_stand_ins(handbook)) ADD_FAILURE() << "stand-in shown: " << f;
}

TEST_P(ScreenArt, CollectionAndEndingScreenShowTheEndingIcons) {
  Screens s(GetParam());
  s.game.unlocked_endings = {"cupid_ending", "demon_ending", "crash_ending"};
  s.shell->start(nullptr, ScreenShell::START);
  s.frames(10);
  auto owned = EndingCollectionOverlay::create(s.game);
  // Taken before the pointer is moved into the tree. Moving a unique_ptr leaves the object where
  // it is, so the reference holds until the overlay is dismissed and freed.
  EndingCollectionOverlay& collection = *owned;
  s.shell->current_screen()->add_child(std::move(owned));
  s.frames(40);
  s.shot("collection");
  for (const std::string& f : visible_stand_ins(collection)) ADD_FAILURE() << "stand-in shown: " << f;
  collection.dismiss();
  s.frames(10);

  s.game.new_game("男", 0);
  Value data = Value::object();
  data["ending_id"] = "cupid_ending";
  s.shell->show_screen(ScreenShell::ENDING, data);
  s.frames(40);
  auto* ending = dynamic_cast<EndingScreen*>(s.shell->current_screen());
  ASSERT_NE(ending, nullptr);
  auto* icon = ending->find<ImageRect>("EndingIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->visible());
  // Checked apart from visibility, since a visible widget can still have no picture to draw.
  EXPECT_NE(icon->image(), nullptr);
  s.shot("ending");
}

TEST(SkitBubbles, ThePlayersLinesHaveTheirOwnBubblePicture) {
  struct Case {
    const char* speaker;
    const char* picture;
  } cases[] = {{SkitRow::NAME_YOU, SkitRow::YOU_BUBBLE_TEXTURE}, {"考核官", "assets/ui_res/com_talk_bg.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speaker);
    SkitRow row = SkitRow::build({c.speaker, "早上好。"});
    ASSERT_NE(row.widget, nullptr);
    auto* bubble = row.widget->find<Panel>("Bubble");
    ASSERT_NE(bubble, nullptr);
    // Must come before the comparison: two null textures would be equal and the test would pass
    // with no picture at all.
    ASSERT_NE(bubble->style().texture, nullptr);
    EXPECT_EQ(bubble->style().texture, UiTheme::cached_tex(c.picture));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenArt, ::testing::ValuesIn(WINDOWS), [](const ::testing::TestParamInfo<Window>& info) {
  // googletest allows only letters, digits and underscores in these names, which is why the sizes
  // are joined by an x, as in 1624x750.
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});

}  // namespace
}  // namespace cupid
