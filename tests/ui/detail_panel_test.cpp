// The event detail panel at every slot count the content can hold and at the window sizes the
// game supports: everything stays inside the card, no text is cut, and the panel's texts name
// each slot one way. Writes PNGs of every case under the build folder for eyes.
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "core/game.h"
#include "core/game_config.h"
#include "core/text_table.h"
#include "engine/button.h"
#include "engine/compositor.h"
#include "engine/default_font.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "engine/scroll_container.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"
#include "ui/overlays/overlay_base.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

// A seeded run of some content on a canvas of the given size, its first popups closed.
struct PanelRun {
  explicit PanelRun(Vec2 canvas, const std::string& content = default_config_dir())
      : config(content), tree(canvas) {
    register_ui_widgets();
    game = std::make_unique<Game>(config, data.path(), package_root());
    game->seed_source = [] { return 20261230ULL; };
    game->shuffle_rng = &shuffles;
    game->new_game("女", 0);
    shell.set_full_rect();
    tree.step(0.016);
    screen = GameScreen::show(shell, *game, nullptr);
    frames(3);
    for (int guard = 0; guard < 12; ++guard) {
      OverlayBase* top = nullptr;
      for (const auto& child : screen->find("OverlayRoot")->children()) {
        auto* o = dynamic_cast<OverlayBase*>(child.get());
        if (o && !o->is_dismissed()) top = o;
      }
      if (!top) break;
      top->dismiss();
      frames(2);
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.step(0.016);
  }
  // Spawns the event and selects it the way the player does, by tapping its tag.
  EventPtr open(const Value& def) {
    if (screen->selected_event) {
      screen->_deselect_event();
      frames(30);
    }
    EventPtr ev = game->_spawn_instance(def);
    if (!ev) return nullptr;
    game->events_changed.emit();
    frames(2);
    const Rect r = screen->tag_of(ev->instance_id)->canvas_rect();
    const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    tree.dispatch(testing::press_at(at));
    tree.dispatch(testing::release_at(at));
    frames(30);
    return screen->selected_event == ev ? ev : nullptr;
  }
  // Puts the first person who fits into a slot, as a tap on the hand would.
  void fill_slot(const EventPtr& ev, int slot) {
    for (const PersonPtr& p : game->persons) {
      if (game->try_assign_person(ev, p, slot).empty()) break;
    }
    screen->_rebuild_detail_panel();
    frames(2);
  }
  void fill_card(const EventPtr& ev) {
    for (const CardPtr& c : game->in_hand_cards()) {
      if (game->try_assign_card(ev, c).empty()) break;
    }
    screen->_rebuild_detail_panel();
    frames(2);
  }
  std::string text_of(const char* name) const { return screen->find<Label>(name)->text(); }

  GameConfig config;
  testing::TempDir data;
  Rng shuffles{11};
  std::unique_ptr<Game> game;
  SceneTree tree;
  ScreenShell& shell = tree.root().add<ScreenShell>();
  GameScreen* screen = nullptr;
};

// Every widget drawn under w: shown, and not faded out (a slot's pictures fade out to keep
// their drawings for the next time).
void each_widget(Widget& w, const std::function<void(Widget&)>& fn) {
  if (!w.visible() || w.opacity() <= 0) return;
  fn(w);
  for (const auto& c : w.children()) each_widget(*c, fn);
}

// What the engine's smallest text size does at a small window: every text at least min_px.
void grow_texts(Widget& root, double min_px) {
  each_widget(root, [&](Widget& w) {
    Label* label = dynamic_cast<Label*>(&w);
    if (auto* button = dynamic_cast<Button*>(&w)) label = &button->caption();
    if (!label) return;
    const double size = label->font_size() > 0 ? label->font_size() : DEFAULT_FONT_SIZE;
    if (size < min_px) label->set_font_size(min_px);
  });
}

bool inside(const Rect& r, const Rect& outer) {
  constexpr double slack = 0.5;
  return r.x >= outer.x - slack && r.y >= outer.y - slack && r.right() <= outer.right() + slack &&
         r.bottom() <= outer.bottom() + slack;
}

std::string describe(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
         std::to_string(r.h) + "]";
}

// Everything of the open panel inside the card's content area on the canvas, each text
// whole inside its own rect, no paragraph ending on a lone character, the button centred.
void expect_panel_fits(GameScreen& screen, Vec2 canvas, const std::string& where) {
  auto* card = screen.find<PanelContainer>("DetailCard");
  const Edges& m = card->style().content_margins;
  const Rect content = card->canvas_rect().grown(-m.left, -m.top, -m.right, -m.bottom);
  EXPECT_TRUE(inside(content, {0, 0, canvas.x, canvas.y})) << where << ": card content " << describe(content);
  Widget* scroll = screen.find("DetailScroll");
  const Rect viewport = scroll ? scroll->canvas_rect() : content;
  each_widget(*screen.find("DetailRows"), [&](Widget& w) {
    const Rect r = w.canvas_rect();
    bool scrolled = false;
    for (const Widget* p = w.parent(); p; p = p->parent()) scrolled |= p == scroll;
    if (scrolled) {
      EXPECT_TRUE(r.x >= viewport.x - 0.5 && r.right() <= viewport.right() + 0.5)
          << where << ": " << w.name() << " " << describe(r) << " runs out of the card sideways";
    } else {
      EXPECT_TRUE(inside(r, content)) << where << ": " << w.name() << " " << describe(r) << " outside "
                                      << describe(content);
    }
    Label* label = dynamic_cast<Label*>(&w);
    Rect box = r;
    if (auto* button = dynamic_cast<Button*>(&w)) {
      label = &button->caption();
      const Rect own = label->rect();
      box = {r.x + own.x, r.y + own.y, own.w, own.h};
    }
    if (!label || label->text().empty()) return;
    const Vec2 need = label->measure(label->size().x);
    EXPECT_LE(need.x, box.w + 0.5) << where << ": " << label->text() << " is cut at the side";
    EXPECT_LE(need.y, box.h + 0.5) << where << ": " << label->text() << " is cut at the bottom";
    const auto lines = label->lines(label->size().x);
    if (lines.size() > 1) {
      EXPECT_GE(g_utf8_strlen(lines.back().c_str(), -1), 2) << where << ": " << label->text() << " ends on a lone "
                                                             << lines.back();
    }
  });
  // What scrolls can be scrolled into view to its last line.
  if (auto* sc = dynamic_cast<ScrollContainer*>(scroll)) {
    Widget* info = sc->child(0);
    EXPECT_NEAR(sc->max_scroll().y, std::max(0.0, info->minimum_size().y - sc->size().y), 0.5) << where;
    EXPECT_GE(sc->size().y, 60) << where << ": the scrolled texts keep a few lines of room";
  }
  // Inside a box, the texts and the face never overlap one another.
  for (const auto& box : screen.find("SlotsRow")->children()) {
    std::vector<std::pair<std::string, Rect>> parts;
    each_widget(*box, [&](Widget& w) {
      if (&w == box.get() || !w.children().empty()) return;
      const Rect r = w.canvas_rect();
      EXPECT_TRUE(inside(r, box->canvas_rect())) << where << ": " << w.name() << " leaves its box";
      for (const auto& [name, other] : parts) {
        const bool apart = r.right() <= other.x + 0.5 || other.right() <= r.x + 0.5 || r.bottom() <= other.y + 0.5 ||
                           other.bottom() <= r.y + 0.5;
        EXPECT_TRUE(apart) << where << ": " << w.name() << " overlaps " << name;
      }
      parts.emplace_back(w.name(), r);
    });
  }
  const Rect confirm = screen.find("ConfirmArrangeBtn")->canvas_rect();
  EXPECT_NEAR(confirm.x + confirm.w / 2, content.x + content.w / 2, 1) << where << ": the confirm button is off-centre";
}

void write_shot(SceneTree& tree, double scale, const std::string& name) {
  std::filesystem::create_directories("detail_panel_shots");
  Compositor compositor;
  const Vec2 canvas = tree.canvas_size();
  compositor.set_frame(int(std::lround(canvas.x * scale)), int(std::lround(canvas.y * scale)), scale, {});
  compositor.render(tree);
  compositor.write_png("detail_panel_shots/" + name + ".png");
}

// One of each slot count with a card, the three-slot events of the issue among them, and a
// made-up event of four person slots and a required card, the most the content can hold.
struct Fixture {
  Value four;
  explicit Fixture(const GameConfig& config) {
    four = config.get_event_def("m_fair");
    four["id"] = "t_four";
    four["title"] = "四人联谊";
    four["slots"].push_back(Value::object());
    four["required_card_types"] = Value::array({"牵引", "纵情"});
    // Long enough that the texts above the slots must scroll on the smallest window.
    four["description"] =
        "{s0}、{s1}和{s2}凑成了一桌，还差一个人。第四个人推门进来，谁也不认识谁，桌上只有一盘瓜子。"
        "有人先开口说起了天气，有人低头数瓜子壳，有人假装看手机。服务员来添了三次茶，"
        "话题从天气绕到了楼下新开的面馆，又从面馆绕回了天气。窗外下起了小雨，谁都没有先起身。";
  }
  std::vector<std::pair<std::string, const Value*>> events(const GameConfig& config) const {
    std::vector<std::pair<std::string, const Value*>> out;
    for (const char* id : {"cl_cardback", "m_street", "m_fair", "o_volunteer", "p_matchmake"}) {
      out.emplace_back(id, &config.get_event_def(id));
    }
    out.emplace_back("four", &four);
    return out;
  }
};

TEST(DetailPanel, EverySlotCountFitsTheCardFromTheSmallestWindowToUltrawide) {
  struct Size {
    const char* name;
    Vec2 canvas;
    double scale;  // window pixels per canvas pixel
  };
  const std::vector<Size> sizes = {{"design", {1624, 750}, 1},
                                   {"960x450", {1624, 761}, 960.0 / 1624},
                                   {"short", {1624, 696}, 1},
                                   {"ultrawide", {2268, 972}, 1}};
  for (const Size& size : sizes) {
    PanelRun run(size.canvas);
    const Fixture fixture(run.config);
    // Below 12 window pixels the engine draws text larger: the panel must make room for it.
    const double min_text = 12 / size.scale;
    for (const auto& [id, def] : fixture.events(run.config)) {
      const std::string where = std::string(size.name) + " " + id;
      const EventPtr ev = run.open(*def);
      ASSERT_NE(ev, nullptr) << where;
      run.fill_slot(ev, 0);
      if (id == "m_fair" || id == "four") run.fill_card(ev);
      run.screen->slot_pick_index = 1;
      run.screen->_rebuild_detail_panel();
      grow_texts(*run.screen->find("DetailCard"), min_text);
      run.frames(2);
      const int boxes = int(ev->slots().size()) + 1;
      ASSERT_EQ(run.screen->find("SlotsRow")->child_count(), boxes) << where;
      expect_panel_fits(*run.screen, size.canvas, where);
      write_shot(run.tree, size.scale, std::string(size.name) + "_" + id);
    }
  }
}

TEST(DetailPanel, ScrolledTextsStayPutWhileArrangingAndStartAtTheTopForAnotherEvent) {
  PanelRun run({1624, 696});
  const Fixture fixture(run.config);
  ASSERT_NE(run.open(fixture.four), nullptr);
  auto* scroll = run.screen->find<ScrollContainer>("DetailScroll");
  ASSERT_GT(scroll->max_scroll().y, 0) << "the long description overflows";
  const Rect at = scroll->canvas_rect();
  PointerEvent wheel = testing::move_to({at.x + at.w / 2, at.y + at.h / 2});
  wheel.kind = PointerKind::wheel;
  wheel.wheel = {0, -10};
  run.tree.dispatch(wheel);
  run.frames(2);
  const double scrolled = scroll->scroll().y;
  EXPECT_EQ(scrolled, scroll->max_scroll().y) << "the wheel scrolls the texts to their end";
  run.screen->_on_slot_clicked(2);
  run.frames(2);
  EXPECT_EQ(scroll->scroll().y, scrolled) << "a tap that changes the arrangement keeps the place";
  ASSERT_NE(run.open(run.config.get_event_def("m_street")), nullptr);
  EXPECT_EQ(scroll->scroll().y, 0);
}

// Every "角色X" the effects line names is the name on one of the slot boxes.
TEST(DetailPanel, EffectsLineNamesTheSlotsAsTheirBoxesDo) {
  PanelRun run({1624, 750});
  for (const char* id : {"m_fair", "p_matchmake"}) {
    ASSERT_NE(run.open(run.config.get_event_def(id)), nullptr) << id;
    std::set<std::string> boxes;
    for (const auto& box : run.screen->find("SlotsRow")->children()) {
      if (auto* name = box->find<Label>("SlotName")) boxes.insert(name->text());
    }
    const std::string effects = run.text_of("DetailEffects");
    ASSERT_NE(effects.find("角色"), std::string::npos) << id << ": " << effects;
    for (size_t at = effects.find("角色"); at != std::string::npos; at = effects.find("角色", at + 1)) {
      const char* next = effects.c_str() + at + std::string("角色").size();
      const std::string name = effects.substr(at, std::string("角色").size() + (g_utf8_next_char(next) - next));
      EXPECT_TRUE(boxes.count(name)) << id << ": " << name << " in " << effects;
    }
  }
}

// The readiness hint says "还差" once, however the content words the missing card.
TEST(DetailPanel, ReadinessHintNeverDoublesWhatTheTextAlreadySays) {
  struct Case {
    const char* need_card;  // nullptr: the key is absent and the built-in wording is used
    const char* shown;
  };
  const std::vector<Case> cases = {{"还差一张{types}卡", "还差一张牵引、纵情、恨意卡"},
                                   {"还差一张行动卡（任选）", "还差一张行动卡（任选）"},
                                   {nullptr, "还差：牵引、纵情、恨意卡"}};
  for (const Case& c : cases) {
    testing::TempDir content;
    std::filesystem::copy(default_config_dir(), content.path(), std::filesystem::copy_options::recursive);
    Value table = Value::parse(std::ifstream(content.file("texts.json")));
    if (c.need_card) table["game"]["need_card"] = c.need_card;
    else table["game"].erase("need_card");
    content.write("texts.json", table.dump());
    PanelRun run({1624, 750}, content.path());
    const EventPtr ev = run.open(run.config.get_event_def("cl_cardback"));
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(run.text_of("ArrangeHint"), text(run.config, texts::NEED_SLOT)) << "an empty slot is said as the content says it";
    run.fill_slot(ev, 0);
    ASSERT_NE(ev->assigned[0], nullptr);
    EXPECT_EQ(run.text_of("ArrangeHint"), c.shown);
  }
}

}  // namespace
}  // namespace cupid
