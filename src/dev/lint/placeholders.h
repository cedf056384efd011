#pragma once
// The brace placeholders ("{s0}", "{name}") and "%s" fillings a text holds.
#include <string>
#include <string_view>
#include <vector>

namespace cupid::lint {

// Every "{...}" of the text (braces included) and every "%s", in order of appearance.
std::vector<std::string> placeholders_in(std::string_view text);

// The slot placeholder's number ("{s2}" gives 2), or -1 for any other placeholder.
int slot_number(std::string_view placeholder);

}  // namespace cupid::lint
