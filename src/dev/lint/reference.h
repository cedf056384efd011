#pragma once
// The key reference for content designers (config/REFERENCE.md), written from the checker's own
// tables: every file, every key with its type, default, allowed values and meaning, the
// condition and effect types and the fixed word lists, each file with a small example.
#include <ostream>

namespace cupid::lint {

// The whole reference as Markdown.
void write_reference(std::ostream& out);

}  // namespace cupid::lint
