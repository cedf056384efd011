#pragma once
// The simulator's constants, its policies and the record of one finished run.
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace cupid::sim {

inline constexpr int RUNS_RANDOM = 10;     // default runs under the random policy
inline constexpr int RUNS_PER_TARGET = 2;  // default runs per target
inline constexpr std::array<const char*, 5> TARGETS = {"true", "demon", "crash", "cupid", "fail"};
inline constexpr const char* RANDOM_BATCH = "random";
// The random policy again, with the hidden ending already unlocked (--random-unlocked): how
// often aimless play finds it once it can.
inline constexpr const char* RANDOM_UNLOCKED_BATCH = "random_unlocked";
inline constexpr int EVENTS_PER_DAY = 2;   // the policies arrange at most this many events a day

// "random": no target, events by card urgency only; "strategy": events ranked by a score for
// the target, pairs by mutual affection; "focus": as strategy, but the player courts one citizen.
enum class Policy { random, strategy, focus };

// What a run did with one event definition.
struct EventCounts {
  int spawned = 0;
  int played = 0;   // carried out
  int expired = 0;  // its deadline passed without it (its failure text shows)
};
using EventTally = std::map<std::string, EventCounts>;  // by definition id
// Texts the player read (descriptions, outcomes, toasts) with townspeople's names made "某人",
// so that one line of the content is one entry, and how often each was shown.
using LineTally = std::map<std::string, int>;

// What a finished run is remembered by.
struct RunRecord {
  std::string batch;   // "random" or the target
  int index = 0;       // position within its batch, from 0
  std::uint64_t seed = 0;  // the seed the run's generator started from
  std::string ending;  // the ending id reached, "" when none
  int day = 0;         // the last day played
  int love = 0;
  int hate = 0;
  int clues = 0;
  int exams = 0;       // exams passed
  int exams_held = 0;  // exams judged, passed or not
  bool pl = false;       // the player_lover flag is set
  bool refused = false;  // the refused_harmful_deal flag is set
  int deals = 0;         // deal popups met
  int paff = 0;          // the player's best mutual affection with a citizen, both directions added
  double epd = 0.0;      // action points spent per day played
  std::string focus;     // the focus person's id, or ""
  int save_points = 0;   // moments the run asked the game to save (for the benchmark)
  EventTally events;
  LineTally lines;
};

}  // namespace cupid::sim
