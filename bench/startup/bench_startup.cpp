// bench_startup: how long the game takes from its launch to its first presented frame (the
// title), beside a floor program that opens the same window and presents one line of Chinese
// set by Pango. Both run as fresh processes, taking turns, under SDL's offscreen driver and
// under an X server (a private Xvfb with openbox, or the one named by --display). Prints the
// medians of the wall time (launch to the first present returning), of the process's CPU time
// at that moment (all its threads) and of the presenting thread's alone, and the game's ratios
// to the floor. On a loaded machine the wall time wavers most; the presenting thread's CPU
// time is the steadiest measure of the work on the way to the first frame.
//
//   bench_startup [--runs N] [--display :N | --no-x11] [--game PATH]
//
// --game times another build of the game (one with CUPID_STARTUP_PROBE), to compare two.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int PROBE_FD = 3;
constexpr int TIMEOUT_MS = 20000;
constexpr int DEFAULT_RUNS = 15;

long long monotonic_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The environment of a child: ours with `changes` applied (an empty value removes the name).
std::vector<std::string> child_environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> out;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (!changes.count(name)) out.push_back(entry);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) out.push_back(name + "=" + value);
  }
  return out;
}

std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

pid_t spawn(const std::string& program, std::vector<std::string> args, std::vector<std::string> env,
            posix_spawn_file_actions_t* actions) {
  args.insert(args.begin(), program);
  std::vector<char*> argv = c_strings(args);
  std::vector<char*> envp = c_strings(env);
  pid_t pid = -1;
  if (posix_spawnp(&pid, program.c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// Reads one line from `fd` within the timeout; nullopt when the writer ended or stalled first.
std::optional<std::string> read_line(int fd, int timeout_ms) {
  std::string line;
  const long long deadline = monotonic_ns() + timeout_ms * 1000000LL;
  while (line.find('\n') == std::string::npos) {
    const int left = int((deadline - monotonic_ns()) / 1000000);
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) return std::nullopt;
    char buffer[128];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    line.append(buffer, size_t(n));
  }
  return line.substr(0, line.find('\n'));
}

struct Sample {
  double wall_ms = 0;
  double cpu_ms = 0;
  double thread_ms = 0;
  int width = 0;
  int height = 0;
};

// One launch of `program`, timed from just before the spawn to its report.
std::optional<Sample> launch(const std::string& program, const std::vector<std::string>& env) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], PROBE_FD);
  const long long start = monotonic_ns();
  const pid_t pid = spawn(program, {}, env, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  std::optional<std::string> line = pid > 0 ? read_line(pipe_fds[0], TIMEOUT_MS) : std::nullopt;
  close(pipe_fds[0]);
  if (pid > 0) {
    if (!line) kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  long long presented = 0, cpu = 0, thread = 0;
  Sample s;
  if (!line ||
      std::sscanf(line->c_str(), "%lld %lld %lld %d %d", &presented, &cpu, &thread, &s.width, &s.height) != 5) {
    std::fprintf(stderr, "bench_startup: %s gave no report\n", program.c_str());
    return std::nullopt;
  }
  s.wall_ms = (presented - start) / 1e6;
  s.cpu_ms = cpu / 1e6;
  s.thread_ms = thread / 1e6;
  return s;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
  std::vector<double> wall, cpu, thread;
  int width = 0, height = 0;
  void add(const Sample& s) {
    wall.push_back(s.wall_ms);
    cpu.push_back(s.cpu_ms);
    thread.push_back(s.thread_ms);
    width = s.width;
    height = s.height;
  }
};

// The game and the floor in turns under one environment; false when either failed.
bool compare(const std::string& title, const std::string& game_program, const std::vector<std::string>& env,
             int runs) {
  // One launch each first: the game's first launch opens its first-run panel and marks it
  // seen, so the timed ones show the title as players see it every day; both fill the file cache.
  if (!launch(game_program, env) || !launch(STARTUP_FLOOR, env)) return false;
  Series game, floor;
  for (int i = 0; i < runs; ++i) {
    const std::optional<Sample> g = launch(game_program, env);
    const std::optional<Sample> f = launch(STARTUP_FLOOR, env);
    if (!g || !f) return false;
    game.add(*g);
    floor.add(*f);
  }
  std::printf("\nstart-up to the first presented frame, %s (%d launches each, medians)\n", title.c_str(), runs);
  std::printf("%-12s %10s %10s %12s %12s\n", "program", "wall", "cpu", "main thread", "frame");
  for (const auto& [name, series] : {std::pair<const char*, const Series&>{"floor", floor}, {"game", game}}) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "%dx%d", series.width, series.height);
    std::printf("%-12s %8.1fms %8.1fms %10.1fms %12s\n", name, median(series.wall), median(series.cpu),
                median(series.thread), frame);
  }
  std::printf("%-12s %10.2f %10.2f %12.2f\n", "game/floor", median(game.wall) / median(floor.wall),
              median(game.cpu) / median(floor.cpu), median(game.thread) / median(floor.thread));
  if (game.width != floor.width || game.height != floor.height) {
    std::printf("(the two frames differ in size: the floor no longer opens the game's window)\n");
  }
  std::fflush(stdout);
  return true;
}

// A private X server with a window manager (the game asks for full screen); stopped on scope exit.
class PrivateX {
 public:
  PrivateX() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], PROBE_FD);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env = child_environment({});
    server_ = spawn("Xvfb", {"-displayfd", std::to_string(PROBE_FD), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
                    env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::optional<std::string> number = server_ > 0 ? read_line(fds[0], TIMEOUT_MS) : std::nullopt;
    close(fds[0]);
    if (!number) return;
    display_ = ":" + *number;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    wm_ = spawn("openbox", {}, child_environment({{"DISPLAY", display_}}), &actions);
    posix_spawn_file_actions_destroy(&actions);
    // openbox has no ready signal; give it the moment it takes to manage the screen.
    if (wm_ > 0) usleep(500000);
  }
  ~PrivateX() {
    stop(wm_);
    stop(server_);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t server_ = -1;
  pid_t wm_ = -1;
  std::string display_;
};

}  // namespace

int main(int argc, char** argv) {
  int runs = DEFAULT_RUNS;
  std::string display;
  std::string game = STARTUP_GAME;
  bool x11 = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--display" && i + 1 < argc) {
      display = argv[++i];
    } else if (arg == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (arg == "--no-x11") {
      x11 = false;
    } else {
      std::fprintf(stderr, "usage: bench_startup [--runs N] [--display :N | --no-x11] [--game PATH]\n");
      return 2;
    }
  }
  // The player's data in a folder of our own: the same settings every launch, and none of
  // the real player's files touched.
  std::string data_template = (std::filesystem::temp_directory_path() / "bench_startup.XXXXXX").string();
  if (mkdtemp(data_template.data()) == nullptr) return 1;
  const std::string data_dir = data_template;

  bool ok = compare("offscreen", game,
                    child_environment({{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"},
                                       {"XDG_DATA_HOME", data_dir}, {"CUPID_STARTUP_PROBE", std::to_string(PROBE_FD)}}),
                    runs);
  if (x11) {
    std::optional<PrivateX> server;
    if (display.empty()) {
      server.emplace();
      display = server->display();
    }
    if (display.empty()) {
      std::printf("\n(no X server: Xvfb did not start; the X11 comparison is skipped)\n");
    } else {
      ok = compare("X11 on " + display, game,
                   child_environment({{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", display},
                                      {"XDG_DATA_HOME", data_dir},
                                      {"CUPID_STARTUP_PROBE", std::to_string(PROBE_FD)}}),
                   runs) &&
           ok;
    }
  }
  std::filesystem::remove_all(data_dir);
  return ok ? 0 : 1;
}
