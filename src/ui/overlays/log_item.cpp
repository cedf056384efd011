/*
 * Turns a report row or a log entry into one filled widget. The static makers unpack their source
 * and meet in make, which loads the layout and calls fill; fill then sets faces, tag and title,
 * texts and deltas in turn. Widgets are looked up by name, and a missing one is skipped. Parts
 * with nothing to show are hidden rather than removed. The kind drives the tag and its colour, and
 * the kind "rel" alone also reads the title and the body to find how the pair moved.
 */
#include "ui/overlays/log_item.h"

#include <array>
#include <cstdio>

#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/widget_registry.h"
#include "ui/overlays/relation_chip.h"
#include "ui/portrait_rect.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

using theme_detail::hex;

struct KindTag {
  std::string_view kind;
  std::string_view label;
  Color color;
};

constexpr std::array<KindTag, 9> KIND_TAGS{{
    {"event", "事件", hex(0xDE8FB2)},
    {"random", "随机事件", hex(0xC9A2D8)},
    {"fail", "已过期", UiTheme::RED},
    {"exam", "周末考核", UiTheme::PURPLE},
    {"deal", "私下交易", hex(0x8B7BA8)},
    {"card_expire", "卡牌到期", hex(0xB8AB9E)},
    {"pending", "未完成", hex(0x8B9BB0)},
    {"idle", "空转日", hex(0x7FA8A3)},
    {"rel", "关系突破", hex(0xD46585)},
}};
// The ways a pair's label moves, as its row's title names them.
constexpr std::array<KindTag, 3> RELATION_MOVES{{
    {"rel", "关系突破", hex(0xD46585)},
    {"rel", "关系变化", UiTheme::RELATION_OTHER},
    {"rel", "关系破裂", UiTheme::CARD_HATE},
}};
constexpr std::string_view REL_KIND = "rel";
constexpr std::string_view OTHER_LABEL = "记录";
constexpr Color OTHER_COLOR = hex(0xAEB3BC);

constexpr const char* HATE_FORMAT = "怨力 %+d";
constexpr const char* LOVE_FORMAT = "心动 %+d";

// The tab picture's nine-patch borders and content margins.
constexpr Edges TAB_PATCH{26, 24, 26, 24};
constexpr Edges TAB_MARGINS{30, 6, 20, 12};
// Stands in for the tab picture when it is not packaged.
constexpr Color TAB_FALLBACK = hex(0xD46585);
constexpr double TAB_FALLBACK_RADIUS = UiTheme::RADIUS;

// How strongly a row's outline takes its kind's colour.
constexpr double OUTLINE_ALPHA = 0.45;

// The + flag prints the sign of positive numbers too: 3 with HATE_FORMAT gives "怨力 +3", -2 gives
// "怨力 -2".
std::string signed_text(const char* format, int value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::unique_ptr<Widget> load(std::string_view path) {
  // The widget classes are registered on first need, before the loader runs, so a row can be the
  // first widget made.
  if (!WidgetRegistry::shared().has(LogItem::CLASS_NAME)) register_ui_widgets();
  return LayoutLoader().load(path);
}

}  // namespace

// "exam" gives "周末考核" in purple, a kind not in the table gives "记录" in OTHER_COLOR, and an empty
// kind gives an empty label, which fill_head takes as no tag.
LogItem::TagInfo LogItem::tag_info(std::string_view kind) {
  if (kind.empty()) return {"", Color::transparent()};
  for (const KindTag& tag : KIND_TAGS) {
    if (tag.kind == kind) return {std::string(tag.label), tag.color};
  }
  return {std::string(OTHER_LABEL), OTHER_COLOR};
}

BoxStyle LogItem::tab_stylebox() {
  BoxStyle style;
  if (auto texture = UiTheme::cached_tex(TAB_TEXTURE_PATH)) {
    style = BoxStyle::nine_patch(std::move(texture), TAB_PATCH);
  } else {
    style = BoxStyle::flat(TAB_FALLBACK, TAB_FALLBACK_RADIUS);
  }
  style.content_margins = TAB_MARGINS;
  return style;
}

std::unique_ptr<LogItem> LogItem::make(std::string_view kind, const std::string& title, const std::string& body,
                                       int hate, int love, const std::vector<PersonPtr>& persons,
                                       const std::string& description) {
  std::unique_ptr<Widget> root = load(LAYOUT);
  std::unique_ptr<LogItem> item;
  if (auto* typed = dynamic_cast<LogItem*>(root.get())) {
    // Ownership passes from the Widget pointer to the LogItem pointer without a copy; root must
    // let go, or both would delete the row. A root of another type stays in root and is destroyed
    // with it.
    root.release();
    item.reset(typed);
  } else {
    item = std::make_unique<LogItem>();  // the loader has reported why; an empty row still lists
  }
  item->fill(kind, title, body, hate, love, persons, description);
  return item;
}

std::unique_ptr<LogItem> LogItem::make_row(const ReportRow& row) {
  return make(row.kind, row.title, row.text, row.hate, row.love, row.persons, row.desc);
}

namespace {
// A logged text often begins with its entry's title ("城市脉动：…", "「社区义工」…"); under that
// title it is shown without it.
std::string without_title(const std::string& title, const std::string& text) {
  // An empty title would make "：" and "「」" the prefixes to cut.
  if (title.empty()) return text;
  for (const std::string& head : {title + "：", "「" + title + "」"}) {
    // Strictly longer, so a text that is only the prefix is kept instead of becoming empty. With
    // the title "城市脉动", "城市脉动：下雨" becomes "下雨".
    if (text.size() > head.size() && text.starts_with(head)) return text.substr(head.size());
  }
  return text;
}
}  // namespace

std::unique_ptr<LogItem> LogItem::make_entry(const Value& entry, const std::vector<PersonPtr>& persons) {
  const std::string title = text_of(entry, "title");
  return make(text_of(entry, "kind"), title, without_title(title, text_of(entry, "text")), int_of(entry, "hate"),
              int_of(entry, "love"), persons, text_of(entry, "desc"));
}

void LogItem::fill(std::string_view kind, const std::string& title, const std::string& body, int hate, int love,
                   const std::vector<PersonPtr>& persons, const std::string& description) {
  // The face cards are added first so that the mouse setting at the end reaches them too.
  fill_faces(persons);
  fill_head(kind, title);
  if (auto* desc = find<Label>("DescLabel")) {
    desc->set_text(description);
    desc->set_visible(!description.empty());
  }
  if (auto* text = find<Label>("BodyLabel")) text->set_text(body);
  fill_reached_label(kind, body);
  fill_deltas(hate, love);
  // Rows sit in scrolling lists: presses and drags belong to the list.
  UiTheme::set_subtree_mouse_ignore(*this);
}

void LogItem::fill_faces(const std::vector<PersonPtr>& persons) {
  Widget* faces = find("FacesBox");
  if (faces == nullptr) return;
  // Counts the cards really added: a list of null persons hides the box just as an empty list
  // does.
  int cards = 0;
  for (const PersonPtr& person : persons) {
    if (!person) continue;
    std::unique_ptr<Widget> card = load(FACE_CARD_LAYOUT);
    if (!card) continue;
    if (auto* portrait = card->find<PortraitRect>("Portrait")) portrait->set_person(person);
    if (auto* name = card->find<Label>("NameLabel")) name->set_text(person->display_name());
    faces->add_child(std::move(card));
    ++cards;
  }
  faces->set_visible(cards > 0);
}

void LogItem::fill_head(std::string_view kind, const std::string& title) {
  TagInfo tag = tag_info(kind);
  // A pair's label row is tagged by the way the pair moved (its title says which).
  if (kind == REL_KIND) {
    // A title that matches none of the moves exactly keeps the table's tag for the kind, "关系突破".
    for (const KindTag& move : RELATION_MOVES) {
      if (title == move.label) tag = {std::string(move.label), move.color};
    }
  }
  Widget* chip = find("TagChip");
  if (chip != nullptr) {
    chip->set_visible(!tag.label.empty());
    if (auto* panel = dynamic_cast<Panel*>(chip)) {
      BoxStyle style = panel->style();
      style.background = tag.color;
      panel->set_style(style);
    }
  }
  if (auto* label = find<Label>("TagLabel")) label->set_text(tag.label);
  if (!tag.label.empty()) {
    // The pill's outline carries its kind's colour, so a list reads at a glance.
    BoxStyle own = style();
    if (own.border.left > 0) {
      own.border_color = tag.color.with_alpha(OUTLINE_ALPHA);
      set_style(own);
    }
  }
  auto* title_label = find<Label>("TitleLabel");
  if (title_label != nullptr) {
    title_label->set_text(title);
    // A title that only repeats the tag is not shown twice.
    title_label->set_visible(!title.empty() && title != tag.label);
  }
  if (Widget* head = find("HeadRow")) head->set_visible(!tag.label.empty() || !title.empty());
}

std::string_view LogItem::reached_label(std::string_view text) {
  // The label a pair moved to is the last one its line names ("… 成为了 朋友").
  std::string_view found;
  size_t found_at = 0;
  for (const UiTheme::RelationLook& look : UiTheme::RELATION_LOOKS) {
    const size_t at = text.rfind(look.label);
    // found.empty() lets a first match at byte 0 through, which at > found_at alone would refuse.
    // With last occurrences at bytes 12 and 30, the label at 30 wins.
    if (at != std::string_view::npos && (found.empty() || at > found_at)) {
      found = look.label;
      found_at = at;
    }
  }
  // Views the label in the table, not the text passed in, so it does not depend on the text's
  // lifetime.
  return found;
}

void LogItem::fill_reached_label(std::string_view kind, const std::string& body) {
  const std::string_view label = kind == REL_KIND ? reached_label(body) : std::string_view{};
  Widget* chip = find("LabelChip");
  if (chip == nullptr) return;
  chip->set_visible(!label.empty());
  if (!label.empty()) paint_relation_chip(chip, find("LabelChipText"), label);
}

void LogItem::fill_deltas(int hate, int love) {
  if (auto* label = find<Label>("HateLabel")) {
    label->set_text(signed_text(HATE_FORMAT, hate));
    label->set_visible(hate != 0);
  }
  if (auto* label = find<Label>("LoveLabel")) {
    label->set_text(signed_text(LOVE_FORMAT, love));
    label->set_visible(love != 0);
  }
  // Hate 0 and love 5 show the row with only "心动 +5"; two zeros hide it.
  if (Widget* row = find("DeltaRow")) row->set_visible(hate != 0 || love != 0);
}

// Not part of fill: a row whose caller never sets a note keeps NoteLabel as the layout has it.
void LogItem::set_note(const std::string& note) {
  if (auto* label = find<Label>("NoteLabel")) {
    label->set_text(note);
    label->set_visible(!note.empty());
  }
}

}  // namespace cupid
