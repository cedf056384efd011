// What a selection, an assignment or a new day changes on the game screen is changed in
// place: the tags, the hand cards and the slot boxes stay the same widgets and show the new
// state; the hand bar slides drawn in slices and rests at its widths drawn whole; and every
// frame composed from what changed is the frame composed whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "core/game.h"
#include "core/game_config.h"
#include "engine/compositor.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/paint_cache.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "platform/paths.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"
#include "ui/long_press_button.h"
#include "ui/overlays/overlay_base.h"
#include "ui/sliding_panel.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

// The canvas and pixel scale of a 1920x1080 window: frame pixels fall between canvas units.
constexpr Vec2 CANVAS{1624, 914};
constexpr double SCALE = 1920.0 / 1624.0;

class Updates : public ::testing::Test {
 protected:
  void SetUp() override {
    register_ui_widgets();
    game.seed_source = [] { return 20261230ULL; };
    game.shuffle_rng = &shuffles;
    game.new_game("女", 0);
    tree.set_pixel_scale(SCALE);
    shell.set_full_rect();
    tree.step(FRAME);
    screen = GameScreen::show(shell, game, nullptr);
    ASSERT_NE(screen, nullptr);
    for (int guard = 0; guard < 12; ++guard) {
      std::vector<OverlayBase*> open = OverlayBase::open_under(*screen);
      if (open.empty()) break;
      open.back()->dismiss();
      frames(3);
    }
    frames(30);
    compositor.set_frame(1920, 1080, SCALE, {});
    compositor.render(tree);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.step(FRAME);
  }
  // One frame, composed from what changed.
  void frame() {
    tree.step(FRAME);
    compositor.render(tree);
  }
  std::vector<uint32_t> pixels(const Compositor& c) const {
    cairo_surface_t* f = c.frame();
    cairo_surface_flush(f);
    std::vector<uint32_t> out;
    const unsigned char* data = cairo_image_surface_get_data(f);
    for (int y = 0; y < c.height(); ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(f));
      out.insert(out.end(), row, row + c.width());
    }
    return out;
  }
  // The frame as a composition of the whole tree from its drawings would give it.
  std::vector<uint32_t> composed_whole() {
    Compositor whole;
    whole.set_frame(1920, 1080, SCALE, {});
    whole.render(tree);
    return pixels(whole);
  }
  // An event with two open slots (nobody bound or locked in, so an empty one shows no
  // ghost) that takes a card the hand holds.
  EventPtr event_for_a_pair_and_a_card() const {
    for (const EventPtr& ev : game.active_events) {
      if (ev->slots().size() != 2 || !ev->bound_ids.empty() || !ev->occ_lock.empty() || !ev->per_lock.empty()) continue;
      if (bool_of(ev->slots()[0], "require_player") || bool_of(ev->slots()[1], "require_player")) continue;
      for (const CardPtr& card : game.in_hand_cards()) {
        if (ev->accepts_card_type(card->card_type)) return ev;
      }
    }
    return nullptr;
  }
  LongPressButton* card_of(const std::string& name) const { return screen->find<LongPressButton>(name); }
  Widget* slot_box(int i) const { return screen->find("SlotsRow")->child(i); }
  Widget* slice(const char* name) const { return screen->find("HandBar")->find_node(name); }

  static constexpr double FRAME = 1.0 / 60;
  Rng shuffles{11};
  testing::TempDir data;
  GameConfig config{default_config_dir()};
  Game game{config, data.path(), package_root()};
  SceneTree tree{CANVAS};
  ScreenShell& shell = tree.root().add<ScreenShell>();
  GameScreen* screen = nullptr;
  Compositor compositor;
};

TEST_F(Updates, TagsCardsAndSlotBoxesStayAndShowEachNewState) {
  game._gain_card("pull_2");
  game._gain_card("hate_1");
  frames(2);
  const EventPtr ev = event_for_a_pair_and_a_card();
  ASSERT_NE(ev, nullptr) << "the seeded day has an event for a pair and a card";
  std::map<std::string, EventTag*> tags;
  for (const EventPtr& e : game.active_events) tags[e->instance_id] = screen->tag_of(e->instance_id);
  auto tags_kept = [&](const char* when) {
    for (const auto& [id, tag] : tags) EXPECT_EQ(screen->tag_of(id), tag) << when;
  };

  screen->_select_event(ev);
  frames(20);
  tags_kept("after a selection");
  for (const auto& [id, tag] : tags) EXPECT_EQ(tag->find("SelectFrame")->visible(), id == ev->instance_id);
  const std::vector<Widget*> boxes = {slot_box(0), slot_box(1), slot_box(2)};
  Widget* card_box = boxes[2];
  ASSERT_NE(card_box, nullptr);

  // A person placed and taken out again: the same card, the same box, each in its new state.
  PersonPtr placed;
  for (const PersonPtr& p : game.citizens()) {
    screen->_on_char_card(p);
    if (std::find(ev->assigned.begin(), ev->assigned.end(), p) != ev->assigned.end()) {
      placed = p;
      break;
    }
  }
  ASSERT_NE(placed, nullptr);
  frames(2);
  Widget* box = boxes[ev->assigned[0] == placed ? 0 : 1];
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slot_box(i), boxes[i]) << "an assignment keeps the slot boxes";
  LongPressButton* person_card = card_of("CharCard_" + placed->id);
  EXPECT_EQ(person_card->modulate(), GameScreen::BUSY_TINT);
  EXPECT_EQ(box->find("Portrait")->opacity(), 1);
  EXPECT_EQ(box->find("PersonName")->visible(), true);
  EXPECT_FALSE(box->find("Hint")->visible());
  EXPECT_EQ(tags[ev->instance_id]->find("Bubbles")->child_count(), 1) << "the face shows on the tag";
  tags_kept("after an assignment");

  screen->_on_char_card(placed);
  frames(2);
  EXPECT_EQ(card_of("CharCard_" + placed->id), person_card);
  EXPECT_EQ(person_card->modulate(), Color{}) << "out of the event, the card is no longer busy";
  EXPECT_EQ(box->find("EmptyIcon")->opacity(), 1);
  EXPECT_TRUE(box->find("Hint")->visible());
  EXPECT_FALSE(box->find("PersonName")->visible());
  EXPECT_EQ(tags[ev->instance_id]->find("Bubbles")->child_count(), 0);

  // A card laid and taken back: its face over the empty picture, then the empty picture.
  CardPtr card;
  for (const CardPtr& c : game.in_hand_cards()) {
    if (ev->accepts_card_type(c->card_type)) card = c;
  }
  LongPressButton* action_card = card_of("ActionCard_" + card->uid);
  screen->_on_action_card(card);
  frames(2);
  EXPECT_EQ(ev->assigned_card, card);
  EXPECT_EQ(card_of("ActionCard_" + card->uid), action_card);
  EXPECT_EQ(action_card->modulate(), GameScreen::BUSY_TINT);
  EXPECT_EQ(card_box->find("CardFace")->opacity(), 1);
  EXPECT_EQ(card_box->find("EmptyPicture")->opacity(), 0);
  EXPECT_TRUE(card_box->find("CardName")->visible());
  screen->_on_action_card(card);
  frames(2);
  EXPECT_EQ(action_card->modulate(), Color{});
  EXPECT_EQ(card_box->find("CardFace")->opacity(), 0);
  EXPECT_EQ(card_box->find("EmptyPicture")->opacity(), 1);
  EXPECT_FALSE(card_box->find("CardName")->visible());

  screen->_deselect_event();
  frames(20);
  tags_kept("after leaving the event");
  for (const auto& [id, tag] : tags) EXPECT_FALSE(tag->find("SelectFrame")->visible());

  // A new day counts the days down on the same cards; a tired person's card darkens and
  // comes back to its own look once rested.
  const std::string days = action_card->find<Label>("DaysLeft")->text();
  const BoxStyle rested = person_card->style(ButtonState::normal);
  ++game.day;
  placed->fatigue = 100;
  game.hand_changed.emit();
  frames(2);
  EXPECT_EQ(card_of("ActionCard_" + card->uid), action_card);
  EXPECT_NE(action_card->find<Label>("DaysLeft")->text(), days);
  EXPECT_FALSE(person_card->style(ButtonState::normal) == rested);
  EXPECT_TRUE(person_card->find("FatigueBadge")->visible());
  placed->fatigue = 0;
  game.roster_changed.emit();
  frames(2);
  EXPECT_TRUE(person_card->style(ButtonState::normal) == rested);
  EXPECT_FALSE(person_card->find("FatigueBadge")->visible());

  // An event that ends takes its tag away; the others stay.
  const std::string gone = game.active_events.front()->instance_id;
  game.active_events.erase(game.active_events.begin());
  game.events_changed.emit();
  frames(2);
  EXPECT_EQ(screen->tag_of(gone), nullptr);
  tags.erase(gone);
  tags_kept("after an event ended");
  EXPECT_EQ(screen->find("TagLayer")->child_count(), static_cast<int>(game.active_events.size()));
}

TEST_F(Updates, TheHandBarSlidesInSlicesAndRestsAtItsWidthsDrawnWhole) {
  auto* bar = screen->find<SlidingPanel>("HandBar");
  const Rect closed = bar->rect();
  const std::vector<uint32_t> before = pixels(compositor);
  ASSERT_EQ(before, composed_whole());

  // Each frame of a slide: the bar's three slices meet on whole frame pixels and end at the
  // bar's edge; the whole drawings rest unseen; what was composed is what the tree shows.
  auto slide = [&](const char* what) {
    unsigned body_painted = 0;
    int sliding_frames = 0;
    for (int i = 0; i < 40 && !(tree.is_at_rest() && !tree.needs_composition()); ++i) {
      frame();
      EXPECT_EQ(pixels(compositor), composed_whole()) << what << ", frame " << i;
      if (!bar->sliding()) continue;
      ++sliding_frames;
      const Rect body = slice(SlidingPanel::BODY)->rect(), stretch = slice(SlidingPanel::STRETCH)->rect(),
                 end = slice(SlidingPanel::END)->rect();
      EXPECT_DOUBLE_EQ(stretch.x, body.right()) << what;
      EXPECT_DOUBLE_EQ(end.x, stretch.right()) << what;
      for (double w : {body.w, stretch.w}) EXPECT_NEAR(w * SCALE, std::round(w * SCALE), 1e-6) << what;
      const double reach = bar->style().extent({0, 0, bar->size().x, bar->size().y}).right();
      EXPECT_NEAR(end.right(), reach, 0.5 / SCALE + 1e-9) << what << ": the end slice follows the edge";
      for (const char* rest : {SlidingPanel::REST_A, SlidingPanel::REST_B}) EXPECT_EQ(slice(rest)->opacity(), 0);
      const unsigned version = slice(SlidingPanel::BODY)->paint_cache().painted_version;
      if (body_painted) EXPECT_EQ(version, body_painted) << what << ": the body is drawn once a slide";
      body_painted = version;
    }
    EXPECT_GT(sliding_frames, 5) << what;
    EXPECT_FALSE(bar->sliding()) << what << " comes to rest";
  };
  // The whole drawing shown at rest, and when it was last painted.
  auto resting = [&]() -> std::pair<const Widget*, unsigned> {
    for (const char* name : {SlidingPanel::REST_A, SlidingPanel::REST_B}) {
      const Widget* w = slice(name);
      if (w->visible() && w->opacity() == 1) return {w, w->paint_cache().painted_version};
    }
    return {nullptr, 0};
  };
  const auto closed_drawing = resting();
  ASSERT_NE(closed_drawing.first, nullptr);

  screen->_select_event(game.active_events.front());
  slide("sliding in");
  EXPECT_LT(bar->rect().w, closed.w) << "the panel's room is taken from the bar";
  const auto open_drawing = resting();
  EXPECT_NE(open_drawing.first, closed_drawing.first);

  screen->_deselect_event();
  slide("sliding out");
  EXPECT_EQ(bar->rect(), closed) << "back at the width it had";
  EXPECT_EQ(resting(), closed_drawing) << "the bar's drawing at this width is kept, not painted again";
  EXPECT_EQ(pixels(compositor), before) << "the screen looks as before the round trip";

  screen->_select_event(game.active_events.front());
  slide("sliding in again");
  EXPECT_EQ(resting(), open_drawing);
}

}  // namespace
}  // namespace cupid
