/*
 * Turns the bindings recorded by the binders into objects and runs their start and teardown. A
 * resolve walks from the container to its parents, picks one matching binding, has Provide build
 * or reuse its instance, and casts that to the contract asked for. Instances being built are
 * tracked on a stack shared by all containers, which serves both consumer matching and cycle
 * detection. Bindings are made first, then FinishInstall runs once, and Dispose ends the
 * container's life by disposing tracked instances before dropping the bindings.
 */
#include "platform/di/container.h"

#include <algorithm>
#include <unordered_set>

namespace di {

namespace {

using internal::AnyPtr;
using internal::Provider;
using internal::Scope;

// The bindings being built right now, innermost last, across every container (a scene
// binding's method may resolve from the project container). It gives the consumer of nested
// resolves and the chain of a dependency cycle.
std::vector<const Provider*>& BuildStack() {
  static std::vector<const Provider*> stack;
  return stack;
}

// Marks a binding as under construction for one scope. The destructor undoes both marks even when
// the build method throws, so a later resolve can try again instead of reporting a false cycle.
class BuildFrame {
 public:
  explicit BuildFrame(Provider& provider) : provider_(provider) {
    provider_.constructing = true;
    BuildStack().push_back(&provider_);
  }
  ~BuildFrame() {
    BuildStack().pop_back();
    provider_.constructing = false;
  }
  BuildFrame(const BuildFrame&) = delete;
  BuildFrame& operator=(const BuildFrame&) = delete;

 private:
  Provider& provider_;
};

// An unnamed resolve matches only unnamed bindings: one bound with id "x" does not answer a plain
// Resolve, and an unnamed one does not answer ResolveId("x").
bool IdMatches(const std::optional<std::string>& bound, const std::string* asked) {
  if (asked == nullptr) return !bound.has_value();
  return bound.has_value() && *bound == *asked;
}

// Whether a binding restricted to `only_into` answers this resolve.
bool ConsumerMatches(std::type_index only_into, const Consumer* consumer) {
  // An explicit consumer wins over the build stack. Without one, the innermost binding being built
  // is the consumer, so a resolve made outside any build never reaches a restricted binding.
  if (consumer != nullptr) return consumer->Type() == only_into;
  if (BuildStack().empty()) return false;
  const Provider& building = *BuildStack().back();
  if (building.impl == only_into) return true;
  return std::find(building.contracts.begin(), building.contracts.end(), only_into) !=
         building.contracts.end();
}

std::string Describe(std::type_index type, const std::string* id, const Consumer* consumer) {
  std::string text = TypeName(type);
  if (id != nullptr) text += " with id \"" + *id + "\"";
  if (consumer != nullptr) text += " for " + TypeName(consumer->Type());
  return text;
}

std::string ContractList(const Provider& provider) {
  std::string text;
  for (const auto& contract : provider.contracts) {
    if (!text.empty()) text += ", ";
    text += TypeName(contract);
  }
  return text;
}

// Casts run parallel to contracts. Bind<IA, IB>() before To<>() leaves 0 casts for 2 contracts, so
// comparing the sizes detects a missing implementation.
bool Buildable(const Provider& provider) {
  return provider.make != nullptr && provider.casts.size() == provider.contracts.size();
}

void CheckBuildable(const Provider& provider) {
  if (Buildable(provider)) return;
  // Tested first because a binding still waiting for To<>() has no make function either, and the
  // other message would mislead.
  if (provider.casts.size() != provider.contracts.size()) {
    throw BindingError("Binding of " + ContractList(provider) +
                       " has no implementation: call To<>()");
  }
  throw BindingError("Binding of " + ContractList(provider) + " to " + TypeName(provider.impl) +
                     " has no way to build it: give FromMethod, FromNew or FromInstance");
}

template <class I>
std::ptrdiff_t ContractIndex(const Provider& provider) {
  auto it =
      std::find(provider.contracts.begin(), provider.contracts.end(), std::type_index(typeid(I)));
  return it == provider.contracts.end() ? -1 : it - provider.contracts.begin();
}

}  // namespace

Container::Container(Container* parent) : parent_(parent) {}

Container::~Container() {
  Dispose();
}

// Files one shared Provider under each contract. For Bind<IA, IB>() the entries are IA with index
// 0 and IB with index 1, and bound_contracts ends at 2; the index later selects the matching cast.
std::shared_ptr<Provider> Container::AddBinding(std::vector<std::type_index> contracts) {
  auto provider = std::make_shared<Provider>();
  provider->contracts = std::move(contracts);
  provider->order = next_order_++;
  for (size_t i = 0; i < provider->contracts.size(); ++i) {
    entries_[provider->contracts[i]].push_back(Entry{provider, i});
    ++provider->bound_contracts;
  }
  providers_.push_back(provider);
  return provider;
}

// The returned pointer refers into entries_, so it must not be used after a bind or unbind;
// ResolveAny copies what it needs before building.
const Container::Entry* Container::FindLocal(std::type_index type, const std::string* id,
                                             const Consumer* consumer) const {
  auto it = entries_.find(type);
  if (it == entries_.end()) return nullptr;
  const Entry* restricted = nullptr;
  const Entry* open = nullptr;
  int restricted_count = 0;
  int open_count = 0;
  for (const Entry& entry : it->second) {
    const Provider& provider = *entry.provider;
    if (!IdMatches(provider.id, id)) continue;
    if (provider.only_into.has_value()) {
      if (!ConsumerMatches(*provider.only_into, consumer)) continue;
      restricted = &entry;
      ++restricted_count;
    } else {
      open = &entry;
      ++open_count;
    }
  }
  // A binding made for this consumer hides the general ones.
  if (restricted_count > 1 || (restricted_count == 0 && open_count > 1)) {
    throw ResolveError("More than one binding answers " + Describe(type, id, consumer));
  }
  return restricted != nullptr ? restricted : open;
}

AnyPtr Container::ResolveAny(std::type_index type, const std::string* id, const Consumer* consumer,
                             bool required) {
  // The nearest container with a match decides. If its binding gives no object, the search does
  // not go on to the parent.
  for (Container* c = this; c != nullptr; c = c->parent_) {
    const Entry* entry = c->FindLocal(type, id, consumer);
    if (entry == nullptr) continue;
    // Keep the binding alive even if its method unbinds it.
    std::shared_ptr<Provider> provider = entry->provider;
    size_t index = entry->contract_index;
    // Built by the container that owns the binding, so a parent's binding resolves its own
    // dependencies from the parent and does not see the child's bindings.
    AnyPtr made = c->Provide(*provider);
    if (!made) {
      if (!required) return nullptr;
      throw ResolveError("The binding of " + Describe(type, id, consumer) + " gave no object");
    }
    // The pointer is type-erased, and a contract's base may sit at another address inside the
    // implementation. This cast adjusts it, which the later plain cast from void to the contract
    // relies on.
    return provider->casts[index](made);
  }
  if (!required) return nullptr;
  throw MissingBindingError("No binding for " + Describe(type, id, consumer));
}

// Unlike a single resolve, several matches are no error here, and a restricted match does not hide
// the open ones.
std::vector<AnyPtr> Container::ResolveAllAny(std::type_index type, const std::string* id,
                                             const Consumer* consumer) {
  std::vector<AnyPtr> out;
  for (Container* c = this; c != nullptr; c = c->parent_) c->CollectAll(type, id, consumer, out);
  return out;
}

void Container::CollectAll(std::type_index type, const std::string* id, const Consumer* consumer,
                           std::vector<AnyPtr>& out) {
  auto it = entries_.find(type);
  if (it == entries_.end()) return;
  // Copy: building an instance may bind or unbind.
  std::vector<Entry> entries = it->second;
  for (const Entry& entry : entries) {
    const Provider& provider = *entry.provider;
    if (!IdMatches(provider.id, id)) continue;
    if (provider.only_into.has_value() && !ConsumerMatches(*provider.only_into, consumer)) {
      continue;
    }
    AnyPtr made = Provide(*entry.provider);
    if (made) out.push_back(entry.provider->casts[entry.contract_index](made));
  }
}

// Looks only at type and id. A binding restricted to a consumer counts too, whoever asks.
bool Container::HasAny(std::type_index type, const std::string* id) const {
  for (const Container* c = this; c != nullptr; c = c->parent_) {
    auto it = c->entries_.find(type);
    if (it == c->entries_.end()) continue;
    for (const Entry& entry : it->second) {
      if (IdMatches(entry.provider->id, id)) return true;
    }
  }
  return false;
}

AnyPtr Container::Provide(Provider& provider) {
  // A cached instance returns before the construction check, so only bindings that still have to
  // be built can report a cycle.
  if (provider.scope != Scope::kTransient && provider.instance) return provider.instance;
  CheckBuildable(provider);
  if (provider.constructing) {
    std::string chain;
    auto& stack = BuildStack();
    auto first = std::find(stack.begin(), stack.end(), &provider);
    // Starts at the first occurrence, leaving out the callers that merely led into the cycle. With
    // X, A, B on the stack and A asked for again, the text is "A -> B -> A".
    for (auto it = first; it != stack.end(); ++it) chain += TypeName((*it)->impl) + " -> ";
    chain += TypeName(provider.impl);
    throw CircularDependencyError("Circular dependency: " + chain);
  }
  AnyPtr made;
  {
    BuildFrame frame(provider);
    made = provider.make(*this);
  }
  // A null result is not cached, so the next resolve runs the method again. Transient results are
  // neither cached nor tracked for disposal.
  if (made && provider.scope == Scope::kSingle) {
    // A cycle through another path may have stored one meanwhile; keep the first.
    if (provider.instance) return provider.instance;
    provider.instance = made;
    TrackDisposable(provider, made);
  }
  return made;
}

// Tracks the object at bind time, so a ready instance listed as IDisposable is disposed even if
// nobody ever resolves it.
void Container::SetInstance(Provider& provider, AnyPtr instance) {
  provider.scope = Scope::kInstance;
  provider.instance = std::move(instance);
  TrackDisposable(provider, provider.instance);
}

// Stores the order and a shared pointer rather than the provider, so the instance stays alive and
// can still be disposed after its binding is removed.
void Container::TrackDisposable(const Provider& provider, const AnyPtr& instance) {
  std::ptrdiff_t index = ContractIndex<IDisposable>(provider);
  if (index < 0 || provider.casts.size() != provider.contracts.size()) return;
  disposables_.emplace_back(provider.order,
                            std::static_pointer_cast<IDisposable>(provider.casts[index](instance)));
}

void Container::UnbindAny(std::type_index type) {
  auto it = entries_.find(type);
  if (it == entries_.end()) return;
  std::vector<Entry> removed = std::move(it->second);
  entries_.erase(it);
  for (const Entry& entry : removed) {
    // A provider leaves providers_ only with its last contract. After Bind<IA, IB>(), unbinding IA
    // drops the count from 2 to 1 and keeps it; unbinding IB then removes it.
    if (--entry.provider->bound_contracts > 0) continue;
    std::erase(providers_, entry.provider);
  }
}

void Container::UnbindAll() {
  entries_.clear();
  providers_.clear();
}

void Container::FinishInstall() {
  if (install_finished_) throw BindingError("FinishInstall called twice");
  // Set before the work, so an installation that throws cannot be run a second time.
  install_finished_ = true;
  // A copy, because build methods and Initialize may bind or unbind. Bindings added meanwhile are
  // not checked or initialized by this call.
  std::vector<std::shared_ptr<Provider>> providers = providers_;
  // Checks the whole list before building, so an incomplete binding stops installation before
  // non-lazy objects are created.
  for (const auto& provider : providers) CheckBuildable(*provider);
  for (const auto& provider : providers) {
    if (provider->non_lazy) Provide(*provider);
  }
  std::unordered_set<const IInitializable*> initialized;
  for (const auto& provider : providers) {
    std::ptrdiff_t index = ContractIndex<IInitializable>(*provider);
    if (index < 0) continue;
    // Initialize would otherwise run on a throwaway object, while consumers receive new ones that
    // were never initialized.
    if (provider->scope == Scope::kTransient) {
      throw BindingError("Binding of " + ContractList(*provider) +
                         " lists IInitializable but is transient; make it single");
    }
    // Builds lazy singles as well, so listing IInitializable is enough to have the object created
    // during installation.
    AnyPtr made = Provide(*provider);
    if (!made) continue;
    auto target = std::static_pointer_cast<IInitializable>(provider->casts[index](made));
    // Two bindings may hand out the same object; the set keeps it from being initialized twice.
    if (initialized.insert(target.get()).second) target->Initialize();
  }
}

void Container::Dispose() {
  if (disposed_) return;
  // Set first, so a Dispose method that disposes this container again returns at once.
  disposed_ = true;
  std::unordered_set<const IDisposable*> done;
  // A Dispose may resolve an instance not built before; it is disposed in a further round.
  while (!disposables_.empty()) {
    // Taken out of the member so that instances tracked during the loop go to a fresh list instead
    // of changing the one being walked.
    auto disposables = std::move(disposables_);
    disposables_.clear();
    // Sorts by binding order, not build order: orders 0, 5, 2 are disposed as 5, 2, 0.
    std::stable_sort(disposables.begin(), disposables.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [order, target] : disposables) {
      if (done.insert(target.get()).second) target->Dispose();
    }
  }
  // Comes last so that the Dispose methods above can still resolve from this container.
  UnbindAll();
}

}  // namespace di
