// Cached painting: only widgets that changed are repainted, only changed regions are
// composed, and a frame at rest does no work at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/color_rect.h"
#include "engine/compositor.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/paint_cache.h"
#include "engine/painter.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "platform/dev_log.h"

namespace cupid {
namespace {

uint32_t pixel(const Compositor& c, int x, int y) {
  cairo_surface_t* f = c.frame();
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(f) + y * cairo_image_surface_get_stride(f));
  return row[x];
}

struct Scene {
  SceneTree tree{{400, 300}};
  Compositor compositor;
  ColorRect& back = tree.root().add<ColorRect>(Color::rgb(1, 1, 1));
  Label& a = tree.root().add<Label>("甲");
  Label& b = tree.root().add<Label>("乙");
  ColorRect& box = tree.root().add<ColorRect>(Color::rgb(1, 0, 0));
  Scene() {
    back.set_full_rect();
    a.set_offsets(10, 10, 110, 50);
    b.set_offsets(200, 10, 300, 50);
    box.set_offsets(100, 200, 150, 250);
    compositor.set_frame(400, 300, 1, {});
    tree.update_layout();
    compositor.render(tree);
  }
  const std::vector<Rect>& frame() {
    tree.step(0.016);
    return compositor.render(tree);
  }
  // A blue card over most of the scene.
  Panel& add_card() {
    Panel& card = tree.root().add<Panel>();
    card.set_style(BoxStyle::flat(Color::rgb(0, 0, 1), 6));
    card.set_offsets(20, 60, 380, 290);
    return card;
  }
  // Frames in which only the box changes, long enough for a hidden widget to lose its picture.
  void frames_past_keeping_hidden() {
    for (int i = 0; i <= Compositor::KEEP_HIDDEN_FOR; ++i) {
      box.set_color(i % 2 ? Color::rgb(1, 0, 0) : Color::rgb(0, 0, 1));
      frame();
    }
  }
};

TEST(Compositor, FrameAtRestPaintsAndComposesNothing) {
  Scene s;
  EXPECT_EQ(s.compositor.last_paints(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(s.frame().empty());
    EXPECT_EQ(s.compositor.last_paints(), 0);
    EXPECT_EQ(s.compositor.last_composes(), 0);
  }
  // Setting a property to the value it has changes nothing either.
  s.a.set_text("甲");
  s.box.set_opacity(1);
  EXPECT_TRUE(s.frame().empty());
}

TEST(Compositor, ChangedLabelIsTheOnlyRepaintAndTheOnlyDamage) {
  Scene s;
  s.a.set_text("甲乙丙");
  const auto damage = s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 1);
  EXPECT_EQ(s.compositor.last_composes(), 1);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0], s.a.rect());
}

TEST(Compositor, MovingFadingAndHidingRecomposeWithoutRepainting) {
  Scene s;
  s.box.set_position({300, 200});
  auto damage = s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 0);
  ASSERT_EQ(damage.size(), 2u);  // where it was and where it is
  EXPECT_EQ(pixel(s.compositor, 120, 220), 0xffffffffu);
  EXPECT_EQ(pixel(s.compositor, 320, 220), 0xffff0000u);

  s.box.set_opacity(0.5);
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 0);
  EXPECT_EQ(pixel(s.compositor, 320, 220), 0xffff7f7fu);

  s.box.hide();
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 0);
  EXPECT_EQ(pixel(s.compositor, 320, 220), 0xffffffffu);
}

TEST(Compositor, TintRepaintsTheSubtreeAndRemovalClearsItsArea) {
  Scene s;
  Panel& holder = s.tree.root().add<Panel>();
  holder.set_offsets(0, 100, 80, 180);
  ColorRect& inner = holder.add<ColorRect>(Color::rgb(1, 1, 1));
  inner.set_full_rect();
  s.frame();
  holder.set_modulate(Color::rgb(0.5, 0.5, 0.5));
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 1);  // the inner rect; the empty panel draws nothing
  EXPECT_EQ(pixel(s.compositor, 40, 140), 0xff808080u);
  holder.queue_free();
  s.frame();
  EXPECT_EQ(pixel(s.compositor, 40, 140), 0xffffffffu);
}

// The frame as bytes, for comparing two renderings.
std::vector<uint32_t> frame_pixels(const Compositor& c) {
  std::vector<uint32_t> out;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) out.push_back(pixel(c, x, y));
  }
  return out;
}

TEST(Compositor, ANewTintIsLaidOnTheKeptDrawingWithThePixelsAPaintingGives) {
  const Color grey = Color::rgb(0.45, 0.45, 0.5), dusk = Color::rgb(0.6, 0.4, 0.9);
  // A scene tinted from the start, painted with its tint: what every later frame must match.
  auto painted = [](const Color& tint, const std::string& text) {
    auto s = std::make_unique<Scene>();
    s->a.set_text(text);
    s->a.set_modulate(tint);
    s->frame();
    return frame_pixels(s->compositor);
  };
  Scene s;
  for (const Color& tint : {grey, dusk, Color::rgb(1, 1, 1), grey}) {
    s.a.set_modulate(tint);
    s.frame();
    EXPECT_EQ(s.compositor.last_paints(), 0) << "only the tint changed";
    EXPECT_EQ(frame_pixels(s.compositor), painted(tint, "甲"));
  }
  // A changed drawing under a tint is painted again, with that tint.
  s.a.set_text("甲乙");
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 1);
  EXPECT_EQ(frame_pixels(s.compositor), painted(grey, "甲乙"));
  s.a.set_modulate(Color::rgb(1, 1, 1));
  s.frame();
  EXPECT_EQ(frame_pixels(s.compositor), painted(Color::rgb(1, 1, 1), "甲乙")) << "the tint painted with is undone";
}

TEST(Compositor, EnlargedWidgetIsRepaintedSharpInQuarterSteps) {
  Scene s;
  // Rounded, so it is cached like any picture (a square solid one would be filled directly).
  Panel& stamp = s.tree.root().add<Panel>();
  stamp.set_style(BoxStyle::flat(Color::rgb(1, 0, 0), 8));
  stamp.set_offsets(100, 200, 150, 250);
  s.frame();
  stamp.set_scale(2.4);
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 1);
  EXPECT_EQ(cairo_image_surface_get_width(stamp.paint_cache().surface), 125);  // 50 wide at 2.5
  int paints = 0;
  for (double k = 2.4; k > 1; k -= 0.05) {  // a stamp shrinking back over about 30 frames
    stamp.set_scale(k);
    s.frame();
    paints += s.compositor.last_paints();
  }
  stamp.set_scale(1);
  s.frame();
  paints += s.compositor.last_paints();
  EXPECT_LE(paints, 7);
  EXPECT_EQ(cairo_image_surface_get_width(stamp.paint_cache().surface), 50);
  // Shrunk widgets keep their surface: no repaint on the way down.
  stamp.set_scale(0.3);
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 0);
}

// A card that is still transparent is painted in frames that show nothing new, a share each,
// and the frame that reveals it only composes; revealed before it was painted (or changed
// since), it is painted in that frame, so the picture is always current.
TEST(Compositor, TransparentWidgetsArePaintedAheadOfTheirReveal) {
  Scene s;
  s.compositor.set_ahead_budget(0, 0);
  Panel& card = s.add_card();
  std::vector<Label*> lines;
  for (int i = 0; i < 4; ++i) {
    Label& line = card.add<Label>("第" + std::to_string(i) + "行");
    line.set_offsets(10, 10 + 18 * i, 340, 28 + 18 * i);
    lines.push_back(&line);
  }
  card.set_opacity(0);
  s.box.set_position({300, 200});
  EXPECT_FALSE(s.frame().empty());
  EXPECT_EQ(s.compositor.last_paints(), 1) << "beside a composition too, at least one a frame";
  EXPECT_TRUE(s.tree.paints_left());
  for (int painted = 2; painted <= 5; ++painted) {
    EXPECT_TRUE(s.frame().empty()) << "nothing of a transparent card is composed";
    EXPECT_EQ(s.compositor.last_paints(), 1);
    EXPECT_EQ(s.tree.paints_left(), painted < 5);
  }
  EXPECT_TRUE(s.tree.is_at_rest());
  EXPECT_FALSE(s.tree.needs_composition());

  card.set_opacity(1);
  ASSERT_FALSE(s.frame().empty());
  EXPECT_EQ(s.compositor.last_paints(), 0) << "painted ahead: the reveal only composes";
  EXPECT_EQ(pixel(s.compositor, 370, 280), 0xff0000ffu);

  // Changed while transparent and shown at once: painted in that frame, never shown stale.
  card.set_opacity(0);
  s.frame();
  lines[0]->set_text("新的一行很长很长");
  card.set_opacity(1);
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 1);
  EXPECT_EQ(lines[0]->paint_cache().painted_version, lines[0]->paint_version());
  EXPECT_FALSE(s.tree.paints_left());
}

// While the tree holds the picture, the frame keeps what it showed and changes are painted
// ahead a share a frame; when the hold ends one composition shows all of them, including one
// painted frames before and one that left.
TEST(Compositor, HeldPictureStaysUntilTheChangeIsPaintedThenShowsAtOnce) {
  Scene s;
  s.compositor.set_ahead_budget(0, 0);
  s.a.set_color(Color::rgb(0, 0, 0));
  s.frame();
  auto picture = [&] {
    std::vector<uint32_t> out;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) out.push_back(pixel(s.compositor, x, y));
    return out;
  };
  const std::vector<uint32_t> before = picture();
  s.tree.hold_picture(nullptr);
  s.a.set_text("甲乙丙丁");
  Panel& card = s.tree.root().add<Panel>();
  card.set_style(BoxStyle::flat(Color::rgb(0, 0, 1), 6));
  card.set_offsets(20, 100, 380, 190);
  card.add<Label>("卡").set_offsets(10, 10, 100, 40);
  s.box.queue_free();
  int frames = 0;
  std::vector<Rect> damage;
  for (; frames < 20; ++frames) {
    damage = s.frame();
    if (!s.tree.picture_held()) break;  // ended at the start of this frame
    EXPECT_TRUE(damage.empty()) << "nothing composed while held";
    EXPECT_LE(s.compositor.last_paints(), 1);
    EXPECT_EQ(picture(), before);
  }
  EXPECT_GE(frames, 3) << "the label, the card and its label, one a frame";
  EXPECT_FALSE(damage.empty());
  EXPECT_EQ(s.compositor.last_paints(), 0) << "the frame that ends the hold only composes";
  const std::vector<uint32_t> shown = picture();
  EXPECT_EQ(pixel(s.compositor, 300, 150), 0xff0000ffu) << "the card";
  EXPECT_EQ(pixel(s.compositor, 120, 225), 0xffffffffu) << "the box is gone";
  s.compositor.invalidate_all();
  s.tree.mark_visual_dirty();
  s.compositor.render(s.tree);
  EXPECT_EQ(picture(), shown) << "the same as painting everything anew";
}

TEST(Compositor, ClippingHidesWhatLeavesTheParent) {
  Scene s;
  Panel& clip = s.tree.root().add<Panel>();
  clip.set_offsets(0, 0, 50, 50);
  clip.set_clip_contents(true);
  ColorRect& wide = clip.add<ColorRect>(Color::rgb(0, 0, 1));
  wide.set_offsets(0, 0, 100, 100);
  s.frame();
  EXPECT_EQ(pixel(s.compositor, 25, 25), 0xff0000ffu);
  EXPECT_EQ(pixel(s.compositor, 75, 75), 0xffffffffu);
}

TEST(Compositor, VisibleCharactersLimitWhatIsDrawn) {
  Scene s;
  s.a.set_text("一二三四");
  s.a.set_color(Color::rgb(0, 0, 0));
  s.a.set_offsets(0, 100, 400, 160);
  auto ink = [&](int from_x, int to_x) {
    int dark = 0;
    for (int y = 100; y < 150; ++y)
      for (int x = from_x; x < to_x; ++x) dark += (pixel(s.compositor, x, y) & 0xff) < 128;
    return dark;
  };
  s.frame();
  const double half = s.a.measure(-1).x / 2;
  EXPECT_GT(ink(int(half), int(2 * half)), 50);
  s.a.set_visible_characters(2);
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 1);
  EXPECT_GT(ink(0, int(half)), 50);
  EXPECT_EQ(ink(int(half) + 1, int(2 * half)), 0);
}

TEST(Compositor, AbsurdSizesFromLayoutsNeitherCrashNorAllocateWildly) {
  Scene s;
  ColorRect& huge = s.tree.root().add<ColorRect>(Color::rgb(0, 1, 0));
  huge.set_custom_minimum_size({1e12, 1e12});
  ColorRect& far = s.tree.root().add<ColorRect>(Color::rgb(0, 1, 0));
  far.set_offsets(1e300, 1e300, 1e300, 1e300);
  s.frame();
  EXPECT_LE(cairo_image_surface_get_width(huge.paint_cache().surface), 4096);
  EXPECT_EQ(far.paint_cache().surface, nullptr);
}

// The same drawing as ever, left to the surface cache like any other widget.
struct CachedColorRect : ColorRect {
  using ColorRect::ColorRect;
  bool paints_solid_rect() const override { return false; }
};
struct CachedPanel : Panel {
  bool paints_solid_rect() const override { return false; }
};

// A backdrop, a label, a tinted translucent dim, a square veil and one off the pixel grid.
struct DimmedScene {
  SceneTree tree{{200, 150}};
  Compositor compositor;
  std::vector<Widget*> solids;
  Widget* dim = nullptr;

  template <typename Rect_, typename Panel_>
  void build(const Vec2& frame, double scale, const Vec2& offset) {
    auto& back = tree.root().add<Rect_>(Color::rgb(0.9, 0.85, 0.7));
    back.set_full_rect();
    tree.root().add<Label>("暗一点").set_offsets(20, 20, 120, 60);
    auto& veil = tree.root().add<Panel_>();
    veil.set_style(BoxStyle::flat(Color{0.2, 0.4, 0.9, 0.35}));
    veil.set_offsets(40, 30, 160, 110);
    auto& shade = tree.root().add<Panel_>();
    shade.set_style(BoxStyle::flat(Color{0.1, 0.1, 0.1, 0.5}));
    shade.set_offsets(10.3, 100.6, 90.1, 140.2);
    auto& d = tree.root().add<Rect_>(Color{0.08, 0.06, 0.09, 0.7});
    d.set_full_rect();
    d.set_modulate(Color{1, 0.8, 0.9, 0.6});
    dim = &d;
    solids = {&back, &veil, &d};
    compositor.set_frame(int(frame.x), int(frame.y), scale, offset);
    tree.update_layout();
    compositor.render(tree);
  }
  std::vector<uint32_t> pixels() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < compositor.height(); ++y) {
      for (int x = 0; x < compositor.width(); ++x) out.push_back(pixel(compositor, x, y));
    }
    return out;
  }
};

TEST(Compositor, SolidRectanglesAreFilledDirectlyWithTheSamePixels) {
  struct Case {
    Vec2 frame;
    double scale;
    Vec2 offset;
  };
  const Case cases[] = {{{200, 150}, 1, {}}, {{300, 225}, 1.5, {}}, {{340, 225}, 1.5, {20, 0}}};
  for (const Case& c : cases) {
    DimmedScene direct, cached;
    direct.build<ColorRect, Panel>(c.frame, c.scale, c.offset);
    cached.build<CachedColorRect, CachedPanel>(c.frame, c.scale, c.offset);
    EXPECT_EQ(direct.pixels(), cached.pixels()) << "scale " << c.scale;
    for (Widget* w : direct.solids) {  // one pixel of colour each, not a surface of the screen
      EXPECT_EQ(cairo_image_surface_get_width(w->paint_cache().surface), 1);
    }
    // Faded further (eighths are where rounding a fade differs most), only part of the frame
    // composed again: still the same.
    for (double opacity : {0.3, 0.125, 0.5, 0.875, 0.01, 0.999, 0.0}) {
      for (DimmedScene* s : {&direct, &cached}) {
        s->dim->set_opacity(opacity);
        s->tree.update_layout();
        s->compositor.render(s->tree);
      }
      EXPECT_EQ(direct.pixels(), cached.pixels()) << "scale " << c.scale << ", opacity " << opacity;
    }
  }
}

// A cached picture that covers its whole rectangle opaquely, with detail inside and a soft
// shadow reaching beyond it.
struct OpaqueCard : Widget {
  Color base;
  double reach;
  explicit OpaqueCard(const Color& c, double reach = 0) : base(c), reach(reach) {}
  bool draws() const override { return true; }
  bool paints_opaque() const override { return true; }
  Rect paint_extent() const override { return Rect{0, 0, size().x, size().y}.grown(reach, reach, reach, reach); }
  void paint(Painter& p) const override {
    p.fill_rect(paint_extent(), Color{0, 0, 0, 0.3});
    p.fill_vertical_gradient({0, 0, size().x, size().y}, {{0, base}, {1, base.darkened(0.4)}});
    p.fill_disc(size() * 0.5, std::min(size().x, size().y) / 3, Color::rgb(1, 1, 1, 0.6));
  }
};

// Opaque layers of every kind (cached, solid, clipped, off the pixel grid, turned, faded)
// under and over things that change.
struct LayeredScene {
  SceneTree tree{{200, 150}};
  Compositor compositor;
  Label* label = nullptr;
  Panel* sprite = nullptr;
  Widget* holder = nullptr;
  OpaqueCard* inner = nullptr;
  OpaqueCard* turned = nullptr;
  ColorRect* faded = nullptr;
  ColorRect* probe = nullptr;

  LayeredScene(const Vec2& frame, double scale, const Vec2& offset, bool occlusion) {
    compositor.set_occlusion(occlusion);
    tree.root().add<OpaqueCard>(Color::rgb(0.9, 0.85, 0.7)).set_full_rect();
    label = &tree.root().add<Label>("暗一点");
    label->set_offsets(20, 20, 120, 60);
    holder = &tree.root().add<Widget>();
    holder->set_offsets(30.3, 40.6, 150.2, 120.4);
    holder->set_clip_contents(true);
    holder->add<ColorRect>(Color::rgb(0.2, 0.5, 0.3)).set_offsets(-10, 5, 60, 200);
    inner = &holder->add<OpaqueCard>(Color::rgb(0.3, 0.4, 0.8));
    inner->set_offsets(50.5, 10.25, 110.75, 60.5);
    tree.root().add<OpaqueCard>(Color::rgb(0.5, 0.7, 0.6), 3.4).set_offsets(150, 10, 190, 70);
    turned = &tree.root().add<OpaqueCard>(Color::rgb(0.8, 0.3, 0.3));
    turned->set_offsets(120, 90, 170, 130);
    turned->set_pivot_centered();
    turned->set_rotation(0.3);
    faded = &tree.root().add<ColorRect>(Color::rgb(0.1, 0.1, 0.6));
    faded->set_offsets(10, 100, 60, 140);
    faded->set_opacity(0.5);
    sprite = &tree.root().add<Panel>();
    sprite->set_style(BoxStyle::flat(Color{1, 0.9, 0.2, 0.7}, 6));
    sprite->set_offsets(70, 45, 90, 65);
    probe = &tree.root().add<ColorRect>(Color{0.9, 0.1, 0.9, 0.5});
    probe->set_offsets(-10, -10, -7, -7);
    compositor.set_frame(int(frame.x), int(frame.y), scale, offset);
    tree.update_layout();
    compositor.render(tree);
  }
  bool same_frame(const LayeredScene& o) const {
    cairo_surface_t *a = compositor.frame(), *b = o.compositor.frame();
    const int stride = cairo_image_surface_get_stride(a);
    return stride == cairo_image_surface_get_stride(b) && compositor.height() == o.compositor.height() &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       size_t(stride) * compositor.height()) == 0;
  }
};

TEST(Compositor, OcclusionLeavesEveryFrameAsComposedWithoutIt) {
  struct Case {
    Vec2 frame;
    double scale;
    Vec2 offset;
  };
  const Case cases[] = {
      {{200, 150}, 1, {}},     {{300, 225}, 1.5, {}},           {{340, 225}, 1.5, {20, 0}},
      {{260, 195}, 1.3, {}},   {{146, 110}, 0.7317, {0, 0.4}},
  };
  struct Step {
    const char* what;
    std::function<void(LayeredScene&)> apply;
    // Whether the change lies on an opaque layer with more beneath it, left out.
    bool hides_layers = false;
  };
  const std::vector<Step> steps = {
      {"the sprite over the inner card's edge", [](LayeredScene& s) { s.sprite->set_position({79.4, 49.7}); }},
      {"the sprite inside the inner card", [](LayeredScene& s) { s.sprite->set_position({90, 60}); }},
      {"the sprite within the inner card", [](LayeredScene& s) { s.sprite->set_position({94, 62}); }, true},
      {"the sprite over the clip's edge", [](LayeredScene& s) { s.sprite->set_position({141.7, 110.2}); }},
      {"the sprite over the turned card", [](LayeredScene& s) { s.sprite->set_position({125, 95}); }},
      {"the sprite over the faded rectangle", [](LayeredScene& s) { s.sprite->set_position({20, 110}); }},
      {"a new text", [](LayeredScene& s) { s.label->set_text("暗一点点"); }},
      {"the clipped cards faded", [](LayeredScene& s) { s.holder->set_opacity(0.6); }},
      {"the inner card moved off the grid", [](LayeredScene& s) { s.inner->set_position({40.3, 12.6}); }},
      {"the clipped cards opaque again", [](LayeredScene& s) { s.holder->set_opacity(1); }},
      {"the sprite within the green rectangle", [](LayeredScene& s) { s.sprite->set_position({40, 70}); }},
      {"the sprite further within it", [](LayeredScene& s) { s.sprite->set_position({42, 75}); }, true},
      {"the inner card hidden", [](LayeredScene& s) { s.inner->hide(); }},
      {"the inner card shown", [](LayeredScene& s) { s.inner->show(); }},
      {"the turned card turned further", [](LayeredScene& s) { s.turned->set_rotation(0.5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale);
    LayeredScene occluded(c.frame, c.scale, c.offset, true), blended(c.frame, c.scale, c.offset, false);
    EXPECT_TRUE(occluded.same_frame(blended));
    const auto apply = [&](const std::function<void(LayeredScene&)>& change) {
      for (LayeredScene* s : {&occluded, &blended}) {
        change(*s);
        s->tree.update_layout();
        s->compositor.render(s->tree);
      }
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      apply(step.apply);
      ASSERT_TRUE(occluded.same_frame(blended));
      if (step.hides_layers) {
        EXPECT_LT(occluded.compositor.last_draws(), blended.compositor.last_draws());
      }
    }
    // A speck damaging a few pixels at a time, everywhere: edges of every layer included.
    for (double y = 0.3; y < 150; y += 4.7) {
      for (double x = 0.6; x < 200; x += 4.7) {
        apply([&](LayeredScene& s) { s.probe->set_position({x, y}); });
        ASSERT_TRUE(occluded.same_frame(blended)) << "speck at " << x << ", " << y;
      }
    }
  }
}

TEST(Compositor, AnOverlayFadingOverAStillScreenComposesAsOverAFreshOne) {
  struct Step {
    const char* what;
    std::function<void(LayeredScene&)> under;
    bool from_kept = false;
  };
  const std::vector<Step> steps = {
      // The second frame alike keeps what lies beneath; the third composes over it. What
      // changes beneath throws it away.
      {"fading", {}},
      {"fading", {}},
      {"fading over what was kept", {}, true},
      {"fading over what was kept", {}, true},
      {"a new text beneath", [](LayeredScene& s) { s.label->set_text("暗一点点"); }},
      {"fading", {}},
      {"fading", {}},
      {"fading over what was kept again", {}, true},
      {"a card beneath hidden", [](LayeredScene& s) { s.inner->hide(); }},
      {"fading", {}},
      {"fading", {}},
      {"fading over what was kept", {}, true},
      {"the sprite raised over the overlay", [](LayeredScene& s) { s.tree.root().raise_child(*s.sprite); }},
      {"fading", {}},
      {"fading", {}},
      {"fading over what was kept", {}, true},
      {"a widget beneath removed", [](LayeredScene& s) { s.probe->queue_free(); }},
      {"fading", {}},
  };
  const Vec2 frames[] = {{200, 150}, {340, 225}, {146, 110}};
  const double scales[] = {1, 1.5, 0.7317};
  const Vec2 offsets[] = {{}, {20, 0}, {0, 0.4}};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(testing::Message() << "scale " << scales[c]);
    LayeredScene kept(frames[c], scales[c], offsets[c], true), fresh(frames[c], scales[c], offsets[c], false);
    std::vector<Widget*> overlays;
    for (LayeredScene* s : {&kept, &fresh}) {
      Widget& overlay = s->tree.root().add<Widget>();
      overlay.set_full_rect();
      overlay.add<ColorRect>(Color{0.1, 0.1, 0.2, 0.6}).set_full_rect();
      overlay.add<Label>("覆盖").set_offsets(60, 60, 160, 100);
      overlay.set_opacity(0);
      overlays.push_back(&overlay);
      s->tree.update_layout();
      s->compositor.render(s->tree);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(steps[i].what);
      for (int k = 0; k < 2; ++k) {
        LayeredScene& s = k == 0 ? kept : fresh;
        if (steps[i].under) steps[i].under(s);
        overlays[k]->set_opacity(0.05 * double(i + 1));
        s.tree.step(0);
        s.tree.update_layout();
        s.compositor.render(s.tree);
      }
      ASSERT_TRUE(kept.same_frame(fresh));
      // Used where expected, and never over a change beneath it.
      if (steps[i].from_kept) {
        EXPECT_TRUE(kept.compositor.last_used_underlay());
      }
      if (steps[i].under) {
        EXPECT_FALSE(kept.compositor.last_used_underlay());
      }
    }
  }
}

// A panel sliding in from the edge changes the same area frame after frame, but what lies
// beneath is not kept for it: the copy would cost more than the slide's few frames save.
TEST(Compositor, APanelSlidingOverAStillScreenKeepsNothingBeneathIt) {
  LayeredScene kept({200, 150}, 1, {}, true), fresh({200, 150}, 1, {}, false);
  std::vector<Widget*> panels;
  for (LayeredScene* s : {&kept, &fresh}) {
    Widget& panel = s->tree.root().add<Widget>();
    panel.set_offsets(0, 0, 400, 150);
    panel.add<ColorRect>(Color{0.1, 0.1, 0.2, 0.6}).set_full_rect();
    panel.set_opacity(0.5);
    panels.push_back(&panel);
    s->tree.update_layout();
    s->compositor.render(s->tree);
  }
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 2; ++k) {
      LayeredScene& s = k == 0 ? kept : fresh;
      panels[k]->set_position({-8.0 * i, 0});
      s.tree.step(0);
      s.tree.update_layout();
      s.compositor.render(s.tree);
    }
    ASSERT_TRUE(kept.same_frame(fresh));
    EXPECT_FALSE(kept.compositor.last_kept_underlay());
  }
}

TEST(Compositor, WidgetsHiddenForAWhileFreeTheirPicturesAndGetThemBackWhenShown) {
  Scene s;
  Panel& panel = s.tree.root().add<Panel>();
  panel.set_style(BoxStyle::flat(Color::rgb(0.2, 0.6, 0.9), 12));
  panel.set_offsets(150, 100, 350, 280);
  Label& caption = panel.add<Label>("面板");
  caption.set_offsets(20, 20, 180, 60);
  s.frame();
  const std::vector<uint32_t> shown = [&] {
    std::vector<uint32_t> out;
    for (int y = 100; y < 280; ++y)
      for (int x = 150; x < 350; ++x) out.push_back(pixel(s.compositor, x, y));
    return out;
  }();
  ASSERT_NE(panel.paint_cache().surface, nullptr);
  // Blinking off and on: nothing painted again.
  panel.hide();
  s.frame();
  EXPECT_EQ(pixel(s.compositor, 250, 190), 0xffffffffu);
  panel.show();
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 0);
  // Hidden for longer while the rest of the screen goes on changing: the pictures go.
  panel.hide();
  s.frames_past_keeping_hidden();
  EXPECT_EQ(panel.paint_cache().surface, nullptr);
  EXPECT_EQ(caption.paint_cache().surface, nullptr) << "nor does anything inside it";
  panel.show();
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 2);
  std::vector<uint32_t> again;
  for (int y = 100; y < 280; ++y)
    for (int x = 150; x < 350; ++x) again.push_back(pixel(s.compositor, x, y));
  EXPECT_EQ(again, shown);
}

// The window resized: drawings kept from the old scale are shown scaled at once, painted again
// a share a frame, and the frame ends as a full repaint at the new scale draws it.
TEST(Compositor, ANewFrameScaleShowsTheOldDrawingsUntilTheyArePaintedAgain) {
  Scene s, full;
  for (Scene* c : {&s, &full}) {
    c->compositor.set_ahead_budget(0, 0);
    c->a.set_font_size(30);
    c->b.set_font_size(30);
    c->frame();
    c->compositor.set_frame(600, 450, 1.5, {});
  }
  full.compositor.invalidate_all();
  full.frame();
  EXPECT_EQ(full.compositor.last_paints(), 4);

  ASSERT_FALSE(s.frame().empty());
  EXPECT_EQ(s.compositor.last_paints(), 3) << "the solid rectangles, and one label a frame";
  EXPECT_TRUE(s.tree.paints_left());
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 1);
  EXPECT_FALSE(s.tree.paints_left());
  for (int y = 0; y < 450; y += 3)
    for (int x = 0; x < 600; x += 3)
      ASSERT_EQ(pixel(s.compositor, x, y), pixel(full.compositor, x, y)) << x << "," << y;
  s.frame();
  EXPECT_EQ(s.compositor.last_paints(), 0);
}

TEST(Compositor, RaisingAWidgetComposesItOverItsSiblings) {
  Scene s;
  ColorRect& cover = s.tree.root().add<ColorRect>(Color::rgb(0, 0, 1));
  cover.set_offsets(120, 220, 200, 280);
  s.frame();
  EXPECT_EQ(pixel(s.compositor, 130, 230), 0xff0000ffu);
  s.tree.root().raise_child(s.box);
  ASSERT_FALSE(s.frame().empty());
  EXPECT_EQ(pixel(s.compositor, 130, 230), 0xffff0000u);
  EXPECT_EQ(s.compositor.last_paints(), 0);
}

// A card a tap will show: drawn while hidden, in frames that have time, without showing a
// pixel of it, and kept however long it stays hidden; its children wait to be shown.
TEST(Compositor, HiddenWidgetKeptReadyIsPaintedAheadAndShownWithoutRepainting) {
  Scene s;
  s.compositor.set_ahead_budget(0, 0);
  Panel& card = s.add_card();
  Label& caption = card.add<Label>("卡片");
  caption.set_offsets(10, 10, 200, 40);
  card.hide();
  card.keep_picture_ready(true);
  EXPECT_TRUE(s.frame().empty());
  EXPECT_EQ(s.compositor.last_paints(), 1);
  EXPECT_EQ(caption.paint_cache().surface, nullptr);
  EXPECT_EQ(pixel(s.compositor, 370, 280), 0xffffffffu);
  s.frames_past_keeping_hidden();
  ASSERT_NE(card.paint_cache().surface, nullptr) << "kept while hidden";
  card.show();
  ASSERT_FALSE(s.frame().empty());
  EXPECT_EQ(s.compositor.last_paints(), 1) << "only the caption";
  EXPECT_EQ(pixel(s.compositor, 370, 280), 0xff0000ffu);
}

TEST(Offscreen, SampleLayoutSettlesAndThenRestsWithoutReports) {
  devlog::Capture log;
  App app(AppOptions{.window = false});
  std::unique_ptr<Widget> sample = LayoutLoader().load("scenes/dev/sample.json");
  ASSERT_NE(sample, nullptr);
  app.tree().root().add_child(std::move(sample)).set_full_rect();
  app.step(0);
  app.compositor().render(app.tree());
  EXPECT_GT(app.compositor().last_paints(), 20);
  EXPECT_TRUE(app.tree().is_at_rest());
  app.step(1.0 / 60);
  EXPECT_TRUE(app.compositor().render(app.tree()).empty());
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, devlog::Level::warning) << line.text;
}

TEST(Offscreen, AppRendersScaledCanvasWithBarsToPng) {
  // The design canvas kept whole in a 2100 x 600 window: scaled to 600 high, centred.
  App app(AppOptions{.window = false, .width = 2100, .height = 600});
  ColorRect& back = app.tree().root().add<ColorRect>(Color::rgb(0, 1, 0));
  back.set_full_rect();
  const auto path =
      (std::filesystem::temp_directory_path() / ("cupid-offscreen-" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(app.save_png(path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  const double bar = (2100 - 1624 * 600.0 / 750) / 2;
  EXPECT_EQ(pixel(app.compositor(), int(bar) - 2, 300), 0xff000000u);
  EXPECT_EQ(pixel(app.compositor(), int(bar) + 2, 300), 0xff00ff00u);
  EXPECT_EQ(pixel(app.compositor(), 1050, 599), 0xff00ff00u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace cupid
