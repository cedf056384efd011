#pragma once
// The dictionary type behind Value: entries in insertion order, as nlohmann's ordered_map keeps
// them, plus a hash index beside the entries once a dictionary grows past a few keys. The plain
// ordered_map searches every key on each insert and lookup, so a file of n keys cost O(n^2) to
// read (100,000 keys: 24 s); with the index reading, merging and looking up are O(1) per key.
#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace cupid {

// Anything a dictionary can be searched by: std::string, std::string_view, const char*.
template <class K>
concept ValueKey = std::convertible_to<const K&, std::string_view>;

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct IndexedObject : nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
  using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
  using Container = typename Base::Container;
  using key_type = Key;
  using mapped_type = T;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using value_type = typename Container::value_type;
  using key_compare = typename Base::key_compare;

  // Dictionaries smaller than this are searched in order: most content dictionaries are small,
  // and they carry no index at all.
  static constexpr size_type INDEX_FROM = 16;

  IndexedObject() noexcept(noexcept(Container())) = default;
  explicit IndexedObject(const Allocator& alloc) : Base(alloc) {}
  template <class It>
  IndexedObject(It first, It last, const Allocator& alloc = Allocator()) : Base(first, last, alloc) {
    reindex();
  }
  IndexedObject(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
      : Base(init, alloc) {
    reindex();
  }

  // --- Lookups.
  template <ValueKey KeyType>
  iterator find(const KeyType& key) {
    const size_type i = index_of(key);
    return i == NOT_FOUND ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
  }
  template <ValueKey KeyType>
  const_iterator find(const KeyType& key) const {
    const size_type i = index_of(key);
    return i == NOT_FOUND ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
  }
  template <ValueKey KeyType>
  size_type count(const KeyType& key) const {
    return index_of(key) == NOT_FOUND ? 0 : 1;
  }
  template <ValueKey KeyType>
  T& at(const KeyType& key) {
    auto it = find(key);
    if (it == this->end()) throw std::out_of_range("key not found");
    return it->second;
  }
  template <ValueKey KeyType>
  const T& at(const KeyType& key) const {
    auto it = find(key);
    if (it == this->end()) throw std::out_of_range("key not found");
    return it->second;
  }

  // --- Inserting: a key already present keeps its place and its value.
  template <class KeyType>
    requires ValueKey<std::remove_cvref_t<KeyType>>
  std::pair<iterator, bool> emplace(KeyType&& key, T&& t) {
    const size_type i = index_of(key);
    if (i != NOT_FOUND) return {this->begin() + static_cast<std::ptrdiff_t>(i), false};
    Container::emplace_back(std::forward<KeyType>(key), std::forward<T>(t));
    index_last();
    return {std::prev(this->end()), true};
  }
  T& operator[](const key_type& key) { return emplace(key, T{}).first->second; }
  template <class KeyType>
    requires ValueKey<std::remove_cvref_t<KeyType>>
  T& operator[](KeyType&& key) {
    return emplace(std::forward<KeyType>(key), T{}).first->second;
  }
  const T& operator[](const key_type& key) const { return at(key); }
  template <class KeyType>
    requires ValueKey<std::remove_cvref_t<KeyType>>
  const T& operator[](KeyType&& key) const {
    return at(key);
  }
  std::pair<iterator, bool> insert(value_type&& value) {
    return emplace(value.first, std::move(value.second));
  }
  std::pair<iterator, bool> insert(const value_type& value) {
    return emplace(value.first, T(value.second));
  }
  template <typename InputIt, typename = typename Base::template require_input_iter<InputIt>>
  void insert(InputIt first, InputIt last) {
    for (auto it = first; it != last; ++it) insert(*it);
  }

  // --- Removing: rare, so the index is simply rebuilt.
  template <ValueKey KeyType>
  size_type erase(const KeyType& key) {
    const size_type i = index_of(key);
    if (i == NOT_FOUND) return 0;
    erase(this->begin() + static_cast<std::ptrdiff_t>(i));
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    const auto offset = std::distance(this->begin(), first);
    Base::erase(first, last);
    reindex();
    return this->begin() + offset;
  }
  void clear() noexcept {
    Container::clear();
    slots_.clear();
    indexed_ = 0;
  }

 private:
  static constexpr size_type NOT_FOUND = static_cast<size_type>(-1);

  static std::size_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  // Whether the index covers every entry (entries appended behind its back make it stale).
  bool index_ready() const { return !slots_.empty() && indexed_ == this->size(); }

  template <ValueKey KeyType>
  size_type index_of(const KeyType& key) const {
    const std::string_view wanted(key);
    if (!index_ready()) {
      for (size_type i = 0; i < this->size(); ++i) {
        if (std::string_view(entry(i).first) == wanted) return i;
      }
      return NOT_FOUND;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash(wanted) & mask; slots_[s] != 0; s = (s + 1) & mask) {
      const size_type i = slots_[s] - 1;
      if (std::string_view(entry(i).first) == wanted) return i;
    }
    return NOT_FOUND;
  }

  // The entries, by position, without the hiding of operator[] by key.
  const value_type& entry(size_type i) const { return Container::operator[](i); }

  void place(size_type i) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = hash(std::string_view(entry(i).first)) & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = i + 1;
  }

  // Builds the index afresh (or drops it for a small dictionary); at most half the slots used.
  void reindex() {
    const size_type n = this->size();
    slots_.clear();
    indexed_ = 0;
    if (n < INDEX_FROM) return;
    std::size_t buckets = 1;
    while (buckets < 4 * n) buckets <<= 1;
    slots_.assign(buckets, 0);
    for (size_type i = 0; i < n; ++i) place(i);
    indexed_ = n;
  }

  // Adds the entry just appended.
  void index_last() {
    const size_type n = this->size();
    if (n < INDEX_FROM) return;
    if (indexed_ + 1 != n || slots_.empty() || 2 * n > slots_.size()) {
      reindex();
      return;
    }
    place(n - 1);
    indexed_ = n;
  }

  std::vector<std::size_t> slots_;  // entry position + 1; 0 marks a free slot
  size_type indexed_ = 0;
};

}  // namespace cupid
