// Ordered callback list of the promises. Not for use outside frame/promise.
#pragma once

#include <utility>
#include <vector>

#include "base/callback.h"

namespace zq::internal {

template <class Sig>
class CallbackList {
 public:
  using Callback = base::Callback<Sig>;

  void Add(Callback callback) { items_.push_back(std::move(callback)); }

  // Takes out the most recent registration equal to `callback`.
  bool RemoveLast(const Callback& callback) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (*it == callback) {
        items_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  void Clear() { items_.clear(); }
  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  // Runs the list as it is now and leaves it empty: the settlement lists are emptied once they
  // have run, so the content is moved out first and whatever a callback does to the list (add
  // after a reset, remove, clear) touches the live list, not the run under way. The storage is
  // handed back afterwards when nothing was added meanwhile, so a reused promise does not
  // allocate again.
  template <class... A>
  void RunAndEmpty(const A&... args) {
    if (items_.empty()) return;
    std::vector<Callback> running;
    running.swap(items_);
    for (const Callback& callback : running) callback(args...);
    if (items_.empty()) {
      running.clear();
      items_.swap(running);
    }
  }

  // Runs the list as it is now and keeps it: a callback that registers or clears during the run
  // changes the list for the next run only.
  template <class... A>
  void RunKeep(const A&... args) {
    if (items_.empty()) return;
    const std::vector<Callback> running = items_;
    for (const Callback& callback : running) callback(args...);
  }

 private:
  std::vector<Callback> items_;
};

}  // namespace zq::internal
