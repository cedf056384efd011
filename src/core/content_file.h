#pragma once
// Reading one content file from disk: the parsed dictionary, or what kept it from being one.
#include <string>

#include "platform/value.h"

namespace cupid {

struct ContentFile {
  enum class State { missing, unreadable, malformed, outside, ok };
  State state = State::missing;
  Value value;            // the parsed dictionary when ok
  ValueParseError error;  // where and why, when malformed
};

// The file at path as a dictionary. Not JSON, or JSON that is not a dictionary, is malformed.
ContentFile read_content_file(const std::string& path);

// The file `name` of the folder dir, which may not lead out of it (through a link): such a
// file is `outside` and never read.
ContentFile read_content_file_in(const std::string& dir, const std::string& name);

// "line 3, column 7: unexpected '}' (a trailing comma?)", "cannot be read", ...
std::string describe(const ContentFile& file);

}  // namespace cupid
