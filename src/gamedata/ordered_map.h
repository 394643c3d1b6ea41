// OrderedMap: a map that enumerates its values in the order in which their keys were first inserted. Assigning to a
// key already present replaces the value in place, keeping the key's position. The game-data tables use it because
// the order of a list built from them shows on screen.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/errors.h"

namespace orbisk {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  // Stores under the key: replaces in place when present, appends otherwise.
  void Set(const K& key, V value) {
    const auto found = _index.find(key);
    if (found != _index.end()) {
      _entries[found->second].second = std::move(value);
      return;
    }
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, std::move(value));
  }
  // Adds a new key; a key already present is an ArgumentError.
  void Add(const K& key, V value) {
    if (_index.contains(key)) throw ArgumentError("An item with the same key has already been added.");
    Set(key, std::move(value));
  }
  const V* Find(const K& key) const {
    const auto found = _index.find(key);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
  }
  V* Find(const K& key) {
    const auto found = _index.find(key);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
  }
  // The value of a key that must be present; a missing key is a KeyNotFoundError.
  const V& At(const K& key) const {
    if (const V* value = Find(key)) return *value;
    throw KeyNotFoundError("The given key was not present in the dictionary.");
  }
  bool Contains(const K& key) const { return _index.contains(key); }
  std::size_t Size() const noexcept { return _entries.size(); }
  bool Empty() const noexcept { return _entries.empty(); }
  const std::vector<Entry>& Entries() const noexcept { return _entries; }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(_entries.size());
    for (const auto& entry : _entries) values.push_back(entry.second);
    return values;
  }
  // Removes a key; the entries behind it move up one place.
  bool Remove(const K& key) {
    const auto found = _index.find(key);
    if (found == _index.end()) return false;
    const std::size_t at = found->second;
    _index.erase(found);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : _index) {
      if (i > at) --i;
    }
    return true;
  }
  void Clear() noexcept {
    _entries.clear();
    _index.clear();
  }

 private:
  std::vector<Entry> _entries;
  std::unordered_map<K, std::size_t, Hash> _index;
};

}  // namespace orbisk
