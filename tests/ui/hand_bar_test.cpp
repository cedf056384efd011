// The hand and the toasts of the game screen on a seeded run with a crowded hand: the action
// cards stay in sight whatever the people row was scrolled to, a full hand scrolls in its own
// part with the most urgent card first, each edge says what lies beyond it, a press always
// lands on the card drawn under it, and toasts neither run out
// under a full overlay nor run wider than a reading width.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "core/game.h"
#include "core/game_config.h"
#include "core/text_table.h"
#include "engine/box_container.h"
#include "engine/compositor.h"
#include "engine/label.h"
#include "engine/paint_cache.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "engine/scroll_container.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "ui/game_screen.h"
#include "ui/hand_edge_hint.h"
#include "ui/hand_strip.h"
#include "ui/overlays/intro_team_overlay.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/ui_theme.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

constexpr int TOWNSPEOPLE = 8;
constexpr int ACTION_CARDS = 3;

// The canvases the hand must work on: 1920x1080, a 960x450 window, a 21:9 window, and wider.
const std::vector<Vec2> CANVASES = {{1624, 914}, {1624, 761}, {1750, 750}, {1624, 696}};

class CrowdedHand {
 public:
  explicit CrowdedHand(Vec2 canvas) : tree{canvas} {
    register_ui_widgets();
    game.seed_source = [] { return 20261230ULL; };
    game.shuffle_rng = &shuffles;
    game.new_game("女", 0);
    shell.set_full_rect();
    tree.step(0.016);
    screen = GameScreen::show(shell, game, nullptr);
    frames(3);
    close_popups();
    // A crowd the bar cannot show at once: townspeople copied from the first, and cards.
    for (int i = static_cast<int>(game.citizens().size()); i < TOWNSPEOPLE; ++i) {
      auto p = std::make_shared<Person>(*game.persons.at(1));
      p->id += "_copy" + std::to_string(i);
      game.persons.push_back(p);
    }
    game.roster_changed.emit();
    for (const char* id : {"hate_1", "pull_2", "indulge_2"}) {
      if (static_cast<int>(game.in_hand_cards().size()) < ACTION_CARDS) game._gain_card(id);
    }
    frames(30);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.step(0.016);
  }
  std::vector<OverlayBase*> overlays() const {
    std::vector<OverlayBase*> out;
    for (const auto& child : screen->find("OverlayRoot")->children()) {
      auto* o = dynamic_cast<OverlayBase*>(child.get());
      if (o && !o->is_dismissed()) out.push_back(o);
    }
    return out;
  }
  void close_popups() {
    for (int guard = 0; guard < 12 && !overlays().empty(); ++guard) {
      OverlayBase* top = overlays().front();
      if (auto* report = dynamic_cast<SettlementOverlay*>(top)) report->confirm();
      else top->dismiss();
      frames(3);
    }
    frames(30);
  }
  void end_day() {
    screen->_deselect_event();
    for (const EventPtr& ev : game.active_events) game.clear_arrangement(ev);
    frames(30);
    screen->_on_next_day();
    frames(3);
    close_popups();
  }
  ScrollContainer& scroll() const { return *screen->find<ScrollContainer>("HandScroll"); }
  void scroll_to_end() {
    scroll().set_scroll({1e6, 0});
    frames(2);
  }
  HandEdgeHint& edge(const char* name) const { return *screen->find<HandEdgeHint>(name); }
  // Whether a widget stands wholly inside the part of the bar that shows cards.
  bool in_view(const Widget& w) const {
    const Rect bar = screen->find("HandRow")->canvas_rect();
    const Rect r = w.canvas_rect();
    return w.is_visible_in_tree() && r.w > 0 && r.x >= bar.x - 0.5 && r.right() <= bar.right() + 0.5;
  }
  void save_png(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(UI_SHOT_DIR) / "hand";
    std::filesystem::create_directories(dir);
    Compositor shot;
    // At the window sizes these canvases come from: 1920x1080, 960x450, 2268x972, 2560x1097.
    const double width = tree.canvas_size().y > 900 ? 1920 : tree.canvas_size().y > 755 ? 960 : tree.canvas_size().x > 1700 ? 2268 : 2560;
    const double scale = width / tree.canvas_size().x;
    shot.set_frame(int(tree.canvas_size().x * scale), int(tree.canvas_size().y * scale), scale, {});
    shot.render(tree);
    shot.write_png((dir / (name + ".png")).string());
  }

  Rng shuffles{11};
  testing::TempDir data;
  GameConfig config{default_config_dir()};
  Game game{config, data.path(), package_root()};
  SceneTree tree;
  ScreenShell& shell = tree.root().add<ScreenShell>();
  GameScreen* screen = nullptr;
};

std::string canvas_name(Vec2 c) { return std::to_string(int(c.x)) + "x" + std::to_string(int(c.y)); }

TEST(HandBar, ActionCardsStayInSightAcrossANewDayWhateverThePeopleRowWasScrolledTo) {
  for (const Vec2 canvas : CANVASES) {
    SCOPED_TRACE(canvas_name(canvas));
    CrowdedHand hand(canvas);
    ASSERT_EQ(static_cast<int>(hand.game.citizens().size()), TOWNSPEOPLE);
    ASSERT_GT(hand.scroll().max_scroll().x, 0) << "the crowd overflows the bar";
    EXPECT_FALSE(hand.edge("HandEdgeLeft").visible()) << "nothing beyond the left edge at the start";
    EXPECT_TRUE(hand.edge("HandEdgeRight").visible());
    EXPECT_GT(hand.edge("HandEdgeRight").hidden_count(), 0);

    hand.scroll_to_end();
    EXPECT_TRUE(hand.edge("HandEdgeLeft").visible());
    EXPECT_FALSE(hand.edge("HandEdgeRight").visible()) << "nothing beyond the right edge at the end";
    hand.save_png("scrolled_" + canvas_name(canvas));

    hand.end_day();
    hand.frames(30);
    ASSERT_FALSE(hand.game.in_hand_cards().empty());
    for (const CardPtr& card : hand.game.in_hand_cards()) {
      const Widget* w = hand.screen->find("ActionCard_" + card->uid);
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(hand.in_view(*w)) << card->card_name << " (days left " << card->days_left(hand.game.day) << ")";
    }
    hand.save_png("next_day_" + canvas_name(canvas));

    // With the detail panel open the bar is narrowest; the cards still show.
    hand.screen->_select_event(hand.game.active_events.front());
    hand.frames(30);
    for (const CardPtr& card : hand.game.in_hand_cards()) {
      EXPECT_TRUE(hand.in_view(*hand.screen->find("ActionCard_" + card->uid))) << "panel open";
    }
    EXPECT_TRUE(hand.edge("HandEdgeLeft").visible() || hand.edge("HandEdgeRight").visible());
    hand.save_png("panel_open_" + canvas_name(canvas));
  }
}

TEST(HandBar, EdgeChipsTurnThePeopleRowAPageAndCountWhatIsBeyond) {
  CrowdedHand hand(CANVASES.front());
  const int people = TOWNSPEOPLE + 1;
  const int hidden_right = hand.edge("HandEdgeRight").hidden_count();
  EXPECT_LT(hidden_right, people);
  Widget* chip = hand.edge("HandEdgeRight").find(HandEdgeHint::CHIP);
  const Rect r = chip->canvas_rect();
  hand.tree.dispatch(testing::press_at({r.x + r.w / 2, r.y + r.h / 2}));
  hand.tree.dispatch(testing::release_at({r.x + r.w / 2, r.y + r.h / 2}));
  hand.frames(2);
  EXPECT_GT(hand.scroll().scroll().x, 0);
  EXPECT_TRUE(hand.edge("HandEdgeLeft").visible());
  EXPECT_GT(hand.edge("HandEdgeLeft").hidden_count(), 0);
  EXPECT_TRUE(hand.overlays().empty()) << "a chip tap opens no card's details";
}

bool wholly_inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5 && inner.right() <= outer.right() + 0.5;
}

void tap(CrowdedHand& hand, const Widget& w) {
  const Rect r = w.canvas_rect();
  hand.tree.dispatch(testing::press_at({r.x + r.w / 2, r.y + r.h / 2}));
  hand.tree.dispatch(testing::release_at({r.x + r.w / 2, r.y + r.h / 2}));
  hand.frames(2);
}

// A full hand of twelve action cards, the ones due today dealt last: they must still come
// first and all in sight after every rebuild, the action cards must leave the people room, and
// each card must be reachable by paging with the chips and a tap at its centre, panel open or not.
TEST(HandBar, TwelveActionCardsScrollInTheirOwnPartWithTodaysCardsFirst) {
  constexpr int FULL_HAND = 12;
  constexpr int DUE_TODAY = 3;
  for (const Vec2 canvas : {CANVASES[1], CANVASES[2]}) {
    CrowdedHand hand(canvas);
    const Value& defs = list_of(hand.config.cards, "cards");
    for (size_t i = 0; static_cast<int>(hand.game.in_hand_cards().size()) < FULL_HAND && i < 4 * FULL_HAND; ++i) {
      if (CardPtr card = hand.game._gain_card(text_of(defs.at(i % defs.size()), "id"))) {
        card->expires_day = hand.game.day + 1 + int(i % 5);
      }
    }
    ASSERT_EQ(static_cast<int>(hand.game.in_hand_cards().size()), FULL_HAND);
    const std::vector<CardPtr> hand_cards = hand.game.in_hand_cards();
    const std::vector<CardPtr> due_today(hand_cards.end() - DUE_TODAY, hand_cards.end());
    for (const CardPtr& card : due_today) card->expires_day = hand.game.day;
    auto expect_todays_cards_first_in_view = [&](const Widget& row, const Rect& view) {
      for (int i = 0; i < DUE_TODAY; ++i) {
        EXPECT_EQ(row.child(i)->name(), "ActionCard_" + due_today[i]->uid);
        EXPECT_TRUE(wholly_inside(row.child(i)->canvas_rect(), view)) << row.child(i)->name();
      }
    };
    hand.game.hand_changed.emit();
    hand.frames(30);

    auto& actions = *hand.screen->find<HandStrip>("ActionView");
    ScrollContainer& action_scroll = *actions.scroller();
    const Widget& action_row = *actions.cards();
    for (const bool panel_open : {false, true}) {
      SCOPED_TRACE(canvas_name(canvas) + (panel_open ? ", panel open" : ", panel closed"));
      if (panel_open) hand.screen->_select_event(hand.game.active_events.front());
      hand.frames(30);
      const Rect bar = hand.screen->find("HandRow")->canvas_rect();
      const Rect view = action_scroll.canvas_rect();
      const Rect people = hand.screen->find("HandScroll")->canvas_rect();
      EXPECT_LE(actions.canvas_rect().right(), hand.screen->find("HandSeparator")->canvas_rect().x);
      EXPECT_GE(people.w, 3 * action_row.child(0)->size().x) << "the people keep room for a few cards";
      EXPECT_LE(bar.right(), hand.screen->find(panel_open ? "DetailCard" : "NextDayBtn")->canvas_rect().x);

      // After the rebuild: at the start, today's cards first and whole in view, the rest counted.
      hand.game.hand_changed.emit();
      hand.frames(2);
      EXPECT_EQ(action_scroll.scroll().x, 0);
      expect_todays_cards_first_in_view(action_row, view);
      int shown = 0;
      for (const auto& card : action_row.children()) shown += wholly_inside(card->canvas_rect(), view);
      EXPECT_LT(shown, FULL_HAND);
      EXPECT_FALSE(actions.edge_left()->visible());
      EXPECT_EQ(actions.edge_right()->hidden_count(), FULL_HAND - shown);

      // Page to each card with the chip, then a press at its centre reaches that card.
      Widget* chip = actions.edge_right()->find(HandEdgeHint::CHIP);
      const Rect chip_box = chip->canvas_rect();
      EXPECT_TRUE(wholly_inside(chip_box, bar)) << "the chip stays on the bar";
      for (int i = 0; i < FULL_HAND; ++i) {
        const Widget* card = action_row.child(i);
        for (int guard = 0; guard < FULL_HAND && !wholly_inside(card->canvas_rect(), view); ++guard) tap(hand, *chip);
        const Rect r = card->canvas_rect();
        ASSERT_TRUE(wholly_inside(r, view)) << card->name() << " never paged into view";
        Widget* hit = hand.tree.hit_test({r.x + r.w / 2, r.y + r.h / 2});
        while (hit && hit->parent() != &action_row) hit = hit->parent();
        EXPECT_EQ(hit, card) << card->name();
      }
      EXPECT_FALSE(actions.edge_right()->visible()) << "nothing beyond the right edge at the end";
      EXPECT_EQ(actions.edge_left()->hidden_count(), FULL_HAND - shown);
      EXPECT_TRUE(hand.overlays().empty()) << "chip taps open nothing";

      // The next rebuild brings today's cards back into sight.
      hand.game.hand_changed.emit();
      hand.frames(2);
      EXPECT_EQ(action_scroll.scroll().x, 0);
      expect_todays_cards_first_in_view(action_row, view);
      hand.save_png("full_hand_" + canvas_name(canvas) + (panel_open ? "_panel_open" : ""));
    }
  }
}

// An edge that hides cards due today or tomorrow counts them in the warning colour of the
// cards' own days; one that hides only later cards keeps its calm look.
TEST(HandBar, AnEdgeHidingCardsAboutToExpireCountsThemInTheWarningColour) {
  constexpr int FULL_HAND = 12;
  CrowdedHand hand(CANVASES[1]);
  const Value& defs = list_of(hand.config.cards, "cards");
  for (size_t i = 0; static_cast<int>(hand.game.in_hand_cards().size()) < FULL_HAND && i < 4 * FULL_HAND; ++i) {
    hand.game._gain_card(text_of(defs.at(i % defs.size()), "id"));
  }
  const std::vector<CardPtr> cards = hand.game.in_hand_cards();
  ASSERT_EQ(static_cast<int>(cards.size()), FULL_HAND);
  auto& actions = *hand.screen->find<HandStrip>("ActionView");
  const Widget& row = *actions.cards();
  auto deal_days = [&](auto days_of) {
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->expires_day = hand.game.day + days_of(i);
    hand.game.hand_changed.emit();
    hand.frames(30);
  };
  // The cards about to expire that lie beyond an edge, counted from what is in view.
  auto urgent_beyond = [&](bool right_side) {
    const Rect view = actions.scroller()->canvas_rect();
    int n = 0;
    for (const CardPtr& card : cards) {
      const Widget* w = row.find("ActionCard_" + card->uid);
      if (!w || card->days_left(hand.game.day) > 1 || wholly_inside(w->canvas_rect(), view)) continue;
      n += right_side ? w->canvas_rect().right() > view.right() : w->canvas_rect().x < view.x;
    }
    return n;
  };
  auto chip_of = [](HandEdgeHint* edge) { return edge->find<Button>(HandEdgeHint::CHIP); };

  deal_days([](size_t) { return 4; });
  Button& chip = *chip_of(actions.edge_right());
  ASSERT_TRUE(actions.edge_right()->visible());
  const BoxStyle calm_style = chip.style(ButtonState::normal);
  const Color calm_text = chip.font_color(ButtonState::normal);
  EXPECT_EQ(chip.text().find('\n'), std::string::npos) << chip.text();
  EXPECT_NE(calm_text, UiTheme::RED);

  // Two due today (kept in sight), five due tomorrow (some beyond the edge), the rest later.
  deal_days([](size_t i) { return i < 2 ? 0 : i < 7 ? 1 : 5; });
  const int urgent_right = urgent_beyond(true);
  ASSERT_GT(urgent_right, 0) << "the strip shows every card due tomorrow; the case shows nothing";
  EXPECT_EQ(actions.edge_right()->urgent_count(), urgent_right);
  EXPECT_NE(chip.text().find("急" + std::to_string(urgent_right)), std::string::npos) << chip.text();
  for (ButtonState state : {ButtonState::normal, ButtonState::hover, ButtonState::pressed}) {
    EXPECT_EQ(chip.style(state).border_color, UiTheme::RED);
    EXPECT_EQ(chip.font_color(state), UiTheme::RED);
  }
  hand.save_png("urgent_edge_960x450");

  // Paged to the end, the left edge hides today's and tomorrow's cards and says so.
  actions.scroller()->set_scroll({1e6, 0});
  hand.frames(2);
  EXPECT_EQ(actions.edge_left()->urgent_count(), urgent_beyond(false));
  EXPECT_GT(actions.edge_left()->urgent_count(), 0);
  EXPECT_EQ(actions.edge_right()->visible(), false);

  // Later cards only: back to the calm look.
  deal_days([](size_t) { return 3; });
  EXPECT_EQ(actions.edge_right()->urgent_count(), 0);
  EXPECT_EQ(chip.style(ButtonState::normal), calm_style);
  EXPECT_EQ(chip.font_color(ButtonState::normal), calm_text);
  EXPECT_EQ(chip.text().find("急"), std::string::npos) << chip.text();
}

// Every card drawn in either strip, at the centre of where the compositor put it, must be the
// card a press there reaches, and each scroll offset must be where its row is drawn.
void expect_drawn_is_hit(CrowdedHand& hand, Compositor& compositor, const std::string& when) {
  compositor.render(hand.tree);
  for (const char* strip_name : {"ActionView", "HandView"}) {
    const auto& strip = *hand.screen->find<HandStrip>(strip_name);
    const Widget& row = *strip.cards();
    EXPECT_DOUBLE_EQ(-row.rect().x, strip.scroller()->scroll().x) << when << ", " << strip_name;
    const Rect view = strip.scroller()->canvas_rect();
    const bool marks_over = strip.marks() == HandStrip::Marks::over;
    for (const auto& card : row.children()) {
      if (!card->has_paint_cache()) continue;
      const Rect drawn = card->paint_cache().bounds;
      if (drawn.w < 60 || !card->paint_cache().shown) continue;  // barely in sight
      const Vec2 centre{drawn.x + drawn.w / 2, drawn.y + drawn.h / 2};
      if (!view.contains(centre)) continue;
      if (marks_over && (centre.x < view.x + 90 || centre.x > view.right() - 90)) continue;  // under an edge mark
      Widget* hit = hand.tree.hit_test(centre);
      while (hit && hit->parent() != &row) hit = hit->parent();
      EXPECT_EQ(hit, card.get()) << when << ": " << card->name() << " drawn at " << centre.x;
    }
  }
}

TEST(HandBar, APressLandsOnTheCardDrawnUnderItThroughRebuildsScrollsAndSlides) {
  CrowdedHand hand(CANVASES.front());
  Compositor compositor;
  compositor.set_frame(int(hand.tree.canvas_size().x), int(hand.tree.canvas_size().y), 1, {});
  hand.screen->_select_event(hand.game.active_events.front());
  hand.frames(30);
  hand.scroll_to_end();
  expect_drawn_is_hit(hand, compositor, "scrolled to the end");

  // A wheel turn moves the row at once, before any frame ran.
  const Rect view = hand.scroll().canvas_rect();
  PointerEvent wheel = testing::pointer(PointerKind::wheel, {view.x + view.w / 2, view.y + view.h / 2}, BUTTON_NONE);
  wheel.wheel = {0, 1};
  const double at_end = hand.scroll().scroll().x;
  hand.tree.dispatch(wheel);
  EXPECT_LT(hand.scroll().scroll().x, at_end) << "the ordinary wheel turns a sideways row";
  expect_drawn_is_hit(hand, compositor, "right after a wheel turn");
  hand.frames(1);
  expect_drawn_is_hit(hand, compositor, "a frame after the wheel");

  // Taps near the right end update the hand (the person turns busy, or comes out again);
  // then the pointer only hovers on towards the neighbouring card.
  hand.scroll_to_end();
  int updated = 0;
  for (int i = 3; i < 7; ++i) {
    const Widget& row = *hand.screen->find("HandBox");
    const Widget* card = row.child(row.child_count() - i);
    const Color look = card->modulate();
    const Rect r = card->canvas_rect();
    const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    const double before = hand.scroll().scroll().x;
    hand.tree.dispatch(testing::press_at(at));
    hand.tree.dispatch(testing::release_at(at));
    updated += !(card->modulate() == look);
    for (int f = 0; f < 3; ++f) {
      hand.frames(1);
      expect_drawn_is_hit(hand, compositor, "after a tap, frame " + std::to_string(f));
    }
    for (double dx = 15; dx <= 120; dx += 15) {
      hand.tree.dispatch(testing::move_to(at + Vec2{dx, 0}));
      expect_drawn_is_hit(hand, compositor, "hovering on after a tap");
      hand.frames(1);
    }
    EXPECT_DOUBLE_EQ(hand.scroll().scroll().x, before) << "neither the update nor the hover moves the people row";
  }
  EXPECT_GT(updated, 0) << "some tap changed the hand";

  // A card dealt and a person joining rebuild with another count; the panel slides shut.
  hand.game._gain_card("hate_2");
  hand.frames(1);
  expect_drawn_is_hit(hand, compositor, "card dealt");
  hand.screen->_deselect_event();
  for (int f = 0; f < 25; ++f) {
    hand.frames(1);
    expect_drawn_is_hit(hand, compositor, "panel sliding shut, frame " + std::to_string(f));
  }
  hand.game.persons.pop_back();
  hand.game.roster_changed.emit();
  hand.frames(1);
  expect_drawn_is_hit(hand, compositor, "one person fewer");
}

// Every label under a widget, depth first.
void collect_labels(Widget& w, std::vector<Label*>& out) {
  for (const auto& c : w.children()) {
    if (auto* label = dynamic_cast<Label*>(c.get())) out.push_back(label);
    collect_labels(*c, out);
  }
}

TEST(HandBar, CardTextsGetRoomWhenTheirFontGrows) {
  // A 960x450 window shows the canvas at 0.59: 12 physical pixels are about 21 canvas pixels.
  constexpr double SMALLEST_READABLE = 21;
  CrowdedHand hand(CANVASES[1]);
  const CardPtr card = hand.game.in_hand_cards().front();
  card->expires_day = hand.game.day;  // "今日到期", the longest days text
  hand.game.persons.at(1)->fatigue = 9;
  hand.game.hand_changed.emit();
  hand.frames(2);
  std::vector<Label*> labels;
  for (const char* row : {"ActionBox", "HandBox"}) collect_labels(*hand.screen->find(row), labels);
  ASSERT_FALSE(labels.empty());
  for (Label* label : labels) label->set_font_size(std::max(label->font_size(), SMALLEST_READABLE));
  hand.frames(4);
  hand.save_png("grown_fonts");
  for (Label* label : labels) {
    // The type glyph is a picture, not text: its area is what gives way.
    if (!label->is_visible_in_tree() || label->text().empty() || label->name() == "CardIcon") continue;
    const Widget* card_widget = label;
    while (card_widget->parent() && card_widget->parent()->name() != "ActionBox" && card_widget->parent()->name() != "HandBox") {
      card_widget = card_widget->parent();
    }
    const Rect box = card_widget->canvas_rect();
    const Rect r = label->canvas_rect();
    const Vec2 needed = label->measure(label->size().x);
    SCOPED_TRACE(card_widget->name() + "/" + label->name() + " \"" + label->text() + "\"");
    EXPECT_LE(needed.x, label->size().x + 0.5) << "no text cut at the sides";
    EXPECT_LE(needed.y, label->size().y + 0.5) << "no line cut off";
    EXPECT_GE(r.x, box.x - 0.5);
    EXPECT_LE(r.right(), box.right() + 0.5);
    EXPECT_GE(r.y, box.y - 0.5);
    EXPECT_LE(r.bottom(), box.bottom() + 0.5) << "the text stays on its card";
  }
}

// On a small window the card's own name gives way, rather than wrapping over its picture; on
// the design size it shows.
TEST(HandBar, ACardsOwnNameGivesWayWhereItWouldNotStayLegibleAsWritten) {
  CrowdedHand hand(CANVASES.front());
  const std::vector<CardPtr> cards = hand.game.in_hand_cards();
  ASSERT_FALSE(cards.empty());
  const Label* name = hand.screen->find("ActionCard_" + cards.front()->uid)->find<Label>("CardName");
  ASSERT_NE(name, nullptr);
  ASSERT_FALSE(name->text().empty());
  EXPECT_TRUE(name->visible()) << "at the design scale";
  hand.tree.set_pixel_scale(0.59);  // a 960x450 window
  hand.frames(2);
  name = hand.screen->find("ActionCard_" + cards.front()->uid)->find<Label>("CardName");
  EXPECT_FALSE(name->visible()) << "raised to the legible size it would wrap over the picture";
  hand.tree.set_pixel_scale(1.0);
  hand.frames(2);
  name = hand.screen->find("ActionCard_" + cards.front()->uid)->find<Label>("CardName");
  EXPECT_TRUE(name->visible()) << "back at the design scale";
}

TEST(Toasts, WaitUnderAFullOverlayAndRunWholeAfterIt) {
  CrowdedHand hand(CANVASES.front());
  hand.frames(400);  // start-up toasts run out
  hand.screen->toast("已经在跑");
  hand.frames(30);
  ASSERT_EQ(hand.screen->toasts().current(), "已经在跑");

  // A card notice and a recruitment on the same morning: the notice comes first in the queue.
  PopupEntry notice;
  notice.type = "card_notice";
  notice.card_type = "牵引";
  notice.card_name = "牵引卡·红线";
  notice.expires_day = hand.game.day + 3;
  PopupEntry intro;
  intro.type = "intro_team";
  hand.game.pending_popups = {notice, intro};
  hand.screen->_show_next_popup();
  hand.frames(2);
  ASSERT_EQ(hand.overlays().size(), 1u);
  hand.frames(400);  // far longer than any toast
  EXPECT_TRUE(hand.screen->toasts().current().empty()) << "nothing runs under the overlay";
  ASSERT_EQ(hand.screen->toasts().waiting().size(), 2u);
  EXPECT_EQ(hand.screen->toasts().waiting().front().text, "已经在跑") << "the interrupted one runs again first";

  hand.overlays().front()->dismiss();
  hand.frames(3);
  EXPECT_EQ(hand.screen->toasts().current(), "已经在跑");
  EXPECT_TRUE(hand.screen->find("ToastPanel")->is_visible_in_tree());
  hand.frames(170);
  EXPECT_NE(hand.screen->toasts().current().find("【新的行动卡】"), std::string::npos);
  EXPECT_TRUE(hand.screen->find("ToastPanel")->is_visible_in_tree());
}

TEST(Toasts, TheNightNoticeOfAMorningUnderAFullOverlayIsSeenAfterIt) {
  CrowdedHand hand(CANVASES.front());
  hand.frames(400);
  // A morning that opens with a full overlay, then turns out to be a night.
  PopupEntry intro;
  intro.type = "intro_team";
  hand.game.pending_popups = {intro};
  hand.screen->_show_next_popup();
  hand.frames(2);
  ASSERT_EQ(hand.overlays().size(), 1u);
  hand.game.day = 13;
  ASSERT_TRUE(hand.game.is_night(13));
  hand.screen->_refresh_hud();
  std::vector<std::string> seen;
  auto watch = [&] {
    const std::string& now = hand.screen->toasts().current();
    if (now.empty()) return;
    EXPECT_TRUE(hand.screen->find("ToastPanel")->is_visible_in_tree()) << now << " runs hidden";
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  };
  for (int f = 0; f < 300; ++f) hand.frames(1), watch();
  hand.overlays().front()->dismiss();
  for (int f = 0; f < 300; ++f) hand.frames(1), watch();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen.front().find("周末夜晚"), std::string::npos);
}

TEST(Toasts, LongTextWrapsAtAReadingWidthAndShortTextStaysNarrow) {
  CrowdedHand hand(CANVASES[1]);
  hand.frames(400);
  struct Case {
    std::string text;
    bool wraps;
  };
  std::string long_text;
  for (int i = 0; i < 6; ++i) long_text += "这个标签说明了事件的条件、风险和可能的结果，";
  const std::vector<Case> cases = {{"槽位已满", false}, {long_text, true}};
  // A chip's explanation is asked for with the detail panel open.
  hand.screen->_select_event(hand.game.active_events.front());
  for (const Case& c : cases) {
    hand.frames(400);
    hand.screen->toast(c.text);
    hand.frames(20);  // faded in
    const auto& label = *hand.screen->find<Label>("ToastLabel");
    const Rect panel = hand.screen->find("ToastPanel")->canvas_rect();
    EXPECT_LE(label.size().x, ToastQueue::MAX_TEXT_WIDTH + 0.5) << c.text;
    EXPECT_EQ(label.line_count() > 1, c.wraps) << c.text;
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.right(), hand.tree.canvas_size().x);
    EXPECT_GE(label.size().y, label.measure(label.size().x).y - 0.5) << "no line cut off";
    if (!c.wraps) {
      EXPECT_LT(panel.w, 300) << "a short toast keeps to its text";
    }
    EXPECT_LE(panel.right(), hand.screen->find("DetailCard")->canvas_rect().x) << "clear of the open panel";
    if (c.wraps) hand.save_png("long_toast");
  }
}

}  // namespace
}  // namespace cupid
