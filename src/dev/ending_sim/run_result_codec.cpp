/*
 * Writes results as one text stream and reads it back field by field. No field names are stored,
 * so encode_results and decode_results must visit the same fields in the same order, and a change
 * to one needs the same change in the other. Reader moves through the text and remembers a failure
 * in ok_, which lets the decoder read several fields before it checks.
 */
#include "dev/ending_sim/run_result_codec.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace cupid::sim {

namespace {

constexpr std::string_view END = "end\n";

void put(std::string& out, std::uint64_t n) {
  out += std::to_string(n);
  out += ' ';
}
// The length goes first, so the text may hold spaces or line breaks without escaping: "a b"
// becomes "3 a b", with no separator after it.
void put(std::string& out, const std::string& s) {
  put(out, s.size());
  out += s;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}
  bool ok() const { return ok_; }
  bool at(std::string_view tail) const { return rest_ == tail; }

  // Needs a space after the digits, so a number cut off at the end of the text is refused rather
  // than read short. A failure leaves rest_ where it was.
  std::uint64_t number() {
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), n);
    if (ec != std::errc() || end == rest_.data() + rest_.size() || *end != ' ') {
      ok_ = false;
      return 0;
    }
    rest_.remove_prefix(end - rest_.data() + 1);
    return n;
  }
  int integer() { return static_cast<int>(static_cast<std::int64_t>(number())); }
  std::string text() {
    const std::uint64_t n = number();
    if (!ok_ || n > rest_.size()) {
      ok_ = false;
      return "";
    }
    std::string s(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return s;
  }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

// Widening through a signed type keeps negative values: -1 is written as 18446744073709551615, and
// integer() turns that back into -1.
std::uint64_t as_number(int n) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(n)); }

}  // namespace

std::string encode_results(const std::vector<RunResult>& results) {
  std::string out;
  put(out, results.size());
  for (const RunResult& r : results) {
    const RunRecord& c = r.record;
    put(out, c.batch);
    put(out, as_number(c.index));
    put(out, c.seed);
    put(out, c.ending);
    for (int n : {c.day, c.love, c.hate, c.clues, c.exams, c.exams_held, c.deals, c.paff, c.save_points}) put(out, as_number(n));
    put(out, c.pl ? 1 : 0);
    put(out, c.refused ? 1 : 0);
    put(out, std::bit_cast<std::uint64_t>(c.epd));
    put(out, c.focus);
    put(out, r.diagnostics);
    put(out, r.expiring_card ? 1 : 0);
    put(out, as_number(r.diagnosed));
    put(out, c.events.size());
    for (const auto& [id, n] : c.events) {
      put(out, id);
      for (int k : {n.spawned, n.played, n.expired}) put(out, as_number(k));
    }
    put(out, c.lines.size());
    for (const auto& [line, n] : c.lines) {
      put(out, line);
      put(out, as_number(n));
    }
  }
  out += END;
  return out;
}

std::optional<std::vector<RunResult>> decode_results(const std::string& text) {
  Reader in(text);
  const std::uint64_t count = in.number();
  // Checked before the vector is sized, so a damaged count cannot ask for more results than the
  // text has characters.
  if (!in.ok() || count > text.size()) return std::nullopt;
  std::vector<RunResult> results(count);
  for (RunResult& r : results) {
    RunRecord& c = r.record;
    c.batch = in.text();
    c.index = in.integer();
    c.seed = in.number();
    c.ending = in.text();
    for (int* n : {&c.day, &c.love, &c.hate, &c.clues, &c.exams, &c.exams_held, &c.deals, &c.paff, &c.save_points}) {
      *n = in.integer();
    }
    c.pl = in.number() != 0;
    c.refused = in.number() != 0;
    c.epd = std::bit_cast<double>(in.number());
    c.focus = in.text();
    r.diagnostics = in.text();
    r.expiring_card = in.number() != 0;
    r.diagnosed = in.integer();
    // Each entry takes at least a few bytes: a count beyond the text is a broken stream.
    const std::uint64_t events = in.number();
    if (!in.ok() || events > text.size()) return std::nullopt;
    for (std::uint64_t i = 0; i < events && in.ok(); ++i) {
      // A failed read may add an entry under an empty key here, but the next ok() check then
      // discards all results.
      EventCounts& n = c.events[in.text()];
      for (int* k : {&n.spawned, &n.played, &n.expired}) *k = in.integer();
    }
    const std::uint64_t lines = in.number();
    if (!in.ok() || lines > text.size()) return std::nullopt;
    for (std::uint64_t i = 0; i < lines && in.ok(); ++i) {
      const std::string line = in.text();
      c.lines[line] = in.integer();
    }
    if (!in.ok()) return std::nullopt;
  }
  // Only the end mark may remain, so both a cut text and one with extra bytes are refused.
  if (!in.at(END)) return std::nullopt;
  return results;
}

}  // namespace cupid::sim
