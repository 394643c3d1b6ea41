// A read-only view of a dictionary that its owner keeps changing; the dictionary counterpart of RoList. The view
// shares ownership of the dictionary and offers no way to write through it.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/ref.h"

namespace orbisk {

template <class TKey, class TValue, class Map = std::unordered_map<TKey, TValue>>
class RoDict {
 public:
  RoDict() : _dict(std::make_shared<const Map>()) {}
  explicit RoDict(std::shared_ptr<const Map> dict) : _dict(std::move(dict)) {
    if (!_dict) throw ArgumentNullError("dict");
  }
  explicit RoDict(const Ref<Map>& dict) : RoDict(std::shared_ptr<const Map>(dict.Shared())) {}
  template <class Record>
  static RoDict Of(const Ref<Record>& record, Map Record::*field) {
    return RoDict(std::shared_ptr<const Map>(record.Shared(), &((*record).*field)));
  }

  // KeyNotFoundError for a missing key.
  const TValue& operator[](const TKey& key) const {
    auto it = _dict->find(key);
    if (it == _dict->end()) throw KeyNotFoundError("The key is not in the dictionary");
    return it->second;
  }
  const TValue* TryGetValue(const TKey& key) const {
    auto it = _dict->find(key);
    return it == _dict->end() ? nullptr : &it->second;
  }
  bool ContainsKey(const TKey& key) const { return _dict->find(key) != _dict->end(); }
  bool Contains(const std::pair<const TKey, TValue>& pair) const {
    auto it = _dict->find(pair.first);
    return it != _dict->end() && it->second == pair.second;
  }
  int Count() const { return static_cast<int>(_dict->size()); }
  // The wrapped dictionary's own answer: its owner may still write to it.
  static constexpr bool IsReadOnly() { return false; }

  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(_dict->size());
    for (const auto& [key, value] : *_dict) keys.push_back(key);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(_dict->size());
    for (const auto& [key, value] : *_dict) values.push_back(value);
    return values;
  }

  auto begin() const { return _dict->begin(); }
  auto end() const { return _dict->end(); }

 private:
  std::shared_ptr<const Map> _dict;
};

}  // namespace orbisk
