// Every overlay on every supported window shape: its panel stays inside the canvas with room
// for its shadow, and no text is cut (what does not fit sits in a scrolling area). The
// overlays are also written as PNGs under the build folder (overlay_shots/) for eyes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/app.h"
#include "engine/label.h"
#include "engine/scroll_container.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "support/temp_dir.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/exam_overlay.h"
#include "ui/overlays/gameinfo_overlay.h"
#include "ui/overlays/info_overlay.h"
#include "ui/overlays/intro_team_overlay.h"
#include "ui/overlays/join_overlay.h"
#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/pause_overlay.h"
#include "ui/overlays/person_detail_overlay.h"
#include "ui/overlays/relation_map_overlay.h"
#include "ui/overlays/settings_overlay.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/preferences.h"

namespace cupid {
namespace {

// Room kept free around a panel, so its shadow shows whole.
constexpr double MIN_MARGIN = 20;
// Settling time: fades, staggered rows and the frames a wrapped text needs to measure itself.
constexpr int SETTLE_FRAMES = 150;
constexpr double FRAME = 0.016;
// No text is drawn smaller than this many window pixels: on small windows the engine grows
// the fonts of labels. The test grows them the same way, so layouts are checked with the
// texts as tall as they will really be.
constexpr double MIN_TEXT_PIXELS = 12;

struct WindowSize {
  int w;
  int h;
  bool shot;  // also written as a PNG
};

// From the smallest window we support to 21:9 and beyond.
constexpr WindowSize WINDOWS[] = {{960, 450, true},    {1280, 1024, false}, {1366, 768, false},
                                  {1624, 750, true},   {1920, 1080, false}, {2560, 1080, true},
                                  {3440, 1440, false}};

std::string long_text(int sentences) {
  std::string out;
  for (int i = 0; i < sentences; ++i) out += "两个人在雨里站了很久，谁也没有先开口，最后一起笑了出来。";
  return out;
}

// A run with a full town and a long, many-kinded log.
struct FullTown {
  GameConfig config{default_config_dir()};
  testing::TempDir data;
  Game game{config, data.path()};
  Preferences preferences{data.file("cupid_meta.cfg")};
  Rng shuffles{11};

  FullTown() {
    game.seed_source = [] { return 11; };
    game.shuffle_rng = &shuffles;
    game.new_game("女", 0);
    for (int tries = 0; tries < 20 && game.persons.size() < 8; ++tries) {
      game._build_join_offer();
      if (game.current_join_offer().empty()) break;
      game.accept_join(0);
    }
    // The longest attribute lines: jealous and worn out.
    game.persons.at(1)->possessiveness = 80;
    game.persons.at(1)->fatigue = 9;
    game.event_log.clear();
    const char* kinds[] = {"event", "rel", "random", "exam", "deal", "idle", "card_expire", "pending"};
    for (int day = 1; day <= 6; ++day) {
      for (int k = 0; k < 4; ++k) {
        const std::string kind = kinds[(day + k) % 8];
        const std::string title = k == 1 ? long_text(2) : "雨中同伞的漫长午后";  // a title that must wrap
        Value entry{{"day", day}, {"kind", kind}, {"title", title},
                    {"text", long_text(1 + k % 3)}, {"love", k}, {"hate", k % 2}};
        if (k % 2 == 0) entry["desc"] = "午后突然下雨，街角只剩一把伞。";
        entry["pids"] = Value::array({game.persons.at(1)->id, game.persons.at(1 + day % 6)->id});
        if (k == 3) entry["pids"].push_back(game.player->id);
        game.event_log.push_back(std::move(entry));
      }
    }
  }
};

DailyReport long_report(const Game& game) {
  DailyReport report;
  const char* kinds[] = {"event", "rel", "random", "exam", "deal", "fail", "card_expire", "pending", "idle", "event"};
  for (int i = 0; i < 10; ++i) {
    ReportRow row;
    row.kind = kinds[i];
    row.title = i == 1 ? long_text(2) : "第" + std::to_string(i + 1) + "件事";
    row.text = long_text(1 + i % 3);
    row.desc = i % 2 == 0 ? "午后突然下雨。" : "";
    row.persons = {game.persons.at(1 + i % 6), game.persons.at(2 + i % 6)};
    row.love = i - 3;
    row.hate = i % 3;
    report.rows.push_back(row);
  }
  return report;
}

struct Scene {
  const char* name;
  std::function<OverlayBase*(Widget& host, FullTown& town)> open;
  // Runs after the overlay settled (a tab switched, a person chosen).
  std::function<void(OverlayBase&, FullTown&)> then = {};
};

template <typename T>
OverlayBase* over(Widget& host, std::unique_ptr<T> overlay) {
  return OverlayBase::show_over(host, std::move(overlay));
}

const std::vector<Scene>& scenes() {
  static const std::vector<Scene> all = {
      {"info_message", [](Widget& h, FullTown&) { return over(h, InfoOverlay::create("提示", "没有上次游玩的档案")); }},
      {"info_confirm",
       [](Widget& h, FullTown&) {
         return over(h, InfoOverlay::create_confirm("确认", long_text(3), [] {}, std::make_shared<int>(0)));
       }},
      {"info_long_body", [](Widget& h, FullTown&) { return over(h, InfoOverlay::create("提示", long_text(30))); }},
      {"about", [](Widget& h, FullTown&) { return over(h, GameInfoOverlay::create()); }},
      {"skit",
       [](Widget& h, FullTown& t) { return over(h, SkitOverlay::create(t.game, "crash_ending")); },
       [](OverlayBase& o, FullTown&) {
         auto& skit = static_cast<SkitOverlay&>(o);
         for (int i = 0; i < 12; ++i) {
           skit.tap();
           for (int f = 0; f < 20; ++f) o.tree()->step(FRAME);
         }
       }},
      {"report", [](Widget& h, FullTown& t) { return over(h, SettlementOverlay::create(long_report(t.game), {})); }},
      {"exam_announce", [](Widget& h, FullTown& t) { return over(h, ExamOverlay::create_announce(t.game)); }},
      {"exam_deal",
       [](Widget& h, FullTown& t) {
         return over(h, ExamOverlay::create_deal(t.game, t.game.exams.empty() ? nullptr : t.game.exams.back()));
       }},
      {"intro_team", [](Widget& h, FullTown& t) { return over(h, IntroTeamOverlay::create(t.game)); }},
      {"intro_team_first_day",
       [](Widget& h, FullTown& t) {
         t.game.persons.resize(4);  // the player and the first three
         return over(h, IntroTeamOverlay::create(t.game));
       }},
      {"join",
       [](Widget& h, FullTown& t) {
         t.game._join_offer = {t.game._join_pool.begin(),
                               t.game._join_pool.begin() + std::min<size_t>(3, t.game._join_pool.size())};
         return over(h, JoinOverlay::create(t.game));
       }},
      {"handbook_log", [](Widget& h, FullTown& t) { return over(h, ManualOverlay::create(t.game)); }},
      {"handbook_chars", [](Widget& h, FullTown& t) { return over(h, ManualOverlay::create(t.game)); },
       [](OverlayBase& o, FullTown& t) { static_cast<ManualOverlay&>(o).select_person(t.game.persons.at(1)); }},
      {"person_profile",
       [](Widget& h, FullTown& t) { return over(h, PersonDetailOverlay::create(t.game, t.game.persons.at(1))); }},
      {"person_log",
       [](Widget& h, FullTown& t) { return over(h, PersonDetailOverlay::create(t.game, t.game.persons.at(1))); },
       [](OverlayBase& o, FullTown&) { static_cast<PersonDetailOverlay&>(o).show_page(PersonDetailOverlay::LOG_PAGE); }},
      {"relation_map", [](Widget& h, FullTown& t) { return over(h, RelationMapOverlay::create(t.game)); }},
      {"relation_map_edge_card", [](Widget& h, FullTown& t) { return over(h, RelationMapOverlay::create(t.game)); },
       [](OverlayBase& o, FullTown&) {
         // The card of a line pressed in the far corner, where it has least room.
         auto& map = static_cast<RelationMapOverlay&>(o);
         map.show_edge_card(0, map.view()->size() * 0.98);
       }},
      {"ending_collection", [](Widget& h, FullTown& t) { return over(h, EndingCollectionOverlay::create(t.game)); }},
      {"pause_menu",
       [](Widget& h, FullTown&) { return over(h, PauseOverlay::create({[] {}, [] {}, [] {}})); }},
      {"settings", [](Widget& h, FullTown& t) { return over(h, SettingsOverlay::create(t.preferences)); }},
      {"ending_collection_hint",
       [](Widget& h, FullTown& t) {
         t.game.unlocked_endings = {"cupid_ending"};
         return over(h, EndingCollectionOverlay::create(t.game));
       },
       [](OverlayBase& o, FullTown&) {
         const Rect locked = static_cast<EndingCollectionOverlay&>(o).slot(1)->canvas_rect();
         o.tree()->dispatch(testing::press_at({locked.x + locked.w / 2, locked.y + locked.h / 2}));
         o.tree()->dispatch(testing::release_at({locked.x + locked.w / 2, locked.y + locked.h / 2}));
       }},
  };
  return all;
}

bool inside(const Rect& inner, const Rect& outer, double slack = 0.5) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

std::string describe(const Rect& r) {
  return "[" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
         std::to_string(int(r.h)) + "]";
}

// The panel the player sees: the overlay's child that holds the card.
const Widget* panel_of(OverlayBase& overlay) {
  const Widget* w = overlay.card();
  while (w != nullptr && w->parent() != &overlay) w = w->parent();
  return w;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w - 1 && b.x < a.x + a.w - 1 && a.y < b.y + b.h - 1 && b.y < a.y + a.h - 1;
}

std::string text_of(const Widget& w) {
  auto* label = dynamic_cast<const Label*>(&w);
  const std::string text = label != nullptr ? label->text() : std::string(w.name());
  return "\"" + text.substr(0, 24) + "\" " + describe(w.canvas_rect());
}

// Texts cut by their own box, sticking out of what holds them, on top of each other, or
// drawn outside the panel while no scrolling area holds them.
void collect_cut_texts(const Widget& w, const Rect& panel, bool in_scroll, std::vector<std::string>& out) {
  if (!w.visible()) return;
  const bool is_scroll = dynamic_cast<const ScrollContainer*>(&w) != nullptr;
  if (auto* label = dynamic_cast<const Label*>(&w); label != nullptr && !label->text().empty()) {
    const Vec2 need = label->measure(label->size().x);
    if (need.x > label->size().x + 1 || need.y > label->size().y + 1) {
      out.push_back(text_of(w) + " needs " + std::to_string(int(need.x)) + "x" + std::to_string(int(need.y)));
    }
    // Every box it sits in holds it, up to a scrolling area (which shows part of its content).
    for (const Widget* box = w.parent(); box != nullptr && box->parent() != nullptr; box = box->parent()) {
      if (dynamic_cast<const ScrollContainer*>(box) != nullptr) break;
      if (!inside(w.canvas_rect(), box->canvas_rect())) {
        out.push_back(text_of(w) + " sticks out of " + text_of(*box));
        break;
      }
    }
    if (!in_scroll && !inside(w.canvas_rect(), panel)) out.push_back(text_of(w) + " outside the panel " + describe(panel));
  }
  if (is_scroll && !in_scroll && !inside(w.canvas_rect(), panel)) {
    out.push_back(text_of(w) + " scroll outside the panel");
  }
  std::vector<const Label*> texts;
  for (const auto& child : w.children()) {
    auto* label = dynamic_cast<const Label*>(child.get());
    if (label == nullptr || !label->visible() || label->text().empty()) continue;
    for (const Label* other : texts) {
      if (overlap(label->canvas_rect(), other->canvas_rect())) out.push_back(text_of(*label) + " overlaps " + text_of(*other));
    }
    texts.push_back(label);
  }
  for (const auto& child : w.children()) collect_cut_texts(*child, panel, in_scroll || is_scroll, out);
}

void grow_small_fonts(Widget& w, double min_size) {
  if (auto* label = dynamic_cast<Label*>(&w); label != nullptr && label->font_size() > 0 && label->font_size() < min_size) {
    label->set_font_size(min_size);
  }
  for (const auto& child : w.children()) grow_small_fonts(*child, min_size);
}

class OverlayFit : public ::testing::TestWithParam<Scene> {};

TEST_P(OverlayFit, FitsEveryWindowWithAMarginAndCutsNoText) {
  const Scene& scene = GetParam();
  const std::filesystem::path shots = std::filesystem::current_path() / "overlay_shots";
  std::filesystem::create_directories(shots);
  for (const WindowSize& window : WINDOWS) {
    const std::string size_name = std::to_string(window.w) + "x" + std::to_string(window.h);
    SCOPED_TRACE(size_name);
    App app(AppOptions{.window = false, .width = window.w, .height = window.h});
    app.follow_window_size(true);
    FullTown town;
    Widget& host = app.tree().root().add<Widget>();
    host.set_full_rect();
    OverlayBase* overlay = scene.open(host, town);
    ASSERT_NE(overlay, nullptr);
    const double min_font = MIN_TEXT_PIXELS / app.fit().scale;
    auto settle = [&] {
      grow_small_fonts(*overlay, min_font);
      for (int i = 0; i < SETTLE_FRAMES; ++i) app.step(FRAME);
    };
    settle();
    if (scene.then) {
      scene.then(*overlay, town);
      settle();
    }
    const Vec2 canvas = app.fit().canvas;
    const Rect canvas_rect{0, 0, canvas.x, canvas.y};
    const Widget* panel = panel_of(*overlay);
    const Rect panel_rect = panel != nullptr ? panel->canvas_rect() : canvas_rect;
    if (panel != nullptr) {
      const Rect safe{MIN_MARGIN, MIN_MARGIN, canvas.x - 2 * MIN_MARGIN, canvas.y - 2 * MIN_MARGIN};
      EXPECT_TRUE(inside(panel_rect, safe)) << "panel " << describe(panel_rect) << " on a canvas "
                                            << describe(canvas_rect);
    }
    std::vector<std::string> cut;
    // What the card holds stays on the card; anything else the overlay shows (a toast)
    // stays on the canvas.
    for (const auto& child : overlay->children()) {
      collect_cut_texts(*child, child.get() == panel ? panel_rect : canvas_rect, false, cut);
    }
    for (const std::string& c : cut) ADD_FAILURE() << c;
    if (window.shot) app.save_png((shots / (std::string(scene.name) + "_" + size_name + ".png")).string());
  }
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayFit, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cupid
