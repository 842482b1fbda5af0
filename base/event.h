// base::Event<void(Args...)>: an ordered list of handlers raised together.
//
// Handlers run in the order they were added; the same handler may be added more than once and
// then runs once per registration. A handler is removed either by the handle Add returned or by
// value: Remove(callback) drops the latest registration equal to it (see base::Callback for what
// equal means: the same object and member function, the same free function, or a copy of the
// same lambda).
//
// Raise runs the list as it stood when the raise began:
//   - handlers added during a raise do not run in that raise;
//   - a handler removed (or cleared) during a raise before its turn is skipped;
//   - a handler may destroy or clear the event it is called from; the raise then stops safely.
//
//   struct Hud {
//     void OnCoins(int32_t coins);
//   };
//   base::Event<void(int32_t)> coinsChanged;
//   Hud hud;
//   coinsChanged.Add(&hud, &Hud::OnCoins);
//   base::EventHandle log = coinsChanged.Add([](int32_t c) { Log(c); });
//   coinsChanged.Raise(120);           // hud.OnCoins(120), then the lambda
//   coinsChanged.Remove(&hud, &Hud::OnCoins);
//   coinsChanged.Remove(log);
//
// Single-threaded. Raising allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/callback.h"

namespace base {

// Names one registration on one event. Zero (the default) names none.
struct EventHandle {
  uint64_t id = 0;

  constexpr EventHandle() = default;
  constexpr EventHandle(uint64_t value) : id(value) {}  // NOLINT(google-explicit-constructor)

  constexpr explicit operator bool() const { return id != 0; }
  friend constexpr bool operator==(EventHandle a, EventHandle b) { return a.id == b.id; }
  friend constexpr bool operator!=(EventHandle a, EventHandle b) { return a.id != b.id; }
};

template <class Sig>
class Event;

template <class... Args>
class Event<void(Args...)> {
 public:
  using Handler = Callback<void(Args...)>;

  Event() = default;
  // Copies take the live registrations (with their handles), not a raise in progress.
  Event(const Event& other)
      : entries_(other.LiveEntries()), live_(other.live_), lastId_(other.lastId_) {}
  Event& operator=(const Event& other) {
    if (this != &other) ReplaceWith(other.LiveEntries(), other.live_);
    return *this;
  }
  // Moves take the registrations (with their handles) and leave other empty.
  Event(Event&& other) noexcept : live_(other.live_), lastId_(other.lastId_) {
    if (other.raising_) {
      entries_ = other.LiveEntries();
      other.Clear();
    } else {
      entries_.swap(other.entries_);
      other.live_ = 0;
    }
  }
  Event& operator=(Event&& other) noexcept {
    if (this == &other) return *this;
    if (!raising_ && !other.raising_) {
      entries_ = std::move(other.entries_);
      other.entries_.clear();
      live_ = other.live_;
      lastId_ = std::max(lastId_, other.lastId_);
      other.live_ = 0;
    } else {
      ReplaceWith(other.LiveEntries(), other.live_);
      other.Clear();
    }
    return *this;
  }
  ~Event() {
    for (RaiseState* s = raising_; s; s = s->outer) s->destroyed = true;
  }

  // Registers handler at the end of the list. An empty handler is ignored (returns no handle).
  EventHandle Add(Handler handler) {
    if (!handler) return {};
    uint64_t id = ++lastId_;
    entries_.push_back(Entry{id, std::move(handler), true});
    ++live_;
    return EventHandle(id);
  }
  // Registers obj->method.
  template <class U, class M>
  EventHandle Add(U* obj, M method) {
    return Add(Handler::Bind(obj, method));
  }

  // Removes the latest registration equal to handler. Returns false if there is none.
  bool Remove(const Handler& handler) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].live && entries_[i].handler == handler) {
        Drop(i);
        return true;
      }
    }
    return false;
  }
  // Removes the latest registration of obj->method.
  template <class U, class M>
  bool Remove(U* obj, M method) {
    return Remove(Handler::Bind(obj, method));
  }
  // Removes the registration handle names. Returns false if it is gone or was never here.
  bool Remove(EventHandle handle) {
    if (!handle) return false;
    // Entries stay in the order of their ids.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), handle.id,
                               [](const Entry& e, uint64_t id) { return e.id < id; });
    if (it == entries_.end() || it->id != handle.id || !it->live) return false;
    Drop(static_cast<size_t>(it - entries_.begin()));
    return true;
  }

  bool Contains(const Handler& handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.live && e.handler == handler; });
  }

  void Clear() {
    if (raising_) {
      for (Entry& e : entries_) e.live = false;
    } else {
      entries_.clear();
    }
    live_ = 0;
  }

  // Number of live registrations.
  size_t Count() const { return live_; }
  bool Empty() const { return live_ == 0; }

  void Raise(Args... args) {
    RaiseScope scope(*this);
    const size_t end = entries_.size();
    for (size_t i = 0; i < end && i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      // A copy: the list may grow (and move) or drop this entry while the handler runs.
      Handler handler = entries_[i].handler;
      handler(args...);
      if (scope.state.destroyed) return;
    }
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    bool live;
  };
  // One per raise in progress, innermost first, so that the destructor can tell every raise to
  // stop touching the event.
  struct RaiseState {
    RaiseState* outer = nullptr;
    bool destroyed = false;
  };

  // Marks a raise in progress for as long as it lives, also when a handler throws.
  struct RaiseScope {
    explicit RaiseScope(Event& e) : event(e), state{e.raising_} { e.raising_ = &state; }
    ~RaiseScope() {
      if (state.destroyed) return;
      event.raising_ = state.outer;
      if (!event.raising_ && event.entries_.size() != event.live_) event.Compact();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;
    Event& event;
    RaiseState state;
  };

  std::vector<Entry> LiveEntries() const {
    std::vector<Entry> out;
    out.reserve(live_);
    for (const Entry& e : entries_)
      if (e.live) out.push_back(e);
    return out;
  }
  void ReplaceWith(std::vector<Entry> entries, size_t live) {
    uint64_t last = lastId_;
    for (const Entry& e : entries) last = std::max(last, e.id);
    Clear();
    // Keep ids increasing past both lists so handles stay unique and sorted.
    if (raising_) {
      // New entries must not run in the raise in progress; they come after its end.
      for (Entry& e : entries) e.id = ++last;
      for (Entry& e : entries) entries_.push_back(std::move(e));
    } else {
      entries_ = std::move(entries);
    }
    live_ = live;
    lastId_ = last;
  }
  void Drop(size_t i) {
    --live_;
    if (raising_) {
      entries_[i].live = false;
    } else {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  void Compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
        entries_.end());
  }

  std::vector<Entry> entries_;
  size_t live_ = 0;
  uint64_t lastId_ = 0;
  RaiseState* raising_ = nullptr;
};

}  // namespace base

template <>
struct std::hash<base::EventHandle> {
  size_t operator()(base::EventHandle h) const noexcept { return std::hash<uint64_t>{}(h.id); }
};
