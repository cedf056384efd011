#pragma once
// The effect types the rules carry out, and the warning for those they do not know.
#include <string_view>

#include "platform/value_fwd.h"

namespace cupid {

bool is_effect_type(std::string_view type);

// "未知效果类型：TYPE（事件 ID）" in the developer log, once per event and type.
void warn_unknown_effect(std::string_view event_id, std::string_view type);

// Warns of every unknown effect type in the event definitions of events.json (success, by
// card and failure effects), so the log says it when the content loads, not at each execution.
void warn_unknown_effects(const Value& events_file);

}  // namespace cupid
