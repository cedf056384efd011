// The person detail: the profile filled when shown, and the log entries naming the person.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/label.h"
#include "packaged_run.h"
#include "ui/overlays/log_item.h"
#include "ui/overlays/person_detail_overlay.h"
#include "ui/overlays/relation_item.h"

namespace cupid {
namespace {

// Opens the person detail panel over the screen of a packaged run and reads the result back
// through its named child widgets. The fixture's base clears the event log, so a test writes its
// entries first, opens the panel, then switches to the log page and steps a frame before looking.
// The tabs and the close button are driven by emitting their signals, while the test for outside
// presses sends real pointer events through the tree.
struct PersonDetail : ::testing::Test, testing::PackagedRun {
  PersonDetailOverlay* open(const PersonPtr& p) {
    PersonDetailOverlay* d = OverlayBase::show_over(screen, PersonDetailOverlay::create(game, p));
    frame();
    return d;
  }
  static int rows_in(const Widget& list) {
    int rows = 0;
    // Day headings are children of the same list but not LogItem, so the cast leaves them out of
    // the count.
    for (const auto& child : list.children()) rows += dynamic_cast<LogItem*>(child.get()) != nullptr;
    return rows;
  }
  static bool empty_state(const PersonDetailOverlay& d) {
    return d.find("EmptyWrap")->visible() && !d.find("LogScroll")->visible();
  }
};

TEST_F(PersonDetail, ShowsTheProfileWithEveryRelation) {
  const PersonPtr p = person(1);
  PersonDetailOverlay* d = open(p);
  EXPECT_EQ(d->page(), PersonDetailOverlay::PROFILE_PAGE);
  EXPECT_EQ(d->find<Button>("TitleTab")->style(ButtonState::normal), d->tab_looks().selected_style());
  EXPECT_EQ(d->find<Label>("NameLabel")->text(), p->display_name());
  EXPECT_EQ(d->find<Label>("AgeLabel")->text(), "年龄：" + std::to_string(p->age));
  EXPECT_TRUE(d->find("DetailBox")->visible());
  EXPECT_FALSE(d->find("LogPage")->visible());
  Widget* list = d->find("RelList");
  // One row for each person other than the one shown.
  ASSERT_EQ(list->child_count(), static_cast<int>(game.persons.size()) - 1);
  EXPECT_NE(dynamic_cast<RelationItem*>(list->child(0)), nullptr);
}

TEST_F(PersonDetail, ThePlayerIsMarkedAndSomeoneAloneHasTheNoRelationLine) {
  // With the player as the sole person there is nobody to relate to, so the list holds one text
  // line in place of relation rows.
  game.persons = {game.player};
  PersonDetailOverlay* d = open(game.player);
  EXPECT_EQ(d->find<Label>("NameLabel")->text(), "你（你）");
  Widget* list = d->find("RelList");
  ASSERT_EQ(list->child_count(), 1);
  EXPECT_EQ(dynamic_cast<Label*>(list->child(0))->text(), "还没有值得注意的关系。");
}

TEST_F(PersonDetail, LogTabListsOnlyEntriesNamingThePerson) {
  const PersonPtr p = person(1);
  const PersonPtr q = person(2);
  log(1, "城里很安静。");  // a plain line names nobody
  log(1, "「雨中同伞」同伞。", {{"kind", "event"}, {"pids", {p->id, q->id}}});
  // Names p but is an expired event, which the log page leaves out. The other entry of day 2 names
  // q alone, so day 2 gets no heading either.
  log(2, "事件逾期失败：「醋意上头」没人拦着。", {{"kind", "fail"}, {"pids", {p->id}}});
  log(2, "「冷静期」两天没见。", {{"kind", "event"}, {"pids", {q->id}}});
  log(3, "「冤家路窄」挡了客人。", {{"kind", "event"}, {"pids", {p->id}}});

  PersonDetailOverlay* d = open(p);
  d->find<Button>("LogTab")->pressed.emit();
  frame();
  EXPECT_FALSE(d->find("DetailBox")->visible());
  EXPECT_FALSE(d->find("PortraitWrap")->visible());
  EXPECT_FALSE(empty_state(*d));
  Widget* list = d->find("LogList");
  ASSERT_EQ(list->child_count(), 4);  // day 3 and day 1, each a heading and a row
  // The newest day comes first, which puts the row of day 1 at index 3.
  EXPECT_EQ(dynamic_cast<Label*>(list->child(0))->text(), "第3天");
  EXPECT_EQ(list->child(3)->find<Label>("BodyLabel")->text(), "「雨中同伞」同伞。");
  EXPECT_EQ(list->child(3)->find<Label>("TagLabel")->text(), "事件");  // drawn as in the report

  // Switching again builds the list afresh.
  d->find<Button>("TitleTab")->pressed.emit();
  d->find<Button>("LogTab")->pressed.emit();
  // The page is now filled a second and third time; two rows, not four or six, show that old rows
  // are removed first.
  d->show_page(PersonDetailOverlay::LOG_PAGE);
  frame();
  EXPECT_EQ(rows_in(*d->find("LogList")), 2);
}

TEST_F(PersonDetail, NobodysLogAndOnlyExpiredEventsShowTheEmptyState) {
  const PersonPtr unnamed = person(1);
  const PersonPtr expired_only = person(2);
  log(1, "城里很安静。");
  log(2, "事件逾期失败：「破冰行动」点头之交。", {{"kind", "fail"}, {"pids", {expired_only->id}}});
  // One person is named nowhere and the other just in a failed entry; both must end in the same
  // empty state.
  for (const PersonPtr& p : {unnamed, expired_only}) {
    PersonDetailOverlay* d = open(p);
    d->show_page(PersonDetailOverlay::LOG_PAGE);
    frame();
    EXPECT_TRUE(empty_state(*d)) << p->display_name();
    EXPECT_EQ(d->find("LogList")->child_count(), 0);
    d->dismiss();
    frame();
  }
}

TEST_F(PersonDetail, ClosesOnAnOutsidePressOrItsButtonButNotInside) {
  PersonDetailOverlay* d = open(person(1));
  int closed = 0;
  auto c = d->closed.connect([&] { ++closed; });
  frame();
  const Rect card = d->card()->canvas_rect();
  tap({card.x + card.w / 2, card.y + card.h / 2});
  EXPECT_EQ(closed, 0);
  tap({10, 10});
  EXPECT_EQ(closed, 1);

  // Even without a person the panel can be closed.
  PersonDetailOverlay* empty = open(nullptr);
  // Both panels add to the same counter, so 2 means one close from each.
  auto c2 = empty->closed.connect([&] { ++closed; });
  empty->find<Button>("CloseBtn")->pressed.emit();
  EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace cupid
