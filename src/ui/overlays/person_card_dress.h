#pragma once
// Dresses a person card of a layout: the card base picture of the person's gender (named
// `Base`), the flat box standing in while that picture is missing (`BaseFallback`), and the
// portrait (`Portrait`). The texts are the caller's: each card shows different lines.
#include "core/person.h"
#include "engine/widget.h"

namespace cupid {

void dress_person_card(Widget& card, const Person& person);

}  // namespace cupid
