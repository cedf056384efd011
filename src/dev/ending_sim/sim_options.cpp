/*
 * Turns the argument list into SimOptions and checks the directories it names. parse_options walks
 * the arguments once, pairs each with a possible value, and leaves numbers to the read_ helpers,
 * which return an error text or "" and store a number only when they accept the input. The first
 * error ends the walk, so the options may then be half filled and parsed.error has to be looked at
 * first. Parsing does not touch the disk; prepare_directories does, and may create the data
 * directory.
 */
#include "dev/ending_sim/sim_options.h"

#include <charconv>

#include "platform/files.h"

namespace cupid::sim {

namespace {

// A single dash does not make an option, so the -5 in --runs -5 is taken as a value and read_count
// can refuse it with its own message.
bool is_option(const std::string& arg) { return arg.rfind("--", 0) == 0; }

bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A count: a whole number as written, 0 for anything else; negative or huge ones are refused.
std::string read_count(const std::string& name, const std::string& text, int& out) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  // One sign is dropped, so +7 reads as 7, while +-7 still holds a dash, is no number and counts
  // as 0.
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  if (!all_digits(digits)) {
    out = 0;
    return "";
  }
  // Zeros with a minus are let through: -0 gives 0, while -3 is an error.
  if (negative && digits.find_first_not_of('0') != std::string_view::npos) {
    return name + " needs a number of runs, 0 or more (got " + text + ")";
  }
  long long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The digits were checked above, so end needs no test. A number too long for long long sets ec
  // and gets the same message as one above MAX_RUNS.
  if (ec != std::errc() || value > MAX_RUNS) {
    return name + " is at most " + std::to_string(MAX_RUNS) + " (got " + text + ")";
  }
  out = static_cast<int>(value);
  return "";
}

std::string read_seed(const std::string& text, std::optional<std::uint64_t>& out) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first wrong character, so 12x would read as 12 without the other
  // tests, and a value beyond 64 bits sets ec. out is written only afterwards, so a refused seed
  // leaves it as it was.
  if (!all_digits(text) || ec != std::errc() || end != text.data() + text.size()) {
    return "--seed needs a whole number from 0 to 18446744073709551615 (got " + text + ")";
  }
  out = value;
  return "";
}

std::string read_jobs(const std::string& text, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // 0 is accepted and stored as it stands; -1 fails in all_digits, as a minus is not a digit.
  if (!all_digits(text) || ec != std::errc() || value > MAX_JOBS) {
    return "--jobs needs a number of processes from 0 to " + std::to_string(MAX_JOBS) + " (got " + text + ")";
  }
  out = value;
  return "";
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  SimOptions& o = parsed.options;
  for (size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first =, so --csv=a=b gives the name --csv and the value a=b. With --runs= the
    // value is present but empty.
    if (const size_t eq = name.find('='); is_option(name) && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else if (i + 1 < args.size() && !is_option(args[i + 1])) {
      // Only a candidate: i does not move until take is called, so a flag leaves the next argument
      // to be judged by itself, and --events x ends with "unexpected argument x".
      value = args[i + 1];
    }
    // Only an option that takes a value swallows the next argument.
    auto take = [&]() -> std::optional<std::string> {
      // In the joined form name was cut at the =, so it equals args[i] only when the value is a
      // separate argument. That keeps --runs=5 from skipping what follows it.
      if (value && args[i] == name) ++i;
      return value;
    };
    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--events") {
      o.events = true;
    } else if (name == "--lines") {
      o.lines = true;
    } else if (name == "--random-unlocked") {
      o.random_unlocked = true;
    } else if (name == "--runs" || name == "--per") {
      // A lone --runs keeps the default, but --runs= passes empty text to read_count and gives 0.
      if (auto v = take()) parsed.error = read_count(name, *v, name == "--runs" ? o.runs : o.per);
    } else if (name == "--config" || name == "--base" || name == "--data") {
      auto v = take();
      if (!v || v->empty()) {
        parsed.error = name + " needs a directory";
      } else if (name == "--config") {
        // Packs add up in the order given, while a repeated --base or --data keeps the last
        // directory.
        o.pack_dirs.push_back(*v);
      } else {
        (name == "--base" ? o.base_dir : o.data_dir) = *v;
      }
    } else if (name == "--csv" || name == "--plot") {
      auto v = take();
      // An empty name is refused because an empty path in the options means that no such file was
      // asked for.
      if (!v || v->empty()) {
        parsed.error = name + " needs a file name";
      } else {
        (name == "--csv" ? o.csv_path : o.plot_path) = *v;
      }
    } else if (name == "--jobs") {
      auto v = take();
      parsed.error = v ? read_jobs(*v, o.jobs) : "--jobs needs a number of processes";
    } else if (name == "--seed") {
      auto v = take();
      parsed.error = v ? read_seed(*v, o.seed) : "--seed needs a whole number";
    } else if (is_option(name)) {
      parsed.error = "unknown option " + name;
    } else {
      parsed.error = "unexpected argument " + name;
    }
  }
  return parsed;
}

std::string prepare_directories(const SimOptions& o) {
  if (!o.base_dir.empty() && !is_directory(o.base_dir)) return "--base: no such directory: " + o.base_dir;
  for (const std::string& pack : o.pack_dirs) {
    if (!is_directory(pack)) return "--config: no such directory: " + pack;
  }
  // Comes last, so a wrong --base or --config is reported before any directory is created.
  if (!o.data_dir.empty() && !make_directories(o.data_dir)) {
    return "--data: cannot create the directory " + o.data_dir;
  }
  return "";
}

std::string usage_text() {
  // The default counts are built in from the constants, so the text follows when those change.
  return "Usage: cupid-sim [options]\n"
         "Plays whole runs without a screen under fixed policies and tallies the endings they\n"
         "reach: first a random batch, then one batch per target (true, demon, crash, cupid, fail).\n"
         "\n"
         "Options:\n"
         "  --runs N        runs under the random policy (default " + std::to_string(RUNS_RANDOM) + ")\n"
         "  --per N         runs per target (default " + std::to_string(RUNS_PER_TARGET) + ")\n"
         "                  For both: a missing value keeps the default, a value that is not a\n"
         "                  whole number counts as 0, a negative one is an error.\n"
         "  --config PACK   lay the content pack in the folder PACK over the content: each\n"
         "                  file it holds is merged over the packaged one (repeatable, in order)\n"
         "  --base DIR      play the content files of DIR instead of the packaged config/\n"
         "  --data DIR      keep the save and the ending collection in DIR instead of the\n"
         "                  player's data directory (the runs record their endings there, and\n"
         "                  reaching cupid_ending or demon_ending unlocks the hidden ending);\n"
         "                  DIR is created when missing. The runs play in a private temporary\n"
         "                  directory: the save and the settings there are never touched, and\n"
         "                  the collection only gains the batch's new unlocks at the end\n"
         "  --seed N        make the whole batch reproducible: every run's generator and the\n"
         "                  simulator's own coin flips derive from N and the run's position;\n"
         "                  without it every run differs\n"
         "  --csv FILE      also write one row per run (batch, run, seed, ending, day, love, hate,\n"
         "                  clues, exams passed, lover flag, events per day) to FILE, and one\n"
         "                  row per event per batch (spawned, played, expired per run on\n"
         "                  average) to FILE_events (FILE's name with _events before its\n"
         "                  extension)\n"
         "  --plot FILE     also draw the endings of each batch and the spread of love and hate,\n"
         "                  with the ending thresholds, into the PNG picture FILE\n"
         "  --jobs N        play the runs on N processes at once, each in a directory of its own\n"
         "                  (default and 0: one per core of the machine); the report, the table\n"
         "                  and the picture are the same for any N\n"
         "  --events        below each batch, every event it met: how often per run on average\n"
         "                  it spawned, was carried out and expired\n"
         "  --lines         below each batch, the lines (descriptions, outcomes, toasts, with\n"
         "                  townspeople's names as 某人) its median run showed most often\n"
         "  --random-unlocked  after the random batch, as many runs again with the hidden ending\n"
         "                  already unlocked: how often aimless play finds it once it can\n"
         "  --help, -h      show this text\n"
         "\n"
         "Batches played with the focus policy (the crash target) first print their courtship\n"
         "trace: a [专攻] line naming the batch, then on days 1 to 3 and every fifth day the\n"
         "person courted, the mutual affection, and the events arranged so far.\n"
         "\n"
         "Values may also be written as --name=value.\n";
}

}  // namespace cupid::sim
