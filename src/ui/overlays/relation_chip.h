#pragma once
// A relationship label on a chip of a layout: the label's word on the label's colour from the
// theme, in whichever ink reads best there. Every list and card that names a pair's label
// paints its chip here, so a label looks the same on every screen.
#include <string_view>

#include "engine/widget.h"

namespace cupid {

// `chip` is a panel of the layout and `text` the label inside it; either may be missing.
void paint_relation_chip(Widget* chip, Widget* text, std::string_view label);

}  // namespace cupid
