#pragma once
// Value by name only, for headers that just pass it by reference or pointer: their includers are
// spared the whole JSON library. A file that looks inside a Value includes platform/value.h.
#include <nlohmann/json_fwd.hpp>

namespace cupid {

template <class Key, class T, class IgnoredLess, class Allocator>
struct IndexedObject;

// nlohmann's JSON with insertion-ordered dictionaries that are indexed once they grow.
using Value = nlohmann::basic_json<IndexedObject>;

// Shared empty values for lookups that must hand out a reference.
const Value& null_value();
const Value& empty_object();
const Value& empty_array();

}  // namespace cupid
