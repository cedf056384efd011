/*
 * Keeps how persons feel about each other and derives the pair labels from it. Affection is stored
 * per direction, while pins, confirmations, flags and pending changes belong to the unordered
 * pair. A label is worked out on demand, so change_aff and set_label read it before and after
 * their write and queue the pair when it differs. The flush later turns the queue into report rows
 * and log lines. A devoted person with a confirmed lover limits affection with third persons.
 */
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/safe_int.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

constexpr const char* LOVERS = "恋人";
constexpr const char* DEVOTED = "专情";
// A pair's label row is titled by the way it moved: up, down, or into enmity.
constexpr const char* BREAKTHROUGH_TITLE = "关系突破";
constexpr const char* CHANGE_TITLE = "关系变化";
constexpr const char* BREAKUP_TITLE = "关系破裂";
// Must stay equal to the literal _compute_label returns, since _flush_rel_rows compares the two.
constexpr const char* ENEMIES = "仇人";

}  // namespace

// A direction never stored reads as 0, and the lookup adds no entry. Under the default enemy
// threshold of 10 such a pair counts as 仇人 unless a pin says otherwise.
int Game::get_aff(const std::string& from, const std::string& to) const {
  auto it = _aff.find(_akey(from, to));
  return it == _aff.end() ? 0 : it->second;
}

double Game::_mean_aff(const std::string& a, const std::string& b) const {
  return (get_aff(a, b) + get_aff(b, a)) / 2.0;
}

void Game::change_aff(const std::string& from, const std::string& to, int delta) {
  const int old = get_aff(from, to);
  const std::string old_label = pair_label(from, to);
  // Widened so that a huge delta cannot overflow before the clamp. From 60, a delta of 30 gives
  // 90, then 70 when the default devoted cap applies.
  long long next = std::clamp<long long>(static_cast<long long>(old) + delta, 0, 100);
  next = std::min<long long>(next, _devoted_cap_for(from, to));
  _aff[_akey(from, to)] = static_cast<int>(next);
  if (pair_label(from, to) != old_label) _note_rel_change(from, to, old_label);
}

int Game::_devoted_cap_for(const std::string& a, const std::string& b) const {
  int cap = 100;
  for (const std::string* id : {&a, &b}) {
    PersonPtr p = person_by_id(*id);
    if (!p || p->personality != DEVOTED) continue;
    PersonPtr lover = _confirmed_lover_of(p);
    if (lover && lover->id != a && lover->id != b) {
      cap = std::min(cap, cfg_.b_int("personality.devoted_aff_cap", 70));
    }
  }
  return cap;
}

PersonPtr Game::_confirmed_lover_of(const PersonPtr& p) const {
  if (!p) return nullptr;
  for (const auto& q : persons) {
    if (q == p) continue;
    // Both tests are needed: a pin can show 恋人 without confirmation, and a confirmed pair whose
    // affection fell below the threshold loses the label unless pinned.
    if (pair_label(p->id, q->id) == LOVERS && is_confirmed_pair(p->id, q->id)) return q;
  }
  return nullptr;
}

void Game::_try_devoted_clamp(const PersonPtr& p) {
  if (!p || p->personality != DEVOTED) return;
  PersonPtr lover = _confirmed_lover_of(p);
  if (!lover) return;
  const int cap = cfg_.b_int("personality.devoted_aff_cap", 70);
  for (const auto& r : persons) {
    if (r == p || r == lover) continue;
    bool lowered = false;
    for (const std::string& key : {_akey(p->id, r->id), _akey(r->id, p->id)}) {
      // A direction never stored stays absent. The value is written without change_aff, so no
      // label change is queued; the default cap of 70 lies above the highest default threshold,
      // 65, so computed labels hold.
      auto it = _aff.find(key);
      if (it != _aff.end() && it->second > cap) {
        it->second = cap;
        lowered = true;
      }
    }
    if (lowered) {
      _log(fill("专情的%s心里只有%s，与%s的暧昧止步于此。",
                {p->display_name(), lover->display_name(), r->display_name()}));
    }
  }
}

int Game::_scale_love_gain(int v) const {
  if (v <= 0) return v;
  const double product = v * cfg_.b_real("love_gain_ratio", 1.0);
  // A positive gain never shrinks to nothing: 1 at a ratio of 0.3 gives 0.3 and returns 1.
  if (!(product >= 0.5)) return 1;  // also catches NaN from a broken ratio
  return round_half_away(product);
}

std::string Game::_compute_label(const std::string& a, const std::string& b) const {
  const Value& t = cfg_.b_dict("relation_thresholds");
  const int ab = get_aff(a, b);
  const int ba = get_aff(b, a);
  const int enemy = int_of(t, "enemy", 10);
  const int lover = int_of(t, "lover", 65);
  const int ambiguous = int_of(t, "ambiguous", 40);
  const int friend_min = int_of(t, "friend", 25);
  // The order decides: coldness on one side is enough for enmity, while the other labels need both
  // sides. With the defaults, 80 and 10 give 仇人; 70 and 70 give 恋人 only if confirmed, else 暧昧.
  if (ab <= enemy || ba <= enemy) return "仇人";
  if (is_confirmed_pair(a, b) && ab >= lover && ba >= lover) return LOVERS;
  if (ab >= ambiguous && ba >= ambiguous) return "暧昧";
  if (ab >= friend_min && ba >= friend_min) return "朋友";
  return "陌生人";
}

std::string Game::pair_label(const std::string& a, const std::string& b) const {
  auto pinned = _pinned_labels.find(_pkey(a, b));
  return pinned != _pinned_labels.end() ? pinned->second : _compute_label(a, b);
}

void Game::set_label(const std::string& a, const std::string& b, const std::string& label,
                     bool confirmed) {
  const std::string old_label = pair_label(a, b);
  _pinned_labels[_pkey(a, b)] = label;
  if (label == LOVERS && confirmed) _confirmed_pairs.insert(_pkey(a, b));
  if (pair_label(a, b) != old_label) _note_rel_change(a, b, old_label);
}

bool Game::is_confirmed_pair(const std::string& a, const std::string& b) const {
  return _confirmed_pairs.contains(_pkey(a, b));
}

Value& Game::rel_flags(const std::string& a, const std::string& b) {
  // The reference returned points into the map, so later insertions for other pairs leave it
  // valid.
  auto [it, inserted] = _rel_flags.try_emplace(_pkey(a, b), Value::object());
  if (!it->second.is_object()) it->second = Value::object();
  return it->second;
}

void Game::_note_rel_change(const std::string& a, const std::string& b, const std::string& old) {
  const std::string key = _pkey(a, b);
  for (const auto& pending : _pending_rel) {
    // The earliest old label is kept, so a pair that moves and returns before the flush produces
    // no row.
    if (_pkey(pending.a, pending.b) == key) return;
  }
  _pending_rel.push_back({a, b, old});
}

void Game::_flush_rel_rows() {
  const std::vector<PendingRel> pending = std::exchange(_pending_rel, {});
  for (const auto& entry : pending) {
    const std::string now = pair_label(entry.a, entry.b);
    if (now == entry.old) continue;
    PersonPtr a = person_by_id(entry.a);
    PersonPtr b = person_by_id(entry.b);
    if (!a || !b) continue;
    const std::string text = fill("%s 和 %s 成为了 %s", {a->display_name(), b->display_name(), now});
    const char* title = now == ENEMIES                                          ? BREAKUP_TITLE
                        : _relation_rank(now) > _relation_rank(entry.old) ? BREAKTHROUGH_TITLE
                                                                          : CHANGE_TITLE;
    today_rows.push_back(ReportRow{.kind = "rel", .title = title, .text = text, .persons = {a, b}});
    Value meta = {{"kind", "rel"}, {"title", title}, {"pids", Value::array({a->id, b->id})}};
    _log(text, meta);
  }
}

// Goes by the label alone, so an unconfirmed pinned couple counts here but not in
// _confirmed_lover_of.
PersonPtr Game::lover_of(const PersonPtr& p) const {
  if (!p) return nullptr;
  for (const auto& q : persons) {
    if (q != p && pair_label(p->id, q->id) == LOVERS) return q;
  }
  return nullptr;
}

std::vector<PersonPtr> Game::_find_lover_pair() const {
  for (size_t i = 0; i < persons.size(); ++i) {
    for (size_t j = i + 1; j < persons.size(); ++j) {
      if (pair_label(persons[i]->id, persons[j]->id) == LOVERS) return {persons[i], persons[j]};
    }
  }
  return {};
}

bool Game::any_lovers_exist() const { return !_find_lover_pair().empty(); }

std::vector<RelationEntry> Game::relations_of(const PersonPtr& p) const {
  std::vector<RelationEntry> out;
  if (!p) return out;
  for (const auto& q : persons) {
    if (q == p) continue;
    out.push_back({q, get_aff(p->id, q->id), get_aff(q->id, p->id), pair_label(p->id, q->id)});
  }
  // Ties in the two-way sum keep roster order.
  std::stable_sort(out.begin(), out.end(), [](const RelationEntry& x, const RelationEntry& y) {
    return x.aff_out + x.aff_in > y.aff_out + y.aff_in;
  });
  return out;
}

}  // namespace cupid
