/*
 * Keeps one record per signal type, holding its missing-subscriber mode and its subscribers in
 * order. Subscribing, unsubscribing and firing search from this bus up through its parents for the
 * nearest record, so the list they change or run may belong to an ancestor; declaring touches this
 * bus alone. Subscribers are shared objects with an active flag, which lets callbacks unsubscribe
 * while a fire is running.
 */
#include "platform/di/signal_bus.h"

#include <iostream>

#include "platform/di/container.h"

namespace di {

namespace {

// Counts for the whole process, so an id is unique across buses. The first is 1, because
// SignalSubscription treats 0 as invalid.
uint64_t NextSubscriptionId() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

SignalBus::Declaration& SignalBus::Declaration::OptionalSubscriber() {
  *mode_ = MissingSubscriber::kIgnore;
  return *this;
}

SignalBus::Declaration& SignalBus::Declaration::RequireSubscriber() {
  *mode_ = MissingSubscriber::kThrow;
  return *this;
}

SignalBus::SignalBus(std::shared_ptr<SignalBus> parent) : parent_(std::move(parent)) {}

MissingSubscriber* SignalBus::Declare(std::type_index type, std::string name) {
  auto [it, inserted] = signals_.try_emplace(type, nullptr);
  if (!inserted) throw SignalError("Signal " + name + " is declared twice");
  // The record lives on the heap, so the mode pointer handed to Declaration stays good when the
  // map rehashes.
  it->second = std::make_shared<Signal>();
  it->second->name = std::move(name);
  return &it->second->missing;
}

SignalBus::Signal* SignalBus::Find(std::type_index type) const {
  for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_.get()) {
    auto it = bus->signals_.find(type);
    if (it != bus->signals_.end()) return it->second.get();
  }
  return nullptr;
}

SignalBus::Signal& SignalBus::Require(std::type_index type, const std::string& name,
                                      const char* action) const {
  Signal* signal = Find(type);
  if (signal == nullptr) {
    throw SignalError(std::string(action) + " signal " + name + ", which is not declared");
  }
  return *signal;
}

SignalSubscription SignalBus::Add(std::type_index type, const std::string& name,
                                  std::function<void(const void*)> call,
                                  std::shared_ptr<const MethodKey> key) {
  Signal& signal = Require(type, name, "Subscribing to");
  auto subscriber = std::make_shared<Subscriber>();
  subscriber->id = NextSubscriptionId();
  subscriber->call = std::move(call);
  subscriber->key = std::move(key);
  signal.subscribers.push_back(subscriber);
  return SignalSubscription(type, subscriber->id);
}

// Searches again from this bus, so a token used on a bus that finds a different declaration of the
// type matches no id and gives false.
bool SignalBus::TryUnsubscribe(const SignalSubscription& subscription) {
  if (!subscription.IsValid()) return false;
  Signal* signal = Find(subscription.signal_);
  if (signal == nullptr) return false;
  auto& list = signal->subscribers;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->id != subscription.id_) continue;
    // Kept until the list is consistent: destroying the callback may reach this bus.
    std::shared_ptr<Subscriber> removed = *it;
    // A running fire holds its own copy of the list, so erasing alone would not stop the call; the
    // flag does.
    removed->active = false;
    list.erase(it);
    return true;
  }
  return false;
}

void SignalBus::Unsubscribe(const SignalSubscription& subscription) {
  if (!TryUnsubscribe(subscription)) {
    throw SignalError("Unsubscribing a subscription that is not subscribed");
  }
}

// Throws for an undeclared signal, unlike removal by token. Subscribers added as plain callables
// have a null key and are passed over.
bool SignalBus::RemoveMethod(std::type_index type, const std::string& name, const MethodKey& key) {
  Signal& signal = Require(type, name, "Unsubscribing from");
  auto& list = signal.subscribers;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->key == nullptr || !(*it)->key->Equals(key)) continue;
    std::shared_ptr<Subscriber> removed = *it;
    removed->active = false;
    // A reverse iterator's base() is one past its element, hence the extra step: with three
    // entries and a match on the last, it.base() is end() and next(it).base() is index 2.
    list.erase(std::next(it).base());
    return true;
  }
  return false;
}

void SignalBus::Raise(std::type_index type, const std::string& name, const void* value,
                      bool quiet) {
  Signal* signal = Find(type);
  if (signal == nullptr) {
    if (quiet) return;
    throw SignalError("Firing signal " + name + ", which is not declared");
  }
  if (signal->subscribers.empty()) {
    if (quiet) return;
    // The mode is that of the declaring bus, while Warn looks for a handler starting at the bus
    // that was fired.
    switch (signal->missing) {
      case MissingSubscriber::kIgnore:
        return;
      case MissingSubscriber::kWarn:
        Warn("Fired signal " + name + " with no subscriber");
        return;
      case MissingSubscriber::kThrow:
        throw SignalError("Fired signal " + name + " with no subscriber");
    }
  }
  // The list as it is now; a subscriber removed meanwhile is skipped.
  std::vector<std::shared_ptr<Subscriber>> run = signal->subscribers;
  // The copied pointers keep each Subscriber alive, so a callback may remove itself while it runs.
  // An exception from one ends the loop before the later ones are called.
  for (const auto& subscriber : run) {
    if (subscriber->active) subscriber->call(value);
  }
}

size_t SignalBus::CountOf(std::type_index type) const {
  Signal* signal = Find(type);
  return signal == nullptr ? 0 : signal->subscribers.size();
}

void SignalBus::SetMissingSubscriberHandler(std::function<void(const std::string&)> handler) {
  missing_handler_ = std::move(handler);
}

void SignalBus::Warn(const std::string& message) const {
  // The handler of the bus asked to fire decides; a child without one asks its ancestors.
  for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_.get()) {
    if (bus->missing_handler_) {
      bus->missing_handler_(message);
      return;
    }
  }
  std::cerr << "[SignalBus] " << message << '\n';
}

void InstallSignalBus(Container& container) {
  container.Bind<SignalBus>()
      .FromMethod([](Container& c) {
        Container* parent = c.Parent();
        return std::make_shared<SignalBus>(parent != nullptr ? parent->TryResolve<SignalBus>()
                                                             : nullptr);
      })
      .AsSingle();
}

}  // namespace di
