#include <gtest/gtest.h>

#include <memory>

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "analytics/tracking/tracking_commands_installer.h"
#include "frame/telemetry/telemetry_installer.h"
#include "platform/di/container.h"
#include "tests/analytics/telemetry_recorder.h"

namespace zq {
namespace {

using Strings = std::vector<std::string>;

// The commands as screens get them: resolved from a container with the real telemetry system,
// with a reaction on both events that records what it is handed.
class TrackingCommandsTest : public ::testing::Test {
 protected:
  class Recording final : public BaseReaction {
   public:
    using BaseReaction::Accept;
    void Accept(const OpenScreenTelemetryEvent& e) override {
      seen.push_back("screen[" + e.ScreenName + "|" + e.PlayerName + "]");
    }
    void Accept(const InteractionEventTelemetryEvent& e) override {
      seen.push_back("interaction[" + e.EventCategory + "|" + e.EventAction + "|" + e.EventLabel +
                     "]");
    }
    Strings seen;
  };

  void SetUp() override {
    di::Install<TelemetryInstaller>(container_);
    di::Install<TrackingCommandsInstaller>(container_);
    auto observer = container_.Resolve<ITelemetryObserver>();
    observer->Subscribe(
        ListenerBuilder().ForEvent<OpenScreenTelemetryEvent>().WithReaction(recording_).Build());
    observer->Subscribe(ListenerBuilder()
                            .ForEvent<InteractionEventTelemetryEvent>()
                            .WithReaction(recording_)
                            .Build());
  }

  di::Container container_;
  std::shared_ptr<Recording> recording_ = std::make_shared<Recording>();
};

TEST_F(TrackingCommandsTest, EachCallRaisesOneEventHandledBeforeItReturns) {
  auto screen = container_.Resolve<ISendScreenTrackingEventCommand>();
  auto interaction = container_.Resolve<ISendInteractionEventCommand>();

  screen->Execute("Mercado", "");
  EXPECT_EQ(recording_->seen, Strings{"screen[Mercado|]"});  // empty unit name stays empty
  screen->Execute("Detalle jugador", "Delantero Uno");
  interaction->Execute("Interacción", "Comprar", "");  // empty label passes unchanged
  interaction->Execute("Interacción", "Abrir", "pack_1");

  EXPECT_EQ(recording_->seen, (Strings{"screen[Mercado|]", "screen[Detalle jugador|Delantero Uno]",
                                       "interaction[Interacción|Comprar|]",
                                       "interaction[Interacción|Abrir|pack_1]"}));
}

TEST_F(TrackingCommandsTest, TheCommandsAreSingleInstances) {
  EXPECT_EQ(container_.Resolve<ISendScreenTrackingEventCommand>(),
            container_.Resolve<ISendScreenTrackingEventCommand>());
  EXPECT_EQ(container_.Resolve<ISendInteractionEventCommand>(),
            container_.Resolve<ISendInteractionEventCommand>());
}

}  // namespace
}  // namespace zq
