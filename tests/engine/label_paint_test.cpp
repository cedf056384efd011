// A label keeps the layout it paints: after any change it paints exactly what a label made
// with the final settings paints, and typing shows the finished text's own pixels.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/painter.h"
#include "engine/scene_tree.h"

namespace cupid {
namespace {

constexpr const char* LINE = "除了身为爱情守护者，你也可以亲自下场成为关系中的一员。但记得及时抽身。";

// A label alone in a tree, painted the way the compositor paints it: into a surface of its
// size at the tree's pixel scale.
struct Stage {
  SceneTree tree{{400, 300}};
  Label* label;
  explicit Stage(std::unique_ptr<Label> made = std::make_unique<Label>()) {
    label = &static_cast<Label&>(tree.root().add_child(std::move(made)));
  }
  void place(double width, double height) {
    label->set_offsets(10, 10, 10 + width, 10 + height);
    tree.update_layout();
  }
  std::vector<uint32_t> paint() {
    tree.update_layout();
    const double s = tree.pixel_scale();
    const int w = int(label->size().x * s + 0.999), h = int(label->size().y * s + 0.999);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, s, s);
    Painter painter(cr);
    label->draw_text(painter, label->color());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<uint32_t> out;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
      out.insert(out.end(), row, row + w);
    }
    cairo_surface_destroy(surface);
    return out;
  }
};

int inked(const std::vector<uint32_t>& pixels) {
  int n = 0;
  for (uint32_t p : pixels) n += p != 0;
  return n;
}

struct Settings {
  std::string text = LINE;
  double width = 220, height = 140;
  double font_size = 20;
  int weight = 400;
  Wrap wrap = Wrap::word;
  HAlign align = HAlign::left;
  double spacing = 0;
  double scale = 1;
  bool rich = false;

  void apply(Stage& s) const {
    s.tree.set_pixel_scale(scale);
    s.label->set_text(text);
    s.label->set_font_size(font_size);
    s.label->set_font_weight(weight);
    s.label->set_wrap(wrap);
    s.label->set_align(align);
    s.label->set_line_spacing(spacing);
    s.place(width, height);
  }
  std::unique_ptr<Label> make() const {
    if (rich) return std::make_unique<RichLabel>();
    return std::make_unique<Label>();
  }
};

TEST(LabelPainting, AfterEveryChangeItPaintsWhatAFreshLabelPaints) {
  struct Case {
    const char* what;
    std::function<void(Settings&)> change;
    // Where the label starts from, when not the long wrapped line.
    std::function<void(Settings&)> start = [](Settings&) {};
  };
  const auto short_centred = [](Settings& s) {
    s.text = "实习丘比特";
    s.align = HAlign::center;
  };
  const Case cases[] = {
      {"text", [](Settings& s) { s.text = "考核期间限时供应人间身份、形象，到期后回收。"; }},
      {"narrower", [](Settings& s) { s.width = 150; }},
      {"wider", [](Settings& s) { s.width = 330; }},
      {"narrower, the same one line", [](Settings& s) { s.width = 150; }, short_centred},
      {"font size", [](Settings& s) { s.font_size = 26; }},
      {"weight", [](Settings& s) { s.weight = 700; }},
      {"no wrapping", [](Settings& s) { s.wrap = Wrap::none; s.width = 380; s.height = 40; }},
      {"centred", [](Settings& s) { s.align = HAlign::center; }},
      {"line spacing", [](Settings& s) { s.spacing = 7; }},
      {"sharper window", [](Settings& s) { s.scale = 1.75; }},
      {"sharper window, colour emoji", [](Settings& s) { s.scale = 1.75; },
       [](Settings& s) {
         s.text = "丘比特⚙️来了😊";
         s.font_size = 26;
       }},
      {"small window (text kept legible)", [](Settings& s) { s.scale = 0.4; }},
      {"markup", [](Settings& s) { s.text = "你也可以[color=#D46585]亲自下场[/color]，但[b]记得[/b]抽身。"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings before;
    before.rich = true;
    c.start(before);
    Settings after = before;
    c.change(after);

    Stage reused(before.make());
    before.apply(reused);
    const std::vector<uint32_t> old_pixels = reused.paint();
    after.apply(reused);
    const std::vector<uint32_t> pixels = reused.paint();

    Stage fresh(after.make());
    after.apply(fresh);
    EXPECT_NE(pixels, old_pixels);
    EXPECT_EQ(pixels, fresh.paint());
  }
}

TEST(LabelPainting, TypingShowsTheFinishedTextsPixelsCharacterByCharacter) {
  for (HAlign align : {HAlign::left, HAlign::center}) {
    Stage s;
    s.label->set_text(LINE);
    s.label->set_wrap(Wrap::word);
    s.label->set_align(align);
    s.label->set_font_size(22);
    s.tree.set_pixel_scale(1.3);
    s.place(230, 160);
    const std::vector<uint32_t> full = s.paint();
    ASSERT_GE(s.label->line_count(), 3);
    const int builds = s.label->paint_layout_builds();

    // Each typed character stays where the finished text has it: every pixel is the finished
    // text's pixel or still empty, and more of them show with every character.
    int shown = -1;
    const int count = s.label->character_count();
    for (int typed : {0, 1, 2, 9, 13, 14, 20, count - 1, count}) {
      SCOPED_TRACE(typed);
      s.label->set_visible_characters(typed);
      const std::vector<uint32_t> pixels = s.paint();
      ASSERT_EQ(pixels.size(), full.size());
      size_t foreign = 0;
      for (size_t i = 0; i < pixels.size(); ++i) foreign += pixels[i] != 0 && pixels[i] != full[i];
      EXPECT_EQ(foreign, 0u);
      EXPECT_GT(inked(pixels), shown);
      shown = inked(pixels);
      if (typed == 0) {
        EXPECT_EQ(shown, 0);
      }
    }
    EXPECT_EQ(s.paint(), full);
    // Typing paints the one layout again; it is built anew only for new text.
    EXPECT_EQ(s.label->paint_layout_builds(), builds);
    s.label->set_text("新的一行");
    s.paint();
    EXPECT_EQ(s.label->paint_layout_builds(), builds + 1);
  }
}

}  // namespace
}  // namespace cupid
