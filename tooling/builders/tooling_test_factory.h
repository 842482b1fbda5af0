// Builders of the account creators' settings, and ToolingTestFactory, which hands them out.
// Their defaults are the creators' own, except the bots' minimum power (0.08).
#pragma once

#include <cstdint>

#include "tooling/bots/bots_creator.h"
#include "tooling/builders/test_data_builder.h"

namespace zq {

// Edits one BotsCreator held by value: a With... call stores its value unchecked and returns this
// same builder. Build() returns a copy of creator_, so one builder can build several times with
// changes in between.
class BotsCreatorBuilder final : public TestDataBuilder<BotsCreator> {
 public:
  // Runs before a With... call can, so WithMinPower still has the last word.
  BotsCreatorBuilder() { creator_.minPower = 0.08f; }

  BotsCreatorBuilder& WithMinPower(float v) { return Set(creator_.minPower, v); }
  BotsCreatorBuilder& WithOpponentPowerMod(float v) { return Set(creator_.opponentPowerMod, v); }
  BotsCreatorBuilder& WithTotalFakeOpponents(int32_t v) {
    creator_.totalFakeOpponents = v;
    return *this;
  }
  BotsCreatorBuilder& WithRoundedPrecision(int32_t v) {
    creator_.roundedPrecision = v;
    return *this;
  }
  BotsCreatorBuilder& WithBaseFakeLevel(float v) { return Set(creator_.baseFakeLevel, v); }
  BotsCreatorBuilder& WithIncreaseFakeLevel(float v) { return Set(creator_.increaseFakeLevel, v); }
  BotsCreatorBuilder& WithExtraFakeLevel(float v) { return Set(creator_.extraFakeLevel, v); }
  BotsCreatorBuilder& WithBaseFakeMatches(float v) { return Set(creator_.baseFakeMatches, v); }
  BotsCreatorBuilder& WithIncreaseFakeMatches(float v) {
    return Set(creator_.increaseFakeMatches, v);
  }
  BotsCreatorBuilder& WithExtraFakeMatches(float v) { return Set(creator_.extraFakeMatches, v); }
  BotsCreatorBuilder& WithMinMatches(float v) { return Set(creator_.minMatches, v); }
  BotsCreatorBuilder& WithFakeWinPercentage(float v) { return Set(creator_.fakeWinPercentage, v); }
  BotsCreatorBuilder& WithFakeDrawPercentage(float v) {
    return Set(creator_.fakeDrawPercentage, v);
  }
  BotsCreatorBuilder& WithFakeLosePercentage(float v) {
    return Set(creator_.fakeLosePercentage, v);
  }
  BotsCreator Build() override { return creator_; }

 private:
  // Writes through a reference that must name a member of creator_, which keeps the float setters
  // to one line. The two setters that take an int32_t assign their member directly.
  BotsCreatorBuilder& Set(float& field, float v) {
    field = v;
    return *this;
  }
  BotsCreator creator_;
};

class MarkersCreatorBuilder final : public TestDataBuilder<MarkersCreator> {
 public:
  MarkersCreatorBuilder& WithMaxMarkerPower(float v) {
    creator_._maxMarkerPower = v;
    return *this;
  }
  MarkersCreatorBuilder& WithPowerRange(float v) {
    creator_._powerRange = v;
    return *this;
  }
  MarkersCreator Build() override { return creator_; }

 private:
  MarkersCreator creator_;
};

// Inside this class the names BotsCreator and MarkersCreator mean these functions and hide the
// types of the same name. Each call returns a new builder, so settings never carry over from one
// call to the next.
class ToolingTestFactory {
 public:
  // A chain of With... calls yields a reference to this temporary builder. Convert it to a
  // BotsCreator or copy it within the same statement, because a reference kept longer would
  // dangle.
  static BotsCreatorBuilder BotsCreator() { return {}; }
  static MarkersCreatorBuilder MarkersCreator() { return {}; }
};

}  // namespace zq
