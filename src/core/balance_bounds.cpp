#include "core/balance_bounds.h"

#include <algorithm>
#include <string>

#include "platform/dev_log.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

// The value at a dotted path, or nullptr when it is missing.
Value* find_path(Value& root, std::string_view path) {
  Value* current = &root;
  while (true) {
    const size_t dot = path.find('.');
    if (!current->is_object()) return nullptr;
    auto it = current->find(path.substr(0, dot));
    if (it == current->end()) return nullptr;
    current = &*it;
    if (dot == std::string_view::npos) return current;
    path.remove_prefix(dot + 1);
  }
}

// Clamps one number in place; true when it was outside the range.
bool clamp_number(Value& v, const CountBound& bound) {
  if (!v.is_number()) return false;
  const int n = to_int(v);  // as every reader takes it: reals cut toward zero
  if (n >= bound.low && n <= bound.high) return false;
  v = std::clamp(n, bound.low, bound.high);
  return true;
}

}  // namespace

void clamp_balance_counts(Value& balance, std::string_view file) {
  for (const CountBound& bound : COUNT_BOUNDS) {
    Value* v = find_path(balance, bound.path);
    if (v == nullptr) continue;
    bool clamped = false;
    if (v->is_array()) {
      for (Value& entry : *v) clamped = clamp_number(entry, bound) || clamped;
    } else {
      clamped = clamp_number(*v, bound);
    }
    if (clamped) {
      devlog::warning(fill("配置数值超出范围，已限制在 %d 至 %d：%s 的 %s",
                           {std::to_string(bound.low), std::to_string(bound.high), file,
                            bound.path}));
    }
  }
}

}  // namespace cupid
