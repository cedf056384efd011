/*
 * Builds a Person from a character entry. Each default is the value the new object already holds,
 * so the defaults live only in the struct; is_player and flags are not read here.
 */
#include "core/person.h"

namespace cupid {

std::shared_ptr<Person> Person::from_dict(const Value& d) {
  auto p = std::make_shared<Person>();
  p->id = text_of(d, "id", p->id);
  p->char_name = text_of(d, "name", p->char_name);
  p->gender = text_of(d, "gender", p->gender);
  p->age = int_of(d, "age", p->age);
  p->personality = text_of(d, "personality", p->personality);
  p->occupation = text_of(d, "occupation", p->occupation);
  p->possessiveness = int_of(d, "possessiveness", p->possessiveness);
  p->fatigue = int_of(d, "fatigue", p->fatigue);
  p->look = dict_of(d, "look");  // a copy: later changes stay off the entry
  return p;
}

}  // namespace cupid
