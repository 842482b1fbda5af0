// The subscriber list behind every observable of this library. Not for direct use.
//
// The list lives in a shared block: a subscription handle refers to it weakly, so disposing a
// handle after its source is gone does nothing, and a notification keeps the block alive even
// if a callback destroys the source. Subscribers added during a notification wait for the next
// one; subscribers removed during a notification are skipped and erased when it ends. A
// notification allocates nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/rx/disposable.h"

namespace rx::internal {

template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
 public:
  using OnNext = std::function<void(const T&)>;
  using OnCompleted = std::function<void()>;

  struct Node {
    OnNext on_next;
    OnCompleted on_completed;
    bool active = true;
  };

  // Adds a subscriber; the node is returned so the caller may notify it alone.
  std::shared_ptr<Node> Add(OnNext on_next, OnCompleted on_completed) {
    auto node = std::make_shared<Node>();
    node->on_next = std::move(on_next);
    node->on_completed = std::move(on_completed);
    nodes_.push_back(node);
    return node;
  }

  // A handle that removes the node.
  Disposable HandleFor(const std::shared_ptr<Node>& node) {
    std::weak_ptr<ObserverList> list = this->shared_from_this();
    std::weak_ptr<Node> weak_node = node;
    return Disposable([list, weak_node] {
      auto n = weak_node.lock();
      if (!n) return;
      n->active = false;
      if (auto l = list.lock()) l->Remove(n.get());
    });
  }

  void Notify(const T& value) {
    auto keep = this->shared_from_this();
    Depth depth(*this);
    const size_t count = nodes_.size();
    for (size_t i = 0; i < count && i < nodes_.size(); ++i) {
      std::shared_ptr<Node> node = nodes_[i];
      if (node->active) node->on_next(value);
    }
  }

  // Removes every subscriber, telling each it is completed.
  void Complete() {
    auto keep = this->shared_from_this();
    Depth depth(*this);
    const size_t count = nodes_.size();
    for (size_t i = 0; i < count && i < nodes_.size(); ++i) {
      std::shared_ptr<Node> node = nodes_[i];
      if (!node->active) continue;
      node->active = false;
      dirty_ = true;
      if (node->on_completed) node->on_completed();
    }
  }

  // Removes every subscriber silently.
  void Clear() {
    for (auto& node : nodes_) node->active = false;
    if (depth_ > 0) {
      dirty_ = true;
    } else {
      // Destroying a callback may reach this list again: let go outside the member.
      auto dead = std::move(nodes_);
      nodes_.clear();
    }
  }

  size_t Count() const {
    size_t n = 0;
    for (const auto& node : nodes_) n += node->active ? 1 : 0;
    return n;
  }

 private:
  struct Depth {
    explicit Depth(ObserverList& l) : list(l) { ++list.depth_; }
    ~Depth() {
      if (--list.depth_ == 0 && list.dirty_) list.Compact();
    }
    ObserverList& list;
  };

  void Remove(Node* node) {
    if (depth_ > 0) {
      dirty_ = true;
      return;
    }
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
      if (it->get() == node) {
        nodes_.erase(it);
        return;
      }
    }
  }

  void Compact() {
    dirty_ = false;
    std::vector<std::shared_ptr<Node>> live;
    live.reserve(nodes_.size());
    for (auto& node : nodes_) {
      if (node->active) live.push_back(node);
    }
    // The dead ones go when `dead` does, after the list is consistent again: destroying a
    // callback may reach this list.
    auto dead = std::exchange(nodes_, std::move(live));
  }

  std::vector<std::shared_ptr<Node>> nodes_;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace rx::internal
