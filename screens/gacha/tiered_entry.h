// The tiered gacha entries of the market's tiered tab, one per tiered gacha: a header (title,
// position images, featured card, countdown to the gacha's end) that folds open to show the
// contracts, bronze to gold, each with its own price in the position's token currency.
//
// TieredGachaEntry: SetInfo fills the header and builds the contracts from this entry's own
// contract pool (template "TieredContract" of bundle "ui_tiered_gacha"); the open height is the
// sum of the contracts' heights. A header click toggles the list and raises OnGachaSelected (the
// market closes the entry open before). A featured card the catalog lacks shows no card.
//
// TieredGachaEntryContract: a click reads the token balance; too low shows the tokens popup and
// sends nothing; otherwise it pays on the server ("Tiered" with the contract's quality) and
// shows the prize wheel. A balance that cannot be read is logged, buys nothing and takes the
// waiting screen down again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "frame/pool/poolable_component.h"
#include "frame/pool/prefab_pool_helper.h"
#include "frame/time/timer.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/layout_group.h"
#include "records/gacha_records.h"
#include "ui/animators/open_close_animation.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/libraries/tiered_gacha_entry_library.h"
#include "ui/libraries/tiered_gacha_library.h"

namespace zq {

class TieredGachaEntryContract : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<TieredGachaEntryContract>& f) {
    f.Add("_layout", &TieredGachaEntryContract::_layout)
        .Add("_contractImage", &TieredGachaEntryContract::_contractImage)
        .Add("_currencyImage", &TieredGachaEntryContract::_currencyImage)
        .Add("_title", &TieredGachaEntryContract::_title)
        .Add("_description", &TieredGachaEntryContract::_description)
        .Add("_price", &TieredGachaEntryContract::_price)
        .Add("_button", &TieredGachaEntryContract::_button)
        .Add("_contractSprites", &TieredGachaEntryContract::_contractSprites);
  }
  // The interaction action of a contract tier ("Contratos_Basic", ...); empty for another.
  static std::string InteractionAction(Server::EMetalType quality);
  // What a contract's purchase sends: the gacha, "Tiered" and the contract's quality.
  static Server::TieredGachaRequest MakeRequest(const std::string& gachaId,
                                                const Server::TieredGachaContract& contract);

  // The contract's picture and its coin come from `library` (the template's own pictures without
  // one, or for a metal or type it lacks).
  void SetInfo(const TieredGachaLibrary* library, Server::EUnitType tieredInfoType,
               const Server::TieredGachaContract& contract, const std::string& gachaId,
               const std::string& currencyType);
  float GetHeight() const;
  void OnRecycled() override;
  void OnClicked();

  engine::Ref<engine::LayoutElement> _layout;
  engine::Ref<engine::Image> _contractImage;
  engine::Ref<engine::Image> _currencyImage;
  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _description;
  engine::Ref<engine::Label> _price;
  engine::Ref<CommonButton> _button;
  // The contract pictures by quality: bronze, silver, gold.
  std::vector<engine::Sprite> _contractSprites;

 private:
  void Purchase();

  Server::TieredGachaContract _contract;
  std::string _gachaId;
  std::string _currencyType;
  bool listening_ = false;
};

class TieredGachaEntry : public PoolableComponent {
 public:
  static constexpr const char* kContractsBundle = "ui_tiered_gacha";
  static constexpr const char* kContractTemplate = "TieredContract";
  static constexpr const char* kLibraryBundle = "libraries";
  static constexpr const char* kEntryLibrary = "TieredGachaEntryLibrary";
  static constexpr const char* kLibrary = "TieredGachaLibrary";

  static void DescribeFields(engine::FieldList<TieredGachaEntry>& f) {
    f.Add("_button", &TieredGachaEntry::_button)
        .Add("_animation", &TieredGachaEntry::_animation)
        .Add("_contractsContainer", &TieredGachaEntry::_contractsContainer)
        .Add("_cardContainer", &TieredGachaEntry::_cardContainer)
        .Add("_title", &TieredGachaEntry::_title)
        .Add("_unitRewardAlias", &TieredGachaEntry::_unitRewardAlias)
        .Add("_cooldownText", &TieredGachaEntry::_cooldownText)
        .Add("_positionsImages", &TieredGachaEntry::_positionsImages)
        .Add("_positionSprites", &TieredGachaEntry::_positionSprites);
  }

  // The countdown text key of a position: the goalkeeper uses the defender's; a type outside
  // goalkeeper to forward has none (the caller logs "unitType: Invalid Unit Type").
  static std::optional<std::string> TimerKey(Server::EUnitType unitType);

  void SetInfo(const Server::TieredGachaInfo& tieredInfo);
  // The contract template to use in place of the bundle's (tests, or a template loaded once).
  void UseContractTemplate(std::shared_ptr<TieredGachaEntryContract> contractTemplate) {
    contractTemplate_ = std::move(contractTemplate);
  }
  void ForceCloseContracts(bool pInstant);
  virtual void OnOnGachaSelectedHandler(TieredGachaEntry& pGachaEntry);
  void OnHeaderClicked();
  void OnRecycled() override;

  bool IsOpen() const { return _animation && _animation->IsOpen(); }
  float OpenHeight() const { return _animation ? _animation->_openHeight : 0.f; }
  P_UnitLayout* FeaturedCard() const { return _featuredUnitLayout.Get(); }
  const std::vector<engine::Ref<TieredGachaEntryContract>>& Contracts() const;

  base::Event<void(TieredGachaEntry&)> OnGachaSelected;
  Server::TieredGachaInfo TieredInfo;

  engine::Ref<CommonButton> _button;
  engine::Ref<OpenCloseAnimation> _animation;
  engine::Ref<engine::GameObject> _contractsContainer;
  engine::Ref<engine::GameObject> _cardContainer;
  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _unitRewardAlias;
  engine::Ref<engine::Label> _cooldownText;
  std::vector<engine::Ref<engine::Image>> _positionsImages;
  // The header's position pictures: goalkeeper, defender, midfielder, forward.
  std::vector<engine::Sprite> _positionSprites;

 protected:
  void Awake() override;

 private:
  void ShowFeatured(std::shared_ptr<Unit> unit);
  void BuildContracts();
  void ClearFeatured();

  std::shared_ptr<PrefabPoolHelper<TieredGachaEntryContract>> _contractPoolHelper;
  std::shared_ptr<TieredGachaEntryContract> contractTemplate_;
  // The position images and the contracts' pictures, loaded on the first fill (null when the
  // asset is missing: the template's own pictures stand in).
  void LoadLibraries();
  bool librariesLoaded_ = false;
  std::shared_ptr<TieredGachaEntryLibrary> entryLibrary_;
  std::shared_ptr<TieredGachaLibrary> library_;
  std::shared_ptr<P_UnitLayout> cardTemplate_;
  engine::Ref<P_UnitLayout> _featuredUnitLayout;
  std::unique_ptr<Timer> _cooldownTimer;
  // The time the cooldown text shows (TimeTextShown; -1: none yet).
  int64_t cooldownShownSeconds_ = -1;
  std::string _tieredTypeTimerKey;
  bool listening_ = false;
  uint64_t fill_ = 0;
};

}  // namespace zq
