/*
 * Lays one pack's dictionary over another in place, recursing through nested dictionaries and
 * matching the entries of certain top-level lists by id. Alongside the data it can keep a map from
 * merged paths to the pack and path that wrote them. That map is updated as entries move, so packs
 * applied one after another still trace back correctly, and origin_of answers for parts nested
 * inside a recorded one.
 */
#include "core/content_merge.h"

#include <unordered_map>
#include <vector>

#include "platform/value.h"

namespace cupid {

namespace {

constexpr std::string_view BY_ID[] = {"events", "random_events", "cp_random_events", "initial", "pool", "cards",
                                      "endings"};

std::string at(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string at(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The character after the prefix must open a child, so "events[1]" holds "events[1].id" but not
// "events[10]".
bool within(std::string_view path, std::string_view part) {
  return path.size() > part.size() && path.substr(0, part.size()) == part &&
         (path[part.size()] == '.' || path[part.size()] == '[');
}

// Forgets what was recorded at path and inside it ("path.key", "path[3]").
void forget(ContentOrigins& origins, const std::string& path) {
  origins.erase(path);
  for (const char* below : {".", "["}) {
    const std::string start = path + below;
    auto it = origins.lower_bound(start);
    while (it != origins.end() && it->first.compare(0, start.size(), start) == 0) it = origins.erase(it);
  }
}

// A merge as it goes: the pack's name and, when wanted, the record of origins.
struct Layer {
  const std::string& pack;
  ContentOrigins* origins;

  // Older records inside the path go first, since the new value replaces everything they
  // described.
  void wrote(const std::string& path) const {
    if (origins == nullptr) return;
    forget(*origins, path);
    (*origins)[path] = {pack, path};
  }

  void merge_dict(Value& target, const Value& source, const std::string& path) const {
    for (auto it = source.begin(); it != source.end(); ++it) {
      const std::string& key = it.key();
      if (!key.empty() && key[0] == '_') continue;
      const std::string here = at(path, key);
      auto found = target.find(key);
      // Only top-level keys merge by id; a nested "cards" list is replaced whole.
      if (path.empty() && merges_by_id(key) && it->is_array()) {
        // A missing or non-list value beneath becomes an empty list, so the pack's entries are
        // simply added.
        if (found == target.end() || !found->is_array()) target[key] = Value::array();
        merge_list(target[key], *it, here);
      } else if (found != target.end() && found->is_object() && it->is_object()) {
        merge_dict(*found, *it, here);
      } else {
        target[key] = *it;
        wrote(here);
      }
    }
  }

  void merge_list(Value& target, const Value& source, const std::string& path) const {
    std::vector<Value> entries(target.begin(), target.end());
    std::vector<ContentOrigin> from;
    // Origins are looked up by the old indices before anything moves; the records are rewritten at
    // the end.
    for (size_t i = 0; i < entries.size(); ++i) {
      from.push_back(origins == nullptr ? ContentOrigin{} : origin_of(*origins, at(path, i)));
    }
    // Removal only marks an entry, which keeps the indices held in by_id valid until the list is
    // rebuilt.
    std::vector<bool> removed(entries.size(), false);
    std::unordered_map<std::string, std::vector<size_t>> by_id;
    auto id_of = [](const Value& e) { return e.is_object() && e.contains("id") ? to_text(e["id"]) : std::string(); };
    for (size_t i = 0; i < entries.size(); ++i) {
      if (std::string id = id_of(entries[i]); !id.empty()) by_id[id].push_back(i);
    }
    for (size_t j = 0; j < source.size(); ++j) {
      const Value& entry = source[j];
      const std::string id = id_of(entry);
      auto known = id.empty() ? by_id.end() : by_id.find(id);
      const bool remove = entry.is_object() && bool_of(entry, "remove");
      if (remove) {
        // Every entry of that id goes; there is nothing to remove when none stands.
        if (known != by_id.end()) {
          for (size_t i : known->second) removed[i] = true;
          // With the id forgotten, a later entry of the same pack using it is appended as new.
          by_id.erase(known);
        }
        continue;
      }
      if (known != by_id.end()) {
        // The one the game's index finds (the last) is replaced; earlier twins stay.
        const size_t i = known->second.back();
        entries[i] = entry;
        from[i] = {pack, at(path, j)};
      } else {
        entries.push_back(entry);
        from.push_back({pack, at(path, j)});
        removed.push_back(false);
        // Indexed at once, so a repeat of this id further down the pack replaces this entry.
        if (!id.empty()) by_id[id].push_back(entries.size() - 1);
      }
    }
    target = Value::array();
    if (origins != nullptr) forget(*origins, path);
    for (size_t i = 0; i < entries.size(); ++i) {
      if (removed[i]) continue;
      const std::string now = at(path, target.size());
      // Entries still in their original place need no record. If events[0] is removed, the old
      // events[1] lands at events[0] with the origin "events[1]".
      if (origins != nullptr && !(from[i] == ContentOrigin{"", now})) (*origins)[now] = from[i];
      target.push_back(std::move(entries[i]));
    }
  }
};

}  // namespace

bool merges_by_id(std::string_view key) {
  for (std::string_view k : BY_ID) {
    if (k == key) return true;
  }
  return false;
}

void merge_pack_file(Value& target, const Value& pack, const std::string& pack_name, ContentOrigins* origins) {
  if (!target.is_object() || !pack.is_object()) return;
  Layer{pack_name, origins}.merge_dict(target, pack, "");
}

ContentOrigin origin_of(const ContentOrigins& origins, const std::string& path) {
  // The longest recorded part that holds the path.
  for (auto it = origins.upper_bound(path); it != origins.begin();) {
    --it;
    if (it->first == path || within(path, it->first)) {
      return {it->second.pack, it->second.path + path.substr(it->first.size())};
    }
    // Keys that start with another character cannot hold the path, nor can those before them.
    if (it->first.empty() || it->first[0] != path[0]) break;
  }
  return {"", path};
}

}  // namespace cupid
