// The embedded backend with a logged-in player, the data caches the economy's use cases read
// (pending claims, balances, progression, squad, formations, line-ups, user data) and the claims
// bound in the project container, on the fake-clock engine. Fatal errors are counted through
// the restart they ask for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/content/ds_cache_content.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "economy/claims/claims_installer.h"
#include "frame/locator/unique_instance_locator.h"
#include "tests/backend/transport/backend_fixture.h"
#include "ui/manager/general_utils.h"

namespace zq::testing {

class EconomyFixture : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    LogInForTest();
    UniqueInstanceLocator::RegisterClassBuilder<DS_Cache_PendingClaims>(
        [] { return std::make_shared<DS_Cache_PendingClaims>(); });
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
    restarts_ = GeneralUtils::OnRestart.Add([this] { ++fatalErrors; });
  }
  void TearDown() override {
    GeneralUtils::OnRestart.Remove(restarts_);
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<DS_Cache_PendingClaims>();
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
    BackendFixture::TearDown();
  }

  // Lets every pending reply arrive.
  void Settle() { engine_.RunFor(0.5); }

  // Calls a game-server function as the client does and answers its raw result text.
  std::string CallServer(const std::string& name, sdk::backend::Json args = {}) {
    std::string text;
    bool done = false;
    backend_->ExecuteCloudScript(
        {name, std::move(args), std::nullopt, std::nullopt, std::nullopt},
        [&](const sdk::backend::ExecuteCloudScriptResult& r) {
          text = r.FunctionResult.Text();
          done = true;
        },
        [&](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    EXPECT_TRUE(engine_.RunUntil([&] { return done; }, 1.0));
    return text;
  }

  template <class Response>
  Response ReadServer(const std::string& name, sdk::backend::Json args = {}) {
    Response response;
    const std::string text = CallServer(name, std::move(args));
    Server::ParseResult read = Server::FromJsonText(text, response);
    EXPECT_TRUE(read.Ok()) << read.ToString() << " in " << text;
    return response;
  }

  int fatalErrors = 0;

 private:
  base::EventHandle restarts_;
};

}  // namespace zq::testing
