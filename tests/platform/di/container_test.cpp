/*
 * Checks a dependency injection container by declaring bindings and comparing what comes back from
 * it. Object identity shows sharing, while small integers carried by the built objects and
 * counters in the factory methods show which binding answered and how often it ran. The later
 * groups nest a scene container in a project container, restrict bindings by identifier or
 * consumer, and log initialize and dispose calls. In those lifecycle tests order matters: bindings
 * come first, FinishInstall then builds and initializes, and disposal follows on Dispose or
 * destruction.
 */
#include "platform/di/container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/installer.h"
#include "platform/di/lazy.h"

namespace {

using di::Container;

struct IFoo {
  virtual ~IFoo() = default;
  virtual int Value() const = 0;
};
struct IBar {
  virtual ~IBar() = default;
  virtual std::string Name() const = 0;
};
// Bar is the second base so that its subobject sits at a different address than Foo's.
struct FooBar : IFoo, IBar {
  int Value() const override { return 7; }
  std::string Name() const override { return "foobar"; }
};
// The number it carries tells a test which binding, or which run of a method, produced the object.
// The default argument lets the container build it when a binding gives no method.
struct OtherFoo : IFoo {
  explicit OtherFoo(int v = 1) : v(v) {}
  int Value() const override { return v; }
  int v;
};

TEST(ContainerScopes, SingleIsSharedByEveryContractOfTheBinding) {
  Container c;
  c.Bind<IFoo, IBar>().To<FooBar>().AsSingle();
  auto foo = c.Resolve<IFoo>();
  auto bar = c.Resolve<IBar>();
  EXPECT_EQ(c.Resolve<IFoo>(), foo);
  // Same object through both contracts, and each pointer usable.
  EXPECT_EQ(dynamic_cast<FooBar*>(foo.get()), dynamic_cast<FooBar*>(bar.get()));
  EXPECT_EQ(foo->Value(), 7);
  EXPECT_EQ(bar->Name(), "foobar");
}

// The single scope belongs to the binding rather than to the implementation type, so two Bind
// statements naming FooBar cache two objects. The casts back to FooBar are needed because an IFoo
// pointer and an IBar pointer cannot be compared directly.
TEST(ContainerScopes, TwoBindingsOfOneImplementationAreTwoSingles) {
  Container c;
  c.Bind<IFoo>().To<FooBar>().AsSingle();
  c.Bind<IBar>().To<FooBar>().AsSingle();
  EXPECT_NE(dynamic_cast<FooBar*>(c.Resolve<IFoo>().get()),
            dynamic_cast<FooBar*>(c.Resolve<IBar>().get()));
}

// The IFoo binding sets no scope and behaves like a transient: its method runs per resolve, so the
// counter gives 1, then 2.
TEST(ContainerScopes, TransientAndMethodBuildOnEveryResolve) {
  Container c;
  int calls = 0;
  c.Bind<IFoo>().To<OtherFoo>().FromMethod([&calls](Container&) {
    ++calls;
    return std::make_shared<OtherFoo>(calls);
  });
  c.Bind<IBar>().To<FooBar>().AsTransient();
  EXPECT_EQ(c.Resolve<IFoo>()->Value(), 1);
  EXPECT_EQ(c.Resolve<IFoo>()->Value(), 2);
  // Both results stay alive until the comparison ends, so the second object cannot reuse the
  // address of the first.
  EXPECT_NE(c.Resolve<IBar>(), c.Resolve<IBar>());
}

TEST(ContainerScopes, InstanceIsHandedOutAsGiven) {
  Container c;
  auto given = std::make_shared<OtherFoo>(42);
  c.Bind<IFoo>().To<OtherFoo>().FromInstance(given);
  EXPECT_EQ(c.Resolve<IFoo>(), given);
  // A null instance is refused while binding, before anything is resolved.
  EXPECT_THROW(c.Bind<IBar>().To<FooBar>().FromInstance(nullptr), di::BindingError);
}

// FromNew lists the constructor's dependencies, which the container resolves and passes in. The
// pointers match because IFoo is a single; a transient would give the service an object of its
// own.
TEST(ContainerScopes, MethodResolvesDependencies) {
  struct Service {
    explicit Service(std::shared_ptr<IFoo> foo) : foo(std::move(foo)) {}
    std::shared_ptr<IFoo> foo;
  };
  Container c;
  c.Bind<IFoo>().To<OtherFoo>().AsSingle();
  c.Bind<Service>().FromNew<IFoo>().AsSingle();
  EXPECT_EQ(c.Resolve<Service>()->foo, c.Resolve<IFoo>());
}

TEST(ContainerScopes, NonLazyIsBuiltWhenInstallationEnds) {
  struct Counted {
    // Counting in the constructor measures objects really built, whichever path asked for them.
    explicit Counted(int& built) { ++built; }
  };
  Container c;
  int built = 0;
  int lazy_built = 0;
  c.Bind<Counted>()
      .FromMethod([&](Container&) { return std::make_shared<Counted>(built); })
      .AsSingle()
      .NonLazy();
  c.Bind<OtherFoo>()
      .FromMethod([&](Container&) {
        ++lazy_built;
        return std::make_shared<OtherFoo>();
      })
      .AsSingle();
  // Binding alone builds nothing, not even with NonLazy; the work waits for FinishInstall.
  EXPECT_EQ(built, 0);
  c.FinishInstall();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(lazy_built, 0);
  // The resolve picks up the object made by FinishInstall, so the count stays at 1.
  c.Resolve<Counted>();
  EXPECT_EQ(built, 1);
  // Installation ends once per container; a second call is an error, not a no-op.
  EXPECT_THROW(c.FinishInstall(), di::BindingError);
}

TEST(ContainerParent, ChildFallsBackToParentAndHidesIt) {
  Container project;
  project.Bind<IFoo>()
      .To<OtherFoo>()
      .FromMethod([](Container&) { return std::make_shared<OtherFoo>(1); })
      .AsSingle();
  project.Bind<IBar>().To<FooBar>().AsSingle();
  Container scene(&project);
  // The parent's single is shared with the child, not rebuilt for it.
  EXPECT_EQ(scene.Resolve<IBar>(), project.Resolve<IBar>());
  EXPECT_TRUE(scene.HasBinding<IBar>());

  // The same contract bound in the child takes precedence instead of clashing with the parent's,
  // and the parent keeps answering 1 for itself.
  scene.Bind<IFoo>().To<OtherFoo>().FromMethod(
      [](Container&) { return std::make_shared<OtherFoo>(2); });
  EXPECT_EQ(scene.Resolve<IFoo>()->Value(), 2);
  EXPECT_EQ(project.Resolve<IFoo>()->Value(), 1);
}

// The lookup starts in the scene but finds Needs in the project, and its IFoo is then looked up
// from there. The result is the project's 1, although the scene that was asked binds IFoo to 2.
TEST(ContainerParent, ParentBindingBuildsFromParent) {
  struct Needs {
    explicit Needs(std::shared_ptr<IFoo> f) : foo(std::move(f)) {}
    std::shared_ptr<IFoo> foo;
  };
  Container project;
  project.Bind<IFoo>().To<OtherFoo>().FromMethod(
      [](Container&) { return std::make_shared<OtherFoo>(1); });
  project.Bind<Needs>().FromNew<IFoo>();
  Container scene(&project);
  scene.Bind<IFoo>().To<OtherFoo>().FromMethod(
      [](Container&) { return std::make_shared<OtherFoo>(2); });
  // The project binding's method receives the project container.
  EXPECT_EQ(scene.Resolve<Needs>()->foo->Value(), 1);
}

// Unlike a single resolve, ResolveAll adds the parent's bindings to the child's instead of hiding
// them: 1 and 2 from the scene, then 3 from the project. The binding with an identifier is left
// out; it would have added another 1.
TEST(ContainerResolve, ResolveAllInBindingOrderThenParent) {
  Container project;
  project.Bind<IFoo>().To<OtherFoo>().FromMethod(
      [](Container&) { return std::make_shared<OtherFoo>(3); });
  Container scene(&project);
  scene.Bind<IFoo>().To<OtherFoo>().FromMethod(
      [](Container&) { return std::make_shared<OtherFoo>(1); });
  scene.Bind<IFoo>().To<OtherFoo>().FromMethod(
      [](Container&) { return std::make_shared<OtherFoo>(2); });
  scene.Bind<IFoo>().To<OtherFoo>().WithId("x");
  std::vector<int> values;
  for (auto& foo : scene.ResolveAll<IFoo>()) values.push_back(foo->Value());
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
  // Having no bindings is a normal answer here and gives an empty list, where Resolve would throw.
  EXPECT_TRUE(Container().ResolveAll<IFoo>().empty());
  // Two equal bindings in one container cannot answer a single resolve.
  EXPECT_THROW(scene.Resolve<IFoo>(), di::ResolveError);
}

TEST(ContainerResolve, MissingBindingNamesTheType) {
  Container c;
  try {
    c.Resolve<IFoo>();
    FAIL() << "expected an error";
  } catch (const di::MissingBindingError& e) {
    EXPECT_NE(std::string(e.what()).find("IFoo"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("3Foo"), std::string::npos) << "mangled: " << e.what();
  }
  // TryResolve turns a missing binding into null, for callers that can do without the service.
  EXPECT_EQ(c.TryResolve<IFoo>(), nullptr);
  EXPECT_FALSE(c.HasBinding<IFoo>());
}

// The binding exists but its method returns null. Resolve treats that as an error, so its callers
// need no null check, while TryResolve passes the null on.
TEST(ContainerResolve, MethodGivingNothing) {
  Container c;
  c.Bind<IFoo>().FromMethod([](Container&) { return std::shared_ptr<IFoo>(); });
  EXPECT_THROW(c.Resolve<IFoo>(), di::ResolveError);
  EXPECT_EQ(c.TryResolve<IFoo>(), nullptr);
}

// A binding with one contract may stand for its own implementation, but IFoo is abstract and
// cannot be constructed. With two contracts and no To there is no class to build. Both mistakes
// surface on resolve and also at FinishInstall, so a bad setup is caught even if nobody asks for
// the service.
TEST(ContainerResolve, BindingWithoutImplementationOrMethodIsReported) {
  Container c;
  c.Bind<IFoo, IBar>().AsSingle();    // no To<>()
  c.Bind<IFoo>().WithId("abstract");  // abstract, no method
  EXPECT_THROW(c.Resolve<IBar>(), di::BindingError);
  EXPECT_THROW(c.ResolveId<IFoo>("abstract"), di::BindingError);
  EXPECT_THROW(c.FinishInstall(), di::BindingError);
}

// The identifier is part of the lookup key in both directions: a plain resolve does not see the
// named binding, and an unknown identifier does not fall back to another one.
TEST(ContainerResolve, IdentifiersSeparateBindings) {
  Container c;
  c.Bind<IFoo>()
      .To<OtherFoo>()
      .FromMethod([](Container&) { return std::make_shared<OtherFoo>(5); })
      .WithId("open_pack");
  EXPECT_EQ(c.ResolveId<IFoo>("open_pack")->Value(), 5);
  EXPECT_THROW(c.Resolve<IFoo>(), di::MissingBindingError);
  EXPECT_THROW(c.ResolveId<IFoo>("other"), di::MissingBindingError);
  EXPECT_EQ(c.TryResolveId<IFoo>("other"), nullptr);
  EXPECT_TRUE(c.HasBindingId<IFoo>("open_pack"));
  EXPECT_FALSE(c.HasBinding<IFoo>());
  try {
    c.ResolveId<IFoo>("missing");
  } catch (const di::MissingBindingError& e) {
    EXPECT_NE(std::string(e.what()).find("\"missing\""), std::string::npos) << e.what();
  }
}

// The key tells which of several Config bindings a consumer was given.
struct Config {
  int key;
};
struct IAds {
  virtual ~IAds() = default;
};
struct AdsManager : IAds {
  explicit AdsManager(std::shared_ptr<Config> c) : config(std::move(c)) {}
  std::shared_ptr<Config> config;
};
struct OtherConsumer {
  explicit OtherConsumer(std::shared_ptr<Config> c) : config(std::move(c)) {}
  std::shared_ptr<Config> config;
};

// Two Config bindings coexist without being ambiguous because the second applies only when
// AdsManager is the consumer. It wins there with 2, while OtherConsumer and a direct resolve get
// 1.
TEST(ContainerOnlyInto, BindingAppliesOnlyToItsConsumer) {
  Container c;
  c.Bind<Config>().FromInstance(std::make_shared<Config>(Config{1}));
  c.Bind<Config>().FromInstance(std::make_shared<Config>(Config{2})).WhenInjectedInto<AdsManager>();
  c.Bind<IAds>().To<AdsManager>().FromNew<Config>().AsSingle();
  c.Bind<OtherConsumer>().FromNew<Config>();

  EXPECT_EQ(c.Resolve<IAds>() == nullptr, false);
  EXPECT_EQ(std::static_pointer_cast<AdsManager>(c.Resolve<IAds>())->config->key, 2);
  EXPECT_EQ(c.Resolve<OtherConsumer>()->config->key, 1);
  EXPECT_EQ(c.Resolve<Config>()->key, 1);
  // Naming the consumer by hand selects the same binding that building an AdsManager would.
  EXPECT_EQ(c.Resolve<Config>(di::For<AdsManager>())->key, 2);
}

// The condition names the contract IAds, yet it matches while AdsManager is being built for that
// contract. It also holds across containers: the consumer is bound in the scene and the
// conditional Config in the project.
TEST(ContainerOnlyInto, ConsumerNamedByContractAndSeenFromChild) {
  Container project;
  project.Bind<Config>().FromInstance(std::make_shared<Config>(Config{3})).WhenInjectedInto<IAds>();
  Container scene(&project);
  scene.Bind<IAds>().To<AdsManager>().FromNew<Config>();
  EXPECT_EQ(std::static_pointer_cast<AdsManager>(scene.Resolve<IAds>())->config->key, 3);
  // Not visible to anyone else.
  EXPECT_THROW(scene.Resolve<Config>(), di::MissingBindingError);
  EXPECT_THROW(scene.Resolve<OtherConsumer>(), di::MissingBindingError);
}

// The values given to WithArguments reach the method after the container, in the order they were
// bound. IFoo is not among them; the method resolves it from the container it receives.
TEST(ContainerArguments, MethodReceivesBindTimeArguments) {
  struct Store {
    Store(int kind, std::string name, std::shared_ptr<IFoo> foo)
        : kind(kind), name(std::move(name)), foo(std::move(foo)) {}
    int kind;
    std::string name;
    std::shared_ptr<IFoo> foo;
  };
  Container c;
  c.Bind<IFoo>().To<OtherFoo>().AsSingle();
  c.Bind<Store>()
      .WithArguments(1, std::string("play"))
      .FromMethod([](Container& c, int kind, const std::string& name) {
        return std::make_shared<Store>(kind, name, c.Resolve<IFoo>());
      })
      .AsSingle();
  auto store = c.Resolve<Store>();
  EXPECT_EQ(store->kind, 1);
  EXPECT_EQ(store->name, "play");
  EXPECT_EQ(store->foo, c.Resolve<IFoo>());
  // Bind-time arguments do not change the scope: the store is still built once.
  EXPECT_EQ(c.Resolve<Store>(), store);
}

// Both types are empty because the cycle lies in the binding methods, not in the constructors.
struct CycleA {};
struct CycleB {};

// Resolving CycleA runs its method, which asks for CycleB, whose method asks for CycleA while that
// is still being built. The container reports the chain instead of recursing until the stack runs
// out.
TEST(ContainerErrors, CircularSingleIsReported) {
  Container c;
  c.Bind<CycleA>()
      .FromMethod([](Container& c) {
        c.Resolve<CycleB>();
        return std::make_shared<CycleA>();
      })
      .AsSingle();
  c.Bind<CycleB>()
      .FromMethod([](Container& c) {
        c.Resolve<CycleA>();
        return std::make_shared<CycleB>();
      })
      .AsSingle();
  try {
    c.Resolve<CycleA>();
    FAIL() << "expected a cycle error";
  } catch (const di::CircularDependencyError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("CycleA -> "), std::string::npos) << message;
    EXPECT_NE(message.find("CycleB"), std::string::npos) << message;
  }
  // The failed build left nothing half-built: a fixed graph resolves again.
  c.Unbind<CycleB>();
  // The old binding had to be removed first, since two equal CycleB bindings would make the
  // resolve ambiguous. CycleA keeps its original binding, so this also shows that its in-progress
  // state was cleared when the exception passed through.
  c.Bind<CycleB>().AsSingle();
  EXPECT_NE(c.Resolve<CycleA>(), nullptr);
}

// One binding can serve several contracts, and removing one of them leaves the others working.
TEST(ContainerUnbind, UnbindOneContractOrEverything) {
  Container c;
  c.Bind<IFoo, IBar>().To<FooBar>().AsSingle();
  c.Unbind<IFoo>();
  EXPECT_FALSE(c.HasBinding<IFoo>());
  EXPECT_TRUE(c.HasBinding<IBar>());
  EXPECT_NE(c.Resolve<IBar>(), nullptr);
  c.UnbindAll();
  EXPECT_FALSE(c.HasBinding<IBar>());
  EXPECT_EQ(c.TryResolve<IBar>(), nullptr);
}

// Records lifecycle calls into a shared log.
struct Lifecycle : di::IInitializable, di::IDisposable {
  // The log is held by reference and may be written from the container's destructor, so the vector
  // must outlive the container. The tests declare it outside the container's block.
  Lifecycle(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void Initialize() override { log.push_back("init " + name); }
  void Dispose() override { log.push_back("dispose " + name); }
  std::vector<std::string>& log;
  std::string name;
};
// Separate types give each object its own contract to be bound and resolved by.
struct LifecycleA : Lifecycle {
  using Lifecycle::Lifecycle;
};
struct LifecycleB : Lifecycle {
  using Lifecycle::Lifecycle;
};

// FinishInstall initializes a, then b, in binding order, and disposal runs backwards so that later
// bindings go first. The second Dispose and the destructor at the end of the block add nothing to
// the log.
TEST(ContainerLifecycle, InitializeInBindingOrderDisposeReversedOnce) {
  std::vector<std::string> log;
  {
    Container c;
    c.Bind<LifecycleA, di::IInitializable, di::IDisposable>()
        .FromMethod([&log](Container&) { return std::make_shared<LifecycleA>(log, "a"); })
        .AsSingle();
    // An instance supplied by the caller gets the same initialize and dispose calls as one the
    // container built.
    c.Bind<LifecycleB, di::IInitializable, di::IDisposable>().FromInstance(
        std::make_shared<LifecycleB>(log, "b"));
    // Not listed as IInitializable: the container leaves it alone.
    c.Bind<Lifecycle>()
        .To<LifecycleA>()
        .FromMethod([&log](Container&) { return std::make_shared<LifecycleA>(log, "unlisted"); })
        .AsSingle();
    c.FinishInstall();
    EXPECT_EQ(log, (std::vector<std::string>{"init a", "init b"}));
    // This builds the unlisted object, so its absence from the log comes from its contracts and
    // not from never having existed.
    c.Resolve<Lifecycle>();
    c.Dispose();
    c.Dispose();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"init a", "init b", "dispose b", "dispose a"}));
}

// UnbindAll drops the bindings, but the container still remembers what it built and disposes it on
// destruction. FinishInstall does not build a single merely because it is IDisposable, so the
// second binding's object is never made.
TEST(ContainerLifecycle, DestructorDisposesBuiltInstancesEvenAfterUnbindAll) {
  std::vector<std::string> log;
  {
    Container c;
    c.Bind<LifecycleA, di::IDisposable>()
        .FromMethod([&log](Container&) { return std::make_shared<LifecycleA>(log, "a"); })
        .AsSingle();
    c.Bind<LifecycleB, di::IDisposable>()
        .FromMethod([&log](Container&) { return std::make_shared<LifecycleB>(log, "never"); })
        .AsSingle();
    c.FinishInstall();
    c.Resolve<LifecycleA>();
    c.UnbindAll();
  }
  // Only what was built is disposed.
  EXPECT_EQ(log, (std::vector<std::string>{"dispose a"}));
}

// A Dispose that resolves a service not built yet: the service is built then and disposed in
// the same teardown, not left undisposed.
struct ResolvesOnDispose : Lifecycle {
  ResolvesOnDispose(std::vector<std::string>& log, Container& c) : Lifecycle(log, "r"), c(c) {}
  void Dispose() override {
    // Logging comes before the resolve, which fixes the expected order: r, then the late object.
    Lifecycle::Dispose();
    c.Resolve<LifecycleB>();
  }
  Container& c;
};

// LifecycleB is first built inside r's Dispose, while the container's destructor is already
// running. Teardown therefore has to pick up instances added along the way; walking a list copied
// at the start would miss this one.
TEST(ContainerLifecycle, InstanceBuiltDuringDisposeIsDisposedToo) {
  std::vector<std::string> log;
  {
    Container c;
    c.Bind<LifecycleB, di::IDisposable>()
        .FromMethod([&log](Container&) { return std::make_shared<LifecycleB>(log, "late"); })
        .AsSingle();
    // NonLazy makes FinishInstall build r. Without it nothing would exist at teardown and the log
    // would stay empty.
    c.Bind<ResolvesOnDispose, di::IDisposable>()
        .FromMethod([&log](Container& c) { return std::make_shared<ResolvesOnDispose>(log, c); })
        .AsSingle()
        .NonLazy();
    c.FinishInstall();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"dispose r", "dispose late"}));
}

// Without AsSingle a resolve yields a new object, so the one initialized would not be the one
// handed out later. The combination is refused at FinishInstall, not when it is bound.
TEST(ContainerLifecycle, TransientInitializableIsRejected) {
  std::vector<std::string> log;
  Container c;
  c.Bind<LifecycleA, di::IInitializable>().FromMethod(
      [&log](Container&) { return std::make_shared<LifecycleA>(log, "a"); });
  EXPECT_THROW(c.FinishInstall(), di::BindingError);
}

// The binding has no single scope, so a second resolve would build again and give 2. The value
// staying at 1 shows that the Lazy itself keeps the object.
TEST(ContainerLazy, ResolvesOnFirstUseAndCaches) {
  Container c;
  int built = 0;
  c.Bind<IFoo>().To<OtherFoo>().FromMethod([&built](Container&) {
    ++built;
    return std::make_shared<OtherFoo>(built);
  });
  di::Lazy<IFoo> lazy(c);
  EXPECT_FALSE(lazy.IsValueCreated());
  EXPECT_EQ(built, 0);
  EXPECT_EQ(lazy->Value(), 1);
  EXPECT_EQ(lazy->Value(), 1);
  EXPECT_EQ(built, 1);

  // Creating a Lazy for an unbound type is not an error; the lookup, and the exception, wait for
  // the first use.
  di::Lazy<IBar> missing(c);
  EXPECT_THROW(missing.Value(), di::MissingBindingError);
}

// A Lazy may outlive its container. Nothing was resolved before the reset, so it has no cached
// object to return and must throw instead of reaching into the destroyed container.
TEST(ContainerLazy, LazyOfDeadContainerThrows) {
  auto c = std::make_unique<Container>();
  c->Bind<IFoo>().To<OtherFoo>();
  di::Lazy<IFoo> lazy(*c);
  c.reset();
  EXPECT_THROW(lazy.Value(), di::Error);
}

// Mixes both sources of input: path and parent come from the caller of Create, foo from the
// container.
struct Widget {
  Widget(std::string path, int parent, std::shared_ptr<IFoo> foo)
      : path(std::move(path)), parent(parent), foo(std::move(foo)) {}
  std::string path;
  int parent;
  std::shared_ptr<IFoo> foo;
};

TEST(ContainerFactory, CreateCallsTheBindingMethod) {
  Container c;
  c.Bind<IFoo>().To<OtherFoo>().AsSingle();
  c.BindFactory<Widget, std::string, int>().FromMethod(
      [](Container& c, std::string path, int parent) {
        return std::make_shared<Widget>(std::move(path), parent, c.Resolve<IFoo>());
      });
  auto factory = c.Resolve<di::Factory<Widget, std::string, int>>();
  // The factory is shared between resolves, unlike its products. The extra parentheses keep the
  // macro from splitting its argument at the commas of the template list.
  EXPECT_EQ((c.Resolve<di::Factory<Widget, std::string, int>>()), factory);
  auto a = factory->Create("bundle/a", 3);
  auto b = factory->Create("bundle/b", 4);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->path, "bundle/a");
  EXPECT_EQ(b->parent, 4);
  EXPECT_EQ(a->foo, c.Resolve<IFoo>());
}

// The counter lives in the factory, so products numbered 1 and 2 show that one factory object made
// both.
struct CountingFactory : di::Factory<OtherFoo> {
  std::shared_ptr<OtherFoo> Create() override { return std::make_shared<OtherFoo>(++made); }
  int made = 0;
};

// The custom factory is resolved through the general Factory type, so its users need not know the
// class.
TEST(ContainerFactory, FactoryClassOfItsOwn) {
  Container c;
  c.BindFactory<OtherFoo>().FromFactory<CountingFactory>();
  auto factory = c.Resolve<di::Factory<OtherFoo>>();
  EXPECT_EQ(factory->Create()->Value(), 1);
  EXPECT_EQ(factory->Create()->Value(), 2);
}

}  // namespace

namespace {

// An installer groups bindings and takes its settings through the constructor. The value travels
// as a bind-time argument and the lambda captures nothing, so the method holds no pointer to the
// installer when it runs later.
class StoreInstaller : public di::Installer {
 public:
  StoreInstaller(Container& c, int value) : Installer(c), value_(value) {}
  void InstallBindings() override {
    GetContainer().Bind<IFoo>().To<OtherFoo>().WithArguments(value_).FromMethod(
        [](di::Container&, int v) { return std::make_shared<OtherFoo>(v); });
  }

 private:
  int value_;
};

// Install constructs the installer from the container and the 9, then runs its bindings. The 9
// passes through value_ and the method's argument into the resolved object.
TEST(ContainerInstaller, InstallRunsTheBindingsWithSettings) {
  Container c;
  di::Install<StoreInstaller>(c, 9);
  EXPECT_EQ(c.Resolve<IFoo>()->Value(), 9);
}

}  // namespace
