// base::Callback<R(Args...)>: a copyable, comparable holder of something callable.
//
// Unlike std::function, two callbacks can be compared, which is what removing a handler from an
// event by value needs:
//   - callbacks bound to the same object and the same member function compare equal, however
//     many times they were made (Callback::Bind);
//   - callbacks made from the same free function pointer compare equal;
//   - a callback made from a lambda or any other functor compares equal only to copies of itself
//     (copies share the stored functor);
//   - empty callbacks compare equal to each other.
//
//   struct Wallet {
//     void OnCoins(int32_t amount);
//   };
//   Wallet w;
//   auto a = base::Callback<void(int32_t)>::Bind(&w, &Wallet::OnCoins);
//   auto b = base::Callback<void(int32_t)>::Bind(&w, &Wallet::OnCoins);
//   assert(a == b);
//   base::Callback<void(int32_t)> c = [](int32_t) {};
//   auto d = c;
//   assert(c == d && !(c == base::Callback<void(int32_t)>([](int32_t) {})));
//
// A bound callback holds a plain pointer to its object: it does not keep the object alive and the
// owner must unregister it before the object goes. Calling an empty callback is a programming
// error (asserts; throws std::bad_function_call in release builds).
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace base {

template <class Sig>
class Callback;

namespace internal {

template <class R, class... Args>
class CallbackImpl {
 public:
  virtual ~CallbackImpl() = default;
  virtual R Invoke(Args&&... args) = 0;
  // Identity beyond sharing the same impl: only bound members and function pointers have it.
  virtual bool SameTarget(const CallbackImpl& other) const = 0;
};

template <class F, class R, class... Args>
class FunctorImpl final : public CallbackImpl<R, Args...> {
 public:
  template <class G>
  explicit FunctorImpl(G&& f) : f_(std::forward<G>(f)) {}
  R Invoke(Args&&... args) override {
    if constexpr (std::is_void_v<R>) {
      std::invoke(f_, std::forward<Args>(args)...);
    } else {
      return std::invoke(f_, std::forward<Args>(args)...);
    }
  }
  bool SameTarget(const CallbackImpl<R, Args...>& other) const override { return this == &other; }

 private:
  F f_;
};

template <class R, class... Args>
class FunctionPointerImpl final : public CallbackImpl<R, Args...> {
 public:
  using Fn = R (*)(Args...);
  explicit FunctionPointerImpl(Fn fn) : fn_(fn) {}
  R Invoke(Args&&... args) override { return fn_(std::forward<Args>(args)...); }
  bool SameTarget(const CallbackImpl<R, Args...>& other) const override {
    if (typeid(other) != typeid(*this)) return false;
    return static_cast<const FunctionPointerImpl&>(other).fn_ == fn_;
  }

 private:
  Fn fn_;
};

// Identity of a bound member: the address of the object (as the class that declares the method)
// and the method itself.
template <class M, class R, class... Args>
class MemberKeyImpl : public CallbackImpl<R, Args...> {
 public:
  MemberKeyImpl(const volatile void* addr, M method) : addr_(addr), method_(method) {}
  bool SameTarget(const CallbackImpl<R, Args...>& other) const override {
    const auto* o = dynamic_cast<const MemberKeyImpl*>(&other);
    return o && o->addr_ == addr_ && o->method_ == method_;
  }

 protected:
  const volatile void* addr_;
  M method_;
};

template <class P, class M, class R, class... Args>
class MemberImpl final : public MemberKeyImpl<M, R, Args...> {
 public:
  MemberImpl(P obj, M method) : MemberKeyImpl<M, R, Args...>(obj, method), obj_(obj) {}
  R Invoke(Args&&... args) override {
    if constexpr (std::is_void_v<R>) {
      std::invoke(this->method_, obj_, std::forward<Args>(args)...);
    } else {
      return std::invoke(this->method_, obj_, std::forward<Args>(args)...);
    }
  }

 private:
  P obj_;
};

template <class M>
struct MemberClass;
template <class C, class F>
struct MemberClass<F C::*> {
  using type = C;
};

}  // namespace internal

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  using Signature = R(Args...);

  Callback() = default;

  // Free function: equal to any other callback made from the same function.
  Callback(R (*fn)(Args...)) {  // NOLINT(google-explicit-constructor)
    if (fn) impl_ = std::make_shared<internal::FunctionPointerImpl<R, Args...>>(fn);
  }

  // Any other callable (lambda, functor, std::function): equal only to copies of this callback.
  template <class F, class D = std::decay_t<F>,
            std::enable_if_t<!std::is_same_v<D, Callback> && !std::is_pointer_v<D> &&
                                 std::is_invocable_r_v<R, D&, Args...>,
                             int> = 0>
  // NOLINTNEXTLINE(google-explicit-constructor,bugprone-forwarding-reference-overload)
  Callback(F&& f) {
    if constexpr (std::is_constructible_v<bool, const D&>) {
      if (!static_cast<bool>(f)) return;  // an empty std::function stays empty
    }
    impl_ = std::make_shared<internal::FunctorImpl<D, R, Args...>>(std::forward<F>(f));
  }

  // Binds obj and method; equal to every callback bound to the same object and method.
  template <class T, class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
  static Callback Bind(U* obj, R (T::*method)(Args...)) {
    return BindImpl(obj, method);
  }
  template <class T, class U, std::enable_if_t<std::is_convertible_v<const U*, const T*>, int> = 0>
  static Callback Bind(const U* obj, R (T::*method)(Args...) const) {
    return BindImpl(obj, method);
  }
  // Members whose parameters differ but accept Args (e.g. take by value what is passed by
  // reference).
  template <class U, class M,
            std::enable_if_t<std::is_member_function_pointer_v<M> &&
                                 std::is_invocable_r_v<R, M, U*, Args...>,
                             int> = 0>
  static Callback Bind(U* obj, M method) {
    return BindImpl(obj, method);
  }

  R operator()(Args... args) const {
    assert(impl_ && "calling an empty base::Callback");
    if (!impl_) throw std::bad_function_call();
    return impl_->Invoke(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return impl_ != nullptr; }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.impl_ == b.impl_) return true;
    if (!a.impl_ || !b.impl_) return false;
    return a.impl_->SameTarget(*b.impl_);
  }
  friend bool operator!=(const Callback& a, const Callback& b) { return !(a == b); }

 private:
  template <class U, class M>
  static Callback BindImpl(U* obj, M method) {
    assert(obj && method && "binding a null object or method");
    // Address the object as the class that declares the method, so that binding through a
    // derived pointer or a const pointer gives the same identity.
    using C = typename internal::MemberClass<M>::type;
    using Target = std::conditional_t<std::is_const_v<U>, const C, C>;
    Target* target = obj;
    Callback cb;
    cb.impl_ = std::make_shared<internal::MemberImpl<Target*, M, R, Args...>>(target, method);
    return cb;
  }

  std::shared_ptr<internal::CallbackImpl<R, Args...>> impl_;
};

}  // namespace base
