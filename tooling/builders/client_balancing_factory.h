// Sample balancing: ClientBalancingBuilder fills the unit stats (tables D, E and F of three
// metals with three zero frames, a zero metal modifier, the level modifier by metal and star),
// the shared rank modifier 5 and the whole improve table, and leaves the other tables empty;
// Random() fills the stat tables, the metal modifier and the rank modifier at random instead.
// NullClientBalancingBuilder builds an empty record. ClientBalancingFactory hands both out.
#pragma once

#include <random>

#include "records/balancing_records.h"
#include "tooling/builders/test_data_builder.h"

namespace zq {

class ClientBalancingBuilder final : public TestDataBuilder<Server::ClientBalancing> {
 public:
  ClientBalancingBuilder& Random();
  // A uniform random float in [pMin, pMax).
  float Random(float pMin, float pMax);
  Server::ClientBalancing Build() override;

 private:
  bool random_ = false;
  Server::BalancingUnitsStats randomStats_;
  float randomRankMod_ = 0;
  std::mt19937 generator_{std::random_device{}()};
};

class NullClientBalancingBuilder final : public TestDataBuilder<Server::ClientBalancing> {
 public:
  Server::ClientBalancing Build() override { return {}; }
};

class ClientBalancingFactory {
 public:
  static ClientBalancingBuilder ClientBalancing() { return {}; }
  static NullClientBalancingBuilder NullClientBalancing() { return {}; }
};

}  // namespace zq
