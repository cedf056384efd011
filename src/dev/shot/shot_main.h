#pragma once
// cupid-shot's command line: a layout file, or one event of the content on the game screen,
// drawn to a PNG without a display.
#include <ostream>
#include <string>
#include <vector>

#include "dev/shot/event_preview.h"

namespace cupid::shot {

// The options of an event preview, or the problem with them.
struct EventOptions {
  EventRequest request;
  std::string out_png;
  bool help = false;
  std::string error;
};
EventOptions parse_event_options(const std::vector<std::string>& args);

// Whether the arguments ask for an event preview (they hold --event).
bool wants_event(const std::vector<std::string>& args);

// Exit status: 0 drawn, 1 nothing drawn (an unknown event, an unwritable file), 2 a usage error.
int shot_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cupid::shot
