// Portraits: the look record, loading pictures once, which picture a portrait shows, the
// cover crop, the drawn figure, and the round avatar of the event tags.
#include <gtest/gtest.h>

#include <cmath>

#include "core/look.h"
#include "engine/layout_loader.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/temp_package.h"
#include "engine/widget_registry.h"
#include "platform/dev_log.h"
#include "ui/avatar_bubble.h"
#include "ui/portrait_images.h"
#include "ui/portrait_rect.h"
#include "ui/test_pictures.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

using testing::TempPackage;

// Follows a portrait from its data to its shapes: a look is read from a JSON value, pictures are
// loaded through a shared cache, and the widget then shows the face picture, the person's picture
// or a drawn figure. The results are read from the shape list that drawing() returns, where shapes
// are found by part name, so no pixels are compared. Tests that need pictures create a temporary
// package first and write them into it before a portrait asks for them. The last tests cover the
// round avatar, which wraps a portrait.
Color hex(const char* code) { return *Color::from_hex(code); }

// Rectangles from scaled sizes differ from the exact figures in the last bits only.
void expect_near(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.w, want.w, 1e-9);
  EXPECT_NEAR(got.h, want.h, 1e-9);
}

// The look text must be valid JSON, since this form of parse throws on a syntax error instead of
// returning a discarded value.
PersonPtr person(std::string id, int age, const char* look_json) {
  auto p = std::make_shared<Person>();
  p->id = std::move(id);
  p->age = age;
  p->look = Value::parse(look_json);
  return p;
}

// A portrait of that size in a live tree, so layout sizes and start-up apply.
struct Stage {
  // Must stay declared before the portrait: members are initialised in declaration order, and the
  // portrait is added to this tree's root.
  SceneTree tree{{400, 400}};
  PortraitRect& portrait = tree.root().add<PortraitRect>();
  explicit Stage(double w = 100, double h = 100) {
    portrait.set_offsets(0, 0, w, h);
    // Gives the portrait its size now; the shapes are computed from that size, so drawing()
    // depends on it.
    tree.update_layout();
  }
};

// A package with portrait pictures in it; the shared resources point at it while it lives.
struct Package {
  TempPackage package;
  void picture(const std::string& path, int w = 300, int h = 300) const {
    testing::write_png(package.root() + "/" + path, w, h);
  }
};

// --- The look record ---

TEST(Look, MissingKeysTakeTheDefaults) {
  const Look none = Look::from_value(Value::object());
  EXPECT_EQ(none.face_path, "");
  EXPECT_EQ(none.hair_style, 0);
  EXPECT_EQ(none.hair_color, "#5A4632");
  EXPECT_EQ(none.cloth_color, "#F5A8B8");
  EXPECT_EQ(Look::from_value(Value()), none);  // not even a dictionary
  EXPECT_EQ(Look::from_value(Value::parse("[1, 2]")), none);

  const Look full = Look::from_value(Value::parse(
      R"({"face_path": "assets/portraits/NPC_f_2.png", "hair_style": "3", "hair_color": "#112233",
          "cloth_color": "#445566", "face": "ignored.png"})"));
  EXPECT_EQ(full.face_path, "assets/portraits/NPC_f_2.png");
  EXPECT_EQ(full.hair_style, 3);  // numeric texts count
  EXPECT_EQ(full.hair_color, "#112233");
  EXPECT_EQ(full.cloth_color, "#445566");
}

TEST(Look, HairTurnsGreyAtFifty) {
  // 49 and 50 are the two sides of the limit: at 49 the stored colour stays, from 50 on grey
  // replaces it. The style is kept in both cases.
  for (const auto& [age, grey] : {std::pair{49, false}, {50, true}, {73, true}}) {
    const Look look = Look::of_person(*person("p", age, R"({"hair_color": "#112233", "hair_style": 2})"));
    EXPECT_EQ(look.hair_color, grey ? "#B9B3AC" : "#112233") << age;
    EXPECT_EQ(look.hair_style, 2);
  }
}

// --- Loading pictures ---

TEST(PortraitImages, LoadsEachPathOnceAndLooksAMissingOneUpOnce) {
  Package pkg;
  pkg.picture("assets/portraits/NPC_f_1.png");
  Resources& res = Resources::shared();

  EXPECT_EQ(PortraitImages::load_tex(""), nullptr);
  // The resources are shared by the whole test program, so counts are compared with a starting
  // value and not with zero.
  const int before = res.decode_count();
  auto first = PortraitImages::load_tex("assets/portraits/NPC_f_1.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 300);
  // The same pointer comes back and the decode count rises by one in total, so the second call was
  // served from the cache.
  EXPECT_EQ(PortraitImages::load_tex("assets/portraits/NPC_f_1.png"), first);
  EXPECT_EQ(res.decode_count(), before + 1);

  // A missing path costs one look on disk, however often portraits ask for it (every person
  // without a picture of their own asks on every card).
  const int lookups = res.disk_lookups();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PortraitImages::load_tex("assets/portraits/NPC_f_9.png"), nullptr);
    EXPECT_EQ(PortraitImages::person_image("c9"), nullptr);
  }
  // Eight requests went out but for just two distinct paths, the face picture and the one derived
  // from the id "c9", so two lookups are added. A failed lookup is therefore remembered like a
  // successful one.
  EXPECT_EQ(res.disk_lookups(), lookups + 2);
  EXPECT_EQ(res.decode_count(), before + 1);

  // Paths cannot leave the package.
  EXPECT_EQ(PortraitImages::load_tex("../outside.png"), nullptr);
  EXPECT_EQ(PortraitImages::person_image_path("c7"), "assets/portraits/c7.png");
  EXPECT_EQ(PortraitImages::person_image(""), nullptr);
}

// --- Which picture a portrait shows ---

TEST(PortraitRect, FacePictureFirstThenPersonPictureThenFigure) {
  Package pkg;
  pkg.picture("assets/portraits/NPC_f_1.png");
  pkg.picture("assets/portraits/c7.png");
  struct Case {
    const char* what;
    const char* id;
    const char* look;
    const char* face_image;    // "" for none
    const char* person_image;  // "" for none
  };
  const Case cases[] = {
      {"face picture loads", "c7", R"({"face_path": "assets/portraits/NPC_f_1.png"})",
       "assets/portraits/NPC_f_1.png", ""},
      {"face picture missing", "c7", R"({"face_path": "assets/portraits/gone.png"})", "",
       "assets/portraits/c7.png"},
      {"no face path", "c7", R"({})", "", "assets/portraits/c7.png"},
      {"nothing to show", "c8", R"({"face_path": "assets/portraits/gone.png"})", "", ""},
  };
  for (const Case& c : cases) {
    Stage s;
    s.portrait.set_person(person(c.id, 30, c.look));
    // Loading a path again returns the cached object, so the comparisons below test for the very
    // same picture, not for an equal one. An empty path stands for a null pointer.
    const auto expect = [](const char* path) { return *path ? PortraitImages::load_tex(path) : nullptr; };
    EXPECT_EQ(s.portrait.face_image(), expect(c.face_image)) << c.what;
    EXPECT_EQ(s.portrait.person_image(), expect(c.person_image)) << c.what;
    // Figure and picture exclude each other. For "c8" the face path is missing and there is no
    // picture for the id, so one head and no picture are expected; the other three cases expect
    // the reverse.
    const bool drawn = !*c.face_image && !*c.person_image;
    EXPECT_EQ(s.portrait.shown_image() == nullptr, drawn) << c.what;
    EXPECT_EQ(s.portrait.drawing().count("head"), drawn ? 1 : 0) << c.what;
    EXPECT_EQ(s.portrait.drawing().count("picture"), drawn ? 0 : 1) << c.what;
  }
}

TEST(PortraitRect, LooksAndPathsNeverUseThePersonPicture) {
  Package pkg;
  pkg.picture("assets/portraits/c7.png");
  pkg.picture("assets/portraits/NPC_m_1.png");
  Stage s;
  s.portrait.set_person(person("c7", 30, "{}"));
  // Makes sure a person picture was really in use, or the null checks after set_look would prove
  // nothing.
  ASSERT_NE(s.portrait.person_image(), nullptr);

  s.portrait.set_look("女", Value::parse(R"({"hair_style": 3, "hair_color": "#2F2A33"})"));
  EXPECT_EQ(s.portrait.person_image(), nullptr);
  EXPECT_EQ(s.portrait.shown_image(), nullptr);
  EXPECT_EQ(s.portrait.gender(), "女");
  EXPECT_EQ(s.portrait.figure_style().hair_style, 3);

  // The person is set again so that set_face_path, too, has a person picture to drop.
  s.portrait.set_person(person("c7", 30, "{}"));
  s.portrait.set_face_path("assets/portraits/NPC_m_1.png");
  EXPECT_EQ(s.portrait.person_image(), nullptr);
  EXPECT_EQ(s.portrait.shown_image(), PortraitImages::load_tex("assets/portraits/NPC_m_1.png"));
  EXPECT_EQ(s.portrait.face_path(), "assets/portraits/NPC_m_1.png");

  // A path that cannot be loaded shows the figure.
  s.portrait.set_face_path("assets/portraits/gone.png");
  EXPECT_EQ(s.portrait.shown_image(), nullptr);
  EXPECT_EQ(s.portrait.drawing().count("head"), 1);
}

TEST(PortraitRect, NoPersonChangesNothing) {
  Stage s;
  s.portrait.set_person(person("a", 60, R"({"hair_style": 4, "cloth_color": "#102030"})"));
  const FigureStyle before = s.portrait.figure_style();
  // An unchanged paint version shows that a null person does not even ask for a repaint, besides
  // leaving the style alone.
  const unsigned version = s.portrait.paint_version();
  s.portrait.set_person(PersonPtr());
  EXPECT_EQ(s.portrait.figure_style(), before);
  EXPECT_EQ(s.portrait.paint_version(), version);
}

TEST(PortraitRect, LookColoursWithDefaultsAndTheAgeRule) {
  Stage s;
  const FigureStyle fresh = s.portrait.figure_style();
  EXPECT_EQ(fresh.hair_style, 0);
  EXPECT_EQ(fresh.hair, hex("#5A4632"));
  EXPECT_EQ(fresh.cloth, hex("#F5A8B8"));

  // Age 50 makes the hair grey although the look asks for red, while the cloth colour is taken as
  // given.
  s.portrait.set_person(person("a", 50, R"({"hair_color": "#FF0000", "cloth_color": "#A8C8F0"})"));
  EXPECT_EQ(s.portrait.figure_style().hair, hex("#B9B3AC"));
  EXPECT_EQ(s.portrait.figure_style().cloth, hex("#A8C8F0"));
  const ShapeList grey = s.portrait.drawing();
  // Hair and crown are separate parts that share the hair colour, so both have to follow the age
  // rule.
  for (const char* part : {"hair", "crown"}) {
    for (const Shape* shape : grey.parts(part)) EXPECT_EQ(shape->color, hex("#B9B3AC")) << part;
  }
  for (const Shape* shape : grey.parts("body")) EXPECT_EQ(shape->color, hex("#A8C8F0"));

  // A look has no age: its hair keeps its colour. A colour that is no colour code falls
  // back to the default.
  s.portrait.set_look("男", Value::parse(R"({"hair_color": "#FF0000", "cloth_color": "teal-ish"})"));
  EXPECT_EQ(s.portrait.figure_style().hair, hex("#FF0000"));
  EXPECT_EQ(s.portrait.figure_style().cloth, hex("#F5A8B8"));
}

// --- Covered pictures ---

TEST(PortraitRect, CoverScalesByTheLargerRatioAndCropsTowardsTheUpperMiddle) {
  // The scale is the larger of the two side ratios times the zoom, and the offset is the space
  // left over times the anchor. For 500 x 300 in 150 x 200 the ratios are 0.3 and 0.667, so the
  // scale is 0.667 x 1.2 = 0.8 and the size 400 x 240. That gives x = (150 - 400) x 0.5 = -125 and
  // y = (200 - 240) x 0.25 = -10.
  struct Case {
    Vec2 image, widget;
    double zoom;
    Vec2 anchor;
    Rect expected;
  };
  const Case cases[] = {
      // Scaled by (200 / 300) x 1.2 = 0.8 to 240 x 240.
      {{300, 300}, {100, 200}, 1.2, {0.5, 0.25}, {-70, -10, 240, 240}},
      {{300, 300}, {100, 200}, 1.0, {0.5, 0.25}, {-50, 0, 200, 200}},
      // Anchors are clamped into [0, 1].
      {{300, 300}, {100, 200}, 1.2, {2, -1}, {-140, 0, 240, 240}},
      {{300, 300}, {100, 200}, 1.2, {-1, 3}, {0, -40, 240, 240}},
      // A wide picture in a tall widget keeps the face near the top.
      {{500, 300}, {150, 200}, 1.2, {0.5, 0.25}, {-125, -10, 400, 240}},
      // The scale never drops below 0.01.
      {{100, 100}, {50, 50}, 0, {0, 0}, {0, 0, 1, 1}},
      // A picture without size draws nothing.
      {{0, 300}, {100, 200}, 1.2, {0.5, 0.25}, {}},
  };
  for (const Case& c : cases) {
    expect_near(PortraitRect::cover_rect(c.image, c.widget, c.zoom, c.anchor), c.expected);
  }
}

TEST(PortraitRect, DrawsThePictureCoveredWithItsZoomAndAnchor) {
  Package pkg;
  pkg.picture("assets/portraits/NPC_f_1.png", 300, 300);
  // The widget and picture sizes match the first row of the cover table, so the default zoom and
  // anchor must give the same rectangle.
  Stage s(100, 200);
  s.portrait.set_face_path("assets/portraits/NPC_f_1.png");
  const ShapeList drawing = s.portrait.drawing();
  ASSERT_EQ(drawing.size(), 1);  // the picture and nothing of the figure
  expect_near(drawing.first("picture")->rect, {-70, -10, 240, 240});

  s.portrait.set_zoom(1);
  s.portrait.set_crop_anchor({0, 1});
  // At zoom 1 the picture becomes 200 x 200. Its height fits exactly, so the vertical anchor has
  // nothing to shift, and the horizontal anchor 0 keeps the left edge at 0.
  expect_near(s.portrait.drawing().first("picture")->rect, {0, 0, 200, 200});
}

// --- The drawn figure ---

TEST(PortraitFigure, HeadOfASquareHundredAndTheFixedColours) {
  // At 100 x 100 one figure unit is one pixel, so the numbers below can be read as the figure's
  // own proportions.
  Stage s(100, 100);
  const ShapeList d = s.portrait.drawing();
  const Shape* head = d.first("head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->center, (Vec2{50, 48}));
  EXPECT_EQ(head->radius, 22);
  EXPECT_EQ(head->color, hex("#F2D3B3"));
  EXPECT_EQ(d.first("backdrop")->center, (Vec2{50, 44}));
  EXPECT_EQ(d.first("backdrop")->radius, 38);
  EXPECT_EQ(d.first("backdrop")->color, hex("#FFF1E2"));
  EXPECT_EQ(d.first("neck")->color, hex("#F2D3B3").darkened(0.06));
  EXPECT_EQ(d.first("neck")->rect, (Rect{44, 62, 12, 16}));
  EXPECT_EQ(d.first("body")->points,
            (std::vector<Vec2>{{16, 100}, {20, 78}, {80, 78}, {84, 100}}));
  ASSERT_EQ(d.count("eye"), 2);
  // Eyes are placed by the head's radius: 0.38 x 22 = 8.36 to the left of the centre, at x =
  // 41.64.
  EXPECT_NEAR(d.parts("eye")[0]->center.x, 50 - 0.38 * 22, 1e-9);
  EXPECT_EQ(d.first("eye")->color, hex("#4A3B30"));
  EXPECT_EQ(d.first("cheek")->color, Color::rgb(1, 0.62, 0.66, 0.4));
  const Shape* mouth = d.first("mouth");
  EXPECT_EQ(mouth->kind, Shape::Kind::arc);
  EXPECT_EQ(mouth->center, (Vec2{50, 48 + 11}));
  // The arc runs from 27 to 153 degrees. With y growing downwards it passes through 90 degrees at
  // its lowest point, which bends the mouth up at both ends.
  EXPECT_NEAR(mouth->from, 0.15 * M_PI, 1e-12);
  EXPECT_NEAR(mouth->to, 0.85 * M_PI, 1e-12);  // the lower half: a smile
  EXPECT_EQ(mouth->color, hex("#B06A5E"));
  const Shape* crown = d.first("crown");
  EXPECT_NEAR(crown->center.y, 48 - 0.55 * 22, 1e-9);
}

TEST(PortraitFigure, PaintsInOrderBackToFront) {
  Stage s(120, 160);
  const ShapeList d = s.portrait.drawing();
  std::vector<std::string_view> order;
  for (const Shape& shape : d.shapes()) {
    // Neighbouring shapes of one part are folded into one entry, so the test fixes the layering
    // and not the number of shapes. Body is listed twice because the shoulders are painted between
    // two body shapes.
    if (order.empty() || order.back() != shape.part) order.push_back(shape.part);
  }
  const std::vector<std::string_view> expected = {"backdrop", "body", "shoulder", "body", "neck", "head", "hair",
                                                  "crown", "face", "eye", "eye_light", "cheek", "mouth"};
  EXPECT_EQ(order, expected);
}

TEST(PortraitFigure, EachStyleHasItsHairAndOtherValuesOnlyTheCrown) {
  // Shapes of each style's hair: discs and rectangles.
  const int hair_shapes[] = {2, 4, 2, 4, 3, 7};
  for (int style = 0; style < Look::HAIR_STYLE_COUNT; ++style) {
    const ShapeList d = draw_figure({100, 100}, FigureStyle{.hair_style = style});
    EXPECT_EQ(d.count("hair"), hair_shapes[style]) << style;
    EXPECT_EQ(d.count("crown"), 1);
  }
  // Values below and above the known styles are neither clamped nor wrapped: the hair is left out,
  // while the crown and head are still drawn.
  for (int style : {7, -1, 6}) {
    const ShapeList d = draw_figure({100, 100}, FigureStyle{.hair_style = style});
    EXPECT_EQ(d.count("hair"), 0) << style;
    EXPECT_EQ(d.count("crown"), 1) << style;
    EXPECT_EQ(d.count("head"), 1) << style;
  }
  // The bun of style 4 sits above the head; the side tail of style 3 beside it.
  const ShapeList bun = draw_figure({100, 100}, FigureStyle{.hair_style = 4});
  // The third hair shape is the bun, at y = 48 - 27.5 = 20.5, which is above the top of the head
  // at 48 - 22 = 26.
  EXPECT_NEAR(bun.parts("hair")[2]->center.y, 48 - 1.25 * 22, 1e-9);
  const ShapeList tail = draw_figure({100, 100}, FigureStyle{.hair_style = 3});
  // The tail's centre is at x = 50 + 23.1 = 73.1, just outside the head's right edge at 72.
  EXPECT_NEAR(tail.parts("hair")[2]->center.x, 50 + 1.05 * 22, 1e-9);
}

TEST(PortraitFigure, TooSmallDrawsNothing) {
  // One side of 1 is enough to draw nothing, however long the other is. The 2 x 2 figure below is
  // drawn, so the limit lies between the two.
  for (Vec2 size : {Vec2{100, 1}, Vec2{1, 100}, Vec2{0, 0}}) {
    EXPECT_TRUE(draw_figure(size, {}).empty());
    // The widget must give the same answer as the plain function, so both are asked.
    Stage s(size.x, size.y);
    EXPECT_TRUE(s.portrait.drawing().empty());
  }
  EXPECT_FALSE(draw_figure({2, 2}, {}).empty());
}

TEST(PortraitFigure, ScalesWithTheSmallerSide) {
  // A wide widget: u comes from the height, the figure stands in the middle.
  const ShapeList d = draw_figure({300, 100}, {});
  // The height of 100 is the smaller side, so the radius and y stay as in the square case, and x
  // moves to half of 300.
  EXPECT_EQ(d.first("head")->center, (Vec2{150, 48}));
  EXPECT_EQ(d.first("head")->radius, 22);
  EXPECT_EQ(d.first("backdrop")->center, (Vec2{150, 44}));
}

// --- Widget behaviour ---

TEST(PortraitRect, IgnoresThePointerAndClips) {
  PortraitRect p;
  EXPECT_EQ(p.mouse_filter(), MouseFilter::ignore);
  EXPECT_TRUE(p.clip_contents());
  EXPECT_EQ(p.zoom(), 1.2);
  EXPECT_EQ(p.crop_anchor(), (Vec2{0.5, 0.25}));
}

TEST(PortraitRect, ChangesRepaint) {
  Stage s;
  unsigned v = s.portrait.paint_version();
  s.portrait.set_person(person("a", 20, "{}"));
  EXPECT_GT(s.portrait.paint_version(), v);
  v = s.portrait.paint_version();
  s.portrait.set_look("男", Value::object());
  EXPECT_GT(s.portrait.paint_version(), v);
  v = s.portrait.paint_version();
  // Even an empty path, which brings no picture, has to count as a change and repaint.
  s.portrait.set_face_path("");
  EXPECT_GT(s.portrait.paint_version(), v);
}

TEST(PortraitRect, LayoutFacePathLoadsAtStartUpAndHidesTheEditorPreview) {
  Package pkg;
  pkg.picture("assets/portraits/NPC_m_2.png", 200, 400);
  register_ui_widgets();
  auto root = LayoutLoader().load_text(R"({
    "type": "PortraitRect", "name": "Face", "face_path": "assets/portraits/NPC_m_2.png",
    "zoom": 1.5, "crop_anchor": [0.3, 0.1], "rect": [0, 0, 80, 120],
    "children": [{"type": "ColorRect", "name": "EditorPreview", "anchors": "full", "color": "#FF0000"}]
  })", "test");
  // A plain pointer kept for later: root is moved into the tree below, which changes the owner but
  // not the widget's address.
  auto* face = dynamic_cast<PortraitRect*>(root.get());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->shown_image(), nullptr);  // not before it is ready
  EXPECT_EQ(face->zoom(), 1.5);
  EXPECT_EQ(face->crop_anchor(), (Vec2{0.3, 0.1}));

  SceneTree tree({200, 200});
  Widget& shown = tree.root().add_child(std::move(root));
  // A step of zero time is enough to start the widget up. This loads the path from the layout and
  // hides the preview child.
  tree.step(0);
  EXPECT_EQ(face->shown_image(), PortraitImages::load_tex("assets/portraits/NPC_m_2.png"));
  EXPECT_FALSE(shown.find_node("EditorPreview")->visible());
}

TEST(PortraitRect, AnImageSetInCodeWinsOverTheLayoutPath) {
  Package pkg;
  pkg.picture("assets/portraits/a.png");
  pkg.picture("assets/portraits/b.png");
  register_ui_widgets();
  auto root = LayoutLoader().load_text(R"({"type": "PortraitRect", "face_path": "assets/portraits/a.png"})", "test");
  auto* face = dynamic_cast<PortraitRect*>(root.get());
  ASSERT_NE(face, nullptr);
  // Called between loading the layout and joining the tree. Start-up comes afterwards and must not
  // put a.png back, although that file exists and could be loaded.
  face->set_face_path("assets/portraits/b.png");
  SceneTree tree({200, 200});
  tree.root().add_child(std::move(root));
  tree.step(0);
  EXPECT_EQ(face->shown_image(), PortraitImages::load_tex("assets/portraits/b.png"));
}

// --- Avatar bubbles ---

TEST(AvatarBubble, BuiltFromItsLayoutWithAPortraitThatGetsThePerson) {
  auto bubble = AvatarBubble::create();
  ASSERT_NE(bubble, nullptr);
  PortraitRect* portrait = bubble->portrait();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->name(), "Portrait");
  EXPECT_EQ(bubble->mouse_filter(), MouseFilter::ignore);

  bubble->set_person(person("a", 55, R"({"hair_style": 5, "cloth_color": "#9FA8D0"})"));
  EXPECT_EQ(portrait->figure_style().hair_style, 5);
  // The person is 55, so the grey hair shows that the bubble passes the whole person on and the
  // age rule still applies.
  EXPECT_EQ(portrait->figure_style().hair, hex("#B9B3AC"));
  bubble->set_person(PersonPtr());  // nothing happens
  EXPECT_EQ(portrait->figure_style().hair_style, 5);
}

TEST(AvatarBubble, WhiteDiscOfTheSmallerSideBehindARoundPortrait) {
  SceneTree tree({200, 200});
  Widget& added = tree.root().add_child(AvatarBubble::create());
  auto& bubble = static_cast<AvatarBubble&>(added);
  // The offsets are left, top, right and bottom edges, so the bubble is 40 x 30. Its centre in its
  // own coordinates is (20, 15), and the radius is half the smaller side, 15.
  bubble.set_offsets(10, 10, 50, 40);
  tree.update_layout();
  EXPECT_EQ(bubble.disc_center(), (Vec2{20, 15}));
  EXPECT_EQ(bubble.disc_radius(), 15);
  PortraitRect* portrait = bubble.portrait();
  ASSERT_NE(portrait, nullptr);
  EXPECT_TRUE(portrait->circle());
  const ShapeList d = portrait->drawing();
  ASSERT_FALSE(d.empty());
  // The clip has to be the first shape, because it cuts what is painted after it.
  EXPECT_EQ(d.shapes()[0].kind, Shape::Kind::clip_circle);
  EXPECT_EQ(d.shapes()[0].radius, std::min(portrait->size().x, portrait->size().y) / 2);
}

TEST(AvatarBubble, PressesReachTheTagBeneath) {
  SceneTree tree({200, 200});
  Widget& tag = tree.root().add<Widget>();
  tag.set_offsets(0, 0, 200, 100);
  Widget& bubble = tag.add_child(AvatarBubble::create());
  bubble.set_offsets(10, 10, 40, 40);
  tree.update_layout();
  // The point lies inside both the bubble, which spans 10 to 40, and the tag. The bubble ignores
  // the pointer, so the hit goes to its parent.
  EXPECT_EQ(tree.hit_test({25, 25}), &tag);
}

TEST(AvatarBubble, ABareBubbleStandsInWithoutItsLayout) {
  TempPackage empty;  // no scenes at all
  // Collects the log while the bubble is built, so the test can check that the missing layout is
  // reported and not passed over in silence.
  devlog::Capture log;
  auto bubble = AvatarBubble::create();
  ASSERT_NE(bubble, nullptr);
  ASSERT_NE(bubble->portrait(), nullptr);
  EXPECT_TRUE(log.contains("avatar_bubble"));
}

TEST(UiWidgets, LayoutsCanNameThePortraitWidgets) {
  register_ui_widgets();
  for (const char* name : {"PortraitRect", "AvatarBubble", "TownBackground"}) {
    EXPECT_TRUE(WidgetRegistry::shared().has(name)) << name;
    // The registered name and the class's own name must agree, which catches a name bound to the
    // wrong widget.
    EXPECT_EQ(WidgetRegistry::shared().create(name)->class_name(), name);
  }
}

}  // namespace
}  // namespace cupid
