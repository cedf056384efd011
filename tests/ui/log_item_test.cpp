// Report rows and log entries: tags per kind, which parts show, signed deltas, faces.
#include <gtest/gtest.h>

#include <memory>

#include "engine/label.h"
#include "engine/panel.h"
#include "platform/dev_log.h"
#include "ui/overlays/log_item.h"
#include "ui/portrait_rect.h"

namespace cupid {
namespace {

using theme_detail::hex;

// Only id, name and the player flag are set; the rest of the person keeps its defaults, so a check
// here can lean on these three alone.
PersonPtr person(const std::string& id, const std::string& name, bool player = false) {
  auto p = std::make_shared<Person>();
  p->id = id;
  p->char_name = name;
  p->is_player = player;
  return p;
}

// The name must exist in the row's layout, since the found widget is used without a null check.
std::string text_of_label(const LogItem& item, const char* name) { return item.find<Label>(name)->text(); }
// Asks the widget's own visible(), not is_visible_in_tree(), so each part is judged by its own
// flag.
bool shown(const LogItem& item, const char* name) { return item.find(name)->visible(); }

// Kinds are matched exactly: "Event" with a capital gets the neutral 记录 tag, not the one of
// "event". An empty kind is a case of its own, with an empty label and a transparent colour. Each
// kind is checked twice, in the tag table and in a row built from it, so the two can't drift
// apart.
TEST(LogItem, TagOfEveryKind) {
  struct Case {
    const char* kind;
    const char* label;
    Color color;
  };
  const Case cases[] = {
      {"event", "事件", hex(0xDE8FB2)},       {"random", "随机事件", hex(0xC9A2D8)},
      {"fail", "已过期", UiTheme::RED},        {"exam", "周末考核", UiTheme::PURPLE},
      {"deal", "私下交易", hex(0x8B7BA8)},     {"card_expire", "卡牌到期", hex(0xB8AB9E)},
      {"pending", "未完成", hex(0x8B9BB0)},    {"idle", "空转日", hex(0x7FA8A3)},
      {"rel", "关系突破", hex(0xD46585)},      {"betrayal", "记录", hex(0xAEB3BC)},
      {"Event", "记录", hex(0xAEB3BC)},        {"", "", Color::transparent()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const LogItem::TagInfo tag = LogItem::tag_info(c.kind);
    EXPECT_EQ(tag.label, c.label);
    EXPECT_EQ(tag.color, c.color);

    auto item = LogItem::make(c.kind, "标题", "正文", 0, 0, {});
    EXPECT_EQ(shown(*item, "TagChip"), *c.label != '\0');
    EXPECT_EQ(text_of_label(*item, "TagLabel"), c.label);
    // With an empty label the chip is hidden, so its colour is compared only for the labelled
    // kinds.
    if (*c.label != '\0') {
      EXPECT_EQ(item->find<Panel>("TagChip")->style().background, c.color);
    }
  }
}

// The head row shows for a tag or a title, either one being enough, and the delta row for either
// number. A number counts when it is not zero, not when it is positive: the last case has love -1
// and still shows LoveLabel.
TEST(LogItem, ShowsOnlyThePartsThatHaveSomethingToSay) {
  struct Case {
    const char* kind;
    const char* title;
    const char* desc;
    int hate;
    int love;
    bool head, title_shown, desc_shown, deltas, hate_shown, love_shown;
  };
  const Case cases[] = {
      {"event", "雨中同伞", "下雨了", 0, 8, true, true, true, true, false, true},
      {"", "", "", 0, 0, false, false, false, false, false, false},
      {"", "城市脉动", "", -3, 0, true, true, false, true, true, false},
      {"idle", "", "", 2, -1, true, false, false, true, true, true},
  };
  // Must stand before the rows are built, so that whatever their building logs is caught for the
  // check after the loop.
  devlog::Capture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "/" + c.title);
    // Hate comes before love in the arguments, and the description last, after the persons.
    auto item = LogItem::make(c.kind, c.title, "正文一句", c.hate, c.love, {}, c.desc);
    EXPECT_EQ(shown(*item, "HeadRow"), c.head);
    EXPECT_EQ(shown(*item, "TitleLabel"), c.title_shown);
    EXPECT_EQ(shown(*item, "DescLabel"), c.desc_shown);
    EXPECT_EQ(shown(*item, "DeltaRow"), c.deltas);
    EXPECT_EQ(shown(*item, "HateLabel"), c.hate_shown);
    EXPECT_EQ(shown(*item, "LoveLabel"), c.love_shown);
    EXPECT_TRUE(shown(*item, "BodyLabel"));
    EXPECT_EQ(text_of_label(*item, "BodyLabel"), "正文一句");
    EXPECT_EQ(text_of_label(*item, "TitleLabel"), c.title);
    EXPECT_FALSE(shown(*item, "FacesBox"));
  }
  EXPECT_TRUE(log.lines().empty()) << "the row layouts carry every name the code uses";
}

// A gain gets an explicit plus, a loss only the minus of the number itself. Two different values
// per row also catch a swap: 3, 8 must read as hate +3 and love +8.
TEST(LogItem, DeltasCarryTheirSign) {
  auto gain = LogItem::make("random", "城市脉动", "", 3, 8, {});
  EXPECT_EQ(text_of_label(*gain, "LoveLabel"), "心动 +8");
  EXPECT_EQ(text_of_label(*gain, "HateLabel"), "怨力 +3");
  auto loss = LogItem::make("random", "城市脉动", "", -5, -3, {});
  EXPECT_EQ(text_of_label(*loss, "LoveLabel"), "心动 -3");
  EXPECT_EQ(text_of_label(*loss, "HateLabel"), "怨力 -5");
}

// Null persons are skipped without leaving a gap: {tang, null, me} makes two faces, in the order
// given. The player's face is captioned 你 in place of the name 小满.
TEST(LogItem, FacesOfThePersonsPresentInOrder) {
  const PersonPtr me = person("player", "小满", true);
  const PersonPtr tang = person("p1", "唐瑾");
  auto item = LogItem::make("exam", "周末考核结算", "考核失误。", 0, 0, {tang, nullptr, me});
  ASSERT_TRUE(shown(*item, "FacesBox"));
  const Widget& faces = *item->find("FacesBox");
  // Asserted, not merely expected, because the children are indexed right below.
  ASSERT_EQ(faces.child_count(), 2);
  EXPECT_EQ(faces.children()[0]->find<Label>("NameLabel")->text(), "唐瑾");
  EXPECT_EQ(faces.children()[1]->find<Label>("NameLabel")->text(), "你");
  EXPECT_NE(faces.children()[0]->find<PortraitRect>("Portrait"), nullptr);

  // A list holding nothing but nulls counts as empty, so the box itself hides.
  auto nobody = LogItem::make("exam", "周末考核结算", "", 0, 0, {nullptr, nullptr});
  EXPECT_FALSE(shown(*nobody, "FacesBox"));
  EXPECT_EQ(nobody->find("FacesBox")->child_count(), 0);
}

TEST(LogItem, LetsEveryPressThroughToTheList) {
  // Every optional part but the note is filled, a face included, so the walk below also reaches
  // widgets made only when there is something to show.
  auto item = LogItem::make("event", "标题", "正文", 1, 1, {person("p1", "唐瑾")}, "描述");
  std::vector<const Widget*> pending{item.get()};
  // Walks the whole row with a stack of plain pointers; item owns the widgets and outlives the
  // walk. One descendant with another filter is enough to fail.
  while (!pending.empty()) {
    const Widget* w = pending.back();
    pending.pop_back();
    EXPECT_EQ(w->mouse_filter(), MouseFilter::ignore) << w->name();
    for (const auto& child : w->children()) pending.push_back(child.get());
  }
}

// A pair's row is tagged as its title says it moved, and the title is not repeated beside it.
TEST(LogItem, APairRowIsTaggedByTheWayItMoved) {
  // The kind alone would tag all three rows 关系突破, so the other two titles prove that the label is
  // taken from the title.
  for (const char* title : {"关系突破", "关系变化", "关系破裂"}) {
    ReportRow row;
    row.kind = "rel";
    row.title = title;
    row.text = "唐瑾 和 你 成为了 朋友";
    auto item = LogItem::make_row(row);
    EXPECT_EQ(text_of_label(*item, "TagLabel"), title);
    EXPECT_FALSE(shown(*item, "TitleLabel"));
  }
}

TEST(LogItem, LogEntryAndReportRowFillTheSameWay) {
  const PersonPtr a = person("p1", "唐瑾");
  // The text opens with the title in 「」 brackets, and the brackets must go along with it. Love is
  // left out on purpose.
  const Value entry = {{"day", 3}, {"text", "「社区义工」安排未完成，当天未执行。"}, {"kind", "fail"},
                       {"title", "社区义工"}, {"desc", "义工名额满了"}, {"hate", 2}, {"pids", {"p1"}}};
  auto from_entry = LogItem::make_entry(entry, {a});
  EXPECT_EQ(text_of_label(*from_entry, "TagLabel"), "已过期");
  EXPECT_EQ(text_of_label(*from_entry, "DescLabel"), "义工名额满了");
  EXPECT_EQ(text_of_label(*from_entry, "HateLabel"), "怨力 +2");
  EXPECT_FALSE(shown(*from_entry, "LoveLabel"));  // a missing love counts as 0
  EXPECT_EQ(from_entry->find("FacesBox")->child_count(), 1);

  // The title shows once: a logged text that begins with it is shown without it.
  EXPECT_EQ(text_of_label(*from_entry, "BodyLabel"), "安排未完成，当天未执行。");
  // Here the title is followed by a colon, which is dropped too, leaving the sentence alone.
  const Value pulse = {{"kind", "random"}, {"title", "城市脉动"}, {"text", "城市脉动：广场上的喷泉修好了。"}};
  EXPECT_EQ(text_of_label(*LogItem::make_entry(pulse, {}), "BodyLabel"), "广场上的喷泉修好了。");

  // Missing kind, title and numbers act as empty and 0, so just the body is left.
  auto bare = LogItem::make_entry(Value{{"text", "徽章安静了一整天。"}}, {});
  EXPECT_FALSE(shown(*bare, "HeadRow"));
  EXPECT_FALSE(shown(*bare, "DeltaRow"));
  EXPECT_EQ(text_of_label(*bare, "BodyLabel"), "徽章安静了一整天。");

  ReportRow row;
  row.kind = "rel";
  row.title = "关系突破";
  row.text = "唐瑾 和 你 成为了 朋友";
  row.persons = {a};
  row.love = 4;
  auto from_row = LogItem::make_row(row);
  EXPECT_EQ(text_of_label(*from_row, "TagLabel"), "关系突破");
  EXPECT_EQ(text_of_label(*from_row, "BodyLabel"), row.text);
  EXPECT_EQ(text_of_label(*from_row, "LoveLabel"), "心动 +4");
  EXPECT_FALSE(shown(*from_row, "NoteLabel"));
  // The note can be set and cleared on a finished row; its label follows whether the text is
  // empty.
  from_row->set_note("报告页脚有一行小字。");
  EXPECT_TRUE(shown(*from_row, "NoteLabel"));
  from_row->set_note("");
  EXPECT_FALSE(shown(*from_row, "NoteLabel"));
}

// The margins are checked before the branch because they must hold for either kind of style. Which
// branch runs depends on the style returned, so one run covers only one of them.
TEST(LogItem, SelectedTabKeepsItsMarginsWithOrWithoutThePicture) {
  const BoxStyle tab = LogItem::tab_stylebox();
  EXPECT_EQ(tab.content_margins, (Edges{30, 6, 20, 12}));
  if (tab.kind == BoxStyle::Kind::texture) {
    EXPECT_EQ(tab.patch, (Edges{26, 24, 26, 24}));
  } else {
    EXPECT_NE(tab.background.a, 0.0) << "a white caption needs something beneath it";
  }
}

}  // namespace
}  // namespace cupid
