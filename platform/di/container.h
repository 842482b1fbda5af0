// The dependency-injection container. An installer binds contracts (interfaces or base classes)
// to implementations and says how each is built; consumers then resolve contracts and get
// std::shared_ptr instances. There is no reflection: every binding that cannot default-construct
// its implementation gives a method that receives the container and resolves what it needs.
//
//   di::Container project;
//   project.Bind<ILocalStorage>().To<PrefsStorage>().AsSingle();
//   project.Bind<IClaimCompleted, IClaimable>().To<ClaimManager>()
//       .FromMethod([](di::Container& c) {
//         return std::make_shared<ClaimManager>(c.Resolve<ILocalStorage>());
//       })
//       .AsSingle();                          // one ClaimManager serves both contracts
//   project.Bind<IUseCase>().To<UseCase>();   // transient: a new one every resolve
//   project.Bind<Analytics>().AsSingle().NonLazy();
//   project.FinishInstall();                  // builds non-lazy ones, runs Initialize
//
//   di::Container scene(&project);            // resolves fall back to the project container
//
// Scopes: AsTransient (the default: the method runs on every resolve, which is how objects are
// taken from a pool or a locator), AsSingle (built on first resolve, then shared by every
// contract of the binding), FromInstance (a ready object). NonLazy builds at FinishInstall.
// WithId("x") makes a binding answer only ResolveId<T>("x"); WhenInjectedInto<C>() makes it
// answer only resolves made for consumer C: resolves made by the method of a binding whose
// implementation or one of whose contracts is C, or resolves given di::For<C>().
// WithArguments(a, b) stores bind-time values that the method receives after the container.
//
// Resolve throws MissingBindingError (naming the type) when nothing answers, ResolveError when
// two bindings of one container answer equally, CircularDependencyError when building an
// instance needs itself. TryResolve gives nullptr instead of the missing-binding error.
//
// A parent must outlive its children. Everything runs on one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/errors.h"
#include "platform/di/factory.h"
#include "platform/di/lifecycle.h"
#include "platform/di/type_name.h"

namespace di {

class Container;

// The consumer a resolve is made for, to reach bindings restricted with WhenInjectedInto.
class Consumer {
 public:
  explicit Consumer(std::type_index type) : type_(type) {}
  std::type_index Type() const { return type_; }

 private:
  std::type_index type_;
};

// c.Resolve<IConfig>(di::For<AdsManager>())
template <class T>
Consumer For() {
  return Consumer(typeid(T));
}

namespace internal {

using AnyPtr = std::shared_ptr<void>;

enum class Scope { kTransient, kSingle, kInstance };

// One binding: its contracts, how to build its implementation and its cached instance. Every
// contract of the binding shares this object, hence one single instance for all of them.
struct Provider {
  std::vector<std::type_index> contracts;
  // For each contract: turns a pointer to the implementation into one to the contract.
  std::vector<AnyPtr (*)(const AnyPtr&)> casts;
  std::type_index impl = typeid(void);
  std::function<AnyPtr(Container&)> make;
  Scope scope = Scope::kTransient;
  bool non_lazy = false;
  std::optional<std::string> id;
  std::optional<std::type_index> only_into;
  AnyPtr instance;
  bool constructing = false;
  uint64_t order = 0;
  int bound_contracts = 0;
};

template <class Impl, class Contract>
AnyPtr CastTo(const AnyPtr& impl) {
  return std::static_pointer_cast<Contract>(std::static_pointer_cast<Impl>(impl));
}

template <class Impl>
std::function<AnyPtr(Container&)> DefaultMake() {
  if constexpr (std::is_default_constructible_v<Impl> && !std::is_abstract_v<Impl>) {
    return [](Container&) -> AnyPtr { return std::make_shared<Impl>(); };
  } else {
    return nullptr;
  }
}

template <class R, class Impl>
AnyPtr ToImpl(R&& made) {
  std::shared_ptr<Impl> p = std::forward<R>(made);
  return p;
}

}  // namespace internal

// Options shared by every kind of binder. Each returns the binder itself, so calls chain.
template <class Derived>
class BindingOptions {
 public:
  // Built on first resolve and shared by every contract of the binding.
  Derived& AsSingle() {
    if (provider_->scope != internal::Scope::kInstance) provider_->scope = internal::Scope::kSingle;
    return Self();
  }
  // Built on every resolve (the default).
  Derived& AsTransient() {
    if (provider_->scope == internal::Scope::kInstance) {
      throw BindingError("A binding to an instance cannot be transient: " +
                         TypeName(provider_->impl));
    }
    provider_->scope = internal::Scope::kTransient;
    return Self();
  }
  // Built when installation finishes, before any consumer asks (normally with AsSingle).
  Derived& NonLazy() {
    provider_->non_lazy = true;
    return Self();
  }
  // Answers only resolves that name this identifier.
  Derived& WithId(std::string id) {
    provider_->id = std::move(id);
    return Self();
  }
  // Answers only resolves made for consumer C (see the header's summary).
  template <class C>
  Derived& WhenInjectedInto() {
    provider_->only_into = std::type_index(typeid(C));
    return Self();
  }

 protected:
  BindingOptions(Container* container, std::shared_ptr<internal::Provider> provider)
      : container_(container), provider_(std::move(provider)) {}

  Derived& Self() { return static_cast<Derived&>(*this); }

  Container* container_;
  std::shared_ptr<internal::Provider> provider_;
};

// Binder once WithArguments has stored bind-time values: FromMethod's function then takes
// (Container&, const Args&...).
template <class Impl, class... Args>
class ArgumentBinder : public BindingOptions<ArgumentBinder<Impl, Args...>> {
  using Base = BindingOptions<ArgumentBinder<Impl, Args...>>;

 public:
  ArgumentBinder(Container* container, std::shared_ptr<internal::Provider> provider,
                 std::tuple<Args...> args)
      : Base(container, std::move(provider)),
        args_(std::make_shared<std::tuple<Args...>>(std::move(args))) {}

  template <class F>
  ArgumentBinder& FromMethod(F method) {
    static_assert(std::is_invocable_v<F&, Container&, const Args&...>,
                  "the method takes (di::Container&, const Args&...)");
    this->provider_->make = [method = std::move(method),
                             args = args_](Container& c) mutable -> internal::AnyPtr {
      return std::apply(
          [&](const Args&... a) {
            return internal::ToImpl<decltype(method(c, a...)), Impl>(method(c, a...));
          },
          *args);
    };
    return *this;
  }

 private:
  std::shared_ptr<std::tuple<Args...>> args_;
};

// Binder of a binding of Contracts... to Impl. Obtained from Container::Bind.
template <class Impl, class... Contracts>
class Binder : public BindingOptions<Binder<Impl, Contracts...>> {
  using Base = BindingOptions<Binder<Impl, Contracts...>>;
  static constexpr bool kValid = (std::is_convertible_v<Impl*, Contracts*> && ...);

 public:
  Binder(Container* container, std::shared_ptr<internal::Provider> provider)
      : Base(container, std::move(provider)) {
    this->provider_->impl = std::type_index(typeid(Impl));
    if constexpr (kValid) {
      this->provider_->casts = {&internal::CastTo<Impl, Contracts>...};
      this->provider_->make = internal::DefaultMake<Impl>();
    } else {
      // Bind<IA, IB>() before To<Impl>(): nothing can be built yet.
      this->provider_->casts.clear();
      this->provider_->make = nullptr;
    }
  }

  // Chooses the implementation. Call before any From... method.
  template <class U>
  Binder<U, Contracts...> To() {
    static_assert((std::is_convertible_v<U*, Contracts*> && ...),
                  "the implementation must derive from every contract of the binding");
    return Binder<U, Contracts...>(this->container_, this->provider_);
  }

  // Builds the implementation with a function of the container returning a std::shared_ptr
  // to the implementation (or to a type derived from it).
  template <class F>
  Binder& FromMethod(F method) {
    static_assert(kValid, "call To<Impl>() first");
    static_assert(std::is_invocable_v<F&, Container&>, "the method takes (di::Container&)");
    this->provider_->make = [method = std::move(method)](Container& c) mutable {
      return internal::ToImpl<decltype(method(c)), Impl>(method(c));
    };
    return *this;
  }

  // Builds Impl(c.Resolve<Deps>()...).
  template <class... Deps>
  Binder& FromNew();

  // Hands out a ready object.
  Binder& FromInstance(std::shared_ptr<Impl> instance);

  // Stores bind-time values the method receives after the container.
  template <class... Args>
  ArgumentBinder<Impl, std::decay_t<Args>...> WithArguments(Args&&... args) {
    static_assert(kValid, "call To<Impl>() first");
    return ArgumentBinder<Impl, std::decay_t<Args>...>(
        this->container_, this->provider_,
        std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...));
  }
};

// Binder of a factory object; a single factory per binding.
template <class T, class... Args>
class FactoryBinder : public BindingOptions<FactoryBinder<T, Args...>> {
  using Base = BindingOptions<FactoryBinder<T, Args...>>;
  using FactoryType = Factory<T, Args...>;

 public:
  FactoryBinder(Container* container, std::shared_ptr<internal::Provider> provider)
      : Base(container, std::move(provider)) {
    this->provider_->impl = std::type_index(typeid(FactoryType));
    this->provider_->casts = {&internal::CastTo<FactoryType, FactoryType>};
    this->provider_->scope = internal::Scope::kSingle;
  }

  // Create(args...) calls method(container, args...), the container being the one bound in.
  template <class F>
  FactoryBinder& FromMethod(F method);

  // The factory is an instance of F (derived from Factory<T, Args...>), default-constructed or
  // built by maker(container).
  template <class F>
  FactoryBinder& FromFactory();
  template <class F, class Maker>
  FactoryBinder& FromFactory(Maker maker);
};

class Container {
 public:
  explicit Container(Container* parent = nullptr);
  ~Container();

  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  Container* Parent() const { return parent_; }

  // Starts a binding of one or more contracts; the implementation is the first contract until
  // To<Impl>() says otherwise.
  template <class First, class... Rest>
  Binder<First, First, Rest...> Bind() {
    return Binder<First, First, Rest...>(
        this, AddBinding({std::type_index(typeid(First)), std::type_index(typeid(Rest))...}));
  }

  // Binds di::Factory<T, Args...>.
  template <class T, class... Args>
  FactoryBinder<T, Args...> BindFactory() {
    return FactoryBinder<T, Args...>(this,
                                     AddBinding({std::type_index(typeid(Factory<T, Args...>))}));
  }

  template <class T>
  std::shared_ptr<T> Resolve() {
    return Cast<T>(ResolveAny(typeid(T), nullptr, nullptr, true));
  }
  template <class T>
  std::shared_ptr<T> Resolve(const Consumer& consumer) {
    return Cast<T>(ResolveAny(typeid(T), nullptr, &consumer, true));
  }
  template <class T>
  std::shared_ptr<T> ResolveId(const std::string& id) {
    return Cast<T>(ResolveAny(typeid(T), &id, nullptr, true));
  }
  template <class T>
  std::shared_ptr<T> ResolveId(const std::string& id, const Consumer& consumer) {
    return Cast<T>(ResolveAny(typeid(T), &id, &consumer, true));
  }
  // nullptr when nothing is bound; the other errors still throw.
  template <class T>
  std::shared_ptr<T> TryResolve() {
    return Cast<T>(ResolveAny(typeid(T), nullptr, nullptr, false));
  }
  template <class T>
  std::shared_ptr<T> TryResolve(const Consumer& consumer) {
    return Cast<T>(ResolveAny(typeid(T), nullptr, &consumer, false));
  }
  template <class T>
  std::shared_ptr<T> TryResolveId(const std::string& id) {
    return Cast<T>(ResolveAny(typeid(T), &id, nullptr, false));
  }

  // Every binding of T without identifier: this container's in binding order, then the
  // parent's. Empty when there is none.
  template <class T>
  std::vector<std::shared_ptr<T>> ResolveAll() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : ResolveAllAny(typeid(T), nullptr, nullptr)) out.push_back(Cast<T>(p));
    return out;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> ResolveAllId(const std::string& id) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : ResolveAllAny(typeid(T), &id, nullptr)) out.push_back(Cast<T>(p));
    return out;
  }

  // Whether T (without identifier, or with id) is bound here or in a parent.
  template <class T>
  bool HasBinding() const {
    return HasAny(typeid(T), nullptr);
  }
  template <class T>
  bool HasBindingId(const std::string& id) const {
    return HasAny(typeid(T), &id);
  }

  // Removes this container's bindings of contract T (every identifier); the other contracts of
  // those bindings stay bound.
  template <class T>
  void Unbind() {
    UnbindAny(typeid(T));
  }
  // Removes every binding of this container. Instances already built stay alive while someone
  // holds them; those the container must dispose are still disposed at teardown.
  void UnbindAll();

  // Ends installation: builds the non-lazy bindings, then calls Initialize on every binding
  // that lists IInitializable, both in binding order. Only once.
  void FinishInstall();
  bool IsInstallFinished() const { return install_finished_; }

  // Teardown: Dispose on every built instance bound as IDisposable, in reverse binding order,
  // once each; then unbinds everything. Later calls do nothing. The destructor calls it.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  // Expires when the container is destroyed; lazy references and factories check it.
  std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  template <class, class...>
  friend class Binder;

  struct Entry {
    std::shared_ptr<internal::Provider> provider;
    size_t contract_index;
  };

  template <class T>
  static std::shared_ptr<T> Cast(internal::AnyPtr p) {
    return std::static_pointer_cast<T>(std::move(p));
  }

  std::shared_ptr<internal::Provider> AddBinding(std::vector<std::type_index> contracts);
  internal::AnyPtr ResolveAny(std::type_index type, const std::string* id, const Consumer* consumer,
                              bool required);
  std::vector<internal::AnyPtr> ResolveAllAny(std::type_index type, const std::string* id,
                                              const Consumer* consumer);
  void CollectAll(std::type_index type, const std::string* id, const Consumer* consumer,
                  std::vector<internal::AnyPtr>& out);
  const Entry* FindLocal(std::type_index type, const std::string* id,
                         const Consumer* consumer) const;
  bool HasAny(std::type_index type, const std::string* id) const;
  void UnbindAny(std::type_index type);
  internal::AnyPtr Provide(internal::Provider& provider);
  void TrackDisposable(const internal::Provider& provider, const internal::AnyPtr& instance);
  void SetInstance(internal::Provider& provider, internal::AnyPtr instance);

  Container* parent_;
  std::unordered_map<std::type_index, std::vector<Entry>> entries_;
  std::vector<std::shared_ptr<internal::Provider>> providers_;  // binding order
  std::vector<std::pair<uint64_t, std::shared_ptr<IDisposable>>> disposables_;
  uint64_t next_order_ = 0;
  bool install_finished_ = false;
  bool disposed_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class Impl, class... Contracts>
Binder<Impl, Contracts...>& Binder<Impl, Contracts...>::FromInstance(
    std::shared_ptr<Impl> instance) {
  static_assert(kValid, "call To<Impl>() first");
  if (!instance) throw BindingError("FromInstance given no object for " + TypeName<Impl>());
  std::shared_ptr<Impl> held = instance;
  this->provider_->make = [held](Container&) -> internal::AnyPtr { return held; };
  this->container_->SetInstance(*this->provider_, std::move(instance));
  return *this;
}

template <class Impl, class... Contracts>
template <class... Deps>
Binder<Impl, Contracts...>& Binder<Impl, Contracts...>::FromNew() {
  static_assert(kValid, "call To<Impl>() first");
  this->provider_->make = [](Container& c) -> internal::AnyPtr {
    return std::make_shared<Impl>(c.template Resolve<Deps>()...);
  };
  return *this;
}

template <class T, class... Args>
template <class F>
FactoryBinder<T, Args...>& FactoryBinder<T, Args...>::FromMethod(F method) {
  static_assert(std::is_invocable_v<F&, Container&, Args...>,
                "the method takes (di::Container&, Args...)");
  this->provider_->make = [method = std::move(method)](Container& c) -> internal::AnyPtr {
    return std::make_shared<FactoryType>(
        [method, &c, life = c.LifeToken()](Args... args) mutable -> std::shared_ptr<T> {
          if (life.expired()) throw Error("Factory used after its container was destroyed");
          return method(c, std::forward<Args>(args)...);
        });
  };
  return *this;
}

template <class T, class... Args>
template <class F>
FactoryBinder<T, Args...>& FactoryBinder<T, Args...>::FromFactory() {
  return FromFactory<F>([](Container&) { return std::make_shared<F>(); });
}

template <class T, class... Args>
template <class F, class Maker>
FactoryBinder<T, Args...>& FactoryBinder<T, Args...>::FromFactory(Maker maker) {
  static_assert(std::is_convertible_v<F*, FactoryType*>,
                "the factory class must derive from di::Factory<T, Args...>");
  this->provider_->make = [maker = std::move(maker)](Container& c) mutable -> internal::AnyPtr {
    std::shared_ptr<F> made = maker(c);
    std::shared_ptr<FactoryType> base = std::move(made);
    return base;
  };
  return *this;
}

}  // namespace di
