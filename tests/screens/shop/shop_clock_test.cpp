// The shop's countdowns (pack panels, the pack popup, the energy videos' cooldown) read the
// server's clock the client keeps, not the device's: a device set an hour off must not show a
// pack's last hour as over or a cooldown as ended.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/time/server_time_installer.h"
#include "frame/time/server_time_system.h"
#include "platform/engine/test_engine.h"
#include "screens/shop/shop_ui.h"

namespace zq {
namespace {

constexpr int64_t kServerMillis = 1577836800000;  // 2020-01-01, far from any device clock here

TEST(ShopClock, CountdownsReadTheServersClockOnceTheClientKeepsOne) {
  engine::TestEngine engine;
  // Before any server clock is registered: the device's.
  const int64_t device = base::ToUnixMillis(base::UtcNow());
  EXPECT_LT(std::llabs(base::ToUnixMillis(shop::ServerNow()) - device), 5000);

  auto project = std::make_shared<di::Container>();
  di::Install<ServerTimeInstaller>(*project);
  Containers::SetProject(project);
  UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->Init(kServerMillis);
  EXPECT_LT(std::llabs(base::ToUnixMillis(shop::ServerNow()) - kServerMillis), 1000);

  UniqueInstanceLocator::ClearAll();
  UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
  Containers::Reset();
}

}  // namespace
}  // namespace zq
