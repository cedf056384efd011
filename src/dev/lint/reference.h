#pragma once
// The key reference for content designers (config/REFERENCE.md), written from the checker's own
// tables: every file, every key with its type, default, allowed values and meaning, the
// condition and effect types and the fixed word lists, each file with a small example.
#include <ostream>
#include <string_view>
#include <vector>

#include "dev/lint/key_schema.h"

namespace cupid::lint {

struct FileDoc {
  std::string_view name;
  const Schema* keys;  // nullptr for texts.json, whose keys are the text table's
  std::string_view what;
  std::string_view example;  // a small valid file, as JSON
};

// The eight content files, in the order the game loads them.
const std::vector<FileDoc>& file_docs();

// The whole reference as Markdown.
void write_reference(std::ostream& out);

}  // namespace cupid::lint
