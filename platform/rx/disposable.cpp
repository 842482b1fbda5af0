/*
 * Runs a stored ending at most once, alone or as part of a set. The callback is taken out of its
 * handle before it is called, and a move empties the source. A set likewise detaches its list
 * before disposing the handles, so an ending can call back into it.
 */
#include "platform/rx/disposable.h"

#include <utility>

namespace rx {

// A moved-from std::function may still hold a callable, so the exchange empties it; otherwise both
// destructors could run the ending.
Disposable::Disposable(Disposable&& other) noexcept
    : on_dispose_(std::exchange(other.on_dispose_, nullptr)) {}

Disposable& Disposable::operator=(Disposable&& other) noexcept {
  if (this != &other) {
    Dispose();
    on_dispose_ = std::exchange(other.on_dispose_, nullptr);
  }
  return *this;
}

void Disposable::Dispose() {
  if (!on_dispose_) return;
  // Clear first: the ending may destroy or reach this handle again.
  auto on_dispose = std::exchange(on_dispose_, nullptr);
  on_dispose();
}

void Disposable::AddTo(CompositeDisposable& composite) && {
  composite.Add(std::move(*this));
}

CompositeDisposable::CompositeDisposable(CompositeDisposable&& other) noexcept
    : items_(std::move(other.items_)), disposed_(std::exchange(other.disposed_, false)) {
  other.items_.clear();
}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
  if (this != &other) {
    Clear();
    items_ = std::move(other.items_);
    other.items_.clear();
    disposed_ = std::exchange(other.disposed_, false);
  }
  return *this;
}

void CompositeDisposable::Add(Disposable disposable) {
  if (disposed_) {
    disposable.Dispose();
    return;
  }
  items_.push_back(std::move(disposable));
}

void CompositeDisposable::Clear() {
  // Take the list first: an ending may add to this set.
  std::vector<Disposable> items = std::move(items_);
  items_.clear();
  for (auto& item : items) item.Dispose();
}

void CompositeDisposable::Dispose() {
  // Set before Clear, so a handle that an ending adds meanwhile is disposed at once instead of
  // staying in items_.
  disposed_ = true;
  Clear();
}

}  // namespace rx
