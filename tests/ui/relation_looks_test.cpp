// One look per relationship label on every screen: the theme's table gives each label a colour
// and a stroke of its own, and the person badges, report rows, the map's lines, its edge card
// and its legend all show a label in exactly that look.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/painter.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "packaged_run.h"
#include "support/town.h"
#include "ui/overlays/log_item.h"
#include "ui/overlays/relation_graph.h"
#include "ui/overlays/relation_item.h"
#include "ui/overlays/relation_map_overlay.h"
#include "ui/overlays/relation_swatch.h"
#include "ui/ui_theme.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

using testing::PackagedRun;

const std::vector<std::string> LABELS = {"陌生人", "朋友", "暧昧", "恋人", "仇人"};
// A label pinned by content outside the five looks like strangers.
constexpr const char* ODD_LABEL = "前任";

const UiTheme::RelationLook& look(const std::string& label) { return UiTheme::relation_look(label); }

// A chip of a layout as drawn: its colour, its word and the word's ink.
struct ChipSeen {
  Color background;
  std::string text;
  Color ink;
};

ChipSeen chip_seen(const Widget& root, const std::string& chip, const std::string& text) {
  const auto* panel = root.find<Panel>(chip);
  const auto* label = root.find<Label>(text);
  EXPECT_TRUE(panel && label) << chip;
  if (!panel || !label) return {};
  return {panel->style().background, label->text(), label->color()};
}

void expect_chip_in_look(const ChipSeen& seen, const std::string& label, const std::string& where) {
  SCOPED_TRACE(where + " " + label);
  EXPECT_EQ(seen.background, look(label).color);
  EXPECT_EQ(seen.text, label);
  EXPECT_EQ(seen.ink, UiTheme::text_on(seen.background));
}

double luminance(const Color& c) {
  auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(const Color& a, const Color& b) {
  const double x = luminance(a) + 0.05;
  const double y = luminance(b) + 0.05;
  return std::max(x, y) / std::min(x, y);
}

TEST(RelationLooks, EachLabelHasAColourAndAStrokeOfItsOwn) {
  std::set<std::string> labels;
  for (const UiTheme::RelationLook& a : UiTheme::RELATION_LOOKS) {
    labels.insert(std::string(a.label));
    EXPECT_EQ(&look(std::string(a.label)), &a);
    for (const UiTheme::RelationLook& b : UiTheme::RELATION_LOOKS) {
      if (&a == &b) continue;
      SCOPED_TRACE(std::string(a.label) + " / " + std::string(b.label));
      EXPECT_NE(a.color, b.color);
      // Told apart without colour too.
      EXPECT_FALSE(a.stroke == b.stroke && a.heart == b.heart);
    }
    // The word on the chip reads on its colour.
    EXPECT_GE(contrast(a.color, UiTheme::text_on(a.color)), 3.0) << a.label;
  }
  EXPECT_EQ(labels, std::set<std::string>(LABELS.begin(), LABELS.end()));
  EXPECT_EQ(&look(ODD_LABEL), &look("陌生人"));
  EXPECT_EQ(&look(""), &look("陌生人"));
}

TEST(RelationLooks, PersonBadgesAndPairRowsShowTheLabelInItsLook) {
  PackagedRun run;
  std::vector<std::string> labels = LABELS;
  labels.push_back(ODD_LABEL);
  for (const std::string& label : labels) {
    auto badge = RelationItem::make(*run.person(1), RelationEntry{run.person(2), 40, 40, label});
    expect_chip_in_look(chip_seen(*badge, "Chip0", "ChipLabel0"), label, "badge, first line");
    expect_chip_in_look(chip_seen(*badge, "Chip1", "ChipLabel1"), label, "badge, second line");
  }
  for (const std::string& label : LABELS) {
    // The words the rules write, and a report that words it its own way.
    for (const std::string& text : {"唐瑾 和 你 成为了 " + label, "从「朋友」变成了「" + label + "」。"}) {
      ReportRow row{.kind = "rel", .title = "关系变化", .text = text};
      auto item = LogItem::make_row(row);
      ASSERT_TRUE(item->find("LabelChip")->visible()) << text;
      expect_chip_in_look(chip_seen(*item, "LabelChip", "LabelChipText"), label, "report row: " + text);
    }
  }
  struct Hidden {
    const char* kind;
    const char* text;
  };
  for (const Hidden& h : {Hidden{"rel", "两人之间发生了一些事"}, Hidden{"event", "唐瑾 和 你 成为了 朋友"}}) {
    auto item = LogItem::make_row(ReportRow{.kind = h.kind, .title = "关系突破", .text = h.text});
    EXPECT_FALSE(item->find("LabelChip")->visible()) << h.kind << " " << h.text;
  }
}

// A town with one pair of every label, and one pinned to a label of its own.
struct LabelledTown : PackagedRun {
  LabelledTown() {
    testing::make_town(game, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    game.day = 3;
    testing::set_all_aff(game, 15);
    testing::set_aff(game, "a", "b", 80, 80);
    game.set_label("a", "b", "恋人", true);
    testing::set_aff(game, "b", "c", 50, 50);
    testing::set_aff(game, "c", "d", 30, 30);
    testing::set_aff(game, "d", "e", 5, 30);
    game.set_label("a", "e", ODD_LABEL, false);
    // a and c drifted apart last night: their stranger line is news.
    log(2, "名a 和 名c 成为了 陌生人", {{"kind", "rel"}, {"title", "关系变化"}, {"pids", Value::array({"a", "c"})}});
    game._pending_rel.clear();
  }
};

TEST(RelationLooks, TheMapDrawsAndNamesEveryLabelInItsLook) {
  LabelledTown town;
  register_ui_widgets();
  RelationMapOverlay* map = OverlayBase::show_over(town.screen, RelationMapOverlay::create(town.game));
  for (int i = 0; i < 10; ++i) town.frame();
  const std::vector<RelationEdge>& edges = map->view()->graph().edges;
  std::set<std::string> drawn;
  for (size_t e = 0; e < edges.size(); ++e) {
    const std::string& label = edges[e].label;
    drawn.insert(label);
    EXPECT_EQ(edges[e].color, look(label).color) << label;
    map->show_edge_card(static_cast<int>(e), map->view()->size() * 0.5);
    expect_chip_in_look(chip_seen(*map, "EdgeChip", "EdgeChipLabel"), label, "edge card");
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"陌生人", "朋友", "暧昧", "恋人", "仇人", ODD_LABEL}));

  // The legend: one swatch per label, each beside its own word.
  std::vector<const RelationSwatch*> swatches;
  std::vector<const Widget*> pending{map};
  while (!pending.empty()) {
    const Widget* w = pending.back();
    pending.pop_back();
    if (auto* swatch = dynamic_cast<const RelationSwatch*>(w)) swatches.push_back(swatch);
    for (const auto& child : w->children()) pending.push_back(child.get());
  }
  std::set<std::string> legend;
  for (const RelationSwatch* swatch : swatches) {
    legend.insert(swatch->label());
    const Label* word = nullptr;
    for (const auto& sibling : swatch->parent()->children()) {
      if (auto* l = dynamic_cast<const Label*>(sibling.get())) word = l;
    }
    ASSERT_NE(word, nullptr) << swatch->label();
    EXPECT_TRUE(word->text().starts_with(swatch->label())) << word->text();
  }
  EXPECT_EQ(legend, std::set<std::string>(LABELS.begin(), LABELS.end()));
}

// Where a swatch paints, and in which colour it paints most.
struct SwatchPicture {
  std::vector<bool> painted;
  Color main;
};

struct PaintableSwatch : RelationSwatch {
  using RelationSwatch::paint;
};

SwatchPicture picture_of(const std::string& label) {
  constexpr Vec2 SIZE{120, 32};
  SceneTree tree(SIZE);
  PaintableSwatch& swatch = tree.root().add<PaintableSwatch>();
  swatch.set_full_rect();
  swatch.set_label(label);
  tree.step(0.016);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(SIZE.x), int(SIZE.y));
  cairo_t* cr = cairo_create(surface);
  Painter painter(cr);
  swatch.paint(painter);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  SwatchPicture out;
  std::map<uint32_t, int> opaque;
  for (int y = 0; y < int(SIZE.y); ++y) {
    for (int x = 0; x < int(SIZE.x); ++x) {
      const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
      out.painted.push_back((argb >> 24) > 128);
      if ((argb >> 24) == 0xFF) ++opaque[argb];
    }
  }
  cairo_surface_destroy(surface);
  uint32_t most = 0;
  int count = 0;
  for (const auto& [argb, n] : opaque) {
    if (n > count) {
      most = argb;
      count = n;
    }
  }
  out.main = Color::rgb(((most >> 16) & 0xFF) / 255.0, ((most >> 8) & 0xFF) / 255.0, (most & 0xFF) / 255.0);
  return out;
}

// The legend's samples are drawn by the map's own strokes: each in its label's colour, and no
// two alike in shape, so the five read apart without colour.
TEST(RelationLooks, LegendSamplesDifferInShapeAndWearTheirColour) {
  std::map<std::string, SwatchPicture> pictures;
  for (const std::string& label : LABELS) pictures[label] = picture_of(label);
  for (const std::string& a : LABELS) {
    const Color want = look(a).color;
    const Color got = pictures[a].main;
    EXPECT_NEAR(got.r, want.r, 1.5 / 255) << a;
    EXPECT_NEAR(got.g, want.g, 1.5 / 255) << a;
    EXPECT_NEAR(got.b, want.b, 1.5 / 255) << a;
    for (const std::string& b : LABELS) {
      if (a >= b) continue;
      int differ = 0;
      for (size_t i = 0; i < pictures[a].painted.size(); ++i) differ += pictures[a].painted[i] != pictures[b].painted[i];
      EXPECT_GT(differ, 40) << a << " and " << b << " look alike without colour";
    }
  }
}

}  // namespace
}  // namespace cupid
