// The economy use cases on the embedded backend: the start-up's login, compatible version and
// initial data steps fill the real caches from the shipped title, failed server calls meant for
// the fatal error handler are recorded, and the server's own view of the player is read straight
// from the backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/unique_instance_locator.h"
#include "records/startup_records.h"
#include "startup/init/init_flow.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq::testing {

class EconomyFlowFixture : public BackendFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Lets the calls in flight reach the server and their answers come back.
  void Settle() { engine_.RunFor(1.0); }

  // The player's state as the server holds it.
  Server::GetInitialDataResponse ServerState();

  static const Server::InventoryUnit* FindUnit(const Server::GetInitialDataResponse& state,
                                               const std::string& id);
  static int32_t Balance(const Server::GetInitialDataResponse& state, const std::string& id);

  std::shared_ptr<DS_Cache_PlayerUnits> Squad();
  std::shared_ptr<DS_Cache_PlayerLineUp> LineUps();
  std::shared_ptr<Unit> SquadUnit(const std::string& id);
  std::shared_ptr<LineUp> CachedLineUp(int id);

  std::shared_ptr<InitFlow> flow_;
  std::vector<ZqError> fatal_;
};

}  // namespace zq::testing
