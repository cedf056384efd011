// The drawn faces of the town: the first townspeople of a seeded packaged run all look
// different (in shape, not only in colour), a loaded save draws the same faces, and looks
// that name eyes or an accessory the figure does not know draw the plain ones. Every packaged
// townsperson and player look is also written to faces_shots/ for eyes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/look.h"
#include "engine/app.h"
#include "engine/box_container.h"
#include "engine/color_rect.h"
#include "engine/grid_container.h"
#include "platform/paths.h"
#include "support/temp_dir.h"
#include "ui/portrait_rect.h"

namespace cupid {
namespace {

struct SeededTown {
  GameConfig config{default_config_dir()};
  testing::TempDir data;
  Game game{config, data.path()};
  Rng shuffles{3};

  SeededTown() {
    game.seed_source = [] { return 3; };
    game.shuffle_rng = &shuffles;
    game.new_game("女", 0);
    // The town as it fills up over the first join days.
    for (int tries = 0; tries < 20 && game.persons.size() < 9; ++tries) {
      game._build_join_offer();
      if (game.current_join_offer().empty()) break;
      game.accept_join(0);
    }
  }
};

FigureStyle figure_of(const Person& person) {
  PortraitRect portrait;
  portrait.set_person(&person);
  return portrait.figure_style();
}

TEST(TownspeopleFaces, TheFirstTownspeopleAllLookDifferentInShape) {
  SeededTown town;
  const auto citizens = town.game.citizens();
  ASSERT_GE(citizens.size(), 5u);
  for (size_t i = 0; i < citizens.size(); ++i) {
    for (size_t j = i + 1; j < citizens.size(); ++j) {
      const FigureStyle a = figure_of(*citizens[i]), b = figure_of(*citizens[j]);
      SCOPED_TRACE(citizens[i]->occupation + " / " + citizens[j]->occupation);
      EXPECT_FALSE(a == b);
      EXPECT_TRUE(a.hair_style != b.hair_style || a.eyes != b.eyes || a.accessory != b.accessory);
      EXPECT_NE(draw_figure({100, 100}, a), draw_figure({100, 100}, b));
    }
  }
}

TEST(TownspeopleFaces, ALoadedSaveDrawsTheSameFaces) {
  SeededTown town;
  std::vector<FigureStyle> before;
  for (const PersonPtr& p : town.game.citizens()) before.push_back(figure_of(*p));
  ASSERT_TRUE(town.game.save_game());
  Game again{town.config, town.data.path()};
  ASSERT_TRUE(again.load_game());
  std::vector<FigureStyle> after;
  for (const PersonPtr& p : again.citizens()) after.push_back(figure_of(*p));
  EXPECT_EQ(after, before);
}

TEST(TownspeopleFaces, LookKeysWinAndUnknownNamesDrawThePlainFigure) {
  Person p;
  p.personality = "善妒";
  p.occupation = "画家";
  p.age = 58;
  struct Case {
    const char* look;
    const char* eyes;
    const char* accessory;
  } cases[] = {
      {R"({})", "sharp", "beret"},                                         // from personality and job
      {R"({"eye_style": "smile", "accessory": "bow"})", "smile", "bow"},  // the look's own
      {R"({"eye_style": "laser", "accessory": 7})", "", ""},              // unknown: plain
      {R"("not a look")", "sharp", "beret"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    p.look = Value::parse(c.look);
    const Look look = Look::of_person(p);
    EXPECT_EQ(look.eye_style, c.eyes);
    EXPECT_EQ(look.accessory, c.accessory);
    EXPECT_EQ(look.age_marks, 2);
    EXPECT_EQ(look.hair_color, Look::GREY_HAIR_COLOR);
  }
  // The plain figure for names it does not know: just the dots of the eyes.
  const ShapeList plain = draw_figure({100, 100}, FigureStyle{.eyes = "laser", .accessory = "cape"});
  EXPECT_EQ(plain, draw_figure({100, 100}, FigureStyle{}));
  EXPECT_EQ(plain.count("accessory"), 0);
}

TEST(TownspeopleFaces, ShotOfEveryPackagedFace) {
  const std::filesystem::path shots = std::filesystem::current_path() / "faces_shots";
  std::filesystem::create_directories(shots);
  GameConfig config{default_config_dir()};
  const Value& characters = config.characters;
  App app(AppOptions{.window = false, .width = 1624, .height = 750});
  auto& back = app.tree().root().add<ColorRect>(Color::rgb(1, 0.96, 0.93));
  back.set_full_rect();
  auto& grid = app.tree().root().add<GridContainer>();
  grid.set_columns(9);
  grid.set_offsets(10, 10, 1614, 740);
  int shown = 0;
  auto add = [&](const std::shared_ptr<Person>& person) {
    auto portrait = std::make_unique<PortraitRect>();
    portrait->set_custom_minimum_size({170, 170});
    portrait->set_person(person.get());
    grid.add_child(std::move(portrait));
    ++shown;
  };
  for (const char* list : {"initial", "pool"}) {
    for (const Value& entry : characters.value(list, Value::array())) {
      auto person = std::make_shared<Person>();
      person->gender = text_of(entry, "gender");
      person->age = int_of(entry, "age", 25);
      person->personality = text_of(entry, "personality");
      person->occupation = text_of(entry, "occupation");
      person->look = entry.value("look", Value::object());
      add(person);
    }
  }
  const Value player_looks = characters.value("player_looks", Value::object());
  for (const auto& [gender, looks] : player_looks.items()) {
    for (const Value& look : looks) {
      auto person = std::make_shared<Person>();
      person->gender = gender;
      person->look = look;
      add(person);
    }
  }
  for (int i = 0; i < 10; ++i) app.step(0.016);
  EXPECT_GT(shown, 10);
  app.save_png((shots / "townspeople.png").string());
}

}  // namespace
}  // namespace cupid
