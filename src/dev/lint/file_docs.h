#pragma once
// The eight content files as the key reference presents them: what each holds, the schema of
// its top level and a small example that the checker accepts.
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

// In the order the game loads them.
const std::vector<FileDoc>& file_docs();

}  // namespace cupid::lint
