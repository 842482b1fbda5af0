// Handles that end something when disposed, most often a subscription.
//
// rx::Disposable owns one such ending: Dispose() runs it once; destroying the handle disposes
// it too, so a subscription lives exactly as long as its handle. Keep it in a member, or move
// it into an rx::CompositeDisposable that ends every subscription of a view at once:
//
//   model.IsOpen.Subscribe([this](bool open) { ... }).AddTo(disposables_);
//   ...
//   disposables_.Clear();   // on recycle: every subscription ends, the set is reusable
//
// A disposed CompositeDisposable disposes at once whatever is added to it later.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace rx {

class CompositeDisposable;

class [[nodiscard]] Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> on_dispose) : on_dispose_(std::move(on_dispose)) {}
  ~Disposable() { Dispose(); }

  Disposable(Disposable&& other) noexcept;
  Disposable& operator=(Disposable&& other) noexcept;
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;

  // Runs the ending once; later calls do nothing. Safe from inside the callback it ends.
  void Dispose();
  bool IsDisposed() const { return !on_dispose_; }

  // Hands this handle over to the set.
  void AddTo(CompositeDisposable& composite) &&;

 private:
  std::function<void()> on_dispose_;
};

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  ~CompositeDisposable() { Dispose(); }

  // Moving takes the other set's handles; assigning first disposes the handles held here.
  CompositeDisposable(CompositeDisposable&& other) noexcept;
  CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  // Keeps the handle; disposes it at once when the set is already disposed.
  void Add(Disposable disposable);
  // Disposes every handle held, in the order added; the set stays usable.
  void Clear();
  // Disposes every handle held and every one added from now on.
  void Dispose();

  bool IsDisposed() const { return disposed_; }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

// Same as std::move(disposable).AddTo(composite).
inline void AddTo(Disposable disposable, CompositeDisposable& composite) {
  composite.Add(std::move(disposable));
}

}  // namespace rx
