#pragma once
// How a content pack's file is laid over the same file beneath it.
#include <map>
#include <string>
#include <string_view>

#include "platform/value_fwd.h"

namespace cupid {

// Where a part of merged content was written: the pack ("" beneath every pack) and the part's
// path in that pack's file.
struct ContentOrigin {
  std::string pack;
  std::string path;
  bool operator==(const ContentOrigin&) const = default;
};
// Merged path ("events[61]", "game.no_ap") -> where it was written. A part without an entry
// stands where it stood beneath, at the same path.
using ContentOrigins = std::map<std::string, ContentOrigin>;

// Whether a top-level list of a content file holds entries merged by their `id`: events,
// random events, characters, cards, endings.
bool merges_by_id(std::string_view key);

// Lays pack over target. In the lists of entries an entry with a new id (or none) is added, one
// with a known id replaces it and one with "remove": true removes it; dictionaries merge key
// by key, "_" keys skipped; anything else replaces what stood. With origins, records where
// every part the pack touched now comes from.
void merge_pack_file(Value& target, const Value& pack, const std::string& pack_name = "",
                     ContentOrigins* origins = nullptr);

// Where the part at a merged path was written: its pack and its path there.
ContentOrigin origin_of(const ContentOrigins& origins, const std::string& path);

}  // namespace cupid
