/*
 * Fills a foldable shop entry for one player position, and the contracts listed under its header.
 * TieredGachaEntry::SetInfo resets the entry, sets its texts and pictures, asks for the featured
 * unit and builds the contracts from a pool; their summed heights tell the animation how far to
 * open. A click on a contract reads the balance, then either shows a popup or pays and opens the
 * roulette. Entries and contracts are pooled, so the answers that touch them first check that the
 * instance still serves the same use, by its pool generation and, for the featured unit, also by
 * fill_.
 */
#include "screens/gacha/tiered_entry.h"

#include <cmath>

#include "backend/assets/uc_load_asset.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "screens/gacha/market_ui.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {
// Lives as long as the program, so Contracts can return a reference to it when there is no pool
// helper.
const std::vector<engine::Ref<TieredGachaEntryContract>> kNoContracts;
}

// --- TieredGachaEntryContract

std::string TieredGachaEntryContract::InteractionAction(Server::EMetalType quality) {
  switch (quality) {
    case Server::EMetalType::BRONZE:
      return "Contratos_Basic";
    case Server::EMetalType::SILVER:
      return "Contratos_Elite";
    case Server::EMetalType::GOLD:
      return "Contratos_Exclusive";
    default:
      return "";
  }
}

// The request names the contract by gacha id and quality number only; the price is not part of it.
Server::TieredGachaRequest TieredGachaEntryContract::MakeRequest(
    const std::string& gachaId, const Server::TieredGachaContract& contract) {
  Server::TieredGachaRequest request;
  request.gachaId = gachaId;
  request.gachaConfiguration = "Tiered";
  request.contractQuality = static_cast<int32_t>(contract.quality);
  return request;
}

void TieredGachaEntryContract::SetInfo(const TieredGachaLibrary* library,
                                       Server::EUnitType tieredInfoType,
                                       const Server::TieredGachaContract& contract,
                                       const std::string& gachaId,
                                       const std::string& currencyType) {
  // Kept for the click, which happens later and needs the price, the quality and the currency.
  _contract = contract;
  _gachaId = gachaId;
  _currencyType = currencyType;
  std::optional<engine::Sprite> picture =
      library ? library->GetContractSprite(contract.quality) : std::nullopt;
  // Qualities count from 1 and the sprites from 0, so quality 1 takes sprite 0. A quality of 0
  // wraps round to the largest size_t and fails the bounds test below.
  const auto tier = static_cast<size_t>(contract.quality) - 1;
  // The entry's own sprites stand in when the library is absent or has no picture for this
  // quality. If neither has one, the image keeps what it showed before.
  if (!picture && tier < _contractSprites.size()) picture = _contractSprites[tier];
  if (_contractImage && picture) _contractImage->SetSprite(*picture);
  if (_currencyImage && library) {
    if (std::optional<engine::Sprite> coin = library->GetMeritCoin(tieredInfoType)) {
      _currencyImage->SetSprite(*coin);
    }
  }
  market::SetText(_title, market::Text(contract.titleLocalizationKey));
  market::SetText(_price, std::to_string(contract.price));
  market::SetText(_description, market::Text("gacha_description_tieredGacha_quality",
                                             {{"minRank", std::to_string(contract.minRank)},
                                              {"maxRank", std::to_string(contract.maxRank)}}));
  // A name per position and tier, for scripted sessions: "Contract3_1" the forwards' bronze
  // ... "Contract3_3" their gold.
  if (_button) {
    _button->GetGameObject().SetName("Contract" +
                                     std::to_string(static_cast<int32_t>(tieredInfoType)) + "_" +
                                     std::to_string(static_cast<int32_t>(contract.quality)));
  }
  // SetInfo can run more than once on an instance; the flag keeps a second listener, and so a
  // double purchase from one click, off the button.
  if (_button && !listening_) {
    _button->AddListener(base::Callback<void()>::Bind(this, &TieredGachaEntryContract::OnClicked));
    listening_ = true;
  }
}

// The layout's preferred height, which BuildContracts adds up after SetInfo has set the texts; 0
// without a layout.
float TieredGachaEntryContract::GetHeight() const {
  return _layout ? _layout->PreferredHeight() : 0.f;
}

void TieredGachaEntryContract::OnRecycled() {
  // Names the same object and method as the AddListener in SetInfo. Clearing listening_ lets the
  // next SetInfo attach the listener again.
  if (_button)
    _button->RemoveListener(
        base::Callback<void()>::Bind(this, &TieredGachaEntryContract::OnClicked));
  listening_ = false;
}

void TieredGachaEntryContract::OnClicked() {
  // Covers the balance read and the payment. The paths that end here without a roulette hide it
  // again, and a new early return must do the same.
  market::ShowWaiting();
  auto currencies = Containers::TryResolve<IUC_GetPlayerCurrency>();
  market::SendInteraction(InteractionAction(_contract.quality));
  if (!currencies) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Tiered gacha: no balance to read");
    market::HideWaiting();
    return;
  }
  // The balance may arrive after this instance has been recycled and given another contract. The
  // generation taken now lets the answer notice that and avoid buying the wrong one.
  const uint64_t generation = PoolGeneration();
  engine::Ref<TieredGachaEntryContract> self(this);
  currencies->GetCurrency(_currencyType)
      .OnSuccess([self, generation](const std::shared_ptr<PlayerDataCurrency>& balance) {
        if (!self || !self->IsServing(generation)) {
          market::HideWaiting();
          return;
        }
        // A missing balance counts as too little, while one equal to the price is enough: 50
        // tokens buy a contract of 50.
        if (!balance || balance->amount < self->_contract.price) {
          auto popup = ObjectPool::Get<Generic1ButtonPopupParams>();
          popup->Title = market::Text("currency_not_enough_tokens_title");
          popup->Message = market::Text("currency_not_enough_tokens_description");
          popup->ButtonText = market::Text("common_button_ok");
          popup->ButtonCallback = [] {};
          popup->ButtonCloseCallback = [] { market::Play(Sound::Button); };
          if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(popup);
          market::SendScreenTracking("Traspasos_TokensInsuficientes");
          market::HideWaiting();
          return;
        }
        market::Play(Sound::PayGems);
        self->Purchase();
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Gacha,
                             "Tiered gacha: the balance could not be read: " + error.ToString());
        market::HideWaiting();
      });
}

// Reached from OnClicked once the balance covers the price, with the waiting indicator still
// showing.
void TieredGachaEntryContract::Purchase() {
  auto collect = Containers::TryResolve<IUC_CollectGacha>();
  if (!collect) {
    LoggerUtil::LogError(LoggerTags::Gacha, "No gacha collect for '" + _gachaId + "'");
    market::HideWaiting();
    return;
  }
  // The answer's lambda holds its own copy of the request and does not use this entry, so the
  // roulette still opens if the entry is recycled while the payment is under way.
  const Server::TieredGachaRequest request = MakeRequest(_gachaId, _contract);
  collect->PayTiered(
      request,
      [request](const Server::RouletteGachaInfo& info) {
        LoggerUtil::Log(LoggerTags::Gacha, "Tiered contract " + request.gachaId + " " +
                                               std::to_string(request.contractQuality) + " bought");
        auto params = std::make_shared<RouletteScreenParams>();
        params->Library = market::LoadDefaultRouletteLibrary();
        params->RouletteGachaInfo = info;
        params->OnClose = [] {};
        // The indicator is hidden here only when the roulette could not be shown.
        if (!market::ShowRoulette(params)) market::HideWaiting();
      },
      std::make_shared<UC_NullCollectGachaExtraInfo>());
}

// --- TieredGachaEntry

std::optional<std::string> TieredGachaEntry::TimerKey(Server::EUnitType unitType) {
  // Goalkeepers share the defenders' text. A value outside the four positions falls through to
  // nullopt, which SetInfo logs.
  switch (unitType) {
    case Server::EUnitType::GOALKEEPER:
    case Server::EUnitType::DEFENDER:
      return "gacha_title_tieredGacha_timer_defender";
    case Server::EUnitType::MIDFIELDER:
      return "gacha_title_tieredGacha_timer_midfielder";
    case Server::EUnitType::FORWARD:
      return "gacha_title_tieredGacha_timer_striker";
  }
  return std::nullopt;
}

void TieredGachaEntry::Awake() {
  if (_button && !listening_) {
    _button->AddListener(base::Callback<void()>::Bind(this, &TieredGachaEntry::OnHeaderClicked));
    listening_ = true;
  }
}

const std::vector<engine::Ref<TieredGachaEntryContract>>& TieredGachaEntry::Contracts() const {
  // There is no pool helper before the first successful BuildContracts, nor after OnRecycled, and
  // the shared empty list stands in.
  return _contractPoolHelper ? _contractPoolHelper->GetAllInstances() : kNoContracts;
}

void TieredGachaEntry::SetInfo(const Server::TieredGachaInfo& tieredInfo) {
  // Stored first, because ShowFeatured and BuildContracts read the schedule and the contracts from
  // it.
  TieredInfo = tieredInfo;
  // Marks a featured unit still being fetched for the previous content as outdated. The pool
  // generation alone would not tell two fills of the same use apart.
  ++fill_;
  // A name per position, for scripted sessions: "TieredHeader0" goalkeepers ... "TieredHeader3".
  if (_button)
    _button->GetGameObject().SetName("TieredHeader" +
                                     std::to_string(static_cast<int32_t>(tieredInfo.type)));
  // Folds at once, without animation, before the contracts are replaced and the open height
  // changes.
  ForceCloseContracts(true);
  market::SetText(_title, market::Text(tieredInfo.titleLocalizationKey));
  LoadLibraries();
  const auto position = static_cast<size_t>(tieredInfo.type);
  const std::vector<engine::Sprite>* images =
      entryLibrary_ ? &entryLibrary_->GetPositionImagesByUnitType(tieredInfo.type) : nullptr;
  // The library has a list of pictures per position, one for each image slot. A slot beyond that
  // list takes the entry's own sprite for the position, so several slots may show the same one.
  for (size_t i = 0; i < _positionsImages.size(); ++i) {
    if (!_positionsImages[i]) continue;
    if (images && i < images->size()) {
      _positionsImages[i]->SetSprite((*images)[i]);
    } else if (position < _positionSprites.size()) {
      _positionsImages[i]->SetSprite(_positionSprites[position]);
    }
  }
  std::optional<std::string> key = TimerKey(tieredInfo.type);
  if (!key) {
    LoggerUtil::LogError(LoggerTags::Gacha,
                         "Tiered gacha '" + tieredInfo.gachaId + "': unitType: Invalid Unit Type");
  }
  // An empty key stands for an unknown position; ShowFeatured then shows the card but starts no
  // countdown.
  _tieredTypeTimerKey = key.value_or("");
  // Must come before the request: the old card goes while the new unit is fetched, and a unit
  // delivered at once is not wiped.
  ClearFeatured();
  const uint64_t fill = fill_;
  const uint64_t generation = PoolGeneration();
  engine::Ref<TieredGachaEntry> self(this);
  market::FeaturedUnit(tieredInfo.featuredId, static_cast<int32_t>(tieredInfo.featuredFrame),
                       tieredInfo.featuredRank,
                       [self, fill, generation](std::shared_ptr<Unit> unit) {
                         if (!self || !self->IsServing(generation) || self->fill_ != fill) return;
                         self->ShowFeatured(std::move(unit));
                       });
  BuildContracts();
}

void TieredGachaEntry::LoadLibraries() {
  if (librariesLoaded_) return;
  // Set before loading, so a failed load is not tried again by this instance and its later fills
  // use the fallback pictures.
  librariesLoaded_ = true;
  // The type of the member passed as keep decides which library class is loaded. It is captured by
  // reference, which relies on the synchronous load.
  const auto load = [](const char* asset, auto& keep) {
    using Library = typename std::decay_t<decltype(keep)>::element_type;
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<Library>(kLibraryBundle, asset, LoadingAssetType::Synchronous)
        .OnSuccess([&keep](const std::shared_ptr<Library>& loaded) { keep = loaded; })
        .OnFail([asset](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Gacha,
                               "The tiered entries' {0}: {1}; the template's pictures stand in",
                               asset, error.ToString());
        });
  };
  load(kEntryLibrary, entryLibrary_);
  load(kLibrary, library_);
}

void TieredGachaEntry::ShowFeatured(std::shared_ptr<Unit> unit) {
  market::SetText(_unitRewardAlias, unit->alias);
  _featuredUnitLayout = market::ShowCard(_cardContainer.Get(), unit, cardTemplate_);
  if (_tieredTypeTimerKey.empty()) return;
  const Server::Schedule& time = TieredInfo.time;
  // The schedule is in milliseconds and the timer is given whole seconds: 3,599,600 ms is 3599.6
  // and becomes 3600. The clamp turns an end before the start into 0 and keeps a very long span
  // within int32_t before the cast.
  const double seconds = std::nearbyint(static_cast<double>(time.end - time.start) / 1000.0);
  const auto duration = static_cast<int32_t>(std::clamp(seconds, 0.0, 2147483647.0));
  _cooldownTimer = std::make_unique<Timer>();
  // No countdown shows -1 seconds, so the first update writes its text even if the last countdown
  // stopped at the same value.
  cooldownShownSeconds_ = -1;
  auto write = [this](std::chrono::milliseconds left) {
    const int64_t seconds = market::TimeTextShown(left);
    // The timer may update more often than the visible text changes; the text is looked up and set
    // only when the shown seconds differ.
    if (seconds == cooldownShownSeconds_) return;
    cooldownShownSeconds_ = seconds;
    market::SetText(_cooldownText,
                    market::Text(_tieredTypeTimerKey, {{"time", market::TimeText(left)}}));
  };
  // Both handlers are attached before Init, so an update raised while it starts is not lost. They
  // capture this, and the timer belongs to the entry and is dropped in ClearFeatured.
  _cooldownTimer->OnUpdated.Add(write);
  _cooldownTimer->OnEnded.Add([write] { write(std::chrono::milliseconds::zero()); });
  _cooldownTimer->Init(base::FromUnixMillis(time.start), duration);
}

void TieredGachaEntry::BuildContracts() {
  // The template is kept after the first load. Unlike the libraries, a failed load is tried again
  // at the next fill, and until it succeeds no contracts are built and the open height stays as it
  // was.
  if (!contractTemplate_) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<TieredGachaEntryContract>(kContractsBundle, kContractTemplate,
                                              LoadingAssetType::Synchronous)
        .OnSuccess(
            [this](const std::shared_ptr<TieredGachaEntryContract>& t) { contractTemplate_ = t; })
        .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  }
  if (!contractTemplate_) return;
  if (!_contractPoolHelper)
    _contractPoolHelper = ObjectPool::Get<PrefabPoolHelper<TieredGachaEntryContract>>();
  // Gives back the previous fill's contracts before new ones are taken, so that old and new do not
  // stand together in the container.
  _contractPoolHelper->RecycleAllInstances();
  _contractPoolHelper->RegisterPrefab(contractTemplate_.get());
  _contractPoolHelper->SetCapacity(TieredInfo.tieredGachaContracts.size());
  float height = 0.f;
  for (const Server::TieredGachaContract& contract : TieredInfo.tieredGachaContracts) {
    TieredGachaEntryContract* made = _contractPoolHelper->GetNewInstance(_contractsContainer.Get());
    // A contract that got no instance is left out and adds no height.
    if (!made) continue;
    made->SetInfo(library_.get(), TieredInfo.type, contract, TieredInfo.gachaId,
                  TieredInfo.currencyType);
    height += made->GetHeight();
  }
  if (TieredInfo.tieredGachaContracts.empty()) {
    LoggerUtil::LogWarning(LoggerTags::Gacha,
                           "Tiered gacha '" + TieredInfo.gachaId + "' has no contracts");
  }
  // The sum of the contracts' preferred heights: three of 120 give an open height of 360. An empty
  // list gives 0.
  if (_animation) _animation->SetupOpenHeight(height);
}

void TieredGachaEntry::ForceCloseContracts(bool pInstant) {
  if (_animation) _animation->Close(pInstant);
}

void TieredGachaEntry::OnHeaderClicked() {
  market::Play(Sound::Button);
  if (_animation) {
    if (_animation->IsOpen()) {
      _animation->Close(false);
    } else {
      _animation->Open(false);
    }
  }
  // Raised after the animation has been told to open or close, and for closing as well as opening,
  // so a listener cannot take it to mean that the entry opened.
  OnOnGachaSelectedHandler(*this);
}

void TieredGachaEntry::OnOnGachaSelectedHandler(TieredGachaEntry& pGachaEntry) {
  OnGachaSelected.Raise(pGachaEntry);
  market::SendInteraction("Traspasos_Mostrar");
}

void TieredGachaEntry::ClearFeatured() {
  // The card is handed back for reuse before the reference to it is dropped.
  if (_featuredUnitLayout) _featuredUnitLayout->ForceRecycle();
  _featuredUnitLayout.Reset();
  market::SetText(_unitRewardAlias, "");
  market::SetText(_cooldownText, "");
  if (_cooldownTimer) _cooldownTimer->Clear();
  _cooldownTimer.reset();
}

void TieredGachaEntry::OnRecycled() {
  // Makes a featured unit that arrives after this point fail the fill check in SetInfo.
  ++fill_;
  if (_contractPoolHelper) {
    _contractPoolHelper->ForceRecycle();
    _contractPoolHelper.reset();
  }
  ClearFeatured();
  // Drops the subscribers of this use, so the next one does not inherit them. The header's button
  // listener is kept, with listening_ still set, since it calls only this entry.
  OnGachaSelected.Clear();
  if (_animation) _animation->Close(true);
}

}  // namespace zq
