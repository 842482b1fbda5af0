// The market's cards on the fake clock: the free cards' countdown and claim, the tiered
// entries' keys, heights and requests, the redeem code's fields and cooldown, the tabs and the
// market's three-part set-up.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/catalog/r_catalog.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/offers/ds_cache_offers.h"
#include "frame/audio/i_audio.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/logging/logger_util.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/toggle.h"
#include "records/record.h"
#include "screens/gacha/gacha_card_premium.h"
#include "screens/gacha/gacha_card_timed.h"
#include "screens/gacha/market_screen.h"
#include "screens/gacha/market_ui.h"
#include "screens/gacha/redeem_code_item.h"
#include "screens/gacha/tiered_entry.h"
#include "screens/home/gacha_coins_bar.h"
#include "tests/screens/gacha/market_fixture.h"

namespace zq {
namespace {

using testing::MarketFixture;

// --- free cards

class TimedCardTest : public MarketFixture {
 protected:
  // Builds a card by hand with the labels and canvas groups these tests read. timerText_ always
  // points at the label of the card made last.
  P_TimedGachaItem* MakeCard() {
    engine::GameObject* go = engine_.CreateGameObject("Card");
    auto* card = go->AddComponent<P_TimedGachaItem>();
    card->timerText = engine_.CreateGameObject("Timer", go)->AddComponent<engine::Label>();
    card->buyButtonText = engine_.CreateGameObject("Ready", go)->AddComponent<engine::Label>();
    card->descriptionText = engine_.CreateGameObject("Text", go)->AddComponent<engine::Label>();
    card->timerCanvasGroup =
        engine_.CreateGameObject("TG", go)->AddComponent<engine::CanvasGroup>();
    card->buttonCanvasGroup =
        engine_.CreateGameObject("BG", go)->AddComponent<engine::CanvasGroup>();
    timerText_ = card->timerText.Get();
    return card;
  }
  // A timer of the cached timed rewards, started `startOffsetSeconds` from now.
  void CacheTimer(const std::string& id, double startOffsetSeconds, int32_t seconds) {
    Server::TimedReward timer;
    timer.id = id;
    // The offset is in seconds and the timer in milliseconds. An offset of -20000 with a wait of
    // 14400 gives a timer that ended 5600 s ago.
    timer.startTime = kNow + static_cast<int64_t>(startOffsetSeconds * 1000);
    timer.secondsToWait = seconds;
    ObjectPool::Get<R_TimedRewards>()->AddTimedRewards({timer});
  }
  // The gacha's own description of its wait, kept apart from the player's running timer in
  // CacheTimer. The claim test further down gives the two different lengths to see which one
  // counts.
  static Server::TimedGachaInfo Info(const std::string& id, Server::ETimedGachaTypes type,
                                     int32_t seconds) {
    Server::TimedGachaInfo info;
    info.gachaId = id;
    info.gachaType = type;
    info.secondsToWait = seconds;
    return info;
  }
  engine::Label* timerText_ = nullptr;
};

TEST_F(TimedCardTest, TheCountdownTextChangesOnlyOnWholeSeconds) {
  CacheTimer("daily_free", 0, 10);
  P_TimedGachaItem* card = MakeCard();
  card->SetInfo(Info("daily_free", Server::ETimedGachaTypes::Daily, 10));
  Frame();
  EXPECT_EQ(card->LastFrameSeconds(), 10);
  const std::string first = timerText_->Text();
  int changes = 0;
  std::string last = first;
  // Half a second in steps of a tenth: 10 s left, then 9.x s rounded up is still 10 until 9.0.
  for (int i = 0; i < 15; ++i) {
    // Fifteen steps are 1.5 s. From 10 s that leaves 8.5, which rounds up to 9, so the text has
    // passed one whole second and not yet the next.
    Advance(0.1);
    // Compared after every step, so a text that flickered and came back would be counted, which
    // comparing only first and last would miss.
    if (timerText_->Text() != last) ++changes;
    last = timerText_->Text();
  }
  EXPECT_EQ(changes, 1);  // 10 -> 9 once, at the whole second
  EXPECT_EQ(card->LastFrameSeconds(), 9);
  // A countdown still running must not raise a claim.
  EXPECT_TRUE(claims_->added.empty());
}

TEST_F(TimedCardTest, ATimerAlreadyRunOutIsReadyAndRaisesItsClaimOnTheFirstFrame) {
  struct Case {
    const char* id;
    double startOffset;
    int32_t seconds;
  };
  // Run out long ago, and a cooldown of -1 s from the server.
  for (const Case& c : {Case{"timed_free", -20000, 14400}, Case{"odd", 0, -1}}) {
    // The recorder is shared by the cases, so the earlier claim is dropped before this card raises
    // its own.
    claims_->added.clear();
    CacheTimer(c.id, c.startOffset, c.seconds);
    P_TimedGachaItem* card = MakeCard();
    card->SetInfo(Info(c.id, Server::ETimedGachaTypes::Timed, c.seconds));
    Frame();
    // Fatal on purpose, as the next lines read the first entry.
    ASSERT_EQ(claims_->added.size(), 1u) << c.id;
    EXPECT_EQ(claims_->added[0][0].id, c.id);
    EXPECT_EQ(claims_->added[0][0].groupName.Value, "Gacha");
    // The two groups trade places: a ready card shows its button and hides the countdown.
    EXPECT_FLOAT_EQ(card->buttonCanvasGroup->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(card->timerCanvasGroup->Alpha(), 0.f);
    EXPECT_EQ(card->buyButtonText->Text(), "gacha_timed_button_ready");
  }
}

TEST_F(TimedCardTest, EachEndRaisesTheSameClaimRecordOnceAndTheNextCountdownUsesTheStoredTimer) {
  // Started 86500 s ago with a wait of 86400, so it has been over for 100 s when the card first
  // looks.
  CacheTimer("daily_free", -86500, 86400);
  P_TimedGachaItem* card = MakeCard();
  card->SetInfo(Info("daily_free", Server::ETimedGachaTypes::Daily, 86400));
  Frame();
  ASSERT_EQ(claims_->added.size(), 1u);
  // The reply's timer: restarted now for 5 s, not the card's one day.
  Server::TimedReward next;
  next.id = "daily_free";
  next.startTime = base::ToUnixMillis(base::UtcNow());
  next.secondsToWait = 5;
  // The collect fake hands this text back as the reply's extra information, which is how the new
  // timer reaches the card.
  collect_->extraInfoToSend = Server::ToJsonText(next);
  // Called by hand in place of whoever completes the claim. The request, the reply and the
  // completion have all happened by the time it returns.
  card->CompleteClaim();
  ASSERT_EQ(collect_->requests.size(), 1u);
  EXPECT_EQ(collect_->requests[0].gachaConfiguration, "Daily");
  ASSERT_EQ(claims_->completed.size(), 1u);
  Frame();
  ASSERT_TRUE(card->UserTimerInfo().has_value());
  // 5 and not 86400: after a claim the card follows the timer from the reply, not the wait in its
  // gacha information.
  EXPECT_EQ(card->UserTimerInfo()->secondsToWait, 5);
  EXPECT_EQ(card->LastFrameSeconds(), 5);
  // The restarted countdown must not raise a claim while it runs.
  EXPECT_EQ(claims_->added.size(), 1u);
  // Six seconds' worth of frames at 60 a second, enough to pass the 5 s end and to show a claim
  // raised more than once there.
  for (int i = 0; i < 6 * 60; ++i) Frame();
  ASSERT_EQ(claims_->added.size(), 2u);  // once more, at the second end
  // The card hands in one and the same record at both ends instead of making a new one each time.
  EXPECT_EQ(claims_->addedRecords[0], claims_->addedRecords[1]);
  // Two claims were raised but only one completed, and the interaction is listed once.
  EXPECT_EQ(commands_->interactions, std::vector<std::string>{"AbrirGacha_Diario|"});
}

TEST(TimedCardTextsTest, DescriptionHoursAndKeysByType) {
  // Whole hours with the rest dropped: 86400 / 3600 = 24, and 5399 s is one second short of an
  // hour and a half and gives 1. A negative wait gives 0.
  EXPECT_EQ(P_TimedGachaItem::Hours(86400), 24);
  EXPECT_EQ(P_TimedGachaItem::Hours(5399), 1);
  EXPECT_EQ(P_TimedGachaItem::Hours(-1), 0);
  EXPECT_STREQ(P_TimedGachaItem::DescriptionKey(Server::ETimedGachaTypes::Daily),
               "gacha_description_dailyGacha");
  EXPECT_STREQ(P_TimedGachaItem::DescriptionKey(Server::ETimedGachaTypes::Timed),
               "gacha_description_timedGacha");
  EXPECT_STREQ(P_TimedGachaItem::Configuration(Server::ETimedGachaTypes::Daily), "Daily");
  EXPECT_STREQ(P_TimedGachaItem::Configuration(Server::ETimedGachaTypes::Timed), "Timed");
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// --- tiered entries

TEST(TieredEntryKeysTest, EachPositionHasItsCountdownKeyAndTheGoalkeeperTheDefenders) {
  struct Case {
    int32_t type;
    std::optional<std::string> key;
  };
  // Types 0 and 1 share the defenders' key. Values outside the known positions, here 4 and -1,
  // give no key at all, so a caller has to handle the empty optional.
  const Case cases[] = {
      {0, "gacha_title_tieredGacha_timer_defender"},
      {1, "gacha_title_tieredGacha_timer_defender"},
      {2, "gacha_title_tieredGacha_timer_midfielder"},
      {3, "gacha_title_tieredGacha_timer_striker"},
      {4, std::nullopt},
      {-1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TieredGachaEntry::TimerKey(static_cast<Server::EUnitType>(c.type)), c.key) << c.type;
  }
}

// Builds tiered entries and their server data by hand, without the market around them. Info makes
// one contract per price, so the length of the price list decides how many contracts an entry
// shows.
class TieredEntryTest : public MarketFixture {
 protected:
  // An entry whose contract template has the given preferred height.
  TieredGachaEntry* MakeEntry() {
    engine::GameObject* go = engine_.CreateGameObject("Entry");
    auto* entry = go->AddComponent<TieredGachaEntry>();
    engine::GameObject* contracts = engine_.CreateGameObject("Contracts", go);
    contracts->AddComponent<engine::LayoutElement>();
    entry->_contractsContainer = contracts;
    auto* animation = contracts->AddComponent<OpenCloseAnimation>();
    // The animation works on the container's own layout element, the one that holds the contracts.
    animation->_container = contracts->GetComponent<engine::LayoutElement>();
    // Short enough for the 0.3 s that the open and close test runs to finish it.
    animation->_openAnimationDuration = 0.1f;
    entry->_animation = animation;
    return entry;
  }
  static Server::TieredGachaInfo Info(std::vector<int32_t> prices) {
    Server::TieredGachaInfo info;
    info.gachaId = "tiered_fw_s4";
    info.type = Server::EUnitType::FORWARD;
    info.currencyType = "AGC";
    info.featuredId = "not_in_the_catalog";
    // Qualities count up from 1 in the order of the prices: {50, 150, 400} gives 50 for quality 1,
    // 150 for 2 and 400 for 3.
    int32_t quality = 1;
    for (int32_t price : prices) {
      Server::TieredGachaContract c;
      c.quality = static_cast<Server::EMetalType>(quality++);
      c.minRank = 3;
      c.maxRank = 5;
      c.price = price;
      info.tieredGachaContracts.push_back(c);
    }
    return info;
  }
};

TEST(TieredContractTest, TheRequestCarriesTheGachaTieredAndTheQuality) {
  Server::TieredGachaContract gold;
  gold.quality = Server::EMetalType::GOLD;
  const Server::TieredGachaRequest request =
      TieredGachaEntryContract::MakeRequest("tiered_gk", gold);
  // Compared as text, so the field names, their order and the quality being sent as a number (3
  // for GOLD) are all pinned.
  EXPECT_EQ(Server::ToJsonText(request),
            R"({"gachaId":"tiered_gk","gachaConfiguration":"Tiered","contractQuality":3})");
  EXPECT_EQ(TieredGachaEntryContract::InteractionAction(Server::EMetalType::BRONZE),
            "Contratos_Basic");
  EXPECT_EQ(TieredGachaEntryContract::InteractionAction(Server::EMetalType::GOLD),
            "Contratos_Exclusive");
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

TEST_F(TieredEntryTest,
       TheOpenHeightIsTheSumOfTheContractsAndAFeaturedCardNotInTheCatalogShowsNone) {
  engine::GameObject* model = engine_.CreateGameObject("TieredContract");
  auto* layout = model->AddComponent<engine::LayoutElement>();
  layout->SetPreferredHeight(120.f);
  auto* contract = model->AddComponent<TieredGachaEntryContract>();
  contract->_layout = layout;
  // A shared pointer with an empty owner: it points at the contract but never deletes it, because
  // the component belongs to its game object.
  std::shared_ptr<TieredGachaEntryContract> shared(std::shared_ptr<void>(), contract);
  struct Case {
    std::vector<int32_t> prices;
    float height;
  };
  // Each contract is 120 high: 3 x 120 = 360, none gives 0 and one gives 120. The same entry goes
  // from three to none to one, so contracts kept from an earlier case would show in the height or
  // the count.
  const Case cases[] = {{{50, 150, 400}, 360.f}, {{}, 0.f}, {{50}, 120.f}};
  TieredGachaEntry* entry = MakeEntry();
  for (const Case& c : cases) {
    // Given before SetInfo, which makes the contracts from this template.
    entry->UseContractTemplate(shared);
    entry->SetInfo(Info(c.prices));
    EXPECT_FLOAT_EQ(entry->OpenHeight(), c.height) << c.prices.size();
    EXPECT_EQ(entry->Contracts().size(), c.prices.size());
    EXPECT_EQ(entry->FeaturedCard(), nullptr);
  }
  // Contracts of heights of their own add up: one of the pooled contracts grown to 140, the
  // next use of the entry opens to 120 + 120 + 140.
  entry->SetInfo(Info({50, 150, 400}));
  // Fatal, because the lines after it index the third contract.
  ASSERT_EQ(entry->Contracts().size(), 3u);
  ASSERT_TRUE(entry->Contracts()[2] && entry->Contracts()[2]->_layout);
  // Grows one contract in use, not the template, so only a sum over the real heights can reach
  // 380; counting contracts times 120 would give 360.
  entry->Contracts()[2]->_layout->SetPreferredHeight(140.f);
  entry->SetInfo(Info({50, 150, 400}));
  EXPECT_FLOAT_EQ(entry->OpenHeight(), 380.f);
}

TEST_F(TieredEntryTest, AContractTheBalanceCannotPaySendsNothingAndOneItCanPaysOnce) {
  engine::GameObject* model = engine_.CreateGameObject("TieredContract");
  auto* contract = model->AddComponent<TieredGachaEntryContract>();
  Server::TieredGachaInfo info = Info({50, 150, 400});
  struct Case {
    int32_t balance;  // -1: the read fails
    int quality;
    size_t paid;
  };
  // With prices of 50 and 400, a balance of 120 pays for quality 1 but not 3. Exactly 50 is
  // enough, 49 is not, and a balance that cannot be read buys nothing.
  const Case cases[] = {{120, 3, 0}, {120, 1, 1}, {50, 1, 1}, {49, 1, 0}, {-1, 1, 0}};
  for (const Case& c : cases) {
    collect_->tiered.clear();
    currencies_->held.clear();
    // For -1 the currency is simply left out after the clear, which is what makes the read fail.
    if (c.balance >= 0) currencies_->Set("AGC", c.balance);
    contract->SetInfo(nullptr, info.type,
                      info.tieredGachaContracts[static_cast<size_t>(c.quality - 1)], info.gachaId,
                      info.currencyType);
    contract->OnClicked();
    EXPECT_EQ(collect_->tiered.size(), c.paid) << c.balance << " " << c.quality;
    // Read only where a request is expected, as the list is otherwise empty.
    if (c.paid) EXPECT_EQ(collect_->tiered[0].contractQuality, c.quality);
  }
}

TEST_F(TieredEntryTest, OneEntryOpenAtATime) {
  P_Gacha* market = engine_.CreateGameObject("Market")->AddComponent<P_Gacha>();
  TieredGachaEntry* first = MakeEntry();
  TieredGachaEntry* second = MakeEntry();
  first->_animation->Open(true);
  // The test reports the selection itself after opening the entry. The market remembers it and
  // closes it when another entry is reported.
  market->OnGachaSelectedHandler(*first);
  second->_animation->Open(true);
  market->OnGachaSelectedHandler(*second);
  // Longer than the 0.1 s animation, so that the first entry has finished closing.
  engine_.RunFor(0.3);
  EXPECT_FALSE(first->IsOpen());
  EXPECT_TRUE(second->IsOpen());
  EXPECT_EQ(market->CurrentGachaSelected(), second);
  // The same entry again closes nothing else.
  market->OnGachaSelectedHandler(*second);
  EXPECT_TRUE(second->IsOpen());
}

// --- redeem code

class RedeemCodeTest : public MarketFixture {
 protected:
  // Four fields under one navigator, without the redeem item itself. The two callbacks keep
  // current_ as the item would keep the code for its button: set by a complete code, emptied by
  // anything else.
  void SetUp() override {
    MarketFixture::SetUp();
    engine::GameObject* go = engine_.CreateGameObject("Fields");
    navigator_ = go->AddComponent<V_RedeemCodeFieldNavigator>();
    for (int i = 0; i < 4; ++i) {
      navigator_->_arrayRedeemCodeFields.emplace_back(
          engine_.CreateGameObject("CodeField" + std::to_string(i), go)
              ->AddComponent<V_RedeemCodeField>());
    }
    // As the item does: a complete code is kept for the validate button, anything else clears it.
    navigator_->SetUp([this](const std::string& code) { current_ = code; },
                      [this] { current_.clear(); });
    // Upper case only and with the dashes, so typed text has to be raised to upper case and joined
    // before it is matched.
    navigator_->SetRegex("^[A-Z0-9]{4}-[A-Z0-9]{4}-[A-Z0-9]{4}-[A-Z0-9]{4}$");
  }
  // Sets the whole text of one field, as an edit or a paste would leave it.
  void Type(size_t field, const std::string& text) { navigator_->Field(field)->SetText(text); }
  V_RedeemCodeFieldNavigator* navigator_ = nullptr;
  std::string current_;
};

TEST_F(RedeemCodeTest, EditsReportTheCodeOnlyWhileItIsFullAndValid) {
  struct Edit {
    size_t field;
    std::string text;
    std::string kept;  // the code the validate button would send; empty: button off
  };
  // The rows build on one another, each edit being made on the fields as the previous row left
  // them. The code is complete after the fourth row, lost by the next two, complete again after
  // the seventh and lost when field 1 is shortened.
  const std::vector<Edit> edits = {
      {0, "ab12", ""},  // lower case counts: one field full, not all
      {1, "cd34", ""},
      {2, "ef56", ""},
      {3, "gh78", "AB12-CD34-EF56-GH78"},  // sent upper case, in field order
      {3, "gh7", ""},                      // one character deleted: not complete at once
      {3, "g!78", ""},                     // full but not matching the pattern: not complete
      {3, "GH78", "AB12-CD34-EF56-GH78"},
      {1, "cd3", ""},
  };
  for (const Edit& e : edits) {
    Type(e.field, e.text);
    // Checked after each edit, since the button must go off with the very edit that breaks the
    // code.
    EXPECT_EQ(current_, e.kept) << e.field << " " << e.text;
  }
}

TEST_F(RedeemCodeTest, APastedCodeFillsEveryFieldAndALongOneIsCutToTheFields) {
  // The whole code goes into the first field; the navigator spreads it over the four and raises it
  // to upper case.
  Type(0, "wntr-2026-gift-0001");
  EXPECT_EQ(navigator_->GetRedeemCode(), "WNTR-2026-GIFT-0001");
  EXPECT_EQ(current_, "WNTR-2026-GIFT-0001");
  // Emptied first, so that what the second paste leaves behind is its own.
  navigator_->ResetFields();
  Type(0, std::string(1000, 'A'));
  // Four fields of four characters take 16 of the 1000; the other 984 are dropped.
  EXPECT_EQ(navigator_->GetRedeemCode(), "AAAA-AAAA-AAAA-AAAA");
  // The focus follows the paste to the last field (index 3) and does not run past it.
  EXPECT_EQ(navigator_->CurrentInputField(), 3);
}

TEST_F(RedeemCodeTest, APatternThatDoesNotCompileValidatesNothing) {
  // Replaces the pattern from SetUp, under which this code would have passed.
  navigator_->SetRegex("(AB|CD)");
  // All four fields are full here, so the pattern alone keeps the code from being accepted.
  for (size_t i = 0; i < 4; ++i) Type(i, "ABCD");
  EXPECT_EQ(current_, "");
  EXPECT_FALSE(navigator_->IsRegexValid("ABCD-ABCD-ABCD-ABCD"));
}

TEST(RedeemCodeCooldownTest, SecondsToTheNextRedeemRoundToNearest) {
  // A fixed moment passed in as an argument, so the result does not depend on any clock.
  const base::TimePoint now = base::FromUnixMillis(1767300000000);
  struct Case {
    int64_t offsetMillis;
    int64_t seconds;
  };
  // 400 ms rounds down to 0 and 1600 ms up to 2. A moment already past stays negative (-5000 ms
  // gives -5), so callers can tell it from one that is just due.
  const Case cases[] = {{-5000, -5}, {90000, 90}, {400, 0}, {0, 0}, {1600, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(P_RedeemCodeItem::CooldownSeconds(1767300000000 + c.offsetMillis, now), c.seconds)
        << c.offsetMillis;
  }
}

TEST(PromotionsErrorsLibraryTest, AKeyGivesItsTextsAndAnUnknownOneTheDefault) {
  std::string error;
  auto library = PromotionsErrorsLibrary::FromJson(
      R"({"_errors": [{"ErrorKey": "redeem_code_error_invalid_code", "LocalizationKeys":
          {"TitleKey": "t", "DescriptionKey": "d"}}]})",
      &error);
  ASSERT_TRUE(library.has_value()) << error;
  EXPECT_EQ(library->GetErrorLocalizationKeys("redeem_code_error_invalid_code"),
            (ErrorLocalizationKeys{"t", "d"}));
  // Keys are matched with their case: the same key in capitals counts as unknown and gets the
  // default title and description.
  EXPECT_EQ(library->GetErrorLocalizationKeys("REDEEM_CODE_ERROR_INVALID_CODE"),
            (ErrorLocalizationKeys{"error_popup_title", "redeem_code_error_default_description"}));
  // Text that is valid JSON but of the wrong shape, an array at the root or a number as key, gives
  // no library.
  EXPECT_FALSE(PromotionsErrorsLibrary::FromJson("[1]", &error).has_value());
  EXPECT_FALSE(PromotionsErrorsLibrary::FromJson(R"({"_errors": [{"ErrorKey": 3}]})", &error));
  // The shipped library reads.
  std::ifstream shipped(std::string(ZQ_SOURCE_DIR) +
                        "/content/bundles/libraries/PromotionsErrorsLibrary.json");
  const std::string text((std::istreambuf_iterator<char>(shipped)),
                         std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty text, so a wrong path stops here and is not
  // mistaken for a library that fails to parse.
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(PromotionsErrorsLibrary::FromJson(text, &error).has_value()) << error;
}

// --- premium price text and coins bar

TEST(PremiumPriceTest, ThePriceTextSplitsIntoTheCurrencyIconAndTheAmount) {
  Server::Currency cost{"HC", 300};
  const std::string text = PremiumGachaViewModel::MakeCostText(cost);
  // The text is the contract between the two sides: the view model writes the currency as a sprite
  // tag and the view takes it apart again.
  EXPECT_EQ(text, "<sprite name=HC> 300");
  EXPECT_EQ(PremiumGachaView::SplitCostText(text),
            (std::pair<std::string, std::string>{"HC", "300"}));
  // Without a sprite tag the icon name is empty and the whole text is the amount.
  EXPECT_EQ(PremiumGachaView::SplitCostText("300"),
            (std::pair<std::string, std::string>{"", "300"}));
}

TEST_F(MarketFixture, TheCoinsBarCompletesItsSetupEvenWhenTheBalancesCannotBeRead) {
  // Registered for this test alone and removed at its end, so that the builder does not reach the
  // tests that follow.
  UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
      [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
  for (bool fails : {false, true}) {
    currencies_->held.clear();
    currencies_->Set("AGC", 7);
    currencies_->Set("HC", 300);
    // With this set the reads fail although both balances are held, so the two rounds differ in
    // nothing else.
    currencies_->failAll = fails;
    engine::GameObject* go = engine_.CreateGameObject("Bar");
    auto* bar = go->AddComponent<P_GachaCoinsBar>();
    bar->attackCurrency = engine_.CreateGameObject("A", go)->AddComponent<engine::Label>();
    int done = 0;
    bar->Setup([&] { ++done; });
    // Done is reported once in both rounds and before Setup returns. A caller waiting for it must
    // not be held up by a failed read.
    EXPECT_EQ(done, 1) << fails;
    // A failed read leaves the label empty instead of showing a made-up amount.
    EXPECT_EQ(bar->attackCurrency->Text(), fails ? "" : "7");
    // Cleared before the next round builds another bar on the same currencies.
    bar->Clear();
  }
  UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// --- tabs

struct RecordingTelemetry final : ITelemetryDispatcher, IAudio {
  // Keeps only the market's section events and drops all others, so unrelated telemetry cannot
  // upset the expected lists.
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (auto* market = dynamic_cast<const PlayerMarketSectionsTelemetryEvent*>(&event)) {
      sections.push_back(static_cast<int>(market->Section));
    }
  }
  // Adds one for the button sound and nothing for any other.
  void PlaySound(Sound sound) override { sounds += sound == Sound::Button; }
  void StopSound(Sound) override {}
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
  std::vector<int> sections;
  int sounds = 0;
};

// A market with three tabs and their pages, built by hand. The selector reports a chosen tab
// through the callback given to its Setup, and the market turns that into telemetry, a screen
// command and a sound, which telemetry_ and commands_ record.
class MarketTabsTest : public MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    // One object serves as both dispatcher and audio, so that a single recorder shows the events
    // and the sounds.
    Containers::Project()->Bind<ITelemetryDispatcher>().FromInstance(telemetry_);
    Containers::Project()->Bind<IAudio>().FromInstance(telemetry_);
    engine::GameObject* go = engine_.CreateGameObject("Gacha_Screen");
    go->AddComponent<engine::CanvasGroup>();
    market_ = go->AddComponent<P_Gacha>();
    engine::GameObject* tabs = engine_.CreateGameObject("Tabs", go);
    selector_ = tabs->AddComponent<P_GachaTypeSelector>();
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* t = engine_.CreateGameObject("Tab" + std::to_string(i), tabs);
      auto* toggle = t->AddComponent<engine::Toggle>();
      // All toggles are in one group, so that choosing one tab gives up the other.
      toggle->SetGroup(group);
      auto* tab = t->AddComponent<P_TypeSelectorTab>();
      tab->toggle = toggle;
      // The id, the tab type and the place in tabs and contents are the same number, so page i
      // belongs to tab i.
      tab->_tabId = i;
      tab->_tabType = static_cast<ETabNames>(i);
      selector_->tabs.emplace_back(tab);
      selector_->contents.emplace_back(engine_.CreateGameObject("Page" + std::to_string(i), go)
                                           ->AddComponent<engine::CanvasGroup>());
    }
    market_->_gachaTypeSelector = selector_;
  }
  void SetPromotion(bool available) {
    Server::Promotion promotion;
    promotion.Id = "promo";
    promotion.IsPromoAvailable = available;
    // Replaces the whole list, so the last call alone decides what the redeem tab sees.
    ObjectPool::Get<R_Promotions>()->SetPromotions({promotion});
  }
  std::shared_ptr<RecordingTelemetry> telemetry_ = std::make_shared<RecordingTelemetry>();
  P_Gacha* market_ = nullptr;
  P_GachaTypeSelector* selector_ = nullptr;
};

TEST_F(MarketTabsTest, ShowingSendsTheTabsEventsWithoutSoundAndChangingTabsPlaysIt) {
  SetPromotion(true);
  // Joins the selector to the market as the screen would; without it a chosen tab would change the
  // page but send nothing.
  selector_->Setup([this](ETabNames tab) { market_->OnTabSelected(tab); });
  selector_->OnTabSelected(0);
  EXPECT_TRUE(telemetry_->sections.empty());  // not shown yet: nothing
  // Showing sends the events of the tab already chosen, here 0. No sound is played, as the player
  // has not pressed a tab.
  market_->OnBeginShow(0);
  EXPECT_EQ(telemetry_->sections, (std::vector<int>{0}));
  EXPECT_EQ(commands_->screens, (std::vector<std::string>{"Mercado_General"}));
  EXPECT_EQ(telemetry_->sounds, 0);
  selector_->OnTabSelected(1);
  EXPECT_EQ(telemetry_->sections, (std::vector<int>{0, 1}));
  EXPECT_EQ(commands_->screens.back(), "Mercado_Traspasos");
  EXPECT_EQ(telemetry_->sounds, 1);
  // The pages are switched by their alpha, so the old one has to be hidden as well as the new one
  // shown.
  EXPECT_FLOAT_EQ(selector_->contents[1]->Alpha(), 1.f);
  EXPECT_FLOAT_EQ(selector_->contents[0]->Alpha(), 0.f);
  // Hiding goes back to the standard tab; showing again sends its events, without sound.
  market_->OnBeginHide();
  // Both halves of hiding are run, so that the market is fully closed before it is shown again.
  market_->OnEndHide();
  market_->OnBeginShow(0);
  // Back to 0 although tab 1 was open at the hide, and the sound count stays at the one real
  // press.
  EXPECT_EQ(telemetry_->sections.back(), 0);
  EXPECT_EQ(telemetry_->sounds, 1);
}

TEST_F(MarketTabsTest, TheRedeemTabIsDisabledWithoutAnAvailablePromotionAndStaysSo) {
  struct Case {
    bool promotion;
    bool available;
    bool disabled;
  };
  for (const Case& c :
       {Case{false, false, true}, Case{true, false, true}, Case{true, true, false}}) {
    // The tabs are shared by the cases, so a selection left from the one before is cleared first.
    for (const auto& tab : selector_->tabs) tab->ForceSelection(false);
    // Emptied so that the first case really has no promotion; the repository would otherwise keep
    // the previous one.
    ObjectPool::Get<R_Promotions>()->SetPromotions({});
    if (c.promotion) SetPromotion(c.available);
    selector_->Setup([](ETabNames) {});
    selector_->ResetSelection();
    // Read after ResetSelection, because resetting the selection must not bring a disabled tab
    // back.
    EXPECT_EQ(selector_->tabs[2]->CurrentState() == ETabStates::Disabled, c.disabled)
        << c.promotion << c.available;
    EXPECT_EQ(selector_->tabs[0]->CurrentState(), ETabStates::Selected);
  }
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// --- the card routine and bad gacha data

TEST_F(MarketFixture, TheCardRoutineTakesOneEntryAFrameAndSkipsWhatItCannotRead) {
  std::vector<std::string> errors;
  auto handle =
      LoggerUtil::OnError.Add([&](LoggerTags, const std::string& text) { errors.push_back(text); });
  UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
  auto entry = [](Server::ERewardType type, std::string data) {
    Server::RewardInfo info;
    info.type = type;
    info.data = std::move(data);
    return info;
  };
  // Five entries of which three must be reported. 2147483648 is one more than a signed 32-bit
  // count can hold, and the premium data is valid JSON but an array. The unknown type 99 and the
  // tiered gacha pass without an error.
  const std::vector<Server::RewardInfo> gachas = {
      entry(Server::ERewardType::DAILY_GACHA, "not json"),
      entry(Server::ERewardType::TIMED_GACHA,
            R"({"gachaId":"t","gachaType":0,"secondsToWait":2147483648})"),
      entry(static_cast<Server::ERewardType>(99), "{}"),
      entry(Server::ERewardType::TIERED_GACHA, R"({"gachaId":"x","type":3})"),
      entry(Server::ERewardType::PREMIUM_GACHA, "[1, 2]"),
  };
  P_Gacha* market = engine_.CreateGameObject("Market")->AddComponent<P_Gacha>();
  market->BuildCards(gachas);
  int frames = 0;
  // The limit of 20 ends the test with a failed count instead of an endless loop if the routine
  // stops at a bad entry.
  while (!market->GachasSetupComplete() && frames < 20) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 4);          // five entries: the first at once, then one a frame
  EXPECT_EQ(errors.size(), 3u);  // not JSON, a count past 32 bits, not an object
  LoggerUtil::OnError.Remove(handle);
}

// --- premium purchase

TEST_F(MarketFixture, APremiumCardBuysOnlyWhenTheBalanceCoversThePrice) {
  struct Case {
    int32_t balance;  // -1: the read fails
    size_t paid;
  };
  PremiumGachaPresenter presenter;
  // The price is 300: a balance of exactly that buys, one less does not, and a failed read counts
  // as not covered.
  for (const Case& c : {Case{300, 1}, Case{299, 0}, Case{1000, 1}, Case{-1, 0}}) {
    collect_->requests.clear();
    currencies_->held.clear();
    if (c.balance >= 0) currencies_->Set("HC", c.balance);
    // A new model for each case, so the state of the buttons comes from this press alone.
    auto model = std::make_shared<PremiumGachaViewModel>("premium_winter");
    model->Cost = {"HC", 300};
    presenter.OnBuyPressed(model);
    ASSERT_EQ(collect_->requests.size(), c.paid) << c.balance;
    if (c.paid) EXPECT_EQ(collect_->requests[0].gachaConfiguration, "Premium");
    // Active again whether or not a request was sent; a refused purchase must not leave the card
    // locked.
    EXPECT_TRUE(model->ButtonsActive.Value());
  }
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// A gacha's featured card is the catalog's card at level 1, with the gacha's stars and its frame
// as both frame and metal; an id the catalog does not hold makes no card.
TEST_F(MarketFixture, TheFeaturedCardIsTheCatalogsAtLevelOneWithItsStarsAndItsFrameAsMetal) {
  // The shipped server content is used, so the test needs at least one unit in its catalog and
  // fails early without one.
  std::ifstream file(std::string(ZQ_SOURCE_DIR) + "/content/server/title.json", std::ios::binary);
  nlohmann::json title = nlohmann::json::parse(file);
  Server::SmallCatalog catalog;
  ASSERT_TRUE(Server::FromJson(title["initialData"]["catalog"], catalog).Ok());
  ASSERT_FALSE(catalog.units.empty());
  ObjectPool::Get<R_Catalog>()->SetCatalogs(std::make_shared<const Server::SmallCatalog>(catalog));
  const std::string id = catalog.units.front().itemId;
  struct Case {
    int32_t frame;
    int32_t stars;
    Rarity metal;
  };
  // The gacha's frame number gives the rarity: 1 is bronze, 2 silver and 3 gold. Frame and stars
  // differ within the last two rows, so mixing them up would show.
  for (const Case& c :
       {Case{1, 1, Rarity::BRONZE}, Case{2, 3, Rarity::SILVER}, Case{3, 5, Rarity::GOLD}}) {
    std::shared_ptr<Unit> featured;
    market::FeaturedUnit(id, c.frame, c.stars,
                         [&](std::shared_ptr<Unit> unit) { featured = std::move(unit); });
    // Checked straight after the call, since the unit is handed over before FeaturedUnit returns.
    ASSERT_NE(featured, nullptr) << c.frame;
    EXPECT_EQ(featured->level, 1);
    EXPECT_EQ(featured->star, c.stars);
    EXPECT_EQ(featured->frame, c.metal);
    EXPECT_EQ(featured->metal, c.metal);
    // The instance id is made from the catalog id with a prefix, which keeps it different from the
    // plain id.
    EXPECT_EQ(featured->instanceId, "featured_" + id);
  }
  bool made = false;
  // For an unknown id the callback is not called at all, not even with null, so a caller must not
  // wait for it.
  market::FeaturedUnit("not_in_the_catalog", 3, 5, [&](std::shared_ptr<Unit>) { made = true; });
  EXPECT_FALSE(made);
}

TEST(PremiumColoursTest, AColourThatIsNotHtmlIsMarkedToKeepTheTemplates) {
  Server::GachaUIConfiguration ui;
  ui.titleTextColor = "#FFFFFFFF";
  ui.eventTextColor = "red-ish";
  ui.featuredTextColor = "#FFD24A";
  ui.timerTextColor = "";
  ui.headerTimerImageColorTint = "#12";
  // A set bit marks a colour that can be used: the title gives 1 and the featured text 4, together
  // 5. A word and a hash with two digits are both rejected, and those colours stay as the template
  // has them.
  EXPECT_EQ(PremiumGachaPresenter::ValidColours(ui), 1u | 4u);
  // A gacha nobody has checked yet has all bits set, so none of its colours counts as bad.
  EXPECT_EQ(PremiumGachaPresenter().ColoursOf("unknown"), ~0u);
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

TEST_F(MarketFixture, ACooldownShowsItsCountdownAndTurnsReadyAtItsEnd) {
  struct Case {
    int64_t nextAvailableOffsetMillis;
    double endsAfterSeconds;  // 0: ready at once
  };
  // Past: ready without a countdown; 90 s; under half a second (a countdown of 0 s, ready as
  // soon as the server time reaches it).
  for (const Case& c : {Case{-5000, 0}, Case{90000, 90}, Case{300, 0.3}}) {
    Server::Promotion promotion;
    promotion.Id = "promo_winter";
    promotion.IsPromoAvailable = true;
    // Counted from the present fake time in each case, because the runs of the earlier cases have
    // moved the clock.
    promotion.NextAvailable = base::ToUnixMillis(base::UtcNow()) + c.nextAvailableOffsetMillis;
    ObjectPool::Get<R_Promotions>()->SetPromotions({promotion});
    engine::GameObject* go = engine_.CreateGameObject("RedeemCodeItem");
    auto* item = go->AddComponent<P_RedeemCodeItem>();
    item->_cooldownCanvas =
        engine_.CreateGameObject("Cooldown", go)->AddComponent<engine::CanvasGroup>();
    item->Refresh();
    EXPECT_EQ(item->CoolingDown(), c.endsAfterSeconds > 0) << c.nextAvailableOffsetMillis;
    // An item that is ready at once has no countdown, so the rest does not apply to it.
    if (c.endsAfterSeconds == 0) continue;
    EXPECT_FLOAT_EQ(item->_cooldownCanvas->Alpha(), 1.f);
    // Stops 0.2 s short of the end, at 89.8 s or 0.1 s, where the item must still be cooling down.
    engine_.RunFor(c.endsAfterSeconds - 0.2);
    EXPECT_TRUE(item->CoolingDown());
    // Goes 1.3 s past the end, which leaves time for a countdown that only looks once a second.
    engine_.RunFor(1.5);
    EXPECT_FALSE(item->CoolingDown());
    EXPECT_FLOAT_EQ(item->_cooldownCanvas->Alpha(), 0.f);
    // The end of the cooldown must also reach the promotion the item holds, not just hide the
    // countdown.
    EXPECT_TRUE(item->CurrentPromotion()->IsRedeemAvailable);
  }
}

}  // namespace
}  // namespace zq
