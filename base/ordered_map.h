// base::OrderedMap<K, V>: a hash map that iterates in insertion order.
//
// Use it where a dictionary is iterated and the order shows (lists built from it, text written
// from it, the order handlers or items are visited). Lookup, insertion and erasure are O(1) on
// average. Entries are std::pair<const K, V> (use .first and .second); assigning to an existing
// key keeps its place; erasing keeps the order of the others; re-inserting an erased key puts it
// at the end. Iterators and references stay valid until their entry is erased.
//
//   base::OrderedMap<std::string, int32_t> stock;
//   stock["gold"] = 5;
//   stock["gems"] = 2;
//   stock["gold"] += 1;                  // still first
//   for (const auto& [name, count] : stock) { ... }   // gold 6, gems 2
//
// Not a sorted map: for key order use std::map.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace base {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
  using List = std::list<std::pair<const K, V>>;

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = size_t;
  using iterator = typename List::iterator;
  using const_iterator = typename List::const_iterator;
  using reverse_iterator = typename List::reverse_iterator;
  using const_reverse_iterator = typename List::const_reverse_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> init) {
    for (const value_type& v : init) insert(v);
  }
  OrderedMap(const OrderedMap& other) { *this = other; }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this == &other) return *this;
    clear();
    for (const value_type& v : other.entries_) insert(v);
    return *this;
  }
  // std::list keeps its nodes (and so the index's iterators) when moved.
  OrderedMap(OrderedMap&& other) noexcept
      : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
    other.clear();
  }
  OrderedMap& operator=(OrderedMap&& other) noexcept {
    if (this == &other) return *this;
    entries_ = std::move(other.entries_);
    index_ = std::move(other.index_);
    other.clear();
    return *this;
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.cbegin(); }
  const_iterator cend() const { return entries_.cend(); }
  reverse_iterator rbegin() { return entries_.rbegin(); }
  reverse_iterator rend() { return entries_.rend(); }
  const_reverse_iterator rbegin() const { return entries_.rbegin(); }
  const_reverse_iterator rend() const { return entries_.rend(); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  // First and last entries in insertion order; the map must not be empty.
  value_type& front() { return entries_.front(); }
  const value_type& front() const { return entries_.front(); }
  value_type& back() { return entries_.back(); }
  const value_type& back() const { return entries_.back(); }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : it->second;
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.cend() : const_iterator(it->second);
  }
  bool contains(const K& key) const { return index_.find(key) != index_.end(); }
  size_t count(const K& key) const { return contains(key) ? 1 : 0; }

  // Throws std::out_of_range for a missing key (a programming error; use find to probe).
  V& at(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("base::OrderedMap::at: no such key");
    return it->second->second;
  }
  const V& at(const K& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("base::OrderedMap::at: no such key");
    return it->second->second;
  }

  // Value-initialises and appends a missing key.
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  // Appends when the key is missing; otherwise leaves the map as it is.
  std::pair<iterator, bool> insert(const value_type& entry) {
    return try_emplace(entry.first, entry.second);
  }
  std::pair<iterator, bool> insert(value_type&& entry) {
    return try_emplace(entry.first, std::move(entry.second));
  }
  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    auto found = index_.find(key);
    if (found != index_.end()) return {found->second, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<A>(args)...));
    auto it = std::prev(entries_.end());
    index_.emplace(key, it);
    return {it, true};
  }
  template <class... A>
  std::pair<iterator, bool> emplace(const K& key, A&&... args) {
    return try_emplace(key, std::forward<A>(args)...);
  }
  // Appends a missing key, or assigns in place (keeping the position) when it is there.
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    auto found = index_.find(key);
    if (found != index_.end()) {
      found->second->second = std::forward<M>(value);
      return {found->second, false};
    }
    return try_emplace(key, std::forward<M>(value));
  }

  // Returns the number of entries erased (0 or 1).
  size_t erase(const K& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return 0;
    entries_.erase(found->second);
    index_.erase(found);
    return 1;
  }
  // Returns the iterator after the erased entry.
  iterator erase(const_iterator pos) {
    index_.erase(pos->first);
    return entries_.erase(pos);
  }
  iterator erase(iterator pos) { return erase(const_iterator(pos)); }

  // Erases every entry for which pred(entry) is true; returns how many went.
  template <class Pred>
  size_t erase_if(Pred pred) {
    size_t n = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (pred(*it)) {
        it = erase(it);
        ++n;
      } else {
        ++it;
      }
    }
    return n;
  }

  // Equal when both hold the same entries in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    return a.entries_ == b.entries_;
  }
  friend bool operator!=(const OrderedMap& a, const OrderedMap& b) { return !(a == b); }

 private:
  List entries_;
  std::unordered_map<K, iterator, Hash, KeyEqual> index_;
};

}  // namespace base
