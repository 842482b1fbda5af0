/*
 * Delays callbacks to a later engine frame. Posting stamps each callback with the current frame, a
 * due time and a running number, and on first use registers an early update with the current
 * engine. That update calls State::Run, which splits off the due items, sorts them and calls them.
 * The queue and the registered update share the State, so it can outlive the queue object.
 */
#include "platform/sdk/common/frame_queue.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <vector>

#include "platform/engine/engine.h"

namespace sdk {
namespace {

// Absorbs float rounding of frame deltas, as the routine scheduler does.
constexpr double kTimeTolerance = 1e-5;

// Makes system names unique: two queues both named "ads" get different suffixes, so removing one
// by name leaves the other registered.
int NextQueueNumber() {
  static int number = 0;
  return ++number;
}

}  // namespace

struct FrameQueue::State {
  struct Item {
    int32_t postedFrame = 0;
    double dueTime = 0.0;
    uint64_t order = 0;
    std::function<void()> callback;
  };

  std::vector<Item> items;
  uint64_t nextOrder = 0;
  bool alive = true;
  engine::Engine* engine = nullptr;  // the engine our early system is registered with
  std::string systemName;

  void Run() {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) return;
    const int32_t frame = current->FrameCount();
    const double now = current->UnscaledElapsedTime();
    std::vector<Item> due;
    std::vector<Item> waiting;
    for (auto& item : items) {
      // An item posted in frame 5 with no delay fails 5 < 5 and runs in frame 6. One due at 13.0
      // already passes at 12.999995, within the tolerance.
      const bool ready = item.postedFrame < frame && item.dueTime <= now + kTimeTolerance;
      (ready ? due : waiting).push_back(std::move(item));
    }
    // Must precede the calls: a callback may post again, and that appends to items while the loop
    // walks the separate due list.
    items = std::move(waiting);
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
      return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    for (auto& item : due) {
      if (!alive) return;  // a callback destroyed the queue
      item.callback();
    }
  }
};

FrameQueue::FrameQueue(std::string name)
    : name_(std::move(name)), state_(std::make_shared<State>()) {
  state_->systemName = "sdk." + name_ + "#" + std::to_string(NextQueueNumber());
}

FrameQueue::~FrameQueue() {
  state_->alive = false;
  state_->items.clear();
  // Only an engine that is still the current one can be told; one already gone took our early
  // system with it.
  if (state_->engine != nullptr && state_->engine == engine::Engine::Current()) {
    state_->engine->RemoveEarlyUpdate(state_->systemName);
  }
}

void FrameQueue::EnsureRegistered() {
  engine::Engine* current = engine::Engine::Current();
  if (current == nullptr) {
    throw std::logic_error("sdk::FrameQueue needs a current engine");
  }
  // Registers once per engine; the first post after another engine became current registers there.
  if (state_->engine == current) return;
  state_->engine = current;
  // The lambda captures the shared state rather than this, so it holds no pointer to a destroyed
  // queue.
  std::shared_ptr<State> state = state_;
  current->AddEarlyUpdate(state_->systemName, [state] { state->Run(); });
}

void FrameQueue::Post(std::function<void()> callback) {
  PostAfter(0.0, std::move(callback));
}

void FrameQueue::PostAfter(double seconds, std::function<void()> callback) {
  assert(callback);
  EnsureRegistered();
  engine::Engine* current = state_->engine;
  State::Item item;
  item.postedFrame = current->FrameCount();
  item.dueTime = current->UnscaledElapsedTime() + std::max(0.0, seconds);
  item.order = state_->nextOrder++;
  item.callback = std::move(callback);
  state_->items.push_back(std::move(item));
}

void FrameQueue::Clear() {
  state_->items.clear();
}

size_t FrameQueue::PendingCount() const {
  return state_->items.size();
}

}  // namespace sdk
