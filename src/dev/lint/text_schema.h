#pragma once
// Every key of texts.json the game reads: a text or a list of texts, the placeholders the code
// fills in it and what it is for. The text checks and the key reference both read this table.
#include <string>
#include <string_view>
#include <vector>

#include "core/text_table.h"

namespace cupid::lint {

struct TextRule {
  const TextKey& key;
  bool list;
  std::vector<std::string> fills;  // the placeholders the code replaces
  std::string_view what;
};

const std::vector<TextRule>& text_rules();
// The balance numbers a handbook line or an ending's condition may name.
const std::vector<std::string>& balance_fills();

}  // namespace cupid::lint
