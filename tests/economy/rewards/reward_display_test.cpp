// The reward cards: the currency cards' texts, a row of reward cards out of the packed bundles
// (order, the kinds without a card, bad bodies, a unit the catalog does not hold, an empty row),
// the loader's wait for its templates after a recycle, and the reward-type libraries.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/assets/uc_load_asset.h"
#include "backend/catalog/r_catalog.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/rewards/reward_layouts_loader.h"
#include "frame/logging/logger_util.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/libraries/reward_entry_libraries.h"

namespace zq {
namespace {

// The body is taken as plain text and not as a JSON value, so tests can also pass bodies that do
// not parse.
Server::RewardInfo ServerReward(Server::ERewardType type, std::string data) {
  Server::RewardInfo r;
  r.type = type;
  r.data = std::move(data);
  return r;
}

// Builds a well-formed body: HC and 50 give {"Amount":50,"Id":"HC"}.
Server::RewardInfo CurrencyReward(const std::string& id, int32_t amount) {
  return ServerReward(Server::ERewardType::CURRENCY,
                      nlohmann::json{{"Id", id}, {"Amount", amount}}.dump());
}

// Each currency is formatted by both card types, since the same input can need different texts on
// the two.
TEST(CurrencyCardTextTest, SpriteTagsMultipliersAndBareNumbers) {
  struct Case {
    const char* id;
    int32_t amount;
    const char* card;
    const char* amountCard;
  };
  // BAM and GAM show a multiplier on both cards, while ADS shows x1 on one and a bare 1 on the
  // other. The rest carry a sprite tag on the first card only. An amount of 0 is still written
  // out.
  const Case cases[] = {
      {"HC", 50, "<sprite name=HC> 50", "50"},
      {"AGC", 3, "<sprite name=AGC> 3", "3"},
      {"BAM", 2, "x2", "x2"},
      {"CR", 100, "<sprite name=CR> 100", "100"},
      {"GAM", 2, "x2", "x2"},
      {"HC", 5, "<sprite name=HC> 5", "5"},
      {"ADS", 1, "x1", "1"},
      {"EN", 0, "<sprite name=EN> 0", "0"},
  };
  for (const Case& c : cases) {
    Server::Currency currency{c.id, c.amount};
    EXPECT_EQ(P_CurrencyLayout::AmountText(currency), c.card) << c.id;
    EXPECT_EQ(P_CurrencyMatchReward::AmountText(currency), c.amountCard) << c.id;
  }
  EXPECT_EQ(P_CurrencyMatchReward::GetPrefabName({"GDM", 1}), "CurrencyReward_GDM");
}

class RewardRowTest : public testing::ShippedUiFixture {
 public:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    // Fatal errors are collected instead of acted on, so a test can count them. The handler
    // captures this fixture, which is why TearDown has to remove it.
    EconomyFatalError::SetHandler([this](const ZqError& e) { fatal.push_back(e); });
    std::ifstream file(std::string(ZQ_SOURCE_DIR) + "/content/server/title.json", std::ios::binary);
    nlohmann::json title = nlohmann::json::parse(file);
    Server::SmallCatalog catalog;
    ASSERT_TRUE(Server::FromJson(title["initialData"]["catalog"], catalog).Ok());
    ASSERT_FALSE(catalog.units.empty());
    // Takes an id from the real catalog, so unit cards can be built without fixing a particular
    // unit in the test.
    unitId = catalog.units.front().itemId;
    ObjectPool::Get<R_Catalog>()->SetCatalogs(
        std::make_shared<const Server::SmallCatalog>(catalog));
    // Brings in the bundles before any row is built. The wait ends when the promise leaves
    // Pending, whether it succeeded or failed, or after five seconds. The result is not checked.
    for (const char* bundle : {"units", "libraries", "ui_shared", "currencies"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    row = engine_.CreateGameObject("Row");
  }
  void TearDown() override {
    // The loader is released and the handler removed while the base fixture is still up, since its
    // teardown comes last.
    loader.reset();
    EconomyFatalError::SetHandler(nullptr);
    ShippedUiFixture::TearDown();
  }

  // Level and star are fixed at 1. Only the unit id, which must be in the catalog, and the
  // instance id, which identifies the card in Cards, vary.
  Server::RewardInfo UnitReward(const std::string& id, const std::string& instance) const {
    return ServerReward(
        Server::ERewardType::UNIT,
        nlohmann::json{{"unitId", id}, {"instanceId", instance}, {"level", 1}, {"star", 1}}.dump());
  }
  // What each container of the row holds, in order: "C:<id>" or "U:<instance id>".
  std::vector<std::string> Cards() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
      engine::GameObject* container = row->Child(i);
      // Inactive containers are left out, so a container that is merely switched off does not
      // count as a card.
      if (!container->ActiveSelf()) continue;
      if (auto* c = container->GetComponentInChildren<P_CurrencyLayout>()) {
        out.push_back("C:" + c->Currency().Id);
      } else if (auto* u = container->GetComponentInChildren<P_UnitLayout>()) {
        // A question mark stands for a unit card that was never given its unit. Together with
        // "empty" for a container without a card, it makes a half-built row show up as a mismatch
        // and not vanish from the list.
        out.push_back("U:" + (u->GetUnit() ? u->GetUnit()->instanceId : std::string("?")));
      } else {
        out.push_back("empty");
      }
    }
    return out;
  }
  // Returns how often the completion callback ran by the end of one tick, so 0 means that the row
  // did not complete in that time.
  int Load(std::vector<Server::RewardInfo> rewards) {
    int calls = 0;
    loader->LoadRewards(std::move(rewards), row, [&calls, this] {
      ++calls;
      // The cards are noted inside the callback. If it came before the last card was in place,
      // this copy would be shorter than the final row.
      cardsAtCallback = Cards();
    });
    engine_.Tick(1 / 60.f);
    return calls;
  }

  // Uses the real parser and instantiator, and each test gets a loader of its own.
  std::unique_ptr<RewardLayoutsLoader> loader = std::make_unique<RewardLayoutsLoader>(
      std::make_shared<RewardInfoParser>(), std::make_shared<RewardLayoutsInstatiator>());
  engine::GameObject* row = nullptr;
  std::string unitId;
  std::vector<ZqError> fatal;
  std::vector<std::string> cardsAtCallback;
};

TEST_F(RewardRowTest, CardsInRewardOrderAndOneCallbackAfterTheLast) {
  // Three rewards go in and two cards come out, because FANS has no card. It must not leave an
  // empty container or hold back the callback.
  EXPECT_EQ(Load({CurrencyReward("HC", 50), UnitReward(unitId, "u-1"),
                  ServerReward(Server::ERewardType::FANS, R"({"fans":10})")}),
            1);
  const std::vector<std::string> expected{"C:HC", "U:u-1"};
  EXPECT_EQ(cardsAtCallback, expected);
  EXPECT_EQ(Cards(), expected);
  EXPECT_TRUE(fatal.empty());
  auto* card = row->Child(0)->GetComponentInChildren<P_CurrencyLayout>();
  ASSERT_NE(card, nullptr);
  // Checks the reference itself before the text is read through it.
  ASSERT_NE(card->amount.Get(), nullptr);
  EXPECT_EQ(card->amount->Text(), "<sprite name=HC> 50");
  // Checks only that a sprite with a name was set, not which one.
  EXPECT_FALSE(card->icon->GetSprite().name.empty());
}

TEST_F(RewardRowTest, BadBodiesMakeNoCardAndStillComplete) {
  // The bad entries are text that is not JSON, a well-formed body with a currency id that gets no
  // card, and JSON that is cut short. The good one comes last, so its card proves that the loader
  // carried on past the others.
  const std::vector<Server::RewardInfo> rewards{
      ServerReward(Server::ERewardType::CURRENCY, "not json"),
      CurrencyReward("ZZZ", 5),
      ServerReward(Server::ERewardType::UNIT, "{\"unitId\": 3"),
      CurrencyReward("CR", 7),
  };
  EXPECT_EQ(Load(rewards), 1);
  EXPECT_EQ(Cards(), std::vector<std::string>{"C:CR"});
  EXPECT_TRUE(fatal.empty());
}

TEST_F(RewardRowTest, AnEmptyRowCompletesAtOnceAndNoCallbackIsFine) {
  // No card will ever finish here, so completion cannot hang on a last card: the callback must
  // come even with nothing to build.
  EXPECT_EQ(Load({}), 1);
  EXPECT_EQ(row->ChildCount(), 0u);
  // A null callback must be accepted, and the card still has to appear.
  loader->LoadRewards({CurrencyReward("EN", 3)}, row, nullptr);
  engine_.Tick(1 / 60.f);
  EXPECT_EQ(Cards(), std::vector<std::string>{"C:EN"});
}

TEST_F(RewardRowTest, AUnitTheCatalogDoesNotHoldIsFatalAndNeverCompletes) {
  // The body parses, unlike the bad ones above, but its unit is not in the catalog. That is
  // reported as a fatal error and the row's callback does not run, where an unreadable body is
  // simply skipped.
  EXPECT_EQ(Load({UnitReward("no-such-card", "u-9")}), 0);
  EXPECT_EQ(fatal.size(), 1u);
}

TEST_F(RewardRowTest, RecycleReturnsTheCardsAndANewRowStartsClean) {
  // Uses one card of each type, so that the recycle has to handle both.
  Load({CurrencyReward("HC", 1), UnitReward(unitId, "u-1")});
  loader->RecycleRewards();
  // A tick passes between the recycle and the check, as it does after each load.
  engine_.Tick(1 / 60.f);
  EXPECT_TRUE(Cards().empty());
  EXPECT_EQ(Load({CurrencyReward("CR", 2)}), 1);
  EXPECT_EQ(Cards(), std::vector<std::string>{"C:CR"});
}

// An instantiator whose templates arrive when the test says.
class HeldInstantiator final : public IRewardLayoutsInstantiator {
 public:
  // Keeps the callback instead of running it, so the test decides when, and in which order, the
  // templates of each round arrive.
  void LoadLayouts(std::function<void()> onCompleted) override {
    pending.push_back(std::move(onCompleted));
  }
  P_UnitLayout* InstantiateUnitLayout(engine::GameObject*) override { return nullptr; }
  // Counts the requests and returns null, so the loader has to cope with getting no card back.
  P_CurrencyLayout* InstantiateCurrencyLayout(engine::GameObject*) override {
    ++currencyCards;
    return nullptr;
  }
  void Recycle() override { ++recycles; }
  std::vector<std::function<void()>> pending;
  int currencyCards = 0;
  int recycles = 0;
};

TEST(RewardLayoutsLoaderTest, AfterARecycleTheNextRowWaitsForItsOwnTemplates) {
  auto held = std::make_shared<HeldInstantiator>();
  RewardLayoutsLoader loader(std::make_shared<RewardInfoParser>(), held);
  int done = 0;
  // Both rounds add to the same counter, so any callback that runs by mistake shows up in it.
  loader.LoadRewards({CurrencyReward("HC", 1)}, nullptr, [&] { ++done; });
  loader.RecycleRewards();
  loader.LoadRewards({CurrencyReward("HC", 1), CurrencyReward("CR", 2)}, nullptr, [&] { ++done; });
  // Two entries mean that the second round asked for templates again instead of relying on the
  // first request. The check also protects the indexing below.
  ASSERT_EQ(held->pending.size(), 2u);
  EXPECT_EQ(held->recycles, 1);
  // The row this belonged to has been recycled, so its arrival must build no cards, neither for
  // the old row nor for the new one that is still waiting.
  held->pending[0]();  // the first round's templates, late
  EXPECT_EQ(held->currencyCards, 0);
  EXPECT_EQ(done, 0);
  // Only now are the two cards of the second round asked for. The counter ends at 1, so the
  // callback of the recycled round was dropped.
  held->pending[1]();
  EXPECT_EQ(held->currencyCards, 2);
  EXPECT_EQ(done, 1);
}

TEST(RewardEntryLibrariesTest, FirstEntryWinsAndMissingTypesAnswerNeutrally) {
  std::string error;
  // Both entries are for type 3, which is CURRENCY. The first has alignment 5, read as
  // MiddleRight, and must win over the second.
  auto texts = RewardEntryTextValueLibrary::FromJson(
      R"({"RewardEntryTextSettings":[{"RewardTypes":3,"TextAlignment":5,"TextColor":[1,0,0,1]},
                                     {"RewardTypes":3,"TextAlignment":3,"TextColor":[0,1,0,1]}]})",
      &error);
  ASSERT_TRUE(texts) << error;
  EXPECT_EQ(texts->GetSettingsByRewardType(Server::ERewardType::CURRENCY).TextAlignment,
            engine::TextAnchor::MiddleRight);
  // FANS has no entry in this library, so the answer is the default alignment and not an error.
  EXPECT_EQ(texts->GetSettingsByRewardType(Server::ERewardType::FANS).TextAlignment,
            engine::TextAnchor::MiddleCenter);
  // Type 17 is FANS and is listed twice, so the first icon, a.svg, must be the one that is kept.
  auto icons = RewardTypeIconLibrary::FromJson(
      R"({"RewardTypeIcons":[{"RewardType":17,"Icon":"libraries/a.svg"},
                             {"RewardType":17,"Icon":"libraries/b.svg"}]})",
      &error);
  ASSERT_TRUE(icons) << error;
  // Makes sure there is an icon before its name is read on the next line.
  ASSERT_TRUE(icons->GetIcon(Server::ERewardType::FANS));
  EXPECT_EQ(icons->GetIcon(Server::ERewardType::FANS)->name, "libraries/a.svg");
  // A type without an entry gives an empty icon, which a caller has to test for before using it.
  EXPECT_FALSE(icons->GetIcon(Server::ERewardType::UNIT));
  // A number outside the enum still gets a printable name, so a reward of an unknown kind can be
  // named in text.
  EXPECT_EQ(RewardTypeName(static_cast<Server::ERewardType>(42)), "UNKNOWN");
  EXPECT_EQ(RewardTypeName(Server::ERewardType::MULTIPLE_REWARDS), "MULTIPLE_REWARDS");
}

}  // namespace
}  // namespace zq
