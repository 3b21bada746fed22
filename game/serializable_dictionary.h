#pragma once
// A dictionary stored as parallel key and value lists, so authored data can hold it.
#include <algorithm>
#include <map>
#include <vector>

template <class K, class V>
class SerializableDictionary {
 public:
  std::vector<K> keys;
  std::vector<V> values;

  // Rebuilds both lists from the entries, before storing.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : _entries) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  // Refills the entries pairwise up to the shorter list; a repeated key takes the later value.
  void OnAfterDeserialize() {
    _entries.clear();
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) _entries[keys[i]] = values[i];
  }

  bool ContainsKey(const K& key) const { return _entries.count(key) > 0; }
  // Adds the entry; false (and no change) when the key is already there.
  bool Add(const K& key, const V& value) { return _entries.emplace(key, value).second; }
  void Set(const K& key, const V& value) { _entries[key] = value; }
  // The value of key, or null.
  const V* Find(const K& key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
  }
  size_t size() const { return _entries.size(); }
  void Clear() { _entries.clear(); }

 private:
  std::map<K, V> _entries;
};
