// The unit cards out of the packed "units" bundle, built from units as the screens build them:
// the nine content views with their frame over every (frame, metal) pair, the pictures and their
// neutral replacements, the card slot and its pool, the upgrade preview, the level-up material
// badge, the rank-up box, and one golden picture of a card row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/transport/web_request_system.h"
#include "frame/localization/localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/log/log.h"
#include "platform/engine/render/picture_compare.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/cards/card_pictures.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/cards/p_unit_sacrifice_layout.h"
#include "ui/cards/p_upgraded_unit_layout.h"
#include "ui/cards/unit_layout_helper.h"
#include "ui/cards/v_rank_up_unit_box.h"
#include "ui/cards/v_unit_layout_level.h"
#include "ui/cards/v_unit_layout_standard.h"
#include "ui/cards/v_unit_layout_stats.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

// Takes unit cards out of the object pool, fills them with units made here and checks the sprite
// names, texts, colours and pool state that come out. The fixture first sets the balancing tables
// and requests the card bundles; Template then loads a prefab synchronously and Card borrows an
// instance of it from the pool. A card's SetUnit picks the frame and fills the content view, and
// ForceRecycle hands the card back for reuse. The pool, the tables, the log backend and the
// service locator are shared by the whole process, so what a test changes there can reach the next
// one. The last test renders whole cards and compares them with a stored picture.
const std::string kCardGoldens = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/ui/";

// Gives the word used inside sprite names, as in units/frame_bronze_silver.svg. A value outside
// the enum yields "?", so the comparison fails with a readable name.
const char* MetalName(Rarity r) {
  switch (r) {
    case Rarity::BRONZE:
      return "bronze";
    case Rarity::SILVER:
      return "silver";
    case Rarity::GOLD:
      return "gold";
  }
  return "?";
}

// Warnings and errors of the Items and Default tags, as written.
class ItemsLog {
 public:
  // Installs a log backend whose write callback holds this object's address, so the object has to
  // stay where it is until its destructor has removed the backend. The reset comes first, to drop
  // logger state left by earlier code.
  ItemsLog() {
    LoggerUtil::ResetForTesting();
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines.push_back(line);
    };
    // Entries are by tag bit, in order: every tag up to Items, all levels on.
    backend.loadResource = [](std::string_view) -> std::optional<std::string> {
      std::string entries;
      for (int i = 0; i < 8; ++i) {
        // A comma goes before each entry but the first, which keeps the array valid JSON.
        if (!entries.empty()) entries += ",";
        entries +=
            R"({"Tag":"T","Color":[1,1,1,1],"Error":true,"Warning":true,"Log":true,"Verbose":false})";
      }
      return R"({"LoggerPropertiesEntries":[)" + entries + "]}";
    };
    LoggerUtil::SetBackend(backend);
  }
  // Replaces the backend while lines still exists, so no later log call can write into a dead
  // object.
  ~ItemsLog() {
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
  }
  // Counts lines and not occurrences: a line that holds the text twice adds one.
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;
};

// Adds to the shipped UI fixture what cards need: balancing tables, requested bundles, a canvas to
// hang them on, and helpers to make units and borrow cards.
class UnitCardsTest : public testing::ShippedUiFixture {
 public:
  void SetUp() override {
    // The base fixture comes first, since the loading below relies on the engine and the pool
    // being ready.
    ShippedUiFixture::SetUp();
    FormulasManager::SetTables(testing::LoadBalancingFixture());
    // Missing pictures are logged once per process, so without this a test that counts log lines
    // would depend on which tests ran before it.
    CardPictures::ForgetLoggedMissing();
    // The card bundles loaded up front, as after start-up: card loads are synchronous then.
    for (const char* bundle : {"units", "libraries", "unit_pictures", "ui_flags", "ui_crests"}) {
      // Asks for an asset merely to get its bundle loaded. The outcome is not examined, so the
      // request may also be rejected.
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      // Waits up to 5 s for the request to settle, so that the next bundle starts after this one.
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    root_ = engine_.CreateGameObject("Canvas");
    root_->AddComponent<engine::RectTransform>();
    canvas_ = root_->AddComponent<engine::Canvas>();
  }
  // The tables are cleared after the base tear-down, so they are still there while its objects go
  // away.
  void TearDown() override {
    ShippedUiFixture::TearDown();
    FormulasManager::ClearTables();
  }

  // Makes a unit with fixed values that the expectations below repeat: level 7 of 20, 30 of 120
  // experience and the name Luis Arenas. Frame, metal, stars and picture ids are what tests vary;
  // change a fixed value and the expected texts must change with it.
  static std::shared_ptr<Unit> MakeCard(Rarity frame, Rarity metal, int32_t star,
                                        const std::string& photo = "ph_1000",
                                        const std::string& nation = "1",
                                        const std::string& club = "1") {
    auto u = std::make_shared<Unit>();
    u->id = "1000";
    // Derived from the photo, so two units made with the same photo share an instance id; a test
    // that needs them distinct has to set it.
    u->instanceId = "i-" + photo;
    u->photoID = photo;
    u->nationality = nation;
    u->club = club;
    u->name = "Luis";
    u->surname = "Arenas";
    u->unitType = EUnitType::FORWARD;
    u->frame = frame;
    u->metal = metal;
    u->star = star;
    u->level = 7;
    u->levelMax = 20;
    // 30 of 120 fills a quarter of the experience bar, the 0.25 expected below.
    u->xp = 30;
    u->xpMax = 120;
    u->SetNewUnitStats(71, 64, 58);
    return u;
  }

  // Loads a template and returns a raw pointer to it, or null after recording a test failure. The
  // pointer stays valid because templates_ keeps a shared reference until the fixture is
  // destroyed.
  template <class T = P_UnitLayout>
  const T* Template(const std::string& name) {
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<T>(UnitLayoutHelper::kBundle, name,
                                                               LoadingAssetType::Synchronous);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The check that follows does the early return instead.
    EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << name << load.Error();
    if (load.State() != IBasePromise::EPromiseState::Fulfilled) return nullptr;
    templates_.push_back(load.Value());
    return load.Value().get();
  }

  // Borrows an instance of the named template, under the canvas unless a parent is given. It may
  // be one that was recycled earlier, so a test must not assume a newly built card. Returns null
  // if the template did not load.
  template <class T = P_UnitLayout>
  T* Card(const std::string& name, engine::GameObject* parent = nullptr) {
    const T* prefab = Template<T>(name);
    if (!prefab) return nullptr;
    return ObjectPool::Get<T>(*prefab, parent ? parent : root_, false);
  }

  // Lists the sprite names of a star row from first to last, so a whole row can be compared at
  // once.
  static std::vector<std::string> StarLooks(P_StarDisplayer* row) {
    std::vector<std::string> out;
    for (auto& image : row->starImages) out.push_back(image->GetSprite().name);
    return out;
  }
  // The expected row has five places: the first ones in the metal's colour, the rest empty. Silver
  // with 3 stars gives three star_silver.svg and then two star_empty.svg.
  static std::vector<std::string> ExpectedStars(Rarity metal, int star) {
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) {
      out.push_back(i < star ? std::string("units/star_") + MetalName(metal) + ".svg"
                             : "units/star_empty.svg");
    }
    return out;
  }

  engine::Log::Capture capture_;
  engine::GameObject* root_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  // Shared references to the loaded templates, held so that the raw pointers handed out by
  // Template do not dangle.
  std::vector<std::shared_ptr<const P_UnitLayout>> templates_;
};

TEST(UnitLayoutHelperTest, TemplateNamesBySizeAndViewType) {
  struct Case {
    ELayoutViewSize size;
    ELayoutViewType type;
    const char* name;
  } const cases[] = {
      {ELayoutViewSize::BIG, ELayoutViewType::LEVEL, "UNIT_BIG_STANDARD"},
      {ELayoutViewSize::BIG, ELayoutViewType::STATS, "UNIT_BIG_STANDARD"},
      {ELayoutViewSize::MEDIUM, ELayoutViewType::STATS, "UNIT_MEDIUM_STANDARD"},
      {ELayoutViewSize::SMALL, ELayoutViewType::STANDARD, "UNIT_SMALL_STANDARD"},
      {ELayoutViewSize::SMALL, ELayoutViewType::STATS, "UNIT_SMALL_STATS"},
      {ELayoutViewSize::SMALL, ELayoutViewType::LEVEL, "UNIT_SMALL_LEVEL"},
      {ELayoutViewSize::SMALL, static_cast<ELayoutViewType>(7), ""},
      {ELayoutViewSize::NANO, ELayoutViewType::LEVEL, "UNIT_NANO_STANDARD"},
  };
  // In these cases the view type changes the name for SMALL alone; the other sizes give their
  // standard template whatever type is asked for.
  for (const Case& c : cases) {
    EXPECT_EQ(UnitLayoutHelper::GetPrefabName(c.size, c.type), c.name) << c.name;
  }
  // A size outside the enum throws, whereas an unknown view type for SMALL gives an empty name.
  // Callers have to deal with both.
  EXPECT_THROW(
      UnitLayoutHelper::GetPrefabName(static_cast<ELayoutViewSize>(4), ELayoutViewType::STANDARD),
      std::out_of_range);
  EXPECT_EQ(UnitLayoutHelper::GetLevelUpCardName(Rarity::SILVER), "FX_LevelUpPlayerCardSilver");
  // Zero is no Rarity value, and it is refused rather than mapped to some default card.
  EXPECT_THROW(UnitLayoutHelper::GetLevelUpCardName(static_cast<Rarity>(0)), std::out_of_range);
}

// Every template over every (frame, metal) pair a card can have and every star count.
TEST_F(UnitCardsTest, TheNineViewsShowTheUnitOnEveryFrameAndMetal) {
  // The metal is never below the frame, which leaves six of the nine combinations.
  struct Pair {
    Rarity frame;
    Rarity metal;
  } const pairs[] = {{Rarity::BRONZE, Rarity::BRONZE}, {Rarity::BRONZE, Rarity::SILVER},
                     {Rarity::BRONZE, Rarity::GOLD},   {Rarity::SILVER, Rarity::SILVER},
                     {Rarity::SILVER, Rarity::GOLD},   {Rarity::GOLD, Rarity::GOLD}};
  // What SetUnit is asked for, and the frame width that must come out of it.
  struct Size {
    const char* name;
    ELayoutViewSize size;
    float width;
  };
  // The width depends on the size and not on the kind of view: the three BIG templates all expect
  // 420.
  const std::map<std::string, Size> templates = {
      {"UNIT_BIG_STANDARD", {"big", ELayoutViewSize::BIG, 420}},
      {"UNIT_MEDIUM_STANDARD", {"medium", ELayoutViewSize::MEDIUM, 300}},
      {"UNIT_SMALL_STANDARD", {"small", ELayoutViewSize::SMALL, 220}},
      {"UNIT_NANO_STANDARD", {"nano", ELayoutViewSize::NANO, 150}},
      {"UNIT_BIG_STATS", {"big", ELayoutViewSize::BIG, 420}},
      {"UNIT_MEDIUM_STATS", {"medium", ELayoutViewSize::MEDIUM, 300}},
      {"UNIT_SMALL_STATS", {"small", ELayoutViewSize::SMALL, 220}},
      {"UNIT_BIG_LEVEL", {"big", ELayoutViewSize::BIG, 420}},
      {"UNIT_MEDIUM_LEVEL", {"medium", ELayoutViewSize::MEDIUM, 300}},
      {"UNIT_SMALL_LEVEL", {"small", ELayoutViewSize::SMALL, 220}},
  };
  int star = 0;
  for (const Pair& pair : pairs) {
    for (const auto& [name, size] : templates) {
      // Runs through 1 to 5 and wraps, since 5 % 5 + 1 is 1; a count of zero does not occur.
      star = star % 5 + 1;
      // Names the template and the pair in failure messages, as the same checks run for many
      // cards.
      const std::string where = name + " " + MetalName(pair.frame) + "/" + MetalName(pair.metal);
      auto unit = MakeCard(pair.frame, pair.metal, star);
      P_UnitLayout* card = Card(name);
      // The lines below use the card, so a template that failed to load ends the test here.
      ASSERT_NE(card, nullptr) << where;
      card->SetUnit(unit, size.size);
      // The frame of the pair at the card's size.
      engine::Image* frame = card->currentFrame->frame.Get();
      EXPECT_EQ(frame->GetSprite().name, std::string("units/frame_") + MetalName(pair.frame) + "_" +
                                             MetalName(pair.metal) + ".svg")
          << where;
      EXPECT_EQ(frame->GetGameObject().GetComponent<engine::RectTransform>()->SizeDelta().x,
                size.width)
          << where;
      // The checks go by the view's class and not by the template's name, since one class can
      // serve several sizes: the experience bar test reads the view of UNIT_SMALL_LEVEL as
      // V_UnitLayout_LEVEL_BIG.
      AV_UnitLayoutViewType* view = card->currentLayout.Get();
      if (auto* v = dynamic_cast<V_UnitLayout_STANDARD_BIG*>(view)) {
        EXPECT_EQ(v->portrait->GetSprite().name, "unit_pictures/ph_1000.svg") << where;
        EXPECT_EQ(v->flag->GetSprite().name, "ui_flags/1.svg") << where;
        EXPECT_EQ(v->crest->GetSprite().name, "ui_crests/1.svg") << where;
        // The stars take the colour of the metal, not of the frame.
        EXPECT_EQ(StarLooks(v->stars.Get()), ExpectedStars(pair.metal, star)) << where;
        // Power is cut down to a whole number and not rounded: 70.9 would show as 70.
        EXPECT_EQ(v->power->Text(),
                  std::to_string(static_cast<int>(std::floor(unit->GetTotalPower()))));
        // The label shows the localization key itself here; the golden picture test sets up a
        // manager with the English texts.
        EXPECT_EQ(v->playerTypeSmall->Text(), "unit_type_3") << where;
      } else if (auto* v = dynamic_cast<V_UnitLayout_STANDARD_MEDIUM*>(view)) {
        EXPECT_EQ(v->portrait->GetSprite().name, "unit_pictures/ph_1000.svg") << where;
        EXPECT_EQ(StarLooks(v->stars.Get()), ExpectedStars(pair.metal, star)) << where;
        EXPECT_EQ(v->power->Text(),
                  std::to_string(static_cast<int>(std::floor(unit->GetTotalPower()))));
        EXPECT_EQ(v->playerTypeSmall->Text(), "unit_type_3") << where;
      } else if (auto* v = dynamic_cast<V_UnitLayout_STANDARD_NANO*>(view)) {
        EXPECT_EQ(v->portrait->GetSprite().name, "unit_pictures/ph_1000.svg") << where;
        EXPECT_EQ(StarLooks(v->stars.Get()), ExpectedStars(pair.metal, star)) << where;
      } else if (auto* v = dynamic_cast<V_UnitLayout_STATS_BIG*>(view)) {
        EXPECT_EQ(v->attack->Text(), std::to_string(unit->GetAreaStat(EStatType::ATTACK)));
        EXPECT_EQ(v->defense->Text(), std::to_string(unit->GetAreaStat(EStatType::DEFENSE)));
        EXPECT_EQ(v->pass->Text(), std::to_string(unit->GetAreaStat(EStatType::PASS)));
        EXPECT_EQ(v->playerName->Text(), "Luis");
        EXPECT_EQ(v->playerSurname->Text(), "Arenas");
      } else if (auto* v = dynamic_cast<V_UnitLayout_STATS_MEDIUM*>(view)) {
        EXPECT_EQ(v->attack->Text(), std::to_string(unit->GetAreaStat(EStatType::ATTACK)));
        EXPECT_EQ(v->playerSurname->Text(), "Arenas");
        EXPECT_EQ(v->backgroundImage->GetSprite().name, std::string("units/stats_") +
                                                            MetalName(pair.frame) + "_" +
                                                            MetalName(pair.metal) + ".svg");
        const engine::Color white = engine::Color::White();
        // A colour other than white shows that the view has tinted the number for the unit's
        // metal.
        EXPECT_NE(v->attack->GetColor(), white) << where;
        EXPECT_EQ(v->attackIcon->GetColor(), v->attack->GetColor()) << where;
      } else if (auto* v = dynamic_cast<V_UnitLayout_LEVEL_BIG*>(view)) {
        EXPECT_EQ(v->flag->GetSprite().name, "ui_flags/1.svg") << where;
        EXPECT_EQ(v->actualLevel->Text(), "7");
        EXPECT_EQ(v->maxLevel->Text(), "20");
        // The scrollbar takes the fraction xp / xpMax, here 30 / 120.
        EXPECT_FLOAT_EQ(v->xpScrollbar->Value(), 0.25f);
        EXPECT_EQ(v->playerType->Text(), "unit_type_3");
      } else if (auto* v = dynamic_cast<V_UnitLayout_LEVEL_MEDIUM*>(view)) {
        EXPECT_EQ(v->flag->GetSprite().name, "ui_flags/1.svg") << where;
        EXPECT_EQ(v->actualLevel->Text(), "7");
        EXPECT_EQ(v->maxLevel->Text(), "20");
        // This view has no scrollbar: its bar grows by moving the right anchor, so the anchor
        // itself is the fraction.
        EXPECT_FLOAT_EQ(v->xpBarFilling->AnchorMax().x, 0.25f);
        EXPECT_EQ(v->xpBarFillingImage->GetColor(), v->levelTitle->GetColor());
        EXPECT_NE(v->levelTitle->GetColor(), engine::Color::White()) << where;
      } else {
        // A view class missing from the chain counts as a failure, so a new view cannot slip
        // through unchecked.
        ADD_FAILURE() << where << ": no content view";
      }
      // Giving the card back lets the pool lend it again for a later pair, where anything left
      // over from this unit would show up as a mismatch.
      card->ForceRecycle();
    }
  }
  // Each metal colours differently.
  auto bronze = MakeCard(Rarity::BRONZE, Rarity::BRONZE, 1);
  // The same frame as the first unit, so a difference in colour can come from the metal alone.
  auto gold = MakeCard(Rarity::BRONZE, Rarity::GOLD, 1);
  auto* a = Card("UNIT_MEDIUM_STATS");
  // Both cards are borrowed at the same time; recycling the first would let the second call return
  // the same object and overwrite its colours.
  auto* b = Card("UNIT_MEDIUM_STATS");
  a->SetUnit(bronze, ELayoutViewSize::MEDIUM);
  b->SetUnit(gold, ELayoutViewSize::MEDIUM);
  EXPECT_NE(static_cast<V_UnitLayout_STATS_MEDIUM*>(a->currentLayout.Get())->attack->GetColor(),
            static_cast<V_UnitLayout_STATS_MEDIUM*>(b->currentLayout.Get())->attack->GetColor());
}

TEST_F(UnitCardsTest, MissingPicturesShowTheNeutralOnesAndAreLoggedOnce) {
  ItemsLog log;
  // The photo, nation and club ids here are ones without a picture, so all three replacements are
  // exercised by one unit.
  auto unit = MakeCard(Rarity::BRONZE, Rarity::BRONZE, 2, "ph_9999", "77", "88");
  auto* first = Card("UNIT_BIG_STANDARD");
  // A second card with the same unit asks for the same missing pictures again, which is what could
  // log them twice.
  auto* second = Card("UNIT_BIG_STANDARD");
  first->SetUnit(unit, ELayoutViewSize::BIG);
  second->SetUnit(unit, ELayoutViewSize::BIG);
  // The second card is the one examined: it must show the replacements even though the miss was
  // already logged for the first.
  auto* view = static_cast<V_UnitLayout_STANDARD_BIG*>(second->currentLayout.Get());
  EXPECT_EQ(view->portrait->GetSprite().name, "unit_pictures/0000_placeholder.svg");
  EXPECT_EQ(view->flag->GetSprite().name, "ui_flags/flag_unknown.svg");
  EXPECT_EQ(view->crest->GetSprite().name, "ui_crests/crest_unknown.svg");
  // One line for two cards.
  EXPECT_EQ(log.Count("ph_9999"), 1);
  EXPECT_EQ(log.Count("'77'"), 1);
  // A known unit on the same card takes its own pictures again.
  second->SetUnit(MakeCard(Rarity::BRONZE, Rarity::BRONZE, 2, "ph_1003", "4", "4"),
                  ELayoutViewSize::BIG);
  EXPECT_EQ(view->portrait->GetSprite().name, "unit_pictures/ph_1003.svg");
  EXPECT_EQ(view->flag->GetSprite().name, "ui_flags/4.svg");
}

TEST_F(UnitCardsTest, TheExperienceBarIsClampedToItsTrack) {
  // The last two rows are the edges: 150 of 100 would be 1.5 and is held at 1, and a maximum of 0
  // gives an empty bar instead of a division by zero.
  struct Case {
    int32_t xp;
    int32_t xpMax;
    float fill;
  } const cases[] = {{0, 100, 0.0f}, {50, 100, 0.5f}, {150, 100, 1.0f}, {10, 0, 0.0f}};
  for (const Case& c : cases) {
    auto unit = MakeCard(Rarity::SILVER, Rarity::SILVER, 1);
    unit->xp = c.xp;
    unit->xpMax = c.xpMax;
    auto* medium = Card("UNIT_MEDIUM_LEVEL");
    auto* small = Card("UNIT_SMALL_LEVEL");
    medium->SetUnit(unit, ELayoutViewSize::MEDIUM);
    small->SetUnit(unit, ELayoutViewSize::SMALL);
    engine::RectTransform* fill =
        static_cast<V_UnitLayout_LEVEL_MEDIUM*>(medium->currentLayout.Get())->xpBarFilling.Get();
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, c.fill) << c.xp;
    // With no size of its own the filling is exactly as wide as its anchors span, so the anchor
    // alone decides what is seen.
    EXPECT_EQ(fill->SizeDelta().x, 0.0f);
    // The small card shows the fraction on a scrollbar, and both kinds of bar must agree for the
    // same unit.
    EXPECT_FLOAT_EQ(
        static_cast<V_UnitLayout_LEVEL_BIG*>(small->currentLayout.Get())->xpScrollbar->Value(),
        c.fill);
    // Both cards go back, so the next case fills them again and must overwrite the old fraction.
    medium->ForceRecycle();
    small->ForceRecycle();
  }
}

// A slot forgets each card as it returns it: after a template that fails to load, clearing the
// slot must not take back the card the pool has since lent to another slot.
TEST_F(UnitCardsTest, ASlotNeverReturnsTheSameCardTwice) {
  ItemsLog log;
  // Builds a slot that is its own container, so a card put into it becomes a direct child of the
  // slot's object.
  auto makeSlot = [this](const char* name) {
    engine::GameObject* go = engine::CreateGameObject(name, root_);
    go->AddComponent<engine::RectTransform>();
    auto* slot = go->AddComponent<P_UnitCardContainer>();
    slot->container = go->GetComponent<engine::RectTransform>();
    return slot;
  };
  P_UnitCardContainer* a = makeSlot("A");
  P_UnitCardContainer* b = makeSlot("B");
  auto unit = MakeCard(Rarity::GOLD, Rarity::GOLD, 5);
  // The first fill borrows a card, and the slot now holds the one reference it may give back.
  a->SetUnitCard(unit, ELayoutViewType::STANDARD, ELayoutViewSize::NANO);
  P_UnitLayout* card = a->GetUnitCardLayout();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetUnit(), unit);
  // Compares the parent's object with the slot's to show that the card was hung into slot A.
  EXPECT_EQ(&card->GetGameObject().Parent()->GetComponent<P_UnitCardContainer>()->GetGameObject(),
            &a->GetGameObject());

  // SMALL with no such view type: the empty name loads nothing; the held card went back.
  a->SetUnitCard(unit, static_cast<ELayoutViewType>(9), ELayoutViewSize::SMALL);
  EXPECT_EQ(log.Count("Unit Prefab Loading failed."), 1);
  // The slot must have dropped its pointer when it returned the card, not when a new card arrived,
  // because here none arrives.
  EXPECT_EQ(a->GetUnitCardLayout(), nullptr);
  EXPECT_TRUE(card->IsParked());
  // A parked card has let go of its unit, so the pool does not keep units alive.
  EXPECT_EQ(card->GetUnit(), nullptr);

  b->SetUnitCard(unit, ELayoutViewType::STANDARD, ELayoutViewSize::NANO);
  // An ASSERT, because the rest means something only if both slots have had the very same card.
  ASSERT_EQ(b->GetUnitCardLayout(), card);  // the pool lends the same card again
  // Slot A is cleared in both ways it can be. Had it kept its old pointer, either call would park
  // the card that B is showing.
  a->RemoveUnit();
  a->ForceRecycle();
  // Still lent, active and filled: nothing that A did has reached B's card.
  EXPECT_FALSE(card->IsParked());
  EXPECT_TRUE(card->GetGameObject().ActiveSelf());
  EXPECT_EQ(card->GetUnit(), unit);

  // B's own removal returns it, once.
  b->RemoveUnit();
  EXPECT_TRUE(card->IsParked());
  // The count is per template. It must stay at 1 after the second removal too; 2 would mean the
  // same card parked twice, and later lent to two slots at once.
  EXPECT_EQ(ObjectPool::ParkedComponentCount(card->templateId), 1u);
  b->RemoveUnit();
  EXPECT_EQ(ObjectPool::ParkedComponentCount(card->templateId), 1u);
}

TEST_F(UnitCardsTest, ARecycledCardIsShownWithoutGlowAndForgetsItsUnit) {
  auto* card = Card("UNIT_MEDIUM_STANDARD");
  card->SetUnit(MakeCard(Rarity::SILVER, Rarity::GOLD, 3), ELayoutViewSize::MEDIUM);
  // Taken before the recycle and read again after it, so the checks follow one image through the
  // whole cycle.
  engine::Image* glow = card->currentFrame->glowFrame.Get();
  EXPECT_FALSE(glow->Enabled());
  // With neither flag set the glow takes the colour of the metal, gold for this unit.
  card->SetGlow(true, false, false);
  EXPECT_TRUE(glow->Enabled());
  const engine::Color gold = glow->GetColor();
  // The frame is silver and the metal gold, so the two sources of colour can be told apart.
  card->SetGlow(true, true, false);  // green glow: the frame rarity's colour
  const engine::Color silver = glow->GetColor();
  card->SetGlow(true, false, true);  // forced blue: the bronze colour
  EXPECT_NE(gold, silver);
  EXPECT_NE(glow->GetColor(), silver);
  card->SetVisible(false);
  EXPECT_EQ(card->canvasGroup->Alpha(), 0.0f);
  // A hidden card must also stop catching pointer events, or it would block what lies beneath it.
  EXPECT_FALSE(card->canvasGroup->BlocksRaycasts());
  // Recycled while glowing and hidden, so the checks below show that both states are undone.
  card->ForceRecycle();
  EXPECT_FALSE(glow->Enabled());
  EXPECT_EQ(card->canvasGroup->Alpha(), 1.0f);
  EXPECT_TRUE(card->canvasGroup->Interactable());
  EXPECT_EQ(card->GetUnit(), nullptr);
}

TEST_F(UnitCardsTest, TheLevelUpBadgeSitsByFrameAndTheSacrificeCardNeedsTheNanoView) {
  // Catalogue id 1000 and a forward: the two properties the badge compares with the material.
  auto target = MakeCard(Rarity::BRONZE, Rarity::BRONZE, 1);
  auto* card = Card<P_UnitSacrificeLayout>("UNIT_NANO_SACRIFICE");
  ASSERT_NE(card, nullptr);
  // The view is there before any SetUnit call, because the sacrifice template already contains it.
  auto* nano = static_cast<V_UnitLayout_STANDARD_NANO*>(card->currentLayout.Get());
  V_UnitLevelUpBonusDisplayer* badge = nano->_levelUpBonusDisplayer.Get();
  // The resting position is read before the first unit is set. Offsets are measured from it, so an
  // offset added on top of the previous one would fail from the second case on.
  const engine::Vector2 home = badge->_rectTransform->AnchoredPosition();
  struct Case {
    Rarity frame;
    const char* catalogId;  // the target's own card gives quadruple experience
    EUnitType type;         // the target's role double
    const char* sprite;
    engine::Vector2 offset;
  };
  // The first case differs in role and still gets the quadruple badge, so the same card is enough
  // by itself. The last one shares neither card nor role and gets no badge.
  const Case cases[] = {
      {Rarity::SILVER, "1000", EUnitType::DEFENDER, "units/badge_xp4.svg",
       badge->_silverFrameAnchoredPositionOffset},
      {Rarity::GOLD, "2000", EUnitType::FORWARD, "units/badge_xp2.svg",
       badge->_goldFrameAnchoredPositionOffset},
      {Rarity::BRONZE, "2000", EUnitType::FORWARD, "units/badge_xp2.svg", {0, 0}},
      {Rarity::GOLD, "2000", EUnitType::DEFENDER, nullptr, {0, 0}},
  };
  for (const Case& c : cases) {
    // The metal is gold throughout and the frame varies, so a shift of the badge can come from the
    // frame alone.
    auto material = MakeCard(c.frame, Rarity::GOLD, 2);
    // MakeCard would give the material the target's instance id, as both use the same photo; a
    // material has to be a different copy.
    material->instanceId = "material";
    material->id = c.catalogId;
    material->unitType = c.type;
    card->SetUnit(material, ELayoutViewSize::NANO, target);
    EXPECT_EQ(badge->_image->Enabled(), c.sprite != nullptr) << c.catalogId;
    // Sprite and position are compared only while the badge is shown.
    if (c.sprite) {
      EXPECT_EQ(badge->_image->GetSprite().name, c.sprite);
      EXPECT_EQ(badge->_rectTransform->AnchoredPosition(), home + c.offset);
    }
  }
  card->ForceRecycle();
  EXPECT_FALSE(badge->_image->Enabled());

  // A sacrifice card whose template holds another view is a set-up error.
  auto* wrong = Card<P_UnitLayout>("UNIT_BIG_STANDARD");
  // The component is added by hand and shares the standard card's layout and frame, so everything
  // but the kind of view is in order.
  auto* sacrifice = wrong->GetGameObject().AddComponent<P_UnitSacrificeLayout>();
  sacrifice->currentLayout = wrong->currentLayout;
  sacrifice->currentFrame = wrong->currentFrame;
  // The error is thrown at once rather than leaving a card without its badge.
  EXPECT_THROW(sacrifice->SetUnit(target, ELayoutViewSize::BIG, target), std::logic_error);
}

TEST_F(UnitCardsTest, TheUpgradePreviewShowsTheUpgradedMetalStarAndPower) {
  auto* card = Card<P_UpgradedUnitLayout>("UNIT_BIG_UPGRADED");
  ASSERT_NE(card, nullptr);
  auto shown = MakeCard(Rarity::BRONZE, Rarity::BRONZE, 2);
  card->SetUnit(shown, ELayoutViewSize::BIG);
  auto* timelineObject = engine::CreateGameObject("Timeline", root_);
  card->_PowerExtraTimeline = timelineObject->AddComponent<engine::Timeline>();

  // Equal base power: the normal power stays shown and nothing plays.
  auto same = std::make_shared<Unit>(*shown);
  // An exact copy has the same base power, so there is no gain to show.
  card->ShowImprovementsUnit(*same);
  EXPECT_TRUE(card->normalPower->Enabled());
  EXPECT_EQ(card->upgradedPower->Text(), "");

  // A metal and a star more.
  auto better = MakeCard(Rarity::BRONZE, Rarity::SILVER, 3);
  // Raises all three stats above the 71, 64 and 58 of the shown unit, so the base power is sure to
  // differ.
  better->SetNewUnitStats(90, 90, 90);
  card->ShowImprovementsUnit(*better);
  EXPECT_EQ(card->currentFrame->frame->GetSprite().name, "units/frame_bronze_silver.svg");
  // The index counts from zero: going from 2 to 3 stars makes the third one glow, index 2.
  EXPECT_EQ(card->upgradedStar->GlowIndex(), 2);
  // The first star changes colour as well, since the whole row is drawn in the upgraded metal.
  EXPECT_EQ(StarLooks(card->upgradedStar.Get())[0], "units/star_silver.svg");
  EXPECT_FALSE(card->normalPower->Enabled());
  // The preview shows base power, cut down to a whole number, and the normal figure is hidden so
  // that the two do not overlap.
  EXPECT_EQ(card->upgradedPower->Text(),
            std::to_string(static_cast<int>(std::floor(better->GetBasePower()))));
  EXPECT_TRUE(card->_PowerExtraTimeline->IsPlaying());
  // Stopped by hand, so that IsPlaying after the next call tells whether that call started it.
  card->_PowerExtraTimeline->Stop();
  // The same preview again does not play; after a reset it does.
  card->ShowImprovementsUnit(*better);
  EXPECT_FALSE(card->_PowerExtraTimeline->IsPlaying());
  // Clears the remembered power, so the same unit counts as a new improvement again.
  card->ResetPowerValues();
  card->ShowImprovementsUnit(*better);
  EXPECT_TRUE(card->_PowerExtraTimeline->IsPlaying());

  card->HideImprovements();
  // The frame goes back to that of the unit given to SetUnit, which the preview must not have
  // replaced.
  EXPECT_EQ(card->currentFrame->frame->GetSprite().name, "units/frame_bronze_bronze.svg");
  // -1 stands for no glowing star.
  EXPECT_EQ(card->upgradedStar->GlowIndex(), -1);
  EXPECT_TRUE(card->normalPower->Enabled());
  EXPECT_EQ(card->upgradedPower->Text(), "");
}

TEST_F(UnitCardsTest, TheRankUpBoxOpensShowsTheStarCountsAndTheCost) {
  engine::GameObject* go = engine::CreateGameObject("RankUp", root_);
  go->AddComponent<engine::RectTransform>();
  auto* box = go->AddComponent<V_RankUpUnitBox>();
  box->upgradeBoxLayout = go->AddComponent<engine::LayoutElement>();
  // Makes a container with five children. Their order matters, because SetStars is checked by
  // child index.
  auto stars = [&](const char* name) {
    engine::GameObject* c = engine::CreateGameObject(name, go);
    for (int i = 0; i < 5; ++i) engine::CreateGameObject("S" + std::to_string(i), c);
    return c->AddComponent<engine::RectTransform>();
  };
  box->oldStarsContainer = stars("Old");
  box->newStarsContainer = stars("New");
  engine::GameObject* cost = engine::CreateGameObject("Cost", go);
  box->rankUpCost = cost->AddComponent<engine::Label>();

  // Setup leaves the box closed and its object inactive; Show has to activate it before the height
  // can grow.
  box->Setup();
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_EQ(box->Height(), 0.0f);
  box->Show();
  EXPECT_TRUE(go->ActiveSelf());
  // Short enough to catch the box between closed and open, as the two bounds on the height
  // confirm.
  engine_.RunFor(0.2);
  const float half = box->Height();
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 250.0f);
  // Closing mid-way starts from where the opening stopped.
  box->Hide();
  // A close that began from the full height would still be near it after 0.05 s, so falling below
  // the earlier height shows where it started.
  engine_.RunFor(0.05);
  EXPECT_LT(box->Height(), half);
  engine_.RunFor(0.5);
  EXPECT_EQ(box->Height(), 0.0f);
  // The layout element must shrink too, or an empty gap would stay in the column around the box.
  EXPECT_EQ(box->upgradeBoxLayout->MinHeight(), 0.0f);
  // Closing brings the height to zero but leaves the object active, unlike Setup.
  EXPECT_TRUE(go->ActiveSelf());

  // One child per container is switched on, the one at the star count less one: 3 stars gives
  // index 2 and 4 stars index 3.
  box->SetStars(3, 1, 4, 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(box->oldStarsContainer->GetGameObject().Child(i)->ActiveSelf(), i == 2) << i;
    EXPECT_EQ(box->newStarsContainer->GetGameObject().Child(i)->ActiveSelf(), i == 3) << i;
  }
  box->SetCost(1500, "HC");
  // The cost is written as a negative amount after the sprite tag of its currency.
  EXPECT_EQ(box->rankUpCost->Text(), "<sprite name=HC> -1500");
  box->SetCost(12.6f, "SC");
  // Fractions are rounded to the nearest whole number here: 12.6 becomes 13.
  EXPECT_EQ(box->rankUpCost->Text(), "<sprite name=SC> -13");
  box->SetCost(0, "HC");
  // Nothing to pay clears the label, which also removes the text of the previous cost.
  EXPECT_EQ(box->rankUpCost->Text(), "");
}

// A row of big cards of each metal, as the reward screens show them.
TEST_F(UnitCardsTest, ARowOfCardsMatchesItsGoldenPicture) {
  // Each card differs in metal, stars and all three pictures, so a mix-up between cards is visible
  // in the image.
  struct Shown {
    Rarity frame;
    Rarity metal;
    int star;
    const char* photo;
    const char* nation;
    const char* club;
  } const row[] = {{Rarity::BRONZE, Rarity::BRONZE, 2, "ph_1000", "1", "1"},
                   {Rarity::BRONZE, Rarity::SILVER, 3, "ph_1001", "2", "2"},
                   {Rarity::SILVER, Rarity::GOLD, 4, "ph_1002", "3", "3"},
                   {Rarity::GOLD, Rarity::GOLD, 5, "ph_1003", "4", "4"}};
  // The role labels in English, from the shipped table.
  std::ifstream file(std::string(ZQ_SOURCE_DIR) +
                     "/content/resources/Localization/LocalizationTexts.json");
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto texts = LocalizationTexts::FromJson(text.str(), &error);
  // Stops with the parser's message if the table cannot be read, since the labels would otherwise
  // spoil the comparison.
  ASSERT_TRUE(texts) << error;
  // Registered before any card is filled, so the labels can take their words from it.
  UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
      [] { return std::make_shared<LocalizationManager>(); });
  UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->Init(*texts,
                                                                          EGameLanguages::en_GB);
  // Four cards 460 apart from -690 stand at -690, -230, 230 and 690, centred on zero. At a width
  // of 420 they leave gaps of 40.
  float x = -690;
  for (const Shown& s : row) {
    auto* card = Card("UNIT_BIG_STANDARD");
    card->SetUnit(MakeCard(s.frame, s.metal, s.star, s.photo, s.nation, s.club),
                  ELayoutViewSize::BIG);
    card->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 230});
    x += 460;
  }
  // The second row uses the same columns with cards 300 wide, below the first.
  float nx = -690;
  for (const Shown& s : row) {
    auto* card = Card("UNIT_MEDIUM_STATS");
    card->SetUnit(MakeCard(s.frame, s.metal, s.star, s.photo, s.nation, s.club),
                  ELayoutViewSize::MEDIUM);
    card->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({nx, -320});
    nx += 460;
  }
  engine::render::UiRenderer::Options options;
  // The renderer finds sprites in the source content folder by the names that the cards carry.
  options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
  options.background = engine::Color(0.08f, 0.12f, 0.22f, 1.0f);
  engine::render::UiRenderer renderer(options);
  // Size and background are part of the expected picture; changing either calls for a new golden
  // file.
  engine::render::Picture frame(960, 540);
  ASSERT_TRUE(renderer.Render(frame, true));
  // The picture is already drawn, so the builder can go before the comparison and later tests do
  // not find it.
  UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
  engine::testing_render::ExpectMatchesGolden(frame, kCardGoldens + "unit_card_row.png");
}

}  // namespace
}  // namespace zq
