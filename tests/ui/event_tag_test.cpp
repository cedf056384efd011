// The event tag of the town map: its bubble by card kind, deadline text, selection frame and
// arranged mark, read from a small hand-made run.
#include "ui/event_tag.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/temp_package.h"
#include "platform/dev_log.h"
#include "pointer_events.h"
#include "support/game_fixture.h"
#include "support/town.h"
#include "ui/avatar_bubble.h"

namespace cupid {
namespace {

// Each event stands for one way of choosing the bubble. The second lists 恨意 before 牵引 so that list
// order and fixed order disagree, and the last requires a kind that has no bubble of its own.
constexpr const char* EVENTS = R"({"events": [
  {"id": "plain", "title": "街角偶遇", "slots": [{}, {}]},
  {"id": "hate_then_pull", "title": "旧怨与牵挂", "slots": [{}, {}], "required_card_types": ["恨意", "牵引"]},
  {"id": "indulge", "title": "夜色", "slots": [{}], "required_card_types": ["纵情"]},
  {"id": "hate", "title": "冤家", "slots": [{}, {}], "required_card_types": ["恨意"]},
  {"id": "optional_only", "title": "花市", "slots": [{}], "optional_card_types": ["牵引", "纵情"]},
  {"id": "unknown_kind", "title": "怪事", "slots": [{}], "required_card_types": ["其他"]}]})";

constexpr const char* TRACTION = "assets/ui_res/res_gamescreen/event_traction.png";
constexpr const char* INDULGE = "assets/ui_res/res_gamescreen/event_indulge.png";
constexpr const char* HATRED = "assets/ui_res/res_gamescreen/event_hatred.png";
constexpr const char* NORMAL = "assets/ui_res/res_gamescreen/event_normal.png";

Vec2 middle(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Reads from whichever package is current, so the real layouts are obtained only while no
// throwaway package is in place. A file that cannot be read gives an empty text.
std::string packaged_layout(const char* path = EventTag::LAYOUT) {
  return Resources::shared().read_text(path).value_or("");
}

// A package holding the real layouts of the tag and its faces and, on request, stand-in
// bubble pictures; a small run with four townspeople.
class EventTagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package.write(EventTag::LAYOUT, layout);
    package.write(AvatarBubble::LAYOUT, face_layout);
    // The event and card files must be in place before make(), because the game is built from
    // them.
    fx.write("events.json", EVENTS);
    fx.write("cards.json", testing::BASIC_CARDS);
    game = &fx.make();
    testing::make_town(*game, {{"f", "女"}, {"m", "男"}, {"w", "女"}});
    // Day 5 is the date from which the deadline cases below are counted.
    game->day = 5;
  }

  // Pictures of distinct widths, so the one shown tells which it is.
  void add_bubble_pictures() {
    int width = 270;
    // Cairo creates no folders, so each path is first written through the package and the PNG then
    // replaces that empty file.
    for (const char* path : {TRACTION, INDULGE, HATRED, NORMAL}) {
      package.write(path, "");
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width++, 76);
      ASSERT_EQ(cairo_surface_write_to_png(s, (package.root() + "/" + path).c_str()), CAIRO_STATUS_SUCCESS);
      cairo_surface_destroy(s);
    }
  }

  EventPtr spawn(const char* id) { return game->_spawn_instance(game->config().get_event_def(id)); }

  // Reads the event's state during setup, so a test must finish changing the event before calling
  // this. The tree takes ownership and the reference stays good while the tag remains under the
  // root; tags from earlier calls stay there too. The layout update makes sizes and rectangles
  // valid without stepping a frame.
  EventTag& tag_for(const EventInstance& event, bool selected = false) {
    auto made = EventTag::create();
    made->setup(*game, event, selected);
    EventTag& tag = static_cast<EventTag&>(tree.root().add_child(std::move(made)));
    tree.update_layout();
    return tag;
  }

  // Both layout texts are declared above the package so that they are initialised first; below it
  // they would be looked up in the throwaway package.
  const std::string layout = packaged_layout();
  const std::string face_layout = packaged_layout(AvatarBubble::LAYOUT);
  testing::TempPackage package;
  testing::GameFixture fx;
  Game* game = nullptr;
  SceneTree tree{{1624, 750}};
};

TEST_F(EventTagTest, BubbleFollowsTheFirstRequiredKindInTheFixedOrder) {
  add_bubble_pictures();
  struct Case {
    const char* event;
    const char* picture;
  };
  // In the first case 恨意 comes first in the event's list, yet the traction picture is expected,
  // because 牵引 is looked for before 恨意. Events with no required kind that is known end at the
  // normal bubble.
  const Case cases[] = {
      {"hate_then_pull", TRACTION},  // the fixed order wins over the list's order
      {"indulge", INDULGE},
      {"hate", HATRED},
      {"plain", NORMAL},
      {"optional_only", NORMAL},  // optional card types do not count
      {"unknown_kind", NORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    EventTag& tag = tag_for(*spawn(c.event));
    auto* bubble = tag.find<ImageRect>("Bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->image(), Resources::shared().image(c.picture));
    for (const char* box : {"FallbackTraction", "FallbackIndulge", "FallbackHatred", "FallbackNormal"}) {
      EXPECT_FALSE(tag.find(box)->visible()) << box << " must not show under a picture";
    }
  }
}

// The pictures are deliberately not added here, so the image is null and exactly one of the four
// flat boxes must be visible.
TEST_F(EventTagTest, WithoutPicturesTheKindsFlatBoxStandsIn) {
  const std::pair<const char*, const char*> cases[] = {
      {"hate_then_pull", "FallbackTraction"},
      {"indulge", "FallbackIndulge"},
      {"hate", "FallbackHatred"},
      {"optional_only", "FallbackNormal"},
  };
  devlog::Capture log;
  for (const auto& [event, shown] : cases) {
    SCOPED_TRACE(event);
    EventTag& tag = tag_for(*spawn(event));
    EXPECT_EQ(tag.find<ImageRect>("Bubble")->image(), nullptr);
    for (const char* box : {"FallbackTraction", "FallbackIndulge", "FallbackHatred", "FallbackNormal"}) {
      EXPECT_EQ(tag.find(box)->visible(), std::string(box) == shown) << box;
    }
  }
  EXPECT_TRUE(log.lines().empty()) << "missing pictures are silent";
}

TEST_F(EventTagTest, TitleAndDeadlineAtTodaysDate) {
  struct Case {
    int deadline_day;
    const char* text;
  };
  // With today at day 5, a deadline on day 7 leaves 7 - 5 = 2 days. Zero and negative remainders
  // share one text, so day 3 reads the same as day 5 instead of showing -2.
  const Case cases[] = {{7, "2天"}, {6, "1天"}, {5, "今天截止"}, {3, "今天截止"}, {25, "20天"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deadline_day);
    EventPtr ev = spawn("hate_then_pull");
    ev->deadline_day = c.deadline_day;
    EventTag& tag = tag_for(*ev);
    EXPECT_EQ(tag.find<Label>("Title")->text(), "旧怨与牵挂");
    EXPECT_EQ(tag.find<Label>("Days")->text(), c.text);
  }
  // The remaining days count from the game's day, not the day the event appeared.
  EventPtr ev = spawn("plain");
  // The event appears on day 5 and is due on day 9. On day 8 the tag must say 9 - 8 = 1 day, where
  // counting from its appearance would give 4.
  ev->deadline_day = 9;
  game->day = 8;
  EXPECT_EQ(tag_for(*ev).find<Label>("Days")->text(), "1天");
}

TEST_F(EventTagTest, FrameWhileSelectedAndMarkOnlyForACompleteConfirmedArrangement) {
  struct Case {
    const char* what;
    bool selected, people, card, confirmed;
    bool frame, mark;
  };
  // The frame follows the selection alone. The mark needs a person in both slots, a card and the
  // confirmation together, and the last two rows each take away one of these from a confirmed
  // event.
  const Case cases[] = {
      {"untouched", false, false, false, false, false, false},
      {"selected", true, false, false, false, true, false},
      {"complete, unconfirmed", false, true, true, false, false, false},
      {"complete, confirmed", true, true, true, true, true, true},
      {"confirmed, card missing", false, true, false, true, false, false},
      {"confirmed, slot empty", false, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventPtr ev = spawn("hate");
    ev->clear_arrangement();
    // The event has two slots. Without the people flag only the first is filled, which makes the
    // arrangement incomplete rather than empty.
    if (c.people) ev->assigned = {game->person_by_id("f"), game->person_by_id("m")};
    else ev->assigned[0] = game->person_by_id("f");
    if (c.card) ev->assigned_card = game->_gain_card("hate_1");
    ev->arrange_confirmed = c.confirmed;
    EventTag& tag = tag_for(*ev, c.selected);
    EXPECT_EQ(tag.find("SelectFrame")->visible(), c.frame);
    EXPECT_EQ(tag.find("Arranged")->visible(), c.mark);
  }
}

TEST_F(EventTagTest, TheLayoutIsOnePressableTagOfTheDesignSize) {
  devlog::Capture log;
  EventPtr ev = spawn("hate");
  // A complete, confirmed and selected event shows the frame and the mark as well, so the presses
  // below are tried with every optional part of the tag on display.
  ev->assigned = {game->person_by_id("f"), game->person_by_id("m")};
  ev->assigned_card = game->_gain_card("hate_1");
  ev->arrange_confirmed = true;
  EventTag& tag = tag_for(*ev, true);
  tag.set_position({400, 300});
  // An avatar picture the game screen put in the row.
  tag.find("Bubbles")->add<ImageRect>().set_custom_minimum_size({30, 30});
  tree.update_layout();
  // The avatar added to the row must not stretch the tag beyond its design size.
  EXPECT_EQ(tag.size(), (Vec2{270, 76}));
  EXPECT_TRUE(log.lines().empty()) << "every name the code uses is in the layout";

  int presses = 0;
  Connection seen = tag.pressed.connect([&] { ++presses; });
  // The first spot is 10 units in from the tag's corner at (400, 300). The others lie on child
  // widgets, which must let the press through to the tag.
  const Vec2 spots[] = {
      {410, 310},  // a corner
      middle(tag.find("Title")->canvas_rect()),
      middle(tag.find("Days")->canvas_rect()),
      middle(tag.find("Bubbles")->child(0)->canvas_rect()),
  };
  for (Vec2 at : spots) {
    tree.dispatch(testing::press_at(at));
    tree.dispatch(testing::release_at(at));
  }
  // Each spot gives exactly one press, so a child that swallowed it or a tag that fired twice
  // would change the total.
  EXPECT_EQ(presses, int(std::size(spots)));
}

// The throwaway package holds no layout here. Creation must still return a tag, so callers need no
// null check, and the log must name the layout that was not found.
TEST(EventTagCreate, AMissingLayoutStillGivesAPressableTag) {
  testing::TempPackage empty;
  devlog::Capture log;
  std::unique_ptr<EventTag> tag = EventTag::create();
  ASSERT_NE(tag, nullptr);
  EXPECT_TRUE(log.contains(EventTag::LAYOUT));
}

}  // namespace
}  // namespace cupid
