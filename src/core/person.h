#pragma once
// A townsperson or the player.
#include <memory>
#include <string>

#include "core/gender.h"
#include "platform/value.h"

namespace cupid {

struct Person {
  std::string id;
  std::string char_name;
  std::string gender = "女";
  int age = 25;
  std::string personality = "亲切";
  std::string occupation = "市民";
  int possessiveness = 20;
  int fatigue = 0;
  bool is_player = false;
  Value flags = Value::object();  // flag name -> true
  Value look = Value::object();   // appearance; "face_path" names the portrait

  // A person from a character entry; missing keys keep the defaults above.
  static std::shared_ptr<Person> from_dict(const Value& d);

  // "你" for the player, otherwise the name: every on-screen mention uses it.
  std::string display_name() const { return is_player ? "你" : char_name; }
  bool is_male() const { return is_male_gender(gender); }
  // Whether two persons are of one gender by the game's rule (not by the raw texts).
  bool same_gender_as(const Person& other) const { return is_male() == other.is_male(); }
  bool has_flag(const std::string& flag) const { return bool_of(flags, flag); }
};

using PersonPtr = std::shared_ptr<Person>;

}  // namespace cupid
