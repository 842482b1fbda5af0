// Sample balances: PlayerDataCurrencyBuilder (a PlayerDataCurrency built around a server
// balance record; defaults empty id and zeros) and CurrencyFactory, which hands it out.
#pragma once

#include <cstdint>
#include <string>

#include "backend/currencies/player_data_currency.h"
#include "tooling/builders/test_data_builder.h"

namespace zq {

class PlayerDataCurrencyBuilder final : public TestDataBuilder<PlayerDataCurrency> {
 public:
  PlayerDataCurrencyBuilder& WithId(std::string id) {
    record_.Id = std::move(id);
    return *this;
  }
  PlayerDataCurrencyBuilder& WithValue(int32_t value) {
    record_.Value = value;
    return *this;
  }
  PlayerDataCurrencyBuilder& WithLastChangeTime(int64_t millis) {
    record_.LastChangeTime = millis;
    return *this;
  }
  PlayerDataCurrencyBuilder& WithLastRechargeTime(int64_t millis) {
    record_.LastRechargeTime = millis;
    return *this;
  }
  PlayerDataCurrency Build() override { return PlayerDataCurrency(record_); }

 private:
  Server::PlayerDataCurrency record_;
};

class CurrencyFactory {
 public:
  static PlayerDataCurrencyBuilder PlayerDataCurrency() { return {}; }
};

}  // namespace zq
