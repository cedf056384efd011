// The handbook: its tabs, the rules page, the log by day, the portrait grid and the relations of
// the chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "core/handbook_rules.h"
#include "packaged_run.h"
#include "ui/overlays/log_item.h"
#include "ui/overlays/log_listing.h"
#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/person_lines.h"
#include "ui/overlays/relation_item.h"

namespace cupid {
namespace {

// Drives the handbook overlay inside a packaged run and compares what its pages draw with the game
// data behind them. open() shows a fresh overlay, reaches the asked page by emitting a tab
// button's signal, and runs a frame before the test looks at it. The static helpers flatten a
// column of widgets into strings, so a whole page can be checked for content and order in one
// comparison. Switching tabs or choosing a person rebuilds a page, so the tests find their widgets
// again after such a step instead of keeping old pointers.
struct Handbook : ::testing::Test, testing::PackagedRun {
  ManualOverlay* open(int page = ManualOverlay::LOG_PAGE) {
    ManualOverlay* m = OverlayBase::show_over(screen, ManualOverlay::create(game));
    // The overlay opens on the rules page, so the default argument goes through LogBtn. A page
    // other than the log is reached through CharBtn, and nothing is emitted when the overlay
    // already stands on the page asked for.
    if (page != m->page()) m->find<Button>(page == ManualOverlay::LOG_PAGE ? "LogBtn" : "CharBtn")->pressed.emit();
    frame();
    return m;
  }
  // Every text of the rules page, in reading order.
  static std::vector<std::string> page_texts(const Widget& column) {
    std::vector<std::string> out;
    for (const auto& child : column.children()) {
      // A rule line is a Label itself, while a heading sits inside a wrapper as HeadingLabel. A
      // child that is neither gives "?", which fails the comparison instead of dereferencing null.
      auto* label = dynamic_cast<Label*>(child.get());
      if (label == nullptr) label = child->find<Label>("HeadingLabel");
      out.push_back(label != nullptr ? label->text() : "?");
    }
    return out;
  }
  static Widget* log_column(const ManualOverlay& m) { return m.find_node("LogColumn"); }
  // The column as text: day headings as they read, each row by its body text.
  static std::vector<std::string> listing(const Widget& column) {
    std::vector<std::string> out;
    for (const auto& child : column.children()) {
      if (auto* row = dynamic_cast<LogItem*>(child.get())) {
        out.push_back(row->find<Label>("BodyLabel")->text());
      } else if (auto* label = dynamic_cast<Label*>(child.get())) {
        // The brackets keep a heading apart from a row with the same text. They also go round the
        // empty-log message, which is a bare Label too.
        out.push_back("[" + label->text() + "]");
      }
    }
    return out;
  }
  static bool drawn_selected(const ManualOverlay& m, const char* tab) {
    return m.find<Button>(tab)->style(ButtonState::normal) == m.tab_looks().selected_style();
  }
};

TEST_F(Handbook, OpensOnItsFirstPageTheRulesWithTheTemplateHidden) {
  // Shown directly, because open() would move on to the log.
  ManualOverlay* m = OverlayBase::show_over(screen, ManualOverlay::create(game));
  frame();
  EXPECT_EQ(m->page(), ManualOverlay::RULE_PAGE);
  const Widget* tabs = m->find("TabRow");
  EXPECT_EQ(tabs->child(0), m->find("RuleBtn"));  // the first tab
  EXPECT_TRUE(m->find("RuleBtn")->visible());
  EXPECT_TRUE(drawn_selected(*m, "RuleBtn"));
  EXPECT_FALSE(drawn_selected(*m, "LogBtn"));
  EXPECT_FALSE(m->find("CharHead")->visible());

  std::vector<std::string> expected;
  // The expectation is built from the same rules the page reads, each heading followed by its
  // lines, so a reworded rule needs no change here except for the prefix checked below.
  for (const RuleSection& section : handbook_rules(game)) {
    expected.push_back(section.heading);
    expected.insert(expected.end(), section.lines.begin(), section.lines.end());
  }
  const std::vector<std::string> shown = page_texts(*m->find_node("RuleColumn"));
  EXPECT_EQ(shown, expected);
  ASSERT_GE(shown.size(), 2u);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the line begins with this prefix. Index 1 is the line after the first heading.
  EXPECT_EQ(shown[1].rfind("第一行：卡，是要用的", 0), 0u) << shown[1];

  // Away and back: the page is built afresh, not stacked.
  m->find<Button>("LogBtn")->pressed.emit();
  EXPECT_TRUE(drawn_selected(*m, "LogBtn"));
  EXPECT_EQ(listing(*log_column(*m)), std::vector<std::string>{"[还没有任何记录。]"});
  m->find<Button>("RuleBtn")->pressed.emit();
  EXPECT_EQ(page_texts(*m->find_node("RuleColumn")), expected);
}

TEST_F(Handbook, LogListsDaysNewestFirstAndLeavesOutExpiredEvents) {
  log(1, "a");
  log(1, "b");
  log(2, "事件逾期失败：「破冰行动」没人去。", {{"kind", "fail"}});
  log(2, "c");
  log(1, "d");  // the same day again, after another: a group of its own
  // Pushed straight into the log, because the helper gives its entries a day.
  game.event_log.push_back(Value{{"text", "no day"}});
  ManualOverlay* m = open();
  // Read backwards, the entries are "no day", d, c, the expired one, b, a. The one without a day
  // shares the heading of d, the expired one vanishes without a gap, and day 1 gets two headings
  // because day 2 lies between its groups.
  EXPECT_EQ(listing(*log_column(*m)),
            (std::vector<std::string>{"[第1天]", "no day", "d", "[第2天]", "c", "[第1天]", "b", "a"}));
}

TEST_F(Handbook, ALogOfOnlyExpiredLinesShowsNothingAtAll) {
  log(3, "事件逾期失败：「街头集市」集市散了。");
  ManualOverlay* m = open();
  // Neither a day heading nor the message for an empty log appears: the log has an entry, but no
  // row to show for it.
  EXPECT_EQ(log_column(*m)->child_count(), 0);
}

TEST_F(Handbook, RowsShowOnlyWhatTheEntryHasAndTheFacesStillInTown) {
  const PersonPtr a = person(1);
  const PersonPtr b = person(2);
  log(1, "城里很安静。");
  // Three ids but two faces: "gone_person" matches nobody in the game and is passed over, while
  // the others keep their order. There is no hate value, so that label must stay hidden.
  log(2, "「雨中同伞」两百米走了二十分钟。",
      {{"kind", "event"}, {"title", "雨中同伞"}, {"desc", "午后突然下雨。"}, {"love", 3},
       {"pids", {a->id, "gone_person", b->id}}});
  ManualOverlay* m = open();
  Widget* column = log_column(*m);
  // Children 0 and 2 are the headings of day 2 and day 1, which puts the event at 1 and the plain
  // line at 3.
  auto* event_row = dynamic_cast<LogItem*>(column->child(1));
  auto* plain_row = dynamic_cast<LogItem*>(column->child(3));
  ASSERT_TRUE(event_row && plain_row);

  // The same row as the day's report: the kind's chip beside the title.
  EXPECT_TRUE(event_row->find("TagChip")->visible());
  EXPECT_EQ(event_row->find<Label>("TagLabel")->text(), "事件");
  EXPECT_TRUE(event_row->find("TitleLabel")->visible());
  EXPECT_EQ(event_row->find<Label>("LoveLabel")->text(), "心动 +3");
  EXPECT_FALSE(event_row->find("HateLabel")->visible());
  Widget* faces = event_row->find("FacesBox");
  ASSERT_EQ(faces->child_count(), 2);
  EXPECT_EQ(faces->child(0)->find<Label>("NameLabel")->text(), a->display_name());
  EXPECT_EQ(faces->child(1)->find<Label>("NameLabel")->text(), b->display_name());

  // The unused parts stay in the row and are merely hidden, so find() still returns them.
  for (const char* part : {"HeadRow", "DescLabel", "DeltaRow", "FacesBox"}) {
    EXPECT_FALSE(plain_row->find(part)->visible()) << part;
  }
  EXPECT_EQ(plain_row->find<Label>("BodyLabel")->text(), "城里很安静。");
  EXPECT_EQ(plain_row->mouse_filter(), MouseFilter::ignore);  // presses reach the list
}

TEST_F(Handbook, ChoosingAPersonRebuildsThePageAndSurvivesSwitchingTabs) {
  ManualOverlay* m = open();
  m->find<Button>("CharBtn")->pressed.emit();
  frame();
  EXPECT_TRUE(drawn_selected(*m, "CharBtn"));
  Widget* grid = m->find_node("PersonGrid");
  ASSERT_EQ(grid->child_count(), static_cast<int>(game.persons.size()));
  EXPECT_TRUE(m->find_node("PickHint")->visible());
  EXPECT_FALSE(m->find_node("RelScroll")->visible());

  // The player's card is gilded; the others are not.
  auto* player_card = dynamic_cast<Button*>(grid->child(0));
  auto* other_card = dynamic_cast<Button*>(grid->child(1));
  EXPECT_EQ(player_card->style(ButtonState::normal).border_color, ManualOverlay::PLAYER_BORDER);
  EXPECT_EQ(player_card->style(ButtonState::pressed).border_color, ManualOverlay::PLAYER_BORDER);
  EXPECT_NE(other_card->style(ButtonState::normal).border_color, ManualOverlay::PLAYER_BORDER);

  const PersonPtr chosen = person(2);
  // The frame lays out the grid before the card's rectangle is read. The tap at its centre then
  // goes through real hit testing, and card 2 must belong to person(2).
  frame();
  const Rect card = grid->child(2)->canvas_rect();
  tap({card.x + card.w / 2, card.y + card.h / 2});
  EXPECT_EQ(m->selected_person(), chosen);
  // Only the address is compared. The old grid and the cards taken from it must not be used from
  // here on.
  EXPECT_NE(m->find_node("PersonGrid"), grid);  // a new page
  EXPECT_FALSE(m->find_node("PickHint")->visible());
  Widget* relations = m->find_node("RelColumn");
  // Everyone but the chosen has a row, the player included.
  ASSERT_EQ(relations->child_count(), static_cast<int>(game.persons.size()) - 1);
  const std::vector<RelationEntry> expected = game.relations_of(chosen);
  EXPECT_EQ(relations->child(0)->find<Label>("NameLabel")->text(), expected[0].other->display_name());

  m->find<Button>("LogBtn")->pressed.emit();
  m->find<Button>("CharBtn")->pressed.emit();
  frame();
  EXPECT_EQ(m->find_node("HeadSlot")->child(0)->find<Label>("NameLabel")->text(), chosen->display_name());
}

TEST_F(Handbook, ThePlayersHeaderIsMarkedAsTheirs) {
  ManualOverlay* m = open();
  // The log page is showing and no card was tapped, yet the choice made in code must fill the
  // header as well.
  m->select_person(game.player);
  frame();
  Widget* head = m->find_node("HeadSlot")->child(0);
  EXPECT_TRUE(head->visible());
  EXPECT_EQ(head->find<Label>("NameLabel")->text(), "你（你）");
}

TEST_F(Handbook, AttributeNotesStartAtTheirLimits) {
  struct Case {
    bool player;
    int possessiveness;
    int fatigue;
    std::string possessive_line;
    std::string fatigue_line;
  };
  // Each pair lies on both sides of a limit: the possessiveness note starts at 60, the fatigue
  // note at 5, or at 7 for the player.
  const Case cases[] = {
      {false, 59, 4, "占有欲：59", "疲惫：4"},
      {false, 60, 5, "占有欲：60（高，易嫉妒）", "疲惫：5（需要休息）"},
      {true, 20, 6, "占有欲：20", "疲惫：6"},  // the player's limit is raised
      {true, 20, 7, "占有欲：20", "疲惫：7（需要休息）"},
  };
  for (const Case& c : cases) {
    // A copy, so the extreme values never reach the people in the game.
    Person p = c.player ? *game.player : *person(1);
    p.possessiveness = c.possessiveness;
    p.fatigue = c.fatigue;
    const PersonLines lines = PersonLines::of(game, p);
    EXPECT_EQ(lines.possessiveness, c.possessive_line);
    EXPECT_EQ(lines.fatigue, c.fatigue_line);
  }
}

TEST_F(Handbook, RelationRowReadsBothWaysOnTheLabelsChip) {
  const PersonPtr p = person(1);
  const PersonPtr other = person(2);
  // The two values differ so that swapped directions would show: 61 is what p feels for other, 48
  // the way back.
  auto row = RelationItem::make(*p, RelationEntry{other, 61, 48, "暧昧"});
  EXPECT_EQ(row->find<Label>("DirLabel0")->text(), p->display_name() + " 对 " + other->display_name());
  EXPECT_EQ(row->find<Label>("DirLabel1")->text(), other->display_name() + " 对 " + p->display_name());
  EXPECT_EQ(row->find<Label>("ValueLabel0")->text(), "61");
  EXPECT_EQ(row->find<Label>("ValueLabel1")->text(), "48");
  for (const char* chip : {"Chip0", "Chip1"}) {
    EXPECT_EQ(row->find<PanelContainer>(chip)->style().background, UiTheme::relationship_color("暧昧"));
  }
  EXPECT_EQ(row->find<Label>("ChipLabel0")->text(), "暧昧");
  EXPECT_EQ(row->find<Label>("ChipLabel1")->text(), "暧昧");
  EXPECT_EQ(row->find("Portrait")->mouse_filter(), MouseFilter::ignore);
}

TEST_F(Handbook, ClosesOnAnOutsidePressOrItsButtonButNotInside) {
  ManualOverlay* m = open();
  int closed = 0;
  auto c = m->closed.connect([&] { ++closed; });
  frame();
  const Rect card = m->card()->canvas_rect();
  tap({card.x + card.w / 2, card.y + card.h / 2});
  EXPECT_EQ(closed, 0);
  // A point near the corner of the screen, outside the card.
  tap({10, 10});
  EXPECT_EQ(closed, 1);

  ManualOverlay* again = open();
  auto c2 = again->closed.connect([&] { ++closed; });
  again->find<Button>("CloseBtn")->pressed.emit();
  // The counter runs on from the first overlay: one for the outside press, one for the button.
  EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace cupid
