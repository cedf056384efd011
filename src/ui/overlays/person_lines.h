#pragma once
// The attribute lines of a person as the handbook and the person detail print them.
#include <string>

#include "core/person.h"

namespace cupid {

class Game;
class Widget;

struct PersonLines {
  // From this possessiveness on a person is marked as jealous.
  static constexpr int JEALOUS_FROM = 60;

  std::string name;
  std::string gender;
  std::string age;
  std::string personality;
  std::string occupation;
  std::string possessiveness;
  std::string fatigue;

  // The lines of p; the fatigue note follows the game's hard limit for p.
  static PersonLines of(const Game& game, const Person& p);

  // Puts the lines into the labels NameLabel, GenderLabel, AgeLabel, PersonalityLabel,
  // OccupationLabel, PossessivenessLabel and FatigueLabel below `into`.
  void show_in(const Widget& into) const;
};

}  // namespace cupid
