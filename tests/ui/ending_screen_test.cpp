// The ending screen: what it shows from the run's payload, its fallbacks, the hearts, the cue
// of a page longer than the window, and the way back to the start screen, which only its own
// button takes, through a column that lets presses pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/game.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/key_event.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "engine/scroll_container.h"
#include "engine/temp_package.h"
#include "pointer_events.h"
#include "support/game_fixture.h"
#include "support/town.h"
#include "ui/ending_screen.h"
#include "ui/portrait_rect.h"
#include "ui/scroll_more_cue.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

using testing::press_at;
using testing::release_at;

constexpr const char* ENDINGS = R"({
  "endings": [
    {"id": "fail_ending", "name": "落选", "title_color": "#8A7A6E", "desc": "第 {day} 天，名单上没有你。",
     "footer": "明年再来。", "condition_hint": "没有达成其他结局。"},
    {"id": "cupid_ending", "name": "转正", "title_color": "#E0708A",
     "desc": "第 {day} 天的早上，也就是第 {day} 天。", "footer": "恭喜转正。", "condition_hint": "心动达标。",
     "quote_lines": [{"cond": "clues_found", "line": "你翻到了不该翻的页。"},
                     {"cond": "never_harm", "line": "你没伤过谁。"}]}
  ],
  "citizen_verdicts": {
    "fail_ending": {"stranger": "平平常常。"},
    "cupid_ending": {"stranger": "没被射中。", "enemy": "绕着走。"}
  }
})";

std::string packaged(const char* path) { return Resources::shared().read_text(path).value_or(""); }

struct EndingScreenTest : ::testing::Test {
  // The real layouts, read before the throwaway package takes over, plus a stand-in start screen.
  std::string screen_layout = packaged(EndingScreen::LAYOUT);
  std::string row_layout = packaged(EndingScreen::VERDICT_ROW);
  cupid::testing::TempPackage package;
  cupid::testing::GameFixture fixture;
  Game* game = nullptr;
  SceneTree tree{{1624, 750}};
  ScreenShell& shell = tree.root().add<ScreenShell>();

  void SetUp() override {
    register_ui_widgets();
    package.write(EndingScreen::LAYOUT, screen_layout);
    package.write(EndingScreen::VERDICT_ROW, row_layout);
    package.write(ScreenShell::START, R"({"type": "Screen", "name": "StartScreen"})");
    fixture.write("endings.json", ENDINGS);
    game = &fixture.make();
    cupid::testing::make_town(*game, {{"a"}, {"b"}, {"c"}});
    cupid::testing::set_all_aff(*game, 18);  // strangers all round
    game->day = 30;
    game->love = 121;
    game->hate = 12;
    game->clues["c1"] = "线索";
    shell.start(nullptr, ScreenShell::START);
    tree.step(0.016);
  }
  // Frames until the new screen is on show (the start screen's picture stays while it is made
  // and painted).
  void until_shown() {
    tree.step(0.016);
    for (int i = 0; i < 40 && tree.picture_held(); ++i) tree.step(0.016);
    EXPECT_FALSE(tree.picture_held());
  }
  // What the shell does, with the game handed over after it.
  EndingScreen* show_data(const Value& data) {
    shell.show_screen(EndingScreen::LAYOUT, data);
    auto* screen = dynamic_cast<EndingScreen*>(shell.current_screen());
    if (screen) screen->set_game(game);
    until_shown();
    return screen;
  }
  // The usual way in.
  EndingScreen* show(const std::string& id) {
    EndingScreen* screen = EndingScreen::show(shell, *game, id);
    until_shown();
    return screen;
  }
  std::string text(Widget& w, const char* name) { return w.find<Label>(name)->text(); }
  std::vector<std::string> texts_of(Widget& column) {
    std::vector<std::string> out;
    for (const auto& child : column.children()) out.push_back(static_cast<Label&>(*child).text());
    return out;
  }
};

TEST_F(EndingScreenTest, ShowsTheEndingAndTheRun) {
  game->set_label("a", "b", "仇人", false);
  EndingScreen* s = show("cupid_ending");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(text(*s, "EndingTitle"), "转正");
  EXPECT_EQ(s->find<Label>("EndingTitle")->color(), *Color::from_hex("#E0708A"));
  EXPECT_EQ(text(*s, "EndingDesc"), "第 30 天的早上，也就是第 30 天。");
  EXPECT_EQ(text(*s, "StatDaysValue"), "30 天");
  EXPECT_EQ(text(*s, "StatLoveValue"), "121");
  EXPECT_EQ(text(*s, "StatHateValue"), "12");
  EXPECT_EQ(text(*s, "StatExamsValue"), "0 / 0");
  EXPECT_EQ(text(*s, "StatCluesValue"), "1 条");
  EXPECT_EQ(text(*s, "EndingFooter"), "恭喜转正。");
  EXPECT_EQ(text(*s, "EndingHint"), "结局条件：心动达标。");
  EXPECT_EQ(texts_of(*s->find("BehaviorLines")),
            (std::vector<std::string>{"· 你翻到了不该翻的页。", "· 你没伤过谁。"}));

  Widget* list = s->find("VerdictList");
  EXPECT_TRUE(s->find("VerdictPanel")->visible());
  ASSERT_EQ(list->child_count(), 3);
  std::vector<std::string> names;
  for (const auto& row : list->children()) names.push_back(text(*row, "NameLine") + "|" + text(*row, "TextLabel"));
  EXPECT_EQ(names, (std::vector<std::string>{"名a · 仇人|绕着走。", "名b · 仇人|绕着走。",
                                             "名c · 陌生人|没被射中。"}));
  EXPECT_EQ(list->child(2)->find<PortraitRect>("Portrait")->gender(), "女");
}

TEST_F(EndingScreenTest, FallsBackWithoutIdOrDefinition) {
  EndingScreen* no_id = show_data(Value::object());
  EXPECT_EQ(no_id->ending_id(), "fail_ending");
  EXPECT_EQ(text(*no_id, "EndingTitle"), "落选");
  EXPECT_EQ(text(*no_id, "EndingDesc"), "第 30 天，名单上没有你。");

  EndingScreen* unknown = show("no_such_ending");
  EXPECT_EQ(text(*unknown, "EndingTitle"), "结局");
  EXPECT_EQ(unknown->find<Label>("EndingTitle")->color(), *Color::from_hex("#5B4A3F"));
  EXPECT_EQ(text(*unknown, "EndingDesc"), "");
  EXPECT_EQ(text(*unknown, "EndingFooter"), "");
  EXPECT_EQ(text(*unknown, "EndingHint"), "结局条件：");
  EXPECT_EQ(text(*unknown, "StatLoveValue"), "121");
  EXPECT_EQ(texts_of(*unknown->find("BehaviorLines")), (std::vector<std::string>{"· 档案记录：无可特别标注的行为。"}));
  // The verdicts fall back to those of the failed run.
  EXPECT_EQ(unknown->find("VerdictList")->child_count(), 3);
}

TEST_F(EndingScreenTest, HidesVerdictsWhenNoTownspersonHasOne) {
  cupid::testing::make_town(*game, {});
  EndingScreen* s = show("cupid_ending");
  EXPECT_FALSE(s->find("VerdictPanel")->visible());
  EXPECT_EQ(s->find("VerdictList")->child_count(), 0);
}

TEST_F(EndingScreenTest, StateCaptions) {
  const std::pair<const char*, const char*> cases[] = {
      {"lover_of_player", "· 你的恋人"}, {"lover_other", "· 恋人"}, {"separated", "· 被拆散"},
      {"affair", "· 出轨"},             {"enemy", "· 仇人"},      {"ambiguous", "· 暧昧"},
      {"friend", "· 朋友"},             {"stranger", "· 陌生人"}, {"ghost", ""}, {"", ""}};
  for (const auto& [state, shown] : cases) EXPECT_EQ(EndingScreen::state_caption(state), shown) << state;
}

TEST_F(EndingScreenTest, FillsOnceItHasBothGameAndData) {
  shell.show_screen(EndingScreen::LAYOUT, Value{{"ending_id", "cupid_ending"}});
  auto* s = dynamic_cast<EndingScreen*>(shell.current_screen());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(text(*s, "StatLoveValue"), "0");  // the layout's placeholder: no game yet
  s->set_game(game);
  EXPECT_EQ(text(*s, "StatLoveValue"), "121");
  EXPECT_EQ(text(*s, "EndingTitle"), "转正");
}

TEST_F(EndingScreenTest, ScattersTwelveFaintHeartsAnewOnEveryFill) {
  EndingScreen* s = show("cupid_ending");
  auto hearts = [&] {
    std::vector<Label*> out;
    for (const auto& child : s->find("HeartsLayer")->children()) {
      if (!child->is_queued_for_deletion()) out.push_back(static_cast<Label*>(child.get()));
    }
    return out;
  };
  std::set<std::pair<int, int>> first_places;
  for (Label* heart : hearts()) first_places.insert({int(heart->position().x), int(heart->position().y)});
  ASSERT_EQ(hearts().size(), 12u);
  for (Label* heart : hearts()) {
    EXPECT_EQ(heart->text(), "♥");
    EXPECT_GE(heart->font_size(), 26);
    EXPECT_LE(heart->font_size(), 60);
    EXPECT_EQ(heart->font_size(), int(heart->font_size()));
    EXPECT_EQ(heart->color(), (Color{1, 0.72, 0.80, 0.28}));
    EXPECT_EQ(heart->mouse_filter(), MouseFilter::ignore);
    EXPECT_GE(heart->position().x, 40);
    EXPECT_GE(heart->position().y, 40);
    // The whole heart, not only its corner, keeps the margin.
    EXPECT_LE(heart->rect().right(), 1624 - 40);
    EXPECT_LE(heart->rect().bottom(), 750 - 40);
  }
  EXPECT_GT(first_places.size(), 6u);  // scattered, not piled up

  s->set_game(game);  // a second fill replaces the hearts rather than adding to them
  EXPECT_EQ(hearts().size(), 12u);
  tree.step(0.016);
  EXPECT_EQ(s->find("HeartsLayer")->child_count(), 12);
}

TEST_F(EndingScreenTest, RestartReachesTheStartScreenThroughTheColumn) {
  EndingScreen* s = show("cupid_ending");
  tree.step(1.0);  // past the entrance
  // A drag that starts on a panel of the column scrolls the page beneath it.
  auto* page = s->find<ScrollContainer>("Page");
  const Rect panel = s->find("BehaviorPanel")->canvas_rect();
  const Vec2 from{panel.x + panel.w / 2, panel.y + panel.h / 2};
  tree.dispatch(press_at(from));
  tree.dispatch(testing::move_to(from - Vec2{0, 120}));
  tree.dispatch(release_at(from - Vec2{0, 120}));
  tree.step(0.016);
  EXPECT_NEAR(page->scroll().y, 120, 1);

  // The button sits below the fold: scroll it into view, then tap it.
  Widget* restart = s->find("RestartBtn");
  page->set_scroll_vertical(page->max_scroll().y);
  tree.step(0.016);
  const Rect r = restart->canvas_rect();
  const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  ASSERT_LT(centre.y, 750);
  tree.dispatch(press_at(centre));
  tree.dispatch(release_at(centre));
  tree.step(0.016);
  ASSERT_NE(shell.current_screen(), nullptr);
  EXPECT_EQ(shell.current_screen()->name(), "StartScreen");
}


KeyEvent key(Key k) {
  KeyEvent e;
  e.key = k;
  return e;
}

TEST_F(EndingScreenTest, TheCueShowsWhileMoreLiesBelowAndTurnsThePageDown) {
  EndingScreen* s = show("cupid_ending");
  tree.step(1.0);
  auto* page = s->find<ScrollContainer>("Page");
  auto* cue = s->find<Button>("MoreCue");
  ASSERT_GT(page->max_scroll().y, 0);  // the verdicts run past the bottom of the window
  EXPECT_TRUE(cue->is_visible_in_tree());
  const Rect r = cue->canvas_rect();
  const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  tree.dispatch(press_at(centre));
  tree.dispatch(release_at(centre));
  tree.step(0.016);
  EXPECT_NEAR(page->scroll().y, std::min(page->max_scroll().y, page->size().y * ScrollMoreCue::PAGE_SHARE), 1);
  // At the foot the cue goes; scrolled back, it returns.
  page->set_scroll_vertical(page->max_scroll().y);
  tree.step(0.016);
  EXPECT_FALSE(cue->is_visible_in_tree());
  page->set_scroll_vertical(0);
  tree.step(0.016);
  EXPECT_TRUE(cue->is_visible_in_tree());
}

TEST_F(EndingScreenTest, EnterReadsOnAndOnlyTheChosenButtonLeaves) {
  EndingScreen* s = show("cupid_ending");
  tree.step(1.0);
  auto* page = s->find<ScrollContainer>("Page");
  // Confirms left over from the skit scroll the page down and never leave it.
  tree.dispatch_key(key(Key::enter));
  tree.step(0.016);
  EXPECT_GT(page->scroll().y, 0);
  for (int i = 0; i < 20; ++i) {
    tree.dispatch_key(key(i % 2 ? Key::space : Key::enter));
    tree.step(0.016);
  }
  ASSERT_EQ(shell.current_screen(), s);
  EXPECT_NEAR(page->scroll().y, page->max_scroll().y, 1);

  // Tab chooses 再当一次丘比特 and brings it into view; Enter then presses it.
  page->set_scroll_vertical(0);
  tree.dispatch_key(key(Key::tab));
  tree.step(0.016);
  EXPECT_NEAR(page->scroll().y, page->max_scroll().y, 1);
  EXPECT_LT(s->find("RestartBtn")->canvas_rect().bottom(), 750);
  tree.dispatch_key(key(Key::enter));
  tree.step(0.016);
  ASSERT_NE(shell.current_screen(), nullptr);
  EXPECT_EQ(shell.current_screen()->name(), "StartScreen");
}

}  // namespace
}  // namespace cupid
