// The counters' presentation rules: the user level as text around the highest level, the stat
// comparison's tint by the sign of the difference, and the card labels' reversible recolouring.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frame/localization/i_localization_manager.h"
#include "frame/localization/localization_texts.h"
#include "frame/locator/unique_instance_locator.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "records/balancing_records.h"
#include "ui/counters/inkable_stat_comparision.h"
#include "ui/counters/text_color_changer.h"
#include "ui/counters/user_level.h"

namespace zq {
namespace {

using engine::Color;

// Every key's text is the key in brackets.
class FixedTexts final : public ILocalizationManager {
 public:
  EGameLanguages currentLanguage() const override { return EGameLanguages::en_GB; }
  void Clear() override {}
  // The brackets make a looked-up text differ from its raw key, so a caller that shows the key
  // without translating it fails.
  std::string GetText(const std::string& key) const override { return "[" + key + "]"; }
  // Tag values are ignored, so a text asked for with tags equals the one asked for without.
  std::string GetText(const std::string& key, const std::vector<TagValuePair>&) const override {
    return GetText(key);
  }
  std::string GetTimeString(std::chrono::milliseconds) const override { return ""; }
  void Init(const LocalizationTexts&, EGameLanguages) override {}
  void SetLanguage(EGameLanguages) override {}
  void UpdateWithWebVersion(const LocalizationTexts&) override {}
};

class CounterRulesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The formula tables are static. Default ones are put back so the highest level set in a test
    // does not carry over.
    FormulasManager::SetTables(Server::ClientBalancing{});
    UniqueInstanceLocator::ClearAll();
    // Clearing the instances does not by itself withdraw the builder, which would go on making
    // FixedTexts for later lookups.
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
  }
  engine::TestEngine engine_;
};

TEST_F(CounterRulesTest, TheUserLevelIsDigitsBelowTheHighestAndTheTextAtIt) {
  Server::ClientBalancing balancing;
  balancing.userProgression.Constants.maxLevel = 40;
  FormulasManager::SetTables(balancing);
  // Registered before the first level is turned into text, since the highest level's text comes
  // from the localization manager found through the locator.
  UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
      [] { return std::make_shared<FixedTexts>(); });
  // With the highest level at 40, 39 is the last to show digits. Both 40 and 41 give the text, so
  // the rule is "at or above", and a level beyond the table does not fall back to digits.
  EXPECT_EQ(UserLevel::StringifyUserLevel(39), "39");
  EXPECT_EQ(UserLevel::StringifyUserLevel(1), "1");
  EXPECT_EQ(UserLevel::StringifyUserLevel(40), "[common_max_level_small]");
  EXPECT_EQ(UserLevel::StringifyUserLevel(41), "[common_max_level_small]");
}

TEST_F(CounterRulesTest, TheComparisonTintFollowsTheSignOfTheDifference) {
  auto colours = std::make_shared<StatComparisionColor>();
  // Three different colours, so the tint alone tells which of them was chosen.
  colours->_normalImageColor = {1, 1, 1, 1};
  colours->_betterImageColor = {0, 1, 0, 1};
  colours->_worseImageColor = {1, 0, 0, 1};
  auto* image = engine_.CreateGameObject("Arrow")->AddComponent<engine::Image>();
  auto* ink = image->GetGameObject().AddComponent<InkableStatComparision>();
  ink->_image = image;
  ink->_statComparisionColor = colours;
  struct Case {
    int32_t difference;
    Color expected;
  };
  // Only the sign counts, not the size: 0 gives the normal colour, 3 the better one and -1 the
  // worse one. INT32_MIN guards the edge: it has no positive counterpart in 32 bits, so code that
  // negates it or takes its absolute value would overflow.
  for (const Case& c : {Case{0, {1, 1, 1, 1}}, Case{3, {0, 1, 0, 1}}, Case{-1, {1, 0, 0, 1}},
                        Case{INT32_MIN, {1, 0, 0, 1}}}) {
    SCOPED_TRACE(c.difference);
    // The same component is used throughout, so each verdict also has to replace the tint left by
    // the previous one.
    ink->SetComparisionColor(c.difference);
    EXPECT_EQ(image->GetColor(), c.expected);
  }
}

// Nothing before Prepare; every label below (inactive ones too) takes the colour and gets its
// own back; after recycling, Prepare is needed again.
TEST_F(CounterRulesTest, TheCardLabelsAreRecolouredAndGivenTheirColoursBack) {
  engine::GameObject* card = engine_.CreateGameObject("Card");
  auto* name = engine_.CreateGameObject("Name", card)->AddComponent<engine::Label>();
  name->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
  engine::GameObject* stats = engine_.CreateGameObject("Stats", card);
  // Two levels below the card, so looking at direct children alone would miss it.
  auto* attack = engine_.CreateGameObject("Attack", stats)->AddComponent<engine::Label>();
  attack->SetColor({1, 1, 0, 1});
  // Switched off before Prepare, so a search limited to active objects would leave Attack yellow
  // below.
  stats->SetActive(false);
  auto* changer = card->AddComponent<TextColorChanger>();
  changer->colorToApply = {0.5f, 0.5f, 0.5f, 1.0f};

  changer->Activate();
  EXPECT_EQ(name->GetColor(), (Color{0.2f, 0.3f, 0.4f, 1.0f}));
  // Nothing is recoloured by this step; it only makes the labels known to the Activate that
  // follows.
  changer->Prepare();
  changer->Activate();
  EXPECT_EQ(name->GetColor(), changer->colorToApply);
  EXPECT_EQ(attack->GetColor(), changer->colorToApply);
  // The two labels started with different colours, so restoring one shared colour would fail for
  // at least one of them.
  changer->Deactivate();
  EXPECT_EQ(name->GetColor(), (Color{0.2f, 0.3f, 0.4f, 1.0f}));
  EXPECT_EQ(attack->GetColor(), (Color{1, 1, 0, 1}));
  changer->OnRecycled();
  // Both labels have their own colours again at this point. If recycling had kept the prepared
  // labels, this call would turn Name grey.
  changer->Activate();
  EXPECT_EQ(name->GetColor(), (Color{0.2f, 0.3f, 0.4f, 1.0f}));
}

}  // namespace
}  // namespace zq
