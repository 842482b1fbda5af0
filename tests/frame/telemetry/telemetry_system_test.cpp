/*
 * Checks how telemetry events travel from a producer to reactions. Each fixture test builds
 * listeners with ListenerFor, subscribes them to system_ and dispatches an event; recording
 * reactions append to journal_, so its contents show which reactions ran and in what order. Other
 * reactions throw or subscribe more listeners in the middle of a dispatch, to pin down what
 * happens then. The last two tests cover the builder's required parts and the container wiring
 * that exposes one system through two interfaces.
 */
#include "frame/telemetry/telemetry_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_installer.h"
#include "platform/di/container.h"

namespace zq {
namespace {

// Records "<name>:<event text>" into a shared journal for the events it handles.
class RecordingReaction : public BaseReaction {
 public:
  // The journal is borrowed, not owned, so it must outlive every dispatch that can reach this
  // reaction. Several reactions may share one journal, which is how a test sees their relative
  // order.
  RecordingReaction(std::string name, std::vector<std::string>* journal)
      : name_(std::move(name)), journal_(journal) {}
  using BaseReaction::Accept;
  void Accept(const LoginTelemetryEvent& e) override {
    journal_->push_back(name_ + ":login:" + e.UserId);
  }
  void Accept(const OpenScreenTelemetryEvent& e) override {
    journal_->push_back(name_ + ":screen:" + e.ScreenName);
  }

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

class ThrowingReaction : public BaseReaction {
 public:
  using BaseReaction::Accept;
  void Accept(const LoginTelemetryEvent&) override { throw std::runtime_error("reaction failed"); }
};

// A login event subclass: dispatch looks up the exact class only.
class DerivedLoginEvent : public LoginTelemetryEvent {
 public:
  DerivedLoginEvent() : LoginTelemetryEvent("derived") {}
};

// Ties a reaction to exactly one event class. E selects which events reach the reaction; the
// reaction's own Accept overloads then decide whether anything happens.
template <class E>
Listener ListenerFor(std::shared_ptr<BaseReaction> reaction) {
  return ListenerBuilder().ForEvent<E>().WithReaction(std::move(reaction)).Build();
}

class TelemetrySystemTest : public ::testing::Test {
 protected:
  TelemetrySystem system_;
  std::vector<std::string> journal_;
};

TEST_F(TelemetrySystemTest, DeliversToEveryListenerOfTheExactClassInSubscriptionOrder) {
  auto first = std::make_shared<RecordingReaction>("first", &journal_);
  auto second = std::make_shared<RecordingReaction>("second", &journal_);
  // "second" is subscribed before "first", so the expected journal can only come from subscription
  // order, not from names or creation order.
  system_.Subscribe(ListenerFor<LoginTelemetryEvent>(second));
  system_.Subscribe(ListenerFor<LoginTelemetryEvent>(first));
  system_.Subscribe(ListenerFor<OpenScreenTelemetryEvent>(first));

  system_.Dispatch(LoginTelemetryEvent("u1"));
  EXPECT_EQ(journal_, (std::vector<std::string>{"second:login:u1", "first:login:u1"}));

  journal_.clear();
  system_.Dispatch(OpenScreenTelemetryEvent("Splash", ""));
  EXPECT_EQ(journal_, (std::vector<std::string>{"first:screen:Splash"}));

  journal_.clear();
  // If dispatch also matched base classes, this would write "second:login:derived" and
  // "first:login:derived".
  system_.Dispatch(DerivedLoginEvent());
  system_.Dispatch(EndMatchTelemetryEvent());  // nobody subscribed
  EXPECT_TRUE(journal_.empty());
}

TEST_F(TelemetrySystemTest, ReactionWithoutOverloadIgnoresASubscribedEvent) {
  auto reaction = std::make_shared<RecordingReaction>("r", &journal_);
  // RecordingReaction overrides Accept for login and screen events only, so a banner event ends in
  // the overload inherited from BaseReaction, which writes nothing.
  system_.Subscribe(ListenerFor<BannerActionTelemetryEvent>(reaction));
  system_.Dispatch(BannerActionTelemetryEvent("b1"));
  EXPECT_TRUE(journal_.empty());
}

TEST_F(TelemetrySystemTest, ThrowingReactionStopsTheDispatchAndReachesTheProducer) {
  auto recorder = std::make_shared<RecordingReaction>("after", &journal_);
  // The throwing reaction has to be subscribed first: the empty journal then proves that the
  // recorder behind it was never reached.
  system_.Subscribe(ListenerFor<LoginTelemetryEvent>(std::make_shared<ThrowingReaction>()));
  system_.Subscribe(ListenerFor<LoginTelemetryEvent>(recorder));
  EXPECT_THROW(system_.Dispatch(LoginTelemetryEvent("u")), std::runtime_error);
  EXPECT_TRUE(journal_.empty());
}

// A reaction that subscribes another listener of the same class while it runs.
class SubscribingReaction : public BaseReaction {
 public:
  SubscribingReaction(TelemetrySystem* system, std::shared_ptr<BaseReaction> late)
      : system_(system), late_(std::move(late)) {}
  using BaseReaction::Accept;
  void Accept(const LoginTelemetryEvent&) override {
    // Adding 64 listeners rather than one would force a vector-backed list to reallocate while
    // dispatch is still walking it, so a loop holding iterators or references would be caught.
    for (int i = 0; i < 64; ++i) system_->Subscribe(ListenerFor<LoginTelemetryEvent>(late_));
  }
  int runs = 0;

 private:
  TelemetrySystem* system_;
  std::shared_ptr<BaseReaction> late_;
};

TEST_F(TelemetrySystemTest, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
  auto late = std::make_shared<RecordingReaction>("late", &journal_);
  system_.Subscribe(
      ListenerFor<LoginTelemetryEvent>(std::make_shared<SubscribingReaction>(&system_, late)));
  system_.Dispatch(LoginTelemetryEvent("a"));
  // Had even one of the 64 new listeners run in this dispatch, the journal would hold
  // "late:login:a".
  EXPECT_TRUE(journal_.empty());
}

TEST(ListenerBuilderTest, BuildWithoutEventOrReactionIsAProgrammingError) {
  EXPECT_THROW(ListenerBuilder().Build(), std::logic_error);
  // Naming the event is not enough; Build still refuses while the reaction is absent.
  EXPECT_THROW(ListenerBuilder().ForEvent<LoginTelemetryEvent>().Build(), std::logic_error);
}

TEST(TelemetryInstallerTest, ObserverAndDispatcherAreOneSingleSystem) {
  di::Container container;
  di::Install<TelemetryInstaller>(container);
  auto dispatcher = container.Resolve<ITelemetryDispatcher>();
  auto observer = container.Resolve<ITelemetryObserver>();
  // The two pointers have different interface types, so both are cast to the concrete system
  // before their addresses are compared.
  EXPECT_EQ(dynamic_cast<TelemetrySystem*>(dispatcher.get()),
            dynamic_cast<TelemetrySystem*>(observer.get()));
  // Resolving again must give the same object; a new system per resolve would lose earlier
  // subscriptions.
  EXPECT_EQ(dispatcher, container.Resolve<ITelemetryDispatcher>());

  std::vector<std::string> journal;
  // Subscribing through one interface and dispatching through the other shows that both work on
  // the same listener list.
  observer->Subscribe(
      ListenerFor<LoginTelemetryEvent>(std::make_shared<RecordingReaction>("r", &journal)));
  dispatcher->Dispatch(LoginTelemetryEvent("42"));
  EXPECT_EQ(journal, (std::vector<std::string>{"r:login:42"}));
}

}  // namespace
}  // namespace zq
