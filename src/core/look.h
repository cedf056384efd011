#pragma once
// The `look` record every person holds (Person::look, saved with the person): the keys the
// portraits read, their defaults and what each means. The setup screen's `player_looks`
// entries have the same form. Colours stay HTML colour texts here; the ui layer parses them.
#include <string>
#include <string_view>

#include "core/look_traits.h"
#include "core/person.h"
#include "platform/value.h"

namespace cupid {

struct Look {
  // The packaged portrait image ("assets/portraits/NPC_f_3.png"); empty draws the figure.
  static constexpr const char* FACE_PATH = "face_path";
  // Hairstyle of the drawn figure, 0 to HAIR_STYLE_COUNT - 1; any other value draws no
  // style-specific hair (only the crown).
  static constexpr const char* HAIR_STYLE = "hair_style";
  // Hair and clothes colours of the drawn figure, HTML colour codes ("#5A4632").
  static constexpr const char* HAIR_COLOR = "hair_color";
  static constexpr const char* CLOTH_COLOR = "cloth_color";
  // Optional: the eye style and accessory of the drawn figure (look_traits lists the names).
  // A person's look without them gets those its personality and occupation suggest.
  static constexpr const char* EYE_STYLE = "eye_style";
  static constexpr const char* ACCESSORY = "accessory";

  static constexpr int HAIR_STYLE_COUNT = 6;
  static constexpr int DEFAULT_HAIR_STYLE = 0;
  static constexpr const char* DEFAULT_HAIR_COLOR = "#5A4632";
  static constexpr const char* DEFAULT_CLOTH_COLOR = "#F5A8B8";
  // A person this old or older is drawn with grey hair, whatever the look says.
  static constexpr int GREY_HAIR_AGE = 50;
  static constexpr const char* GREY_HAIR_COLOR = "#B9B3AC";

  std::string face_path;
  int hair_style = DEFAULT_HAIR_STYLE;
  std::string hair_color = DEFAULT_HAIR_COLOR;
  std::string cloth_color = DEFAULT_CLOTH_COLOR;
  std::string eye_style;  // empty: the plain eyes
  std::string accessory;  // empty: none
  int age_marks = 0;      // look_traits::age_marks

  // A look record read with the defaults above for missing keys (and for a record that is
  // not a dictionary at all).
  static Look from_value(const Value& look) {
    Look out;
    out.face_path = text_of(look, FACE_PATH);
    out.hair_style = int_of(look, HAIR_STYLE, DEFAULT_HAIR_STYLE);
    out.hair_color = text_of(look, HAIR_COLOR, DEFAULT_HAIR_COLOR);
    out.cloth_color = text_of(look, CLOTH_COLOR, DEFAULT_CLOTH_COLOR);
    // A name the figure does not know is no name at all.
    out.eye_style = text_of(look, EYE_STYLE);
    if (!look_traits::known(out.eye_style, look_traits::EYE_STYLES)) out.eye_style.clear();
    out.accessory = text_of(look, ACCESSORY);
    if (!look_traits::known(out.accessory, look_traits::ACCESSORIES)) out.accessory.clear();
    return out;
  }

  // A person's look as the portrait draws it: the age rule greys the hair and lines the face,
  // and eyes and accessory the look does not name come from the personality and occupation.
  static Look of_person(const Person& person) {
    Look out = from_value(person.look);
    if (person.age >= GREY_HAIR_AGE) out.hair_color = GREY_HAIR_COLOR;
    // Keys the look gives win, even a name the figure does not know (which draws nothing).
    if (!person.look.contains(EYE_STYLE)) out.eye_style = look_traits::eyes_of_personality(person.personality);
    if (!person.look.contains(ACCESSORY)) out.accessory = look_traits::accessory_of_occupation(person.occupation);
    out.age_marks = look_traits::age_marks(person.age);
    return out;
  }

  bool operator==(const Look&) const = default;
};

}  // namespace cupid
