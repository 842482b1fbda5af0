// A typed publish/subscribe bus that lives in a container. A signal is any copyable type;
// it must be declared before it is fired or subscribed to.
//
//   di::InstallSignalBus(container);
//   auto bus = container.Resolve<di::SignalBus>();
//   bus->DeclareSignal<GoBackHomeSignal>().OptionalSubscriber();
//   bus->DeclareSignal<BottomNavBarSignal>();
//   auto token = bus->Subscribe<BottomNavBarSignal>([](const BottomNavBarSignal& s) { ... });
//   bus->Subscribe<GoBackHomeSignal>(this, &HomeScene::OnGoBackHome);
//   bus->Subscribe<TintSignal>(on_tint_);   // a base::Callback, removable by equality
//   bus->Fire(BottomNavBarSignal{BottomNavBarSignal::AnimationType::Show});
//   bus->Unsubscribe(token);
//   bus->Unsubscribe<GoBackHomeSignal>(this, &HomeScene::OnGoBackHome);
//
// Firing or subscribing to a signal that is not declared throws di::SignalError. Firing a
// declared signal nobody listens to: nothing for a signal declared with OptionalSubscriber();
// a warning through the missing-subscriber handler (by default a line on stderr) for a plain
// declaration; a SignalError for one declared with RequireSubscriber(). TryFire fires only
// when the signal is declared and never warns.
//
// Parent buses: the bus InstallSignalBus puts in a child container knows the bus of the
// parent container. A signal the child bus does not declare itself is handled by the nearest
// ancestor that declares it: subscribing, unsubscribing and firing through the child then act
// on that ancestor's subscriber list, so a scene can talk on the project's signals. A child
// declaration of the same signal hides the parent's inside the child.
//
// Subscribers run in subscription order. A fire runs the list as it was when the fire
// started: one added meanwhile waits for the next fire, one removed meanwhile and not yet run
// is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "platform/di/errors.h"
#include "platform/di/type_name.h"

namespace di {

class Container;

// Identifies one subscription, to remove it.
class SignalSubscription {
 public:
  SignalSubscription() = default;
  bool IsValid() const { return id_ != 0; }
  friend bool operator==(const SignalSubscription&, const SignalSubscription&) = default;

 private:
  friend class SignalBus;
  SignalSubscription(std::type_index signal, uint64_t id) : signal_(signal), id_(id) {}

  std::type_index signal_ = typeid(void);
  uint64_t id_ = 0;
};

// What a fire with no subscriber does.
enum class MissingSubscriber { kIgnore, kWarn, kThrow };

class SignalBus {
 public:
  explicit SignalBus(std::shared_ptr<SignalBus> parent = nullptr);

  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  const std::shared_ptr<SignalBus>& Parent() const { return parent_; }

  // Returned by DeclareSignal to adjust the declaration.
  class Declaration {
   public:
    // Firing with nobody subscribed is normal.
    Declaration& OptionalSubscriber();
    // Firing with nobody subscribed is an error.
    Declaration& RequireSubscriber();

   private:
    friend class SignalBus;
    explicit Declaration(MissingSubscriber* mode) : mode_(mode) {}
    MissingSubscriber* mode_;
  };

  // Declares S on this bus; declaring it twice on one bus throws SignalError.
  template <class S>
  Declaration DeclareSignal() {
    return Declaration(Declare(typeid(S), TypeName<S>()));
  }
  template <class S>
  void DeclareSignalOptional() {
    DeclareSignal<S>().OptionalSubscriber();
  }
  // Whether S is declared here or on an ancestor.
  template <class S>
  bool IsDeclared() const {
    return Find(typeid(S)) != nullptr;
  }

  // Subscribes a callable taking (const S&) or nothing.
  template <class S, class F>
  SignalSubscription Subscribe(F callback) {
    return Add(typeid(S), TypeName<S>(), Adapt<S>(std::move(callback)), nullptr);
  }
  // Subscribes obj->method; Unsubscribe<S>(obj, method) removes it again. The method takes
  // (const S&), (S) or nothing.
  template <class S, class T, class M>
  SignalSubscription Subscribe(T* obj, M method) {
    auto key = std::make_shared<MethodKeyOf<T, M>>(obj, method);
    auto call = Adapt<S>([obj, method](const S& s) {
      if constexpr (std::is_invocable_v<M, T*, const S&>) {
        (obj->*method)(s);
      } else {
        (obj->*method)();
      }
    });
    return Add(typeid(S), TypeName<S>(), std::move(call), std::move(key));
  }

  // Subscribes a callback; Unsubscribe<S>(callback) with an equal callback removes it.
  template <class S>
  SignalSubscription Subscribe(base::Callback<void(const S&)> callback) {
    if (!callback) throw SignalError("Subscribing an empty callback to " + TypeName<S>());
    auto key = std::make_shared<CallbackKey<S>>(callback);
    return Add(typeid(S), TypeName<S>(), Adapt<S>([callback](const S& s) mutable { callback(s); }),
               std::move(key));
  }
  // Removes the latest subscription of a callback equal to this one.
  template <class S>
  void Unsubscribe(const base::Callback<void(const S&)>& callback) {
    if (!TryUnsubscribe<S>(callback)) {
      throw SignalError("No subscription of that callback to " + TypeName<S>());
    }
  }
  template <class S>
  bool TryUnsubscribe(const base::Callback<void(const S&)>& callback) {
    return RemoveMethod(typeid(S), TypeName<S>(), CallbackKey<S>(callback));
  }

  // Removes a subscription; throws SignalError when it is not (or no longer) subscribed.
  void Unsubscribe(const SignalSubscription& subscription);
  bool TryUnsubscribe(const SignalSubscription& subscription);
  // Removes the latest subscription of obj->method to S.
  template <class S, class T, class M>
  void Unsubscribe(T* obj, M method) {
    if (!TryUnsubscribe<S>(obj, method)) {
      throw SignalError("No subscription of that method to " + TypeName<S>());
    }
  }
  template <class S, class T, class M>
  bool TryUnsubscribe(T* obj, M method) {
    MethodKeyOf<T, M> key(obj, method);
    return RemoveMethod(typeid(S), TypeName<S>(), key);
  }

  template <class S>
  void Fire(const S& signal) {
    Raise(typeid(S), TypeName<S>(), &signal, false);
  }
  template <class S>
  void Fire() {
    Fire(S{});
  }
  // Fires only when S is declared somewhere; never reports a missing subscriber.
  template <class S>
  void TryFire(const S& signal) {
    Raise(typeid(S), TypeName<S>(), &signal, true);
  }
  template <class S>
  void TryFire() {
    TryFire(S{});
  }

  // Subscribers of S where it is declared (0 when undeclared).
  template <class S>
  size_t SubscriberCount() const {
    return CountOf(typeid(S));
  }

  // Receives the warning of a plain signal fired with no subscriber. Null restores stderr.
  void SetMissingSubscriberHandler(std::function<void(const std::string& message)> handler);

 private:
  struct MethodKey {
    virtual ~MethodKey() = default;
    virtual bool Equals(const MethodKey& other) const = 0;
  };
  template <class T, class M>
  struct MethodKeyOf final : MethodKey {
    MethodKeyOf(T* o, M m) : obj(o), method(m) {}
    bool Equals(const MethodKey& other) const override {
      auto* same = dynamic_cast<const MethodKeyOf*>(&other);
      return same != nullptr && same->obj == obj && same->method == method;
    }
    T* obj;
    M method;
  };
  template <class S>
  struct CallbackKey final : MethodKey {
    explicit CallbackKey(base::Callback<void(const S&)> c) : callback(std::move(c)) {}
    bool Equals(const MethodKey& other) const override {
      auto* same = dynamic_cast<const CallbackKey*>(&other);
      return same != nullptr && same->callback == callback;
    }
    base::Callback<void(const S&)> callback;
  };
  struct Subscriber {
    uint64_t id;
    std::function<void(const void*)> call;
    std::shared_ptr<const MethodKey> key;
    bool active = true;
  };
  struct Signal {
    std::string name;
    MissingSubscriber missing = MissingSubscriber::kWarn;
    std::vector<std::shared_ptr<Subscriber>> subscribers;
  };

  template <class S, class F>
  static std::function<void(const void*)> Adapt(F callback) {
    static_assert(std::is_invocable_v<F&, const S&> || std::is_invocable_v<F&>,
                  "a subscriber takes (const S&) or nothing");
    return [callback = std::move(callback)](const void* signal) mutable {
      if constexpr (std::is_invocable_v<F&, const S&>) {
        callback(*static_cast<const S*>(signal));
      } else {
        callback();
      }
    };
  }

  MissingSubscriber* Declare(std::type_index type, std::string name);
  Signal* Find(std::type_index type) const;
  Signal& Require(std::type_index type, const std::string& name, const char* action) const;
  SignalSubscription Add(std::type_index type, const std::string& name,
                         std::function<void(const void*)> call,
                         std::shared_ptr<const MethodKey> key);
  bool RemoveMethod(std::type_index type, const std::string& name, const MethodKey& key);
  void Raise(std::type_index type, const std::string& name, const void* signal, bool quiet);
  size_t CountOf(std::type_index type) const;
  void Warn(const std::string& message) const;

  std::shared_ptr<SignalBus> parent_;
  std::unordered_map<std::type_index, std::shared_ptr<Signal>> signals_;
  std::function<void(const std::string&)> missing_handler_;
};

// Binds a SignalBus, single, in the container; its parent is the parent container's bus, when
// there is one.
void InstallSignalBus(Container& container);

}  // namespace di
