/*
 * Turns the command line into one of two jobs and their result into an exit status. shot_main
 * answers a help request first, then takes the event path if --event is present, and otherwise
 * reads the arguments by position as a layout, an output file and an optional size. The event path
 * collects everything into EventOptions, where a non-empty error stops the run before the font is
 * set up or anything is drawn.
 */
#include "dev/shot/shot_main.h"

#include <charconv>
#include <optional>

#include "engine/default_font.h"
#include "engine/geometry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "dev/shot/layout_shot.h"

namespace cupid::shot {

namespace {

constexpr const char* USAGE =
    "usage: cupid-shot LAYOUT OUT.png [WIDTHxHEIGHT]\n"
    "       cupid-shot --event ID [--day N] [--card TYPE] [--size WxH] [--config PACK]... [--base DIR] OUT.png\n"
    "Draws a layout file, or the game screen on a day where event ID is live, its tag on the\n"
    "map and its detail panel open, into a PNG without a display.\n"
    "  --event ID     the event of events.json to show\n"
    "  --day N        the day shown (default: the first day of the event's window it can\n"
    "                 appear on, the first night for a night-only event)\n"
    "  --card TYPE    a card of TYPE (牵引, 纵情 or 恨意) laid in the event's card slot\n"
    "  --size WxH     the window in pixels (default 1624x750)\n"
    "  --config PACK  lay the content pack in the folder PACK over the content (repeatable)\n"
    "  --base DIR     the content files of DIR instead of the packaged config/\n"
    "Exit status: 0 drawn, 1 nothing drawn, 2 a usage error.\n";

// The character between the numbers is read into x and then checked, so 960x450 and 960X450 pass
// and 960*450 does not. Each side must be 1 to 16384. w and h may already be overwritten when this
// returns false, so callers must give up on false.
bool parse_size(const std::string& text, int& w, int& h) {
  char x = 0;
  return std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0 &&
         w <= 16384 && h <= 16384;
}

// from_chars stops at the first character that is not part of the number, so the end check is what
// rejects "3x"; an empty or overflowing text fails through ec. "-2" parses here and is refused
// later by EventPreview::build as outside the run.
std::optional<int> parse_day(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool is_option(const std::string& arg) { return arg.rfind("--", 0) == 0; }

int usage_error(std::ostream& err, const std::string& problem) {
  err << "cupid-shot: " << problem << "\n" << USAGE;
  return 2;
}

int shoot_event(const EventOptions& options, std::ostream& err) {
  std::string error;
  std::vector<std::string> notes;
  auto preview = EventPreview::build(options.request, error, notes);
  // Notes come before the result check because build() may have added some before it failed.
  for (const std::string& note : notes) err << "cupid-shot: " << note << "\n";
  if (!preview) {
    err << "cupid-shot: " << error << "\n";
    return 1;
  }
  if (!preview->save_png(options.out_png)) {
    err << "cupid-shot: cannot write " << options.out_png << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// Accepts both spellings, "--event ID" and "--event=ID"; the equals sign in the prefix keeps a
// longer option name from matching.
bool wants_event(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--event" || arg.rfind("--event=", 0) == 0) return true;
  }
  return false;
}

EventOptions parse_event_options(const std::vector<std::string>& args) {
  EventOptions o;
  EventRequest& r = o.request;
  r.config_dir = default_config_dir();
  r.width = int(DESIGN_SIZE.x);
  r.height = int(DESIGN_SIZE.y);
  // Stops at the first problem, so the message is about the earliest bad argument. An option given
  // twice keeps its last value, except --config, which adds a pack each time.
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const size_t eq = name.find('='); is_option(name) && eq != std::string::npos) {
      // The value must be copied out before resize() cuts it off the name. Only the first equals
      // sign splits, so "--base=a=b" gives the value "a=b".
      value = name.substr(eq + 1);
      name.resize(eq);
    } else if (is_option(name) && name != "--help" && i + 1 < args.size()) {
      // Moves i on so the value is not read again as an argument of its own. An option in last
      // place gets no value and is reported below.
      value = args[++i];
    }
    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (!is_option(name)) {
      if (!o.out_png.empty()) o.error = "one OUT.png only (got " + o.out_png + " and " + name + ")";
      o.out_png = name;
    } else if (!value || value->empty()) {
      o.error = name + " needs a value";
    } else if (name == "--event") {
      r.event_id = *value;
    } else if (name == "--day") {
      r.day = parse_day(*value);
      if (!r.day) o.error = "--day needs a day number (got " + *value + ")";
    } else if (name == "--card") {
      r.card_type = *value;
    } else if (name == "--size") {
      if (!parse_size(*value, r.width, r.height)) o.error = "--size needs WIDTHxHEIGHT, as 960x450 (got " + *value + ")";
    } else if (name == "--base") {
      r.config_dir = *value;
    } else if (name == "--config") {
      if (!is_directory(*value)) o.error = *value + " is not a directory";
      // Packs are laid over the content in this order, so the order on the command line matters.
      r.pack_dirs.push_back(*value);
    } else {
      o.error = "unknown option " + name;
    }
  }
  // These checks wait for the end of the loop because OUT.png and --base may stand anywhere. The
  // default content directory is checked here too.
  if (o.error.empty() && !o.help) {
    if (o.out_png.empty()) {
      o.error = "no OUT.png given";
    } else if (!is_directory(r.config_dir)) {
      o.error = r.config_dir + " is not a directory";
    }
  }
  return o;
}

int shot_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help wins over every other argument, even faulty ones, and goes to out with status 0, while
  // usage errors go to err with status 2.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << USAGE;
      return 0;
    }
  }
  if (wants_event(args)) {
    const EventOptions options = parse_event_options(args);
    if (!options.error.empty()) return usage_error(err, options.error);
    // Set up only once the options are known to be good, and before the preview is built, since
    // building it already lays out the screen.
    setup_default_font(package_root());
    return shoot_event(options, err);
  }
  if (args.size() < 2 || args.size() > 3) return usage_error(err, "a LAYOUT and an OUT.png, or --event ID");
  int width = int(DESIGN_SIZE.x), height = int(DESIGN_SIZE.y);
  if (args.size() == 3 && !parse_size(args[2], width, height)) {
    return usage_error(err, "the size is WIDTHxHEIGHT, as 960x450 (got " + args[2] + ")");
  }
  setup_default_font(package_root());
  return shoot_layout(args[0], args[1], width, height, err) ? 0 : 1;
}

}  // namespace cupid::shot
